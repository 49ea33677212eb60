#pragma once
// Controls and windowed controls: geometry, visibility, enabled state, text,
// font and colour (inherited from the parent until set), the peer that shows
// them, tab order and focus.
#include <memory>
#include <vector>

#include "ui/core/Events.h"
#include "ui/core/Graphics.h"
#include "ui/core/Platform.h"
#include "ui/core/Strings.h"
#include "ui/core/TComponent.h"

namespace ui {

class TWinControl;
class TForm;

class TControl : public TComponent {
 public:
  static constexpr const char* kClassName = "TControl";
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  TForm* ParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Visible, and every container around it too.
  bool Showing() const;
  // Enabled, and every container around it too: the control takes input.
  bool Usable() const;

  const String& Caption() const { return Text(); }
  void SetCaption(const String& text) { SetText(text); }
  void SetCaption(String&& text) { SetText(std::move(text)); }
  const String& Text() const;
  void SetText(const String& text);
  void SetText(String&& text);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  // The colour the text is drawn in: the font's, and the system's grey while
  // the control is drawn disabled. The background keeps Color either way, as
  // a classic disabled field keeps its white and greys its text.
  TColor ShownTextColor() const;

  TNotifyEvent OnClick;

  ControlPeer* Peer() const { return peer_.get(); }
  // The peer of this control's own kind, from a backend's factory.
  virtual std::unique_ptr<ControlPeer> MakePeer(PeerFactory& peers) = 0;
  // Creates the native peer of this control and of everything inside it.
  virtual void CreatePeers(Platform& platform);
  virtual void DestroyPeers();
  // Every peer of the form exists: a peer may now be linked to another one.
  virtual void PeersCreated() {}

  // The control's rules for native input. Returns true if the input was
  // consumed. Backends deliver input through TApplication::Deliver, which
  // reports what the rules and the handlers raise.
  virtual bool HandleInput(const Input& input);
  // Whether assistive technology may act on the control: only what a click
  // could reach, shown and usable.
  bool TakesAssistiveInput() const { return Showing() && Usable(); }

  // What assistive technology is told about this control.
  virtual AccessibleInfo Accessible() const;
  // Something Accessible() reads changed: the peer is told again.
  void AccessibleChanged();

  bool ReadProperty(PropertyIn& in) override;
  // Why this control cannot stand inside the given parent (empty if it can).
  virtual std::string ParentError(const TWinControl& parent) const;

 protected:
  // Pushes every property into a newly made peer.
  virtual void SyncPeer();
  virtual void TextChanged();
  virtual void FontChanged();
  // The container's enabled or visible state changed.
  virtual void ContainerStateChanged();
  void PushEnabled();
  // How the control is drawn when disabled; containers draw as enabled.
  virtual bool DrawnEnabled() const { return enabled_; }
  // A control that shows no caption of its own is named by the caption
  // that stands over it.
  virtual bool NamedByCaption() const { return false; }
  // A control that shows its caption (a button, a frame, a tab) is named by
  // it as it shows, without its "&" marks.
  virtual bool NamedByOwnCaption() const { return false; }
  // Calls a handler through the application, which reports what it raises.
  void Fire(const TNotifyEvent& event);
  // Asks for the memory a native field needs once a paste of that many
  // characters is in; throws std::bad_alloc, before anything changed, where
  // there is not that much.
  void MakeRoomForPaste(int pastedLength) const;
  // Whether the wheel turned over the control now steps it.
  virtual bool TakesWheel() const { return false; }
  // Steps the control by whole notches of the wheel, positive away from the
  // user; never more than kMaxWheelNotches either way.
  virtual void WheelNotches(int /*notches*/) {}
  void ParentFontChanged();
  void ParentColorChanged();
  // The text as the user edited it, taken over: a change even where it
  // reads as before. A long text that the peer keeps itself (a native field
  // does) is then let go here, and read back from the peer when next asked
  // for: a pasted name of megabytes is not held twice.
  void SetEditedText(String&& text);

  // Read through Text(), which first reads back a text left to the peer.
  mutable String text_;

 private:
  friend class TWinControl;
  friend class TForm;
  // How many of the form's designed units one pixel is at the scale the
  // form is laid out for (1 outside a form).
  double DesignedPerPixel() const;
  // Places and sizes the control, and sets its own font's height, at m/d of
  // the designed values; those stay as they were.
  void LayOut(int m, int d);
  // The bounds and the font's height in the designed units: the
  // definition's values, and what was set since scaled back to them. Every
  // scale is laid out from these, never from the last scale's rounded
  // pixels.
  struct Designed {
    double left = 0, top = 0, width = 0, height = 0;
    double fontHeight = -11;
  };
  Designed designed_;
  int fontHeight_ = -11;  // the font's height when it last changed
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool shownEnabled_ = true;  // how the peer was last told to draw
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  bool settingParentFont_ = false;
  std::unique_ptr<ControlPeer> peer_;
  // Whether the text is the peer's alone for now (SetEditedText).
  mutable bool textInPeer_ = false;
  // The part of a fine-grained (touchpad) wheel turn short of a notch.
  int wheelRest_ = 0;

  bool HandleWheel(const Input& input);
};

class TWinControl : public TControl {
 public:
  static constexpr const char* kClassName = "TWinControl";
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // Children in the order they were added.
  const std::vector<TControl*>& Controls() const { return controls_; }

  int TabOrder() const;
  void SetTabOrder(int order) { tabOrder_ = order; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  // Windowed children in tab order.
  std::vector<TWinControl*> TabList() const;
  // Every control inside, depth first in tab order, that Tab may stop at.
  void CollectTabStops(std::vector<TWinControl*>& out) const;

  // Why the window definition may not nest the child here (empty if it may).
  virtual std::string ChildError(const TControl& child) const;
  virtual bool CanFocus() const { return Showing() && Usable(); }
  // Reaching a text field with Tab selects all of its text.
  virtual void FocusedByTab() {}
  // The keyboard focus is about to go to another control.
  virtual void FocusLeaving() {}
  bool Focused() const;
  void SetFocus();
  bool Contains(const TControl* control) const;

  void CreatePeers(Platform& platform) override;
  void DestroyPeers() override;
  bool ReadProperty(PropertyIn& in) override;

 protected:
  void ContainerStateChanged() override;
  void FontChanged() override;
  // Whether this control itself can be a stop of the tab order.
  virtual bool IsTabStop() const { return tabStop_; }
  // On a classic form an arrow key on a button moves the focus along the tab
  // order: Right and Down forward, Left and Up back. True if it was one.
  bool ArrowMovesFocus(const Input& input);

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  bool tabStop_ = false;
  // Its place among its parent's controls when it was put there: the tab
  // order between controls of the same TabOrder (or none).
  int insertionIndex_ = 0;
};

}  // namespace ui
