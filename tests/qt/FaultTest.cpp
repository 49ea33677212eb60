// Faults made on purpose while the window on real widgets handles real
// input: an allocation failure or an error at each way the Qt backend
// reports input, in handlers, and in Qt's own delivery of an event. Each
// shows the error box captioned with the title, and the window goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/Unit1.h"
#include "tests/support/Faults.h"
#include "tests/support/QtWindow.h"
#include "ui/core/TApplication.h"
#include "ui/qt/QtPeer.h"

using namespace ui;

namespace {

using ui::Input;
using ui::InputKind;

using ui::testing::BoxCatcher;
using ui::testing::ShownText;

using ui::testing::Faults;
using What = Faults::What;

const char* const kCongratulation = "Ты нажал на кнопку! Молодец!!!";

// The caught box reads as title, bar, message. The error's own text, as Throwing below raises it,
// has no full stop; the box is expected to add one.
std::string Expected(What what) {
  return what == What::OutOfMemory ? "Тарвелон|Недостаточно памяти." : "Тарвелон|Сбой при вводе.";
}

class FaultTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use the window without
  // checking it again.
  void SetUp() override {
    window = ui::testing::StartMainWindow();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // The injector is a local of the test body and is already destroyed by now, so the application
    // must let go of it before stopping the window can bring more input.
    Application->SetFaultInjector(nullptr);
    ui::testing::StopMainWindow();
  }

  template <class W = QWidget>
  W* Find(const char* name) {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // A null point means the centre. QPoint(0, 0) counts as null, so the very corner cannot be asked
  // for.
  static void Click(QWidget* w, QPoint at = {}) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
  }
  static void Focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
  // The next real input still works: a click on Button1 congratulates.
  void ExpectTheWindowGoesOn() {
    // Button1 has to be on the page shown to be clicked, and a test may have left another in
    // front. Callers disarm their fault first, or this click could raise it again.
    auto* tabs = Find<QTabWidget>("PageControl1");
    if (tabs->currentIndex() != 0) Click(tabs->tabBar(), tabs->tabBar()->tabRect(0).center());
    Click(Find("Button1"));
    EXPECT_EQ(ShownText(Find<QLabel>("Label1")).toStdString(), kCongratulation);
    EXPECT_TRUE(window->isVisible());
  }

  QWidget* window = nullptr;
};

// Each way the backend reports input, driven with real input.
struct Site {
  const char* name;
  // The name finds the component in Form1, where the fault is set; "Form1" stands for the form
  // itself.
  const char* control;
  InputKind kind;
  std::function<void(FaultTest&, QWidget*)> perform;
};

QWidget* Child(QWidget* window, const char* name) {
  return window->findChild<QWidget*>(QString::fromLatin1(name));
}

// The kind must be the one the backend reports for that control when perform runs. With a wrong
// pair the fault never meets its input, no box comes, and the wait in the test fails.
const Site kSites[] = {
    {"ButtonClick", "Button1", InputKind::Click,
     [](FaultTest&, QWidget* w) { QTest::mouseClick(Child(w, "Button1"), Qt::LeftButton); }},
    {"Typing", "Edit1", InputKind::TextEdited,
     [](FaultTest&, QWidget* w) {
       QWidget* edit = Child(w, "Edit1");
       edit->setFocus();
       QTest::keyClick(edit, Qt::Key_A);
     }},
    {"SliderKey", "TrackBar1", InputKind::KeyDown,
     [](FaultTest&, QWidget* w) {
       QWidget* slider = Child(w, "TrackBar1");
       slider->setFocus();
       QTest::keyClick(slider, Qt::Key_Right);
     }},
    {"SliderWheel", "TrackBar1", InputKind::Wheel,
     [](FaultTest&, QWidget* w) {
       QWidget* slider = Child(w, "TrackBar1");
       const QPointF at = slider->rect().center();
       // The angle is in eighths of a degree, so -120 is 15 degrees: one notch of a common wheel,
       // turned towards the user.
       QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
       QApplication::sendEvent(slider, &wheel);
     }},
    {"ListTyping", "ComboBox1", InputKind::Char,
     [](FaultTest&, QWidget* w) {
       QWidget* combo = Child(w, "ComboBox1");
       combo->setFocus();
       // The text is given apart from the key code, so the list receives the Cyrillic letter and
       // not the Latin one that the code would yield.
       QTest::sendKeyEvent(QTest::Click, combo, Qt::Key_S, QString::fromUtf8("С"), Qt::NoModifier);
     }},
    {"ListUndo", "ComboBox1", InputKind::Undo,
     [](FaultTest&, QWidget* w) {
       QWidget* combo = Child(w, "ComboBox1");
       combo->setFocus();
       QTest::keyClick(combo, Qt::Key_Z, Qt::ControlModifier);
     }},
    {"Paste", "Edit1", InputKind::Paste,
     [](FaultTest&, QWidget* w) {
       // The clipboard is filled here so that the case does not depend on what an earlier test
       // left in it.
       QGuiApplication::clipboard()->setText(QString::fromUtf8("Петя"));
       QWidget* edit = Child(w, "Edit1");
       edit->setFocus();
       QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
     }},
    {"ListPaste", "ComboBox1", InputKind::Paste,
     [](FaultTest&, QWidget* w) {
       QGuiApplication::clipboard()->setText(QString::fromUtf8("Петя"));
       QWidget* combo = Child(w, "ComboBox1");
       combo->setFocus();
       QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
     }},
    {"SpinButton", "UpDown1", InputKind::SpinUp,
     [](FaultTest&, QWidget* w) {
       // The two halves are told apart by their arrows.
       for (auto* b : Child(w, "UpDown1")->findChildren<QToolButton*>())
         if (b->arrowType() == Qt::UpArrow) QTest::mouseClick(b, Qt::LeftButton);
     }},
    {"Tab", "Form1", InputKind::KeyDown,
     [](FaultTest&, QWidget* w) {
       // The key goes to the widget in focus, or to the window when there is none, yet the fault
       // waits at Form1: Tab is expected to be reported for the form, unlike the slider's arrow
       // key above.
       QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
     }},
    {"FocusMoved", "Edit1", InputKind::FocusIn,
     [](FaultTest&, QWidget* w) {
       Child(w, "Edit1")->setFocus(Qt::MouseFocusReason);
       QCoreApplication::processEvents();
     }},
    {"PageTab", "PageControl1", InputKind::PagePicked,
     [](FaultTest&, QWidget* w) {
       // Index 1 is the second page. The first one is in front when the window starts, so the
       // click is a real change of page.
       auto* bar = static_cast<QTabWidget*>(Child(w, "PageControl1"))->tabBar();
       QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
     }},
    {"Close", "Form1", InputKind::CloseRequest, [](FaultTest&, QWidget* w) { w->close(); }},
};

struct SiteFault {
  // Points into kSites, which lives as long as the program, so copies of the parameter stay valid.
  const Site* site;
  What what;
};

class FaultAtInput : public FaultTest, public ::testing::WithParamInterface<SiteFault> {};

TEST_P(FaultAtInput, ShowsTheBoxAndTheWindowGoesOn) {
  const SiteFault& c = GetParam();
  BoxCatcher catcher;
  Faults faults;
  faults.target = dynamic_cast<TControl*>(Form1->FindComponent(c.site->control));
  // The form is not looked up among its own components, so it is set by hand. For any other name a
  // missing component, or one that is no TControl, leaves null for the assertion to catch.
  if (std::string(c.site->control) == "Form1") faults.target = Form1;
  ASSERT_NE(faults.target, nullptr);
  faults.kind = c.site->kind;
  faults.what = c.what;
  const QString name = Find<QLineEdit>("Edit1")->text();
  // Installed last, once the target and kind are set, and just before the input that is to fail.
  Application->SetFaultInjector(&faults);

  c.site->perform(*this, window);
  ASSERT_TRUE(catcher.WaitFor(1));
  // Shows that the box came from the injected fault and not from some other error.
  EXPECT_GE(faults.raised, 1);
  EXPECT_EQ(catcher.boxes[0], Expected(c.what));
  // Covers both paste cases. For the list's paste it means that the name field was not touched
  // either.
  if (c.site->kind == InputKind::Paste) {
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), name) << "a refused paste puts nothing in";
  }
  // Needed above all for ButtonClick: the click that follows is the same input on the same
  // control, and would bring a second box where exactly one is allowed.
  faults.target = nullptr;
  ExpectTheWindowGoesOn();
  EXPECT_EQ(catcher.boxes.size(), 1u);
}

// Two faults for each of the 13 sites give 26 cases. The loop must take each site by reference, as
// the address stored is that of the table's element and not of a copy that ends with the turn.
std::vector<SiteFault> AllSiteFaults() {
  std::vector<SiteFault> out;
  for (const Site& site : kSites)
    for (What what : {What::OutOfMemory, What::Error}) out.push_back({&site, what});
  return out;
}

// The generated names, such as ButtonClickOutOfMemory, must be unique and hold only letters,
// digits and underscores, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(EveryInput, FaultAtInput, ::testing::ValuesIn(AllSiteFaults()),
                         [](const auto& info) {
                           return std::string(info.param.site->name) +
                                  (info.param.what == What::OutOfMemory ? "OutOfMemory" : "Error");
                         });

TEST_F(FaultTest, AFailingHandlerShowsTheBoxAndTheWindowGoesOn) {
  BoxCatcher catcher;
  Faults faults;
  // Moves the fault from the report of the input to the handler that the input calls.
  faults.atInput = false;
  faults.target = Form1->Edit1;
  Application->SetFaultInjector(&faults);
  auto* edit = Find<QLineEdit>("Edit1");
  edit->setFocus();
  QTest::keyClicks(edit, QStringLiteral("Ab"));
  // One box for each of the two letters. The letters stay in the field, since the handler fails
  // only after the edit; a refused paste, by contrast, leaves nothing.
  ASSERT_TRUE(catcher.WaitFor(2));
  EXPECT_EQ(catcher.boxes[0], Expected(What::OutOfMemory));
  EXPECT_EQ(edit->text(), QStringLiteral("Ab")) << "typing goes on after each box";
  faults.target = nullptr;
  ExpectTheWindowGoesOn();
}

// A paste the memory has no room for: the box, and the field and the label
// as they were (a paste of gigabytes of room, as the core reckons it).
TEST_F(FaultTest, APasteTooLargeForMemoryIsRefusedAndLosesNothing) {
  BoxCatcher catcher;
  auto* edit = Find<QLineEdit>("Edit1");
  edit->setFocus();
  // Qt's codes for letters are their upper-case Unicode values, so "а" (U+0430) is sent with the
  // code 0x0410, while the text keeps the case as typed.
  for (QChar ch : QString::fromUtf8("Вася"))
    QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(ch.toUpper().unicode()),
                        QString(ch), Qt::NoModifier);
  // Taken after the typing and before the fault, so that it is the state the refused paste must
  // leave.
  const QString greeting = ShownText(Find<QLabel>("Label1"));
  Faults faults;
  faults.target = Form1->Edit1;
  faults.kind = InputKind::Paste;
  Application->SetFaultInjector(&faults);
  // The failure comes from the injector and not from the length: the same 100000 characters go in
  // at the end of the test.
  QGuiApplication::clipboard()->setText(QString(100000, QLatin1Char('x')));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(catcher.WaitFor(1));
  EXPECT_EQ(catcher.boxes[0], Expected(What::OutOfMemory));
  EXPECT_EQ(edit->text(), QString::fromUtf8("Вася"));
  // The widget and the core each hold the text, so both are checked: a paste undone in only one
  // would leave them apart.
  EXPECT_EQ(Form1->Edit1->Text(), u"Вася");
  EXPECT_EQ(ShownText(Find<QLabel>("Label1")), greeting);
  // Without the fault the same paste goes in whole, replacing the selection.
  faults.target = nullptr;
  // The four letters of "Вася" are still there. Without the selection the paste would add to them
  // and give 100004 characters.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text().size(), 100000);
  EXPECT_EQ(Form1->Edit1->Text().size(), 100000u);
}

// Chooses an entry of a field's context menu, opened as the menu key opens
// it, by the entry's text as the user reads it.
void ChooseFromMenu(QLineEdit* field, const char* entry) {
  const QPoint at = field->rect().center();
  QContextMenuEvent open(QContextMenuEvent::Keyboard, at, field->mapToGlobal(at));
  QApplication::sendEvent(field, &open);
  QMenu* menu = nullptr;
  // The menu is a top-level popup with no handle given to the test, so it is picked out as the
  // visible QMenu.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
  ASSERT_NE(menu, nullptr) << "no menu";
  QAction* chosen = nullptr;
  // An entry's text may carry its shortcut after a tab, which is cut off before comparing. The
  // accelerator mark is kept, so the caller must write it too: "В&ставить".
  for (QAction* action : menu->actions())
    if (action->text().section(QLatin1Char('\t'), 0, 0) == QString::fromUtf8(entry))
      chosen = action;
  QStringList names;
  // Collected before the assertion, so that a failure lists what the menu did offer.
  for (QAction* action : menu->actions()) names << action->objectName() + "=" + action->text();
  ASSERT_NE(chosen, nullptr) << entry << " among " << names.join(", ").toStdString();
  // What the entry does may run an event loop (an error box) in which the
  // menu, deleted on close, is already gone.
  QPointer<QMenu> alive(menu);
  chosen->trigger();
  if (alive) alive->close();
}

// The fields' menus ask the core as their keys do: a paste from Edit1's menu
// that fails puts nothing in, one that does not goes in and greets, the
// name field's Undo takes it back, and the list's Undo changes nothing.
TEST_F(FaultTest, TheFieldMenusAskTheCoreToo) {
  BoxCatcher catcher;
  auto* edit = Find<QLineEdit>("Edit1");
  edit->setFocus();
  QGuiApplication::clipboard()->setText(QString::fromUtf8("Петя"));
  Faults faults;
  faults.target = Form1->Edit1;
  faults.kind = InputKind::Paste;
  Application->SetFaultInjector(&faults);
  ChooseFromMenu(edit, "В&ставить");
  ASSERT_TRUE(catcher.WaitFor(1));
  EXPECT_EQ(catcher.boxes[0], Expected(What::OutOfMemory));
  EXPECT_EQ(edit->text(), QString());
  // Disarmed so that the very same paste, from the same clipboard, can now succeed.
  Application->SetFaultInjector(nullptr);

  ChooseFromMenu(edit, "В&ставить");
  EXPECT_EQ(edit->text(), QString::fromUtf8("Петя"));
  // The caption shows that the field's change handler ran, not merely that the text arrived.
  EXPECT_EQ(Form1->Label1->Caption(), u"Здравствуй, Петя! Как дела???");
  ChooseFromMenu(edit, "&Отменить действие");
  EXPECT_EQ(edit->text(), QString());
  EXPECT_EQ(Form1->Edit1->Text(), u"");

  auto* combo = Find<QComboBox>("ComboBox1");
  QLineEdit* field = combo->lineEdit();
  combo->setFocus();
  // Puts the caret at the end with nothing selected, so that the paste is added after the list's
  // text and the check of its ending holds. The clipboard still has the name from above.
  field->end(false);
  ChooseFromMenu(field, "В&ставить");
  const QString pasted = field->text();
  ASSERT_TRUE(pasted.endsWith(QString::fromUtf8("Петя")));
  ChooseFromMenu(field, "&Отменить действие");
  EXPECT_EQ(field->text(), pasted) << "the list's field keeps no undo";
  // Both sizes count UTF-16 units, so they can be compared directly.
  EXPECT_EQ(Form1->ComboBox1->Text().size(), static_cast<size_t>(pasted.size()));
  EXPECT_EQ(catcher.boxes.size(), 1u);
}

// What Qt itself delivers, past the backend's reports, is guarded too.
class Throwing : public QObject {
 public:
  // An event filter runs before the target handles the event, so the throw comes out of Qt's
  // delivery and not out of a handler of the form. The target is the parent, and the tests delete
  // the filter earlier themselves.
  Throwing(QObject* target, QEvent::Type type, What what)
      : QObject(target), type_(type), what_(what) {
    target->installEventFilter(this);
  }
  int thrown = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Throws once and then lets events through; otherwise each later paint would fail as well and
    // the window could not recover.
    if (event->type() != type_ || thrown > 0) return false;
    // Counted before the throw, as nothing after it runs.
    ++thrown;
    if (what_ == What::OutOfMemory) throw std::bad_alloc();
    throw std::runtime_error("Сбой при вводе");
  }

 private:
  QEvent::Type type_;
  What what_;
};

TEST_F(FaultTest, QtsOwnDeliveryOfAnEventIsGuarded) {
  for (What what : {What::Error, What::OutOfMemory}) {
    // A new catcher each turn, so that boxes[0] belongs to this turn's fault.
    BoxCatcher catcher;
    auto* label = Find<QLabel>("Label1");
    auto* posted = new Throwing(label, QEvent::User, what);
    // The event waits in the queue, which takes ownership of it, and is delivered when the event
    // loop runs during the wait.
    QCoreApplication::postEvent(label, new QEvent(QEvent::User));
    ASSERT_TRUE(catcher.WaitFor(1));
    EXPECT_EQ(catcher.boxes[0], Expected(what));
    EXPECT_EQ(posted->thrown, 1);
    delete posted;
  }
  // A paint that fails: the box, and the next paint draws.
  BoxCatcher catcher;
  auto* edit = Find<QLineEdit>("Edit1");
  auto* paint = new Throwing(edit, QEvent::Paint, What::OutOfMemory);
  // repaint paints a visible widget within the call, so the failure happens here and not at some
  // later update.
  edit->repaint();
  ASSERT_TRUE(catcher.WaitFor(1));
  EXPECT_EQ(catcher.boxes[0], Expected(What::OutOfMemory));
  delete paint;
  ExpectTheWindowGoesOn();
}

}  // namespace
