#pragma once
// Real input for the Win32 backend's tests: mouse clicks and keys sent with
// SendInput to the native windows of controls found by component name, and
// the message pump that lets the program answer them. Each call that sends
// input returns once the program has handled all of it.
#include <functional>
#include <string>
#include <vector>

#include "ui/core/TControl.h"
#include "ui/win32/WinApi.h"

namespace ui::win32::testing {

// The window that shows a control.
HWND HandleOf(const TControl* control);
// The component whose window (or a part of it) has the keyboard focus.
std::string FocusedName();

// Handles every message the program has been sent so far, without waiting
// for more.
void Pump();
// Handles messages until `holds` is true, up to a limit far beyond what any
// step takes; past it the test fails, naming what was awaited.
bool WaitUntil(const std::function<bool()>& holds, const char* what);
// Brings a top-level window to the front and waits until it is active with
// the keyboard focus inside it.
void Activate(HWND top);

// A left click at a point of a window's client area, in screen pixels.
void ClickAt(HWND hwnd, int x, int y);
void Click(const TControl* control);
// One mouse input at a point of a window's client area: a move with the
// button flags given (MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP or none).
void MouseAt(HWND hwnd, int x, int y, DWORD flags = 0);
// Turns the mouse wheel with the pointer at a point of a window's client
// area, by notches (positive away from the user), with Shift or Ctrl held if asked.
void WheelAt(HWND hwnd, int x, int y, int notches, bool shift = false, bool ctrl = false);
// Moves the pointer to the screen's top-left corner, off the window.
void ParkPointer();
// Clicks the up (or down) half of spin buttons.
void ClickSpin(HWND spin, bool up);
// Clicks a tab of a tab strip.
void ClickTab(HWND tabs, int index);
// The edit field of a combo box, and its drop-down list.
HWND ComboEditOf(HWND combo);
HWND ComboListOf(HWND combo);
// Opens a combo box's list with its button and clicks one of its items;
// false if the list did not open.
bool PickItem(HWND combo, int index);
// Presses and releases a key, with Shift, Ctrl and Alt held if asked.
void Press(WORD vk, bool shift = false, bool ctrl = false, bool alt = false);
// Types text as Unicode characters; a space as the space bar.
void Type(const String& text);
// Puts text on the clipboard, for a paste.
void SetClipboardText(const String& text);

// The text a window shows.
String TextOf(HWND hwnd);
// An edit field's selection: its start and end, equal when it is a caret.
void SelectionOf(HWND edit, int& start, int& end);
// The colour of one pixel of a window's client area as it is on the screen.
COLORREF PixelOf(HWND hwnd, int x, int y);
// The colours of a rectangle of a window's client area as it is on the
// screen, row by row, read at once.
std::vector<COLORREF> PixelsOf(HWND hwnd, int left, int top, int width, int height);

}  // namespace ui::win32::testing
