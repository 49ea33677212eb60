#pragma once
// What screen readers get from the Win32 backend: an accessible object
// (Active Accessibility's IAccessible) for every control, given out for
// WM_GETOBJECT, that says what the core decided (names, roles, states,
// values, places), and the WinEvents that tell a reader what changed.
#include "ui/core/TControl.h"
#include "ui/win32/WinApi.h"

namespace ui::win32 {

// Answers WM_GETOBJECT sent to a window of the control: true, with the
// result, for the client area's object; other objects are the system's.
bool AnswerGetObject(TControl& control, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Whether a reader has asked for an object. Until one has, the core works
// out nothing for readers and no event is raised: a user without a screen
// reader pays nothing for them.
bool ReaderPresent();

// The control's peer goes away: an object a reader still holds for it
// answers no more.
void ForgetAccessible(const TControl& control);

// What the core told a peer: its accessible name, description and value.
void AccessibleInfoChanged(const TControl& control, const AccessibleInfo& info);
// The text a field shows changed: its value.
void AccessibleTextChanged(const TControl& control);
// The core's polite read-out of a label's new text.
void AnnounceFor(const TControl& label, const String& text);

// Tells readers what the core changed while it handled an input or a
// timer (states, positions, the page shown, the focus among the tabs), once
// a reader has asked for an object.
void AccessibleSync();

}  // namespace ui::win32
