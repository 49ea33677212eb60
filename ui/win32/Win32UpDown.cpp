// The spin buttons' Win32 peer: the common up-down control, which only
// reports which button was pressed.
#include "ui/core/TUpDown.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32PeerFactory.h"

namespace ui::win32 {

namespace {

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

std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TUpDown& c) {
  return std::make_unique<UpDownPeer>(c);
}

}  // namespace ui::win32
