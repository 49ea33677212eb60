#pragma once
// A one-line text field. OnChange follows every change of its text, except
// while it is being loaded. With spin buttons attached, its Up and Down keys
// and the wheel turned over it while it has the focus press them. A paste is
// let in only where there is memory for it.
#include "ui/core/TControl.h"

namespace ui {

class TUpDown;

class TEdit : public TWinControl {
 public:
  static constexpr const char* kClassName = "TEdit";
  const char* ClassName() const override { return kClassName; }
  std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) override { return peers.Make(*this); }
  explicit TEdit(TComponent* owner);
  ~TEdit() override;

  TNotifyEvent OnChange;

  // The spin buttons attached to this field, which take its Up and Down keys.
  TUpDown* UpDown() const { return upDown_; }
  void SetUpDown(TUpDown* upDown) { upDown_ = upDown; }

  bool HandleInput(const Input& input) override;
  bool ReadProperty(PropertyIn& in) override;
  void FocusedByTab() override;
  // Selects the whole text, as reaching the field by keyboard does.
  void SelectAll();
  // With spin buttons attached, the field and the buttons are read as one
  // spin button whose value is the buttons' position.
  AccessibleInfo Accessible() const override;

 protected:
  void TextChanged() override;
  bool TakesWheel() const override;
  void WheelNotches(int notches) override;
  bool NamedByCaption() const override { return true; }

 private:
  TUpDown* upDown_ = nullptr;
};

}  // namespace ui
