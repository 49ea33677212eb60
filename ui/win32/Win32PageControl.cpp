// Win32 peers of the page control and its pages: the common tab control, with
// the pages as windows of their own laid over its display area.
#include <vector>

#include "ui/core/TPageControl.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32PeerFactory.h"

namespace ui::win32 {

namespace {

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

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TPageControl& c) {
  return std::make_unique<PageControlPeer>(c);
}
std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TTabSheet& c) {
  return std::make_unique<TabSheetPeer>(c);
}

}  // namespace ui::win32
