/*
 * Steps a number within a range and keeps an attached edit field showing it. A button press goes
 * from HandleInput to Step, a direct request to MoveTo; both store the value through SetPosition
 * and then let Report decide whether OnClick is due. The link to the field is held at both ends,
 * so SetAssociate and Notification must keep the two in agreement.
 */
#include "ui/core/TUpDown.h"

#include <algorithm>

#include "ui/core/TApplication.h"
#include "ui/core/TEdit.h"
#include "ui/core/definition/PropertyIn.h"

namespace ui {

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {}

// Detaches the field, so it is not left pointing at a destroyed control.
TUpDown::~TUpDown() { SetAssociate(nullptr); }

void TUpDown::SetAssociate(TEdit* edit) {
  // The field's back pointer is cleared only if it still names this control; another TUpDown may
  // have taken the field since.
  if (associate_ && associate_->UpDown() == this) associate_->SetUpDown(nullptr);
  if (associate_ && associate_ != edit) RemoveFreeNotification(associate_);
  associate_ = edit;
  if (associate_) associate_->SetUpDown(this);
  FreeNotification(associate_);
}

void TUpDown::Notification(TComponent* component) {
  if (component == associate_) associate_ = nullptr;
}

void TUpDown::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  if (Peer()) Peer()->SetPosition(position_);
  if (associate_) {
    associate_->SetText(IntToStr(position_));
    associate_->AccessibleChanged();
  }
}

AccessibleInfo TUpDown::Accessible() const {
  AccessibleInfo info;
  info.partNames = {u"Больше", u"Меньше"};
  return info;
}

void TUpDown::Step(bool up) {
  if (!Usable()) return;
  // The field may hold a number typed since the last press: that is where
  // this press starts from.
  int current = position_;
  int typed = 0;
  // Text that is not a number leaves the start at position_. With a maximum of 100, a typed 500
  // counts as 100, so a press down by 1 gives 99.
  if (associate_ && TryStrToInt(associate_->Text(), typed)) current = std::clamp(typed, min_, max_);
  long long next = static_cast<long long>(current) + (up ? increment_ : -increment_);
  // Wrapping lands on the opposite limit and drops the remainder: in 0 to 100, 98 plus 5 gives 0
  // with wrap_ and 100 without.
  if (next > max_) next = wrap_ ? min_ : max_;
  if (next < min_) next = wrap_ ? max_ : min_;
  SetPosition(static_cast<int>(next));
  Report(up);
}

void TUpDown::MoveTo(int position) {
  if (!Usable()) return;
  const int before = position_;
  SetPosition(position);
  // An unchanged position counts as up. It can still be reported, since SetPosition called by the
  // program leaves lastReported_ as it was.
  Report(position_ >= before);
}

void TUpDown::Report(bool up) {
  if (position_ == lastReported_) return;
  // Recorded before the handler runs, and even without one, so a handler that asks for the same
  // position again does not set off another OnClick.
  lastReported_ = position_;
  if (OnClick && !Loading()) {
    TUDBtnType button = up ? TUDBtnType::btNext : TUDBtnType::btPrev;
    Application->RunHandler(*this, [&] { OnClick(this, button); });
  }
}

void TUpDown::SyncPeer() {
  TWinControl::SyncPeer();
  Peer()->SetRange(min_, max_);
  Peer()->SetPosition(position_);
}

bool TUpDown::HandleInput(const Input& input) {
  if (input.kind == InputKind::SpinUp || input.kind == InputKind::SpinDown) {
    // Spin input on an unusable control is consumed, without a step or a change of focus.
    if (!Usable()) return true;
    Step(input.kind == InputKind::SpinUp);
    // A press on the buttons hands the keyboard to their field, whole text
    // selected, so that the next Up or Down key goes on from there.
    if (associate_ && associate_->CanFocus()) {
      associate_->SetFocus();
      associate_->SelectAll();
    }
    return true;
  }
  return TWinControl::HandleInput(input);
}

std::optional<TComponent::Contradiction> TUpDown::CheckProperties() const {
  return CheckRange(min_, max_, position_);
}

void TUpDown::Loaded() {
  // The loaded position counts as already reported, so only a press that leaves it raises OnClick.
  lastReported_ = position_;
  if (associate_) associate_->SetText(IntToStr(position_));
}

bool TUpDown::ReadProperty(PropertyIn& in) {
  if (in.Is("Min")) return min_ = in.Int(-32768, 32767), true;
  if (in.Is("Max")) return max_ = in.Int(-32768, 32767), true;
  if (in.Is("Position")) return position_ = in.Int(-32768, 32767), true;
  if (in.Is("Increment")) return increment_ = in.Int(1, 32767), true;
  if (in.Is("Wrap")) return wrap_ = in.Bool(), true;
  if (in.Is("ArrowKeys")) return arrowKeys_ = in.Bool(), true;
  if (in.Is("Orientation")) {
    if (in.Enum({"udVertical", "udHorizontal"}) != 0)
      in.Fail("horizontal spin buttons are not supported");
    return true;
  }
  if (in.Is("Associate")) {
    // The callback's returned string is the error; an empty one accepts the target.
    in.Reference([this](TComponent* target) -> std::string {
      auto* edit = dynamic_cast<TEdit*>(target);
      if (!edit) return "Associate must name a TEdit";
      SetAssociate(edit);
      return {};
    });
    return true;
  }
  if (in.Is("OnClick")) return in.Event(&OnClick), true;
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
