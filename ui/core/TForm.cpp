/*
 * Runs a top-level window from loading its definition to closing. LoadDefinition fills the
 * component tree, Loaded then lays it out for the screen's resolution, and Show makes the native
 * peers, places the window and gives a control the focus. Layout starts from the designed values,
 * so going through several resolutions adds up no rounding. The focus is held in activeControl_,
 * which Tab, native clicks and state changes move, and which is cleared when its control goes
 * away.
 */
#include "ui/core/TForm.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ui/core/Registry.h"
#include "ui/core/TApplication.h"
#include "ui/core/TLabel.h"
#include "ui/core/TPageControl.h"
#include "ui/core/definition/Loader.h"
#include "ui/core/definition/PropertyIn.h"

namespace ui {

// Halves are cut to whole pixels: a 401 by 300 window on a 1920 by 1080 screen stands at 759, 390.
// A window larger than the screen starts at 0, so its top left corner stays in view.
Point CenteredPosition(Size screen, Size outer) {
  return {std::max(0, (screen.width - outer.width) / 2),
          std::max(0, (screen.height - outer.height) / 2)};
}

TForm::TForm(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

// The focus is forgotten before the peers and components go, so nothing called during the teardown
// finds an active control. Virtual calls stop at TForm by now: Published() gives the empty table,
// and the fields of a derived form, already destroyed, are not touched.
TForm::~TForm() {
  NotifyGoingAway();
  activeControl_ = nullptr;
  DestroyPeers();
  DestroyComponents();
}

const PublishedTable& TForm::Published() const {
  static const PublishedTable empty;
  return empty;
}

std::string TForm::LoadDefinition() {
  std::string name = ClassName();
  // The character is taken as unsigned because toupper is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::optional<std::string> text = Application->GetPlatform().LoadResource(name);
  if (!text) return "resource '" + name + "' not found";
  return LoadForm(*this, *text, name, ComponentRegistry::Standard());
}

void TForm::DoCreate() { Fire(OnCreate); }

TForm::Scale TForm::ScaleAt(int pixelsPerInch) const {
  // The definition was laid out for a window font measuring
  // designTextHeight_ at designPixelsPerInch_. What decides the scale is how
  // tall that designed font is at the screen's resolution, not how tall a
  // stand-in typeface happens to be, so a substitute font never resizes the
  // window.
  int measured = static_cast<int>(
      std::lround(static_cast<double>(designTextHeight_) * pixelsPerInch / designPixelsPerInch_));
  // With a text height of 13 designed at 96, a screen of 120 gives 16.25, rounded to 16, so the
  // scale is 16/13 and a designed width of 100 becomes 123.
  return {measured, designTextHeight_};
}

Size TForm::ClientSizeAt(int pixelsPerInch) const {
  Scale s = ScaleAt(pixelsPerInch);
  auto at = [s](double v) { return static_cast<int>(std::lround(v * s.m / s.d)); };
  return {at(designed_.width), at(designed_.height)};
}

void TForm::ScaleTo(int pixelsPerInch) {
  TFont::PixelsPerInch() = pixelsPerInch_ = pixelsPerInch;
  scale_ = ScaleAt(pixelsPerInch);
  std::vector<TControl*> all{this};
  // Walked by index because the list grows on the way; push_back may move its storage and would
  // invalidate an iterator.
  for (size_t i = 0; i < all.size(); ++i) {
    if (auto* w = dynamic_cast<TWinControl*>(all[i])) {
      for (TControl* c : w->Controls()) all.push_back(c);
    }
  }
  // Every control has its new font and bounds before the first label is measured below, since an
  // autosized label then replaces its scaled size with the measured one.
  for (TControl* c : all) c->LayOut(scale_.m, scale_.d);
  // Labels sized to their text measure it in their new fonts (while the
  // definition loads, each does once it has loaded).
  for (TControl* c : all) {
    if (auto* label = dynamic_cast<TLabel*>(c)) label->AdjustSize();
  }
}

std::vector<DesignedText> TForm::DesignedTexts() const {
  std::vector<DesignedText> texts;
  std::vector<const TControl*> all{this};
  for (size_t i = 0; i < all.size(); ++i) {
    if (auto* w = dynamic_cast<const TWinControl*>(all[i])) {
      for (const TControl* c : w->Controls()) all.push_back(c);
    }
    auto* label = dynamic_cast<const TLabel*>(all[i]);
    // Only a label sized to its text holds the size its text measured.
    if (label && label->AutoSize() && label->Width() > 0 && !label->Shown().empty())
      texts.push_back(
          {label->Font().Description(), String(label->Shown()), {label->Width(), label->Height()}});
  }
  return texts;
}

void TForm::Loaded() {
  Platform& platform = Application->GetPlatform();
  // This has to come before ScaleTo, which overwrites the label sizes the definition gave.
  platform.NoteDesignedTexts(DesignedTexts());
  // The definition's values are in its own units until now.
  scale_ = {designTextHeight_, designTextHeight_};
  ScaleTo(platform.ScreenPixelsPerInch());
}

void TForm::CreatePeers(Platform& platform) {
  TWinControl::CreatePeers(platform);
  std::vector<TControl*> all{this};
  for (size_t i = 0; i < all.size(); ++i) {
    if (auto* w = dynamic_cast<TWinControl*>(all[i])) {
      for (TControl* c : w->Controls()) all.push_back(c);
    }
  }
  // A second pass, because a control may link to one whose peer is made later: a label hands its
  // peer the peer of its focus control.
  for (TControl* c : all) c->PeersCreated();
}

void TForm::SyncPeer() {
  bool sizeable =
      borderStyle_ == TBorderStyle::bsSizeable || borderStyle_ == TBorderStyle::bsSizeToolWin;
  bool dialog = borderStyle_ == TBorderStyle::bsDialog;
  bool menu = (borderIcons_ & biSystemMenu) != 0;
  // Minimize and maximize need the system menu and a border other than bsDialog. A dialog with the
  // default icons thus keeps just its menu.
  Peer()->SetFrame({sizeable, menu, menu && !dialog && (borderIcons_ & biMinimize) != 0,
                    menu && !dialog && (borderIcons_ & biMaximize) != 0});
  TWinControl::SyncPeer();
}

void TForm::Show() {
  if (shown_) return;
  Platform& platform = Application->GetPlatform();
  if (!Peer()) CreatePeers(platform);
  bool centred = position_ == TPosition::poScreenCenter ||
                 position_ == TPosition::poDesktopCenter ||
                 position_ == TPosition::poMainFormCenter;
  auto centre = [&] {
    Size outer = Peer() ? Peer()->OuterSize() : Size{};
    // Without a known outer size the client size stands in, and the second call below corrects the
    // place once the frame is there.
    if (outer.width == 0) outer = {Width(), Height()};
    Point p = CenteredPosition(platform.ScreenSize(), outer);
    SetBounds(p.x, p.y, Width(), Height());
    if (Peer()) Peer()->MoveWindow(p.x, p.y);
  };
  if (centred) centre();
  shown_ = true;
  // Must precede SelectNext: no control can take the focus while the form around it is hidden.
  SetVisible(true);
  if (!activeControl_) SelectNext(true);
  if (Peer()) Peer()->Show();
  // The frame's size may be known only once the window is on the screen.
  if (centred) centre();
  // SelectNext was skipped if a control was already active, so its peer is given the focus here.
  if (activeControl_ && activeControl_->Peer()) activeControl_->Peer()->SetFocus();
}

void TForm::Close() {
  if (!shown_) return;
  shown_ = false;
  SetVisible(false);
  if (Application->MainForm() == this) Application->Terminate();
}

void TForm::Notification(TComponent* component) {
  if (component == activeControl_) activeControl_ = nullptr;
  // The published field that refers to it.
  for (const PublishedTable::Field& field : Published().fields)
    if (field.read(*this) == component) field.assign(*this, nullptr);
}

// Changes neither the native focus nor tells the old control; callers do that. The registration
// lets Notification clear the pointer before it dangles.
void TForm::RememberActive(TWinControl* control) {
  activeControl_ = control;
  FreeNotification(control);
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control && (!Contains(control) || !control->CanFocus())) return;
  // The old control is told while it is still the active one. Passing null leaves the form without
  // an active control.
  if (activeControl_ && activeControl_ != control) activeControl_->FocusLeaving();
  RememberActive(control);
  if (control && control->Peer() && shown_) control->Peer()->SetFocus();
}

void TForm::FocusedNatively(TControl* control) {
  for (TControl* c = control; c; c = c->Parent()) {
    // A click on a label counts for the nearest windowed control around it. If that is the form
    // itself, the focus stays where it was.
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w != this) {
      if (activeControl_ && activeControl_ != w) activeControl_->FocusLeaving();
      RememberActive(w);
      return;
    }
  }
}

void TForm::SelectNext(bool forward) {
  std::vector<TWinControl*> stops;
  CollectTabStops(stops);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), activeControl_);
  TWinControl* next;
  if (it == stops.end()) {
    next = forward ? stops.front() : stops.back();
  } else {
    size_t i = static_cast<size_t>(it - stops.begin());
    size_t n = stops.size();
    // Adding n before subtracting keeps the unsigned index from passing below zero: back from stop
    // 0 of 3 is (0 + 3 - 1) % 3 = 2.
    next = stops[forward ? (i + 1) % n : (i + n - 1) % n];
  }
  SetActiveControl(next);
  // SetActiveControl may have refused the control, which then must not select its text.
  if (activeControl_ == next) next->FocusedByTab();
}

void TForm::ControlStateChanged() {
  // A focused control that becomes disabled or hidden passes the focus on.
  if (activeControl_ && !activeControl_->CanFocus()) {
    TWinControl* lost = activeControl_;
    SelectNext(true);
    // SelectNext found no other stop to take the focus, so the form keeps none.
    if (activeControl_ == lost) RememberActive(nullptr);
  }
}

bool TForm::HandleInput(const Input& input) {
  if (input.kind == InputKind::CloseRequest) {
    Close();
    return true;
  }
  if (input.kind == InputKind::DensityChanged) {
    // A resolution no screen has is no move between screens.
    if (input.value < 1 || input.value > 10000) return false;
    if (input.value != pixelsPerInch_) ScaleTo(input.value);
    return true;
  }
  if (input.kind == InputKind::KeyDown && input.key == Key::Tab) {
    if (input.ctrl) {
      // Ctrl+Tab turns the innermost page control around the focus; outside one, the key is left
      // unconsumed.
      for (TControl* c = activeControl_; c; c = c->Parent()) {
        if (auto* pages = dynamic_cast<TPageControl*>(c)) {
          pages->SelectNextPage(!input.shift);
          return true;
        }
      }
      return false;
    }
    SelectNext(!input.shift);
    return true;
  }
  return TWinControl::HandleInput(input);
}

bool TForm::ReadProperty(PropertyIn& in) {
  if (in.Is("Caption")) return SetCaption(in.Str()), true;
  if (in.Is("ClientWidth")) return SetWidth(in.Int(0)), true;
  if (in.Is("ClientHeight")) return SetHeight(in.Int(0)), true;
  if (in.Is("BorderStyle")) return borderStyle_ = in.Enum(kBorderStyleNames), true;
  if (in.Is("BorderIcons")) return borderIcons_ = in.SetOf(kBorderIconNames), true;
  if (in.Is("Position")) return position_ = in.Enum(kPositionNames), true;
  // This and TextHeight start at 1 because the scale divides by them.
  if (in.Is("PixelsPerInch")) return designPixelsPerInch_ = in.Int(1, 10000), true;
  if (in.Is("TextHeight")) return designTextHeight_ = in.Int(1, 1000), true;
  if (in.Is("OldCreateOrder")) {
    oldCreateOrder_ = in.Bool();
    if (oldCreateOrder_) in.Fail("OldCreateOrder = True is not supported");
    return true;
  }
  if (in.Is("OnCreate")) return in.Event(&OnCreate), true;
  if (in.Is("Width") || in.Is("Height")) return false;  // the client size is what is stored
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
