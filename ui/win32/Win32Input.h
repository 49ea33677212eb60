#pragma once
// The input the peers read out of window messages: wheel turns, undo
// requests, and the length of a paste.
#include "ui/core/Platform.h"
#include "ui/win32/WinApi.h"

namespace ui::win32 {

// A wheel message as the core takes it: the turn in the system's units
// (WHEEL_DELTA a notch) and the modifiers held. What it moves, if anything,
// is the core's decision.
Input WheelInput(WPARAM wParam);

// An edit control undoes on WM_UNDO and EM_UNDO (its Ctrl+Z and its menu
// send them) and on Alt+Backspace, which it handles itself.
bool IsUndoRequest(UINT msg, WPARAM wParam);

// How many characters a paste would put in: the clipboard's text, up to its
// end or the end of its memory.
int PastedLength(HWND owner);

}  // namespace ui::win32
