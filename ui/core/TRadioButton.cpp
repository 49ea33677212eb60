/*
 * Keeps at most one radio button of a parent selected and tells the program when the choice moves.
 * Clicks, activation by assistive technology and arrow keys all end in SetChecked, which clears
 * the siblings through SetCheckedQuietly before it fires OnClick. The peer is sent the state again
 * after clicks and activation, even when nothing changed.
 */
#include "ui/core/TRadioButton.h"

#include <algorithm>

#include "ui/core/TForm.h"
#include "ui/core/definition/PropertyIn.h"

namespace ui {

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {}

void TRadioButton::SetCheckedQuietly(bool checked) {
  checked_ = checked;
  if (Peer()) Peer()->SetChecked(checked_);
}

void TRadioButton::SetChecked(bool checked) {
  // Choosing the selected button again stops here, so it fires no second OnClick.
  if (checked_ == checked) return;
  SetCheckedQuietly(checked);
  if (!checked) return;
  if (Parent()) {
    for (TControl* sibling : Parent()->Controls()) {
      auto* radio = dynamic_cast<TRadioButton*>(sibling);
      if (radio && radio != this && radio->checked_) radio->SetCheckedQuietly(false);
    }
  }
  Fire(OnClick);
}

void TRadioButton::SyncPeer() {
  TWinControl::SyncPeer();
  Peer()->SetChecked(checked_);
}

bool TRadioButton::HandleInput(const Input& input) {
  if (input.kind == InputKind::Activate) {
    if (TakesAssistiveInput()) SetChecked(true);
    if (Peer()) Peer()->SetChecked(checked_);
    return true;
  }
  if (!Usable()) {
    if (Peer() && (input.kind == InputKind::Click)) Peer()->SetChecked(checked_);
    return input.kind == InputKind::Click;
  }
  if (input.kind == InputKind::Click) {
    SetChecked(true);
    if (Peer()) Peer()->SetChecked(checked_);  // a native click may have cleared it
    return true;
  }
  if (input.kind == InputKind::KeyDown && Parent() && !WithCommandKey(input)) {
    int step = 0;
    if (input.key == Key::Down || input.key == Key::Right) step = 1;
    if (input.key == Key::Up || input.key == Key::Left) step = -1;
    if (step == 0) return TWinControl::HandleInput(input);
    std::vector<TRadioButton*> group;
    for (TWinControl* w : Parent()->TabList()) {
      auto* radio = dynamic_cast<TRadioButton*>(w);
      // This button goes in even if it cannot take focus, so that the search below can find its
      // place in the group.
      if (radio && (radio == this || radio->CanFocus())) group.push_back(radio);
    }
    auto it = std::find(group.begin(), group.end(), this);
    int n = static_cast<int>(group.size());
    int i = static_cast<int>(it - group.begin());
    // Adding n before the second remainder keeps the index from going negative: with three
    // buttons, i = 0 and step = -1 give (-1 + 3) % 3 = 2, the last one.
    TRadioButton* next = group[static_cast<size_t>(((i + step) % n + n) % n)];
    // Focus moves first, so an OnClick handler runs with the new button already focused.
    next->SetFocus();
    next->SetChecked(true);
    return true;
  }
  return TWinControl::HandleInput(input);
}

bool TRadioButton::ReadProperty(PropertyIn& in) {
  if (in.Is("Caption")) return SetCaption(in.Str()), true;
  if (in.Is("Checked")) return SetChecked(in.Bool()), true;
  if (in.Is("OnClick")) return in.Event(&OnClick), true;
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
