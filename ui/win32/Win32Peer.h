#pragma once
// The Win32 backend's peers: each owns one window (a label owns none and is
// painted by its container), mirrors the core's values onto it and reports the
// window's input to its control.
#include <memory>
#include <vector>

#include "ui/core/TApplication.h"
#include "ui/core/TControl.h"
#include "ui/core/TLabel.h"
#include "ui/win32/WinApi.h"

namespace ui::win32 {

// The backend's one way into the core for native input: the control's rules
// run under the application's guard, and the labels they changed are
// painted once the outermost input is handled. True if the control took it.
bool Deliver(TControl& control, const Input& input);
// Whether an input is being delivered (its labels are painted once it is).
bool Delivering();

// Runs a window procedure's work under the application's guard: what it
// raises (a rule, a handler, the peer itself) is shown in the error box and
// the message loop goes on, the message answered with 0.
template <class F>
LRESULT Guarded(F&& work) {
  LRESULT result = 0;
  Application->Dispatch([&] { result = work(); });
  return result;
}

class WindowPeer : public ControlPeer {
 public:
  explicit WindowPeer(TControl& control) : control_(control) {}
  ~WindowPeer() override;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool drawnEnabled, bool usable) override;
  void SetFont(const FontSpec& font, TColor color) override;
  void SetColor(TColor color) override;
  void SetText(const String& text) override;
  void SetFocus() override;
  bool MirrorsAccessibility() const override;
  void SetAccessible(const AccessibleInfo& info) override;

  HWND Handle() const { return hwnd_; }
  TControl& Control() const { return control_; }
  // The window that the windows of child controls belong in.
  virtual HWND ChildParent() const { return hwnd_; }
  // Notifications that the parent window received from this window.
  virtual bool OnCommand(WORD /*code*/) { return false; }
  virtual bool OnNotify(NMHDR* /*header*/, LRESULT& /*result*/) { return false; }
  virtual bool OnScroll(WPARAM /*wParam*/) { return false; }
  // WM_CTLCOLOR*: sets the text colours on dc and returns the background brush.
  virtual HBRUSH OnCtlColor(HDC dc);
  // Messages to the window itself, before its class sees them; true consumes one.
  virtual bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // The peer of a window, or of the control whose part the window is.
  static WindowPeer* FromHandle(HWND hwnd);

 protected:
  // Takes the window over: finds its peer through it and sees its messages first.
  void Attach(HWND hwnd);
  // Sends a part's messages to proc first (which passes them on with CallOriginal).
  void Hook(HWND part, WNDPROC proc);
  // The window procedure a window had before it was taken over or hooked.
  static LRESULT CallOriginal(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Makes the control's window with MakeChildWindow and takes it over.
  void Make(const wchar_t* cls, DWORD style, DWORD exStyle, int extraHeight = 0);
  // Sets the window text unless the window shows it already; true if it changed.
  bool UpdateText(const String& text);
  // Marks another window (a part of a compound control) as belonging to this peer.
  void Adopt(HWND part);
  bool Report(const Input& input);
  // A key the core may take, with the modifiers held as they are.
  bool ReportKey(Key key);
  // Sets the window text without reporting the change back as the user's.
  void SetWindowTextQuietly(HWND hwnd, const String& text);

  TControl& control_;
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  TColor textColor_ = clWindowText;
  TColor color_ = clBtnFace;
  bool drawnEnabled_ = true;
  // Set while the peer itself changes the window, whose notifications are then no input.
  int syncing_ = 0;
  // The window's text as it was made, set or reported (an edit reports every
  // change), by its fingerprint: reading it back from the window is two
  // messages, and keeping it whole a second copy of a pasted name.
  TextFingerprint text_;
  bool textKnown_ = false;

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Forgets the windows of this peer, giving back the procedures it replaced.
  void Release();
};

class LabelPeer;

// A window of the backend's own class that holds other controls: it fills
// itself with its colour, paints its labels, and hands the notifications of
// its child windows back to their peers.
class ContainerPeer : public WindowPeer {
 public:
  explicit ContainerPeer(TControl& control) : WindowPeer(control) {}
  ~ContainerPeer() override;

  void AddLabel(LabelPeer* label) { labels_.push_back(label); }
  void RemoveLabel(LabelPeer* label);
  // Marks an area of the window (a label's) to be erased and painted again.
  void InvalidateArea(const RECT& area);
  // Paints what changed while the core handled an input (see InvalidateArea).
  static void PaintChanged();

  static void RegisterClasses(HINSTANCE instance, HICON icon);
  static const wchar_t* const kPanelClass;
  static const wchar_t* const kFormClass;

 protected:
  // Makes the window of this container; the peer sees its messages from WM_NCCREATE on.
  // A top-level one is made with the given text and outer size; a child
  // container as MakeChildWindow makes it.
  HWND CreateContainer(const wchar_t* cls, DWORD style, HWND owner, const String& text, Size size);
  HWND CreateContainer(const wchar_t* cls, DWORD style, const TControl& control);
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual void Paint(HDC dc);
  void Erase(HDC dc);

 private:
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  std::vector<LabelPeer*> labels_;
  // The areas InvalidateArea has marked since the window was last painted.
  std::vector<RECT> marked_;
  // What changed while an input is being handled, painted once it is.
  RECT changed_{};
};

// A label: no window of its own. Its container paints it, opaque, with the
// text the core decided (the characters after "&" underlined).
class LabelPeer : public ControlPeer {
 public:
  LabelPeer(TLabel& control, ContainerPeer* container);
  ~LabelPeer() override;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool drawnEnabled, bool usable) override;
  void SetFont(const FontSpec& font, TColor color) override;
  void SetColor(TColor color) override;
  void SetLabelText(std::u16string_view shown, const std::vector<int>& underlines) override;
  bool MirrorsAccessibility() const override;
  void SetAccessible(const AccessibleInfo& info) override;
  void Announce(const String& text) override;

  void Paint(HDC dc) const;
  RECT Bounds() const { return rect_; }
  bool Visible() const { return visible_; }

 private:
  void Invalidate() const;
  int ShownLength(HDC dc, const RECT& clip) const;
  TLabel& control_;
  ContainerPeer* container_;
  RECT rect_{};
  bool visible_ = true;
  HFONT font_ = nullptr;
  TColor textColor_ = clWindowText;
  TColor color_ = clBtnFace;
};

// Makes the child window of a control where the control stands, with its
// caption as the window text, and shown if the control is visible. The
// values the core pushes next then find the window as they would leave it
// and change nothing: under Wine every move, text and show of a window is
// a round of messages and requests to the server (half a millisecond a move,
// before the first form appears).
// extraHeight is added to the control's height.
HWND MakeChildWindow(const wchar_t* cls, DWORD style, DWORD exStyle, const TControl& control,
                     void* createParam = nullptr, int extraHeight = 0);
// Moves and sizes a child window, unless it stands there already.
void PlaceWindow(HWND hwnd, int left, int top, int width, int height);

// Copies the modifiers held with the message being handled into an input.
void SetModifiers(Input& input);

// Translates a virtual key to the keys the core knows.
Key ToKey(WPARAM vk);
// The window a new control's window belongs in: its parent's, or none.
HWND ParentWindowFor(const TControl& control);

std::unique_ptr<ControlPeer> CreateWin32Peer(TControl& control);

}  // namespace ui::win32
