// The field's Win32 peer: an edit control whose edits, wheel turns, undo
// requests, pastes and Up and Down keys go to the core.
#include "ui/core/TEdit.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Input.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32PeerFactory.h"

namespace ui::win32 {

namespace {

class EditPeer : public WindowPeer {
 public:
  explicit EditPeer(TControl& c) : WindowPeer(c) {
    Make(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE);
    SendMessageW(hwnd_, EM_LIMITTEXT, 0, 0);
  }
  bool KeepsText() const override { return true; }
  String ReadText() const override { return WindowText(hwnd_); }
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

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TEdit& c) {
  return std::make_unique<EditPeer>(c);
}

}  // namespace ui::win32
