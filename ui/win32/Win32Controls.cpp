// Win32 peers of the form and of every control class: which window shows each
// control, and which of its notifications and keys go back to the core.
#include <algorithm>
#include <climits>
#include <cwchar>

#include "ui/core/TButton.h"
#include "ui/core/TCheckBox.h"
#include "ui/core/TComboBox.h"
#include "ui/core/TEdit.h"
#include "ui/core/TForm.h"
#include "ui/core/TGroupBox.h"
#include "ui/core/TLabel.h"
#include "ui/core/TPageControl.h"
#include "ui/core/TRadioButton.h"
#include "ui/core/TTrackBar.h"
#include "ui/core/TUpDown.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32Platform.h"

namespace ui::win32 {

namespace {

// A wheel message as the core takes it: the turn in the system's units
// (WHEEL_DELTA a notch) and the modifiers held. What it moves, if anything,
// is the core's decision.
Input WheelInput(WPARAM wParam) {
  Input input = MakeInput(InputKind::Wheel, GET_WHEEL_DELTA_WPARAM(wParam));
  input.notch = WHEEL_DELTA;
  SetModifiers(input);
  return input;
}

// An edit control undoes on WM_UNDO and EM_UNDO (its Ctrl+Z and its menu
// send them) and on Alt+Backspace, which it handles itself.
bool IsUndoRequest(UINT msg, WPARAM wParam) {
  return msg == WM_UNDO || msg == EM_UNDO || (msg == WM_SYSKEYDOWN && wParam == VK_BACK);
}

// How many characters a paste would put in: the clipboard's text, up to its
// end or the end of its memory.
int PastedLength(HWND owner) {
  if (!OpenClipboard(owner)) return 0;
  size_t length = 0;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      length = wcsnlen(text, GlobalSize(data) / sizeof(wchar_t));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return static_cast<int>(std::min<size_t>(length, INT_MAX));
}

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

// ---------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------
// The page control: the common tab control, whose pages are windows of their
// own laid over its display area; only the active one is shown.

class PageControlPeer : public WindowPeer {
 public:
  explicit PageControlPeer(TControl& c) : WindowPeer(c) {
    Make(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
  }
  void AddPage(HWND page, const String& caption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    String text = caption;
    item.pszText = const_cast<wchar_t*>(AsWide(text));
    int index = static_cast<int>(pages_.size());
    SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    pages_.push_back(page);
    if (index == active_) SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(active_), 0);
    Layout();
  }
  void SetPageCaption(HWND page, const String& caption) {
    for (size_t i = 0; i < pages_.size(); ++i) {
      if (pages_[i] != page) continue;
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      String text = caption;
      item.pszText = const_cast<wchar_t*>(AsWide(text));
      SendMessageW(hwnd_, TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    Layout();
  }
  void RemovePage(HWND page) {
    for (size_t i = 0; i < pages_.size(); ++i) {
      if (pages_[i] != page) continue;
      SendMessageW(hwnd_, TCM_DELETEITEM, i, 0);
      pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
  void SetActivePage(int index) override {
    active_ = index;
    SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  void SetBounds(int left, int top, int width, int height) override {
    WindowPeer::SetBounds(left, top, width, height);
    Layout();
  }
  void SetFont(const FontSpec& font, TColor color) override {
    WindowPeer::SetFont(font, color);
    Layout();
  }
  bool OnNotify(NMHDR* header, LRESULT& result) override {
    if (header->code != TCN_SELCHANGE) return false;
    Input input;
    input.kind = InputKind::PagePicked;
    input.value =
        clicked_ >= 0 ? clicked_ : static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
    Report(input);
    result = 0;
    return true;
  }
  // A change by a click is the tab under the pointer: the control's own
  // selection does not always follow the click by the time it tells of the
  // change (under Wine, after the selection was moved by a key).
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK) return false;
    TCHITTESTINFO hit{};
    hit.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    clicked_ =
        static_cast<int>(SendMessageW(hwnd_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    result = CallOriginal(hwnd_, msg, wParam, lParam);
    clicked_ = -1;
    return true;
  }

 private:
  void Layout() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    for (HWND page : pages_)
      PlaceWindow(page, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  }
  std::vector<HWND> pages_;
  int active_ = -1;
  int clicked_ = -1;  // the tab under a button press being handled
};

class TabSheetPeer : public ContainerPeer {
 public:
  explicit TabSheetPeer(TControl& c)
      : ContainerPeer(c), pages_(static_cast<PageControlPeer*>(c.Parent()->Peer())) {
    // Made with its caption as the window text: SetText finds it there and
    // leaves the tab as AddPage made it.
    CreateContainer(kPanelClass, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, c);
    pages_->AddPage(hwnd_, c.Caption());
  }
  ~TabSheetPeer() override {
    if (pages_) pages_->RemovePage(hwnd_);
  }
  void SetText(const String& text) override {
    if (UpdateText(text)) pages_->SetPageCaption(hwnd_, text);
  }
  // The tab control places its pages.
  void SetBounds(int, int, int, int) override {}
  void SetEnabled(bool, bool usable) override { EnableWindow(hwnd_, usable); }

 private:
  PageControlPeer* pages_;
};

// A group box paints its own frame and caption, so that disabling its window,
// which keeps the controls inside from all input, changes nothing it shows.
class GroupBoxPeer : public ContainerPeer {
 public:
  explicit GroupBoxPeer(TControl& c) : ContainerPeer(c) {
    CreateContainer(kPanelClass, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, c);
  }
  void SetText(const String& text) override {
    if (UpdateText(text)) InvalidateRect(hwnd_, nullptr, TRUE);
  }
  void SetFont(const FontSpec& font, TColor color) override {
    WindowPeer::SetFont(font, color);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  void SetEnabled(bool, bool usable) override { EnableWindow(hwnd_, usable); }

 protected:
  void Paint(HDC dc) override {
    RECT client;
    GetClientRect(hwnd_, &client);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    RECT frame{0, tm.tmHeight / 2 - 1, client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    String caption = WindowText(hwnd_);
    if (!caption.empty()) {
      RECT text{8, 0, 8, tm.tmHeight};
      DrawTextW(dc, AsWide(caption), -1, &text, DT_CALCRECT | DT_SINGLELINE);
      FillRect(dc, &text, BrushFor(color_));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, ToColorRef(textColor_));
      DrawTextW(dc, AsWide(caption), -1, &text, DT_SINGLELINE);
    }
    SelectObject(dc, old);
    ContainerPeer::Paint(dc);
  }
};

// ---------------------------------------------------------------------------

class EditPeer : public WindowPeer {
 public:
  explicit EditPeer(TControl& c) : WindowPeer(c) {
    Make(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE);
    SendMessageW(hwnd_, EM_LIMITTEXT, 0, 0);
  }
  void SetSelection(int start, int length) override {
    SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start), start + length);
  }
  bool OnCommand(WORD code) override {
    if (code != EN_CHANGE) return false;
    if (syncing_ == 0) {
      Input input;
      input.kind = InputKind::TextEdited;
      input.text = WindowText(hwnd_);
      text_ = FingerprintOf(input.text);
      Report(input);
    }
    return true;
  }
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) override {
    // Up and Down belong to the spin buttons attached to the field, if any.
    if (msg == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && ReportKey(ToKey(wParam))) {
      result = 0;
      return true;
    }
    // The wheel comes to the window with the focus; the core decides what it does.
    if (msg == WM_MOUSEWHEEL && Report(WheelInput(wParam))) {
      result = 0;
      return true;
    }
    if (IsUndoRequest(msg, wParam) && Report(MakeInput(InputKind::Undo))) {
      result = 0;
      return true;
    }
    // Ctrl+V, Shift+Insert and the menu's Paste all come as WM_PASTE: the
    // core lets it in only where there is memory for it.
    if (msg == WM_PASTE && !Report(MakeInput(InputKind::Paste, PastedLength(hwnd_)))) {
      result = 0;
      return true;
    }
    return false;
  }
};

class ButtonPeer : public WindowPeer {
 public:
  explicit ButtonPeer(TControl& c) : WindowPeer(c) {
    Make(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0);
  }
  bool OnCommand(WORD code) override {
    if (code != BN_CLICKED) return false;
    Report(MakeInput(InputKind::Click));
    return true;
  }
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) override {
    // Enter and the arrows are the core's; Space the button handles itself.
    bool known = wParam == VK_RETURN || wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT ||
                 wParam == VK_RIGHT;
    if (msg == WM_KEYDOWN && known && ReportKey(ToKey(wParam))) {
      result = 0;
      return true;
    }
    return false;
  }
};

// Check boxes and radio buttons of the non-automatic kinds: a click is
// reported, and the mark shows what the core decided.
class CheckPeer : public WindowPeer {
 public:
  CheckPeer(TControl& c, bool radio) : WindowPeer(c) {
    Make(L"BUTTON", WS_TABSTOP | (radio ? BS_RADIOBUTTON : BS_CHECKBOX), 0);
  }
  void SetChecked(bool checked) override {
    SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  bool OnCommand(WORD code) override {
    if (code != BN_CLICKED) return false;
    Report(MakeInput(InputKind::Click));
    return true;
  }
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) override {
    bool arrow = wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT;
    if (msg == WM_KEYDOWN && arrow && ReportKey(ToKey(wParam))) {
      result = 0;
      return true;
    }
    return false;
  }
};

// ---------------------------------------------------------------------------
// The colour list: an editable drop-down combo box. Typed characters,
// Backspace and the Up and Down keys in its edit go to the core, which
// completes and selects; a pick from the list and other edits are reported.

class ComboBoxPeer : public WindowPeer {
 public:
  explicit ComboBoxPeer(TControl& c) : WindowPeer(c) {
    // Made as tall as SetBounds makes it once the font is set (an item is as
    // tall as a line of the font), so that the dropped list, a window of its
    // own, is not sized a second time.
    dropDownCount_ = static_cast<const TComboBox&>(c).DropDownCount();
    int list = ListHeight(LineHeight(FontFor(c.Font().Description())));
    Attach(MakeChildWindow(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0,
                           c, nullptr, list));
    placed_ = {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height() + list};
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(hwnd_, &info);
    edit_ = info.hwndItem;
    Hook(edit_, EditProc);
    list_ = info.hwndList;
    Adopt(list_);
  }

  void SetBounds(int left, int top, int width, int height) override {
    // The window's height is the field's and the dropped list's together;
    // Windows sizes the field itself from the font. GetWindowRect has the
    // field alone, so the peer remembers where it put the window. (Under Wine
    // the list made with the window keeps the height it had under the field
    // of the system font, two pixels more than if it were sized again after
    // the font; it shows the same whole items.)
    int item = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0));
    RECT want{left, top, left + width, top + height + ListHeight(item)};
    if (EqualRect(&want, &placed_)) return;
    placed_ = want;
    SetWindowPos(hwnd_, nullptr, left, top, width, want.bottom - want.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The count is the control's from the start (the window was made with its
  // list that tall); it is never changed afterwards.
  void SetDropDownCount(int count) override { dropDownCount_ = count; }
  void SetDroppedDown(bool dropped) override {
    if ((SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) != 0) != dropped)
      SendMessageW(hwnd_, CB_SHOWDROPDOWN, dropped, 0);
  }
  void SetItems(const std::vector<String>& items) override {
    ++syncing_;
    // Emptying the list empties the field too, whose text is then put back.
    // The window's first items go into a list that is empty already: at
    // start-up that was a field emptied and written again before the window
    // was shown, each a layout of its text and a round of notifications.
    const bool empty = SendMessageW(hwnd_, CB_GETCOUNT, 0, 0) == 0;
    String text = empty ? String() : WindowText(edit_);
    if (!empty) SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    for (const String& item : items)
      SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AsWide(item)));
    if (!empty && WindowText(edit_) != text) SetWindowTextW(edit_, AsWide(text));
    --syncing_;
  }
  void SetItemIndex(int index) override {
    // The selection is the list's own (CB_GETCURSEL asks the list). Selected
    // there, the field is left as it is: CB_SETCURSEL would rewrite it and the
    // peer would have to put back the text that the core sets itself, three
    // new texts for the field where one will do (under Wine each is a new
    // layout of its text and a round of notifications, about half a
    // millisecond before the pick is drawn).
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  void SetText(const String& text) override {
    if (WindowText(edit_) != text) SetWindowTextQuietly(edit_, text);
    AccessibleTextChanged(control_);
  }
  void SetSelection(int start, int length) override {
    SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(start), start + length);
  }
  bool OnCommand(WORD code) override {
    if (code == CBN_SELCHANGE) {
      if (syncing_ == 0) {
        Input input;
        input.kind = InputKind::ItemPicked;
        input.value = static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
        ++picking_;
        Report(input);
        --picking_;
      }
      return true;
    }
    if (code == CBN_DROPDOWN || code == CBN_CLOSEUP) {
      Report(MakeInput(InputKind::ListDropped, code == CBN_DROPDOWN ? 1 : 0));
      return true;
    }
    if (code == CBN_EDITCHANGE) {
      if (syncing_ == 0 && picking_ == 0) {
        Input input = FieldInput(InputKind::TextEdited);
        input.text = input.editText;
        // After a paste or a Delete the caret stands where the edit left it.
        input.caret = input.selStart + input.selLength;
        Report(input);
      }
      return true;
    }
    return false;
  }

 private:
  int ListHeight(int itemHeight) const { return itemHeight * dropDownCount_ + 2; }
  static int LineHeight(HFONT font) {
    HDC dc = ScreenDC();
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    return tm.tmHeight;
  }

  Input FieldInput(InputKind kind) const {
    Input input;
    input.kind = kind;
    input.editText = WindowText(edit_);
    DWORD start = 0, end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    input.selStart = static_cast<int>(start);
    input.selLength = static_cast<int>(end - start);
    SetModifiers(input);
    return input;
  }

  bool OnEditMessage(UINT msg, WPARAM wParam) {
    // The wheel comes to the field, which has the focus; the core steps the
    // list (the combo box's own wheel handling never runs).
    if (msg == WM_MOUSEWHEEL) return Report(WheelInput(wParam));
    // Whether the field undoes is the core's decision (the list's field does not).
    if (IsUndoRequest(msg, wParam)) return Report(MakeInput(InputKind::Undo));
    // A paste goes in only where there is memory for it.
    if (msg == WM_PASTE) return !Report(MakeInput(InputKind::Paste, PastedLength(edit_)));
    // Alt+Up and Alt+Down come as system keys.
    if (msg == WM_SYSKEYDOWN && (wParam == VK_UP || wParam == VK_DOWN))
      return ReportKey(ToKey(wParam));
    if (msg == WM_KEYDOWN) {
      if (wParam == VK_BACK) {
        Input input = FieldInput(InputKind::KeyDown);
        input.key = Key::Backspace;
        if (!Report(input)) return false;
        // TranslateMessage has already queued the key's WM_CHAR; it must not
        // delete a second time.
        swallowChar_ = 0x08;
        return true;
      }
      if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4) return ReportKey(ToKey(wParam));
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        if (!ReportKey(ToKey(wParam))) return false;
        swallowChar_ = wParam == VK_RETURN ? 0x0D : 0x1B;
        return true;
      }
      return false;
    }
    if (msg == WM_CHAR) {
      if (swallowChar_ != 0 && wParam == swallowChar_) {
        swallowChar_ = 0;
        return true;
      }
      swallowChar_ = 0;
      Input input = FieldInput(InputKind::Char);
      input.text = String(1, static_cast<char16_t>(wParam));
      return Report(input);
    }
    return false;
  }

  static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Guarded([&]() -> LRESULT {
      auto* self = static_cast<ComboBoxPeer*>(FromHandle(hwnd));
      if (self && msg == WM_SETFOCUS) {
        LRESULT r = CallOriginal(hwnd, msg, wParam, lParam);
        self->Report(MakeInput(InputKind::FocusIn));
        return r;
      }
      // The field is read as the combo box it is a part of.
      LRESULT result = 0;
      if (self && msg == WM_GETOBJECT && AnswerGetObject(self->control_, wParam, lParam, result))
        return result;
      if (self && msg != WM_NCDESTROY && self->OnEditMessage(msg, wParam)) return 0;
      return CallOriginal(hwnd, msg, wParam, lParam);
    });
  }

  HWND edit_ = nullptr;
  HWND list_ = nullptr;
  RECT placed_{};
  // Set while a pick is reported: the field the core rewrites then is no edit.
  int picking_ = 0;
  // The character of a key the core took, which TranslateMessage has queued.
  WPARAM swallowChar_ = 0;
  int dropDownCount_ = 8;
};

// ---------------------------------------------------------------------------
// The slider: every WM_HSCROLL it sends is a movement notification for the
// core; its keys go to the core too, which decides how far each one moves.

class TrackBarPeer : public WindowPeer {
 public:
  explicit TrackBarPeer(TControl& c) : WindowPeer(c) {
    Make(TRACKBAR_CLASSW, WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM, 0);
  }
  void SetRange(int min, int max) override {
    SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, min);
    SendMessageW(hwnd_, TBM_SETRANGEMAX, TRUE, max);
  }
  void SetPosition(int position) override { SendMessageW(hwnd_, TBM_SETPOS, TRUE, position); }
  void SetTrackStyle(const TrackStyle& style) override {
    LONG old = GetWindowLongW(hwnd_, GWL_STYLE);
    LONG bits = old & ~(TBS_TOP | TBS_BOTH);
    if (style.ticksAbove && style.ticksBelow)
      bits |= TBS_BOTH;
    else if (style.ticksAbove)
      bits |= TBS_TOP;
    if (bits != old) SetWindowLongW(hwnd_, GWL_STYLE, bits);
    SendMessageW(hwnd_, TBM_SETLINESIZE, 0, style.lineSize);
    SendMessageW(hwnd_, TBM_SETPAGESIZE, 0, style.pageSize);
    SendMessageW(hwnd_, TBM_SETTICFREQ, static_cast<WPARAM>(style.frequency), 0);
  }
  bool OnScroll(WPARAM) override {
    Input input;
    input.kind = InputKind::TrackNotify;
    input.value = static_cast<int>(SendMessageW(hwnd_, TBM_GETPOS, 0, 0));
    Report(input);
    return true;
  }
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) override {
    // The core moves the slider by the wheel (the control's own wheel
    // handling, where it has one, never runs for a turn the core takes).
    if (msg == WM_MOUSEWHEEL && Report(WheelInput(wParam))) {
      result = 0;
      return true;
    }
    if (msg != WM_KEYDOWN && msg != WM_KEYUP) return false;
    Key key = ToKey(wParam);
    bool nav = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
               key == Key::PageUp || key == Key::PageDown || key == Key::Home || key == Key::End;
    if (!nav) return false;
    // The slider would answer the release of a key the core took with one
    // more notification (TB_ENDTRACK); the press alone is the core's to answer.
    if (msg == WM_KEYUP) {
      if (!keyTaken_) return false;
      keyTaken_ = false;
      result = 0;
      return true;
    }
    keyTaken_ = ReportKey(key);
    result = 0;
    return keyTaken_;
  }

 private:
  bool keyTaken_ = false;  // the core took the last key pressed
};

// The spin buttons: the common up-down control without a buddy of its own.
// The core moves the position and writes the field; the control only reports
// which button was pressed and is kept from moving itself.
class UpDownPeer : public WindowPeer {
 public:
  explicit UpDownPeer(TControl& c) : WindowPeer(c) { Make(UPDOWN_CLASSW, 0, 0); }
  void SetRange(int min, int max) override {
    SendMessageW(hwnd_, UDM_SETRANGE32, static_cast<WPARAM>(min), max);
  }
  void SetPosition(int position) override { SendMessageW(hwnd_, UDM_SETPOS32, 0, position); }
  bool OnNotify(NMHDR* header, LRESULT& result) override {
    if (header->code != UDN_DELTAPOS) return false;
    auto* change = reinterpret_cast<NMUPDOWN*>(header);
    if (change->iDelta != 0)
      Report(MakeInput(change->iDelta > 0 ? InputKind::SpinUp : InputKind::SpinDown));
    result = 1;  // nonzero: the control keeps its position; the core sets it
    return true;
  }
  // Its WM_VSCROLL repeats the press that UDN_DELTAPOS already reported.
  bool OnScroll(WPARAM) override { return true; }
};

}  // namespace

// One Make per kind of control: a kind missing here leaves the class abstract.
class Win32PeerFactory final : public PeerFactory {
 public:
  std::unique_ptr<ControlPeer> Make(TForm& c) override { return std::make_unique<FormPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TLabel& c) override {
    auto* container = c.Parent() ? dynamic_cast<ContainerPeer*>(c.Parent()->Peer()) : nullptr;
    return std::make_unique<LabelPeer>(c, container);
  }
  std::unique_ptr<ControlPeer> Make(TEdit& c) override { return std::make_unique<EditPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TButton& c) override { return std::make_unique<ButtonPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TCheckBox& c) override {
    return std::make_unique<CheckPeer>(c, false);
  }
  std::unique_ptr<ControlPeer> Make(TRadioButton& c) override {
    return std::make_unique<CheckPeer>(c, true);
  }
  std::unique_ptr<ControlPeer> Make(TGroupBox& c) override {
    return std::make_unique<GroupBoxPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TComboBox& c) override {
    return std::make_unique<ComboBoxPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TPageControl& c) override {
    return std::make_unique<PageControlPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TTabSheet& c) override {
    return std::make_unique<TabSheetPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TTrackBar& c) override {
    return std::make_unique<TrackBarPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TUpDown& c) override { return std::make_unique<UpDownPeer>(c); }
};

std::unique_ptr<ControlPeer> CreateWin32Peer(TControl& control) {
  Win32PeerFactory peers;
  return control.MakePeer(peers);
}

}  // namespace ui::win32
