/*
 * Drives the main window by copying the state of its controls into Label1. A table built once ties
 * the names used in the window definition to members of the form; loading fills the pointers
 * through it and binds the handlers. The handlers keep no state of their own: they read a control
 * and write the result straight to a label, the window or other controls. They use the pointers
 * without checking them, so they may run only after a successful load.
 */
#include "forms/Unit1.h"

#include <iterator>

#include "ui/core/TApplication.h"

using ui::Application;
using ui::clBlack;
using ui::clBlue;
using ui::clBtnFace;
using ui::clFuchsia;
using ui::clLime;
using ui::clWhite;
using ui::clYellow;
using ui::Format;
using ui::Publish;
using ui::PublishedTable;
using ui::String;
using ui::TColor;
using ui::TObject;
using ui::TUDBtnType;

// Starts null, so code that runs before the form exists must not go through it.
TForm1* Form1 = nullptr;

namespace {
const String kCongratulation = u"Ты нажал на кнопку! Молодец!!!";
// Holds one %s for the one argument Edit1Change passes. Format throws EConvertError when a pattern
// asks for more arguments than it gets, so a second %s here would make typing in Edit1 fail.
const String kGreeting = u"Здравствуй, %s! Как дела???";
const String kReply = u"Я согласен с тобой!!!!!!!";
// What a screen reader hears when the lock hides Label1.
const String kHidden = u"Скрыто";

// Background colours of the colour list, by item index.
const TColor kBackgrounds[] = {clBtnFace, clBlack, clLime, clFuchsia, clBlue};

// Added to the slider's position, so position 0 puts Label1 at 150 and position 25 at 175.
constexpr int kLeftOffset = 150;
constexpr int kBottomTop = 320;
constexpr int kTopTop = 8;
}  // namespace

// The strings must match the definition exactly. A component with no entry here, an entry with no
// component, or a handler name that is not listed makes the load fail, so add or rename a control
// in both places together.
const PublishedTable& TForm1::Published() const {
  static const PublishedTable table = Publish<TForm1>()
                                          .Field("PageControl1", &TForm1::PageControl1)
                                          .Field("TabSheet1", &TForm1::TabSheet1)
                                          .Field("TabSheet2", &TForm1::TabSheet2)
                                          .Field("Label2", &TForm1::Label2)
                                          .Field("Edit1", &TForm1::Edit1)
                                          .Field("Button1", &TForm1::Button1)
                                          .Field("Label1", &TForm1::Label1)
                                          .Field("Label3", &TForm1::Label3)
                                          .Field("ComboBox1", &TForm1::ComboBox1)
                                          .Field("Label4", &TForm1::Label4)
                                          .Field("TrackBar1", &TForm1::TrackBar1)
                                          .Field("Label5", &TForm1::Label5)
                                          .Field("CheckBox2", &TForm1::CheckBox2)
                                          .Field("GroupBox1", &TForm1::GroupBox1)
                                          .Field("RadioButton1", &TForm1::RadioButton1)
                                          .Field("RadioButton2", &TForm1::RadioButton2)
                                          .Field("RadioButton3", &TForm1::RadioButton3)
                                          .Field("Edit2", &TForm1::Edit2)
                                          .Field("UpDown1", &TForm1::UpDown1)
                                          .Field("CheckBox1", &TForm1::CheckBox1)
                                          .Field("Label6", &TForm1::Label6)
                                          .Field("Button2", &TForm1::Button2)
                                          .Field("Label7", &TForm1::Label7)
                                          .Method("FormCreate", &TForm1::FormCreate)
                                          .Method("Button1Click", &TForm1::Button1Click)
                                          .Method("Edit1Change", &TForm1::Edit1Change)
                                          .Method("ComboBox1Change", &TForm1::ComboBox1Change)
                                          .Method("UpDown1Click", &TForm1::UpDown1Click)
                                          .Method("TrackBar1Change", &TForm1::TrackBar1Change)
                                          .Method("CheckBox1Click", &TForm1::CheckBox1Click)
                                          .Method("CheckBox2Click", &TForm1::CheckBox2Click)
                                          .Method("RadioButton1Click", &TForm1::RadioButton1Click)
                                          .Method("RadioButton2Click", &TForm1::RadioButton2Click)
                                          .Method("RadioButton3Click", &TForm1::RadioButton3Click)
                                          .Method("Button2Click", &TForm1::Button2Click);
  return table;
}

// The base class finishes first. Label1 is dereferenced here, so this must run after loading has
// set the published fields.
void TForm1::Loaded() {
  TForm::Loaded();
  Label1->SetHiddenAnnouncement(kHidden);
}

void TForm1::FormCreate(TObject*) { SetCaption(Application->Title()); }

void TForm1::Button1Click(TObject*) { Label1->SetCaption(kCongratulation); }

// An empty field gets its own branch because the pattern would otherwise show a greeting with a
// gap before the exclamation mark. Typed percent signs are harmless to the pattern: Format inserts
// the argument literally.
void TForm1::Edit1Change(TObject*) {
  if (!Edit1->Text().empty())
    Label1->SetCaption(Format(kGreeting, {Edit1->Text()}));
  else
    Label1->SetCaption(u"");
}

// The item order in the definition must follow kBackgrounds: index 2 gives clLime. An index
// outside 0 to 4, such as -1, leaves the colour as it was.
void TForm1::ComboBox1Change(TObject*) {
  int index = ComboBox1->ItemIndex();
  if (index >= 0 && index < static_cast<int>(std::size(kBackgrounds)))
    Label1->SetColor(kBackgrounds[index]);
}

void TForm1::RadioButton1Click(TObject*) { Label1->Font().SetColor(clWhite); }

void TForm1::RadioButton2Click(TObject*) { Label1->Font().SetColor(clYellow); }

void TForm1::RadioButton3Click(TObject*) { Label1->Font().SetColor(clBlack); }

// Reads the resulting position instead of the button argument, so up and down share one path.
void TForm1::UpDown1Click(TObject*, TUDBtnType) { Label1->Font().SetSize(UpDown1->Position()); }

void TForm1::TrackBar1Change(TObject*) { Label1->SetLeft(TrackBar1->Position() + kLeftOffset); }

// Sets the place from the checked state instead of toggling it, so running it twice does no harm.
void TForm1::CheckBox1Click(TObject*) {
  if (CheckBox1->Checked())
    Label1->SetTop(kBottomTop);
  else
    Label1->SetTop(kTopTop);
}

// Each target gets the opposite of the checked state, so unchecking undoes the lock. CheckBox2
// itself stays enabled, or the user could not undo it.
void TForm1::CheckBox2Click(TObject*) {
  Label1->SetVisible(!CheckBox2->Checked());
  Edit1->SetEnabled(!CheckBox2->Checked());
  ComboBox1->SetEnabled(!CheckBox2->Checked());
  Edit2->SetEnabled(!CheckBox2->Checked());
  UpDown1->SetEnabled(!CheckBox2->Checked());
  TrackBar1->SetEnabled(!CheckBox2->Checked());
  CheckBox1->SetEnabled(!CheckBox2->Checked());
  GroupBox1->SetEnabled(!CheckBox2->Checked());
}

void TForm1::Button2Click(TObject*) { Label6->SetCaption(kReply); }
