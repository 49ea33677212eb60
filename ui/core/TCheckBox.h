#pragma once
// A check box: each click toggles it, and OnClick follows every change of
// its checked state.
#include "ui/core/TControl.h"

namespace ui {

class TCheckBox : public TWinControl {
 public:
  static constexpr const char* kClassName = "TCheckBox";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TCheckBox(TComponent* owner);

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;

 protected:
  void SyncPeer() override;
  bool NamedByOwnCaption() const override { return true; }

 private:
  bool checked_ = false;
};

}  // namespace ui
