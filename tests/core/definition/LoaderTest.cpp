// Loading window definitions: what a good one builds and binds, and the
// message a broken one gets.
#include "ui/core/definition/Loader.h"

#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "tests/support/TestApplication.h"
#include "ui/core/Registry.h"
#include "ui/core/TApplication.h"
#include "ui/core/TButton.h"
#include "ui/core/TEdit.h"
#include "ui/core/TLabel.h"
#include "ui/core/TUpDown.h"

namespace ui {
namespace {

// A form with one field of each kind the tests need. Its handlers only count their calls, so a
// test can tell whether an event reached the form and how often.
class TTestForm : public TForm {
 public:
  // The first line of kGood names this class; the OtherRootClass case shows the error when the two
  // differ.
  static constexpr const char* kClassName = "TTestForm";
  const char* ClassName() const override { return kClassName; }
  using TForm::TForm;
  // Both directions are checked against this table: the definition may not name a component
  // missing here, and a field listed here must have its component in the definition. Adding a
  // field therefore means extending kGood too.
  const PublishedTable& Published() const override {
    static const PublishedTable table = Publish<TTestForm>()
                                            .Field("Button1", &TTestForm::Button1)
                                            .Field("Label1", &TTestForm::Label1)
                                            .Field("Edit1", &TTestForm::Edit1)
                                            .Field("UpDown1", &TTestForm::UpDown1)
                                            .Method("FormCreate", &TTestForm::FormCreate)
                                            .Method("Button1Click", &TTestForm::Button1Click)
                                            .Method("UpDown1Click", &TTestForm::UpDown1Click);
    return table;
  }
  void FormCreate(TObject*) { ++created; }
  // Also serves as an OnChange handler in StartingValuesRaiseNoEvents, so clicks then counts
  // changes of text.
  void Button1Click(TObject*) { ++clicks; }
  void UpDown1Click(TObject*, TUDBtnType) { ++spins; }

  TButton* Button1 = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TUpDown* UpDown1 = nullptr;
  int created = 0, clicks = 0, spins = 0;
};

// The broken cases refer to these lines by number, with the form's object line as 1 and its
// closing end as 17. Inserting or moving a line here shifts the line passed to Edited and the
// positions in the expected messages.
const char* const kGood = R"(object Form9: TTestForm
  ClientWidth = 200
  OnCreate = FormCreate
  object Button1: TButton
    Caption = 'Go'
    OnClick = Button1Click
  end
  object Label1: TLabel
    Caption = 'x'
  end
  object Edit1: TEdit
  end
  object UpDown1: TUpDown
    Associate = Edit1
    OnClick = UpDown1Click
  end
end
)";

// kGood with `count` lines from `line` (1-based) replaced by `with`, which
// may hold several lines, or none.
std::string Edited(int line, const std::string& with, int count = 1) {
  std::string text = kGood, out;
  size_t start = 0;
  for (int n = 1; start < text.size(); ++n) {
    // Relies on kGood ending in a newline. Without it the last search would give npos, end + 1
    // would wrap to 0, and the loop would start over without end.
    size_t end = text.find('\n', start);
    std::string current = text.substr(start, end - start);
    if (n == line) {
      if (!with.empty()) out += with + "\n";
    } else if (n > line && n < line + count) {
    } else {
      out += current + "\n";
    }
    start = end + 1;
  }
  return out;
}

class LoaderTest : public ::testing::Test {
 protected:
  // Runs before Load creates a form, so the form is built on the fake platform.
  void SetUp() override { testing::InstallFakePlatform(); }
  void TearDown() override { Application->Reset(); }
  std::string Load(const std::string& text) {
    // The form gets Application as its owner, so the fixture does not delete it.
    form = new TTestForm(Application);
    // The result is empty on success, otherwise one message that starts with the source name given
    // here, then line and column: TEST:9:5.
    return LoadForm(*form, text, "TEST", ComponentRegistry::Standard());
  }
  TTestForm* form = nullptr;
};

TEST_F(LoaderTest, GoodDefinitionBuildsTreeAndBindsFieldsAndHandlers) {
  // Stops the test at once on a failed load, since the pointers used below would still be null.
  ASSERT_EQ(Load(kGood), "");
  EXPECT_EQ(form->Name(), "Form9");
  EXPECT_EQ(form->ClientWidth(), 200);
  ASSERT_NE(form->Button1, nullptr);
  ASSERT_NE(form->Label1, nullptr);
  EXPECT_EQ(form->Button1->Caption(), u"Go");
  // Parent and owner are separate links. For a control directly on the form both are the form
  // itself.
  EXPECT_EQ(form->Button1->Parent(), form);
  EXPECT_EQ(form->Button1->Owner(), form);
  EXPECT_EQ(form->UpDown1->Associate(), form->Edit1);
  EXPECT_EQ(form->created, 0) << "OnCreate runs only when the form is created, not while loading";
  // Goes through the control's own input handling instead of calling the handler, which proves
  // that OnClick was bound to this form.
  form->Button1->HandleInput(ui::MakeInput(InputKind::Click));
  EXPECT_EQ(form->clicks, 1);
  form->UpDown1->Step(true);
  EXPECT_EQ(form->spins, 1);
}

TEST_F(LoaderTest, StartingValuesRaiseNoEvents) {
  // Edit1's text is set by the definition and again by the spin buttons it is
  // attached to; neither reaches the bound handler. The user's edit does.
  ASSERT_EQ(
      Load(Edited(11, "  object Edit1: TEdit\n    Text = 'abc'\n    OnChange = Button1Click")), "");
  // The spin buttons stand at 0 when no Position is given, and attaching them writes that over
  // 'abc'.
  EXPECT_EQ(form->Edit1->Text(), u"0");
  EXPECT_EQ(form->clicks, 0);
  // Stands for the user's typing, the one change in this test that must raise OnChange.
  Input edit = ui::MakeInput(InputKind::TextEdited);
  edit.text = u"5";
  form->Edit1->HandleInput(edit);
  EXPECT_EQ(form->clicks, 1);
}

TEST_F(LoaderTest, FailedLoadAttachesNothing) {
  // The form's own lines (name, ClientWidth, OnCreate) come before the fault
  // and are read without one; the form keeps none of them either.
  std::string error = Load(Edited(14, "    Associate = Nowhere"));
  ASSERT_NE(error, "");
  EXPECT_TRUE(form->Components().empty());
  EXPECT_TRUE(form->Controls().empty());
  EXPECT_EQ(form->Button1, nullptr);
  // The loading state has to end on failure as well as on success.
  EXPECT_FALSE(form->Loading());
  EXPECT_EQ(form->Name(), "");
  EXPECT_EQ(form->ClientWidth(), 0);
  EXPECT_FALSE(form->OnCreate);
}

// Min equal to Max is allowed; only a greater Min is an error. The order of the lines matters too:
// after Min = 8 the position is still 0 and out of range, so the values can be judged only once
// the object's later lines are read.
TEST_F(LoaderTest, RangeWithOnePositionLoads) {
  ASSERT_EQ(
      Load(Edited(15, "    OnClick = UpDown1Click\n    Min = 8\n    Max = 8\n    Position = 8")),
      "");
  EXPECT_EQ(form->UpDown1->Position(), 8);
  EXPECT_EQ(form->Edit1->Text(), u"8");
}

// The name becomes part of the test's name and must be unique, with letters and digits only. The
// expected text is the complete message, position included.
struct BrokenCase {
  const char* name;
  std::string text;
  std::string expected;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

std::string DeepNesting() {
  std::string text = "object Form9: TTestForm\n";
  for (int i = 0; i < 70; ++i) text += "object G" + std::to_string(i) + ": TGroupBox\n";
  return text;
}

// Takes only the parameter interface, because LoaderTest already derives from ::testing::Test and
// TestWithParam would bring in that base a second time.
class BrokenDefinition : public LoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDefinition, IsRejectedWithLineAndProblem) {
  // Compares the whole string, so a changed wording, a shifted column or a load that succeeds
  // fails the case.
  EXPECT_EQ(Load(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenDefinition,
    ::testing::Values(
        BrokenCase{"MisspelledProperty", Edited(9, "    Captoin = 'x'"),
                   "TEST:9:5: unknown property 'Captoin' for TLabel 'Label1'"},
        BrokenCase{"UnknownClass", Edited(8, "  object Label1: TLabl"),
                   "TEST:8:3: unknown class 'TLabl'"},
        BrokenCase{"UnknownHandler", Edited(6, "    OnClick = Button1Clik"),
                   "TEST:6:15: unknown handler 'Button1Clik' in TTestForm"},
        BrokenCase{"HandlerOfAnotherShape", Edited(6, "    OnClick = UpDown1Click"),
                   "TEST:6:15: handler 'UpDown1Click' does not fit this event"},
        BrokenCase{"DuplicateName", Edited(11, "  object Label1: TEdit"),
                   "TEST:11:3: duplicate name 'Label1'"},
        BrokenCase{"FieldOfAnotherClass", Edited(8, "  object Label1: TButton"),
                   "TEST:8:3: field 'Label1' of TTestForm is TLabel, not TButton"},
        BrokenCase{"ComponentWithoutField", Edited(17, "  object Label2: TLabel\n  end\nend"),
                   "TEST:17:3: TLabel 'Label2' has no published field in TTestForm"},
        BrokenCase{"FieldWithoutComponent", Edited(8, "", 3),
                   "TEST:1:1: published field 'Label1' of TTestForm has no component in the "
                   "definition"},
        BrokenCase{"ValueOfWrongKind", Edited(5, "    Caption = 12"),
                   "TEST:5:15: 'Caption' expects a string, got an integer in TButton 'Button1'"},
        BrokenCase{"ValueOutOfRange", Edited(2, "  ClientWidth = -5"),
                   "TEST:2:17: value -5 is out of range 0..1000000 for 'ClientWidth' in "
                   "TTestForm 'Form9'"},
        BrokenCase{"UnknownColour", Edited(9, "    Color = clPink"),
                   "TEST:9:13: unknown colour 'clPink' for 'Color' in TLabel 'Label1'"},
        BrokenCase{"UnknownSetElement", Edited(2, "  BorderIcons = [biSystemMenu, biBig]"),
                   "TEST:2:17: invalid set element 'biBig' for 'BorderIcons' in TTestForm "
                   "'Form9'"},
        BrokenCase{"UnknownEnumValue", Edited(2, "  Position = poSomewhere"),
                   "TEST:2:14: invalid value 'poSomewhere' for 'Position' in TTestForm 'Form9'"},
        BrokenCase{"PropertyTwice", Edited(5, "    Caption = 'Go'\n    Caption = 'Again'"),
                   "TEST:6:5: property 'Caption' is set twice in TButton 'Button1'"},
        BrokenCase{"UnterminatedString", Edited(5, "    Caption = 'Go"),
                   "TEST:5:15: unterminated string"},
        BrokenCase{"ForeignCharacter", Edited(5, "    Caption = \"Go\""),
                   "TEST:5:15: unexpected character '\"'"},
        BrokenCase{"MissingEquals", Edited(5, "    Caption 'Go'"),
                   "TEST:5:13: expected '=' after 'Caption', found a string"},
        BrokenCase{"MissingEnd", Edited(17, ""), "TEST:17:1: missing 'end' for object 'Form9'"},
        BrokenCase{"TextAfterEnd", std::string(kGood) + "end\n",
                   "TEST:18:1: text after the final 'end'"},
        BrokenCase{"ChildInsideLabel", Edited(9, "    object Edit9: TEdit\n    end"),
                   "TEST:9:5: TLabel 'Label1' cannot hold components"},
        BrokenCase{"ChildInsideEdit", Edited(12, "    object Button9: TButton\n    end\n  end"),
                   "TEST:12:5: TEdit 'Edit1' cannot hold components"},
        BrokenCase{"PageOutsidePageControl", Edited(11, "  object Edit1: TTabSheet"),
                   "TEST:11:3: TTabSheet 'Edit1' must stand inside a TPageControl"},
        BrokenCase{"OtherRootClass", Edited(1, "object Form9: TOtherForm"),
                   "TEST:1:1: the definition describes TOtherForm, not TTestForm"},
        BrokenCase{"UnknownReference", Edited(14, "    Associate = Edit7"),
                   "TEST:14:17: unknown component 'Edit7'"},
        BrokenCase{"ReferenceOfWrongClass", Edited(14, "    Associate = Label1"),
                   "TEST:14:17: Associate must name a TEdit"},
        BrokenCase{"LabelNamingALabel", Edited(9, "    FocusControl = Label1"),
                   "TEST:9:20: FocusControl must name a windowed control"},
        BrokenCase{"HugeInteger", Edited(2, "  ClientWidth = 99999999999"),
                   "TEST:2:17: integer out of range"},
        BrokenCase{"InvalidUtf8", Edited(5, "    Caption = '\xC3('"),
                   "TEST:5:15: string is not valid UTF-8"},
        BrokenCase{"DeepNesting", DeepNesting(), "TEST:65:1: objects nested deeper than 64 levels"},
        BrokenCase{"Empty", "", "TEST:1:1: expected 'object', found the end of the text"},
        // Columns count characters, not bytes: 'Привет' is 6 columns and 12 bytes.
        BrokenCase{"CyrillicBeforeTheFault", Edited(5, "    Caption = 'Привет' + 1"),
                   "TEST:5:24: unexpected character '+'"},
        // Values that each read well but contradict each other: the error
        // stands where the last of them was written.
        BrokenCase{"SpinRangeUpsideDown",
                   Edited(15, "    OnClick = UpDown1Click\n    Min = 10\n    Max = 5"),
                   "TEST:17:5: Min 10 is greater than Max 5 in TUpDown 'UpDown1'"},
        BrokenCase{"SliderRangeUpsideDownMinWrittenLast",
                   Edited(11,
                          "  object Slider: TTrackBar\n    Max = 5\n    Min = 10\n  end\n"
                          "  object Edit1: TEdit"),
                   "TEST:13:5: Min 10 is greater than Max 5 in TTrackBar 'Slider'"},
        BrokenCase{"SliderPositionAboveMax",
                   Edited(11,
                          "  object Slider: TTrackBar\n    Max = 50\n    Position = 51\n"
                          "  end\n  object Edit1: TEdit"),
                   "TEST:13:5: Position 51 is outside Min 0 to Max 50 in TTrackBar 'Slider'"},
        BrokenCase{"SpinPositionLeftBelowANewMin",
                   Edited(15, "    OnClick = UpDown1Click\n    Position = 3\n    Min = 8"),
                   "TEST:17:5: Position 3 is outside Min 8 to Max 100 in TUpDown 'UpDown1'"},
        BrokenCase{"ComboTextNotTheSelectedItem",
                   Edited(11,
                          "  object List: TComboBox\n    Items = (\n      'Прозрачный'\n"
                          "      'Черный')\n    ItemIndex = 0\n    Text = 'Черный'\n"
                          "  end\n  object Edit1: TEdit"),
                   "TEST:16:5: Text 'Черный' is not item 0 'Прозрачный' in TComboBox 'List'"},
        BrokenCase{"ComboItemWithoutItsText",
                   Edited(11,
                          "  object List: TComboBox\n    Items = (\n      'a'\n      'b')\n"
                          "    ItemIndex = 1\n  end\n  object Edit1: TEdit"),
                   "TEST:15:5: Text '' is not item 1 'b' in TComboBox 'List'"},
        BrokenCase{"ComboIndexPastTheItems",
                   Edited(11,
                          "  object List: TComboBox\n    Items = (\n      'a')\n"
                          "    ItemIndex = 1\n  end\n  object Edit1: TEdit"),
                   "TEST:14:5: ItemIndex 1 is past the last item in TComboBox 'List'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui
