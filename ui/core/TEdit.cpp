#include "ui/core/TEdit.h"

#include <algorithm>
#include <cstdlib>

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

bool TEdit::HandleInput(const Input& input) {
  if (!Usable()) return false;
  switch (input.kind) {
    case InputKind::TextEdited:
      // Every edit by the user is a change, even one that leaves the text as
      // it was (a character typed over the same character selected).
      if (SameText(input.text, Text()))
        Fire(OnChange);
      else
        SetText(input.text);
      return true;
    case InputKind::KeyDown:
      if (upDown_ && upDown_->ArrowKeys() && (input.key == Key::Up || input.key == Key::Down)) {
        upDown_->Step(input.key == Key::Up);
        return true;
      }
      return false;
    case InputKind::Wheel:
      // Each notch is one press, as on the classic spin buttons' field; the
      // wheel reaches a field that has the focus only.
      if (!upDown_ || !Focused()) return false;
      {
        // Clamped before abs: a report of INT_MIN notches has no absolute value.
        const int notches = std::clamp(input.value, -kMaxWheelNotches, kMaxWheelNotches);
        for (int n = std::abs(notches); n > 0; --n) upDown_->Step(notches > 0);
      }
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
