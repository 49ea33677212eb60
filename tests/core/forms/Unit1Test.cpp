// The main window built from its real definition on a toolkit-free platform:
// starting state, tab order, and each handler driven through the input funnel.
#include "forms/Unit1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FakePlatform.h"
#include "tests/support/GoldenTree.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TreeDump.h"
#include "ui/core/Resources.h"
#include "ui/core/TApplication.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

using ui::Input;
using ui::InputKind;
using ui::Key;

// Gives each test a freshly built and shown main window on a fake platform, and helpers that feed
// it input as the native toolkit would report it. The helpers are static and reach the window
// through the global Form1, so they also work inside captureless lambdas in the step tables. Tests
// read the results back from the controls, mostly from Label1, which the handlers move, colour and
// rewrite.
class Unit1Test : public ::testing::Test {
 protected:
  // The platform goes in first, because the resources and the form are then set up on top of it. A
  // fatal failure here makes GoogleTest skip the test body, so the tests may use Form1 without
  // checking it for null. The failure message carries the first error the platform recorded, if
  // there is one.
  void SetUp() override {
    platform = &ui::testing::InstallFakePlatform();
    ui::RegisterEmbeddedResources();
    Application->SetTitle(u"Тарвелон");
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr) << (platform->errors.empty() ? "" : platform->errors[0]);
    Form1->Show();
  }
  // Destroys the form and leaves Form1 null, so the next SetUp builds from the definition and not
  // from what this test changed. It runs even when the test has already called Reset itself.
  void TearDown() override { Application->Reset(); }

  static void Click(TControl* c) { c->HandleInput(ui::MakeInput(InputKind::Click)); }
  // Inside the fixture the bare name Key means this function, so the enumeration must be written
  // ui::Key where a type is wanted. Key::Down still works in the tests, because name lookup before
  // "::" passes over functions. The key goes straight to the given control, whether or not it has
  // the focus.
  static void Key(TControl* c, ui::Key key) {
    Input in = ui::MakeInput(InputKind::KeyDown);
    in.key = key;
    c->HandleInput(in);
  }
  // Goes to the form and not to a control, since moving the focus is the form's work. That also
  // lets it be sent when no control has the focus, as after the focused one is deleted.
  static void Tab(bool shift = false, bool ctrl = false) {
    Input in = ui::MakeInput(InputKind::KeyDown);
    in.key = ui::Key::Tab;
    in.shift = shift;
    in.ctrl = ctrl;
    Form1->HandleInput(in);
  }
  // Reports the field's whole new content after an edit, not a single keystroke, so one call can
  // replace, shorten or empty the text.
  static void EditText(TControl* c, const String& text) {
    Input in = ui::MakeInput(InputKind::TextEdited);
    in.text = text;
    c->HandleInput(in);
  }
  // Types into the colour list as the native field had it: text and selection.
  static void TypeInCombo(const String& typed) {
    Input in = ui::MakeInput(InputKind::Char);
    in.text = typed;
    in.editText = Form1->ComboBox1->Text();
    // The selection has to go along, since a typed character replaces it. After a completion the
    // added rest is selected, and without these two values the next letter would be joined to the
    // completed word and match nothing.
    in.selStart = Form1->ComboBox1->SelStart();
    in.selLength = Form1->ComboBox1->SelLength();
    Form1->ComboBox1->HandleInput(in);
  }
  // Sends text and selection as they stand, so after a completion the key removes the selected
  // rest and not the last letter: "Синий" with four letters selected from position 1 becomes "С".
  static void BackspaceInCombo() {
    Input in = ui::MakeInput(InputKind::KeyDown);
    in.key = ui::Key::Backspace;
    in.editText = Form1->ComboBox1->Text();
    in.selStart = Form1->ComboBox1->SelStart();
    in.selLength = Form1->ComboBox1->SelLength();
    Form1->ComboBox1->HandleInput(in);
  }
  // Gives a name even when nothing is focused, so a lost focus shows up as a readable mismatch and
  // not as a null dereference.
  static std::string Focused() {
    return Form1->ActiveControl() ? Form1->ActiveControl()->Name() : "(none)";
  }

  // Set by SetUp and not owned here. Tests read what the program did to its surroundings from it,
  // such as the errors shown and the request to end.
  ui::testing::FakePlatform* platform = nullptr;
};

// The shown window holds every starting value of the golden dump (which the
// golden test compares with the tree as loaded), its own place aside: showing
// centres it.
TEST_F(Unit1Test, StartsFromTheDefinitionsValues) {
  const auto shown = ui::testing::ParseTreeDump(ui::testing::DumpTree(*Form1));
  const auto& golden = ui::testing::GoldenTree();
  // Fatal, because the loop below indexes both lists by the golden one's size. The form is an
  // entry of the dump but not one of its own components, hence the 1 added in the next check.
  ASSERT_EQ(shown.size(), golden.size());
  EXPECT_EQ(Form1->Components().size() + 1, golden.size()) << "every component is in the tree";
  for (size_t i = 0; i < golden.size(); ++i) {
    SCOPED_TRACE(golden[i].name);
    EXPECT_EQ(shown[i].name, golden[i].name);
    EXPECT_EQ(shown[i].className, golden[i].className);
    EXPECT_EQ(shown[i].parent, golden[i].parent);
    // Copies, because the form's bounds are erased from both sides before comparing. The golden
    // entries are shared, so they must not be changed.
    auto want = golden[i].lines, got = shown[i].lines;
    // Entry 0 is the form. Its bounds line mixes place and size, and the place changes on showing,
    // so the size is checked on its own against the client area and the line is then left out.
    if (i == 0) {
      EXPECT_EQ(Form1->ClientWidth(), golden[0].Width());
      EXPECT_EQ(Form1->ClientHeight(), golden[0].Height());
      EXPECT_TRUE(Form1->Visible());
      want.erase("bounds");
      got.erase("bounds");
    }
    EXPECT_EQ(got, want);
  }
  EXPECT_EQ(Focused(), "PageControl1") << "focus starts on the tab strip";
}

// The walk starts from the tab strip, so nine presses visit the other eight stops and come back to
// it. The radio group counts as one stop, held by RadioButton3, which is selected at the start.
TEST_F(Unit1Test, TabWalksTheDesignedOrderAndWraps) {
  const std::vector<std::string> order = {"Button1",   "Edit1",        "ComboBox1",
                                          "Edit2",     "TrackBar1",    "CheckBox1",
                                          "CheckBox2", "RadioButton3", "PageControl1"};
  for (const auto& name : order) {
    Tab();
    EXPECT_EQ(Focused(), name);
  }
  // The forward walk ended on PageControl1, the last name, so the backward one begins with the
  // name before it: RadioButton3 first, Button1 last.
  for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
    Tab(true);
    EXPECT_EQ(Focused(), *it);
  }
}

// A radio group has one tab stop, the selected button. Selecting RadioButton1 therefore makes it
// the stop after CheckBox2, where the unchanged window would give RadioButton3.
TEST_F(Unit1Test, TheTabStopMovesWithTheSelectedRadioButton) {
  Click(Form1->RadioButton1);
  Form1->CheckBox2->SetFocus();
  Tab();
  EXPECT_EQ(Focused(), "RadioButton1");
  // An arrow key moves the focus and the selection together, and the selection raises the button's
  // handler, which is why the label turns yellow without a click.
  Key(Form1->RadioButton1, ui::Key::Down);
  EXPECT_EQ(Focused(), "RadioButton2");
  EXPECT_TRUE(Form1->RadioButton2->Checked());
  EXPECT_EQ(Form1->Label1->Font().Color(), clYellow);
  Key(Form1->RadioButton2, ui::Key::Down);
  Key(Form1->RadioButton3, ui::Key::Down);
  EXPECT_EQ(Focused(), "RadioButton1") << "arrows wrap within the group";
  Key(Form1->RadioButton1, ui::Key::Up);
  EXPECT_EQ(Focused(), "RadioButton3");
}

// Each row names the control that gets the key and the one that must have the focus afterwards.
// The rows do not depend on one another, because page and focus are set anew before each key.
TEST_F(Unit1Test, ArrowsOnButtonsAndCheckBoxesFollowTheTabOrder) {
  struct Step {
    TControl* on;
    ui::Key key;
    const char* focus;
  } steps[] = {
      {Form1->Button1, Key::Down, "Edit1"},  // not ComboBox1, the next one created
      {Form1->CheckBox1, Key::Right, "CheckBox2"},  {Form1->CheckBox2, Key::Right, "RadioButton3"},
      {Form1->CheckBox2, Key::Up, "CheckBox1"},     {Form1->CheckBox1, Key::Left, "TrackBar1"},
      {Form1->Button1, Key::Left, "PageControl1"},  // wraps through the tab strip
      {Form1->Button2, Key::Right, "PageControl1"},
  };
  for (const auto& s : steps) {
    // Button2 is the one row on the second page. The page has to be active before the control is
    // focused, since a control on a hidden page cannot hold the focus.
    Form1->PageControl1->SetActivePage(s.on == Form1->Button2 ? Form1->TabSheet2
                                                              : Form1->TabSheet1);
    // The table holds plain TControl pointers, while SetFocus belongs to TWinControl. The cast is
    // not checked at run time, so a row may only name a control that can take the focus, never a
    // label.
    static_cast<ui::TWinControl*>(s.on)->SetFocus();
    Key(s.on, s.key);
    EXPECT_EQ(Focused(), s.focus) << s.on->Name() << " " << int(s.key);
  }
  // Runs after the whole table: a toggled CheckBox1 would have moved the label to 320, and a click
  // on Button1 would have changed its caption.
  EXPECT_EQ(Form1->Label1->Top(), 8) << "no check box toggled";
  EXPECT_EQ(Form1->Label1->Caption(), u"Нажми слева на кнопку!") << "no button clicked";
}

TEST_F(Unit1Test, EnterClicksTheFocusedButton) {
  Form1->Button1->SetFocus();
  Key(Form1->Button1, Key::Return);
  EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Key(Form1->Button2, Key::Return);
  EXPECT_EQ(Form1->Label6->Caption(), u"Я согласен с тобой!!!!!!!");
}

// With two pages, a step forward from the second and a step back from the first both wrap.
// Ctrl+Tab works from a field inside a page too, and the focus then goes to the tab strip, because
// the field it was in is no longer visible.
TEST_F(Unit1Test, CtrlTabChangesPagesAndWraps) {
  Form1->Edit1->SetFocus();
  Tab(false, true);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet2);
  EXPECT_EQ(Focused(), "PageControl1") << "focus leaves the hidden page";
  Tab(false, true);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1) << "wraps round";
  Tab(true, true);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet2);
  Tab();
  EXPECT_EQ(Focused(), "Button2");
  Tab();
  EXPECT_EQ(Focused(), "PageControl1");
}

// The odd rows guard the way the greeting is put together: "%d" must come through as plain text
// and not act as a format, blanks count as a name, and an empty field empties the label instead of
// greeting nobody.
TEST_F(Unit1Test, GreetingFollowsEveryEdit) {
  struct Step {
    String text;
    String label;
  } steps[] = {
      {u"А", u"Здравствуй, А! Как дела???"},     {u"Ан", u"Здравствуй, Ан! Как дела???"},
      {u"%d", u"Здравствуй, %d! Как дела???"},   {u"   ", u"Здравствуй,    ! Как дела???"},
      {u"a&b", u"Здравствуй, a&b! Как дела???"}, {u"", u""},
  };
  for (const auto& s : steps) {
    EditText(Form1->Edit1, s.text);
    EXPECT_EQ(Form1->Label1->Caption(), s.label) << ui::StringToUtf8(s.text);
  }
  // Measured with the label's own font, so the expected size follows the fake platform's metrics
  // and not a number written here.
  ui::Size space = platform->MeasureText(Form1->Label1->Font().Description(), u" ");
  EXPECT_EQ(Form1->Label1->Width(), space.width) << "an empty label keeps one space's width";
  EXPECT_EQ(Form1->Label1->Height(), space.height);
}

// In the shown text a single "&" disappears and marks the next character, while "&&" leaves one
// "&". The greeting's "Здравствуй, " takes positions 0 to 11, so "a" stands at 12 and the
// underlined "b" at 13.
TEST_F(Unit1Test, LabelShowsAmpersandAsUnderline) {
  EditText(Form1->Edit1, u"a&b&&c");
  EXPECT_EQ(Form1->Label1->Shown(), u"Здравствуй, ab&c! Как дела???");
  EXPECT_EQ(Form1->Label1->Underlines(), std::vector<int>{13});
  // A caption without "&" after one with: shown as it stands, nothing underlined.
  EditText(Form1->Edit1, u"ab");
  EXPECT_EQ(Form1->Label1->Shown(), u"Здравствуй, ab! Как дела???");
  EXPECT_TRUE(Form1->Label1->Underlines().empty());
}

TEST_F(Unit1Test, ButtonCongratulatesAndTypingGreetsAgain) {
  EditText(Form1->Edit1, u"Оля");
  Click(Form1->Button1);
  EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
  EditText(Form1->Edit1, u"Олят");
  EXPECT_EQ(Form1->Label1->Caption(), u"Здравствуй, Олят! Как дела???");
}

// The label sizes itself to its caption. The slider first puts it at 40 + 150 = 190, away from its
// starting place, so a resize that put it back there would be noticed.
TEST_F(Unit1Test, LabelResizesKeepingLeftAndTop) {
  Form1->TrackBar1->HandleInput(ui::MakeInput(InputKind::TrackNotify, 40));
  int before = Form1->Label1->Width();
  Click(Form1->Button1);
  EXPECT_GT(Form1->Label1->Width(), before);
  EXPECT_EQ(Form1->Label1->Left(), 190);
  EXPECT_EQ(Form1->Label1->Top(), 8);
}

TEST_F(Unit1Test, ColourListSetsBackground) {
  const TColor colours[] = {clBtnFace, clBlack, clLime, clFuchsia, clBlue};
  // Item 0 comes last because the window starts with it: picked first, it would pass even if the
  // handler did nothing. After item 4 it has to turn blue back into the button colour.
  for (int i : {1, 2, 3, 4, 0}) {
    Form1->ComboBox1->HandleInput(ui::MakeInput(InputKind::ItemPicked, i));
    EXPECT_EQ(Form1->Label1->Color(), colours[i]) << i;
    EXPECT_EQ(Form1->ComboBox1->Text(), Form1->ComboBox1->Items()[size_t(i)]);
  }
}

// The steps form one sequence, each starting from the text, selection and colour the last one
// left. Matching ignores case but takes over the item's own spelling. When no item matches, the
// index becomes -1 and the label keeps its last colour, as after Backspace, where "С" stays blue.
TEST_F(Unit1Test, ColourListCompletesTypedText) {
  struct Step {
    const char* what;
    std::function<void()> act;
    String text;
    int index;
    TColor colour;
  } steps[] = {
      {"whole text selected, first letter of Синий",
       [] {
         // A length of 100 is longer than any item, so it selects the whole text whatever it is at
         // that moment, and the typed letter replaces everything.
         Form1->ComboBox1->SetSelection(0, 100);
         TypeInCombo(u"с");
       },
       u"Синий", 4, clBlue},
      {"Backspace after completion", [] { BackspaceInCombo(); }, u"С", -1, clBlue},
      {"typing on completes to the same item again", [] { TypeInCombo(u"и"); }, u"Синий", 4,
       clBlue},
      {"lower-case first letter of Черный replaces the selection",
       [] {
         Form1->ComboBox1->SetSelection(0, 100);
         TypeInCombo(u"ч");
       },
       u"Черный", 1, clBlack},
      {"text that begins no item",
       [] {
         Form1->ComboBox1->SetSelection(0, 100);
         TypeInCombo(u"q");
       },
       u"q", -1, clBlack},
      {"Down picks the first item", [] { Key(Form1->ComboBox1, ui::Key::Down); }, u"Прозрачный", 0,
       clBtnFace},
      {"Down again the next", [] { Key(Form1->ComboBox1, ui::Key::Down); }, u"Черный", 1, clBlack},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(Form1->ComboBox1->Text(), s.text) << s.what;
    EXPECT_EQ(Form1->ComboBox1->ItemIndex(), s.index) << s.what;
    EXPECT_EQ(Form1->Label1->Color(), s.colour) << s.what;
  }
}

// Follows the dropped-down state, selection, colour and number of change events side by side.
// Arrows in the open list select at once and raise one event each. Opening and closing raise none,
// and Escape does not go back to the item that was selected before.
TEST_F(Unit1Test, DroppedListSelectsOnEveryArrowAndKeepsItWhenClosed) {
  int events = 0;
  // The form's own handler is kept and called from the counting one, because the label's colour,
  // checked in every row, is its work. The other tests that count events wrap their handlers in
  // the same way.
  auto handler = Form1->ComboBox1->OnChange;
  Form1->ComboBox1->OnChange = [&](ui::TObject* s) {
    ++events;
    handler(s);
  };
  // Returns a closure and does not send the key itself, so the table can be written out first and
  // its steps run later, in order. The next helper does the same for keys without Alt.
  auto alt = [](ui::Key key) {
    return [key] {
      Input in = ui::MakeInput(InputKind::KeyDown);
      in.key = key;
      in.alt = true;
      Form1->ComboBox1->HandleInput(in);
    };
  };
  auto key = [](ui::Key k) { return [k] { Key(Form1->ComboBox1, k); }; };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool dropped;
    int index;
    TColor colour;
    int events;
  } steps[] = {
      {"F4 drops the list down", key(Key::F4), true, 0, clBtnFace, 0},
      {"Down selects at once", key(Key::Down), true, 1, clBlack, 1},
      {"and the next", key(Key::Down), true, 2, clLime, 2},
      {"Escape closes and keeps it", key(Key::Escape), false, 2, clLime, 2},
      {"Alt+Down drops it down", alt(Key::Down), true, 2, clLime, 2},
      {"Up selects at once", key(Key::Up), true, 1, clBlack, 3},
      {"Enter closes and keeps it", key(Key::Return), false, 1, clBlack, 3},
      {"Enter on the closed list does nothing", key(Key::Return), false, 1, clBlack, 3},
      {"F4 again", key(Key::F4), true, 1, clBlack, 3},
      {"Alt+Up closes it", alt(Key::Up), false, 1, clBlack, 3},
      {"closed by the mouse",
       [] {
         // Reports what the native list does when the mouse opens and closes it: 1 for dropped, 0
         // for closed. Nothing was picked in between, so the item and the event count stay as they
         // were.
         Form1->ComboBox1->HandleInput(ui::MakeInput(InputKind::ListDropped, 1));
         Form1->ComboBox1->HandleInput(ui::MakeInput(InputKind::ListDropped, 0));
       },
       false, 1, clBlack, 3},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(Form1->ComboBox1->DroppedDown(), s.dropped) << s.what;
    EXPECT_EQ(Form1->ComboBox1->ItemIndex(), s.index) << s.what;
    EXPECT_EQ(Form1->Label1->Color(), s.colour) << s.what;
    EXPECT_EQ(events, s.events) << s.what;
  }
  EXPECT_EQ(Form1->ComboBox1->DropDownCount(), 8);
}

// Some keys also arrive as control characters. The whole text is selected here, so a character
// wrongly taken for typing would replace it and lose the item. The input must be returned as not
// handled, with text and index untouched.
TEST_F(Unit1Test, ControlCharactersAreNoTypingInTheColourList) {
  for (const String& typed : {String(u"\r"), String(u"\x1b"), String(u"\x16"), String(u"\x7f")}) {
    Form1->ComboBox1->SetSelection(0, 100);
    Input in = ui::MakeInput(InputKind::Char);
    in.text = typed;
    in.editText = Form1->ComboBox1->Text();
    in.selLength = 100;
    // The character has no visible form, so the messages print its code.
    EXPECT_FALSE(Form1->ComboBox1->HandleInput(in)) << int(typed[0]);
    EXPECT_EQ(Form1->ComboBox1->Text(), u"Прозрачный") << int(typed[0]);
    EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 0) << int(typed[0]);
  }
}

// One letter typed and six added: "Розовый" has seven, so the selection starts at 1 and covers 6.
// Selecting the added part is what lets the user's next letter overwrite it.
TEST_F(Unit1Test, CompletionSelectsTheCompletedRest) {
  Form1->ComboBox1->SetSelection(0, 100);
  TypeInCombo(u"Р");
  EXPECT_EQ(Form1->ComboBox1->Text(), u"Розовый");
  EXPECT_EQ(Form1->ComboBox1->SelStart(), 1);
  EXPECT_EQ(Form1->ComboBox1->SelLength(), 6);
  EXPECT_EQ(Form1->Label1->Color(), clFuchsia);
}

// The label's size changes on a press, not on typing, but a press counts from the number in the
// field. So a typed 22 leaves the size at 15 and the next press gives 23. Results are held between
// 8 and 24: a press down from a typed 3 gives 8. An event is raised only when the position really
// changes, so pressing on at either end adds none.
TEST_F(Unit1Test, SpinButtonsReportOnlyNewPositions) {
  int events = 0;
  auto handler = Form1->UpDown1->OnClick;
  Form1->UpDown1->OnClick = [&](ui::TObject* s, ui::TUDBtnType b) {
    ++events;
    handler(s, b);
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    int size;
    String field;
    int events;
  } steps[] = {
      {"up", [] { Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinUp)); }, 15, u"15", 1},
      {"Up key in the field", [] { Key(Form1->Edit2, ui::Key::Up); }, 16, u"16", 2},
      {"Down key in the field", [] { Key(Form1->Edit2, ui::Key::Down); }, 15, u"15", 3},
      {"typed number is ignored", [] { EditText(Form1->Edit2, u"22"); }, 15, u"22", 3},
      {"until the next press",
       [] { Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinUp)); }, 23, u"23", 4},
      {"to the top", [] { Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinUp)); }, 24,
       u"24", 5},
      {"past the top: nothing",
       [] { Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinUp)); }, 24, u"24", 5},
      {"typed below the range", [] { EditText(Form1->Edit2, u"3"); }, 24, u"3", 5},
      {"down from the bottom end stays at 8",
       [] { Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinDown)); }, 8, u"8", 6},
      {"past the bottom: nothing",
       [] { Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinDown)); }, 8, u"8", 6},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(Form1->Label1->Font().Size(), s.size) << s.what;
    EXPECT_EQ(Form1->Edit2->Text(), s.field) << s.what;
    EXPECT_EQ(events, s.events) << s.what;
  }
}

// The size goes from 14 to 15, then 16 by the key, then back to 15. The last press comes after
// CheckBox2 has locked the controls, so it changes neither the size nor the focus.
TEST_F(Unit1Test, SpinButtonsHandTheKeyboardToTheirField) {
  Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinUp));
  EXPECT_EQ(Focused(), "Edit2");
  Key(Form1->Edit2, Key::Up);
  EXPECT_EQ(Form1->Label1->Font().Size(), 16);
  Form1->Button1->SetFocus();
  Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinDown));
  EXPECT_EQ(Focused(), "Edit2") << "from another control, and at every press";
  Click(Form1->CheckBox2);
  Form1->CheckBox2->SetFocus();
  Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinDown));
  EXPECT_EQ(Focused(), "CheckBox2") << "locked buttons take nothing";
  EXPECT_EQ(Form1->Label1->Font().Size(), 15);
}

// Deleting a component must clear every reference the form and its neighbours hold to it, or the
// next key or press would use freed memory. The fields are checked after their own objects are
// gone, which works because the field, not the object, is read.
TEST_F(Unit1Test, AComponentThatGoesAwayIsForgottenByWhoeverReferredToIt) {
  Form1->Edit1->SetFocus();
  ASSERT_EQ(Form1->ActiveControl(), Form1->Edit1);
  ASSERT_EQ(Form1->Label2->FocusControl(), Form1->Edit1);
  delete Form1->Edit1;
  EXPECT_EQ(Form1->Edit1, nullptr) << "its published field";
  EXPECT_EQ(Form1->ActiveControl(), nullptr) << "the form's focused control";
  EXPECT_EQ(Form1->Label2->FocusControl(), nullptr) << "the label that named it";
  // With nothing focused there is no place to go on from, so the search begins at the first stop.
  Tab();
  EXPECT_EQ(Focused(), "PageControl1") << "Tab goes on from the start";

  // Checked before the deletion, so that the null found afterwards proves the link was cleared and
  // not that it was never made.
  ASSERT_EQ(Form1->UpDown1->Associate(), Form1->Edit2);
  delete Form1->Edit2;
  EXPECT_EQ(Form1->UpDown1->Associate(), nullptr) << "the spin buttons' field";
  EXPECT_EQ(Form1->Label4->FocusControl(), nullptr);
  delete Form1->UpDown1;
  EXPECT_EQ(Form1->UpDown1, nullptr);

  // TearDown resets once more after this, so Reset has to bear a call when no form is left.
  Application->Reset();
  EXPECT_EQ(Form1, nullptr) << "the form's variable, once the application let it go";
}

// The handler puts the label at position + 150. Unlike the spin buttons, the slider raises its
// event on every notification and also on a key that cannot move it further, so the count reaches
// 4 while the label stays at 200.
TEST_F(Unit1Test, SliderMovesLabelOnEveryNotification) {
  int events = 0;
  auto handler = Form1->TrackBar1->OnChange;
  Form1->TrackBar1->OnChange = [&](ui::TObject* s) {
    ++events;
    handler(s);
  };
  auto notify = [](int p) {
    Form1->TrackBar1->HandleInput(ui::MakeInput(InputKind::TrackNotify, p));
  };
  notify(0);
  EXPECT_EQ(Form1->Label1->Left(), 150);
  notify(50);
  EXPECT_EQ(Form1->Label1->Left(), 200);
  notify(50);
  EXPECT_EQ(events, 3) << "a notification without movement still raises the event";
  Key(Form1->TrackBar1, ui::Key::Right);
  EXPECT_EQ(Form1->Label1->Left(), 200) << "no further than the end";
  EXPECT_EQ(events, 4);
  // Each key starts from the position the one before it left: 0, 1, 2, then a page of 2 to 4, back
  // to 3 and 2, a page back to 0, and End to 50. The label is checked at every stop.
  struct KeyStep {
    ui::Key key;
    int position;
  } keys[] = {{ui::Key::Home, 0}, {ui::Key::Right, 1}, {ui::Key::Down, 2},   {ui::Key::PageDown, 4},
              {ui::Key::Left, 3}, {ui::Key::Up, 2},    {ui::Key::PageUp, 0}, {ui::Key::End, 50}};
  for (const auto& k : keys) {
    Key(Form1->TrackBar1, k.key);
    EXPECT_EQ(Form1->TrackBar1->Position(), k.position);
    EXPECT_EQ(Form1->Label1->Left(), k.position + 150);
  }
  EXPECT_EQ(Form1->Label1->Top(), 8);
}

// Selecting one button clears the other without raising the cleared one's event. That is why three
// changes of selection give exactly 3 events, and the click on the already selected RadioButton3
// gives none.
TEST_F(Unit1Test, RadioButtonsSetTextColourOnlyWhenNewlySelected) {
  int events = 0;
  for (TRadioButton* r : {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3}) {
    auto h = r->OnClick;
    // The old handler is captured by value, because the loop's own copy ends with each turn, while
    // the counter is shared by the three buttons and captured by reference.
    r->OnClick = [&events, h](ui::TObject* s) { ++events, h(s); };
  }
  Click(Form1->RadioButton3);
  EXPECT_EQ(events, 0) << "clicking the selected button raises nothing";
  Click(Form1->RadioButton1);
  EXPECT_EQ(Form1->Label1->Font().Color(), clWhite);
  EXPECT_FALSE(Form1->RadioButton3->Checked());
  Click(Form1->RadioButton2);
  EXPECT_EQ(Form1->Label1->Font().Color(), clYellow);
  EXPECT_FALSE(Form1->RadioButton1->Checked());
  Click(Form1->RadioButton3);
  EXPECT_EQ(Form1->Label1->Font().Color(), clBlack);
  EXPECT_EQ(events, 3);
}

// The switch changes only the top, between 8 and 320. The slider is moved first so that the left,
// 30 + 150 = 180, would show if the switch touched it.
TEST_F(Unit1Test, BottomTopSwitchMovesLabelVertically) {
  Form1->TrackBar1->HandleInput(ui::MakeInput(InputKind::TrackNotify, 30));
  Click(Form1->CheckBox1);
  EXPECT_EQ(Form1->Label1->Top(), 320);
  EXPECT_EQ(Form1->Label1->Left(), 180);
  Click(Form1->CheckBox1);
  EXPECT_EQ(Form1->Label1->Top(), 8);
}

TEST_F(Unit1Test, LockHidesLabelAndDisablesItsControls) {
  Form1->CheckBox2->SetFocus();
  Click(Form1->CheckBox2);
  EXPECT_FALSE(Form1->Label1->Visible());
  // Locking disables the group box but not the radio buttons in it. Enabled tells a control's own
  // state, while Usable also takes the controls around it into account, so the two differ for
  // RadioButton1.
  for (TControl* c : std::initializer_list<TControl*>{Form1->Edit1, Form1->ComboBox1, Form1->Edit2,
                                                      Form1->UpDown1, Form1->TrackBar1,
                                                      Form1->CheckBox1, Form1->GroupBox1})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_TRUE(Form1->Button1->Enabled());
  EXPECT_TRUE(Form1->CheckBox2->Enabled());
  EXPECT_TRUE(Form1->RadioButton1->Enabled()) << "radio buttons keep their own state";
  EXPECT_FALSE(Form1->RadioButton1->Usable()) << "but are unreachable in the disabled box";
  EXPECT_TRUE(Form1->Button2->Usable());

  Click(Form1->RadioButton1);
  EXPECT_TRUE(Form1->RadioButton3->Checked()) << "a click in the disabled box does nothing";
  EditText(Form1->Edit1, u"x");
  EXPECT_EQ(Form1->Edit1->Text(), u"");

  // Only Button1, the lock and the tab strip are left in the tab order.
  std::vector<std::string> seen;
  // The focus is on CheckBox2, so three presses go once round the stops that are left and come
  // back to it.
  for (int i = 0; i < 3; ++i) {
    Tab();
    seen.push_back(Focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"PageControl1", "Button1", "CheckBox2"}));

  // Button1 stays enabled and writes to the label even while it is hidden. The caption must still
  // be there when the label is shown again.
  Click(Form1->Button1);
  EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
  Click(Form1->CheckBox2);
  EXPECT_TRUE(Form1->Label1->Visible());
  EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
  for (TControl* c : std::initializer_list<TControl*>{Form1->Edit1, Form1->ComboBox1, Form1->Edit2,
                                                      Form1->UpDown1, Form1->TrackBar1,
                                                      Form1->CheckBox1, Form1->GroupBox1})
    EXPECT_TRUE(c->Usable()) << c->Name();
}

// What assistive technology asks (a reader's activate command, a value or a
// text set, an item selected) runs the same rules as the user's own input.
TEST_F(Unit1Test, AssistiveInputRunsTheControlsRules) {
  auto ask = [](TControl* c, InputKind kind, int value = 0, const String& text = {}) {
    Input in = ui::MakeInput(kind, value);
    in.text = text;
    return c->HandleInput(in);
  };
  TLabel* l = Form1->Label1;
  // Each row acts and then checks its own result. The rows run in order on the same window, so
  // later ones build on earlier ones: the decrease to 199 starts from the 200 left by the value
  // 99, and the refused item 5 must leave item 2 selected.
  struct Row {
    const char* what;
    std::function<void()> act;
    std::function<bool()> holds;
  } rows[] = {
      {"the button's action congratulates", [&] { ask(Form1->Button1, InputKind::Activate); },
       [&] { return l->Caption() == u"Ты нажал на кнопку! Молодец!!!"; }},
      {"the switch's action moves the label down",
       [&] { ask(Form1->CheckBox1, InputKind::Activate); },
       [&] { return Form1->CheckBox1->Checked() && l->Top() == 320; }},
      {"a radio button's action colours the text",
       [&] { ask(Form1->RadioButton2, InputKind::Activate); },
       [&] {
         return Form1->RadioButton2->Checked() && !Form1->RadioButton3->Checked() &&
                l->Font().Color() == clYellow;
       }},
      {"the slider's value set moves the label",
       [&] { ask(Form1->TrackBar1, InputKind::SetValue, 30); }, [&] { return l->Left() == 180; }},
      {"a value past the end stops at it", [&] { ask(Form1->TrackBar1, InputKind::SetValue, 99); },
       [&] { return Form1->TrackBar1->Position() == 50 && l->Left() == 200; }},
      {"the slider's decrease action steps it",
       [&] { ask(Form1->TrackBar1, InputKind::Activate, -1); }, [&] { return l->Left() == 199; }},
      {"a name set greets", [&] { ask(Form1->Edit1, InputKind::SetText, 0, u"Петя"); },
       [&] { return l->Caption() == u"Здравствуй, Петя! Как дела???"; }},
      {"the spin field's increase action presses up",
       [&] { ask(Form1->Edit2, InputKind::Activate, 1); },
       [&] { return Form1->Edit2->Text() == u"15" && l->Font().Size() == 15; }},
      {"the spin field's value set, clamped to its range",
       [&] { ask(Form1->Edit2, InputKind::SetValue, 40); },
       [&] { return Form1->UpDown1->Position() == 24 && l->Font().Size() == 24; }},
      {"the spin field's decrease starts from a typed number",
       [&] { EditText(Form1->Edit2, u"10"), ask(Form1->Edit2, InputKind::Activate, -1); },
       [&] { return Form1->Edit2->Text() == u"9" && l->Font().Size() == 9; }},
      {"the colour list's text set to an item picks it",
       [&] { ask(Form1->ComboBox1, InputKind::SetText, 0, u"Синий"); },
       [&] { return Form1->ComboBox1->ItemIndex() == 4 && l->Color() == clBlue; }},
      {"any other text selects no item",
       [&] { ask(Form1->ComboBox1, InputKind::SetText, 0, u"Син"); },
       [&] {
         // Setting a text completes nothing, unlike typing: "Син" stays as it is, selects no item
         // and leaves the label blue from the row before.
         return Form1->ComboBox1->ItemIndex() == -1 && Form1->ComboBox1->Text() == u"Син" &&
                l->Color() == clBlue;
       }},
      {"an item selected colours the background",
       [&] { ask(Form1->ComboBox1, InputKind::SelectItem, 2); },
       [&] { return Form1->ComboBox1->Text() == u"Травяной" && l->Color() == clLime; }},
      {"an item past the list selects nothing",
       [&] { ask(Form1->ComboBox1, InputKind::SelectItem, 5); },
       [&] { return Form1->ComboBox1->ItemIndex() == 2; }},
      {"the list's action drops it down with the focus",
       [&] { ask(Form1->ComboBox1, InputKind::Activate); },
       [&] { return Form1->ComboBox1->DroppedDown() && Focused() == "ComboBox1"; }},
      {"and closes it", [&] { ask(Form1->ComboBox1, InputKind::Activate); },
       [&] { return !Form1->ComboBox1->DroppedDown(); }},
      {"the lock's action locks", [&] { ask(Form1->CheckBox2, InputKind::Activate); },
       [&] { return !l->Visible() && !Form1->Edit1->Enabled() && Focused() == "PageControl1"; }},
  };
  // The last row locks while the colour list has the focus from being dropped down, so it also
  // shows the focus moving from a disabled control to the tab strip.
  for (const Row& row : rows) {
    row.act();
    EXPECT_TRUE(row.holds()) << row.what;
  }
}

// Every request between the two activations of CheckBox2 must be refused, either because the
// control is locked or, for Button2, because its page is hidden. The second activation unlocks,
// and the checks then expect the window's starting values throughout.
TEST_F(Unit1Test, LockedAndHiddenControlsRefuseAssistiveInput) {
  auto ask = [](TControl* c, InputKind kind, int value = 0, const String& text = {}) {
    Input in = ui::MakeInput(kind, value);
    in.text = text;
    c->HandleInput(in);
  };
  Form1->Edit1->SetFocus();
  ask(Form1->CheckBox2, InputKind::Activate);
  ASSERT_FALSE(Form1->Edit1->Enabled());
  EXPECT_EQ(Focused(), "PageControl1") << "the focus leaves the locked field";
  ask(Form1->Edit1, InputKind::SetText, 0, u"Петя");
  ask(Form1->ComboBox1, InputKind::SetText, 0, u"Черный");
  ask(Form1->ComboBox1, InputKind::SelectItem, 1);
  ask(Form1->ComboBox1, InputKind::Activate);
  ask(Form1->TrackBar1, InputKind::SetValue, 45);
  ask(Form1->TrackBar1, InputKind::Activate, 1);
  ask(Form1->Edit2, InputKind::SetValue, 20);
  ask(Form1->Edit2, InputKind::Activate, 1);
  ask(Form1->CheckBox1, InputKind::Activate);
  ask(Form1->RadioButton1, InputKind::Activate);
  ask(Form1->Button2, InputKind::Activate);  // on the hidden page
  ask(Form1->CheckBox2, InputKind::Activate);
  TLabel* l = Form1->Label1;
  EXPECT_TRUE(l->Visible());
  EXPECT_EQ(Form1->Edit1->Text(), u"");
  EXPECT_EQ(Form1->ComboBox1->Text(), u"Прозрачный");
  EXPECT_FALSE(Form1->ComboBox1->DroppedDown());
  // The starting position, which also explains the label's left below: 18 + 150 = 168.
  EXPECT_EQ(Form1->TrackBar1->Position(), 18);
  EXPECT_EQ(Form1->Edit2->Text(), u"14");
  EXPECT_FALSE(Form1->CheckBox1->Checked());
  EXPECT_TRUE(Form1->RadioButton3->Checked());
  EXPECT_EQ(Form1->Label6->Caption(), u"А здесь элементов управления нет!!!");
  EXPECT_EQ(l->Caption(), u"Нажми слева на кнопку!");
  EXPECT_EQ(l->Color(), clBtnFace);
  EXPECT_EQ(l->Left(), 168);
  EXPECT_EQ(l->Font().Size(), 14);
}

// Sets a value other than the starting one through four controls, then locks and unlocks five
// times. The number of clicks is even, so the window ends unlocked, and any property that
// unlocking reset to its starting value would show.
TEST_F(Unit1Test, LockKeepsEveryPropertyOfTheHiddenLabel) {
  Form1->ComboBox1->HandleInput(ui::MakeInput(InputKind::ItemPicked, 2));
  Click(Form1->RadioButton2);
  Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinUp));
  Click(Form1->CheckBox1);
  for (int i = 0; i < 5; ++i) {
    Click(Form1->CheckBox2);
    Click(Form1->CheckBox2);
  }
  TLabel* l = Form1->Label1;
  EXPECT_TRUE(l->Visible());
  EXPECT_EQ(l->Color(), clLime);
  EXPECT_EQ(l->Font().Color(), clYellow);
  EXPECT_EQ(l->Font().Size(), 15);
  EXPECT_EQ(l->Top(), 320);
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 2);
  EXPECT_TRUE(Form1->CheckBox1->Checked());
}

// The reply must outlive leaving the page and coming back, so switching pages may not rebuild or
// reload what is on them.
TEST_F(Unit1Test, SecondPageReplies) {
  Click(Form1->Button2);
  EXPECT_EQ(Form1->Label6->Caption(), u"Я согласен с тобой!!!!!!!");
  Form1->PageControl1->HandleInput(ui::MakeInput(InputKind::PagePicked, 0));
  Form1->PageControl1->HandleInput(ui::MakeInput(InputKind::PagePicked, 1));
  EXPECT_EQ(Form1->Label6->Caption(), u"Я согласен с тобой!!!!!!!");
  EXPECT_EQ(Form1->Label6->Font().Size(), 24);
}

// Three controls change three different properties of the same label, and none may undo another:
// left 7 + 150 = 157, size 14 + 1 = 15, and the colour of item 4.
TEST_F(Unit1Test, LastEventWinsAcrossControls) {
  Form1->TrackBar1->HandleInput(ui::MakeInput(InputKind::TrackNotify, 7));
  Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinUp));
  Form1->ComboBox1->HandleInput(ui::MakeInput(InputKind::ItemPicked, 4));
  EXPECT_EQ(Form1->Label1->Left(), 157);
  EXPECT_EQ(Form1->Label1->Font().Size(), 15);
  EXPECT_EQ(Form1->Label1->Color(), clBlue);
}

// Dispatch catches what a handler throws and shows it under the application's title, so the
// exception does not leave the call. A full stop is added only where the message lacks one. The
// count is checked fatally because the next lines index the list.
TEST_F(Unit1Test, HandlerErrorIsShownWithTitleAndFullStop) {
  Application->Dispatch([] { throw std::runtime_error("Что-то сломалось"); });
  Application->Dispatch([] { throw std::runtime_error("Done."); });
  ASSERT_EQ(platform->errors.size(), 2u);
  EXPECT_EQ(platform->errors[0], "Тарвелон|Что-то сломалось.");
  EXPECT_EQ(platform->errors[1], "Тарвелон|Done.");
}

TEST_F(Unit1Test, ClosingTheMainWindowEndsTheProgram) {
  Form1->HandleInput(ui::MakeInput(InputKind::CloseRequest));
  EXPECT_TRUE(platform->terminated);
}

// Half of what is left over, rounded down, and no less than 0: (1280 - 738) / 2 = 271 and (1024 -
// 468) / 2 = 278, the same with one pixel more each way. On a screen 640 wide the result would be
// -49, so 0 is used and the window's left edge stays in view.
TEST(Placement, CentresOnTheScreenNeverNegative) {
  EXPECT_EQ(ui::CenteredPosition({1280, 1024}, {738, 468}), (ui::Point{271, 278}));
  EXPECT_EQ(ui::CenteredPosition({1281, 1025}, {738, 468}), (ui::Point{271, 278}));
  EXPECT_EQ(ui::CenteredPosition({640, 480}, {738, 468}), (ui::Point{0, 6}));
}

// A scaled screen: whatever a test finds, the next one starts at 96 ppi
// again, with no form left over.
class Scaling : public ::testing::Test {
 protected:
  // The form goes first, then the resolution is put back. PixelsPerInch returns a reference to one
  // value shared by the whole process, so a test that left it at 144 would change the font sizes
  // in every test after it.
  void TearDown() override {
    Application->Reset();
    ui::TFont::PixelsPerInch() = saved_;
  }

 private:
  // Read when the fixture is constructed, before the test body can change the value. GoogleTest
  // makes a new fixture object for each test.
  int saved_ = ui::TFont::PixelsPerInch();
};

TEST_F(Scaling, FollowsTheDesignedFontsHeightAtTheScreensResolution) {
  auto& platform = ui::testing::InstallFakePlatform();
  ui::RegisterEmbeddedResources();
  // Must be set before CreateForm, since the form is scaled while it is built.
  platform.ppi = 120;  // the design font measures 16 there, not 13
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  // Results are rounded to the nearest pixel: 730 * 16 / 13 is 898.46 and becomes 898, while 441 *
  // 16 / 13 is 542.77 and becomes 543.
  EXPECT_EQ(Form1->ClientWidth(), 898);   // 730 * 16 / 13
  EXPECT_EQ(Form1->ClientHeight(), 543);  // 441 * 16 / 13
  EXPECT_EQ(Form1->Button1->Left(), 10);
  EXPECT_EQ(Form1->Button1->Width(), 149);
  // Handlers' own values are never scaled.
  Form1->TrackBar1->HandleInput(ui::MakeInput(InputKind::TrackNotify, 0));
  EXPECT_EQ(Form1->Label1->Left(), 150);
}

// Every control's place, size and font height, and the form's client area.
std::string LayoutOf(const TForm1& form) {
  std::string out = "Form1 " + std::to_string(form.ClientWidth()) + "x" +
                    std::to_string(form.ClientHeight()) + " font " +
                    std::to_string(form.Font().Height()) + "\n";
  for (const ui::TComponent* c : form.Components()) {
    // The list holds components of every kind, and those that are not controls have no place or
    // size to write down.
    auto* control = dynamic_cast<const ui::TControl*>(c);
    if (!control) continue;
    out += control->Name() + " " + std::to_string(control->Left()) + "," +
           std::to_string(control->Top()) + " " + std::to_string(control->Width()) + "x" +
           std::to_string(control->Height()) + " font " + std::to_string(control->Font().Height()) +
           "\n";
  }
  return out;
}

// The layout of a start on a screen of that resolution.
std::string StartedAt(int ppi) {
  // Installs a platform of its own and builds Form1 anew, so the caller must have let its own form
  // go and keep nothing from the earlier platform.
  auto& platform = ui::testing::InstallFakePlatform();
  ui::RegisterEmbeddedResources();
  platform.ppi = ppi;
  Application->CreateForm(Form1);
  // Taken as text before Reset destroys the form. A form that could not be built gives "no form",
  // which fails the caller's comparison instead of crashing here.
  std::string layout = Form1 ? LayoutOf(*Form1) : "no form";
  Application->Reset();
  ui::TFont::PixelsPerInch() = 96;
  return layout;
}

TEST_F(Scaling, AMoveToAnotherResolutionGivesTheLayoutAStartThereGives) {
  // 120 then 144 is where scaling the last scale's pixels again would be a
  // pixel off (Label1's left: 168 is 207 at 16/13, 207 is 259 at 20/16,
  // where a start at 144 puts it at 258).
  const std::vector<std::vector<int>> moves = {
      {96, 144},      {144, 96},           {96, 144, 96}, {144, 96, 144},      {96, 120, 144},
      {120, 144, 96}, {120, 192, 96, 144}, {192, 120},    {144, 100, 168, 120}};
  // Each path starts at its first resolution and moves through the others. Its final layout must
  // equal that of a form built directly at the last one, so no rounding from the stops between may
  // remain.
  for (const auto& path : moves) {
    std::string name;
    for (int ppi : path) name += " " + std::to_string(ppi);
    SCOPED_TRACE("resolutions" + name);
    auto& platform = ui::testing::InstallFakePlatform();
    ui::RegisterEmbeddedResources();
    platform.ppi = path[0];
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    for (size_t i = 1; i < path.size(); ++i)
      EXPECT_TRUE(Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, path[i])));
    // Two values have to follow a move: the form's own, and the shared one by which fonts turn
    // points into pixels.
    EXPECT_EQ(Form1->PixelsPerInch(), path.back());
    EXPECT_EQ(ui::TFont::PixelsPerInch(), path.back()) << "points convert at the new resolution";
    std::string moved = LayoutOf(*Form1);
    // The form has to be gone before StartedAt builds another in the same variable. The layout is
    // already kept as text.
    Application->Reset();
    EXPECT_EQ(moved, StartedAt(path.back()));
  }
}

TEST_F(Scaling, ClientSizeAtAResolutionIsTheOneAMoveThereGives) {
  auto& platform = ui::testing::InstallFakePlatform();
  ui::RegisterEmbeddedResources();
  platform.ppi = 120;
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  for (int ppi : {96, 144, 192, 120}) {
    // Asked before the move and compared after it. The answer must not depend on the resolution
    // the form is at, which differs on each turn.
    ui::Size asked = Form1->ClientSizeAt(ppi);
    Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, ppi));
    EXPECT_EQ(asked, (ui::Size{Form1->ClientWidth(), Form1->ClientHeight()})) << ppi;
  }
  // Asked while the form is at 120, without moving it: 730 * 20 / 13 is 1123.08 and 441 * 20 / 13
  // is 678.46, both rounded down.
  EXPECT_EQ(Form1->ClientSizeAt(144), (ui::Size{1123, 678}));  // 730 and 441 at 20/13
  Application->Reset();
  ui::TFont::PixelsPerInch() = 96;
}

// A value set by a handler becomes the new base, together with the resolution it was set at. Later
// moves scale from that base and not from the last result, so going back to 96 gives exactly 190
// and 320 again.
TEST_F(Scaling, WhatHandlersSetIsScaledFromWhereTheySetIt) {
  ui::testing::InstallFakePlatform();
  ui::RegisterEmbeddedResources();
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  Form1->TrackBar1->HandleInput(ui::MakeInput(InputKind::TrackNotify, 40));
  Form1->CheckBox1->HandleInput(ui::MakeInput(InputKind::Click));
  ASSERT_EQ(Form1->Label1->Left(), 190);
  ASSERT_EQ(Form1->Label1->Top(), 320);
  Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, 144));
  EXPECT_EQ(Form1->Label1->Left(), 292);  // 190 * 20 / 13
  EXPECT_EQ(Form1->Label1->Top(), 492);   // 320 * 20 / 13
  Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, 120));
  EXPECT_EQ(Form1->Label1->Left(), 234);  // 190 * 16 / 13, not 292 * 16 / 20
  Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, 96));
  EXPECT_EQ(Form1->Label1->Left(), 190);
  EXPECT_EQ(Form1->Label1->Top(), 320);
  // Set at 144, where the handler's pixels are 144's.
  Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, 144));
  Form1->TrackBar1->HandleInput(ui::MakeInput(InputKind::TrackNotify, 0));
  EXPECT_EQ(Form1->Label1->Left(), 150);
  Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, 96));
  // Exactly 97.5, so this also fixes that a half is rounded up.
  EXPECT_EQ(Form1->Label1->Left(), 98);  // 150 * 13 / 20
  // A size in points set by the spin buttons: its height at 96 is scaled as
  // the definition's heights are.
  Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinUp));
  // 15 points at 96 pixels per inch and 72 points per inch make 20 pixels; the sign is negative,
  // as for the heights in the definition. At 144 it becomes -30.77, rounded to -31.
  ASSERT_EQ(Form1->Label1->Font().Height(), -20);  // 15 points at 96
  Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, 144));
  EXPECT_EQ(Form1->Label1->Font().Height(), -31);  // -20 * 20 / 13
  Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, 96));
  EXPECT_EQ(Form1->Label1->Font().Height(), -20);
  Application->Reset();
  ui::TFont::PixelsPerInch() = 96;
}

// Zero, a negative number, one past any real screen and the largest 32-bit integer must be refused
// before they reach the scaling arithmetic. The current resolution is accepted as handled, though
// it has nothing to change.
TEST_F(Scaling, AResolutionNoScreenHasChangesNothing) {
  ui::testing::InstallFakePlatform();
  ui::RegisterEmbeddedResources();
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  const std::string before = LayoutOf(*Form1);
  for (int ppi : {0, -144, 10001, 2147483647})
    EXPECT_FALSE(Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, ppi))) << ppi;
  EXPECT_TRUE(Form1->HandleInput(ui::MakeInput(InputKind::DensityChanged, 96)));
  EXPECT_EQ(LayoutOf(*Form1), before);
  EXPECT_EQ(Form1->PixelsPerInch(), 96);
  Application->Reset();
}

TEST_F(Scaling, ThePlatformIsToldTheLabelsAsTheDefinitionSizesThem) {
  // A scaled screen: the sizes told are still the definition's own, taken
  // before the labels are scaled and measured.
  auto& platform = ui::testing::InstallFakePlatform();
  ui::RegisterEmbeddedResources();
  platform.ppi = 120;
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  // The count shows that no text is told twice or left out. The two looked up below may stand
  // anywhere in the list, so the order of telling does not matter.
  ASSERT_EQ(platform.designed.size(), 7u);
  // Font name, height and style, then the caption and the size from the definition. The height of
  // -19 is the unscaled one for 14 points at 96, although the platform is at 120 here.
  const ui::DesignedText label1{
      {"MS Sans Serif", -19, ui::fsBold}, u"Нажми слева на кнопку!", {237, 24}};
  const ui::DesignedText label6{
      {"MS Sans Serif", -32, 0}, u"А здесь элементов управления нет!!!", {521, 37}};
  EXPECT_NE(std::find(platform.designed.begin(), platform.designed.end(), label1),
            platform.designed.end());
  EXPECT_NE(std::find(platform.designed.begin(), platform.designed.end(), label6),
            platform.designed.end());
  EXPECT_NE(Form1->Label1->Width(), 237) << "the label itself is measured after";
}

}  // namespace

namespace {

TEST(StartUp, BrokenDefinitionIsReportedAndEndsTheProgram) {
  auto& platform = ui::testing::InstallFakePlatform();
  platform.resources = {{"TFORM1", "object Form1: TForm1\n  Colour = clRed\nend\n"}};
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  EXPECT_EQ(Form1, nullptr) << "cleared again when building fails";
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(platform.errors[0],
            "Тарвелон|TFORM1:2:3: unknown property 'Colour' for TForm1 'Form1'");
  EXPECT_EQ(Application->Run(), 1);
  EXPECT_TRUE(Application->Components().empty());
}

// CreateForm builds the window and runs its creation handler but does not show it; Show is a
// separate call, as in the fixture's SetUp. The form created first also becomes the main one.
// There is no fixture here, so the test has to reset the application itself.
TEST(StartUp, FormCreateSetsTheCaptionBeforeTheWindowIsShown) {
  ui::testing::InstallFakePlatform();
  ui::RegisterEmbeddedResources();
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  EXPECT_FALSE(Form1->IsShown());
  EXPECT_EQ(Form1->Caption(), u"Тарвелон");
  EXPECT_EQ(Application->MainForm(), Form1);
  Application->Reset();
}

}  // namespace
