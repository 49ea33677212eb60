// The colour list's Win32 peer: an editable drop-down combo box whose typed
// characters and keys go to the core, which completes and selects.
#include <algorithm>
#include <vector>

#include "ui/core/TComboBox.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Input.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32PeerFactory.h"

namespace ui::win32 {

namespace {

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

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TComboBox& c) {
  return std::make_unique<ComboBoxPeer>(c);
}

}  // namespace ui::win32
