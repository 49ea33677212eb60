#include "ui/core/TButton.h"

#include "ui/core/definition/PropertyIn.h"

namespace ui {

TButton::TButton(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

bool TButton::HandleInput(const Input& input) {
  if (input.kind == InputKind::Activate) {
    if (TakesAssistiveInput()) Fire(OnClick);
    return true;
  }
  if (input.kind == InputKind::Click) {
    if (Usable()) Fire(OnClick);
    return true;
  }
  // Enter clicks the focused button as Space does: no button here is a
  // default one that would take Enter from the others.
  if (input.kind == InputKind::KeyDown && input.key == Key::Return && !WithCommandKey(input)) {
    if (Usable()) Fire(OnClick);
    return true;
  }
  if (Usable() && ArrowMovesFocus(input)) return true;
  return TWinControl::HandleInput(input);
}

bool TButton::ReadProperty(PropertyIn& in) {
  if (in.Is("Caption")) return SetCaption(in.Str()), true;
  if (in.Is("OnClick")) return in.Event(&OnClick), true;
  if (in.Is("Default") || in.Is("Cancel")) {
    if (in.Bool()) in.Fail("default and cancel buttons are not supported");
    return true;
  }
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
