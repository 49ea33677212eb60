// Behaviour common to every Win32 peer: geometry, visibility, enabled state,
// fonts and colours, focus, the containers that paint labels and pass
// notifications back, and the mapping from windows to their peers.
#include "ui/win32/Win32Peer.h"

#include <uxtheme.h>

#include <algorithm>
#include <vector>

#include "ui/core/TextBlocks.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Graphics.h"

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
// How deep the peers are in reporting input to the core, and the containers
// whose labels changed meanwhile.
int reporting = 0;
std::vector<ContainerPeer*>& ChangedContainers() {
  static std::vector<ContainerPeer*> changed;
  return changed;
}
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
  if (reporting > 0) {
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

// ---------------------------------------------------------------------------

LabelPeer::LabelPeer(TControl& control, ContainerPeer* container)
    : control_(control), container_(container) {
  if (container_) container_->AddLabel(this);
}

LabelPeer::~LabelPeer() {
  ForgetAccessible(control_);
  if (!container_) return;
  Invalidate();
  container_->RemoveLabel(this);
}

void LabelPeer::Invalidate() const {
  if (container_ && !IsRectEmpty(&rect_)) container_->InvalidateArea(rect_);
}

void LabelPeer::SetBounds(int left, int top, int width, int height) {
  Invalidate();
  rect_ = {left, top, left + width, top + height};
  Invalidate();
}

void LabelPeer::SetVisible(bool visible) {
  visible_ = visible;
  Invalidate();
}

void LabelPeer::SetEnabled(bool, bool) {
  // A label takes no input; the grey of a disabled one comes with its font.
}

void LabelPeer::SetFont(const FontSpec& font, TColor color) {
  font_ = FontFor(font);
  textColor_ = color;
  Invalidate();
}

void LabelPeer::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

void LabelPeer::SetLabelText(const DisplayText& text) {
  // Mostly the display text is the caption as it stands (no "&"): it is then
  // read from the control when painting instead of being kept a second time,
  // which for a pasted name would be megabytes.
  shownIsCaption_ = SameText(text.text, control_.Caption());
  display_ = shownIsCaption_ ? DisplayText{String(), text.underlines} : text;
  Invalidate();
}

bool LabelPeer::MirrorsAccessibility() const { return ReaderPresent(); }

void LabelPeer::SetAccessible(const AccessibleInfo& info) { AccessibleInfoChanged(control_, info); }

void LabelPeer::Announce(const String& text) { AnnounceFor(control_, text); }

const String& LabelPeer::Shown() const {
  return shownIsCaption_ ? control_.Caption() : display_.text;
}

// Laying out a line costs as much as the whole string it is given, however
// little of it the paint can show: a label holding a pasted name of
// megabytes took seconds a paint under Wine. A line without kerning places
// its start the same whatever follows, so only a start that reaches past the
// painted area is laid out, never cut inside a surrogate pair; a short line
// is laid out whole.
int LabelPeer::ShownLength(HDC dc, const RECT& clip) const {
  const String& text = Shown();
  const size_t size = text.size();
  if (size < kTextBlockLength) return static_cast<int>(size);
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  const LONG reach = clip.right - rect_.left + 2 * metrics.tmMaxCharWidth;
  for (size_t length = 1024;; length *= 2) {
    if (length < size && IS_HIGH_SURROGATE(text[length - 1])) ++length;
    if (length >= size) return static_cast<int>(size);
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc, AsWide(text), static_cast<int>(length), &extent);
    if (extent.cx >= reach) return static_cast<int>(length);
  }
}

void LabelPeer::Paint(HDC dc) const {
  RECT rc = rect_;
  FillRect(dc, &rc, BrushFor(color_));
  HGDIOBJ old = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  // The core gives the grey of a disabled label as its text colour.
  const COLORREF ink = ToColorRef(textColor_);
  SetTextColor(dc, ink);
  // Each character goes where measuring the line put it. Left to lay the line
  // out itself, Wine runs a line of a small outline face a few pixels longer
  // than the extent it reports for it, and the label is only that wide.
  // Only the characters up to the visible edge are laid out and drawn.
  RECT clip;
  GetClipBox(dc, &clip);
  const int length = ShownLength(dc, clip);
  std::vector<INT> ends(static_cast<size_t>(length) + 1);
  int fit = 0;
  SIZE size;
  const String& shown = Shown();
  GetTextExtentExPointW(dc, AsWide(shown), length, std::max<int>(0, clip.right - rc.left), &fit,
                        ends.data(), &size);
  const int drawn = std::min(length, fit + 1);
  std::vector<INT> advances(static_cast<size_t>(drawn));
  if (drawn > 0 && fit < drawn) {
    // The first character past the edge: its advance is all that is needed.
    SIZE one;
    GetTextExtentPoint32W(dc, AsWide(shown) + fit, 1, &one);
    ends[static_cast<size_t>(fit)] = (fit > 0 ? ends[static_cast<size_t>(fit) - 1] : 0) + one.cx;
  }
  for (int i = 0; i < drawn; ++i)
    advances[static_cast<size_t>(i)] =
        ends[static_cast<size_t>(i)] - (i > 0 ? ends[static_cast<size_t>(i) - 1] : 0);
  ExtTextOutW(dc, rc.left, rc.top, ETO_CLIPPED, &rc, AsWide(shown), static_cast<UINT>(drawn),
              advances.data());
  // The core's "&" marks: a line under the character, one pixel below the baseline.
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  HBRUSH brush = CreateSolidBrush(ink);
  for (int i : display_.underlines) {
    if (i < 0 || i >= drawn) continue;
    const LONG y = rc.top + tm.tmAscent + 1;
    RECT line{rc.left + (i > 0 ? ends[static_cast<size_t>(i) - 1] : 0), y,
              rc.left + ends[static_cast<size_t>(i)], y + 1};
    RECT shown;
    if (IntersectRect(&shown, &line, &rc)) FillRect(dc, &shown, brush);
  }
  DeleteObject(brush);
  SelectObject(dc, old);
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

}  // namespace ui::win32
