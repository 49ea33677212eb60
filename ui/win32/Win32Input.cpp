// The input read out of window messages (Win32Input.h).
#include "ui/win32/Win32Input.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

Input WheelInput(WPARAM wParam) {
  Input input = MakeInput(InputKind::Wheel, GET_WHEEL_DELTA_WPARAM(wParam));
  input.notch = WHEEL_DELTA;
  SetModifiers(input);
  return input;
}

bool IsUndoRequest(UINT msg, WPARAM wParam) {
  return msg == WM_UNDO || msg == EM_UNDO || (msg == WM_SYSKEYDOWN && wParam == VK_BACK);
}

int PastedLength(HWND owner) {
  if (!OpenClipboard(owner)) return 0;
  size_t length = 0;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      length = wcsnlen(text, GlobalSize(data) / sizeof(wchar_t));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return static_cast<int>(std::min<size_t>(length, INT_MAX));
}

}  // namespace ui::win32
