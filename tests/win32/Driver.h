#pragma once
// Real input for the Win32 backend's tests: mouse clicks and keys sent with
// SendInput to the native windows of controls found by component name, and
// the message pump that lets the program answer them.
#include <string>

#include "ui/core/TControl.h"
#include "ui/win32/WinApi.h"

namespace ui::win32::testing {

// The window that shows a control.
HWND HandleOf(const TControl* control);
// The component whose window (or a part of it) has the keyboard focus.
std::string FocusedName();

// Handles what the program has been sent until it has been quiet for a moment.
void Pump(int milliseconds = 40);

// A left click at a point of a window's client area, in screen pixels.
void ClickAt(HWND hwnd, int x, int y);
void Click(const TControl* control);
// Presses and releases a key, with Shift and Ctrl held if asked.
void Press(WORD vk, bool shift = false, bool ctrl = false);
// Types text as Unicode characters.
void Type(const String& text);

// The text a window shows.
String TextOf(HWND hwnd);
// The colour of one pixel of a window's client area as it is on the screen.
COLORREF PixelOf(HWND hwnd, int x, int y);

}  // namespace ui::win32::testing
