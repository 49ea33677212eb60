#pragma once
// A radio button among its siblings: selecting one clears the others without
// an event, OnClick comes only when the button becomes selected, the arrow
// keys move the selection, and only the selected button is a tab stop.
#include "ui/core/TControl.h"

namespace ui {

class TRadioButton : public TWinControl {
 public:
  static constexpr const char* kClassName = "TRadioButton";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TRadioButton(TComponent* owner);

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;

 protected:
  void SyncPeer() override;
  bool IsTabStop() const override { return checked_; }
  bool NamedByOwnCaption() const override { return true; }

 private:
  void SetCheckedQuietly(bool checked);
  bool checked_ = false;
};

}  // namespace ui
