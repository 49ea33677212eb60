#include "ui/core/TControl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "ui/core/Captions.h"
#include "ui/core/TApplication.h"
#include "ui/core/TForm.h"
#include "ui/core/TLabel.h"
#include "ui/core/TextBlocks.h"
#include "ui/core/definition/PropertyIn.h"

namespace ui {

bool IsTypedText(const String& text) {
  if (text.empty()) return false;
  for (char16_t ch : text) {
    // One control character anywhere rejects the whole text, so the character of a key such as
    // Backspace or Enter is not taken as typing.
    if (ch < 0x20 || ch == 0x7F) return false;
  }
  return true;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] {
    if (!settingParentFont_) parentFont_ = false;
    if (font_.Height() != fontHeight_) {
      fontHeight_ = font_.Height();
      designed_.fontHeight = fontHeight_ * DesignedPerPixel();
    }
    FontChanged();
  };
}

TControl::~TControl() {
  NotifyGoingAway();
  DestroyPeers();
  SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_) {
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  parent_ = parent;
  if (!parent_) return;
  parent_->controls_.push_back(this);
  if (auto* win = dynamic_cast<TWinControl*>(this))
    win->insertionIndex_ = static_cast<int>(parent_->controls_.size());
  ParentFontChanged();
  ParentColorChanged();
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  // Null when the topmost container is not a form, as for a control not yet placed in one, so
  // callers test the result.
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // A value set here (by the definition, a handler or a label's measure) is
  // remembered in designed units, each apart: a label that measures its
  // width keeps the place the definition gave it.
  const double k = DesignedPerPixel();
  if (left != left_) designed_.left = left * k;
  if (top != top_) designed_.top = top * k;
  if (width != width_) designed_.width = width * k;
  if (height != height_) designed_.height = height * k;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (peer_) peer_->SetBounds(left_, top_, width_, height_);
}

double TControl::DesignedPerPixel() const {
  const TForm* form = ParentForm();
  return form ? static_cast<double>(form->scale_.d) / form->scale_.m : 1.0;
}

void TControl::LayOut(int m, int d) {
  const Designed designed = designed_;
  auto at = [m, d](double v) { return static_cast<int>(std::lround(v * m / d)); };
  // The form's own font follows no parent; the fonts that follow it grow with it.
  if (!parent_ || !parentFont_) font_.SetHeight(at(designed.fontHeight));
  // A form's place is on the screen, which no scale changes.
  if (parent_)
    SetBounds(at(designed.left), at(designed.top), at(designed.width), at(designed.height));
  else
    SetBounds(left_, top_, at(designed.width), at(designed.height));
  designed_ = designed;
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (peer_) peer_->SetVisible(visible_);
  // A container passes this on to its children before the form hears of the change.
  ContainerStateChanged();
  if (TForm* form = ParentForm()) form->ControlStateChanged();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ContainerStateChanged();
  if (TForm* form = ParentForm()) form->ControlStateChanged();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

bool TControl::Usable() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

// A text can be a pasted name of megabytes: the old one is freed before
// TextChanged makes what follows from the new one, and a copy is made at its
// own size (assigned over a shorter text, the buffer would double).
const String& TControl::Text() const {
  if (textInPeer_ && peer_) text_ = peer_->ReadText();
  textInPeer_ = false;
  return text_;
}

void TControl::SetText(const String& text) {
  if (SameText(Text(), text)) return;
  if (text.size() > text_.capacity())
    text_ = String(text);
  else
    text_ = text;
  TextChanged();
}

// A new text made for the control (a greeting) is taken over, not copied.
void TControl::SetText(String&& text) {
  if (SameText(Text(), text)) return;
  {
    const String old = std::move(text_);
    text_ = std::move(text);
  }
  TextChanged();
}

void TControl::SetEditedText(String&& text) {
  {
    const String old = std::move(text_);
    text_ = std::move(text);
  }
  textInPeer_ = false;
  const StillThere control(*this);
  TextChanged();
  // The handlers may have removed the control.
  if (!control) return;
  if (peer_ && peer_->KeepsText() && text_.size() >= kTextBlockLength) {
    String().swap(text_);
    textInPeer_ = true;
  }
}

void TControl::TextChanged() {
  if (peer_) peer_->SetText(text_);
  if (NamedByOwnCaption()) AccessibleChanged();
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  if (parentFont_) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  // While the flag is up, the font's OnChange handler leaves parentFont_ as it is, so the control
  // goes on following its parent.
  settingParentFont_ = true;
  font_.Assign(parent_->Font());
  settingParentFont_ = false;
}

void TControl::FontChanged() {
  if (peer_) peer_->SetFont(font_.Description(), ShownTextColor());
}

TColor TControl::ShownTextColor() const { return DrawnEnabled() ? font_.Color() : clGrayText; }

void TControl::SetColor(TColor color) {
  // Cleared before the comparison: a control given the very colour it already shows still stops
  // following its parent.
  parentColor_ = false;
  if (color_ == color) return;
  color_ = color;
  if (peer_) peer_->SetColor(color_);
  if (auto* win = dynamic_cast<TWinControl*>(this)) {
    // Children that follow this colour call SetColor in turn, which carries the change down to the
    // deeper levels.
    for (TControl* child : win->Controls()) child->ParentColorChanged();
  }
}

void TControl::SetParentColor(bool value) {
  parentColor_ = value;
  if (parentColor_) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_) return;
  SetColor(parent_->Color());
  // SetColor has just cleared the flag; without this the next change of the parent's colour would
  // not arrive.
  parentColor_ = true;
}

void TControl::ContainerStateChanged() { PushEnabled(); }

void TControl::PushEnabled() {
  if (!peer_) return;
  // The two values can differ: in a disabled container a child that is itself enabled is by
  // default still drawn as enabled, but takes no input.
  peer_->SetEnabled(DrawnEnabled(), Usable());
  // The text colour depends on the drawn state, so the font is sent again only when that state
  // flips.
  if (shownEnabled_ != DrawnEnabled()) {
    shownEnabled_ = DrawnEnabled();
    peer_->SetFont(font_.Description(), ShownTextColor());
  }
}

void TControl::Fire(const TNotifyEvent& event) {
  if (!event || Loading()) return;
  Application->RunHandler(*this, [&] { event(this); });
}

void TControl::CreatePeers(Platform& platform) {
  peer_ = platform.CreatePeer(*this);
  // SyncPeer and its overrides use the peer without testing it, so they may run only when one
  // exists.
  if (peer_) SyncPeer();
}

// Peers go only with their controls: a text left to one goes with it.
void TControl::DestroyPeers() { peer_.reset(); }

void TControl::SyncPeer() {
  // First, so that a toolkit that fixes what kind of object a widget is the
  // first time it is asked knows it before any other change is reported.
  if (peer_->MirrorsAccessibility()) peer_->SetAccessible(Accessible());
  // Recorded because the font sent next already has the matching colour; PushEnabled then resends
  // it only after a real change.
  shownEnabled_ = DrawnEnabled();
  peer_->SetFont(font_.Description(), ShownTextColor());
  peer_->SetColor(color_);
  peer_->SetText(text_);
  peer_->SetBounds(left_, top_, width_, height_);
  peer_->SetEnabled(DrawnEnabled(), Usable());
  peer_->SetVisible(visible_);
}

bool TControl::HandleInput(const Input& input) {
  if (input.kind == InputKind::FocusIn) {
    if (TForm* form = ParentForm()) form->FocusedNatively(this);
    return true;
  }
  if (input.kind == InputKind::Wheel) return HandleWheel(input);
  return false;
}

// The wheel steps a control a notch at a time; what a fine-grained turn
// leaves short of a notch waits for the next turn. A turn over a control that
// takes no wheel is left to the system. One with Ctrl, Shift, Alt or the logo
// key held (zooming, scrolling sideways elsewhere) steps nothing, and is
// taken all the same: a native slider or list would page or step on its own.
// Either forgets the rest.
bool TControl::HandleWheel(const Input& input) {
  if (input.notch <= 0 || !Usable() || !TakesWheel()) {
    wheelRest_ = 0;
    return false;
  }
  if (WithCommandKey(input) || input.shift) {
    wheelRest_ = 0;
    return true;
  }
  const long long turned = static_cast<long long>(wheelRest_) + input.value;
  const long long notches = turned / input.notch;
  wheelRest_ = static_cast<int>(turned - notches * input.notch);
  if (notches != 0)
    WheelNotches(
        static_cast<int>(std::clamp<long long>(notches, -kMaxWheelNotches, kMaxWheelNotches)));
  return true;
}

// A native field keeps, for each character it holds, its text, an undo step
// and the text laid out: tens of bytes. A paste of millions of characters is
// let in only if that much memory can be had; it is asked for (in blocks,
// which need no single free stretch of that size) and given back at once.
// Where there is not, std::bad_alloc leaves the field as it was.
void TControl::MakeRoomForPaste(int pastedLength) const {
  constexpr size_t kBlock = size_t{16} << 20;
  const size_t characters = Text().size() + static_cast<size_t>(std::max(pastedLength, 0));
  const size_t perCharacter =
      std::max<size_t>(Application->GetPlatform().FieldBytesPerCharacter(), 1);
  // More than the address space holds (a 32-bit one).
  if (characters > SIZE_MAX / perCharacter) throw std::bad_alloc();
  size_t need = characters * perCharacter;
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(need / kBlock + 1);
  while (need > 0) {
    const size_t size = std::min(need, kBlock);
    // Left unset, as the field's own memory would be (not every standard
    // library has make_unique_for_overwrite).
    blocks.push_back(std::unique_ptr<char[]>(new char[size]));
    // Written to, so that the asking is not left out as an unused allocation.
    static_cast<volatile char*>(blocks.back().get())[0] = 0;
    need -= size;
  }
}

AccessibleInfo TControl::Accessible() const {
  AccessibleInfo info;
  if (NamedByOwnCaption()) info.name = StripAccelerator(text_).text;
  if (NamedByCaption()) NameByCaptions(*this, info);
  return info;
}

void TControl::AccessibleChanged() {
  if (peer_ && peer_->MirrorsAccessibility()) peer_->SetAccessible(Accessible());
}

std::string TControl::ParentError(const TWinControl& parent) const {
  return parent.ChildError(*this);
}

// True means the name was known, and each class passes unknown names to its base. Values act in
// the order read: Color after ParentColor ends the inheritance, while a true ParentColor after
// Color takes the parent's colour.
bool TControl::ReadProperty(PropertyIn& in) {
  if (in.Is("Left")) return SetLeft(in.Int()), true;
  if (in.Is("Top")) return SetTop(in.Int()), true;
  if (in.Is("Width")) return SetWidth(in.Int(0)), true;
  if (in.Is("Height")) return SetHeight(in.Int(0)), true;
  if (in.Is("Visible")) return SetVisible(in.Bool()), true;
  if (in.Is("Enabled")) return SetEnabled(in.Bool()), true;
  if (in.Is("Color")) return SetColor(in.Color()), true;
  if (in.Is("ParentColor")) return SetParentColor(in.Bool()), true;
  if (in.Is("ParentFont")) return SetParentFont(in.Bool()), true;
  if (in.Is("Font.Name")) return font_.SetName(StringToUtf8(in.Str())), true;
  if (in.Is("Font.Height")) return font_.SetHeight(in.Int(-1000, 1000)), true;
  if (in.Is("Font.Color")) return font_.SetColor(in.Color()), true;
  // The only character set the definition may name is the default one, which
  // every font already has: it is checked and nothing is kept.
  if (in.Is("Font.Charset")) return in.Enum({"DEFAULT_CHARSET"}), true;
  if (in.Is("Font.Style"))
    return font_.SetStyle(in.SetOf({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})), true;
  return TComponent::ReadProperty(in);
}

// ---------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  DestroyPeers();
  // The children are not deleted here, since that is their owner's task. With the pointer cleared,
  // their destructors do not reach into this list later.
  for (TControl* child : controls_) child->parent_ = nullptr;
  controls_.clear();
}

int TWinControl::TabOrder() const {
  if (!Parent()) return 0;
  auto list = Parent()->TabList();
  auto it = std::find(list.begin(), list.end(), this);
  // The place among the siblings, not the number that was set: orders 10, 20 and 30 read back as
  // 0, 1 and 2.
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabStop(bool value) { tabStop_ = value; }

std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> list;
  for (TControl* c : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) list.push_back(w);
  }
  std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) {
    int oa = a->tabOrder_ < 0 ? INT_MAX : a->tabOrder_;
    int ob = b->tabOrder_ < 0 ? INT_MAX : b->tabOrder_;
    return oa != ob ? oa < ob : a->insertionIndex_ < b->insertionIndex_;
  });
  return list;
}

void TWinControl::CollectTabStops(std::vector<TWinControl*>& out) const {
  for (TWinControl* child : TabList()) {
    // A hidden or disabled child is skipped with everything inside it, whereas one that is merely
    // no tab stop is still searched.
    if (!child->Showing() || !child->Usable()) continue;
    if (child->IsTabStop()) out.push_back(child);
    child->CollectTabStops(out);
  }
}

bool TWinControl::Focused() const {
  TForm* form = ParentForm();
  return form && form->ActiveControl() == this;
}

bool TWinControl::ArrowMovesFocus(const Input& input) {
  if (input.kind != InputKind::KeyDown || WithCommandKey(input)) return false;
  bool forward = input.key == Key::Right || input.key == Key::Down;
  if (!forward && input.key != Key::Left && input.key != Key::Up) return false;
  if (TForm* form = ParentForm()) form->SelectNext(forward);
  return true;
}

void TWinControl::SetFocus() {
  if (TForm* form = ParentForm()) form->SetActiveControl(this);
}

bool TWinControl::Contains(const TControl* control) const {
  for (; control; control = control->Parent()) {
    // A control contains itself, and null is contained in nothing.
    if (control == this) return true;
  }
  return false;
}

void TWinControl::CreatePeers(Platform& platform) {
  // The container's peer is made before those of its children, and DestroyPeers goes the other way
  // round.
  TControl::CreatePeers(platform);
  for (TControl* child : controls_) child->CreatePeers(platform);
}

void TWinControl::DestroyPeers() {
  for (TControl* child : controls_) child->DestroyPeers();
  TControl::DestroyPeers();
}

void TWinControl::ContainerStateChanged() {
  TControl::ContainerStateChanged();
  // Usable depends on the containers above, so each level below has to push its enabled state
  // again.
  for (TControl* child : controls_) child->ContainerStateChanged();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  // Only children that still follow the parent's font take it, and their own FontChanged carries
  // it further down.
  for (TControl* child : controls_) child->ParentFontChanged();
}

std::string TWinControl::ChildError(const TControl&) const {
  // The default refuses every child, so a class that may hold controls has to override this.
  return std::string(ClassName()) + " '" + Name() + "' cannot hold components";
}

bool TWinControl::ReadProperty(PropertyIn& in) {
  if (in.Is("TabOrder")) return SetTabOrder(in.Int(0, 10000)), true;
  if (in.Is("TabStop")) return SetTabStop(in.Bool()), true;
  return TControl::ReadProperty(in);
}

}  // namespace ui
