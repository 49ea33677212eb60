/*
 * Turns keys, wheel notches, native tracking and assistive requests into slider positions. Each
 * accepted movement passes through Notify, which stores the limited position and then fires
 * OnChange. SetPosition alone moves the slider without an event. Properties are read straight into
 * the fields and reach the peer in SyncPeer.
 */
#include "ui/core/TTrackBar.h"

#include <algorithm>
#include <cstdlib>

#include "ui/core/definition/PropertyIn.h"

namespace ui {

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TTrackBar::SetPosition(int position) {
  // std::clamp needs min_ <= max_. With the default range 0 to 10, a request for 12 is stored as
  // 10.
  position_ = std::clamp(position, min_, max_);
  if (Peer()) Peer()->SetPosition(position_);
}

void TTrackBar::SyncPeer() {
  TWinControl::SyncPeer();
  // The range goes ahead of the position, so the peer has its limits before it is given a place
  // within them.
  Peer()->SetRange(min_, max_);
  // The last two flags ask for ticks at the bottom or right and at the top or left: tmTopLeft
  // gives false, true and tmBoth gives true, true.
  Peer()->SetTrackStyle({lineSize_, pageSize_, frequency_, tickMarks_ != TTickMark::tmTopLeft,
                         tickMarks_ != TTickMark::tmBottomRight});
  Peer()->SetPosition(position_);
}

void TTrackBar::Notify(int position) {
  SetPosition(position);
  Fire(OnChange);
}

// A notch away from the user acts as the Up key, towards as Down: one
// notification a notch.
void TTrackBar::WheelNotches(int notches) {
  // Each pass starts from the current position_, so a change made by an OnChange handler is kept.
  // From 1 with a line size of 1 and a minimum of 0, three notches up give 0, 0, 0 and three
  // events.
  for (int n = std::abs(notches); n > 0; --n)
    Notify(position_ + (notches > 0 ? -lineSize_ : lineSize_));
}

bool TTrackBar::HandleInput(const Input& input) {
  if (!Usable()) return false;
  if (IsAssistiveInput(input.kind) && !TakesAssistiveInput()) return false;
  // A value or a step asked for is one movement notification, as the keys'.
  if (input.kind == InputKind::SetValue) {
    Notify(input.value);
    return true;
  }
  // Only the sign of the value counts here, one line either way; an activation with value 0 goes
  // on to the base class.
  if (input.kind == InputKind::Activate && input.value != 0) {
    Notify(position_ + (input.value > 0 ? lineSize_ : -lineSize_));
    return true;
  }
  if (input.kind == InputKind::TrackNotify) {
    Notify(input.value);
    return true;
  }
  if (input.kind == InputKind::KeyDown && !WithCommandKey(input)) {
    switch (input.key) {
      case Key::Left:
      case Key::Up:
        Notify(position_ - lineSize_);
        return true;
      case Key::Right:
      case Key::Down:
        Notify(position_ + lineSize_);
        return true;
      case Key::PageUp:
        Notify(position_ - pageSize_);
        return true;
      case Key::PageDown:
        Notify(position_ + pageSize_);
        return true;
      case Key::Home:
        Notify(min_);
        return true;
      case Key::End:
        Notify(max_);
        return true;
      default:
        return false;
    }
  }
  return TWinControl::HandleInput(input);
}

std::optional<TComponent::Contradiction> TTrackBar::CheckProperties() const {
  return CheckRange(min_, max_, position_);
}

bool TTrackBar::ReadProperty(PropertyIn& in) {
  // Min, Max and Position are stored unclamped because they may arrive in any order;
  // CheckProperties compares them together.
  if (in.Is("Min")) return min_ = in.Int(), true;
  if (in.Is("Max")) return max_ = in.Int(), true;
  if (in.Is("Position")) return position_ = in.Int(), true;
  if (in.Is("LineSize")) return lineSize_ = in.Int(1), true;
  if (in.Is("PageSize")) return pageSize_ = in.Int(1), true;
  if (in.Is("Frequency")) return frequency_ = in.Int(1), true;
  if (in.Is("TickMarks")) return tickMarks_ = in.Enum(kTickMarkNames), true;
  if (in.Is("Orientation")) {
    if (in.Enum({"trHorizontal", "trVertical"}) != 0) in.Fail("vertical sliders are not supported");
    return true;
  }
  if (in.Is("OnChange")) return in.Event(&OnChange), true;
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
