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

// The core's UTF-16 text and the API's wide strings are the same units: the
// text as the API takes it, ended by a NUL, and characters counted apart.
// (The second is no conversion to a String: that would copy all that follows.)
inline const wchar_t* AsWide(const String& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline const wchar_t* AsWide(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
inline String FromW(const wchar_t* s, size_t n) {
  return String(reinterpret_cast<const char16_t*>(s), n);
}
String WindowText(HWND hwnd);

}  // namespace ui::win32
