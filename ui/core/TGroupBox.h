#pragma once
// A captioned frame around other controls. Disabling it makes the controls
// inside unreachable while it and they are drawn as before.
#include "ui/core/TControl.h"

namespace ui {

class TGroupBox : public TWinControl {
 public:
  static constexpr const char* kClassName = "TGroupBox";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TGroupBox(TComponent* owner) : TWinControl(owner) {}

  std::string ChildError(const TControl&) const override { return {}; }
  bool ReadProperty(PropertyIn& in) override;

 protected:
  bool DrawnEnabled() const override { return true; }
  bool NamedByOwnCaption() const override { return true; }
};

}  // namespace ui
