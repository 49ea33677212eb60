#pragma once
// A push button: OnClick on a click, Space, or Enter while it has the focus.
#include "ui/core/TControl.h"

namespace ui {

class TButton : public TWinControl {
 public:
  static constexpr const char* kClassName = "TButton";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TButton(TComponent* owner);

  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;

 protected:
  bool NamedByOwnCaption() const override { return true; }
};

}  // namespace ui
