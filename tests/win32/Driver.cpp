// Drives the real windows of the Win32 backend with SendInput.
#include "tests/win32/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32Platform.h"

namespace ui::win32::testing {

HWND HandleOf(const TControl* control) {
  auto* peer = control ? dynamic_cast<WindowPeer*>(control->Peer()) : nullptr;
  return peer ? peer->Handle() : nullptr;
}

std::string FocusedName() {
  WindowPeer* peer = WindowPeer::FromHandle(GetFocus());
  return peer ? peer->Control().Name() : "(none)";
}

void Pump() { Win32Platform::Current()->ProcessMessages(); }

bool WaitUntil(const std::function<bool()>& holds, const char* what) {
  // Far beyond any step on a loaded machine, and well inside a test's time.
  constexpr DWORD kLimit = 10000;
  const DWORD begin = GetTickCount();
  for (;;) {
    Pump();
    if (holds()) return true;
    const DWORD waited = GetTickCount() - begin;
    if (waited >= kLimit) {
      ADD_FAILURE() << "waited " << kLimit << " ms for " << what;
      return false;
    }
    // Woken by the next message; the bound only caps how late a change that
    // came without one is seen.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(kLimit - waited, 20), QS_ALLINPUT);
  }
}

void Activate(HWND top) {
  SetForegroundWindow(top);
  WaitUntil(
      [top] {
        HWND focus = GetFocus();
        return GetForegroundWindow() == top && focus && (focus == top || IsChild(top, focus));
      },
      "the window to come to the front with the focus in it");
}

namespace {
INPUT MouseInput(DWORD flags, POINT screen) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 across the primary screen.
  in.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return in;
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  return in;
}

// A key no keyboard has and no control knows, sent after each batch of
// input. Hardware input reaches the program in the order it was sent, mouse
// and keys alike, so once this key has been taken from the queue everything
// sent before it has been handled. The hook takes it away before any window
// sees it.
constexpr WORD kMarkerKey = 0x88;
int markersSent = 0;
int markersSeen = 0;

LRESULT CALLBACK TakeMarker(int code, WPARAM key, LPARAM flags) {
  if (code >= 0 && key == kMarkerKey) {
    if (static_cast<DWORD>(flags) & 0x80000000u) ++markersSeen;  // bit 31: released
    return 1;
  }
  return CallNextHookEx(nullptr, code, key, flags);
}

void Send(std::vector<INPUT> inputs) {
  // A thread's own hook, called from whichever loop takes the key (a
  // message box's too).
  static HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, TakeMarker, nullptr, GetCurrentThreadId());
  (void)hook;
  inputs.push_back(KeyInput(kMarkerKey, 0, 0));
  inputs.push_back(KeyInput(kMarkerKey, 0, KEYEVENTF_KEYUP));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  const int awaited = ++markersSent;
  WaitUntil([awaited] { return markersSeen >= awaited; }, "the input sent to be handled");
}
}  // namespace

void ClickAt(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  // A second click near the first one within the double-click time would be
  // a double click, in a window whose class takes them. A user who means two
  // clicks makes them that time apart: the click's time stamp says so, which
  // is the time the system compares.
  static POINT last{-1000, -1000};
  static DWORD lastTime = 0;
  DWORD time = GetTickCount();
  const bool takesDoubleClicks = GetClassLongPtrW(WindowFromPoint(p), GCL_STYLE) & CS_DBLCLKS;
  if (takesDoubleClicks && std::abs(p.x - last.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
      std::abs(p.y - last.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
    const DWORD apart = lastTime + GetDoubleClickTime() + 1;
    if (static_cast<LONG>(apart - time) > 0) time = apart;
  }
  std::vector<INPUT> click{MouseInput(0, p), MouseInput(MOUSEEVENTF_LEFTDOWN, p),
                           MouseInput(MOUSEEVENTF_LEFTUP, p)};
  for (INPUT& in : click) in.mi.time = time;
  Send(click);
  last = p;
  lastTime = time;
}

void MouseAt(HWND hwnd, int x, int y, DWORD flags) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  Send({MouseInput(flags, p)});
}

void Click(const TControl* control) {
  HWND hwnd = HandleOf(control);
  RECT rc;
  GetClientRect(hwnd, &rc);
  ClickAt(hwnd, rc.right / 2, rc.bottom / 2);
}

void ClickSpin(HWND spin, bool up) {
  RECT rc;
  GetClientRect(spin, &rc);
  ClickAt(spin, rc.right / 2, up ? rc.bottom / 4 : rc.bottom * 3 / 4);
}

void ClickTab(HWND tabs, int index) {
  RECT rc;
  SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
  ClickAt(tabs, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

namespace {
COMBOBOXINFO InfoOf(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  return info;
}
}  // namespace

HWND ComboEditOf(HWND combo) { return InfoOf(combo).hwndItem; }
HWND ComboListOf(HWND combo) { return InfoOf(combo).hwndList; }

bool PickItem(HWND combo, int index) {
  COMBOBOXINFO info = InfoOf(combo);
  ClickAt(combo, info.rcButton.left + 2, (info.rcButton.top + info.rcButton.bottom) / 2);
  if (!IsWindowVisible(info.hwndList)) return false;
  RECT item;
  SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&item));
  ClickAt(info.hwndList, item.left + 5, (item.top + item.bottom) / 2);
  return true;
}

void ParkPointer() { Send({MouseInput(0, POINT{0, 0})}); }

void WheelAt(HWND hwnd, int x, int y, int notches, bool shift, bool ctrl) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  INPUT wheel = MouseInput(MOUSEEVENTF_WHEEL, p);
  wheel.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
  std::vector<INPUT> inputs{MouseInput(0, p)};
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, 0));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, 0, 0));
  inputs.push_back(wheel);
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, 0, KEYEVENTF_KEYUP));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, KEYEVENTF_KEYUP));
  Send(inputs);
}

void Press(WORD vk, bool shift, bool ctrl, bool alt) {
  std::vector<INPUT> inputs;
  if (alt) inputs.push_back(KeyInput(VK_MENU, 0, 0));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, 0));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, 0, 0));
  inputs.push_back(KeyInput(vk, 0, 0));
  inputs.push_back(KeyInput(vk, 0, KEYEVENTF_KEYUP));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, 0, KEYEVENTF_KEYUP));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, KEYEVENTF_KEYUP));
  if (alt) inputs.push_back(KeyInput(VK_MENU, 0, KEYEVENTF_KEYUP));
  Send(inputs);
}

void Type(const String& text) {
  for (char16_t ch : text) {
    if (ch == u' ')
      Press(VK_SPACE);
    else
      Send({KeyInput(0, ch, KEYEVENTF_UNICODE),
            KeyInput(0, ch, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)});
  }
}

void SetClipboardText(const String& text) {
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return;
  if (void* p = GlobalLock(memory)) {
    std::memcpy(p, text.c_str(), bytes);
    GlobalUnlock(memory);
  }
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  // The clipboard owns the memory once it takes it.
  if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  CloseClipboard();
}

String TextOf(HWND hwnd) { return WindowText(hwnd); }

void SelectionOf(HWND edit, int& start, int& end) {
  DWORD s = 0, e = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

COLORREF PixelOf(HWND hwnd, int x, int y) {
  UpdateWindow(hwnd);
  HDC dc = GetDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

std::vector<COLORREF> PixelsOf(HWND hwnd, int left, int top, int width, int height) {
  std::vector<COLORREF> pixels;
  if (width <= 0 || height <= 0) return pixels;
  UpdateWindow(hwnd);
  HDC dc = GetDC(hwnd);
  HDC copy = CreateCompatibleDC(dc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, dc, left, top, SRCCOPY);
  GdiFlush();
  const auto* row = static_cast<const unsigned char*>(bits);
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int i = 0; i < width * height; ++i, row += 4) pixels.push_back(RGB(row[2], row[1], row[0]));
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(hwnd, dc);
  return pixels;
}

}  // namespace ui::win32::testing
