// Drives the real windows of the Win32 backend with SendInput.
#include "tests/win32/Driver.h"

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

void Pump(int milliseconds) {
  Win32Platform* platform = Win32Platform::Current();
  DWORD quietSince = GetTickCount();
  while (GetTickCount() - quietSince < static_cast<DWORD>(milliseconds)) {
    if (GetQueueStatus(QS_ALLINPUT) != 0) {
      platform->ProcessMessages();
      quietSince = GetTickCount();
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  platform->ProcessMessages();
}

namespace {
void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Pump();
}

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
}  // namespace

void ClickAt(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  Send({MouseInput(0, p), MouseInput(MOUSEEVENTF_LEFTDOWN, p), MouseInput(MOUSEEVENTF_LEFTUP, p)});
}

void Click(const TControl* control) {
  HWND hwnd = HandleOf(control);
  RECT rc;
  GetClientRect(hwnd, &rc);
  ClickAt(hwnd, rc.right / 2, rc.bottom / 2);
}

void Press(WORD vk, bool shift, bool ctrl) {
  std::vector<INPUT> inputs;
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, 0));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, 0, 0));
  inputs.push_back(KeyInput(vk, 0, 0));
  inputs.push_back(KeyInput(vk, 0, KEYEVENTF_KEYUP));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, 0, KEYEVENTF_KEYUP));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, KEYEVENTF_KEYUP));
  Send(inputs);
}

void Type(const String& text) {
  for (char16_t ch : text)
    Send({KeyInput(0, ch, KEYEVENTF_UNICODE), KeyInput(0, ch, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)});
}

String TextOf(HWND hwnd) { return WindowText(hwnd); }

COLORREF PixelOf(HWND hwnd, int x, int y) {
  UpdateWindow(hwnd);
  HDC dc = GetDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

}  // namespace ui::win32::testing
