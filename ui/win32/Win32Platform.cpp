// The Win32 platform: the application window, common controls, text measure,
// resources through FindResourceW, the error box and the message loop.
#include "ui/win32/Win32Platform.h"

#include <algorithm>

#include "ui/core/TApplication.h"
#include "ui/core/TForm.h"
#include "ui/win32/Win32Accessible.h"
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
      CreateWindowExW(0, kApplicationClass, AsWide(title_),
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

namespace {

// Cuts a stretch of a line into blocks of kTextBlockLength characters (never
// inside a surrogate pair) and measures each with GDI. GDI's extent of a line
// is the sum of its characters' advances (it does not kern) plus the font's
// overhang once, so a block's width is its extent less the overhang.
class ExtentBlocks : public TextBlockMeasure {
 public:
  ExtentBlocks(HDC dc, LONG overhang) : dc_(dc), overhang_(overhang) {}

  void MeasureBlocks(std::u16string_view text, size_t from, size_t to,
                     std::vector<TextBlock>& out) override {
    for (size_t start = from; start < to;) {
      size_t end = std::min(to, start + kTextBlockLength);
      if (end < to && IS_HIGH_SURROGATE(text[end - 1])) ++end;
      SIZE e{0, 0};
      GetTextExtentPoint32W(dc_, AsWide(text.data() + start), static_cast<int>(end - start), &e);
      TextBlock block;
      block.start = start;
      block.length = end - start;
      block.width = e.cx - overhang_;
      out.push_back(block);
      height_ = e.cy;
      start = end;
    }
  }

  // The height of the last block measured, or 0.
  LONG Height() const { return height_; }

 private:
  HDC dc_;
  LONG overhang_;
  LONG height_ = 0;
};

}  // namespace

Size Win32Platform::MeasureText(const FontSpec& font, std::u16string_view text) {
  // Measured on the screen, as a label is drawn: a memory DC of its own holds
  // a one-bit bitmap, for which text is not antialiased and a face's hinted
  // widths can differ from those on the screen. One line, the prefixes
  // already resolved by the core. DrawText's DT_CALCRECT would say the same
  // for a short line but stops growing at some thousands of pixels (13,312
  // under Wine), so a long name's label would come out too narrow.
  HFONT hfont = FontFor(font);
  HDC dc = ScreenDC();
  HGDIOBJ old = SelectObject(dc, hfont);
  Size result;
  if (text.size() < kTextBlockLength) {
    SIZE e{0, 0};
    GetTextExtentPoint32W(dc, AsWide(text.data()), static_cast<int>(text.size()), &e);
    result = {e.cx, e.cy};
  } else {
    // A long line (a pasted name) is measured by the blocks that changed
    // since the last one: under Wine the extent of a 10 MB name took seconds.
    if (hfont != measuredFont_) {
      measuredBlocks_.Clear();
      measuredFont_ = hfont;
    }
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    ExtentBlocks measure(dc, metrics.tmOverhang);
    measuredBlocks_.Update(text, measure);
    if (measure.Height() > 0) measuredHeight_ = measure.Height();
    result = {static_cast<int>(measuredBlocks_.Width()) + metrics.tmOverhang, measuredHeight_};
  }
  SelectObject(dc, old);
  return result;
}

int Win32Platform::ScreenPixelsPerInch() { return GetDeviceCaps(ScreenDC(), LOGPIXELSY); }

Size Win32Platform::ScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::optional<std::string> Win32Platform::LoadResource(std::string_view name) {
  String wide = Utf8ToString(name);
  HRSRC info = FindResourceW(instance_, AsWide(wide), RT_RCDATA);
  if (!info) return std::nullopt;
  HGLOBAL data = ::LoadResource(instance_, info);
  if (!data) return std::nullopt;
  const char* bytes = static_cast<const char*>(LockResource(data));
  return std::string(bytes, SizeofResource(instance_, info));
}

std::unique_ptr<ControlPeer> Win32Platform::CreatePeer(TControl& control) {
  return CreateWin32Peer(control);
}

namespace {

// A one-shot timer of the thread's message loop. What its callback raises
// is shown as a handler's is; what it changed is painted and told to readers.
class Win32Timer final : public Timer {
 public:
  explicit Win32Timer(std::function<void()> onTimeout) : onTimeout_(std::move(onTimeout)) {}
  ~Win32Timer() override { Stop(); }
  void Start(int milliseconds) override {
    Stop();
    id_ = SetTimer(nullptr, 0, static_cast<UINT>(std::max(milliseconds, 0)), Fire);
    if (id_) Running().push_back(this);
  }
  void Stop() override {
    if (!id_) return;
    KillTimer(nullptr, id_);
    std::erase(Running(), this);
    id_ = 0;
  }

 private:
  static std::vector<Win32Timer*>& Running() {
    static std::vector<Win32Timer*> running;
    return running;
  }
  static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    for (Win32Timer* timer : Running()) {
      if (timer->id_ != id) continue;
      timer->Stop();
      Application->Dispatch([timer] { timer->onTimeout_(); });
      ContainerPeer::PaintChanged();
      AccessibleSync();
      return;
    }
    KillTimer(nullptr, id);
  }
  std::function<void()> onTimeout_;
  UINT_PTR id_ = 0;
};

}  // namespace

std::unique_ptr<Timer> Win32Platform::CreateTimer(std::function<void()> onTimeout) {
  return std::make_unique<Win32Timer>(std::move(onTimeout));
}

void Win32Platform::SetApplicationTitle(const String& title) {
  title_ = title;
  if (appWindow_) SetWindowTextW(appWindow_, AsWide(title));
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
  MessageBoxW(owner ? owner : ApplicationWindow(), AsWide(message), AsWide(caption),
              MB_OK | MB_ICONERROR);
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
