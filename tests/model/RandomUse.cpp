/*
 * Makes random user events, performs each on a real window and on the reference model, and
 * compares the two after every one. Generate chooses the next event from the model's state; the
 * window performs it first, and the carets it reports go into the model along with the event. An
 * empty comparison text means that both agree, and the first text that is not empty ends the run.
 * Shrink then replays ever shorter lists through Play, which opens a new window and starts a new
 * model each time. CheckFoundLists sends fixed lists through the same Play, so both kinds of check
 * judge a window alike.
 */
#include "tests/model/RandomUse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "forms/Unit1.h"
#include "ui/core/Strings.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace model {

// Only the first 60 UTF-16 units are converted and shown. A text of 75 units ends in ..." (75
// chars), so two long texts that differ late can still be told apart by their lengths.
std::string Diff::Show(const Text& t) {
  std::string s = ui::StringToUtf8(t.size() > 60 ? t.substr(0, 60) : t);
  return "\"" + s + (t.size() > 60 ? "...\" (" + std::to_string(t.size()) + " chars)" : "\"");
}

// Hexadecimal keeps colours readable: kBtnFace shows as 0x8000000f.
std::string Diff::Show(unsigned v) {
  std::ostringstream s;
  s << "0x" << std::hex << v;
  return s.str();
}

// The radio buttons are not listed because the lock reaches them through GroupBox1, and UpDown1
// stands for both spin buttons of the model. CheckBox2 is left out since it must stay enabled to
// release the lock. This list has to match Lockable in the model.
std::vector<ui::TControl*> LockedControls() {
  TForm1* f = Form1;
  return {f->Edit1, f->ComboBox1, f->Edit2, f->UpDown1, f->TrackBar1, f->CheckBox1, f->GroupBox1};
}

// Checks go on after a mismatch, so one report can hold several differences. Carets, selections
// and the dropped state of the colour list are not compared here.
void CompareForm(const State& s, Diff& diff) {
  TForm1* f = Form1;
  // Everything below reads through this pointer, so a missing form is noted and nothing else is
  // tried.
  if (!f) return diff.Note("the form is gone");
  diff.Check("Label1 caption", s.caption, f->Label1->Caption());
  // The caption and what is drawn are checked apart because a typed & is kept in the first and
  // consumed in the second: "a&b" shows as "ab", and "a&&b" as "a&b".
  diff.Check("Label1 display text", PageModel::Displayed(s.caption), String(f->Label1->Shown()));
  diff.Check("Label1 background", s.background, f->Label1->Color());
  diff.Check("Label1 font colour", s.fontColor, f->Label1->Font().Color());
  diff.Check("Label1 font size", s.fontSize, f->Label1->Font().Size());
  diff.Check("Label1 left", s.left, f->Label1->Left());
  diff.Check("Label1 top", s.top, f->Label1->Top());
  diff.Check("Label1 visible", s.visible, f->Label1->Visible());
  diff.Check("Label6 caption", s.label6, f->Label6->Caption());
  diff.Check("page", s.page, f->PageControl1->ActivePageIndex());
  // Name gives "(none)" for Ctl::None, the same word used when the form has no active control, so
  // the two cases compare equal.
  diff.Check("focus", std::string(Name(s.focus)),
             f->ActiveControl() ? f->ActiveControl()->Name() : std::string("(none)"));
  diff.Check("Edit1 text", s.edit1.text, f->Edit1->Text());
  diff.Check("Edit2 text", s.edit2.text, f->Edit2->Text());
  diff.Check("ComboBox1 text", s.combo.text, f->ComboBox1->Text());
  diff.Check("ComboBox1 item", s.comboIndex, f->ComboBox1->ItemIndex());
  diff.Check("TrackBar1 position", s.track, f->TrackBar1->Position());
  // The position is checked besides Edit2's text because typing changes only the text: after 20 is
  // typed over 14 the position stays 14 until a step or a set value.
  diff.Check("UpDown1 position", s.spin, f->UpDown1->Position());
  diff.Check("CheckBox1 checked", s.checkBox1, f->CheckBox1->Checked());
  diff.Check("CheckBox2 checked", s.locked, f->CheckBox2->Checked());
  for (Ctl r : {Ctl::Radio1, Ctl::Radio2, Ctl::Radio3}) {
    // The lookup needs Name to return exactly the component's name on the form, and the cast needs
    // that component to be a TRadioButton.
    auto* radio = static_cast<TRadioButton*>(f->FindComponent(Name(r)));
    diff.Check(Name(r), s.radio == r, radio->Checked());
  }
  for (TControl* c : LockedControls()) {
    // Enabled has to be the opposite of locked, so equal values are the mismatch.
    if (c->Enabled() == s.locked)
      diff.Note(c->Name() + " enabled while the lock is " + (s.locked ? "on" : "off"));
  }
}

namespace {

// ---------------------------------------------------------------------------
// The generator: picks a random event a user could make next.

const Text kLetters = u"abcxyzQWERTYабвгдежзийклмнопрстуфхцчшщъыьэюяСЧТРПЖЁё0123456789%&";

// Gives 1 to maxLength characters and never an empty text; a caller that wants an empty one has to
// make it itself.
Text RandomText(std::mt19937_64& rng, int maxLength) {
  std::uniform_int_distribution<int> length(1, maxLength);
  // The range runs four past the last letter's index, and all four extra indexes become a space
  // below. A space is thus four times as likely as a single entry of kLetters.
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() + 3);
  Text t;
  for (int n = length(rng); n > 0; --n) {
    size_t i = pick(rng);
    t += i < kLetters.size() ? kLetters[i] : u' ';
  }
  return t;
}

// The keys whose meaning where the focus stands the rules settle. While
// the colour list is dropped down only the keys that the list itself takes.
std::vector<Key> KeysFor(const State& s) {
  // Up and Down stand twice among the eight entries, so half of the keys drawn here move through
  // the list.
  if (s.dropped)
    return {Key::Up, Key::Down, Key::Up, Key::Down, Key::Return, Key::Escape, Key::F4, Key::Tab};
  switch (s.focus) {
    case Ctl::Tabs:
      // Space and Backspace change nothing in the model here, so drawing them checks that the
      // window ignores them too. Several keys in the lists below serve the same way, such as Home
      // on a button.
      return {Key::Left, Key::Right, Key::Space, Key::Backspace};
    case Ctl::Button1:
    case Ctl::Button2:
    case Ctl::CheckBox1:
    case Ctl::CheckBox2:
      return {Key::Space, Key::Return, Key::Backspace, Key::Home, Key::End,
              Key::Left,  Key::Right,  Key::Up,        Key::Down};
    case Ctl::Radio1:
    case Ctl::Radio2:
    case Ctl::Radio3:
      return {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::Home};
    case Ctl::Track:
      return {Key::Left, Key::Right,  Key::Up,       Key::Down, Key::Home,
              Key::End,  Key::PageUp, Key::PageDown, Key::Space};
    case Ctl::Combo:
      // Backspace is entered twice to double its chance.
      return {Key::Left,  Key::Right, Key::Home, Key::End,    Key::Backspace, Key::Backspace,
              Key::Space, Key::Up,    Key::Down, Key::Return, Key::F4,        Key::Escape};
    default:
      return {Key::Left,      Key::Right, Key::Home, Key::End,  Key::Backspace,
              Key::Backspace, Key::Space, Key::Up,   Key::Down, Key::Return};
  }
}

// The controls the wheel is turned over: the focused one, where it takes it.
bool TakesWheel(Ctl c) { return c == Ctl::Edit2 || c == Ctl::Track || c == Ctl::Combo; }

// A request of assistive technology, to any control that has the interface
// for it, shown or not, locked or not: the rules say which it may act on.
Event GenerateAssistive(std::mt19937_64& rng, const PageModel& m) {
  auto between = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  // The list must not be empty: size minus one would wrap round to a huge upper bound. An entry
  // that stands twice is drawn twice as often.
  auto any = [&](const auto& list) {
    return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(rng)];
  };
  Event e;
  const Ctl fields[] = {Ctl::Edit1, Ctl::Edit2, Ctl::Combo};
  // Of ten draws, three are actions, one sets a value, two set a text, two insert, one deletes and
  // one, the default, selects an item.
  switch (between(0, 9)) {
    case 0:
    case 1:
    case 2: {
      // CheckBox2 takes two of the eleven places, so the lock is switched more often than another
      // control is acted on.
      const Ctl actors[] = {Ctl::Button1,   Ctl::Button2, Ctl::CheckBox1, Ctl::CheckBox2,
                            Ctl::CheckBox2, Ctl::Radio1,  Ctl::Radio2,    Ctl::Radio3,
                            Ctl::Combo,     Ctl::Edit2,   Ctl::Track};
      e.kind = Kind::Act;
      e.target = any(actors);
      // The spin field and the slider get a step of 1 or -1. The others keep value 0, which the
      // model takes as the plain action.
      if (e.target == Ctl::Edit2 || e.target == Ctl::Track) e.value = between(0, 1) ? 1 : -1;
      return e;
    }
    case 3:
      e.kind = Kind::SetValue;
      e.target = between(0, 1) ? Ctl::Track : Ctl::Edit2;
      // Both ranges reach beyond what the controls hold, 0 to 50 for the slider and 8 to 24 for
      // the spin field, so limiting is tried as well: 3 set in Edit2 must become 8.
      e.value = e.target == Ctl::Track ? between(-5, 55) : between(0, 30);
      return e;
    case 4:
    case 5:
      e.kind = Kind::SetText;
      e.target = any(fields);
      // Half of the texts for the colour list are an item's exact text, which the model treats as
      // picking that item; random letters would hardly ever hit one. Of the remaining texts one in
      // ten is empty.
      e.text = e.target == Ctl::Combo && between(0, 1)
                   ? PageModel::Items()[static_cast<size_t>(between(0, 4))]
               : between(0, 9) == 0 ? Text()
                                    : RandomText(rng, 8);
      return e;
    case 6:
    case 7:
      e.kind = Kind::InsertText;
      e.target = any(fields);
      // The position may lie before the start or past the end. The model brings it inside the
      // text: 12 in "14" becomes 2, so the new text is appended.
      e.value = between(-1, 12);
      e.text = RandomText(rng, 3);
      return e;
    case 8:
      e.kind = Kind::DeleteText;
      e.target = any(fields);
      e.value = between(0, 10);
      // A deletion may run past the end: four characters from position 1 of "14" take out only the
      // 4.
      e.count = between(1, 4);
      return e;
    default:
      (void)m;
      e.kind = Kind::SelectItem;
      e.target = Ctl::Combo;
      e.value = between(0, 4);
      return e;
  }
}

}  // namespace

// Only reads the model, which must already have taken every earlier event, since the focus, the
// page and the dropped list decide what can come next.
Event Generate(std::mt19937_64& rng, const PageModel& m, bool assistive) {
  auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
  };
  auto any = [&](const auto& list) {
    return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(rng)];
  };
  Event e;
  // The chance is drawn only if assistive input is allowed, so one seed gives different events for
  // a window that takes such input and for one that does not.
  if (assistive && chance(m.S().dropped ? 5 : 12)) {
    // While the list is dropped down, only its own action, which closes it.
    if (!m.S().dropped) return GenerateAssistive(rng, m);
    e.kind = Kind::Act;
    e.target = Ctl::Combo;
    return e;
  }
  if (m.S().dropped) {  // the dropped list keeps the keyboard and the mouse
    // One event in five is a typed character, the others are keys. Tab is among the keys here, so
    // leaving the field with its list open is tried too.
    if (chance(20)) {
      e.kind = Kind::Type;
      e.text = RandomText(rng, 1);
      return e;
    }
    e.kind = Kind::Press;
    e.key = any(KeysFor(m.S()));
    // Shift and Ctrl are drawn for Tab alone because the model gives them a meaning with no other
    // key.
    e.shift = e.key == Key::Tab && chance(40);
    e.ctrl = e.key == Key::Tab && chance(15);
    return e;
  }
  // One roll is measured against rising limits: 12 in 100 for Tab, 33 for other keys, 25 for
  // typing, 5 for pasting, 4 for the wheel and 21 for clicks. Where the focus takes no wheel, its
  // 4 go to the clicks.
  int roll = std::uniform_int_distribution<int>(0, 99)(rng);
  if (roll < 12) {  // Tab, Shift+Tab, Ctrl+Tab, Ctrl+Shift+Tab
    e.kind = Kind::Press;
    e.key = Key::Tab;
    e.shift = chance(40);
    e.ctrl = chance(15);
    return e;
  }
  if (roll < 45) {  // a key that means something where the focus is
    e.kind = Kind::Press;
    e.key = any(KeysFor(m.S()));
    return e;
  }
  if (roll < 70) {
    // The focus need not be in a text field. Elsewhere the model ignores a typed letter but treats
    // a typed space as the Space key.
    e.kind = Kind::Type;
    e.text = RandomText(rng, 1);
    return e;
  }
  if (roll < 75) {
    e.kind = Kind::Paste;
    e.text = RandomText(rng, 12);
    return e;
  }
  if (roll < 79 && TakesWheel(m.S().focus)) {
    e.kind = Kind::Wheel;
    e.target = m.S().focus;
    // Gives one or two notches either way, never zero.
    e.value = std::uniform_int_distribution<int>(1, 2)(rng) * (chance(50) ? 1 : -1);
    e.ctrl = chance(10);
    // At most one of the two is held; either alone must keep the wheel from moving anything.
    e.shift = !e.ctrl && chance(10);
    return e;
  }
  // A click on something shown on the current page.
  std::vector<Ctl> targets = {Ctl::Tabs};
  for (Ctl c :
       {Ctl::Button1,   Ctl::Edit1,     Ctl::Combo,  Ctl::Edit2,  Ctl::Track,  Ctl::CheckBox1,
        Ctl::CheckBox2, Ctl::CheckBox2, Ctl::Radio1, Ctl::Radio2, Ctl::Radio3, Ctl::Button2,
        Ctl::SpinUp,    Ctl::SpinDown,  Ctl::Label1, Ctl::Label2, Ctl::Label3, Ctl::Label4,
        Ctl::Label5,    Ctl::GroupBox1, Ctl::Label6, Ctl::Label7}) {
    // Showing is asked, not Usable, so locked controls are still clicked and must refuse.
    // CheckBox2 stands twice in the list above, which gives the lock a double chance.
    if (m.Showing(c)) targets.push_back(c);
  }
  e.target = any(targets);
  switch (e.target) {
    case Ctl::Tabs:
      e.kind = Kind::ClickTab;
      // With two pages, 1 minus the page is the other one. Clicking the tab of the current page is
      // worth doing too, as it still moves the focus to the tabs.
      e.value = chance(50) ? 1 - m.S().page : m.S().page;
      break;
    case Ctl::Edit1:
    case Ctl::Edit2:
      e.kind = Kind::ClickText;
      // The model does not read this value: it takes the caret that the window reports after the
      // click.
      e.value = std::uniform_int_distribution<int>(5, 95)(rng);
      break;
    case Ctl::Combo:
      if (chance(50)) {
        e.kind = Kind::ClickText;
        e.value = std::uniform_int_distribution<int>(5, 80)(rng);
      } else {
        e.kind = Kind::PickItem;
        e.value = std::uniform_int_distribution<int>(0, 4)(rng);
      }
      break;
    case Ctl::Track:
      if (chance(50)) {
        e.kind = Kind::Drag;
        e.value = std::uniform_int_distribution<int>(0, 50)(rng);
      } else {
        e.kind = Kind::Groove;
        e.value = chance(50) ? 1 : 0;
      }
      break;
    // Buttons, check boxes, radio buttons and spin buttons come here, and so do the labels and the
    // group box, whose clicks must change nothing.
    default:
      e.kind = Kind::Click;
      break;
  }
  return e;
}

// Whether the event can be made in the model's state: a click aims only at
// what is shown, and a click on the slider's bar needs bar beside the handle.
bool Possible(const Event& e, const PageModel& m) {
  // This has to come before the next test, which would refuse every Act while the list is dropped
  // down.
  if (m.S().dropped && e.kind == Kind::Act) return e.target == Ctl::Combo;
  if (m.S().dropped && e.kind != Kind::Press && e.kind != Kind::Type) return false;
  switch (e.kind) {
    case Kind::Click:
    case Kind::ClickText:
      // A locked control passes, since refusing the click is part of what is compared.
      return m.Showing(e.target);
    case Kind::PickItem:
      return m.Showing(Ctl::Combo);
    case Kind::Drag:
      return m.Showing(Ctl::Track);
    case Kind::Groove:
      // At 46 or more there is no click to the right, and at 4 or less none to the left.
      return m.Showing(Ctl::Track) && (e.value ? m.S().track < 46 : m.S().track > 4);
    case Kind::Wheel:
      return TakesWheel(e.target) && e.target == m.S().focus;
    case Kind::Press: {
      // Tab needs its own answer because KeysFor lists it only while the colour list is dropped
      // down.
      if (e.key == Key::Tab) return true;
      auto keys = KeysFor(m.S());
      // A key counts only where Generate could have drawn it: PageUp, for example, passes only
      // with the focus on the slider.
      return std::find(keys.begin(), keys.end(), e.key) != keys.end();
    }
    default:
      return true;
  }
}

// Returns nothing if window and model agree to the end. The index in a Failure counts the skipped
// events as well, so it is a place in the list given. It is also 0 when the window does not open
// or differs before the first event.
std::optional<Failure> Play(const std::vector<Event>& events, const WindowFactory& open) {
  std::unique_ptr<Window> w = open();
  if (!w->Ok()) return Failure{0, "  the window did not come up\n"};
  PageModel m;
  // CheckRandomRun passes this on at the same point; a replay has to start from the same set-up as
  // the run it repeats.
  m.SetCaretKeysCollapse(w->CaretKeysCollapse());
  if (std::string d = w->Compare(m.S()); !d.empty()) return Failure{0, "at start:\n" + d};
  for (size_t i = 0; i < events.size(); ++i) {
    // Leaving events out of a list can take away what a later one relied on, such as the click
    // that gave the slider the focus before PageUp. Such an event is skipped and the replay goes
    // on.
    if (!Possible(events[i], m)) continue;
    // Lists with assistive events can thus be played on a window that does not take them; the
    // remaining events still count.
    if (IsAssistive(events[i].kind) && !w->TakesAssistiveInput()) continue;
    // Perform is an argument, so the window has acted before the model changes, and the model gets
    // the carets that resulted.
    m.Apply(events[i], w->Perform(events[i]));
    if (std::string d = w->Compare(m.S()); !d.empty()) return Failure{i, d};
  }
  return std::nullopt;
}

// Expects a list already known to fail. Each replay costs one of the budget, and a shorter list is
// kept whenever it fails in some way, not necessarily with the difference first seen.
std::vector<Event> Shrink(std::vector<Event> events, int budget, const WindowFactory& open) {
  // Starts with pieces of half the list: eight events are tried in pieces of 4, then 2, then 1.
  // The lower limit of 1 keeps a list of one event from giving a piece of 0, which would never
  // move start.
  for (size_t chunk = std::max<size_t>(1, events.size() / 2); chunk >= 1 && budget > 0;) {
    bool removed = false;
    for (size_t start = 0; start < events.size() && budget > 0;) {
      std::vector<Event> shorter(events.begin(), events.begin() + static_cast<long>(start));
      // The last piece may be short: with seven events, pieces of 3 and start at 6, only the
      // seventh is left out.
      size_t end = std::min(events.size(), start + chunk);
      shorter.insert(shorter.end(), events.begin() + static_cast<long>(end), events.end());
      --budget;
      if (auto f = Play(shorter, open)) {
        // What follows the failing event cannot have caused it, so it is cut off too: a failure at
        // index 3 keeps four events. After this start stays where it is, because the events behind
        // the removed piece have moved up to it.
        shorter.resize(f->at + 1);
        events = shorter;
        removed = true;
      } else {
        start += chunk;
      }
    }
    // The same size is tried again as long as a pass removed something, since one removal can make
    // another possible. Once a full pass with single events removes none, no event can be spared.
    if (!removed) {
      if (chunk == 1) break;
      chunk /= 2;
    }
  }
  return events;
}

namespace {

// An unset and an empty variable both give the fallback. Text that does not begin with a number
// counts as 0, as atoll reads it.
long long EnvOr(const char* name, long long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoll(v) : fallback;
}

Event Ev(Kind kind, Ctl target = Ctl::None, int value = 0, Text text = {}) {
  Event e;
  e.kind = kind;
  e.target = target;
  e.value = value;
  e.text = std::move(text);
  return e;
}
// The position travels in value, and count matters only for a deletion.
Event TextEv(Kind kind, Ctl target, int at, Text text, int count = 0) {
  Event e = Ev(kind, target, at, std::move(text));
  e.count = count;
  return e;
}
// Shift comes before Ctrl, as in KeyEv: (Ctl::Track, -2, false, true) is a turn with Ctrl held.
Event WheelEv(Ctl target, int notches, bool shift, bool ctrl) {
  Event e = Ev(Kind::Wheel, target, notches);
  e.shift = shift;
  e.ctrl = ctrl;
  return e;
}
Event KeyEv(Key key, bool shift = false, bool ctrl = false) {
  Event e = Ev(Kind::Press);
  e.key = key;
  e.shift = shift;
  e.ctrl = ctrl;
  return e;
}

}  // namespace

// The shortest lists that the random runs found going wrong, kept so that
// each fault stays fixed whatever the seed.
void CheckFoundLists(const WindowFactory& open) {
  // Each row gets its own window, so it must bring about everything it needs. In the row on new
  // positions, for example, 20 steps to 21, which is reported; setting 21 reports nothing; 3
  // becomes 8 and is reported; and the last step down stays at 8 in silence.
  struct Row {
    const char* what;
    std::vector<Event> events;
  } rows[] = {
      {"a space typed over the same selected space greets again",
       {Ev(Kind::Click, Ctl::Button1), KeyEv(Key::Tab), KeyEv(Key::Space),
        Ev(Kind::Click, Ctl::Button1), KeyEv(Key::Tab), KeyEv(Key::Space)}},
      {"a letter typed before the colour list's text completes from the text before it",
       {Ev(Kind::ClickText, Ctl::Combo, 50), KeyEv(Key::Home), Ev(Kind::Type, Ctl::None, 0, u"С")}},
      {"a paste into the colour list leaves the caret after the pasted text",
       {Ev(Kind::ClickText, Ctl::Combo, 50), KeyEv(Key::Home), Ev(Kind::Paste, Ctl::None, 0, u" д"),
        Ev(Kind::Type, Ctl::None, 0, u"ж")}},
      {"leaving the colour list holding an item's text picks nothing",
       {Ev(Kind::PickItem, Ctl::Combo, 1), Ev(Kind::Paste, Ctl::None, 0, u"Синий"),
        KeyEv(Key::Tab)}},
      {"a tab clicked after the page was changed by key shows its page",
       {Ev(Kind::ClickTab, Ctl::Tabs, 1), KeyEv(Key::Left), Ev(Kind::ClickTab, Ctl::Tabs, 1)}},
      {"Enter in the colour list picks nothing",
       {Ev(Kind::PickItem, Ctl::Combo, 1), Ev(Kind::Paste, Ctl::None, 0, u"Синий"),
        KeyEv(Key::Return)}},
      {"each arrow in the dropped list selects at once and Escape keeps it",
       {Ev(Kind::ClickText, Ctl::Combo, 50), KeyEv(Key::F4), KeyEv(Key::Down), KeyEv(Key::Down),
        KeyEv(Key::Escape), KeyEv(Key::F4), KeyEv(Key::Up), KeyEv(Key::Return)}},
      {"a click on a spin button hands the keys to its field",
       {Ev(Kind::Click, Ctl::SpinUp), KeyEv(Key::Up), Ev(Kind::Type, Ctl::None, 0, u"9")}},
      {"arrows on buttons and check boxes follow the tab order",
       {Ev(Kind::Click, Ctl::Button1), KeyEv(Key::Down), Ev(Kind::Type, Ctl::None, 0, u"x"),
        KeyEv(Key::Tab), KeyEv(Key::Tab), KeyEv(Key::Tab), KeyEv(Key::Tab), KeyEv(Key::Right),
        KeyEv(Key::Up), KeyEv(Key::Space)}},
      {"F4 closes the list it dropped down, and the caret keys are the field's again",
       {Ev(Kind::ClickText, Ctl::Combo, 50), KeyEv(Key::F4), KeyEv(Key::F4), KeyEv(Key::Right),
        KeyEv(Key::Return)}},
      {"Enter in the dropped list keeps what typing completed, selection and all",
       {Ev(Kind::ClickText, Ctl::Edit2, 50), KeyEv(Key::Tab, true), KeyEv(Key::F4),
        Ev(Kind::Type, Ctl::None, 0, u"р"), KeyEv(Key::Return)}},
      {"the wheel over the focused spin field steps it",
       {Ev(Kind::ClickText, Ctl::Edit2, 50), Ev(Kind::Wheel, Ctl::Edit2, 2),
        Ev(Kind::Wheel, Ctl::Edit2, -1)}},
      {"the wheel over the focused slider moves it, one notification a notch",
       {Ev(Kind::Drag, Ctl::Track, 20), Ev(Kind::Wheel, Ctl::Track, -2),
        Ev(Kind::Wheel, Ctl::Track, 1)}},
      {"the wheel over the focused colour list steps its items",
       {Ev(Kind::ClickText, Ctl::Combo, 50), Ev(Kind::Wheel, Ctl::Combo, -2),
        Ev(Kind::Wheel, Ctl::Combo, 1)}},
      {"the lock's action locks, and a click then releases it",
       {Ev(Kind::Act, Ctl::CheckBox2), Ev(Kind::Click, Ctl::CheckBox2)}},
      {"the locked controls refuse assistive technology",
       {Ev(Kind::Click, Ctl::CheckBox2), Ev(Kind::SetValue, Ctl::Track, 45),
        Ev(Kind::SetText, Ctl::Edit1, 0, u"Петя"), Ev(Kind::SetText, Ctl::Combo, 0, u"Черный"),
        Ev(Kind::Act, Ctl::Combo), Ev(Kind::SelectItem, Ctl::Combo, 4),
        Ev(Kind::Act, Ctl::Edit2, 1), Ev(Kind::Click, Ctl::CheckBox2)}},
      {"the spin field's steps and values report only new positions",
       {Ev(Kind::SetText, Ctl::Edit2, 0, u"20"), Ev(Kind::Act, Ctl::Edit2, 1),
        Ev(Kind::SetValue, Ctl::Edit2, 21), Ev(Kind::SetValue, Ctl::Edit2, 3),
        Ev(Kind::Act, Ctl::Edit2, -1)}},
      {"texts inserted and deleted in the fields run their rules",
       {TextEv(Kind::InsertText, Ctl::Edit1, 0, u"Оля"),
        TextEv(Kind::DeleteText, Ctl::Edit1, 1, {}, 1),
        TextEv(Kind::InsertText, Ctl::Combo, 0, u"С"),
        TextEv(Kind::DeleteText, Ctl::Combo, 0, {}, 1),
        Ev(Kind::SetText, Ctl::Combo, 0, u"Синий")}},
      {"a focused field locked by the lock's action hands the focus on",
       {Ev(Kind::ClickText, Ctl::Edit1, 50), Ev(Kind::Act, Ctl::CheckBox2),
        Ev(Kind::Act, Ctl::CheckBox2), Ev(Kind::Type, Ctl::None, 0, u"x")}},
      {"Space on a radio button that a neighbour's action left unselected selects it",
       {Ev(Kind::Click, Ctl::Radio1), Ev(Kind::Act, Ctl::Radio2), KeyEv(Key::Space)}},
      {"the list's action drops it down with the focus, and closes it",
       {Ev(Kind::Act, Ctl::Combo), KeyEv(Key::Down), Ev(Kind::Act, Ctl::Combo), KeyEv(Key::Up)}},
      {"the wheel with Ctrl or Shift held steps neither the slider nor the list",
       {Ev(Kind::Drag, Ctl::Track, 20), WheelEv(Ctl::Track, -2, false, true),
        WheelEv(Ctl::Track, 1, true, false), Ev(Kind::ClickText, Ctl::Combo, 50),
        WheelEv(Ctl::Combo, -1, true, false), WheelEv(Ctl::Combo, 1, false, true)}},
  };
  for (const Row& row : rows) {
    // ADD_FAILURE does not leave the function, so the rows after a failing one are still played.
    if (auto f = Play(row.events, open))
      ADD_FAILURE() << row.what << ", after event " << f->at + 1 << ":\n" << f->diff;
  }
}

void CheckRandomRun(const WindowFactory& open, long long defaultCount) {
  // The seed repeats a run only with the same way of drawing: a changed list, limit or order of
  // draws in Generate gives other events, and so may another standard library, whose distributions
  // can differ.
  const auto seed = static_cast<uint64_t>(EnvOr("TARVELON_SEED", 20261222));
  const auto count = static_cast<size_t>(EnvOr("TARVELON_EVENTS", defaultCount));
  std::mt19937_64 rng(seed);
  std::vector<Event> events;
  auto startTime = std::chrono::steady_clock::now();

  std::optional<Failure> failure;
  {
    // The window lives in this block only, so it is destroyed before Shrink opens its own.
    std::unique_ptr<Window> w = open();
    // A failed ASSERT returns from the whole function, so neither the counts nor a shortened list
    // follow.
    ASSERT_TRUE(w->Ok()) << "the window did not come up";
    PageModel m;
    m.SetCaretKeysCollapse(w->CaretKeysCollapse());
    std::string d = w->Compare(m.S());
    ASSERT_EQ(d, "") << "at start";
    for (size_t i = 0; i < count && !failure; ++i) {
      Event e = Generate(rng, m, w->TakesAssistiveInput());
      // Recorded before it is performed, so that the event that goes wrong is the last in the list
      // handed to Shrink.
      events.push_back(e);
      m.Apply(e, w->Perform(e));
      if (std::string diff = w->Compare(m.S()); !diff.empty()) failure = Failure{i, diff};
    }
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
  std::printf("%zu events, seed %llu, %.1f s:", events.size(),
              static_cast<unsigned long long>(seed), seconds);
  // The names stand in the order of Kind, whose value is the index below. A kind added there needs
  // its name at the same place here, or the counting would run past the array.
  static const char* const kinds[] = {
      "clicks",    "clicks into text", "colour picks",  "tab clicks",    "bar clicks", "drags",
      "keys",      "letters",          "pastes",        "wheel turns",   "actions",    "values set",
      "texts set", "texts inserted",   "texts deleted", "items selected"};
  size_t perKind[std::size(kinds)] = {};
  for (const Event& e : events) ++perKind[static_cast<size_t>(e.kind)];
  for (size_t k = 0; k < std::size(kinds); ++k) std::printf(" %zu %s", perKind[k], kinds[k]);
  std::printf("\n");
  if (!failure) return;

  std::vector<Event> shortest = Shrink(events, 3000, open);
  std::ostringstream report;
  // This number counts in the long run, which the seed repeats, not in the shortened list printed
  // after it.
  report << "the window differs from the model after event " << failure->at + 1 << " (seed " << seed
         << "):\n"
         << failure->diff << "shortest list that goes wrong (" << shortest.size() << " events):\n";
  for (size_t i = 0; i < shortest.size(); ++i)
    report << "  " << i + 1 << ". " << Describe(shortest[i]) << "\n";
  // Shrink returns only events, and the short list may fail differently from the long run, so it
  // is played once more to show its own difference.
  if (auto f = Play(shortest, open)) report << "after it:\n" << f->diff;
  ADD_FAILURE() << report.str();
}

}  // namespace model
