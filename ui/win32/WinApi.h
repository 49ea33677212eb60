#pragma once
// The Windows API as the Win32 backend sees it. The core's headers come first:
// windows.h defines macros that could rewrite names the core declares.
#include "ui/core/Graphics.h"
#include "ui/core/Platform.h"
#include "ui/core/Strings.h"

#include <windows.h>
// The common controls' header needs the types windows.h declares.
#include <commctrl.h>

namespace ui::win32 {

// The core's UTF-16 text and the API's wide strings are the same units.
inline const wchar_t* W(const String& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
inline String FromW(const wchar_t* s, size_t n) {
  return String(reinterpret_cast<const char16_t*>(s), n);
}
String WindowText(HWND hwnd);

}  // namespace ui::win32
