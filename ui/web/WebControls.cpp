// Web peers of the form and of every control class: which DOM elements show
// each control, and which of their raw events go back to the core.
#include <emscripten/eventloop.h>

#include <functional>
#include <vector>

#include "ui/core/TButton.h"
#include "ui/core/TCheckBox.h"
#include "ui/core/TComboBox.h"
#include "ui/core/TEdit.h"
#include "ui/core/TForm.h"
#include "ui/core/TGroupBox.h"
#include "ui/core/TLabel.h"
#include "ui/core/TPageControl.h"
#include "ui/core/TRadioButton.h"
#include "ui/core/TTrackBar.h"
#include "ui/core/TUpDown.h"
#include "ui/web/WebPeer.h"
#include "ui/web/WebPlatform.h"

namespace ui::web {

namespace {

Input TypedInput(InputKind kind, const DomEvent& e) {
  Input input;
  input.kind = kind;
  input.editText = e.Value();
  input.selStart = e.SelStart();
  input.selLength = e.SelEnd() - e.SelStart();
  return input;
}

// A one-shot browser timeout that a peer can start again or stop.
class Timeout {
 public:
  explicit Timeout(std::function<void()> onTimeout) : onTimeout_(std::move(onTimeout)) {}
  ~Timeout() { Stop(); }
  void Start(int milliseconds) {
    Stop();
    id_ = emscripten_set_timeout(&Timeout::Fire, milliseconds, this);
  }
  void Stop() {
    if (id_) emscripten_clear_timeout(id_);
    id_ = 0;
  }

 private:
  static void Fire(void* self) {
    auto* t = static_cast<Timeout*>(self);
    t->id_ = 0;
    RunGuarded(t->onTimeout_);
  }
  std::function<void()> onTimeout_;
  int id_ = 0;
};

// ---------------------------------------------------------------------------
// The form: a classic window on the page, its title bar above the client
// area, which carries the form's name.

class FormPeer : public DomPeer {
 public:
  explicit FormPeer(TForm& form)
      : DomPeer(form, "div", "client"), frame_(NewElement("div", "window")) {
    SetAttr(frame_, "aria-hidden", "false");
    val bar = NewElement("div", "titlebar");
    caption_ = NewElement("span", "caption");
    bar.call<void>("appendChild", caption_);
    minimize_ = NewElement("span", "titlebutton minimize");
    close_ = NewElement("span", "titlebutton close");
    SetAttr(minimize_, "aria-hidden", "true");
    SetAttr(close_, "aria-hidden", "true");
    bar.call<void>("appendChild", minimize_);
    bar.call<void>("appendChild", close_);
    frame_.call<void>("appendChild", bar);
    frame_.call<void>("appendChild", element_);
    SetStyle(frame_, "display", "none");
    // The page may hold this window as a run of the program built it, drawn
    // until now: this one takes its place. main builds and shows it before
    // it returns to the browser, so no frame is drawn in between.
    val drawn = Document().call<val>("getElementById", std::string("prerender"));
    if (!drawn.isNull()) drawn.call<void>("remove");
    Document()["body"].call<void>("appendChild", frame_);
    Listen(close_, {"click"});
    Listen(element_, {"keydown", "mousedown"});
  }
  ~FormPeer() override { frame_.call<void>("remove"); }

  void SetText(const String& text) override { caption_.set("textContent", Text(text)); }
  void SetFrame(const FrameStyle& frame) override {
    SetStyle(close_, "display", frame.systemMenu ? "" : "none");
    SetStyle(minimize_, "display", frame.minimize ? "" : "none");
  }
  void SetBounds(int, int, int width, int height) override {
    // The position is the frame's, placed by MoveWindow; this is the client area.
    SetStyle(element_, "width", Px(width));
    SetStyle(element_, "height", Px(height));
  }
  void SetVisible(bool visible) override {
    if (!visible) SetStyle(frame_, "display", "none");
  }
  void SetEnabled(bool, bool) override {}
  Size OuterSize() override {
    return {frame_["offsetWidth"].as<int>(), frame_["offsetHeight"].as<int>()};
  }
  void MoveWindow(int x, int y) override {
    SetStyle(frame_, "left", Px(x));
    SetStyle(frame_, "top", Px(y));
  }
  void Show() override { SetStyle(frame_, "display", ""); }
  bool OnEvent(const DomEvent& e) override {
    if (e.type == "click") {
      Report(MakeInput(InputKind::CloseRequest));
      return true;
    }
    // A press on a label, a group box or a page takes the browser's focus
    // away to the page's body; in a native window the focus stays where it is.
    if (e.type == "mousedown") return !e.raw["onFocusable"].as<bool>();
    return DomPeer::OnEvent(e);
  }

 private:
  val frame_ = val::null();
  val caption_ = val::null();
  val minimize_ = val::null();
  val close_ = val::null();
};

// ---------------------------------------------------------------------------

class LabelPeer : public DomPeer {
 public:
  explicit LabelPeer(TControl& c) : DomPeer(c, "div", "label") {}
  void SetLabelText(std::u16string_view shown, const std::vector<int>& underlines) override {
    if (underlines.empty()) {
      element_.set("textContent", Text(shown));
      return;
    }
    // The characters the core underlines are marked one by one.
    element_.set("textContent", std::string());
    size_t from = 0;
    for (int index : underlines) {
      const size_t at = static_cast<size_t>(index);
      if (at < from || at >= shown.size()) continue;
      element_.call<void>("append", Text(shown.substr(from, at - from)));
      val mark = NewElement("u");
      mark.set("textContent", Text(shown.substr(at, 1)));
      element_.call<void>("appendChild", mark);
      from = at + 1;
    }
    element_.call<void>("append", Text(shown.substr(from)));
  }
  // The label's own text is what the browser reads for it.
  void SetAccessible(const AccessibleInfo&) override {}
  void Announce(const String& text) override { AnnouncePolitely(text); }
};

// ---------------------------------------------------------------------------

class EditPeer : public DomPeer {
 public:
  explicit EditPeer(TControl& c) : DomPeer(c, "input", "edit") {
    element_.set("type", std::string("text"));
    SetAttr(element_, "autocomplete", "off");
    SetAttr(element_, "spellcheck", "false");
    Listen(element_, {"input", "keydown", "focusin", "wheel"});
  }
  void SetText(const String& text) override {
    val value = Text(text);
    if (!element_["value"].strictlyEquals(value)) element_.set("value", value);
  }
  void SetSelection(int start, int length) override {
    element_.call<void>("setSelectionRange", start, start + length);
  }
  void SetAccessible(const AccessibleInfo& info) override {
    DomPeer::SetAccessible(info);
    // A field with its spin buttons is one spin button with a value.
    if (info.spinButton) {
      SetAttr(element_, "role", "spinbutton");
      SetAttr(element_, "aria-valuemin", std::to_string(info.minimum));
      SetAttr(element_, "aria-valuemax", std::to_string(info.maximum));
      SetAttr(element_, "aria-valuenow", std::to_string(info.value));
    } else {
      for (const char* a : {"role", "aria-valuemin", "aria-valuemax", "aria-valuenow"})
        RemoveAttr(element_, a);
    }
  }
  bool OnEvent(const DomEvent& e) override {
    if (e.type == "input") {
      Input input;
      input.kind = InputKind::TextEdited;
      input.text = e.Value();
      input.caret = e.SelEnd();
      Report(input);
      return false;
    }
    if (e.type == "keydown" && e.Plain() && !e.Shift()) {
      const Key key = ToKey(e.Key());
      if (key == Key::Up || key == Key::Down) return ReportKey(key, e);
    }
    return DomPeer::OnEvent(e);
  }
};

// ---------------------------------------------------------------------------

class ButtonPeer : public DomPeer {
 public:
  explicit ButtonPeer(TControl& c) : DomPeer(c, "button", "button") {
    element_.set("type", std::string("button"));
    Listen(element_, {"click", "keydown", "focusin"});
  }
  void SetText(const String& text) override { element_.set("textContent", Text(text)); }
  bool OnEvent(const DomEvent& e) override {
    if (e.type == "click") {
      Report(MakeInput(InputKind::Click));
      return true;
    }
    if (e.type == "keydown" && e.Plain()) {
      // Enter and the arrows are the core's; taken, Enter makes no native click.
      const Key key = ToKey(e.Key());
      if (key == Key::Return || key == Key::Up || key == Key::Down || key == Key::Left ||
          key == Key::Right)
        return ReportKey(key, e);
    }
    return DomPeer::OnEvent(e);
  }
};

// A check box or radio button: the native box inside a label that takes a
// click anywhere in the control's rectangle, as the classic buttons do.
class CheckPeer : public DomPeer {
 public:
  CheckPeer(TControl& c, const char* type) : DomPeer(c, "label", "check") {
    box_ = NewElement("input", type);
    box_.set("type", std::string(type));
    text_ = NewElement("span", "text");
    element_.call<void>("appendChild", box_);
    element_.call<void>("appendChild", text_);
    Listen(box_, {"click", "keydown", "focusin"});
  }
  val FocusElement() const override { return box_; }
  void SetText(const String& text) override { text_.set("textContent", Text(text)); }
  void SetChecked(bool checked) override { box_.set("checked", checked); }
  void SetEnabled(bool drawnEnabled, bool usable) override {
    DomPeer::SetEnabled(drawnEnabled, usable);
    // A button in a disabled group box takes no input and is drawn enabled.
    element_["classList"].call<void>("toggle", std::string("greyed"), !drawnEnabled);
  }
  bool OnEvent(const DomEvent& e) override {
    if (e.type == "click") {
      // The box has toggled itself already; the core sets what it holds. The
      // click is left to finish, since a stopped one puts the old state back.
      Report(MakeInput(InputKind::Click));
      return false;
    }
    if (e.type == "keydown" && e.Plain()) {
      const Key key = ToKey(e.Key());
      if (key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right)
        return ReportKey(key, e);
    }
    return DomPeer::OnEvent(e);
  }

 private:
  val box_ = val::null();
  val text_ = val::null();
};

// A group box: an etched frame with its caption over the top edge. Radio
// buttons inside read as a radio group.
class GroupBoxPeer : public DomPeer {
 public:
  explicit GroupBoxPeer(TControl& c) : DomPeer(c, "div", "group") {
    frame_ = NewElement("div", "groupframe");
    caption_ = NewElement("span", "groupcaption");
    caption_.set("id", c.Name() + "-caption");
    element_.call<void>("appendChild", frame_);
    element_.call<void>("appendChild", caption_);
    SetAttr(element_, "role", "radiogroup");
    SetAttr(element_, "aria-labelledby", c.Name() + "-caption");
  }
  void SetText(const String& text) override { caption_.set("textContent", Text(text)); }
  void SetColor(TColor color) override {
    DomPeer::SetColor(color);
    SetStyle(caption_, "background-color", CssColor(color));
  }
  void SetFont(const FontSpec& font, TColor color) override {
    DomPeer::SetFont(font, color);
    // The frame's top edge runs through the middle of the caption's line.
    const Size line = MeasureLine(font, u"0");
    SetStyle(frame_, "top", Px(line.height / 2));
  }

 private:
  val frame_ = val::null();
  val caption_ = val::null();
};

// ---------------------------------------------------------------------------
// The colour list: a field and its dropped list. Typed characters,
// Backspace and the list keys go to the core, which completes and selects;
// the peer only opens and closes the list for the mouse, as a native list
// does, and tells the core.

class ComboBoxPeer : public DomPeer {
 public:
  explicit ComboBoxPeer(TControl& c) : DomPeer(c, "div", "combo") {
    field_ = NewElement("input", "field");
    field_.set("type", std::string("text"));
    SetAttr(field_, "role", "combobox");
    SetAttr(field_, "autocomplete", "off");
    SetAttr(field_, "spellcheck", "false");
    SetAttr(field_, "aria-autocomplete", "inline");
    SetAttr(field_, "aria-expanded", "false");
    SetAttr(field_, "aria-controls", c.Name() + "-list");
    button_ = NewElement("span", "dropbutton");
    SetAttr(button_, "aria-hidden", "true");
    list_ = NewElement("ul", "droplist");
    list_.set("id", c.Name() + "-list");
    SetAttr(list_, "role", "listbox");
    SetStyle(list_, "display", "none");
    element_.call<void>("appendChild", field_);
    element_.call<void>("appendChild", button_);
    element_.call<void>("appendChild", list_);
    Listen(field_, {"keydown", "input", "focusin", "focusout", "wheel"});
    Listen(button_, {"mousedown"});
    Listen(list_, {"mousedown"});
  }
  val FocusElement() const override { return field_; }

  void SetFont(const FontSpec& font, TColor color) override {
    DomPeer::SetFont(font, color);
    itemHeight_ = MeasureLine(font, u"0").height;
    SetDropDownCount(dropDownCount_);
  }
  void SetColor(TColor color) override {
    DomPeer::SetColor(color);
    SetStyle(field_, "background-color", CssColor(color));
    SetStyle(list_, "background-color", CssColor(color));
  }
  void SetItems(const std::vector<String>& items) override {
    list_.set("textContent", std::string());
    int index = 0;
    for (const String& item : items) {
      val li = NewElement("li", "item");
      SetAttr(li, "role", "option");
      li.set("id", Control().Name() + "-item" + std::to_string(index));
      SetAttr(li, "data-part", std::to_string(index));
      li.set("textContent", Text(item));
      list_.call<void>("appendChild", li);
      ++index;
    }
    count_ = index;
    ShowIndex();
  }
  void SetItemIndex(int index) override {
    index_ = index;
    ShowIndex();
  }
  void SetText(const String& text) override {
    val value = Text(text);
    if (!field_["value"].strictlyEquals(value)) field_.set("value", value);
  }
  void SetSelection(int start, int length) override {
    field_.call<void>("setSelectionRange", start, start + length);
  }
  void SetDropDownCount(int count) override {
    dropDownCount_ = count;
    SetStyle(list_, "max-height", Px(count * itemHeight_));
  }
  void SetDroppedDown(bool dropped) override {
    dropped_ = dropped;
    SetStyle(list_, "display", dropped ? "" : "none");
    SetAttr(field_, "aria-expanded", dropped ? "true" : "false");
    ShowIndex();
  }

  bool OnEvent(const DomEvent& e) override {
    if (e.type == "mousedown" && e.raw["button"].as<int>() == 0) {
      if (e.Part() >= 0) {
        // A pick closes the list, as on the classic list.
        const int picked = e.Part();
        Close();
        Report(MakeInput(InputKind::ItemPicked, picked));
        return true;
      }
      // The drop button: the field takes the focus and the list opens or closes.
      if (!Control().Usable()) return true;
      field_.call<void>("focus");
      if (dropped_) {
        Close();
      } else {
        SetDroppedDown(true);
        Report(MakeInput(InputKind::ListDropped, 1));
      }
      return true;
    }
    if (e.type == "focusout") {
      if (dropped_) Close();
      return false;
    }
    if (e.type == "input") {
      Input input;
      input.kind = InputKind::TextEdited;
      input.text = e.Value();
      input.caret = e.SelEnd();
      Report(input);
      return false;
    }
    if (e.type == "keydown") return OnKey(e);
    return DomPeer::OnEvent(e);
  }

 private:
  void Close() {
    SetDroppedDown(false);
    Report(MakeInput(InputKind::ListDropped, 0));
  }

  bool OnKey(const DomEvent& e) {
    const std::string name = e.Key();
    const Key key = ToKey(name);
    if (key == Key::Tab) return DomPeer::OnEvent(e);
    // The field keeps no undo: its steps would be the list's own writes.
    if ((e.Ctrl() || e.Meta()) && (name == "z" || name == "Z" || name == "y" || name == "Y"))
      return true;
    if (e.Alt() && !e.Ctrl() && (key == Key::Up || key == Key::Down)) {
      Input input;
      input.kind = InputKind::KeyDown;
      input.key = key;
      input.alt = true;
      return Report(input);
    }
    if (!e.Plain()) return false;
    if (key == Key::Backspace) {
      Input input = TypedInput(InputKind::KeyDown, e);
      input.key = Key::Backspace;
      return Report(input);
    }
    if (key == Key::Up || key == Key::Down || key == Key::F4 || key == Key::Return ||
        key == Key::Escape)
      return ReportKey(key, e);
    if (key != Key::None && key != Key::Space) return false;
    // A key that types one character (its DOM name is the character itself).
    const String typed = Utf8ToString(name);
    if (typed.empty() || typed.size() > 2 || raw_composing(e)) return false;
    Input input = TypedInput(InputKind::Char, e);
    input.text = typed;
    return Report(input);
  }
  static bool raw_composing(const DomEvent& e) { return e.raw["composing"].as<bool>(); }

  // The list marks the item the core holds; while it is shown, the field
  // points assistive technology at it.
  void ShowIndex() {
    val items = list_["children"];
    for (int i = 0; i < count_; ++i)
      SetAttr(items[i], "aria-selected", i == index_ ? "true" : "false");
    if (dropped_ && index_ >= 0 && index_ < count_) {
      SetAttr(field_, "aria-activedescendant", Control().Name() + "-item" + std::to_string(index_));
      items[index_].call<void>("scrollIntoView", val(false));
    } else {
      RemoveAttr(field_, "aria-activedescendant");
    }
  }

  val field_ = val::null();
  val button_ = val::null();
  val list_ = val::null();
  int index_ = -1;
  int count_ = 0;
  int dropDownCount_ = 8;
  int itemHeight_ = 16;
  bool dropped_ = false;
};

// ---------------------------------------------------------------------------
// The page control: a tab strip, the frame, and the pages inside it.

class PageControlPeer : public DomPeer {
 public:
  // The tab strip's height and where the pages stand inside the frame.
  static constexpr int kTabHeight = 21;
  static constexpr int kBorder = 2;

  explicit PageControlPeer(TControl& c) : DomPeer(c, "div", "pages") {
    tabs_ = NewElement("div", "tabs");
    SetAttr(tabs_, "role", "tablist");
    frame_ = NewElement("div", "pageframe");
    element_.call<void>("appendChild", frame_);
    element_.call<void>("appendChild", tabs_);
    Listen(tabs_, {"pointerdown", "keydown", "focusin"});
  }
  val FocusElement() const override { return ActiveTab(); }
  void SetFocus() override {
    val tab = ActiveTab();
    if (!tab.isNull()) tab.call<void>("focus");
  }
  // The page control names no one: its tabs and pages are read.
  void SetAccessible(const AccessibleInfo&) override {}
  void SetEnabled(bool, bool) override {}
  void SetBounds(int left, int top, int width, int height) override {
    DomPeer::SetBounds(left, top, width, height);
    width_ = width;
    height_ = height;
    for (const Page& page : pages_) PlacePage(page.sheet);
  }
  void SetActivePage(int index) override {
    const bool tabFocused =
        !ActiveTab().isNull() && Document()["activeElement"].strictlyEquals(ActiveTab());
    active_ = index;
    for (size_t i = 0; i < pages_.size(); ++i) {
      const bool on = static_cast<int>(i) == index;
      SetAttr(pages_[i].tab, "aria-selected", on ? "true" : "false");
      pages_[i].tab.set("tabIndex", on ? 0 : -1);
      pages_[i].tab["classList"].call<void>("toggle", std::string("active"), on);
      SetStyle(pages_[i].sheet, "display", on ? "" : "none");
    }
    if (tabFocused) SetFocus();
  }
  void AddPage(val sheet, const std::string& name) {
    val tab = NewElement("div", "tab");
    SetAttr(tab, "role", "tab");
    tab.set("id", name + "-tab");
    tab.set("tabIndex", -1);
    SetAttr(tab, "data-part", std::to_string(pages_.size()));
    SetAttr(tab, "aria-controls", name);
    SetAttr(sheet, "role", "tabpanel");
    SetAttr(sheet, "aria-labelledby", name + "-tab");
    tabs_.call<void>("appendChild", tab);
    pages_.push_back({sheet, tab});
    PlacePage(sheet);
    SetActivePage(active_);
  }
  void SetPageCaption(val sheet, const String& caption) {
    for (Page& page : pages_)
      if (page.sheet.strictlyEquals(sheet)) page.tab.set("textContent", Text(caption));
  }
  bool OnEvent(const DomEvent& e) override {
    if (e.type == "pointerdown" && e.Part() >= 0) {
      // The classic tab control selects on the press and takes the focus.
      Report(MakeInput(InputKind::PagePicked, e.Part()));
      SetFocus();
      return true;
    }
    if (e.type == "keydown" && e.Plain() && !e.Shift()) {
      // The native tab strip steps its tabs with the arrows, without wrapping.
      const Key key = ToKey(e.Key());
      const int step = key == Key::Left ? -1 : key == Key::Right ? 1 : 0;
      if (step != 0) {
        const int next = active_ + step;
        if (next >= 0 && next < static_cast<int>(pages_.size()))
          Report(MakeInput(InputKind::PagePicked, next));
        return true;
      }
    }
    return DomPeer::OnEvent(e);
  }

 private:
  struct Page {
    val sheet = val::null();
    val tab = val::null();
  };
  val ActiveTab() const {
    if (active_ < 0 || active_ >= static_cast<int>(pages_.size())) return val::null();
    return pages_[static_cast<size_t>(active_)].tab;
  }
  void PlacePage(val sheet) const {
    SetStyle(sheet, "left", Px(kBorder));
    SetStyle(sheet, "top", Px(kTabHeight));
    SetStyle(sheet, "width", Px(width_ - 2 * kBorder));
    SetStyle(sheet, "height", Px(height_ - kTabHeight - kBorder));
  }

  val tabs_ = val::null();
  val frame_ = val::null();
  std::vector<Page> pages_;
  int active_ = 0;
  int width_ = 0;
  int height_ = 0;
};

class TabSheetPeer : public DomPeer {
 public:
  explicit TabSheetPeer(TControl& c)
      : DomPeer(c, "div", "sheet"), pages_(static_cast<PageControlPeer*>(c.Parent()->Peer())) {
    pages_->AddPage(element_, c.Name());
  }
  void SetText(const String& text) override { pages_->SetPageCaption(element_, text); }
  // The page control places its pages and shows only the active one.
  void SetBounds(int, int, int, int) override {}
  void SetVisible(bool) override {}
  void SetAccessible(const AccessibleInfo&) override {}

 private:
  PageControlPeer* pages_;
};

// ---------------------------------------------------------------------------
// The slider: the channel, the thumb and a tick at each step. The mouse
// moves it as a native slider does (a drag, a press on the channel pages
// towards the press), and every movement notification goes to the core;
// keys go to the core, which decides which way each moves.

class TrackBarPeer : public DomPeer {
 public:
  // The thumb's width: its centre stands half of it in from either end.
  static constexpr int kThumbWidth = 11;

  explicit TrackBarPeer(TControl& c) : DomPeer(c, "div", "track") {
    SetAttr(element_, "role", "slider");
    SetAttr(element_, "aria-orientation", "horizontal");
    element_.set("tabIndex", 0);
    channel_ = NewElement("div", "channel");
    ticks_ = NewElement("div", "ticks");
    thumb_ = NewElement("div", "thumb");
    element_.call<void>("appendChild", channel_);
    element_.call<void>("appendChild", ticks_);
    element_.call<void>("appendChild", thumb_);
    Listen(element_, {"pointerdown", "pointermove", "pointerup", "keydown", "focusin", "wheel"});
  }
  void SetBounds(int left, int top, int width, int height) override {
    DomPeer::SetBounds(left, top, width, height);
    width_ = width;
    Layout();
  }
  void SetEnabled(bool drawnEnabled, bool usable) override {
    DomPeer::SetEnabled(drawnEnabled, usable);
    element_.set("tabIndex", usable ? 0 : -1);
  }
  void SetRange(int min, int max) override {
    min_ = min;
    max_ = max;
    SetAttr(element_, "aria-valuemin", std::to_string(min));
    SetAttr(element_, "aria-valuemax", std::to_string(max));
    Layout();
  }
  void SetPosition(int position) override {
    position_ = position;
    SetAttr(element_, "aria-valuenow", std::to_string(position));
    SetStyle(thumb_, "left", Px(CentreOf(position_) - kThumbWidth / 2));
  }
  void SetTrackStyle(const TrackStyle& style) override {
    style_ = style;
    Layout();
  }
  bool OnEvent(const DomEvent& e) override {
    if (e.type == "pointerdown" && e.raw["button"].as<int>() == 0) {
      if (!Control().Usable()) return true;
      SetFocus();
      const int x = static_cast<int>(e.X());
      const int thumbLeft = CentreOf(position_) - kThumbWidth / 2;
      if (x >= thumbLeft && x < thumbLeft + kThumbWidth) {
        dragging_ = true;
        dragOffset_ = x - CentreOf(position_);
        element_.call<void>("setPointerCapture", e.raw["pointer"]);
      } else {
        Notify(position_ + (x < thumbLeft ? -style_.pageSize : style_.pageSize));
      }
      return true;
    }
    if (e.type == "pointermove" && dragging_) {
      const int at = PositionAt(static_cast<int>(e.X()) - dragOffset_);
      if (at != position_) Notify(at);
      return true;
    }
    if (e.type == "pointerup" && dragging_) {
      dragging_ = false;
      Notify(PositionAt(static_cast<int>(e.X()) - dragOffset_));
      return true;
    }
    if (e.type == "keydown" && e.Plain()) {
      const Key key = ToKey(e.Key());
      if (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
          key == Key::PageUp || key == Key::PageDown || key == Key::Home || key == Key::End)
        return ReportKey(key, e);
    }
    return DomPeer::OnEvent(e);
  }

 private:
  void Notify(int position) {
    Input input;
    input.kind = InputKind::TrackNotify;
    input.value = std::clamp(position, min_, max_);
    Report(input);
  }
  int CentreOf(int position) const {
    if (max_ <= min_) return kThumbWidth / 2;
    const int range = max_ - min_;
    return kThumbWidth / 2 + ((width_ - kThumbWidth) * (position - min_) * 2 + range) / (2 * range);
  }
  int PositionAt(int x) const {
    const int span = width_ - kThumbWidth;
    if (max_ <= min_ || span <= 0) return min_;
    const int p = min_ + ((x - kThumbWidth / 2) * (max_ - min_) * 2 + span) / (2 * span);
    return std::clamp(p, min_, max_);
  }
  void Layout() {
    ticks_.set("textContent", std::string());
    const int step = std::max(1, style_.frequency);
    for (int p = min_; p <= max_ && max_ - min_ <= 10000; p += step) {
      val tick = NewElement("span", "tick");
      SetStyle(tick, "left", Px(CentreOf(p)));
      ticks_.call<void>("appendChild", tick);
    }
    SetPosition(position_);
  }

  val channel_ = val::null();
  val ticks_ = val::null();
  val thumb_ = val::null();
  TrackStyle style_;
  int min_ = 0;
  int max_ = 10;
  int position_ = 0;
  int width_ = 0;
  bool dragging_ = false;
  int dragOffset_ = 0;
};

// The spin buttons: two arrow buttons that repeat while held. They take no
// focus; the core hands it to their field.
class UpDownPeer : public DomPeer {
 public:
  explicit UpDownPeer(TControl& c) : DomPeer(c, "div", "updown"), repeat_([this] { Repeat(); }) {
    up_ = MakeButton("spin up", 0);
    down_ = MakeButton("spin down", 1);
  }
  ~UpDownPeer() override { repeat_.Stop(); }
  void SetEnabled(bool drawnEnabled, bool usable) override {
    DomPeer::SetEnabled(drawnEnabled, usable);
    up_.set("disabled", !usable);
    down_.set("disabled", !usable);
    if (!usable) {
      holding_ = false;
      repeat_.Stop();
    }
  }
  void SetAccessible(const AccessibleInfo& info) override {
    val buttons[] = {up_, down_};
    for (size_t i = 0; i < 2 && i < info.partNames.size(); ++i)
      SetAttr(buttons[i], "aria-label", StringToUtf8(info.partNames[i]));
  }
  bool OnEvent(const DomEvent& e) override {
    if (e.type == "pointerdown" && e.raw["button"].as<int>() == 0 && e.Part() >= 0) {
      // Chromium sends pointer events to a disabled button too, which
      // presses nothing.
      if (up_["disabled"].as<bool>()) return true;
      held_ = e.Part() == 0 ? InputKind::SpinUp : InputKind::SpinDown;
      holding_ = true;
      // The button keeps the pointer, so that the release comes to it.
      (held_ == InputKind::SpinUp ? up_ : down_).call<void>("setPointerCapture", e.raw["pointer"]);
      Press(true);
      Report(MakeInput(held_));
      // The classic buttons repeat after a pause, then quickly.
      if (holding_) repeat_.Start(400);
      return true;
    }
    // The press keeps the focus where it is: the core hands it to the field.
    if (e.type == "mousedown") return true;
    if (e.type == "pointerup" || e.type == "pointercancel" || e.type == "lostpointercapture") {
      holding_ = false;
      repeat_.Stop();
      Press(false);
      return true;
    }
    return DomPeer::OnEvent(e);
  }

 private:
  val MakeButton(const char* cssClass, int part) {
    val button = NewElement("button", cssClass);
    button.set("type", std::string("button"));
    button.set("tabIndex", -1);
    SetAttr(button, "data-part", std::to_string(part));
    element_.call<void>("appendChild", button);
    Listen(button,
           {"pointerdown", "mousedown", "pointerup", "pointercancel", "lostpointercapture"});
    return button;
  }
  void Press(bool pressed) {
    val button = held_ == InputKind::SpinUp ? up_ : down_;
    button["classList"].call<void>("toggle", std::string("pressed"), pressed);
  }
  void Repeat() {
    if (!holding_) return;
    Report(MakeInput(held_));
    repeat_.Start(50);
  }

  val up_ = val::null();
  val down_ = val::null();
  Timeout repeat_;
  InputKind held_ = InputKind::SpinUp;
  bool holding_ = false;
};

}  // namespace

// One Make per kind of control: a kind missing here leaves the class abstract.
class WebPeerFactory final : public PeerFactory {
 public:
  std::unique_ptr<ControlPeer> Make(TForm& c) override { return std::make_unique<FormPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TLabel& c) override { return std::make_unique<LabelPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TEdit& c) override { return std::make_unique<EditPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TButton& c) override { return std::make_unique<ButtonPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TCheckBox& c) override {
    return std::make_unique<CheckPeer>(c, "checkbox");
  }
  std::unique_ptr<ControlPeer> Make(TRadioButton& c) override {
    return std::make_unique<CheckPeer>(c, "radio");
  }
  std::unique_ptr<ControlPeer> Make(TGroupBox& c) override {
    return std::make_unique<GroupBoxPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TComboBox& c) override {
    return std::make_unique<ComboBoxPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TPageControl& c) override {
    return std::make_unique<PageControlPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TTabSheet& c) override {
    return std::make_unique<TabSheetPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TTrackBar& c) override {
    return std::make_unique<TrackBarPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TUpDown& c) override { return std::make_unique<UpDownPeer>(c); }
};

std::unique_ptr<ControlPeer> CreateWebPeer(TControl& control) {
  WebPeerFactory peers;
  return control.MakePeer(peers);
}

}  // namespace ui::web
