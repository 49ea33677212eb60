#pragma once
// A reference model of the main window's first page and Label1, written from
// the window's documented rules alone: it includes nothing of the component
// library, so an expected value never comes from the code under test.
// Each user event changes the model the way the rules say; the test then
// compares the real window with it.
#include <cstdint>
#include <string>
#include <vector>

namespace model {

using Text = std::u16string;

// The controls a user can aim at, the two spin buttons, and the labels and
// the group box, where a click does nothing.
enum class Ctl {
  Tabs,
  Button1,
  Edit1,
  Combo,
  Edit2,
  Track,
  CheckBox1,
  CheckBox2,
  Radio1,
  Radio2,
  Radio3,
  Button2,
  SpinUp,
  SpinDown,
  Label1,
  Label2,
  Label3,
  Label4,
  Label5,
  GroupBox1,
  Label6,
  Label7,
  None,
};
const char* Name(Ctl c);  // the component's name ("Edit1"), "SpinUp" for a spin button

enum class Key {
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Space,
  Return,
  Backspace,
  Escape,
  F4
};
const char* Name(Key k);

// One user action. Click and ClickText aim at a control; ClickText lands in
// a text field, where the platform puts the caret (the test reads it back);
// PickItem opens the colour list with the mouse and picks an item; ClickTab
// clicks a page's tab; Groove clicks the slider's bar left (value 0) or
// right (1) of its handle; Drag drags the handle to a position; Wheel turns
// the mouse wheel over a control by value notches (positive away).
//
// The rest come from assistive technology, not from the keys or the mouse:
// Act does a control's action (value 1 and -1: its increase and decrease
// actions); SetValue sets a slider's or spin field's value; SetText sets a
// field's whole text; InsertText puts text in at position value; DeleteText
// takes count characters out from position value; SelectItem selects an
// item of the colour list (value is its index).
enum class Kind {
  Click,
  ClickText,
  PickItem,
  ClickTab,
  Groove,
  Drag,
  Press,
  Type,
  Paste,
  Wheel,
  Act,
  SetValue,
  SetText,
  InsertText,
  DeleteText,
  SelectItem,
};
bool IsAssistive(Kind k);

struct Event {
  Kind kind = Kind::Click;
  Ctl target = Ctl::None;
  Key key = Key::Tab;
  bool shift = false;
  bool ctrl = false;
  int value = 0;
  int count = 0;
  Text text;
};
std::string Describe(const Event& e);

struct Carets;

// A one-line text field: its text, the caret, and the other end of the selection.
struct Line {
  Text text;
  int caret = 0;
  int anchor = 0;
  int SelStart() const { return caret < anchor ? caret : anchor; }
  int SelEnd() const { return caret < anchor ? anchor : caret; }
  void Replace(const Text& s);  // typing or pasting over the selection
  bool Backspace();             // false when nothing was deleted
  void Move(Key k);             // Home, End, Left, Right
  void SelectAll();
  void Take(const Carets& carets);  // where the platform put the caret
  void Set(const Text& s);          // set by the program: caret at the end
};

// Colours in the platform's encoding.
constexpr uint32_t kBtnFace = 0x8000000F, kBlack = 0x000000, kWhite = 0xFFFFFF, kYellow = 0x00FFFF,
                   kLime = 0x00FF00, kFuchsia = 0xFF00FF, kBlue = 0xFF0000;

struct State {
  int page = 0;
  Ctl focus = Ctl::Tabs;
  Line edit1, edit2, combo;
  int comboIndex = 0;
  bool dropped = false;  // the colour list's list is dropped down
  int track = 18;
  int spin = 14;          // the spin buttons' position
  int spinReported = 14;  // the last position they raised an event for
  bool checkBox1 = false;
  bool locked = false;  // CheckBox2
  Ctl radio = Ctl::Radio3;
  // Label1
  Text caption = u"Нажми слева на кнопку!";
  uint32_t background = kBtnFace;
  uint32_t fontColor = kBlack;
  int fontSize = 14;
  int left = 168;
  int top = 8;
  bool visible = true;
  Text label6 = u"А здесь элементов управления нет!!!";
};

// Where the platform put a field's caret: after a click into the field,
// after Up or Down in Edit1 (caret keys on some platforms, nothing on
// others), and in Edit2 after the spin buttons wrote their number into it.
// Carets are the toolkit's business; the rules say nothing about them.
struct Carets {
  int caret = 0, anchor = 0;            // the field the focus is in after the event
  int edit2Caret = 0, edit2Anchor = 0;  // Edit2, after the event
};

class PageModel {
 public:
  PageModel();
  const State& S() const { return s_; }

  // Whether the control is on the page shown now.
  bool Showing(Ctl c) const;
  // Whether the control takes input: shown, and not locked.
  bool Usable(Ctl c) const;
  // The stops Tab walks through, in order.
  std::vector<Ctl> TabStops() const;

  // Applies one event.
  void Apply(const Event& e, const Carets& carets);

  // What Label1 shows for its caption: "&x" underlines x, "&&" is one "&".
  static Text Displayed(const Text& caption);
  static Text Greeting(const Text& name);
  static const std::vector<Text>& Items();

 private:
  void Click(Ctl c, const Carets& carets);
  // What a click on a button, check box or radio button does besides
  // giving it the focus; what its action does.
  void Activate(Ctl c);
  // What assistive technology does (Act to SelectItem).
  void Assist(const Event& e, const Carets& carets);
  void SetText(Ctl c, const Text& t, int caret, const Carets& carets);
  void Press(const Event& e, const Carets& carets);
  void Type(const Text& t);
  void Paste(const Text& t);
  void EditChanged();
  void ComboPicked(int index);
  void ComboSelect(int index);  // by completion: the event only if it changed
  void ComboStep(bool up);      // Up or Down: the item before or after
  void Wheel(const Event& e, const Carets& carets);
  void Spin(bool up, const Carets& carets);
  void SpinTo(int position, const Carets& carets);
  void TrackTo(int position);
  void SetPage(int page);
  void SetLock(bool locked);
  void Focus(Ctl c);
  void FocusByTab(Ctl c);
  Line* Field(Ctl c);

  State s_;
};

}  // namespace model
