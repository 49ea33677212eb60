// The containers: windows of the backend's own class that fill themselves
// with their colour, paint their labels (what changed during an input at
// once, when it is handled) and hand their child windows' notifications back
// to the children's peers.
#include <algorithm>
#include <vector>

#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {
// The containers whose labels changed while an input was being handled.
std::vector<ContainerPeer*>& ChangedContainers() {
  static std::vector<ContainerPeer*> changed;
  return changed;
}
}  // namespace

const wchar_t* const ContainerPeer::kPanelClass = L"TarvelonPanel";
const wchar_t* const ContainerPeer::kFormClass = L"TarvelonForm";

void ContainerPeer::RegisterClasses(HINSTANCE instance, HICON icon) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = StaticWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.lpszClassName = kPanelClass;
  RegisterClassExW(&wc);
  wc.lpszClassName = kFormClass;
  wc.hIcon = icon;
  wc.hIconSm = icon;
  RegisterClassExW(&wc);
}

ContainerPeer::~ContainerPeer() {
  std::erase(ChangedContainers(), this);
  // The window outlives this part of the peer: its last messages go unhandled.
  if (hwnd_) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
}

void ContainerPeer::RemoveLabel(LabelPeer* label) { std::erase(labels_, label); }

void ContainerPeer::InvalidateArea(const RECT& area) {
  // A container that is not on the screen is painted whole when it is shown;
  // until then each invalidation would only be one more request to the server.
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
  // A change made while the core handles an input is painted as soon as it
  // is done, as a native static control paints its new text at once: left
  // to WM_PAINT, the label came on the screen after another round of the
  // message loop and BeginPaint's requests to the server (under Wine half a
  // millisecond after a click on a button that set a caption).
  if (Delivering()) {
    if (IsRectEmpty(&changed_)) ChangedContainers().push_back(this);
    UnionRect(&changed_, &changed_, &area);
    return;
  }
  // A new caption is a new text and often new bounds for the label: the
  // same area, or one inside it, comes several times before the paint, and
  // under Wine each InvalidateRect is a request to the server. Nothing but
  // this window's own WM_PAINT validates it, so what it marked stays marked.
  for (const RECT& marked : marked_) {
    RECT both;
    UnionRect(&both, &marked, &area);
    if (EqualRect(&both, &marked)) return;
  }
  InvalidateRect(hwnd_, &area, TRUE);
  if (marked_.size() < 8) marked_.push_back(area);
}

void ContainerPeer::PaintChanged() {
  std::vector<ContainerPeer*> changed;
  changed.swap(ChangedContainers());
  for (ContainerPeer* container : changed) {
    RECT area = container->changed_;
    SetRectEmpty(&container->changed_);
    HWND hwnd = container->hwnd_;
    if (!IsWindowVisible(hwnd)) continue;
    // What WM_PAINT of that area would draw; the window clips its children.
    HDC dc = GetDC(hwnd);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    container->Erase(dc);
    container->Paint(dc);
    ReleaseDC(hwnd, dc);
  }
}

HWND ContainerPeer::CreateContainer(const wchar_t* cls, DWORD style, HWND owner, const String& text,
                                    Size size) {
  HWND hwnd = CreateWindowExW(0, cls, AsWide(text), style, 0, 0, size.width, size.height, owner,
                              nullptr, GetModuleHandleW(nullptr), this);
  Attach(hwnd);
  text_ = FingerprintOf(text);
  textKnown_ = true;
  return hwnd;
}

HWND ContainerPeer::CreateContainer(const wchar_t* cls, DWORD style, const TControl& control) {
  HWND hwnd = MakeChildWindow(cls, style, 0, control, this);
  Attach(hwnd);
  text_ = FingerprintOf(control.Caption());
  textKnown_ = true;
  return hwnd;
}

LRESULT CALLBACK ContainerPeer::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&]() -> LRESULT {
    if (msg == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* peer = reinterpret_cast<ContainerPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!peer) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (!peer->hwnd_) peer->hwnd_ = hwnd;  // messages sent while CreateWindowExW runs
    return peer->WndProc(msg, wParam, lParam);
  });
}

LRESULT ContainerPeer::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      Erase(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      marked_.clear();
      HDC dc = BeginPaint(hwnd_, &ps);
      Paint(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    // Notifications of the child windows go back to their peers.
    case WM_COMMAND:
      if (auto* child = FromHandle(reinterpret_cast<HWND>(lParam)); child && lParam)
        if (child->OnCommand(HIWORD(wParam))) return 0;
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      LRESULT result = 0;
      if (auto* child = FromHandle(header->hwndFrom); child && child->OnNotify(header, result))
        return result;
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (auto* child = FromHandle(reinterpret_cast<HWND>(lParam)); child && lParam)
        if (child->OnScroll(wParam)) return 0;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (auto* child = FromHandle(reinterpret_cast<HWND>(lParam)))
        return reinterpret_cast<LRESULT>(child->OnCtlColor(reinterpret_cast<HDC>(wParam)));
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

void ContainerPeer::Erase(HDC dc) {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  FillRect(dc, &rc, BrushFor(color_));
}

void ContainerPeer::Paint(HDC dc) {
  // Labels are painted beneath the windows of the container, in creation
  // order; one outside the painted area would draw nothing but still lay out
  // its text (a new caption repaints one label of the page's five).
  RECT clip, shown;
  GetClipBox(dc, &clip);
  for (const LabelPeer* label : labels_) {
    RECT bounds = label->Bounds();
    if (label->Visible() && IntersectRect(&shown, &bounds, &clip)) label->Paint(dc);
  }
}

}  // namespace ui::win32
