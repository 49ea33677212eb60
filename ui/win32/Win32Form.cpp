// The form's Win32 peer: a top-level window owned by the application window,
// its frame following the core's border style, laid out again by the core
// when it moves to a screen of another density.
#include "ui/core/TForm.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32PeerFactory.h"
#include "ui/win32/Win32Platform.h"

namespace ui::win32 {

namespace {

// Sent by Windows 10 1703 on, which the headers for Windows 7 do not name.
constexpr UINT kGetDpiScaledSize = 0x02E4;  // WM_GETDPISCALEDSIZE

// A user32 function that older Windows releases lack, or null.
template <class Function>
Function User32Function(const char* name) {
  FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

// The outer size of a window with that client area and style on a screen
// of that density: a per-monitor aware window's frame is drawn at its
// monitor's density (Windows 10 1607 on), elsewhere at the system's.
Size FramedSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
  using ForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32Function<ForDpi>("AdjustWindowRectExForDpi");
  RECT rc{0, 0, clientWidth, clientHeight};
  if (!adjustForDpi || dpi == 0 || !adjustForDpi(&rc, style, FALSE, exStyle, dpi))
    AdjustWindowRectEx(&rc, style, FALSE, exStyle);
  return {rc.right - rc.left, rc.bottom - rc.top};
}

// The density of the screen a window is on, or 0 where the system cannot say.
UINT DensityOf(HWND hwnd) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpiForWindow = User32Function<DpiForWindow>("GetDpiForWindow");
  return dpiForWindow && hwnd ? dpiForWindow(hwnd) : 0;
}

// The form: a top-level window owned by the application window. Its frame
// follows the core's border style; its size is the client area. Moved to a
// screen of another density, it is laid out for that density by the core.

class FormPeer : public ContainerPeer {
 public:
  explicit FormPeer(TForm& form) : ContainerPeer(form), form_(form) {
    Win32Platform* platform = Win32Platform::Current();
    // Made at its size and with its caption, as the core will set them: a
    // top-level window that is sized or titled again costs more round trips,
    // to the X server too under Wine. It clips its children only once it is
    // shown (ClipChildren).
    CreateContainer(kFormClass, style_ & ~WS_CLIPCHILDREN, nullptr, form.Caption(),
                    OuterSizeFor(form.Width(), form.Height(), 0));
    if (platform) platform->Own(hwnd_);
    // The form carries the program's one taskbar button, with the title and
    // the icon, while the application window that owns it stays hidden. An
    // owner on the screen would be the button, but Wine makes a form with a
    // shown owner transient for it, and a window manager such as xfwm4 then
    // offers no minimising of the form and greys Minimize in its menu.
    SetWindowLongW(hwnd_, GWL_EXSTYLE, GetWindowLongW(hwnd_, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  }

  ~FormPeer() override {
    if (Win32Platform* platform = Win32Platform::Current()) platform->Disown(hwnd_);
  }

  void SetFrame(const FrameStyle& frame) override {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (frame.systemMenu) style |= WS_SYSMENU;
    if (frame.minimize) style |= WS_MINIMIZEBOX;
    if (frame.maximize) style |= WS_MAXIMIZEBOX;
    if (frame.sizeable) style |= WS_THICKFRAME;
    // The window was made with the usual frame; a new frame of the same style
    // would only cost the frame's recalculation.
    if (style == style_) return;
    style_ = style;
    SetWindowLongW(hwnd_, GWL_STYLE,
                   static_cast<LONG>(IsWindowVisible(hwnd_) ? style_ : style_ & ~WS_CLIPCHILDREN));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  void SetBounds(int, int, int width, int height) override {
    // The position is the frame's, placed by MoveWindow; this is the client area.
    Size outer =
        OuterSizeFor(width, height, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    RECT now;
    GetWindowRect(hwnd_, &now);
    if (now.right - now.left == outer.width && now.bottom - now.top == outer.height) return;
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.width, outer.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void SetVisible(bool visible) override {
    if (!visible && IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
  }
  // The form's own enabled state is never set apart from its controls'.
  void SetEnabled(bool, bool) override {}
  Size OuterSize() override {
    RECT rc;
    GetWindowRect(hwnd_, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
  }
  void MoveWindow(int x, int y) override {
    RECT now;
    GetWindowRect(hwnd_, &now);
    if (now.left == x && now.top == y) return;
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void Show() override {
    // The form was laid out for the system's density, the primary screen's
    // when the user signed in; the screen the window is on can have another
    // (its scale changed since), which Windows tells no WM_DPICHANGED of.
    const UINT dpi = DensityOf(hwnd_);
    if (dpi != 0 && static_cast<int>(dpi) != form_.PixelsPerInch())
      Report(MakeInput(InputKind::DensityChanged, static_cast<int>(dpi)));
    Win32Platform* platform = Win32Platform::Current();
    int show = platform ? platform->TakeStartupShow() : SW_SHOWNORMAL;
    if (show == SW_SHOWMINNOACTIVE) {
      // Started as an icon: the taskbar button restores the window.
      ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
      ClipChildren();
      if (platform) platform->MakeApplicationWindowSoon();
      return;
    }
    ShowWindow(hwnd_, show == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    ClipChildren();
    SetForegroundWindow(hwnd_);
    if (platform) platform->MakeApplicationWindowSoon();
  }

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_CLOSE:
        Report(MakeInput(InputKind::CloseRequest));
        return 0;
      case kGetDpiScaledSize: {
        // Asked before a move to a screen of another density: the size the
        // window will have there, which the rectangle that WM_DPICHANGED
        // then suggests takes.
        const UINT dpi = static_cast<UINT>(wParam);
        const Size client = form_.ClientSizeAt(static_cast<int>(dpi));
        const Size outer = FramedSize(client.width, client.height, style_,
                                      static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)), dpi);
        auto* size = reinterpret_cast<SIZE*>(lParam);
        size->cx = outer.width;
        size->cy = outer.height;
        return TRUE;
      }
      case WM_DPICHANGED: {
        // On a screen of another density (or the screen's changed): the
        // window goes where the system suggests, and the core lays the form
        // out for the new density, which sizes the window.
        if (const auto* suggested = reinterpret_cast<const RECT*>(lParam))
          SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Report(MakeInput(InputKind::DensityChanged, HIWORD(wParam)));
        return 0;
      }
      case WM_SETFOCUS:
        // Activating the window gives the focus back to the control that had it.
        if (TWinControl* active = form_.ActiveControl(); active && active->Peer()) {
          active->Peer()->SetFocus();
          return 0;
        }
        break;
      default:
        break;
    }
    return ContainerPeer::WndProc(msg, wParam, lParam);
  }

 private:
  // ShowWindow on a form that clips its children erases each child window
  // then and there, before the window is mapped, so the first drawing waits
  // for every child to be erased one after the other. Without the clipping
  // only the form is erased; each child is erased when it paints, as it
  // would be anyway. The form's own paints, which draw the labels, clip the
  // children from the first on: the style has it before any WM_PAINT.
  void ClipChildren() {
    if (style_ & WS_CLIPCHILDREN)
      SetWindowLongW(hwnd_, GWL_STYLE, GetWindowLongW(hwnd_, GWL_STYLE) | WS_CLIPCHILDREN);
  }

  Size OuterSizeFor(int clientWidth, int clientHeight, DWORD exStyle) const {
    return FramedSize(clientWidth, clientHeight, style_, exStyle, DensityOf(hwnd_));
  }

  TForm& form_;
  DWORD style_ = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TForm& c) {
  return std::make_unique<FormPeer>(c);
}

}  // namespace ui::win32
