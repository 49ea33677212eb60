// Win32 peers of the buttons: the push button, the check box and radio
// button, and the group box that paints its own frame and caption.
#include "ui/core/TButton.h"
#include "ui/core/TCheckBox.h"
#include "ui/core/TGroupBox.h"
#include "ui/core/TRadioButton.h"
#include "ui/win32/Win32Accessible.h"
#include "ui/win32/Win32Graphics.h"
#include "ui/win32/Win32Peer.h"
#include "ui/win32/Win32PeerFactory.h"

namespace ui::win32 {

namespace {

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

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TButton& c) {
  return std::make_unique<ButtonPeer>(c);
}
std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TCheckBox& c) {
  return std::make_unique<CheckPeer>(c, false);
}
std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TRadioButton& c) {
  return std::make_unique<CheckPeer>(c, true);
}
std::unique_ptr<ControlPeer> Win32PeerFactory::Make(TGroupBox& c) {
  return std::make_unique<GroupBoxPeer>(c);
}

}  // namespace ui::win32
