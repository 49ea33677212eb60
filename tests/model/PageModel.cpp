#include "tests/model/PageModel.h"

#include <algorithm>
#include <string_view>

namespace model {

namespace {

// Turns UTF-16 into UTF-8 for the readable event descriptions.
std::string Utf8(const Text& t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    uint32_t c = t[i];
    // Two surrogate units make one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600. The ++i consumes the second unit so that the loop doesn't encode it again. A high
    // unit that ends the text has no partner to read and falls to the three-byte branch.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < t.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (t[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Lower case for Latin and Cyrillic letters, for matching typed text with items.
char16_t Lower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= u'А' && c <= u'Я') return static_cast<char16_t>(c + 32);
  // Ё lies outside the А to Я block and isn't 32 below its small letter, so the range test above
  // can't cover it.
  if (c == u'Ё') return u'ё';
  return c;
}

// Ignores case. The size test comes first so that item[i] stays in range; an empty prefix matches
// any item.
bool BeginsWith(const Text& item, const Text& prefix) {
  if (prefix.size() > item.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(item[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

// The number in a field, if it holds one. The rule: spaces may stand on
// either side of an optional sign and one or more decimal digits, and the
// value is a 32-bit signed integer (-2147483648 to 2147483647). The range is
// checked on the digits themselves, against the digits of its two ends.
bool Number(const Text& t, long long& value) {
  const std::u16string_view text(t.data(), t.size());
  size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return false;
  // Only outer spaces are trimmed. A space after the sign or between digits stays in the body and
  // fails the digit test, so " -5 " is a number and "- 5" is not.
  std::u16string_view body = text.substr(first, text.find_last_not_of(u' ') - first + 1);
  const bool negative = body.front() == u'-';
  if (body.front() == u'-' || body.front() == u'+') body.remove_prefix(1);
  auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  if (body.empty() || !std::all_of(body.begin(), body.end(), isDigit)) return false;
  // Leading zeros go first, because the range test compares lengths: "0000000000012" is long but
  // small. A field of zeros alone becomes "0".
  size_t significant = body.find_first_not_of(u'0');
  std::u16string_view digits =
      significant == std::u16string_view::npos ? u"0" : body.substr(significant);
  const std::u16string_view end = negative ? u"2147483648" : u"2147483647";
  // With equal lengths, comparing the digits as text orders them as numbers. So "2147483648"
  // passes after a minus and fails without one, and at most ten digits reach the loop below, which
  // long long holds with room to spare.
  if (digits.size() > end.size() || (digits.size() == end.size() && digits > end)) return false;
  value = 0;
  for (char16_t d : digits) value = value * 10 + (d - u'0');
  if (negative) value = -value;
  return true;
}

Text Decimal(int v) {
  std::string s = std::to_string(v);
  return Text(s.begin(), s.end());
}

// Indexed by the item's position in Items(); the two lists must keep the same order and length.
const uint32_t kBackgrounds[] = {kBtnFace, kBlack, kLime, kFuchsia, kBlue};

// Written as exclusions, so a control added to Ctl counts as being on the first page unless it is
// listed here.
bool OnPageOne(Ctl c) {
  return c != Ctl::Button2 && c != Ctl::Label6 && c != Ctl::Label7 && c != Ctl::Tabs &&
         c != Ctl::None;
}
bool IsRadio(Ctl c) { return c == Ctl::Radio1 || c == Ctl::Radio2 || c == Ctl::Radio3; }
// The controls the lock disables (the radio buttons through their group box).
bool Lockable(Ctl c) {
  // Button1 and CheckBox2 are left out, so the lock can still be switched off from CheckBox2.
  return c == Ctl::Edit1 || c == Ctl::Combo || c == Ctl::Edit2 || c == Ctl::SpinUp ||
         c == Ctl::SpinDown || c == Ctl::Track || c == Ctl::CheckBox1 || IsRadio(c);
}

}  // namespace

const char* Name(Ctl c) {
  switch (c) {
    case Ctl::Tabs:
      return "PageControl1";
    case Ctl::Button1:
      return "Button1";
    case Ctl::Edit1:
      return "Edit1";
    case Ctl::Combo:
      return "ComboBox1";
    case Ctl::Edit2:
      return "Edit2";
    case Ctl::Track:
      return "TrackBar1";
    case Ctl::CheckBox1:
      return "CheckBox1";
    case Ctl::CheckBox2:
      return "CheckBox2";
    case Ctl::Radio1:
      return "RadioButton1";
    case Ctl::Radio2:
      return "RadioButton2";
    case Ctl::Radio3:
      return "RadioButton3";
    case Ctl::Button2:
      return "Button2";
    case Ctl::SpinUp:
      return "SpinUp";
    case Ctl::SpinDown:
      return "SpinDown";
    case Ctl::Label1:
      return "Label1";
    case Ctl::Label2:
      return "Label2";
    case Ctl::Label3:
      return "Label3";
    case Ctl::Label4:
      return "Label4";
    case Ctl::Label5:
      return "Label5";
    case Ctl::GroupBox1:
      return "GroupBox1";
    case Ctl::Label6:
      return "Label6";
    case Ctl::Label7:
      return "Label7";
    case Ctl::None:
      break;
  }
  return "(none)";
}

// The table is indexed by the enum's numeric value, so its order must follow the declaration of
// Key.
const char* Name(Key k) {
  static const char* const names[] = {"Tab",    "Left",      "Right",  "Up",       "Down",
                                      "Home",   "End",       "PageUp", "PageDown", "Space",
                                      "Return", "Backspace", "Escape", "F4"};
  return names[static_cast<int>(k)];
}

std::string Describe(const Event& e) {
  auto quoted = [](const Text& t) {
    std::string s = Utf8(t.size() > 40 ? t.substr(0, 40) : t);
    if (t.size() > 40) s += "...(" + std::to_string(t.size()) + " chars)";
    return "\"" + s + "\"";
  };
  switch (e.kind) {
    case Kind::Click:
      return std::string("click ") + Name(e.target);
    case Kind::ClickText:
      return std::string("click into ") + Name(e.target);
    case Kind::PickItem:
      return "pick colour item " + std::to_string(e.value) + " with the mouse";
    case Kind::ClickTab:
      return "click tab " + std::to_string(e.value + 1);
    case Kind::Groove:
      return std::string("click the slider's bar ") + (e.value ? "right" : "left");
    case Kind::Drag:
      return "drag the slider to " + std::to_string(e.value);
    case Kind::Press:
      return std::string("key ") + (e.ctrl ? "Ctrl+" : "") + (e.shift ? "Shift+" : "") +
             Name(e.key);
    case Kind::Type:
      return "type " + quoted(e.text);
    case Kind::Paste:
      return "paste " + quoted(e.text);
    case Kind::Wheel:
      return "turn the wheel " + std::to_string(e.value) + " over " + Name(e.target) +
             (e.ctrl    ? " with Ctrl"
              : e.shift ? " with Shift"
                        : "");
    case Kind::Act:
      return std::string(e.value > 0   ? "increase action of "
                         : e.value < 0 ? "decrease action of "
                                       : "action of ") +
             Name(e.target);
    case Kind::SetValue:
      return std::string("set the value of ") + Name(e.target) + " to " + std::to_string(e.value);
    case Kind::SetText:
      return std::string("set the text of ") + Name(e.target) + " to " + quoted(e.text);
    case Kind::InsertText:
      return "insert " + quoted(e.text) + " into " + Name(e.target) + " at " +
             std::to_string(e.value);
    case Kind::DeleteText:
      return "delete " + std::to_string(e.count) + " from " + Name(e.target) + " at " +
             std::to_string(e.value);
    case Kind::SelectItem:
      return "select colour item " + std::to_string(e.value) + " by assistive technology";
  }
  return "?";
}

bool IsAssistive(Kind k) { return k >= Kind::Act; }

// ---------------------------------------------------------------------------

void Line::Replace(const Text& s) {
  // The start is saved before the text and caret change. With "abcd" and "bc" selected, replacing
  // by "X" gives "aXd" with the caret at 2; with nothing selected the text is simply inserted.
  int start = SelStart();
  text =
      text.substr(0, static_cast<size_t>(start)) + s + text.substr(static_cast<size_t>(SelEnd()));
  caret = anchor = start + static_cast<int>(s.size());
}

// Returns whether the text changed, so that Press can leave the caption alone when there was
// nothing to erase.
bool Line::Backspace() {
  if (caret != anchor) {
    Replace(u"");
    return true;
  }
  if (caret == 0) return false;
  text.erase(static_cast<size_t>(caret - 1), 1);
  anchor = --caret;
  return true;
}

void Line::Move(Key k) {
  // Caret keys are the toolkit's field's own, not the program's: Left and
  // Right drop the selection and move one character from the caret.
  int size = static_cast<int>(text.size());
  // Positions are clamped to the text, and other keys return before the anchor is touched, which
  // keeps their selection.
  switch (k) {
    case Key::Home:
      caret = 0;
      break;
    case Key::End:
      caret = size;
      break;
    case Key::Left:
      caret = std::max(0, caret - 1);
      break;
    case Key::Right:
      caret = std::min(size, caret + 1);
      break;
    default:
      return;
  }
  anchor = caret;
}

// Adopts a position found outside the model, for moves it doesn't work out itself: a click into
// text, or Up and Down in Edit1.
void Line::Take(const Carets& carets) {
  caret = carets.caret;
  anchor = carets.anchor;
}

void Line::SelectAll() {
  anchor = 0;
  caret = static_cast<int>(text.size());
}

void Line::Set(const Text& s) {
  text = s;
  caret = anchor = static_cast<int>(s.size());
}

// ---------------------------------------------------------------------------

PageModel::PageModel() {
  s_.edit2.Set(u"14");
  s_.combo.Set(Items()[0]);
}

const std::vector<Text>& PageModel::Items() {
  static const std::vector<Text> items = {u"Прозрачный", u"Черный", u"Травяной", u"Розовый",
                                          u"Синий"};
  return items;
}

Text PageModel::Greeting(const Text& name) { return u"Здравствуй, " + name + u"! Как дела???"; }

// Drops each "&" that has a character after it and keeps that character, so "&&" shows one "&" and
// a final "&" stays: "A&B&&C&" becomes "AB&C&".
Text PageModel::Displayed(const Text& caption) {
  Text out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

bool PageModel::Showing(Ctl c) const {
  if (c == Ctl::Tabs) return true;
  if (c == Ctl::Button2 || c == Ctl::Label6 || c == Ctl::Label7) return s_.page == 1;
  return OnPageOne(c) && s_.page == 0;
}

// The common gate for input: a control must be on the current page and not disabled by the lock.
bool PageModel::Usable(Ctl c) const { return Showing(c) && !(s_.locked && Lockable(c)); }

// The list is never empty, since the tabs are always in it; SetLock's front() and the modulo in
// Press depend on that.
std::vector<Ctl> PageModel::TabStops() const {
  // The page control first, then the page's controls in tab order; of the
  // radio buttons only the selected one. Disabled controls are skipped.
  std::vector<Ctl> stops = {Ctl::Tabs};
  if (s_.page == 1) {
    stops.push_back(Ctl::Button2);
    return stops;
  }
  for (Ctl c : {Ctl::Button1, Ctl::Edit1, Ctl::Combo, Ctl::Edit2, Ctl::Track, Ctl::CheckBox1,
                Ctl::CheckBox2, s_.radio}) {
    if (Usable(c)) stops.push_back(c);
  }
  return stops;
}

// Gives null for controls without text. The pointer leads into s_, so edits through it change the
// model's state.
Line* PageModel::Field(Ctl c) {
  if (c == Ctl::Edit1) return &s_.edit1;
  if (c == Ctl::Edit2) return &s_.edit2;
  if (c == Ctl::Combo) return &s_.combo;
  return nullptr;
}

// A dropped-down list closes when the focus goes elsewhere.
void PageModel::Focus(Ctl c) {
  if (c != s_.focus) s_.dropped = false;
  s_.focus = c;
}

// Arriving by keyboard selects the whole text, so the next typed character replaces it; Focus
// alone leaves the caret as it was.
void PageModel::FocusByTab(Ctl c) {
  Focus(c);
  if (Line* field = Field(c)) field->SelectAll();
}

void PageModel::SetPage(int page) {
  // Choosing the page already shown must not move the focus, hence the early return.
  if (page == s_.page) return;
  s_.page = page;
  // A focused control on the page that was hidden hands the focus to the tabs.
  Focus(Ctl::Tabs);
}

void PageModel::SetLock(bool locked) {
  s_.locked = locked;
  s_.visible = !locked;
  // A control that has just been disabled can't keep the focus, so it goes to the first stop, the
  // tabs.
  if (s_.focus != Ctl::None && !Usable(s_.focus)) s_.focus = TabStops().front();
}

void PageModel::EditChanged() {
  // An emptied field clears the caption instead of greeting an empty name.
  s_.caption = s_.edit1.text.empty() ? Text() : Greeting(s_.edit1.text);
}

// Takes the item over completely: index, text, selection and colour. The index must be 0 to 4, as
// it isn't checked here.
void PageModel::ComboPicked(int index) {
  s_.comboIndex = index;
  s_.combo.Set(Items()[static_cast<size_t>(index)]);
  s_.combo.SelectAll();
  s_.background = kBackgrounds[index];
}

// Leaves the text alone, because Type has already completed it with a selection of its own that
// ComboPicked would overwrite.
void PageModel::ComboSelect(int index) {
  if (index == s_.comboIndex) return;
  s_.comboIndex = index;
  s_.background = kBackgrounds[index];
}

void PageModel::ComboStep(bool up) {
  // From no selection either arrow selects the first item.
  int next = s_.comboIndex < 0 ? 0
             : up              ? std::max(s_.comboIndex - 1, 0)
                               : std::min(s_.comboIndex + 1, 4);
  if (next != s_.comboIndex) ComboPicked(next);
}

// A notch away from the user acts as Up, towards as Down. The field with
// spin buttons takes it only while it has the focus. With Ctrl or Shift held
// it moves nothing.
void PageModel::Wheel(const Event& e, const Carets& carets) {
  bool up = e.value > 0;
  int notches = std::min(e.value < 0 ? -e.value : e.value, 10);
  if (!Usable(e.target) || e.ctrl || e.shift) return;
  for (int n = 0; n < notches; ++n) {
    if (e.target == Ctl::Edit2 && s_.focus == Ctl::Edit2) Spin(up, carets);
    if (e.target == Ctl::Track) TrackTo(s_.track + (up ? -1 : 1));
    if (e.target == Ctl::Combo) ComboStep(up);
  }
}

void PageModel::Spin(bool up, const Carets& carets) {
  // A press starts from the number the field shows (typed ones included),
  // brought into the range; from the last position if it holds no number.
  long long typed = 0;
  // Clamping comes before the step: "30" counts as 24, and Up stays at 24, while "7" counts as 8,
  // and Up gives 9.
  long long from = Number(s_.edit2.text, typed) ? std::clamp(typed, 8LL, 24LL) : s_.spin;
  s_.spin = static_cast<int>(std::clamp(from + (up ? 1 : -1), 8LL, 24LL));
  s_.edit2.text = Decimal(s_.spin);
  // The text was rewritten, so the old caret may no longer fit; the new one is taken from the
  // event's carets.
  s_.edit2.caret = carets.edit2Caret;
  s_.edit2.anchor = carets.edit2Anchor;
  // The font follows only a changed number. Up at 24 rewrites the field as "24" but reports
  // nothing, so fontSize stays.
  if (s_.spin == s_.spinReported) return;
  s_.spinReported = s_.spin;
  s_.fontSize = s_.spin;
}

// A position set directly: the field shows it, and the size follows when it
// is other than the last one reported.
void PageModel::SpinTo(int position, const Carets& carets) {
  s_.spin = std::clamp(position, 8, 24);
  s_.edit2.text = Decimal(s_.spin);
  s_.edit2.caret = carets.edit2Caret;
  s_.edit2.anchor = carets.edit2Anchor;
  if (s_.spin == s_.spinReported) return;
  s_.spinReported = s_.spin;
  s_.fontSize = s_.spin;
}

void PageModel::TrackTo(int position) {
  // Callers may pass positions beyond the ends; clamping here keeps the track in 0 to 50 and left
  // in 150 to 200.
  s_.track = std::clamp(position, 0, 50);
  s_.left = s_.track + 150;
}

void PageModel::Click(Ctl c, const Carets& carets) {
  if (!Usable(c)) return;
  switch (c) {
    case Ctl::SpinUp:
    case Ctl::SpinDown:
      // The press hands the keyboard to the field, its whole text selected.
      Spin(c == Ctl::SpinUp, carets);
      FocusByTab(Ctl::Edit2);
      return;
    case Ctl::Button1:
    case Ctl::Button2:
    case Ctl::CheckBox1:
    case Ctl::CheckBox2:
    case Ctl::Radio1:
    case Ctl::Radio2:
    case Ctl::Radio3:
      Focus(c);
      Activate(c);
      return;
    default:
      return;
  }
}

void PageModel::Activate(Ctl c) {
  switch (c) {
    case Ctl::Button1:
      s_.caption = u"Ты нажал на кнопку! Молодец!!!";
      break;
    case Ctl::Button2:
      s_.label6 = u"Я согласен с тобой!!!!!!!";
      break;
    case Ctl::CheckBox1:
      s_.checkBox1 = !s_.checkBox1;
      s_.top = s_.checkBox1 ? 320 : 8;
      break;
    case Ctl::CheckBox2:
      SetLock(!s_.locked);
      break;
    case Ctl::Radio1:
    case Ctl::Radio2:
    case Ctl::Radio3:
      if (s_.radio != c) {
        s_.radio = c;
        s_.fontColor = c == Ctl::Radio1 ? kWhite : c == Ctl::Radio2 ? kYellow : kBlack;
      }
      break;
    default:
      break;
  }
}

// Assistive technology acts only on what a click could reach: a control that
// is shown and not locked. It moves no focus, except to the colour list that
// its action drops down, which takes the keys.
void PageModel::Assist(const Event& e, const Carets& carets) {
  const Ctl c = e.target;
  if (!Usable(c)) return;
  switch (e.kind) {
    case Kind::Act:
      if (c == Ctl::Edit2 && e.value != 0) return Spin(e.value > 0, carets);
      if (c == Ctl::Track && e.value != 0) return TrackTo(s_.track + (e.value > 0 ? 1 : -1));
      if (c == Ctl::Combo) {
        if (!s_.dropped) {
          Focus(Ctl::Combo);
          s_.combo.SelectAll();
        }
        s_.dropped = !s_.dropped;
        return;
      }
      if (e.value == 0) Activate(c);
      return;
    case Kind::SetValue:
      if (c == Ctl::Track) TrackTo(e.value);
      if (c == Ctl::Edit2) SpinTo(e.value, carets);
      return;
    case Kind::SetText:
    case Kind::InsertText:
    case Kind::DeleteText: {
      Line* line = Field(c);
      if (!line) return;
      // The edit is of the text the field holds, its ends kept inside it.
      const int size = static_cast<int>(line->text.size());
      const int start = std::clamp(e.kind == Kind::SetText ? 0 : e.value, 0, size);
      const int end = e.kind == Kind::SetText      ? size
                      : e.kind == Kind::DeleteText ? std::clamp(start + e.count, start, size)
                                                   : start;
      const Text with = e.kind == Kind::DeleteText ? Text() : e.text;
      Text text = line->text.substr(0, static_cast<size_t>(start)) + with +
                  line->text.substr(static_cast<size_t>(end));
      return SetText(c, text, start + static_cast<int>(with.size()), carets);
    }
    case Kind::SelectItem:
      if (c == Ctl::Combo && e.value >= 0 && e.value < 5) ComboPicked(e.value);
      return;
    default:
      return;
  }
}

// A text set as a whole is an edit by the user: the name greets, even the
// same name again. The colour list takes an item's text as that item picked,
// and any other text as typed with no item selected, the caret after what
// was put in. Where the caret of a plain field goes is the toolkit's.
void PageModel::SetText(Ctl c, const Text& t, int caret, const Carets& carets) {
  if (c == Ctl::Combo) {
    for (size_t i = 0; i < Items().size(); ++i) {
      if (Items()[i] == t) return ComboPicked(static_cast<int>(i));
    }
    s_.combo.text = t;
    s_.combo.caret = s_.combo.anchor = std::min(caret, static_cast<int>(t.size()));
    s_.comboIndex = -1;
    return;
  }
  Line& line = *Field(c);
  line.Set(t);
  if (s_.focus == c) line.Take(carets);
  if (c == Ctl::Edit1) EditChanged();
}

void PageModel::Type(const Text& t) {
  Ctl f = s_.focus;
  if (!Usable(f)) return;
  if (f == Ctl::Edit1) {
    s_.edit1.Replace(t);
    EditChanged();
  } else if (f == Ctl::Edit2) {
    s_.edit2.Replace(t);
  } else if (f == Ctl::Combo) {
    // The typed text with the text before it, if it begins an item, selects
    // the first such item and completes the text, the rest shown selected.
    Line& line = s_.combo;
    // Anything after the selection start is dropped for the match. With "Синий" fully selected,
    // typing "т" gives the prefix "т", which finds "Травяной".
    Text prefix = line.text.substr(0, static_cast<size_t>(line.SelStart())) + t;
    for (size_t i = 0; i < Items().size(); ++i) {
      if (!BeginsWith(Items()[i], prefix)) continue;
      line.text = Items()[i];
      // The selection runs from the typed part to the end, here 1 to 8. A following "р" then
      // replaces the completed tail and is matched as "Тр".
      line.anchor = static_cast<int>(prefix.size());
      line.caret = static_cast<int>(line.text.size());
      ComboSelect(static_cast<int>(i));
      return;
    }
    line.Replace(t);
    s_.comboIndex = -1;  // the event comes with no item selected: no colour
  } else if (t == u" ") {
    // A typed space on a button, check box or other non-text control acts as the Space key. This
    // can't loop: Press calls Type only for the text fields, which are handled above. Empty carets
    // suffice, as only those fields and the spin buttons use them.
    Event space;
    space.kind = Kind::Press;
    space.key = Key::Space;
    Press(space, Carets{});
  }
}

void PageModel::Paste(const Text& t) {
  Ctl f = s_.focus;
  // An empty paste does nothing, not even erase the selection.
  if (!Usable(f) || t.empty()) return;
  if (f == Ctl::Edit1) {
    s_.edit1.Replace(t);
    EditChanged();
  } else if (f == Ctl::Edit2) {
    s_.edit2.Replace(t);
  } else if (f == Ctl::Combo) {
    // Pasted text isn't completed to an item, unlike typed text. The index is cleared even if the
    // text equals an item, and the background keeps its last colour.
    s_.combo.Replace(t);
    s_.comboIndex = -1;
  }
}

void PageModel::Press(const Event& e, const Carets& carets) {
  if (e.key == Key::Tab) {
    if (e.ctrl) {
      SetPage(1 - s_.page);  // two pages: next and previous are the same one
      return;
    }
    std::vector<Ctl> stops = TabStops();
    auto it = std::find(stops.begin(), stops.end(), s_.focus);
    int n = static_cast<int>(stops.size());
    int i = it == stops.end() ? (e.shift ? 0 : n - 1) : static_cast<int>(it - stops.begin());
    FocusByTab(stops[static_cast<size_t>((i + (e.shift ? n - 1 : 1)) % n)]);
    return;
  }
  Ctl f = s_.focus;
  if (!Usable(f)) return;
  Key k = e.key;
  switch (f) {
    case Ctl::Tabs:
      if (k == Key::Left) SetPage(std::max(0, s_.page - 1));
      if (k == Key::Right) SetPage(std::min(1, s_.page + 1));
      return;
    case Ctl::Button1:
    case Ctl::Button2:
    case Ctl::CheckBox1:
    case Ctl::CheckBox2: {
      bool button = f == Ctl::Button1 || f == Ctl::Button2;
      if (k == Key::Space || (button && k == Key::Return)) return Click(f, carets);
      // Arrows move along the tab order: Right and Down forward, Left and Up back.
      bool forward = k == Key::Right || k == Key::Down;
      if (!forward && k != Key::Left && k != Key::Up) return;
      std::vector<Ctl> stops = TabStops();
      auto it = std::find(stops.begin(), stops.end(), f);
      int n = static_cast<int>(stops.size());
      int i = static_cast<int>(it - stops.begin());
      FocusByTab(stops[static_cast<size_t>((i + (forward ? 1 : n - 1)) % n)]);
      return;
    }
    case Ctl::Radio1:
    case Ctl::Radio2:
    case Ctl::Radio3: {
      // Space selects the focused button, which an action may have left
      // unselected; the arrows select the one before or after.
      if (k == Key::Space) return Click(f, carets);
      int step = (k == Key::Down || k == Key::Right) ? 1
                 : (k == Key::Up || k == Key::Left)  ? -1
                                                     : 0;
      if (step == 0) return;
      int i = static_cast<int>(f) - static_cast<int>(Ctl::Radio1);
      Click(static_cast<Ctl>(static_cast<int>(Ctl::Radio1) + (i + step + 3) % 3), carets);
      return;
    }
    case Ctl::Track:
      switch (k) {
        case Key::Left:
        case Key::Up:
          TrackTo(s_.track - 1);
          break;
        case Key::Right:
        case Key::Down:
          TrackTo(s_.track + 1);
          break;
        case Key::PageUp:
          TrackTo(s_.track - 2);
          break;
        case Key::PageDown:
          TrackTo(s_.track + 2);
          break;
        case Key::Home:
          TrackTo(0);
          break;
        case Key::End:
          TrackTo(50);
          break;
        default:
          break;
      }
      return;
    case Ctl::Edit1:
    case Ctl::Edit2:
    case Ctl::Combo: {
      Line& line = *Field(f);
      if (k == Key::Space) return Type(u" ");
      if (k == Key::Home || k == Key::End || k == Key::Left || k == Key::Right) return line.Move(k);
      if (k == Key::Backspace) {
        if (f == Ctl::Combo) {
          // Backspace clears the selection and the event comes with no item.
          line.Backspace();
          s_.comboIndex = -1;
          return;
        }
        if (line.Backspace() && f == Ctl::Edit1) EditChanged();
        return;
      }
      if (f == Ctl::Edit1 && (k == Key::Up || k == Key::Down)) return line.Take(carets);
      if (f == Ctl::Edit2 && (k == Key::Up || k == Key::Down)) return Spin(k == Key::Up, carets);
      if (f == Ctl::Combo) {
        // Each arrow selects at once, the list dropped down or not; F4 drops
        // it down or closes it, Enter and Escape close it keeping the item.
        if (k == Key::Up || k == Key::Down) ComboStep(k == Key::Up);
        if (k == Key::F4) s_.dropped = !s_.dropped;
        if (k == Key::F4 && s_.dropped) line.SelectAll();  // dropping it down selects the text
        if (k == Key::Return || k == Key::Escape) s_.dropped = false;
      }
      return;
    }
    default:
      return;
  }
}

void PageModel::Apply(const Event& e, const Carets& carets) {
  switch (e.kind) {
    case Kind::Click:
      Click(e.target, carets);
      break;
    case Kind::ClickText:
      if (Usable(e.target)) {
        Focus(e.target);
        Field(e.target)->Take(carets);
      }
      break;
    case Kind::PickItem:
      if (Usable(Ctl::Combo)) {
        Focus(Ctl::Combo);
        ComboPicked(e.value);
      }
      break;
    case Kind::ClickTab:
      Focus(Ctl::Tabs);
      SetPage(e.value);
      break;
    case Kind::Groove:
      if (Usable(Ctl::Track)) {
        Focus(Ctl::Track);
        TrackTo(s_.track + (e.value ? 2 : -2));
      }
      break;
    case Kind::Drag:
      if (Usable(Ctl::Track)) {
        Focus(Ctl::Track);
        TrackTo(e.value);
      }
      break;
    case Kind::Press:
      Press(e, carets);
      break;
    case Kind::Type:
      Type(e.text);
      break;
    case Kind::Paste:
      Paste(e.text);
      break;
    case Kind::Wheel:
      Wheel(e, carets);
      break;
    case Kind::Act:
    case Kind::SetValue:
    case Kind::SetText:
    case Kind::InsertText:
    case Kind::DeleteText:
    case Kind::SelectItem:
      Assist(e, carets);
      break;
  }
}

}  // namespace model
