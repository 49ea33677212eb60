// The main window on real widgets: what each widget shows at start, and what
// mouse clicks and key presses on the widgets do to Label1 and the others.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>

#include "forms/Unit1.h"
#include "tests/support/GoldenTree.h"
#include "tests/support/QtWindow.h"
#include "ui/core/Registry.h"
#include "ui/core/TApplication.h"
#include "ui/qt/QtFonts.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPlatform.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;
using ui::testing::ShownText;

namespace {

// Each test runs against a window that SetUp starts and TearDown stops. The helpers find Qt
// widgets by name and feed them input, while tests go through Form1 to read the core's state or to
// swap handlers, so a test can check both sides of the same control.
class WindowTest : public ::testing::Test {
 protected:
  // A fatal failure here makes Google Test skip the test body, so the tests may use window without
  // checking it. TearDown still runs.
  void SetUp() override {
    window = ui::testing::StartMainWindow();
    ASSERT_NE(window, nullptr);
  }
  // The test that removes controls has already stopped its last window when this runs, so
  // StopMainWindow has to bear a second call in a row.
  void TearDown() override { ui::testing::StopMainWindow(); }

  template <class W = QWidget>
  W* Find(const char* name) {
    // The search goes through all descendants and also fails when the name belongs to a widget of
    // another class than W. The failure is recorded but not fatal, because ASSERT cannot be used
    // in a function that returns a value; the caller then gets null.
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLabel* Label(const char* name) { return Find<QLabel>(name); }
  QString Label1Text() { return ShownText(Label("Label1")); }
  // The name of the control that has the keyboard focus natively.
  static std::string FocusedControl() {
    // The widget with the focus may be an inner part of a control, as the tab strip is for
    // PageControl1, so the control is looked up from the widget rather than by the widget's own
    // name.
    TControl* c = ui::qt::WidgetPeer::ControlOf(QApplication::focusWidget());
    return c ? c->Name() : "(none)";
  }
  static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The focus widget is looked up anew for each key, so repeated Tab presses walk on from where
    // the last one landed. Some widget must have the focus.
    QTest::keyClick(QApplication::focusWidget(), key, mods);
  }
  // Types text key by key, each key carrying its character as a keyboard
  // layout delivers it (Qt Test's own helper knows only ASCII keys).
  static void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
      // Qt's key codes for Latin letters are the codes of the capitals, so 'a' gives 0x41, which
      // is Qt::Key_A. Other characters get their own code the same way, and the text passed along
      // is what the field inserts. The loop takes one UTF-16 unit at a time.
      auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Click, w, key, QString(ch), Qt::NoModifier);
    }
  }
  static void Click(QWidget* w, QPoint at = {}) {
    // A null point means the middle of the widget, so a click at exactly (0, 0) cannot be asked
    // for.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
  }
  // The colour at the middle of a widget's left edge, as it is drawn.
  static QColor PixelOf(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }
  // The full cycle has nine stops, so twelve presses reach any of them from any start, and no key
  // is sent when the control already has the focus. A failed ASSERT leaves only this helper, not
  // the test that called it.
  void FocusByTab(const char* name) {
    for (int i = 0; i < 12 && FocusedControl() != name; ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(FocusedControl(), name);
  }

  // Not deleted by the fixture: StopMainWindow ends it. A test that stops the window itself sets
  // this to null.
  QWidget* window = nullptr;
};

TEST_F(WindowTest, WindowIsTitledFixedAndCentred) {
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Тарвелон"));
  EXPECT_EQ(window->windowIcon().pixmap(32).size(), QSize(32, 32)) << "MAINICON";
  EXPECT_EQ(window->size(), QSize(730, 441));
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the user cannot resize it";
  Qt::WindowFlags flags = window->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  QSize screen = QApplication::primaryScreen()->geometry().size();
  QRect frame = window->frameGeometry();
  // The frame with its title bar and borders is centred, on the full screen rather than the area
  // free of panels. For example, a frame 730 wide on a screen 1280 wide starts at 275. An axis on
  // which the frame is larger than the screen starts at 0.
  EXPECT_EQ(frame.x(), std::max(0, (screen.width() - frame.width()) / 2));
  EXPECT_EQ(frame.y(), std::max(0, (screen.height() - frame.height()) / 2));
}

// Every control's widget shows its starting values as the golden dump of the
// definition states them: place and size, text, font, states and ranges.
TEST_F(WindowTest, WidgetsShowTheStartingValues) {
  using ui::qt::ToQ;
  auto* tabs = Find<QTabWidget>("PageControl1");
  for (const ui::testing::GoldenControl& c : ui::testing::GoldenTree()) {
    if (c.parent.empty()) continue;  // the window itself: WindowIsTitledFixedAndCentred
    SCOPED_TRACE(c.name);
    QWidget* w = Find(c.name.c_str());
    // Find has already recorded the failure, so the loop goes on and the other controls are still
    // checked.
    if (!w) continue;
    // A page's title belongs to its tab, and being visible means being the current page. The tab
    // widget lays its pages out itself, so their geometry is not compared.
    if (c.className == "TTabSheet") {
      EXPECT_EQ(tabs->tabText(tabs->indexOf(w)), ToQ(c.Text()));
      EXPECT_EQ(tabs->currentWidget() == w, c.Visible());
      continue;
    }
    // isHidden tells only whether the widget itself was hidden. isVisible would also be false for
    // every control on the page that is not in front.
    EXPECT_EQ(!w->isHidden(), c.Visible());
    EXPECT_EQ(w->isEnabled(), c.Enabled());
    // For these the dump gives only a position; the test of label sizes below covers what they
    // measure.
    if (c.SizedToText()) {
      EXPECT_EQ(w->pos(), QPoint(c.Left(), c.Top()));
    } else {
      EXPECT_EQ(w->geometry(), QRect(c.Left(), c.Top(), c.Width(), c.Height()));
    }
    EXPECT_EQ(w->font().bold(), c.Bold());
    EXPECT_EQ(w->palette().color(QPalette::Text), ui::qt::ToQColor(c.FontColor()));
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(ShownText(label), ToQ(c.Text()));
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      EXPECT_EQ(edit->text(), ToQ(c.Text()));
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
      EXPECT_EQ(group->title(), ToQ(c.Text()));
    }
    // This covers push buttons, check boxes and radio buttons alike. One whose entry has no
    // "checked" line is expected to be unchecked.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_EQ(button->text(), ToQ(c.Text()));
      EXPECT_EQ(button->isChecked(), c.Has("checked") && c.Flag("checked"));
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      const std::vector<String> items = c.Items();
      // Fatal, because the loop below indexes items by the combo box's own count and would run
      // past the end of a shorter list.
      ASSERT_EQ(combo->count(), static_cast<int>(items.size()));
      for (int i = 0; i < combo->count(); ++i) EXPECT_EQ(combo->itemText(i), ToQ(items[i]));
      EXPECT_EQ(combo->currentIndex(), c.Int("item index"));
      EXPECT_EQ(combo->currentText(), ToQ(c.Text()));
      EXPECT_EQ(combo->maxVisibleItems(), c.Int("drop down count"));
    }
    if (auto* slider = qobject_cast<QSlider*>(w)) {
      EXPECT_EQ(slider->minimum(), c.Min());
      EXPECT_EQ(slider->maximum(), c.Max());
      EXPECT_EQ(slider->value(), c.Int("position"));
      EXPECT_EQ(slider->singleStep(), c.Int("line size"));
      EXPECT_EQ(slider->pageStep(), c.Int("page size"));
      EXPECT_EQ(slider->tickInterval(), c.Int("ticks every"));
      const std::map<std::string, QSlider::TickPosition> ticks = {
          {"tmBottomRight", QSlider::TicksBelow},
          {"tmTopLeft", QSlider::TicksAbove},
          {"tmBoth", QSlider::TicksBothSides}};
      // A name that is not in the map makes at() throw, which fails the test instead of passing
      // over an unknown setting.
      EXPECT_EQ(slider->tickPosition(), ticks.at(c.Line("tick marks")));
    }
    if (c.className == "TUpDown") {
      // The spin buttons show their position in the field they step.
      auto* field = Find<QLineEdit>(c.Line("associate").c_str());
      EXPECT_EQ(field->text(), QString::number(c.Int("position")));
    }
    if (c.className == "TPageControl") {
      EXPECT_EQ(tabs->currentWidget(), Find(c.Line("active page").c_str()));
    }
  }
  EXPECT_EQ(FocusedControl(), "PageControl1");
  EXPECT_TRUE(qobject_cast<QTabBar*>(QApplication::focusWidget())) << "focus on the tab strip";
}

TEST_F(WindowTest, LabelsMeasureCloseToTheDesignedSizes) {
  struct Size {
    const char* name;
    int width, height;
  } sizes[] = {{"Label2", 264, 24},
               {"Label1", 237, 24},
               {"Label3", 355, 24},
               {"Label4", 225, 24},
               {"Label6", 521, 37}};
  for (const auto& s : sizes) {
    QLabel* l = Label(s.name);
    // The width may differ by 6 percent and the height by 4 pixels. For Label1 that allows 223 to
    // 251 pixels across and 20 to 28 down.
    EXPECT_NEAR(l->width(), s.width, s.width * 0.06) << s.name;
    EXPECT_NEAR(l->height(), s.height, 4) << s.name;
  }
  // The window font has its own bitmap face at 8 points, built into the
  // program, and measures exactly.
  ASSERT_TRUE(QFontDatabase::families().contains("MS Sans Serif"))
      << "the bitmap face built into the program was not registered";
  EXPECT_EQ(Label("Label5")->size(), QSize(238, 13));
}

// The fields are made while Qt's default font is theirs; what Qt draws in the
// default afterwards (a field's menu, the error box) must find it as it was.
TEST_F(WindowTest, FieldsDrawInTheirOwnFontsAndLeaveQtsDefault) {
  EXPECT_EQ(QGuiApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont))
      << QGuiApplication::font().toString().toStdString();
  // A combo box draws its text through an inner line edit, so that is the widget whose font is
  // compared.
  auto* combo = Find<QComboBox>("ComboBox1");
  const struct {
    const char* name;
    QWidget* field;
    int pixels;
    bool bold;
  } fields[] = {{"Edit1", Find<QLineEdit>("Edit1"), 19, false},
                {"Edit2", Find<QLineEdit>("Edit2"), 19, false},
                {"ComboBox1", combo->lineEdit(), 16, true}};
  for (const auto& f : fields) {
    EXPECT_EQ(f.field->font().pixelSize(), f.pixels) << f.name;
    EXPECT_EQ(f.field->font().bold(), f.bold) << f.name;
  }
}

// The walk starts from the tab strip, which has the focus at start, and the ninth Tab comes back
// to it. The radio buttons are a single stop, at the selected one.
TEST_F(WindowTest, TabKeyWalksTheDesignedOrder) {
  const char* order[] = {"Button1",   "Edit1",     "ComboBox1",    "Edit2",       "TrackBar1",
                         "CheckBox1", "CheckBox2", "RadioButton3", "PageControl1"};
  for (const char* name : order) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), name);
  }
  // Qt reports Shift+Tab as the key Backtab, so that is the key sent here.
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(FocusedControl(), "RadioButton3");
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(FocusedControl(), "CheckBox2");
}

// With two pages, Ctrl+Tab goes from 0 to 1 and round to 0, and Ctrl+Shift+Tab goes from 0 back
// round to 1. Leaving the first page also takes the focus from Edit1, which sits on it, to the
// page control.
TEST_F(WindowTest, CtrlTabAndTabClicksChangePages) {
  auto* tabs = Find<QTabWidget>("PageControl1");
  FocusByTab("Edit1");
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(FocusedControl(), "PageControl1");
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), 0) << "wraps round";
  Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(tabs->currentIndex(), 1);
  QTabBar* bar = tabs->tabBar();
  Click(bar, bar->tabRect(0).center());
  EXPECT_EQ(tabs->currentIndex(), 0);
  // The click went to the native tab strip, so this checks that the core learned of the new page.
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1);
}

TEST_F(WindowTest, TypingANameGreetsAfterEveryLetter) {
  auto* edit = Find<QLineEdit>("Edit1");
  edit->setFocus();
  const QString name = QString::fromUtf8("Аня");
  for (int i = 0; i < name.size(); ++i) {
    Type(edit, name.mid(i, 1));
    // After the first letter the greeting names "А", after the second "Ан", and so on: the label
    // follows each change and does not wait for the field to be left.
    EXPECT_EQ(Label1Text(), QString::fromUtf8("Здравствуй, %1! Как дела???").arg(name.left(i + 1)));
  }
  for (int i = 0; i < name.size(); ++i) QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(Label1Text(), "") << "the starting prompt does not come back";
  QFontMetrics metrics(Label("Label1")->font());
  // A label with no text still takes the room of one space and one line of its font.
  EXPECT_EQ(Label("Label1")->size(), QSize(metrics.horizontalAdvance(' '), metrics.height()));
}

// A name may hold characters the stand-in face lacks: the label is measured
// in the font it draws them in, whatever a fallback face would make of them.
TEST_F(WindowTest, LabelIsAsWideAsTheNameItDraws) {
  auto* edit = Find<QLineEdit>("Edit1");
  edit->setFocus();
  for (const char* name : {"Аня", "Аня ✓ ♪ ∮", "日本"}) {
    // With everything selected, the first character typed replaces the previous name, so the names
    // do not pile up.
    edit->selectAll();
    Type(edit, QString::fromUtf8(name));
    QLabel* label = Label("Label1");
    // The expected width is that of the whole string in fractional metrics, rounded once at the
    // end; rounding each character would add up to another number.
    EXPECT_EQ(label->width(),
              qRound(QFontMetricsF(label->font()).horizontalAdvance(ShownText(label))))
        << name;
  }
}

// The name is not read as a format, so "%d" and "%s%%" come through unchanged. Ampersands follow
// the rule for shortcut marks in captions: a double one shows as one, and a single one disappears,
// so "Tom&Jerry" reads "TomJerry".
TEST_F(WindowTest, NamesAreShownAsTyped) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"%d", "Здравствуй, %d! Как дела???"},
      {"   ", "Здравствуй,    ! Как дела???"},
      {"%s%%", "Здравствуй, %s%%! Как дела???"},
      {"a&&b", "Здравствуй, a&b! Как дела???"},
      {"Tom&Jerry", "Здравствуй, TomJerry! Как дела???"},
  };
  auto* edit = Find<QLineEdit>("Edit1");
  edit->setFocus();
  for (const auto& c : cases) {
    edit->selectAll();
    Type(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(Label1Text(), QString::fromUtf8(c.shown)) << c.typed;
  }
}

TEST_F(WindowTest, AControlRemovedInItsOwnEventGoesOnceTheEventIsOver) {
  // A handler that removes the very control whose input it handles, in the
  // event loop as in the program: the control's widget is still in its
  // mouse or key event then, and must outlive it.
  struct Way {
    const char* how;
    const char* widget;
    std::function<void()> removeOnInput;
    std::function<void(QWidget*)> press;
  };
  const std::vector<Way> ways = {
      {"a click on the button", "Button1",
       [] { Form1->Button1->OnClick = [](TObject*) { delete Form1->Button1; }; },
       [](QWidget* w) { Click(w); }},
      {"Enter on the button", "Button1",
       [] { Form1->Button1->OnClick = [](TObject*) { delete Form1->Button1; }; },
       [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }},
      {"a letter typed into the field", "Edit1",
       [] { Form1->Edit1->OnChange = [](TObject*) { delete Form1->Edit1; }; },
       [](QWidget* w) { Type(w, "a"); }},
  };
  for (const Way& way : ways) {
    // The first round uses the window from SetUp. Each round ends by stopping its window, so the
    // later ones start their own.
    if (!window) window = ui::testing::StartMainWindow();
    // A QPointer becomes null when its widget is destroyed, which is how the end of the round sees
    // that the widget has gone.
    QPointer<QWidget> widget = Find(way.widget);
    ASSERT_TRUE(widget) << way.how;
    widget->setFocus();
    way.removeOnInput();
    QEventLoop loop;
    // The zero timer fires once exec is running, so the press happens inside the loop. A press
    // written after exec would never be reached, since it is the press that ends the loop.
    QTimer::singleShot(0, &loop, [&] {
      way.press(widget);
      loop.quit();
    });
    loop.exec();
    // Waiting keeps handling events, so a deletion put off until after the input event gets its
    // chance to run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.isNull(); })) << way.how << ": gone after it";
    ui::testing::StopMainWindow();
    window = nullptr;
  }
}

// Each way of pressing is preceded by typing, which puts a greeting back into Label1. Without it
// the congratulation left by the previous press would satisfy the next check.
TEST_F(WindowTest, ButtonCongratulatesByMouseSpaceAndEnter) {
  const QString congratulation = QString::fromUtf8("Ты нажал на кнопку! Молодец!!!");
  auto* edit = Find<QLineEdit>("Edit1");
  auto* button = Find<QPushButton>("Button1");
  Type(edit, "Ann");
  Click(button);
  EXPECT_EQ(Label1Text(), congratulation);
  // Type sends its keys straight to the field whatever has the focus, and the letter joins the
  // text already there: "Ann" becomes "Anna".
  Type(edit, "a");
  EXPECT_EQ(Label1Text(), QString::fromUtf8("Здравствуй, Anna! Как дела???"));
  // Typing into the field did not move the focus, and Key needs the button to have it.
  FocusByTab("Button1");
  Key(Qt::Key_Space);
  EXPECT_EQ(Label1Text(), congratulation);
  Type(edit, "!");
  FocusByTab("Button1");
  Key(Qt::Key_Return);
  EXPECT_EQ(Label1Text(), congratulation);
}

TEST_F(WindowTest, ColourListPickedWithTheMouse) {
  auto* combo = Find<QComboBox>("ComboBox1");
  // Indexed by the item's place in the list. The first item expects the window's own button
  // colour.
  const QColor colours[] = {QApplication::palette().color(QPalette::Button), Qt::black,
                            QColor(0, 255, 0), QColor(255, 0, 255), QColor(0, 0, 255)};
  // Item 0 is selected at start, so it comes last, when picking it is a real change.
  for (int i : {1, 2, 3, 4, 0}) {
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // The items have places on the screen only once the popup is shown, so the click has to wait
    // for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QRect item = view->visualRect(view->model()->index(i, 0));
    // Item rectangles are in the coordinates of the view's viewport, so the click goes to the
    // viewport and not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(combo->lineEdit()->text(), combo->itemText(i));
    // The pixel one in from the corner is taken to see the label's background rather than its
    // letters.
    EXPECT_EQ(PixelOf(Label("Label1"), {1, 1}), colours[i]) << i;
  }
}

TEST_F(WindowTest, DroppedColourListSelectsOnEveryArrowAndShowsEightItems) {
  auto* combo = Find<QComboBox>("ComboBox1");
  QAbstractItemView* view = combo->view();
  FocusByTab("ComboBox1");
  // Alt+Down opens the list from the keyboard and leaves the selection at item 0, so the two
  // arrows below reach items 1 and 2.
  Key(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  EXPECT_EQ(combo->maxVisibleItems(), 8);
  // While the list is shown its popup has the keyboard.
  for (int i : {1, 2}) {
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(combo->lineEdit()->text(), combo->itemText(i));
    EXPECT_EQ(view->currentIndex().row(), i) << "the list marks it too";
    EXPECT_EQ(PixelOf(Label("Label1"), {1, 1}), i == 1 ? QColor(Qt::black) : QColor(0, 255, 0));
  }
  QTest::keyClick(view, Qt::Key_Escape);
  // The popup may close only after further events, so its hiding is waited for before the state is
  // read.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 2) << "Escape keeps the selection";
  EXPECT_EQ(combo->lineEdit()->text(), combo->itemText(2));
  EXPECT_FALSE(Form1->ComboBox1->DroppedDown());
}

TEST_F(WindowTest, ColourListCompletesTheFirstLetter) {
  auto* combo = Find<QComboBox>("ComboBox1");
  QLabel* label = Label("Label1");
  FocusByTab("ComboBox1");
  QLineEdit* edit = combo->lineEdit();
  EXPECT_EQ(edit->selectedText(), QString::fromUtf8("Прозрачный")) << "Tab selects the text";
  // Keys go where the keyboard focus is, as they do from a real keyboard.
  auto typeHere = [](const char* text) {
    Type(QApplication::focusWidget(), QString::fromUtf8(text));
  };
  // The small letter finds "Синий" and takes on the item's capital. The four letters added stay
  // selected, so a further key would replace them.
  typeHere("с");
  EXPECT_EQ(edit->text(), QString::fromUtf8("Синий"));
  EXPECT_EQ(edit->selectedText(), QString::fromUtf8("иний"));
  EXPECT_EQ(PixelOf(label, {1, 1}), QColor(0, 0, 255));
  // Backspace removes the selected ending and leaves "С". Nothing is completed again, so no item
  // is selected and the index is -1, yet the label keeps its last colour.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), QString::fromUtf8("С"));
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), -1);
  EXPECT_EQ(PixelOf(label, {1, 1}), QColor(0, 0, 255)) << "Backspace keeps the colour";
  edit->selectAll();
  typeHere("xyz");
  EXPECT_EQ(edit->text(), "xyz");
  EXPECT_EQ(PixelOf(label, {1, 1}), QColor(0, 0, 255)) << "text that begins no item";
  edit->selectAll();
  // A completion counts as a selection, so one letter is enough to turn the label black.
  typeHere("Ч");
  EXPECT_EQ(edit->text(), QString::fromUtf8("Черный"));
  EXPECT_EQ(PixelOf(label, {1, 1}), QColor(Qt::black));
}

TEST_F(WindowTest, RadioButtonsColourTheText) {
  struct Case {
    const char* name;
    QColor colour;
  } cases[] = {
      {"RadioButton1", Qt::white}, {"RadioButton2", Qt::yellow}, {"RadioButton3", Qt::black}};
  // RadioButton3 is selected at start, so it is clicked last, when another button has been
  // selected in between and the click changes something.
  for (const auto& c : cases) {
    Click(Find<QRadioButton>(c.name));
    EXPECT_TRUE(Find<QRadioButton>(c.name)->isChecked());
    EXPECT_EQ(Label("Label1")->palette().color(QPalette::WindowText), c.colour) << c.name;
  }
  int before = 0;
  auto handler = Form1->RadioButton3->OnClick;
  // The wrapper counts and then calls the original handler, so the form behaves as before while
  // the calls are counted.
  Form1->RadioButton3->OnClick = [&](ui::TObject* s) { ++before, handler(s); };
  Click(Find<QRadioButton>("RadioButton3"));
  EXPECT_TRUE(Find<QRadioButton>("RadioButton3")->isChecked()) << "stays selected";
  EXPECT_EQ(before, 0) << "clicking the selected button raises nothing";
  FocusByTab("RadioButton3");
  // Down from the last button goes round to the first, and moving there also selects it and runs
  // its handler, as the white text shows.
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedControl(), "RadioButton1");
  EXPECT_TRUE(Find<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioButton3")->isChecked());
  EXPECT_EQ(Label("Label1")->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(WindowTest, SpinButtonsSetTheFontSize) {
  auto* edit = Find<QLineEdit>("Edit2");
  QList<QToolButton*> buttons = Find("UpDown1")->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  // The two buttons are told apart by their arrows, so the order in which they were created does
  // not matter.
  QToolButton* up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
  QToolButton* down = up == buttons[0] ? buttons[1] : buttons[0];
  // Read from the core's font, not from the widget, so it shows the size the form has set.
  auto size = [] { return Form1->Label1->Font().Size(); };
  int height = Label("Label1")->height();
  Click(up);
  EXPECT_EQ(edit->text(), "15");
  EXPECT_EQ(size(), 15);
  EXPECT_GT(Label("Label1")->height(), height) << "the label grows with its font";
  FocusByTab("Edit2");
  Key(Qt::Key_Up);
  EXPECT_EQ(edit->text(), "16");
  Key(Qt::Key_Down);
  // Two steps down from 16 bring the size back to the starting 14.
  Key(Qt::Key_Down);
  EXPECT_EQ(size(), 14);
  edit->selectAll();
  Type(edit, "20");
  EXPECT_EQ(size(), 14) << "typing changes nothing until the position next moves";
  // The step counts from the number in the field, not from the last position: the typed 20 becomes
  // 21, where 14 would have given 15.
  Click(up);
  EXPECT_EQ(edit->text(), "21");
  EXPECT_EQ(size(), 21);
  // Five steps from 21 would give 26, but the position stops at 24. In the same way twenty steps
  // down from 24 stop at 8.
  for (int i = 0; i < 5; ++i) Click(up);
  EXPECT_EQ(edit->text(), "24");
  EXPECT_EQ(size(), 24);
  for (int i = 0; i < 20; ++i) Click(down);
  EXPECT_EQ(edit->text(), "8");
  EXPECT_EQ(size(), 8);
}

TEST_F(WindowTest, SliderMovesTheLabel) {
  auto* slider = Find<QSlider>("TrackBar1");
  QLabel* label = Label("Label1");
  FocusByTab("TrackBar1");
  struct Step {
    Qt::Key key;
    int left;
  } keys[] = {{Qt::Key_Home, 150}, {Qt::Key_Right, 151}, {Qt::Key_PageDown, 153},
              {Qt::Key_Left, 152}, {Qt::Key_End, 200},   {Qt::Key_Right, 200}};
  // The label's left edge is 150 plus the slider's position. Arrows move by 1 and Page Down by 2,
  // so the keys give 0, 1, 3, 2 and 50, and Right at the end stays at 50.
  for (const auto& k : keys) {
    Key(k.key);
    EXPECT_EQ(label->x(), k.left);
    EXPECT_EQ(slider->value(), k.left - 150);
  }
  // Drag the handle from its place to the far left, one notification a move.
  int notifications = 0;
  auto handler = Form1->TrackBar1->OnChange;
  Form1->TrackBar1->OnChange = [&](ui::TObject* s) { ++notifications, handler(s); };
  // QSlider's own method for filling this option is protected, so the fields are copied by hand.
  // They have to match the slider's state, or the style would compute the handle in another place
  // and the press would miss it.
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = Qt::Horizontal;
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = option.sliderValue = slider->value();
  option.tickPosition = slider->tickPosition();
  option.tickInterval = slider->tickInterval();
  option.pageStep = slider->pageStep();
  option.singleStep = slider->singleStep();
  QRect handle =
      slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
  QPoint from = handle.center();
  QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
  // The pointer goes left 20 pixels at a time and may pass the edge, so the handle is pushed
  // against the start of the bar.
  for (int x = from.x(); x > -20; x -= 20) {
    // In a drag the move itself has no causing button, and the held left button is given only as
    // state; the slider needs that state to see a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, from.y()),
                     slider->mapToGlobal(QPointF(x, from.y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    // Checked after every move, so the label has to follow during the drag and not only on
    // release.
    EXPECT_EQ(label->x(), slider->sliderPosition() + 150);
  }
  int beforeRelease = slider->sliderPosition();
  QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(0, from.y()));
  EXPECT_EQ(slider->value(), 0) << "before release " << beforeRelease << " handle " << handle.x()
                                << "," << handle.y() << " " << handle.width() << "x"
                                << handle.height();
  EXPECT_EQ(label->x(), 150);
  EXPECT_GE(notifications, 5);
  // A click on the bar pages towards the click.
  Click(slider, QPoint(slider->width() - 5, from.y()));
  EXPECT_EQ(slider->value(), 2);
  EXPECT_EQ(label->x(), 152);
}

// Only the vertical place changes: checking the box takes the label from 8 to 320, and unchecking
// it with Space brings it back, with the left edge at 168 both times.
TEST_F(WindowTest, BottomTopSwitchMovesTheLabel) {
  Click(Find<QCheckBox>("CheckBox1"));
  EXPECT_EQ(Label("Label1")->pos(), QPoint(168, 320));
  FocusByTab("CheckBox1");
  Key(Qt::Key_Space);
  EXPECT_EQ(Label("Label1")->pos(), QPoint(168, 8));
}

TEST_F(WindowTest, LockHidesTheLabelAndLocksItsControls) {
  QWidget* group = Find("GroupBox1");
  // Taken before the lock so that the group box can be compared pixel by pixel with its look
  // afterwards.
  QImage groupBefore = group->grab().toImage();
  Click(Find<QCheckBox>("CheckBox2"));
  EXPECT_FALSE(Label("Label1")->isVisible());
  for (const char* name : {"Edit1", "ComboBox1", "Edit2", "UpDown1", "TrackBar1", "CheckBox1"})
    EXPECT_FALSE(Find(name)->isEnabled()) << name;
  EXPECT_TRUE(Find("Button1")->isEnabled());
  EXPECT_TRUE(Find("CheckBox2")->isEnabled());
  EXPECT_EQ(group->grab().toImage(), groupBefore) << "the group box looks unchanged";
  Click(Find<QRadioButton>("RadioButton1"));
  EXPECT_FALSE(Find<QRadioButton>("RadioButton1")->isChecked()) << "but cannot be clicked";
  EXPECT_TRUE(Find<QRadioButton>("RadioButton3")->isChecked());
  std::vector<std::string> reached;
  // While locked only three stops remain, and the fourth Tab shows that the cycle closes. The
  // radio buttons are passed over although they look unchanged.
  for (int i = 0; i < 4; ++i) {
    Key(Qt::Key_Tab);
    reached.push_back(FocusedControl());
  }
  EXPECT_EQ(reached,
            (std::vector<std::string>{"PageControl1", "Button1", "CheckBox2", "PageControl1"}));
  // Button1 still works under the lock, so Label1 gets its new text while hidden and shows it once
  // unlocked.
  Click(Find<QPushButton>("Button1"));
  Click(Find<QCheckBox>("CheckBox2"));
  EXPECT_TRUE(Label("Label1")->isVisible());
  EXPECT_EQ(Label1Text(), QString::fromUtf8("Ты нажал на кнопку! Молодец!!!"));
  for (const char* name : {"Edit1", "ComboBox1", "Edit2", "UpDown1", "TrackBar1", "CheckBox1"})
    EXPECT_TRUE(Find(name)->isEnabled()) << name;
  Click(Find<QRadioButton>("RadioButton1"));
  EXPECT_TRUE(Find<QRadioButton>("RadioButton1")->isChecked());
}

TEST_F(WindowTest, SecondPageReplies) {
  auto* tabs = Find<QTabWidget>("PageControl1");
  Click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
  ASSERT_EQ(tabs->currentIndex(), 1);
  QLabel* claim = Label("Label6");
  int width = claim->width();
  Click(Find<QPushButton>("Button2"));
  EXPECT_EQ(ShownText(claim), QString::fromUtf8("Я согласен с тобой!!!!!!!"));
  EXPECT_LT(claim->width(), width) << "the label follows the shorter text";
  EXPECT_EQ(claim->pos(), QPoint(64, 120));
  // Leaving the page and coming back must not bring the old text back.
  Click(tabs->tabBar(), tabs->tabBar()->tabRect(0).center());
  Click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
  EXPECT_EQ(ShownText(claim), QString::fromUtf8("Я согласен с тобой!!!!!!!"));
}

TEST_F(WindowTest, MovedLabelLeavesNoTrace) {
  // What the screen holds: the last drawing that reached it, which is stale
  // wherever a repaint was missed (a fresh render of the widget never is).
  auto onScreen = [this](QPoint at) {
    return window->screen()->grabWindow(window->winId()).toImage().pixelColor(at);
  };
  auto showsBlack = [&](QPoint at) {
    // Repaints reach the screen only as events are handled, so the colour is waited for, up to
    // five seconds, instead of read once.
    return QTest::qWaitFor([&] { return onScreen(at) == QColor(Qt::black); }, 5000);
  };
  QWidget* page = Find("TabSheet1");
  QLabel* label = Label("Label1");
  // Computed at each call from the label's present place, so it gives the old corner before the
  // move and the new one after it. The point is mapped from the page to the window, whose picture
  // is sampled.
  auto corner = [&] { return page->mapTo(window, label->geometry().topLeft() + QPoint(1, 1)); };
  Form1->ComboBox1->SetSelection(0, 100);
  FocusByTab("ComboBox1");
  Type(QApplication::focusWidget(), QString::fromUtf8("ч"));  // black background
  QPoint oldCorner = corner();
  ASSERT_TRUE(showsBlack(oldCorner));
  Click(Find<QCheckBox>("CheckBox1"));  // to the bottom
  QPoint newCorner = corner();
  // If the label had not moved, the last check would look at the label itself instead of the place
  // it left.
  ASSERT_NE(newCorner, oldCorner);
  // The page that shows the label in its new place was drawn in the same pass
  // that had to clear the old one.
  ASSERT_TRUE(showsBlack(newCorner));
  EXPECT_NE(onScreen(oldCorner).name().toStdString(), "#000000") << "a trace where the label was";
}

}  // namespace

// The list writes its items into the field itself: undo in the field never
// brings back a text that was only on the way from one item to the next.
TEST_F(WindowTest, UndoInTheColourListNeverShowsAHalfWrittenItem) {
  auto* combo = Find<QComboBox>("ComboBox1");
  FocusByTab("ComboBox1");
  QLineEdit* edit = combo->lineEdit();
  // From item 0 the keys go to 1, to 2 and back to 1, so the field has been written three times.
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) Key(key);
  ASSERT_EQ(edit->text(), QString::fromUtf8("Черный"));
  // One undo more than there were steps, so the end of the undo history is covered too. After
  // each, the field must hold a whole item and agree with the core's text.
  for (int i = 0; i < 4; ++i) {
    Key(Qt::Key_Z, Qt::ControlModifier);
    const ui::String& core = Form1->ComboBox1->Text();
    EXPECT_TRUE(combo->findText(edit->text()) >= 0)
        << "after " << i + 1 << " undo: " << edit->text().toStdString();
    EXPECT_EQ(edit->text(), ui::qt::ToQ(core));
  }
}
