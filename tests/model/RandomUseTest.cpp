// Long random sequences of real mouse and key input on the Qt window,
// compared after every event with the reference model. On a mismatch the
// test prints the seed and the shortest event list it could find that still
// goes wrong. TARVELON_EVENTS and TARVELON_SEED change the length and seed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "forms/Unit1.h"
#include "tests/model/PageModel.h"
#include "tests/model/RandomUse.h"
#include "tests/support/QtWindow.h"
#include "ui/core/TApplication.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPlatform.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

using model::Ctl;
using model::Event;
using model::Kind;
using model::PageModel;
using model::State;
using model::Text;

using ui::qt::FromQ;
using ui::qt::ToQ;
using ui::testing::ShownText;

// The program's window on Qt, started afresh, with its widgets found by name.
class QtWindow : public model::Window {
 public:
  QtWindow() : top_(ui::testing::StartMainWindow()), ok_(top_ != nullptr) {}
  ~QtWindow() override { ui::testing::StopMainWindow(); }
  bool Ok() const override { return ok_; }
  bool TakesAssistiveInput() const override { return true; }

  template <class W = QWidget>
  W* Find(const char* name) const {
    return top_->findChild<W*>(QString::fromLatin1(name));
  }
  QWidget* Of(Ctl c) const { return Find(model::Name(c)); }

  model::Carets Perform(const Event& e) override {
    model::Carets carets;
    switch (e.kind) {
      case Kind::Click:
        if (e.target == Ctl::SpinUp || e.target == Ctl::SpinDown) {
          for (auto* b : Find("UpDown1")->findChildren<QToolButton*>()) {
            if ((b->arrowType() == Qt::UpArrow) == (e.target == Ctl::SpinUp))
              Click(b, b->rect().center());
          }
        } else {
          QWidget* w = Of(e.target);
          Click(w, w->rect().center());
        }
        break;
      case Kind::ClickText: {
        auto* edit = e.target == Ctl::Combo ? Find<QComboBox>("ComboBox1")->lineEdit()
                                            : Find<QLineEdit>(model::Name(e.target));
        Click(edit, QPoint(edit->width() * e.value / 100, edit->height() / 2));
        break;
      }
      case Kind::PickItem: {
        auto* combo = Find<QComboBox>("ComboBox1");
        Click(combo, QPoint(combo->width() - 6, combo->height() / 2));  // the arrow
        QAbstractItemView* view = combo->view();
        if (!view->isVisible()) break;
        if (!QTest::qWaitForWindowExposed(view->window())) break;
        // The list ignores a release that comes sooner than a double click
        // after it opened (it takes it for the end of the opening click),
        // timed by a timer that a busy machine may run late: a click that
        // was ignored leaves the list open, and the user clicks again.
        QRect item = view->visualRect(view->model()->index(e.value, 0));
        for (int tries = 0; tries < 50 && view->isVisible(); ++tries) {
          QTest::qWait(QApplication::doubleClickInterval() + 5);
          QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        }
        break;
      }
      case Kind::ClickTab: {
        QTabBar* bar = Find<QTabWidget>("PageControl1")->tabBar();
        Click(bar, bar->tabRect(e.value).center());
        break;
      }
      case Kind::Groove: {
        auto* slider = Find<QSlider>("TrackBar1");
        QRect groove = Part(slider, QStyle::SC_SliderGroove, slider->value());
        QRect handle = Part(slider, QStyle::SC_SliderHandle, slider->value());
        Click(slider,
              QPoint(e.value ? groove.right() - 1 : groove.left() + 1, handle.center().y()));
        break;
      }
      case Kind::Drag: {
        auto* slider = Find<QSlider>("TrackBar1");
        QPoint from = Part(slider, QStyle::SC_SliderHandle, slider->value()).center();
        QPoint to = Part(slider, QStyle::SC_SliderHandle, e.value).center();
        QWindow* win = top_->windowHandle();
        QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, slider->mapTo(top_, from));
        for (int step = 1; step <= 3; ++step) {
          QPoint at = from + (to - from) * step / 3;
          QTest::mouseMove(win, slider->mapTo(top_, at));
        }
        QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, slider->mapTo(top_, to));
        break;
      }
      case Kind::Press: {
        static const Qt::Key keys[] = {
            Qt::Key_Tab,    Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,
            Qt::Key_Home,   Qt::Key_End,       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space,
            Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_F4};
        Qt::Key key = keys[static_cast<int>(e.key)];
        Qt::KeyboardModifiers mods;
        if (e.shift) mods |= Qt::ShiftModifier;
        if (e.ctrl) mods |= Qt::ControlModifier;
        if (key == Qt::Key_Tab && e.shift) key = Qt::Key_Backtab;  // as X11 delivers Shift+Tab
        QTest::keyClick(KeyTarget(), key, mods);
        if (e.key == model::Key::F4) WaitForList();
        break;
      }
      case Kind::Wheel: {
        QWidget* w = Of(e.target);
        QPoint at = w->rect().center();
        Qt::KeyboardModifiers mods;
        if (e.ctrl) mods |= Qt::ControlModifier;
        if (e.shift) mods |= Qt::ShiftModifier;
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * e.value), Qt::NoButton,
                          mods, Qt::NoScrollPhase, false);
        // Sent, not posted: Qt hands a synthesized wheel to the one widget
        // (a turn over the colour list's field reaches the list as well).
        QApplication::sendEvent(w, &wheel);
        break;
      }
      case Kind::Type:
        for (QChar ch : ToQ(e.text)) {
          auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
          QTest::sendKeyEvent(QTest::Click, KeyTarget(), key, QString(ch), Qt::NoModifier);
        }
        break;
      case Kind::Paste:
        QApplication::clipboard()->setText(ToQ(e.text));
        QTest::keyClick(KeyTarget(), Qt::Key_V, Qt::ControlModifier);
        break;
      default:
        Assist(e);
        break;
    }
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus)) focus = combo->lineEdit();
    if (auto* field = qobject_cast<QLineEdit*>(focus)) CaretOf(field, carets.caret, carets.anchor);
    CaretOf(Find<QLineEdit>("Edit2"), carets.edit2Caret, carets.edit2Anchor);
    return carets;
  }

  std::string Compare(const State& s) const override {
    model::Diff diff;
    model::CompareForm(s, diff);
    auto* label = Find<QLabel>("Label1");
    diff.Check("Label1 shows", PageModel::Displayed(s.caption), FromQ(ShownText(label)));
    diff.Check("Label1 drawn text colour", ToQColor(s.fontColor).name().toStdString(),
               label->palette().color(QPalette::WindowText).name().toStdString());
    if (s.visible && s.page == 0) {
      // As drawn: a pixel of the label's top-left corner, above its first
      // letter, against the page's own colour in a corner where nothing stands.
      auto pixel = [](QWidget* w, QPoint at) {
        return w->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0).name().toStdString();
      };
      std::string page = pixel(Find("TabSheet1"), QPoint(5, 360));
      diff.Check(
          "Label1 drawn background",
          s.background == model::kBtnFace ? page : ToQColor(s.background).name().toStdString(),
          pixel(label, QPoint(1, 1)));
    }
    diff.Check("Label1 widget left", s.left, label->x());
    diff.Check("Label1 widget top", s.top, label->y());
    diff.Check("Label1 widget visible", s.visible, !label->isHidden());
    diff.Check("page shown", s.page, Find<QTabWidget>("PageControl1")->currentIndex());
    TControl* native = ui::qt::WidgetPeer::ControlOf(QApplication::focusWidget());
    diff.Check("native focus", std::string(model::Name(s.focus)),
               native ? native->Name() : std::string("(none)"));
    auto* combo = Find<QComboBox>("ComboBox1");
    diff.Check("Edit1 widget text", s.edit1.text, FromQ(Find<QLineEdit>("Edit1")->text()));
    diff.Check("Edit2 widget text", s.edit2.text, FromQ(Find<QLineEdit>("Edit2")->text()));
    diff.Check("ComboBox1 widget text", s.combo.text, FromQ(combo->lineEdit()->text()));
    if (s.focus == Ctl::Edit1 || s.focus == Ctl::Edit2 || s.focus == Ctl::Combo) {
      const model::Line& line = s.focus == Ctl::Edit1   ? s.edit1
                                : s.focus == Ctl::Edit2 ? s.edit2
                                                        : s.combo;
      QLineEdit* edit =
          s.focus == Ctl::Combo ? combo->lineEdit() : Find<QLineEdit>(model::Name(s.focus));
      int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      int end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
      diff.Check("selection start", line.SelStart(), start);
      diff.Check("selection end", line.SelEnd(), end);
    }
    diff.Check("slider shows", s.track, Find<QSlider>("TrackBar1")->value());
    diff.Check("CheckBox1 widget checked", s.checkBox1, Find<QCheckBox>("CheckBox1")->isChecked());
    diff.Check("CheckBox2 widget checked", s.locked, Find<QCheckBox>("CheckBox2")->isChecked());
    for (Ctl r : {Ctl::Radio1, Ctl::Radio2, Ctl::Radio3})
      diff.Check("radio widget", s.radio == r, Find<QRadioButton>(model::Name(r))->isChecked());
    return diff.Str();
  }

 private:
  // What assistive technology asks, through the widgets' accessible
  // interfaces as a client reaches them.
  void Assist(const Event& e) {
    QWidget* w = Of(e.target);
    if (e.target == Ctl::Combo && e.kind != Kind::Act && e.kind != Kind::SelectItem)
      w = Find<QComboBox>("ComboBox1")->lineEdit();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) return;
    switch (e.kind) {
      case Kind::Act: {
        QAccessibleActionInterface* actions = iface->actionInterface();
        const QStringList names = actions ? actions->actionNames() : QStringList();
        QString name = e.value > 0   ? QAccessibleActionInterface::increaseAction()
                       : e.value < 0 ? QAccessibleActionInterface::decreaseAction()
                       : names.contains(QAccessibleActionInterface::toggleAction())
                           ? QAccessibleActionInterface::toggleAction()
                           : QAccessibleActionInterface::pressAction();
        if (!names.contains(name)) break;
        actions->doAction(name);
        break;
      }
      case Kind::SetValue:
        if (iface->valueInterface()) iface->valueInterface()->setCurrentValue(e.value);
        break;
      case Kind::SetText:
        if (auto* text = iface->editableTextInterface())
          text->replaceText(0, iface->textInterface()->characterCount(), ToQ(e.text));
        break;
      case Kind::InsertText:
        if (auto* text = iface->editableTextInterface()) text->insertText(e.value, ToQ(e.text));
        break;
      case Kind::DeleteText:
        if (auto* text = iface->editableTextInterface())
          text->deleteText(e.value, e.value + e.count);
        break;
      case Kind::SelectItem: {
        // By turns through the item's action and as the list's row.
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(Find<QComboBox>("ComboBox1")->view());
        if (!list) break;
        if (e.value % 2 == 0 && list->tableInterface()) {
          list->tableInterface()->selectRow(e.value);
        } else if (QAccessibleInterface* item = list->child(e.value)) {
          if (item->actionInterface())
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        break;
      }
      default:
        break;
    }
    if (e.target == Ctl::Combo && e.kind == Kind::Act) WaitForList();
  }

  static QColor ToQColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

  static void CaretOf(const QLineEdit* edit, int& caret, int& anchor) {
    caret = edit->cursorPosition();
    anchor = !edit->hasSelectedText()          ? caret
             : edit->selectionStart() == caret ? edit->selectionEnd()
                                               : edit->selectionStart();
  }
  // Keys go where the keyboard is: to the dropped list while it is shown.
  QWidget* KeyTarget() const {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      auto* combo = Find<QComboBox>("ComboBox1");
      return combo->view()->isVisible() ? combo->view() : popup;
    }
    QWidget* w = QApplication::focusWidget();
    return w ? w : top_;
  }
  // A list that F4 dropped down is on the screen before the next key.
  void WaitForList() const {
    QAbstractItemView* view = Find<QComboBox>("ComboBox1")->view();
    if (view->isVisible()) (void)QTest::qWaitForWindowExposed(view->window());
  }
  // A mouse click where a user would make it: into the window at that place
  // (on the part of the widget inside the window, for a label grown past it).
  void Click(QWidget* w, QPoint at) const {
    QPoint p = w->mapTo(top_, at);
    QRect visible = QRect(w->mapTo(top_, QPoint(0, 0)), w->size()).intersected(top_->rect());
    if (!top_->rect().contains(p)) p = visible.center();
    QTest::mouseClick(top_->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
  }
  static QRect Part(QSlider* slider, QStyle::SubControl part, int value) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = value;
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.pageStep = slider->pageStep();
    option.singleStep = slider->singleStep();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, part, slider);
  }

  QWidget* top_ = nullptr;
  bool ok_ = false;
};

}  // namespace

TEST(RandomUse, FoundListsAgreeWithTheModel) {
  model::CheckFoundLists([] { return std::make_unique<QtWindow>(); });
}

TEST(RandomUse, EveryEventAgreesWithTheModel) {
  model::CheckRandomRun([] { return std::make_unique<QtWindow>(); }, 10000);
}
