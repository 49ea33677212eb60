// Input as the backends report it, raw, through the application's one
// guarded funnel: the wheel's rules (modifiers, fine-grained turns, which
// controls take it), the colour list's refused undo, the room a paste needs,
// and faults made on purpose at every kind of input and in every handler.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/Faults.h"
#include "tests/support/TreeDump.h"
#include "ui/core/Registry.h"
#include "ui/core/Resources.h"
#include "ui/core/TApplication.h"
#include "ui/core/TextBlocks.h"

using namespace ui;

namespace {

using ui::Input;
using ui::InputKind;

// Runs the real main form on a fake platform, so a test sends one raw input through
// Application->Deliver and then reads the outcome from the form's controls and from the boxes the
// platform recorded. The tables below derive from it through WithParamInterface, and each row gets
// a newly created Form1.
class InputFunnelTest : public ::testing::Test {
 protected:
  // The platform goes in before the form is created, since the controls are built on it. The
  // ASSERT ends SetUp before Show would be called on a null Form1.
  void SetUp() override {
    platform = &ui::testing::InstallFakePlatform();
    ui::RegisterEmbeddedResources();
    Application->SetTitle(u"Тарвелон");
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
  }
  // The injector is a local of the test body and is already destroyed when this runs, so the
  // pointer to it is cleared before Reset takes the form down.
  void TearDown() override {
    Application->SetFaultInjector(nullptr);
    Application->Reset();
  }

  // Form1 is answered apart because the lookup goes through the form's own components. The result
  // is null both for an unknown name and for a component that is not a TControl.
  static TControl* Named(const std::string& name) {
    if (name == "Form1") return Form1;
    return dynamic_cast<TControl*>(Form1->FindComponent(name));
  }
  // An unknown name is recorded as a failure and answered with false instead of being
  // dereferenced. A test that expects false therefore still fails on a misspelt name.
  static bool Deliver(const std::string& name, const Input& input) {
    TControl* control = Named(name);
    EXPECT_NE(control, nullptr) << name;
    return control && Application->Deliver(*control, input);
  }

  // Not owned here. It keeps pointing at the platform SetUp installed, so a test that puts in
  // another one must read the errors from its own.
  ui::testing::FakePlatform* platform = nullptr;
};

// ---------------------------------------------------------------------------

struct Turn {
  // Counted in the units of notch: positive is a turn away from the user (up), negative towards
  // (down). With notch at 120, 240 is two presses up and -120 one press down.
  int delta;
  // The rows fill these by position, so {120, true} holds Ctrl and {120, false, true} holds Shift.
  bool ctrl = false, shift = false, alt = false;
  // How many units make one full step. It stands before meta, so a row that holds the logo key has
  // to spell out the 120 as well.
  int notch = 120;
  bool meta = false;
};

// One row: where the focus is, where the wheel turns, the turns in order, and what the window must
// show afterwards. The expected values describe the state after the last turn; nothing in between
// is checked.
struct WheelCase {
  const char* name;
  const char* focus;  // the control focused first
  const char* over;   // the control the wheel is turned over
  std::vector<Turn> turns;
  bool lastTaken;          // whether the core took the last turn
  int fontSize;            // Label1's, from 14 (the spin buttons)
  int left;                // Label1's, from 168 (the slider at 18)
  TColor color;            // Label1's, from clBtnFace (the list)
  // The default of -1 means the count is not compared. The count tells ten single steps from one
  // jump of ten, which would leave Label1 in the same place.
  int sliderChanges = -1;  // TrackBar1's OnChange count, where it matters
};

class WheelRules : public InputFunnelTest, public ::testing::WithParamInterface<WheelCase> {};

// The turns of a row go to one control one after another, so whatever part of a notch the core
// keeps from one turn counts towards the next. Only the answer to the last turn survives in taken.
TEST_P(WheelRules, StepsWhatTheCoreDecides) {
  const WheelCase& c = GetParam();
  // The cast is unchecked, so a row may only name a windowed control here. An empty name leaves
  // the focus where showing the form put it.
  if (c.focus[0]) static_cast<TWinControl*>(Named(c.focus))->SetFocus();
  int changes = 0;
  // The form's own handler is copied and called from the counting one. Without that call Label1
  // would no longer follow the slider, and the check on its Left would fail.
  auto handler = Form1->TrackBar1->OnChange;
  Form1->TrackBar1->OnChange = [&](ui::TObject* s) {
    ++changes;
    handler(s);
  };
  bool taken = false;
  for (const Turn& t : c.turns) {
    Input in = ui::MakeInput(InputKind::Wheel, t.delta);
    in.ctrl = t.ctrl;
    in.shift = t.shift;
    in.alt = t.alt;
    in.meta = t.meta;
    in.notch = t.notch;
    taken = Deliver(c.over, in);
  }
  EXPECT_EQ(taken, c.lastTaken);
  EXPECT_EQ(Form1->Label1->Font().Size(), c.fontSize);
  EXPECT_EQ(Form1->Label1->Left(), c.left);
  EXPECT_EQ(Form1->Label1->Color(), c.color);
  if (c.sliderChanges >= 0) {
    EXPECT_EQ(changes, c.sliderChanges);
  }
  // A turn that is refused or steps nothing must still be an ordinary outcome: no row may bring up
  // an error box.
  EXPECT_TRUE(platform->errors.empty());
}

const TColor kStart = clBtnFace;

// Fine turns of 40, 40 and 39 make 119 and step nothing; the last 1 completes 120, so the size
// goes from 14 to 15. After 60, -60, 60 only 60 is left, so it stays 14. The same holds for 60, a
// Ctrl turn, 60: had the rest outlived the Ctrl turn, the two halves would have made a step. Turns
// with a modifier are taken all the same, though they step nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, WheelRules,
    ::testing::Values(
        WheelCase{"AwayOverTheFocusedSpinFieldPressesUp",
                  "Edit2",
                  "Edit2",
                  {{240}},
                  true,
                  16,
                  168,
                  kStart},
        WheelCase{"TowardsPressesDown", "Edit2", "Edit2", {{-120}}, true, 13, 168, kStart},
        WheelCase{"SpinFieldWithoutTheFocusLeavesItToTheSystem",
                  "Button1",
                  "Edit2",
                  {{120}},
                  false,
                  14,
                  168,
                  kStart},
        WheelCase{
            "FieldWithoutSpinButtonsTakesNone", "Edit1", "Edit1", {{120}}, false, 14, 168, kStart},
        WheelCase{"ButtonTakesNone", "Button1", "Button1", {{120}}, false, 14, 168, kStart},
        WheelCase{"FineGrainedTurnsAddUpToANotch",
                  "Edit2",
                  "Edit2",
                  {{40}, {40}, {39}, {1}},
                  true,
                  15,
                  168,
                  kStart},
        WheelCase{"ATurnBackTakesBackTheRest",
                  "Edit2",
                  "Edit2",
                  {{60}, {-60}, {60}},
                  true,
                  14,
                  168,
                  kStart},
        WheelCase{"CtrlStepsNothing", "Edit2", "Edit2", {{120, true}}, true, 14, 168, kStart},
        WheelCase{"ShiftStepsNothing",
                  "TrackBar1",
                  "TrackBar1",
                  {{120, false, true}},
                  true,
                  14,
                  168,
                  kStart},
        WheelCase{"AltStepsNothingEither",
                  "ComboBox1",
                  "ComboBox1",
                  {{-120, false, false, true}},
                  true,
                  14,
                  168,
                  kStart},
        WheelCase{"NorDoesTheLogoKey",
                  "Edit2",
                  "Edit2",
                  {{120, false, false, false, 120, true}},
                  true,
                  14,
                  168,
                  kStart},
        WheelCase{"AModifierForgetsTheRest",
                  "Edit2",
                  "Edit2",
                  {{60}, {120, true}, {60}},
                  true,
                  14,
                  168,
                  kStart},
        WheelCase{"FlungWheelStopsAtTenNotches",
                  "TrackBar1",
                  "TrackBar1",
                  {{-120 * 1000}},
                  true,
                  14,
                  178,
                  kStart,
                  10},
        WheelCase{"TheLargestTurnEitherWayIsTenNotches",
                  "TrackBar1",
                  "TrackBar1",
                  {{INT_MIN}, {INT_MAX}},
                  true,
                  14,
                  168,
                  kStart,
                  20},
        WheelCase{"SliderAwayIsUpTowardsItsStart",
                  "TrackBar1",
                  "TrackBar1",
                  {{120}},
                  true,
                  14,
                  167,
                  kStart,
                  1},
        WheelCase{"SliderOneNotificationANotch",
                  "Button1",
                  "TrackBar1",
                  {{-360}},
                  true,
                  14,
                  171,
                  kStart,
                  3},
        WheelCase{"ListTowardsIsDown", "Button1", "ComboBox1", {{-240}}, true, 14, 168, clLime},
        WheelCase{"ListBackUp", "ComboBox1", "ComboBox1", {{-240}, {120}}, true, 14, 168, clBlack},
        WheelCase{"APlatformWithCoarserUnits",
                  "Edit2",
                  "Edit2",
                  {{120, false, false, false, 240}, {120, false, false, false, 240}},
                  true,
                  15,
                  168,
                  kStart}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFunnelTest, LockedControlsTakeNoWheel) {
  // Clicking CheckBox2 is what locks the controls. The ASSERT after it makes sure that the
  // refusals below come from the lock and not from a click that did nothing.
  Deliver("CheckBox2", ui::MakeInput(InputKind::Click));
  ASSERT_FALSE(Form1->TrackBar1->Usable());
  EXPECT_FALSE(Deliver("TrackBar1", ui::MakeInput(InputKind::Wheel, -120)));
  EXPECT_FALSE(Deliver("ComboBox1", ui::MakeInput(InputKind::Wheel, -120)));
  // 18 and 0 are the starting values. A refused turn must also leave the controls where they were,
  // which the returned false alone would not show.
  EXPECT_EQ(Form1->TrackBar1->Position(), 18);
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 0);
}

// ---------------------------------------------------------------------------

struct UndoCase {
  const char* name;
  const char* field;
  bool lock;   // CheckBox2 clicked first
  bool taken;  // taken: the field undoes nothing; refused: it undoes natively
};

class UndoRule : public InputFunnelTest, public ::testing::WithParamInterface<UndoCase> {};

// The answer reads backwards from most inputs: true means the core has swallowed the request and
// the field undoes nothing, false hands it to the field's native undo.
TEST_P(UndoRule, OnlyTheColourListRefusesIt) {
  const UndoCase& c = GetParam();
  if (c.lock) Deliver("CheckBox2", ui::MakeInput(InputKind::Click));
  Deliver("ComboBox1", ui::MakeInput(InputKind::ItemPicked, 2));
  // Taken after the lock and the pick, so the comparison sees only what the undo request does. In
  // the locked row it does not matter whether the pick itself got through.
  const std::string before = ui::testing::DumpTree(*Form1);
  EXPECT_EQ(Deliver(c.field, ui::MakeInput(InputKind::Undo)), c.taken);
  EXPECT_EQ(ui::testing::DumpTree(*Form1), before) << "an undo request changes nothing itself";
}

INSTANTIATE_TEST_SUITE_P(Table, UndoRule,
                         ::testing::Values(UndoCase{"ColourList", "ComboBox1", false, true},
                                           UndoCase{"ColourListLocked", "ComboBox1", true, true},
                                           UndoCase{"NameField", "Edit1", false, false},
                                           UndoCase{"SpinField", "Edit2", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// For a paste, true means it may go in. The number is the amount to be pasted, and a million is
// let into Edit1 just as five is. The last refusal repeats a paste that was accepted before the
// lock, so only the lock can account for it. A refusal is not a fault and shows no box.
TEST_F(InputFunnelTest, PasteIsLetInWhereThereIsRoomAndNotWhileLocked) {
  EXPECT_TRUE(Deliver("Edit1", ui::MakeInput(InputKind::Paste, 5)));
  EXPECT_TRUE(Deliver("Edit1", ui::MakeInput(InputKind::Paste, 1'000'000)));
  EXPECT_TRUE(Deliver("ComboBox1", ui::MakeInput(InputKind::Paste, 5)));
  EXPECT_FALSE(Deliver("Button1", ui::MakeInput(InputKind::Paste, 5))) << "no field";
  Deliver("CheckBox2", ui::MakeInput(InputKind::Click));
  EXPECT_FALSE(Deliver("Edit1", ui::MakeInput(InputKind::Paste, 5))) << "locked";
  EXPECT_TRUE(platform->errors.empty());
}

// ---------------------------------------------------------------------------
// Keys come with the modifiers held, as they are: a key with Ctrl, Alt or the
// logo key is the system's or the native control's, never a control's
// navigation or a press; a character with Ctrl or Alt alone is a shortcut,
// with both (AltGr on Windows) typing.

struct KeyCase {
  const char* name;
  const char* control;  // focused, and the input goes to it
  InputKind kind;
  ui::Key key;
  const char16_t* text;
  // The rows give these as 0 or 1 in the order shift, ctrl, alt, meta. So 0, 1, 1, 0 is Ctrl with
  // Alt, the AltGr case.
  bool shift, ctrl, alt, meta;
  // One flag sets two expectations, so a row cannot describe a key that is taken without any
  // effect on the state compared below.
  bool taken;  // taken, and the window changed; or neither
};

class KeyRules : public InputFunnelTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRules, TakeOnlyWhatIsTheControls) {
  const KeyCase& c = GetParam();
  static_cast<TWinControl*>(Named(c.control))->SetFocus();
  // The focus and the dropped list are added to the dump because some keys act on just these: the
  // arrow on Button1 moves the focus, and Alt+Down on ComboBox1 opens the list. It reads the form
  // afresh at each call.
  auto state = [] {
    return ui::testing::DumpTree(*Form1) + "focus " +
           (Form1->ActiveControl() ? Form1->ActiveControl()->Name() : "") + " dropped " +
           (Form1->ComboBox1->DroppedDown() ? "yes" : "no");
  };
  // Read after the focus was set, so that this move is not counted as the key's doing.
  const std::string before = state();
  Input in = ui::MakeInput(c.kind);
  in.key = c.key;
  in.text = c.text;
  // The input carries the field's text as the core already has it, so the key or character is the
  // only news in it.
  in.editText = Named(c.control)->Text();
  in.shift = c.shift;
  in.ctrl = c.ctrl;
  in.alt = c.alt;
  in.meta = c.meta;
  EXPECT_EQ(Deliver(c.control, in), c.taken);
  // Checked in both directions: a taken key that changed nothing fails, and so does a refused one
  // that changed something.
  EXPECT_EQ(state() != before, c.taken);
}

using K = ui::Key;
constexpr InputKind kKey = InputKind::KeyDown;
constexpr InputKind kChar = InputKind::Char;

// Most keys appear both plain and with a modifier at the same control, so the modifier alone
// decides between such rows. Shift does not hold a key back: Shift+Home still steps the slider and
// Shift+Up still presses the spin button. Alt does for the arrow on Button1, yet Alt+Down on the
// list is taken, because there it is the control's own key.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyRules,
    ::testing::Values(
        KeyCase{"SliderRightSteps", "TrackBar1", kKey, K::Right, u"", 0, 0, 0, 0, true},
        KeyCase{"SliderCtrlRightIsNotItsStep", "TrackBar1", kKey, K::Right, u"", 0, 1, 0, 0, false},
        KeyCase{"SliderShiftHomeSteps", "TrackBar1", kKey, K::Home, u"", 1, 0, 0, 0, true},
        KeyCase{"ButtonEnterClicks", "Button1", kKey, K::Return, u"", 0, 0, 0, 0, true},
        KeyCase{"ButtonCtrlEnterDoesNotClick", "Button1", kKey, K::Return, u"", 0, 1, 0, 0, false},
        KeyCase{"ButtonArrowMovesTheFocus", "Button1", kKey, K::Right, u"", 0, 0, 0, 0, true},
        KeyCase{"ButtonAltArrowIsTheSystems", "Button1", kKey, K::Right, u"", 0, 0, 1, 0, false},
        KeyCase{"RadioArrowSelectsTheNext", "RadioButton1", kKey, K::Down, u"", 0, 0, 0, 0, true},
        KeyCase{"RadioLogoArrowIsTheSystems", "RadioButton1", kKey, K::Down, u"", 0, 0, 0, 1,
                false},
        KeyCase{"SpinFieldUpPresses", "Edit2", kKey, K::Up, u"", 0, 0, 0, 0, true},
        KeyCase{"SpinFieldShiftUpPresses", "Edit2", kKey, K::Up, u"", 1, 0, 0, 0, true},
        KeyCase{"SpinFieldCtrlUpIsNotAPress", "Edit2", kKey, K::Up, u"", 0, 1, 0, 0, false},
        KeyCase{"ListAltDownDropsItDown", "ComboBox1", kKey, K::Down, u"", 0, 0, 1, 0, true},
        KeyCase{"ListCtrlDownIsNotAStep", "ComboBox1", kKey, K::Down, u"", 0, 1, 0, 0, false},
        KeyCase{"ListLetterTypes", "ComboBox1", kChar, K::None, u"з", 0, 0, 0, 0, true},
        KeyCase{"ListShiftedLetterTypes", "ComboBox1", kChar, K::None, u"З", 1, 0, 0, 0, true},
        KeyCase{"ListAltGrLetterTypes", "ComboBox1", kChar, K::None, u"з", 0, 1, 1, 0, true},
        KeyCase{"ListAltLetterIsAShortcut", "ComboBox1", kChar, K::None, u"з", 0, 0, 1, 0, false},
        KeyCase{"ListCtrlLetterIsAShortcut", "ComboBox1", kChar, K::None, u"1", 0, 1, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Faults on purpose: an allocation failure or an error thrown as an input is
// delivered, or as a handler starts. Each shows the box captioned with the
// title and leaves the window taking input.

using ui::testing::Faults;

// An input together with the control it is sent to. The name serves only as part of a test's name,
// so the handler table, which has names of its own, leaves it empty.
struct InputSite {
  const char* name;
  const char* control;
  Input input;
  const char* focus = "";  // focused first, where the input needs it
};

Input Tab() {
  Input in = ui::MakeInput(InputKind::KeyDown);
  in.key = ui::Key::Tab;
  return in;
}
Input Typed(InputKind kind, const String& text) {
  Input in = ui::MakeInput(kind);
  in.text = text;
  return in;
}
Input KeyIn(ui::Key key) {
  Input in = ui::MakeInput(InputKind::KeyDown);
  in.key = key;
  return in;
}

// Every kind of input a backend reports, at a control that takes it.
const InputSite kInputSites[] = {
    {"Click", "Button1", ui::MakeInput(InputKind::Click)},
    {"TextEdited", "Edit1", Typed(InputKind::TextEdited, u"Петя")},
    {"Char", "ComboBox1", Typed(InputKind::Char, u"з")},
    {"KeyDown", "TrackBar1", KeyIn(ui::Key::Right), "TrackBar1"},
    {"Wheel", "Edit2", ui::MakeInput(InputKind::Wheel, 120), "Edit2"},
    {"ItemPicked", "ComboBox1", ui::MakeInput(InputKind::ItemPicked, 3)},
    {"TrackNotify", "TrackBar1", ui::MakeInput(InputKind::TrackNotify, 30)},
    {"SpinUp", "UpDown1", ui::MakeInput(InputKind::SpinUp)},
    {"SpinDown", "UpDown1", ui::MakeInput(InputKind::SpinDown)},
    {"PagePicked", "PageControl1", ui::MakeInput(InputKind::PagePicked, 1)},
    {"ListDropped", "ComboBox1", ui::MakeInput(InputKind::ListDropped, 1)},
    {"FocusIn", "Edit1", ui::MakeInput(InputKind::FocusIn)},
    {"CloseRequest", "Form1", ui::MakeInput(InputKind::CloseRequest)},
    {"Tab", "Form1", Tab()},
    {"Undo", "ComboBox1", ui::MakeInput(InputKind::Undo)},
    {"Paste", "Edit1", ui::MakeInput(InputKind::Paste, 4)},
    {"ListPaste", "ComboBox1", ui::MakeInput(InputKind::Paste, 4)},
};

// The next input after the fault still works: Button1 congratulates.
void ExpectTheWindowGoesOn() {
  // The first page is brought back because the test may have turned to the second. The caller must
  // have cleared the injector's target by now, or a fault aimed at Button1 would strike this click
  // too.
  Form1->PageControl1->SetActivePage(Form1->TabSheet1);
  EXPECT_TRUE(Application->Deliver(*Form1->Button1, ui::MakeInput(InputKind::Click)));
  EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
}

struct FaultCase {
  InputSite site;
  Faults::What what;
};

class FaultAtInput : public InputFunnelTest, public ::testing::WithParamInterface<FaultCase> {};

// The fault is raised as the input is delivered, so the input must leave no trace: the tree is the
// same before and after, one box is shown, and the following click works as usual.
TEST_P(FaultAtInput, ShowsTheBoxChangesNothingAndTheWindowGoesOn) {
  const FaultCase& c = GetParam();
  // The focus moves before the dump is taken, so it is not mistaken for a change made by the
  // failing input.
  if (c.site.focus[0]) static_cast<TWinControl*>(Named(c.site.focus))->SetFocus();
  Faults faults;
  // Target and kind together pick out the one input that fails. Where in the delivery it fails is
  // left at the default, which the handler test below switches over with atInput.
  faults.target = Named(c.site.control);
  faults.kind = c.site.input.kind;
  faults.what = c.what;
  Application->SetFaultInjector(&faults);
  const std::string before = ui::testing::DumpTree(*Form1);
  const String label = Form1->Label1->Caption();

  EXPECT_FALSE(Deliver(c.site.control, c.site.input)) << "a failed input is not taken";
  EXPECT_EQ(faults.raised, 1);
  // An ASSERT, since the next line reads errors[0] and must not run on an empty list.
  ASSERT_EQ(platform->errors.size(), 1u);
  // The fake records a box as its caption, a bar and its message. The caption is the title given
  // in SetUp, and the message tells an allocation failure from any other error.
  EXPECT_EQ(platform->errors[0], c.what == Faults::What::OutOfMemory
                                     ? "Тарвелон|Недостаточно памяти."
                                     : "Тарвелон|Сбой при вводе.");
  EXPECT_EQ(ui::testing::DumpTree(*Form1), before);
  EXPECT_EQ(Form1->Label1->Caption(), label);
  // Matters most for the CloseRequest row: a request to close that failed must not end the
  // application.
  EXPECT_FALSE(platform->terminated);
  // Clearing the target disarms the injector while leaving it installed, so the next click still
  // passes through it.
  faults.target = nullptr;
  ExpectTheWindowGoesOn();
  EXPECT_EQ(platform->errors.size(), 1u);
}

// Pairs each input with both kinds of fault: 17 sites give 34 cases. A row added to kInputSites is
// covered without a change here.
std::vector<FaultCase> AllInputFaults() {
  std::vector<FaultCase> out;
  for (const InputSite& site : kInputSites)
    for (auto what : {Faults::What::OutOfMemory, Faults::What::Error}) out.push_back({site, what});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryInput, FaultAtInput, ::testing::ValuesIn(AllInputFaults()),
                         [](const auto& info) {
                           // Gives names such as ClickOutOfMemory and ClickError. GoogleTest needs
                           // them unique and made of letters, digits and underscores, so a second
                           // row for the same kind of input takes a name of its own, as ListPaste
                           // does beside Paste.
                           return std::string(info.param.site.name) +
                                  (info.param.what == Faults::What::OutOfMemory ? "OutOfMemory"
                                                                                : "Error");
                         });

// Each handler of the window, with an input that raises it.
struct HandlerSite {
  // Only a label for the test name and the failure message; the handler is reached by its sender
  // and the input, not looked up by this text.
  const char* handler;
  const char* sender;
  InputSite input;
  const char* clickedFirst = "";  // so that the input changes something
};

// RadioButton3 needs RadioButton1 clicked first, since a click on a button that is already chosen
// would change nothing and raise no handler.
const HandlerSite kHandlerSites[] = {
    {"Button1Click", "Button1", {"", "Button1", ui::MakeInput(InputKind::Click)}},
    {"Edit1Change", "Edit1", {"", "Edit1", Typed(InputKind::TextEdited, u"Петя")}},
    {"ComboBox1Change", "ComboBox1", {"", "ComboBox1", ui::MakeInput(InputKind::ItemPicked, 1)}},
    {"UpDown1Click", "UpDown1", {"", "UpDown1", ui::MakeInput(InputKind::SpinUp)}},
    {"TrackBar1Change", "TrackBar1", {"", "TrackBar1", ui::MakeInput(InputKind::TrackNotify, 3)}},
    {"CheckBox1Click", "CheckBox1", {"", "CheckBox1", ui::MakeInput(InputKind::Click)}},
    {"CheckBox2Click", "CheckBox2", {"", "CheckBox2", ui::MakeInput(InputKind::Click)}},
    {"RadioButton1Click", "RadioButton1", {"", "RadioButton1", ui::MakeInput(InputKind::Click)}},
    {"RadioButton2Click", "RadioButton2", {"", "RadioButton2", ui::MakeInput(InputKind::Click)}},
    {"RadioButton3Click",
     "RadioButton3",
     {"", "RadioButton3", ui::MakeInput(InputKind::Click)},
     "RadioButton1"},
    {"Button2Click", "Button2", {"", "Button2", ui::MakeInput(InputKind::Click)}},
};

struct HandlerFault {
  HandlerSite site;
  Faults::What what;
};

class FaultInHandler : public InputFunnelTest,
                       public ::testing::WithParamInterface<HandlerFault> {};

// Here the input itself gets through and the fault comes as the sender's handler starts. No dump
// is compared and the answer of Deliver is not checked, so a control may keep the change it made
// before its handler ran.
TEST_P(FaultInHandler, ShowsTheBoxAndTheWindowGoesOn) {
  const HandlerFault& c = GetParam();
  TControl* sender = Named(c.site.sender);
  ASSERT_NE(sender, nullptr);
  // Sent before the injector is installed, so this preparing click cannot be the one that fails.
  if (c.site.clickedFirst[0]) Deliver(c.site.clickedFirst, ui::MakeInput(InputKind::Click));
  Faults faults;
  faults.target = sender;
  // Moves the fault from the delivery of the input to the start of a handler. No kind is set, as
  // the sender is what picks the handler out.
  faults.atInput = false;
  faults.what = c.what;
  Application->SetFaultInjector(&faults);
  // Button2 is on the second page, which has to be showing before it is clicked. Making one side a
  // std::string compares the characters; two plain char pointers would compare addresses.
  if (c.site.sender == std::string("Button2")) Form1->PageControl1->SetActivePage(Form1->TabSheet2);

  Deliver(c.site.input.control, c.site.input.input);
  // At least one, not exactly one: the test allows an input to raise the sender's handlers more
  // than once. Each box that results must carry the same text, which the loop checks.
  EXPECT_GE(faults.raised, 1) << c.site.handler << " was not raised";
  ASSERT_FALSE(platform->errors.empty());
  for (const std::string& error : platform->errors)
    EXPECT_EQ(error, c.what == Faults::What::OutOfMemory ? "Тарвелон|Недостаточно памяти."
                                                         : "Тарвелон|Сбой при вводе.");
  faults.target = nullptr;
  // As there may be more than one box by now, the later check compares with this count instead of
  // with 1.
  const size_t shown = platform->errors.size();
  ExpectTheWindowGoesOn();
  EXPECT_EQ(platform->errors.size(), shown);
}

// Eleven handlers with two kinds of fault each make 22 cases.
std::vector<HandlerFault> AllHandlerFaults() {
  std::vector<HandlerFault> out;
  for (const HandlerSite& site : kHandlerSites)
    for (auto what : {Faults::What::OutOfMemory, Faults::What::Error}) out.push_back({site, what});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryHandler, FaultInHandler, ::testing::ValuesIn(AllHandlerFaults()),
                         [](const auto& info) {
                           return std::string(info.param.site.handler) +
                                  (info.param.what == Faults::What::OutOfMemory ? "OutOfMemory"
                                                                                : "Error");
                         });

// The box runs an event loop of its own, which may deliver an event that
// fails again (a paint that fails every time): one box, not a box over a box
// without end.
class LoopingBox : public ui::testing::FakePlatform {
 public:
  // The box is recorded first, then a click is delivered while this call has not yet returned, as
  // an event loop inside a message box would do. Were the funnel to show a box for that click's
  // fault too, it would come back here and recurse without end.
  void ShowError(const String& caption, const String& message) override {
    FakePlatform::ShowError(caption, message);
    Application->Deliver(*Form1->Button1, ui::MakeInput(InputKind::Click));
  }
};

TEST_F(InputFunnelTest, AFaultWhileTheBoxIsShownShowsNoSecondBox) {
  auto looping = std::make_unique<LoopingBox>();
  // Taken before the move, which leaves the unique_ptr empty. The fixture's platform pointer does
  // not refer to this box, so the errors are read through the reference.
  LoopingBox& box = *looping;
  Application->SetPlatform(std::move(looping));
  Faults faults;
  faults.target = Form1->Button1;
  faults.what = Faults::What::Error;
  Application->SetFaultInjector(&faults);
  EXPECT_FALSE(Deliver("Button1", ui::MakeInput(InputKind::Click)));
  // Both clicks reach the injector and fail, but only the outer one leads to a box: two faults,
  // one entry in errors.
  EXPECT_EQ(faults.raised, 2) << "the click, and the one the box's loop delivered";
  EXPECT_EQ(box.errors.size(), 1u);
  faults.target = nullptr;
  // With the fault disarmed the same click works again, so the nested failure has not left the
  // funnel blocked.
  Application->Deliver(*Form1->Button1, ui::MakeInput(InputKind::Click));
  EXPECT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
}

// ---------------------------------------------------------------------------
// A native field keeps its text itself: a long text the user edited is let
// go by the core once the edit is handled, and read back when asked for.

struct KeepingField : ui::ControlPeer {
  void SetBounds(int, int, int, int) override {}
  void SetVisible(bool) override {}
  void SetEnabled(bool, bool) override {}
  void SetFont(const ui::FontSpec&, ui::TColor) override {}
  void SetText(const String& t) override { text = t; }
  // Tells the core that the field holds the text itself, which allows the core to drop its own
  // copy and call ReadText when the text is wanted.
  bool KeepsText() const override { return true; }
  // Counts the read, then returns a copy of the text. The count is what shows whether the core
  // answered from its own copy or had to ask the field.
  String ReadText() const override { return ++reads, text; }
  String text;  // what the native field holds
  mutable int reads = 0;
};

struct KeepingPlatform : ui::testing::FakePlatform {
  // Only edit fields get a peer; the other controls run with none. The map keeps plain pointers to
  // peers the core owns, filed under the control's name, which must therefore be set before the
  // peer is made.
  std::unique_ptr<ui::ControlPeer> CreatePeer(TControl& control) override {
    if (!dynamic_cast<TEdit*>(&control)) return nullptr;
    auto peer = std::make_unique<KeepingField>();
    fields[control.Name()] = peer.get();
    return peer;
  }
  std::map<std::string, KeepingField*> fields;
};

// Stands outside the fixture because it needs a platform of its own from the start, so it does the
// setting up itself and calls Reset at both ends to keep its form and platform apart from the
// other tests.
TEST(FieldText, ALongEditedTextIsLeftToTheFieldAndReadBackWhenAskedFor) {
  Application->Reset();
  auto owned = std::make_unique<KeepingPlatform>();
  KeepingPlatform& platform = *owned;
  Application->SetPlatform(std::move(owned));
  ui::RegisterStandardComponents(ui::ComponentRegistry::Standard());
  ui::RegisterEmbeddedResources();
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr) << (platform.errors.empty() ? "" : platform.errors[0]);
  Form1->Show();
  KeepingField* field = platform.fields.at("Edit1");
  auto edit = [&](const String& text) {
    // The field's text is set before the input is delivered. In the other order, a read during the
    // edit would return the text from before it.
    field->text = text;  // the user's edit, as the native field then holds it
    Input input = ui::MakeInput(InputKind::TextEdited);
    input.text = text;
    Application->Deliver(*Form1->Edit1, input);
  };
  // One full block of letters, long enough for the core to leave the text to the field; the three
  // letters used further down are not.
  const String name(ui::kTextBlockLength, u'я');
  const String greeting = u"Здравствуй, " + name + u"! Как дела???";

  edit(name);
  EXPECT_EQ(Form1->Label1->Caption(), greeting);
  // While the handler runs, the core still has the text that came with the input, so building the
  // greeting costs no read. Letting go comes after the handler.
  EXPECT_EQ(field->reads, 0) << "the handler reads the text the edit brought";
  EXPECT_EQ(Form1->Edit1->Text(), name);
  EXPECT_EQ(Form1->Edit1->Text(), name);
  // Text() was asked twice above and the field read once: the first call fetches the text and the
  // second uses what was fetched.
  EXPECT_EQ(field->reads, 1) << "read back once, then kept until the next edit";

  // The same text edited again, with the text left to the field, is a change all the same.
  edit(name);
  // Replaces the greeting with another caption, so that it can return only if the next edit, with
  // the very same text, raises OnChange again.
  Application->Deliver(*Form1->Button1, ui::MakeInput(InputKind::Click));
  ASSERT_EQ(Form1->Label1->Caption(), u"Ты нажал на кнопку! Молодец!!!");
  edit(name);
  EXPECT_EQ(Form1->Label1->Caption(), greeting);

  // A short text stays with the core.
  edit(u"Оля");
  // Counted after the short edit, so the check covers just the call of Text() that follows.
  const int reads = field->reads;
  EXPECT_EQ(Form1->Edit1->Text(), u"Оля");
  EXPECT_EQ(field->reads, reads);

  // A handler may remove the field whose edit it handles (run under the
  // address sanitizer, a use of it after that shows).
  Form1->Edit1->OnChange = [](TObject*) { delete Form1->Edit1; };
  // A long text on purpose: this is the case in which the core has work left on the field after
  // its handler returns, and by then the field is gone. Neither field nor the Edit1 entry of the
  // map is used after this.
  edit(name);
  // The handler only deletes the control; that the form's own pointer is null afterwards comes
  // from the removal itself.
  EXPECT_EQ(Form1->Edit1, nullptr);
  EXPECT_TRUE(platform.errors.empty());
  Application->Reset();
}

}  // namespace
