// Behaviour common to every Win32 peer: geometry, visibility, enabled state,
// fonts and colours, focus, the one way input goes into the core, and the
// registry that maps windows to their peers.
#include "ui/win32/Win32Peer.h"

#include <uxtheme.h>

#include <algorithm>
#include <vector>

#include "ui/core/TextBlocks.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32PeerFactory.h"

namespace ui::win32 {

namespace {
// The windows that belong to peers, with the procedure each had before: kept
// in the process, not in window properties nor in comctl32's subclass lists,
// which Wine keeps in the server at a request for each look-up, several for
// every message a control gets.
struct Owned {
  HWND hwnd;
  WindowPeer* peer;
  WNDPROC original;  // null for a part whose messages the peer does not see
  WNDPROC proc;      // the procedure put in its place
};
// How deep the peers are in reporting input to the core.
int reporting = 0;
std::vector<Owned>& OwnedWindows() {
  static std::vector<Owned> owned;
  return owned;
}
Owned* Find(HWND hwnd) {
  for (Owned& o : OwnedWindows())
    if (o.hwnd == hwnd) return &o;
  return nullptr;
}
}  // namespace

String WindowText(HWND hwnd) {
  // Read into the string itself: a field can hold a pasted name of megabytes.
  int length = GetWindowTextLengthW(hwnd);
  String text(static_cast<size_t>(length) + 1, u'\0');
  int got = GetWindowTextW(hwnd, const_cast<wchar_t*>(AsWide(text)), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

// ---------------------------------------------------------------------------

WindowPeer::~WindowPeer() {
  ForgetAccessible(control_);
  HWND hwnd = hwnd_;
  Release();
  if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
}

void WindowPeer::Release() {
  auto& owned = OwnedWindows();
  for (auto it = owned.begin(); it != owned.end();) {
    if (it->peer != this) {
      ++it;
      continue;
    }
    // Given back only where nothing has replaced the procedure since.
    if (it->original && IsWindow(it->hwnd) &&
        GetWindowLongPtrW(it->hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(it->proc))
      SetWindowLongPtrW(it->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->original));
    it = owned.erase(it);
  }
}

void WindowPeer::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  Hook(hwnd, SubclassProc);
}

void WindowPeer::Hook(HWND part, WNDPROC proc) {
  auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(part, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  if (Owned* o = Find(part)) {
    *o = {part, this, original, proc};
  } else {
    OwnedWindows().push_back({part, this, original, proc});
  }
}

void WindowPeer::Adopt(HWND part) {
  if (part && !Find(part)) OwnedWindows().push_back({part, this, nullptr, nullptr});
}

WindowPeer* WindowPeer::FromHandle(HWND hwnd) {
  Owned* o = hwnd ? Find(hwnd) : nullptr;
  return o ? o->peer : nullptr;
}

LRESULT WindowPeer::CallOriginal(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Owned* o = Find(hwnd);
  if (!o || !o->original) return DefWindowProcW(hwnd, msg, wParam, lParam);
  WNDPROC original = o->original;
  if (msg == WM_NCDESTROY) {
    // The window's last message: it is forgotten, with its procedure back.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    OwnedWindows().erase(OwnedWindows().begin() + (o - OwnedWindows().data()));
  }
  return CallWindowProcW(original, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK WindowPeer::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&]() -> LRESULT {
    WindowPeer* peer = FromHandle(hwnd);
    LRESULT result = 0;
    if (peer && msg == WM_SETFOCUS) {
      // The core keeps the focused control; it learns of every native move.
      LRESULT r = CallOriginal(hwnd, msg, wParam, lParam);
      peer->Report(MakeInput(InputKind::FocusIn));
      return r;
    }
    if (peer && msg == WM_GETOBJECT && AnswerGetObject(peer->control_, wParam, lParam, result))
      return result;
    if (peer && msg != WM_NCDESTROY && peer->OnMessage(msg, wParam, lParam, result)) return result;
    return CallOriginal(hwnd, msg, wParam, lParam);
  });
}

bool WindowPeer::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void WindowPeer::SetBounds(int left, int top, int width, int height) {
  PlaceWindow(hwnd_, left, top, width, height);
}

void WindowPeer::SetVisible(bool visible) {
  bool shown = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != visible) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void WindowPeer::SetEnabled(bool drawnEnabled, bool) {
  // A disabled window takes no input and none reaches the windows inside it,
  // which keep their own look: so each window is enabled as the core draws it,
  // and a container that draws as enabled is disabled by SetEnabled of its own.
  drawnEnabled_ = drawnEnabled;
  EnableWindow(hwnd_, drawnEnabled);
}

void WindowPeer::SetFont(const FontSpec& font, TColor color) {
  font_ = FontFor(font);
  textColor_ = color;
  // Redrawn at once only where it can be seen; a window of a hidden form is
  // painted when the form is shown.
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), IsWindowVisible(hwnd_));
}

void WindowPeer::SetColor(TColor color) {
  color_ = color;
  if (IsWindowVisible(hwnd_)) InvalidateRect(hwnd_, nullptr, TRUE);
}

void WindowPeer::Make(const wchar_t* cls, DWORD style, DWORD exStyle, int extraHeight) {
  Attach(MakeChildWindow(cls, style, exStyle, control_, nullptr, extraHeight));
  text_ = FingerprintOf(control_.Caption());
  textKnown_ = true;
}

void WindowPeer::SetText(const String& text) {
  UpdateText(text);
  AccessibleTextChanged(control_);
}

bool WindowPeer::MirrorsAccessibility() const { return ReaderPresent(); }

void WindowPeer::SetAccessible(const AccessibleInfo& info) {
  AccessibleInfoChanged(control_, info);
}

bool WindowPeer::UpdateText(const String& text) {
  if (!textKnown_) {
    text_ = FingerprintOf(WindowText(hwnd_));
    textKnown_ = true;
  }
  const TextFingerprint fingerprint = FingerprintOf(text);
  if (fingerprint == text_) return false;
  SetWindowTextQuietly(hwnd_, text);
  text_ = fingerprint;
  return true;
}

void WindowPeer::SetWindowTextQuietly(HWND hwnd, const String& text) {
  ++syncing_;
  SetWindowTextW(hwnd, AsWide(text));
  --syncing_;
}

void WindowPeer::SetFocus() {
  // Focusing a window of a hidden form would activate the form before it is
  // on the screen (under Wine that is the input context's set-up and COM's,
  // some 12 ms before the window appears). The form hands the focus to its
  // active control itself when it is activated (WM_SETFOCUS).
  if (!IsWindowVisible(GetAncestor(hwnd_, GA_ROOT))) return;
  if (GetFocus() != hwnd_) ::SetFocus(hwnd_);
}

HBRUSH WindowPeer::OnCtlColor(HDC dc) {
  // A disabled edit asks with WM_CTLCOLORSTATIC and gets its own colour too;
  // its text colour is the core's, grey while it is drawn disabled.
  SetTextColor(dc, ToColorRef(textColor_));
  SetBkColor(dc, ToColorRef(color_));
  return BrushFor(color_);
}

bool Deliver(TControl& control, const Input& input) {
  ++reporting;
  const bool taken = Application->Deliver(control, input);
  if (--reporting == 0) {
    ContainerPeer::PaintChanged();
    AccessibleSync();
  }
  return taken;
}

bool Delivering() { return reporting > 0; }

bool WindowPeer::Report(const Input& input) { return Deliver(control_, input); }

bool WindowPeer::ReportKey(Key key) {
  Input input;
  input.kind = InputKind::KeyDown;
  input.key = key;
  SetModifiers(input);
  return Report(input);
}

void SetModifiers(Input& input) {
  input.shift = GetKeyState(VK_SHIFT) < 0;
  input.ctrl = GetKeyState(VK_CONTROL) < 0;
  input.alt = GetKeyState(VK_MENU) < 0;
  input.meta = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
}

// ---------------------------------------------------------------------------

Key ToKey(WPARAM vk) {
  switch (vk) {
    case VK_TAB:
      return Key::Tab;
    case VK_RETURN:
      return Key::Return;
    case VK_ESCAPE:
      return Key::Escape;
    case VK_SPACE:
      return Key::Space;
    case VK_BACK:
      return Key::Backspace;
    case VK_DELETE:
      return Key::Delete;
    case VK_LEFT:
      return Key::Left;
    case VK_RIGHT:
      return Key::Right;
    case VK_UP:
      return Key::Up;
    case VK_DOWN:
      return Key::Down;
    case VK_PRIOR:
      return Key::PageUp;
    case VK_NEXT:
      return Key::PageDown;
    case VK_HOME:
      return Key::Home;
    case VK_END:
      return Key::End;
    case VK_F4:
      return Key::F4;
    default:
      return Key::None;
  }
}

HWND MakeChildWindow(const wchar_t* cls, DWORD style, DWORD exStyle, const TControl& control,
                     void* createParam, int extraHeight) {
  DWORD shown = control.Visible() ? WS_VISIBLE : 0;
  // No WM_PARENTNOTIFY: nothing here listens, and it would be sent to every
  // container around the new window, a message each.
  HWND hwnd = CreateWindowExW(
      exStyle | WS_EX_NOPARENTNOTIFY, cls, AsWide(control.Caption()), WS_CHILD | shown | style,
      control.Left(), control.Top(), control.Width(), control.Height() + extraHeight,
      ParentWindowFor(control), nullptr, GetModuleHandleW(nullptr), createParam);
  // The classic look whatever visual theme is active, as for a program
  // without a themed-controls manifest. Wine's common controls draw the
  // active theme even for such a program (tabs, the page frame, the slider
  // and the spin buttons, on the theme's colours); a theme list naming no
  // theme makes them draw as classic controls, in the system colours. The
  // standard controls of such a program (buttons, fields, the combo box)
  // and the backend's own windows draw no theme: under Wine the call costs
  // each of them some six requests to the server and a WM_THEMECHANGED.
  const bool common = lstrcmpiW(cls, WC_TABCONTROLW) == 0 || lstrcmpiW(cls, TRACKBAR_CLASSW) == 0 ||
                      lstrcmpiW(cls, UPDOWN_CLASSW) == 0;
  if (hwnd && common) SetWindowTheme(hwnd, L" ", L" ");
  return hwnd;
}

void PlaceWindow(HWND hwnd, int left, int top, int width, int height) {
  // SetWindowPos to the same place still sends its messages and asks the server.
  RECT rc;
  GetWindowRect(hwnd, &rc);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rc), 2);
  if (rc.left == left && rc.top == top && rc.right - rc.left == width &&
      rc.bottom - rc.top == height)
    return;
  SetWindowPos(hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND ParentWindowFor(const TControl& control) {
  TWinControl* parent = control.Parent();
  if (!parent || !parent->Peer()) return nullptr;
  return static_cast<WindowPeer*>(parent->Peer())->ChildParent();
}

std::unique_ptr<ControlPeer> CreateWin32Peer(TControl& control) {
  Win32PeerFactory peers;
  return control.MakePeer(peers);
}

}  // namespace ui::win32
