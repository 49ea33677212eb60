// What the main window tells a screen reader, decided by the core: names
// from the words of the caption over each control, the spin field as one
// object with a value, and when Label1's changes are read out.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "forms/Unit1.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestApplication.h"
#include "ui/core/Resources.h"
#include "ui/core/TApplication.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

using ui::AccessibleInfo;
using ui::Input;
using ui::InputKind;

// A peer that keeps what the core last told it about accessibility.
struct RecordingPeer : ui::ControlPeer {
  void SetBounds(int, int, int, int) override {}
  void SetVisible(bool) override {}
  void SetEnabled(bool, bool) override {}
  void SetFont(const ui::FontSpec&, ui::TColor) override {}
  void SetFocusControl(ControlPeer* target) override { labelFor = target; }
  void SetAccessible(const AccessibleInfo& info) override { accessible = info, ++told; }
  void Announce(const String& text) override { announced.push_back(text); }
  bool MirrorsAccessibility() const override { return mirrors; }
  bool mirrors = true;
  int told = 0;  // SetAccessible calls
  ControlPeer* labelFor = nullptr;
  AccessibleInfo accessible;
  std::vector<String> announced;
};

// A timer that runs only when the test says time has passed.
struct ManualTimer : ui::Timer {
  explicit ManualTimer(std::function<void()> f) : onTimeout(std::move(f)) {}
  void Start(int ms) override { running = true, milliseconds = ms; }
  void Stop() override { running = false; }
  std::function<void()> onTimeout;
  bool running = false;
  int milliseconds = 0;
};

struct RecordingPlatform : ui::testing::FakePlatform {
  std::unique_ptr<ui::ControlPeer> CreatePeer(TControl& control) override {
    auto peer = std::make_unique<RecordingPeer>();
    peer->mirrors = mirrors;
    peers[&control] = peer.get();
    return peer;
  }
  std::unique_ptr<ui::Timer> CreateTimer(std::function<void()> onTimeout) override {
    auto timer = std::make_unique<ManualTimer>(std::move(onTimeout));
    timers.push_back(timer.get());
    return timer;
  }
  // Lets every running timer run out.
  void Settle() {
    for (ManualTimer* t : timers) {
      if (t->running) {
        t->running = false;
        t->onTimeout();
      }
    }
  }
  ui::Size MeasureText(const ui::FontSpec& font, std::u16string_view text) override {
    ++measures;
    return FakePlatform::MeasureText(font, text);
  }
  std::map<const TControl*, RecordingPeer*> peers;
  std::vector<ManualTimer*> timers;
  bool mirrors = true;  // what the peers say of an accessibility layer
  int measures = 0;
};

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::InstallFakePlatform();
    auto owned = std::make_unique<RecordingPlatform>();
    platform = owned.get();
    platform->mirrors = mirrors;
    Application->SetPlatform(std::move(owned));
    ui::RegisterEmbeddedResources();
    Application->SetTitle(u"Тарвелон");
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr) << (platform->errors.empty() ? "" : platform->errors[0]);
    Form1->Show();
  }
  void TearDown() override { Application->Reset(); }

  RecordingPeer& PeerOf(const TControl* c) { return *platform->peers.at(c); }
  static void Type(const String& text) {
    Input in = ui::MakeInput(InputKind::TextEdited);
    in.text = text;
    Form1->Edit1->HandleInput(in);
  }
  static void Click(TControl* c) { c->HandleInput(ui::MakeInput(InputKind::Click)); }

  RecordingPlatform* platform = nullptr;
  bool mirrors = true;
};

TEST_F(AccessibilityTest, EachControlIsNamedByTheWordsOfTheCaptionOverIt) {
  struct Row {
    const char* what;
    TControl* control;
    String name;
    String description;
  } rows[] = {
      {"name field under its whole caption", Form1->Edit1, u"Введи имя в текстовое поле:", u""},
      {"colour list under its whole caption", Form1->ComboBox1,
       u"Выбери фон из раскрывающего списка:", u""},
      {"size field under the first words of Label4", Form1->Edit2, u"Размер:", u""},
      {"slider under the last words of Label4, its ends under it", Form1->TrackBar1, u"Положение:",
       u"Левее … Правее"},
      {"a label read without its runs of spaces", Form1->Label4, u"Размер: Положение:", u""},
      {"the scale's ends read the same way", Form1->Label5, u"Левее Правее", u""},
      {"a button by its caption", Form1->Button1, u"Нажми", u""},
      {"a frame by its caption", Form1->GroupBox1, u"Выбери цвет текста:", u""},
      {"a page and its tab by the tab's caption", Form1->TabSheet2, u"Вкладка 2", u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(StringToUtf8(row.control->Accessible().name), StringToUtf8(row.name));
    EXPECT_EQ(StringToUtf8(row.control->Accessible().description), StringToUtf8(row.description));
    EXPECT_EQ(PeerOf(row.control).accessible, row.control->Accessible());
  }
}

TEST_F(AccessibilityTest, ACaptionNamesItsControlAsItShowsWithoutItsMarks) {
  struct Row {
    const char* what;
    TControl* control;
    String caption;
    String name;
  } rows[] = {
      {"a button's underlined letter", Form1->Button1, u"&Нажми", u"Нажми"},
      {"a doubled mark is one \"&\"", Form1->CheckBox2, u"Заблокировать && всё",
       u"Заблокировать & всё"},
      {"a tab", Form1->TabSheet1, u"Вкладка &1", u"Вкладка 1"},
      {"the window", Form1, u"Т&арвелон", u"Тарвелон"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const int told = PeerOf(row.control).told;
    row.control->SetCaption(row.caption);
    EXPECT_EQ(StringToUtf8(row.control->Accessible().name), StringToUtf8(row.name));
    EXPECT_EQ(PeerOf(row.control).accessible.name, row.name) << "the peer is told the new name";
    EXPECT_EQ(PeerOf(row.control).told, told + 1);
  }
}

TEST_F(AccessibilityTest, OnlyACaptionThatIsAControlsWholeNameIsItsLabel) {
  // Label4 and Label5 keep naming their controls in the definition, but a
  // reader told "labelled by Label4" would read both of its captions.
  struct Row {
    TLabel* label;
    TWinControl* labelFor;
  } rows[] = {{Form1->Label2, Form1->Edit1}, {Form1->Label3, Form1->ComboBox1},
              {Form1->Label4, nullptr},      {Form1->Label5, nullptr},
              {Form1->Label1, nullptr},      {Form1->Label6, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label->Name());
    EXPECT_EQ(row.label->AccessibleLabelFor(), row.labelFor);
    EXPECT_EQ(PeerOf(row.label).labelFor, row.labelFor ? row.labelFor->Peer() : nullptr);
  }
  EXPECT_EQ(Form1->Label4->FocusControl(), Form1->Edit2);
  EXPECT_EQ(Form1->Label5->FocusControl(), Form1->TrackBar1);
}

TEST_F(AccessibilityTest, TheSizeFieldIsOneSpinButtonWhoseValueFollowsTheButtons) {
  AccessibleInfo info = PeerOf(Form1->Edit2).accessible;
  EXPECT_TRUE(info.spinButton);
  EXPECT_EQ(info.minimum, 8);
  EXPECT_EQ(info.maximum, 24);
  EXPECT_EQ(info.value, 14);
  Input in = ui::MakeInput(InputKind::KeyDown);
  in.key = ui::Key::Up;
  Form1->Edit2->HandleInput(in);
  EXPECT_EQ(PeerOf(Form1->Edit2).accessible.value, 15);
  Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinDown));
  Form1->UpDown1->HandleInput(ui::MakeInput(InputKind::SpinDown));
  EXPECT_EQ(PeerOf(Form1->Edit2).accessible.value, 13);
  EXPECT_FALSE(PeerOf(Form1->Edit1).accessible.spinButton);
  EXPECT_EQ(PeerOf(Form1->UpDown1).accessible.partNames,
            (std::vector<String>{u"Больше", u"Меньше"}));
}

TEST_F(AccessibilityTest, Label1IsReadOutOnceItsTextHasSettled) {
  auto& said = PeerOf(Form1->Label1).announced;
  Type(u"В");
  Type(u"Ва");
  Type(u"Вас");
  Type(u"Вася");
  EXPECT_TRUE(said.empty()) << "read out before the typing settled";
  platform->Settle();
  EXPECT_EQ(said, std::vector<String>{u"Здравствуй, Вася! Как дела???"});
  Type(u"Васяя");
  Type(u"Вася");  // back to what was read: nothing new to say
  platform->Settle();
  EXPECT_EQ(said.size(), 1u);
  Click(Form1->Button1);
  platform->Settle();
  EXPECT_EQ(said.back(), u"Ты нажал на кнопку! Молодец!!!");
  Type(u"");  // an emptied label has nothing to say
  platform->Settle();
  EXPECT_EQ(said.size(), 2u);
  EXPECT_TRUE(PeerOf(Form1->Label6).announced.empty());
  EXPECT_TRUE(PeerOf(Form1->Label2).announced.empty()) << "a caption is not read out";
}

// Label1 is read out and named as it shows its caption, with one space for
// each run of spaces: a name that reads as it stands is read from the caption
// itself, the others as what the label shows.
TEST_F(AccessibilityTest, Label1IsReadAsItShowsTheName) {
  struct Case {
    const char* what;
    String name;
    String read;
  };
  const Case cases[] = {
      {"a name as it stands", u"Вася Петров", u"Здравствуй, Вася Петров! Как дела???"},
      {"an underline mark is not read", u"Ва&ся", u"Здравствуй, Вася! Как дела???"},
      {"a doubled mark is one", u"Вася && Петя", u"Здравствуй, Вася & Петя! Как дела???"},
      {"a run of spaces is one space", u"Вася   Петров", u"Здравствуй, Вася Петров! Как дела???"},
      {"spaces before the name", u"  Вася ", u"Здравствуй, Вася ! Как дела???"},
      {"only spaces", u"   ", u"Здравствуй, ! Как дела???"},
  };
  auto& said = PeerOf(Form1->Label1).announced;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    said.clear();
    Type(u"");
    platform->Settle();
    Type(c.name);
    platform->Settle();
    EXPECT_EQ(said, std::vector<String>{c.read});
    EXPECT_EQ(PeerOf(Form1->Label1).accessible.name, c.read);
  }
}

TEST_F(AccessibilityTest, TheLockIsHeardAsLabel1HidingAndShowingAgain) {
  auto& said = PeerOf(Form1->Label1).announced;
  Click(Form1->CheckBox2);
  platform->Settle();
  EXPECT_EQ(said, std::vector<String>{u"Скрыто: Нажми слева на кнопку!"});
  Click(Form1->Button1);  // changes the hidden label: nothing to see, nothing said
  platform->Settle();
  EXPECT_EQ(said.size(), 1u);
  Click(Form1->CheckBox2);
  platform->Settle();
  EXPECT_EQ(said.back(), u"Ты нажал на кнопку! Молодец!!!");
  // Locked and released before it settled: the label is as it was.
  Click(Form1->CheckBox2);
  Click(Form1->CheckBox2);
  platform->Settle();
  EXPECT_EQ(said.size(), 2u);
}

// The word is the form's: the label reads out whatever word it was given,
// and a label given none hides unheard.
TEST_F(AccessibilityTest, TheHidingIsReadInTheWordTheLabelWasGiven) {
  auto& said = PeerOf(Form1->Label1).announced;
  Form1->Label1->SetHiddenAnnouncement(u"Weg");
  Click(Form1->CheckBox2);
  platform->Settle();
  EXPECT_EQ(said, std::vector<String>{u"Weg: Нажми слева на кнопку!"});
  Click(Form1->CheckBox2);
  platform->Settle();
  said.clear();
  Form1->Label1->SetHiddenAnnouncement(u"");
  Click(Form1->CheckBox2);
  platform->Settle();
  EXPECT_TRUE(said.empty());
}

TEST_F(AccessibilityTest, PageTwosReplyIsReadOut) {
  Click(Form1->Button2);
  platform->Settle();
  EXPECT_EQ(PeerOf(Form1->Label6).announced, std::vector<String>{u"Я согласен с тобой!!!!!!!"});
}

// A backend with no accessibility layer is told nothing for one, and the
// core works nothing out for it: no caption is measured word by word, and a
// long name is only measured once, for the label's size.
class WithoutAccessibilityLayerTest : public AccessibilityTest {
 protected:
  WithoutAccessibilityLayerTest() { mirrors = false; }
};

TEST_F(WithoutAccessibilityLayerTest, NothingIsWorkedOutForIt) {
  platform->measures = 0;
  String name;
  while (name.size() < 100000) name += u"Маша Иванов ";
  Type(name);
  Click(Form1->Button1);
  Type(u"Вася");
  platform->Settle();
  EXPECT_EQ(platform->measures, 3) << "Label1 measured once for each of its three texts";
  for (const auto& [control, peer] : platform->peers) {
    EXPECT_EQ(peer->told, 0) << control->Name();
    EXPECT_TRUE(peer->announced.empty()) << control->Name();
  }
  EXPECT_EQ(Form1->Label1->Caption(), u"Здравствуй, Вася! Как дела???");
}

}  // namespace
