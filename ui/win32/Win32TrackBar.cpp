// The slider's Win32 peer: the common trackbar, whose movements, keys and
// wheel turns go to the core.
#include "ui/core/TTrackBar.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Input.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32PeerFactory.h"

namespace ui::win32 {

namespace {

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

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TTrackBar& c) {
  return std::make_unique<TrackBarPeer>(c);
}

}  // namespace ui::win32
