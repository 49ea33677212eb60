// The Win32 platform: the application window, common controls, text measure,
// resources through FindResourceW, the error box and the message loop.
#include "ui/win32/Win32Platform.h"

#include <algorithm>

#include "ui/core/TApplication.h"
#include "ui/core/TForm.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Peer.h"

namespace ui {
std::unique_ptr<Platform> CreateNativePlatform() {
  return std::make_unique<win32::Win32Platform>();
}
}  // namespace ui

namespace ui::win32 {

namespace {
const wchar_t* const kApplicationClass = L"TarvelonApplication";
Win32Platform* current = nullptr;
}  // namespace

Win32Platform* Win32Platform::Current() { return current; }

Win32Platform::Win32Platform() {
  current = this;
  instance_ = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX icc{
      sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if (startup.dwFlags & STARTF_USESHOWWINDOW) startupShow_ = startup.wShowWindow;

  HICON icon = LoadIconW(instance_, L"MAINICON");
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = AppWndProc;
  wc.hInstance = instance_;
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.lpszClassName = kApplicationClass;
  RegisterClassExW(&wc);
  ContainerPeer::RegisterClasses(instance_, icon);
}

HWND Win32Platform::ApplicationWindow() {
  if (appWindow_) return appWindow_;
  // A zero-sized popup that is never shown: it holds the application's title
  // and owns the forms, the main one of which carries the taskbar button.
  appWindow_ =
      CreateWindowExW(0, kApplicationClass, W(title_),
                      WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                      GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                      nullptr, nullptr, instance_, nullptr);
  // A top-level window's owner is what GWLP_HWNDPARENT sets.
  for (HWND form : unowned_)
    SetWindowLongPtrW(form, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(appWindow_));
  unowned_.clear();
  return appWindow_;
}

void Win32Platform::Own(HWND form) {
  if (appWindow_)
    SetWindowLongPtrW(form, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(appWindow_));
  else
    unowned_.push_back(form);
}

void Win32Platform::Disown(HWND form) { std::erase(unowned_, form); }

void Win32Platform::MakeApplicationWindowSoon() {
  if (!appWindow_ && !makeTimer_)
    makeTimer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, MakeApplicationWindowNow);
}

void CALLBACK Win32Platform::MakeApplicationWindowNow(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (!current) return;
  current->makeTimer_ = 0;
  current->ApplicationWindow();
}

Win32Platform::~Win32Platform() {
  // The forms' windows are gone by now: the application destroys its forms first.
  if (makeTimer_) KillTimer(nullptr, makeTimer_);
  if (appWindow_) DestroyWindow(appWindow_);
  ReleaseGdiObjects();
  if (current == this) current = nullptr;
}

Size Win32Platform::MeasureText(const FontSpec& font, const String& text) {
  // Measured on the screen, as a label is drawn: a memory DC of its own holds
  // a one-bit bitmap, for which text is not antialiased and a face's hinted
  // widths can differ from those on the screen. One line, the prefixes
  // already resolved by the core. DrawText's DT_CALCRECT would say the same
  // for a short line but stops growing at some thousands of pixels (13,312
  // under Wine), so a long name's label would come out too narrow.
  HFONT hfont = FontFor(font);
  HDC dc = ScreenDC();
  HGDIOBJ old = SelectObject(dc, hfont);
  auto extent = [dc](const char16_t* s, size_t length) {
    SIZE e{0, 0};
    GetTextExtentPoint32W(dc, W(s), static_cast<int>(length), &e);
    return e;
  };
  // GDI's extent of a line is the sum of its characters' advances (it does
  // not kern), plus at most one overhang for the whole line. A long line
  // (a pasted name) that shares its start and end with the last one measured
  // is measured in the stretch that differs alone, widened by a shared
  // character on each side so that neither stretch is empty and the
  // overhangs cancel: under Wine the extent of a 10 MB name took seconds.
  constexpr size_t kLongLine = 4096;
  const String& last = measured_;
  size_t shorter = std::min(last.size(), text.size());
  size_t prefix = 0, suffix = 0;
  if (text.size() >= kLongLine && hfont == measuredFont_ && last.size() >= kLongLine) {
    prefix = CommonPrefix(last, text);
    while (suffix < shorter - prefix &&
           last[last.size() - 1 - suffix] == text[text.size() - 1 - suffix])
      ++suffix;
  }
  SIZE result;
  if (prefix == 0 && suffix == 0) {
    result = extent(text.data(), text.size());
  } else {
    size_t from = prefix > 0 ? prefix - 1 : prefix;
    if (from > 0 && IS_LOW_SURROGATE(text[from])) --from;
    size_t lastTo = last.size() - suffix, to = text.size() - suffix;
    if (suffix > 0) ++lastTo, ++to;
    if (to < text.size() && IS_HIGH_SURROGATE(text[to - 1])) ++lastTo, ++to;
    const SIZE gone = extent(last.data() + from, lastTo - from);
    const SIZE come = extent(text.data() + from, to - from);
    result = {measuredExtent_.cx - gone.cx + come.cx, come.cy};
  }
  if (text.size() >= kLongLine) {
    measured_ = text;
    measuredFont_ = hfont;
    measuredExtent_ = result;
  }
  SelectObject(dc, old);
  return {result.cx, result.cy};
}

int Win32Platform::ScreenPixelsPerInch() { return GetDeviceCaps(ScreenDC(), LOGPIXELSY); }

Size Win32Platform::ScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::optional<std::string> Win32Platform::LoadResource(std::string_view name) {
  String wide = Utf8ToString(name);
  HRSRC info = FindResourceW(instance_, W(wide), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!info) return std::nullopt;
  HGLOBAL data = ::LoadResource(instance_, info);
  if (!data) return std::nullopt;
  const char* bytes = static_cast<const char*>(LockResource(data));
  return std::string(bytes, SizeofResource(instance_, info));
}

std::unique_ptr<ControlPeer> Win32Platform::CreatePeer(TControl& control) {
  return CreateWin32Peer(control);
}

void Win32Platform::SetApplicationTitle(const String& title) {
  title_ = title;
  if (appWindow_) SetWindowTextW(appWindow_, W(title));
}

void Win32Platform::ShowError(const String& caption, const String& message) {
  // The box's own message loop may run while an input is being handled:
  // what changed until then is on the screen behind it.
  ContainerPeer::PaintChanged();
  // A control that holds the mouse (a spin button pressed, whose press
  // failed) lets it go: it would go on repeating behind the box and take
  // the next click after it.
  ReleaseCapture();
  HWND owner = GetActiveWindow();
  MessageBoxW(owner ? owner : ApplicationWindow(), W(message), W(caption), MB_OK | MB_ICONERROR);
}

int Win32Platform::TakeStartupShow() {
  int show = startupShow_;
  startupShow_ = SW_SHOWNORMAL;
  return show;
}

LRESULT CALLBACK Win32Platform::AppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return DefWindowProcW(hwnd, msg, wParam, lParam); });
}

bool Win32Platform::PreTranslate(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  auto* peer = WindowPeer::FromHandle(root);
  auto* form = peer ? dynamic_cast<TForm*>(&peer->Control()) : nullptr;
  if (!form) return false;
  Input input;
  input.kind = InputKind::KeyDown;
  input.key = Key::Tab;
  SetModifiers(input);
  return Deliver(*form, input);
}

bool Win32Platform::ProcessMessages() {
  MSG msg;
  while (!quit_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit_ = true;
      exitCode_ = static_cast<int>(msg.wParam);
      break;
    }
    if (PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return !quit_;
}

int Win32Platform::RunLoop() {
  MSG msg;
  while (!quit_) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      exitCode_ = got == 0 ? static_cast<int>(msg.wParam) : 1;
      break;
    }
    if (PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return exitCode_;
}

void Win32Platform::Terminate(int exitCode) {
  exitCode_ = exitCode;
  PostQuitMessage(exitCode);
}

}  // namespace ui::win32
