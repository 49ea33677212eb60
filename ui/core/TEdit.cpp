#include "ui/core/TEdit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "ui/core/TApplication.h"
#include "ui/core/TUpDown.h"
#include "ui/core/definition/PropertyIn.h"

namespace ui {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
}

TEdit::~TEdit() {
  if (upDown_) upDown_->SetAssociate(nullptr);
}

void TEdit::TextChanged() {
  TWinControl::TextChanged();
  Fire(OnChange);
}

AccessibleInfo TEdit::Accessible() const {
  AccessibleInfo info = TWinControl::Accessible();
  if (upDown_) {
    info.spinButton = true;
    info.minimum = upDown_->Min();
    info.maximum = upDown_->Max();
    info.value = upDown_->Position();
  }
  return info;
}

void TEdit::FocusedByTab() { SelectAll(); }

void TEdit::SelectAll() {
  if (Peer()) Peer()->SetSelection(0, static_cast<int>(Text().size()));
}

// The wheel reaches a field with spin buttons while it has the focus only.
bool TEdit::TakesWheel() const { return upDown_ && Focused(); }

// Each notch is one press, as on the classic spin buttons' field.
void TEdit::WheelNotches(int notches) {
  for (int n = std::abs(notches); n > 0; --n) upDown_->Step(notches > 0);
}

bool TEdit::HandleInput(const Input& input) {
  if (!Usable()) return false;
  if (IsAssistiveInput(input.kind) && !TakesAssistiveInput()) return false;
  switch (input.kind) {
    // A field with spin buttons is stepped and set as its buttons step it.
    case InputKind::Activate:
      if (!upDown_ || input.value == 0) return false;
      upDown_->Step(input.value > 0);
      return true;
    case InputKind::SetValue:
      if (!upDown_) return false;
      upDown_->MoveTo(input.value);
      return true;
    case InputKind::SetText:
    case InputKind::TextEdited:
      // Every edit by the user is a change, even one that leaves the text as
      // it was (a character typed over the same character selected).
      SetEditedText(input.TakeText());
      return true;
    case InputKind::KeyDown:
      if (WithCommandKey(input)) return false;
      if (upDown_ && upDown_->ArrowKeys() && (input.key == Key::Up || input.key == Key::Down)) {
        upDown_->Step(input.key == Key::Up);
        return true;
      }
      return false;
    case InputKind::Paste:
      MakeRoomForPaste(input.value);
      return true;
    default:
      return TWinControl::HandleInput(input);
  }
}

bool TEdit::ReadProperty(PropertyIn& in) {
  if (in.Is("Text")) return SetText(in.Str()), true;
  if (in.Is("OnChange")) return in.Event(&OnChange), true;
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
