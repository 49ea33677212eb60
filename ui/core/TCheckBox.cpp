/*
 * Holds the checked state in checked_ and changes it only through SetChecked, for input and window
 * definition alike, which updates the native peer and then fires OnClick.
 */
#include "ui/core/TCheckBox.h"

#include "ui/core/definition/PropertyIn.h"

namespace ui {

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TCheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (Peer()) Peer()->SetChecked(checked_);
  // Fired last, so that a handler reads the new state.
  Fire(OnClick);
}

void TCheckBox::SyncPeer() {
  TWinControl::SyncPeer();
  Peer()->SetChecked(checked_);
}

bool TCheckBox::HandleInput(const Input& input) {
  if (input.kind == InputKind::Click || input.kind == InputKind::Activate) {
    // A refused click is still taken, and the write below undoes a native toggle: held false,
    // shown true, it ends false.
    if (input.kind == InputKind::Click ? Usable() : TakesAssistiveInput()) SetChecked(!checked_);
    // The native box may have toggled itself; it shows what the core holds.
    if (Peer()) Peer()->SetChecked(checked_);
    return true;
  }
  if (Usable() && ArrowMovesFocus(input)) return true;
  return TWinControl::HandleInput(input);
}

bool TCheckBox::ReadProperty(PropertyIn& in) {
  if (in.Is("Caption")) return SetCaption(in.Str()), true;
  if (in.Is("Checked")) return SetChecked(in.Bool()), true;
  if (in.Is("OnClick")) return in.Event(&OnClick), true;
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
