// Long random sequences of real mouse and key input on the real window,
// compared after every event with the reference model. On a mismatch the
// test prints the seed and the shortest event list it could find that still
// goes wrong. TARVELON_EVENTS and TARVELON_SEED change the length and seed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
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
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "forms/Unit1.h"
#include "tests/support/QtWindow.h"
#include "tests/model/PageModel.h"
#include "ui/core/TApplication.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPlatform.h"

namespace {

using model::Ctl;
using model::Event;
using model::Kind;
using model::PageModel;
using model::State;
using model::Text;

QString ToQ(const Text& t) {
  return QString(reinterpret_cast<const QChar*>(t.data()), static_cast<qsizetype>(t.size()));
}
Text FromQ(const QString& s) {
  return Text(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

// The program's window, started afresh, with its widgets found by name.
class Window {
 public:
  Window() : top_(ui::testing::StartMainWindow()), ok_(top_ != nullptr) {}
  ~Window() { ui::testing::StopMainWindow(); }
  bool Ok() const { return ok_; }

  template <class W = QWidget>
  W* Find(const char* name) const {
    return top_->findChild<W*>(QString::fromLatin1(name));
  }
  QWidget* Of(Ctl c) const { return Find(model::Name(c)); }

  // Performs the event with real input; reports where the carets are.
  model::Carets Perform(const Event& e) {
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
        CaretOf(edit, carets.caret, carets.anchor);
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
        static const Qt::Key keys[] = {Qt::Key_Tab,   Qt::Key_Left,   Qt::Key_Right,
                                       Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Home,
                                       Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown,
                                       Qt::Key_Space, Qt::Key_Return, Qt::Key_Backspace};
        Qt::Key key = keys[static_cast<int>(e.key)];
        Qt::KeyboardModifiers mods;
        if (e.shift) mods |= Qt::ShiftModifier;
        if (e.ctrl) mods |= Qt::ControlModifier;
        if (key == Qt::Key_Tab && e.shift) key = Qt::Key_Backtab;  // as X11 delivers Shift+Tab
        QTest::keyClick(KeyTarget(), key, mods);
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
    }
    QCoreApplication::processEvents();
    CaretOf(Find<QLineEdit>("Edit2"), carets.edit2Caret, carets.edit2Anchor);
    return carets;
  }

  // Every difference between the program, core and widgets, and the model.
  std::string Compare(const State& s) const {
    std::ostringstream diff;
    auto check = [&](const char* what, const auto& expected, const auto& actual) {
      if (expected == actual) return;
      diff << "  " << what << ": expected " << Show(expected) << ", has " << Show(actual) << "\n";
    };
    TForm1* f = Form1;
    auto* label = Find<QLabel>("Label1");
    check("Label1 caption", s.caption, f->Label1->Caption());
    check("Label1 shows", PageModel::Displayed(s.caption), FromQ(label->text()));
    check("Label1 background", s.background, f->Label1->Color());
    check("Label1 font colour", s.fontColor, f->Label1->Font().Color());
    check("Label1 drawn text colour", ToQColor(s.fontColor).name(),
          label->palette().color(QPalette::WindowText).name());
    if (s.visible && s.page == 0) {
      // As drawn: a pixel of the label's top-left corner, above its first
      // letter, against the page's own colour in a corner where nothing stands.
      auto pixel = [](QWidget* w, QPoint at) {
        return w->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0).name();
      };
      QString page = pixel(Find("TabSheet1"), QPoint(5, 360));
      check("Label1 drawn background",
            s.background == model::kBtnFace ? page : ToQColor(s.background).name(),
            pixel(label, QPoint(1, 1)));
    }
    check("Label1 font size", s.fontSize, f->Label1->Font().Size());
    check("Label1 left", s.left, f->Label1->Left());
    check("Label1 widget left", s.left, label->x());
    check("Label1 top", s.top, f->Label1->Top());
    check("Label1 widget top", s.top, label->y());
    check("Label1 visible", s.visible, f->Label1->Visible());
    check("Label1 widget visible", s.visible, !label->isHidden());
    check("Label6 caption", s.label6, f->Label6->Caption());
    check("page", s.page, f->PageControl1->ActivePageIndex());
    check("page shown", s.page, Find<QTabWidget>("PageControl1")->currentIndex());
    check("focus", std::string(model::Name(s.focus)),
          f->ActiveControl() ? f->ActiveControl()->Name() : std::string("(none)"));
    TControl* native = ui::qt::WidgetPeer::ControlOf(QApplication::focusWidget());
    check("native focus", std::string(model::Name(s.focus)),
          native ? native->Name() : std::string("(none)"));
    auto* combo = Find<QComboBox>("ComboBox1");
    check("Edit1 text", s.edit1.text, f->Edit1->Text());
    check("Edit1 widget text", s.edit1.text, FromQ(Find<QLineEdit>("Edit1")->text()));
    check("Edit2 text", s.edit2.text, f->Edit2->Text());
    check("Edit2 widget text", s.edit2.text, FromQ(Find<QLineEdit>("Edit2")->text()));
    check("ComboBox1 text", s.combo.text, f->ComboBox1->Text());
    check("ComboBox1 widget text", s.combo.text, FromQ(combo->lineEdit()->text()));
    check("ComboBox1 item", s.comboIndex, f->ComboBox1->ItemIndex());
    if (s.focus == Ctl::Edit1 || s.focus == Ctl::Edit2 || s.focus == Ctl::Combo) {
      const model::Line& line = s.focus == Ctl::Edit1   ? s.edit1
                                : s.focus == Ctl::Edit2 ? s.edit2
                                                        : s.combo;
      QLineEdit* edit =
          s.focus == Ctl::Combo ? combo->lineEdit() : Find<QLineEdit>(model::Name(s.focus));
      int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      int end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
      check("selection start", line.SelStart(), start);
      check("selection end", line.SelEnd(), end);
    }
    check("TrackBar1 position", s.track, f->TrackBar1->Position());
    check("slider shows", s.track, Find<QSlider>("TrackBar1")->value());
    check("UpDown1 position", s.spin, f->UpDown1->Position());
    check("CheckBox1 checked", s.checkBox1, f->CheckBox1->Checked());
    check("CheckBox1 widget checked", s.checkBox1, Find<QCheckBox>("CheckBox1")->isChecked());
    check("CheckBox2 checked", s.locked, f->CheckBox2->Checked());
    check("CheckBox2 widget checked", s.locked, Find<QCheckBox>("CheckBox2")->isChecked());
    for (Ctl r : {Ctl::Radio1, Ctl::Radio2, Ctl::Radio3}) {
      auto* radio = static_cast<TRadioButton*>(f->FindComponent(model::Name(r)));
      check(model::Name(r), s.radio == r, radio->Checked());
      check("radio widget", s.radio == r, Find<QRadioButton>(model::Name(r))->isChecked());
    }
    for (TControl* c :
         std::initializer_list<TControl*>{f->Edit1, f->ComboBox1, f->Edit2, f->UpDown1,
                                          f->TrackBar1, f->CheckBox1, f->GroupBox1}) {
      if (c->Enabled() == s.locked)
        diff << "  " << c->Name() << " enabled while the lock is " << (s.locked ? "on" : "off")
             << "\n";
    }
    return diff.str();
  }

 private:
  static std::string Show(const Text& t) {
    std::string s = ui::StringToUtf8(t.size() > 60 ? t.substr(0, 60) : t);
    return "\"" + s + (t.size() > 60 ? "...\" (" + std::to_string(t.size()) + " chars)" : "\"");
  }
  static std::string Show(const QString& t) { return Show(FromQ(t)); }
  static std::string Show(const std::string& t) { return t; }
  static std::string Show(bool b) { return b ? "true" : "false"; }
  static std::string Show(int v) { return std::to_string(v); }
  static std::string Show(unsigned v) {
    std::ostringstream s;
    s << "0x" << std::hex << v;
    return s.str();
  }
  static QColor ToQColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

  static void CaretOf(const QLineEdit* edit, int& caret, int& anchor) {
    caret = edit->cursorPosition();
    anchor = !edit->hasSelectedText()          ? caret
             : edit->selectionStart() == caret ? edit->selectionEnd()
                                               : edit->selectionStart();
  }
  QWidget* KeyTarget() const {
    QWidget* w = QApplication::focusWidget();
    return w ? w : top_;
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

// ---------------------------------------------------------------------------
// The generator: picks a random event a user could make next.

const Text kLetters = u"abcxyzQWERTYабвгдежзийклмнопрстуфхцчшщъыьэюяСЧТРПЖЁё0123456789%&";

Text RandomText(std::mt19937_64& rng, int maxLength) {
  std::uniform_int_distribution<int> length(1, maxLength);
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() + 3);
  Text t;
  for (int n = length(rng); n > 0; --n) {
    size_t i = pick(rng);
    t += i < kLetters.size() ? kLetters[i] : u' ';
  }
  return t;
}

// The keys whose meaning where the focus stands the rules settle. Arrows on
// buttons and check boxes are left out: nothing says where they go.
std::vector<model::Key> KeysFor(Ctl focus) {
  using model::Key;
  switch (focus) {
    case Ctl::Tabs:
      return {Key::Left, Key::Right, Key::Space, Key::Backspace};
    case Ctl::Button1:
    case Ctl::Button2:
    case Ctl::CheckBox1:
    case Ctl::CheckBox2:
      return {Key::Space, Key::Return, Key::Backspace, Key::Home, Key::End};
    case Ctl::Radio1:
    case Ctl::Radio2:
    case Ctl::Radio3:
      return {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::Home};
    case Ctl::Track:
      return {Key::Left, Key::Right,  Key::Up,       Key::Down, Key::Home,
              Key::End,  Key::PageUp, Key::PageDown, Key::Space};
    default:
      return {Key::Left,      Key::Right, Key::Home, Key::End,  Key::Backspace,
              Key::Backspace, Key::Space, Key::Up,   Key::Down, Key::Return};
  }
}

Event Generate(std::mt19937_64& rng, const PageModel& m) {
  using model::Key;
  auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
  };
  auto any = [&](const auto& list) {
    return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(rng)];
  };
  Event e;
  int roll = std::uniform_int_distribution<int>(0, 99)(rng);
  if (roll < 12) {  // Tab, Shift+Tab, Ctrl+Tab, Ctrl+Shift+Tab
    e.kind = Kind::Press;
    e.key = Key::Tab;
    e.shift = chance(40);
    e.ctrl = chance(15);
    return e;
  }
  if (roll < 45) {  // a key that means something where the focus is
    e.kind = Kind::Press;
    e.key = any(KeysFor(m.S().focus));
    return e;
  }
  if (roll < 70) {
    e.kind = Kind::Type;
    e.text = RandomText(rng, 1);
    return e;
  }
  if (roll < 75) {
    e.kind = Kind::Paste;
    e.text = RandomText(rng, 12);
    return e;
  }
  // A click on something shown on the current page.
  std::vector<Ctl> targets = {Ctl::Tabs};
  for (Ctl c :
       {Ctl::Button1,   Ctl::Edit1,     Ctl::Combo,  Ctl::Edit2,  Ctl::Track,  Ctl::CheckBox1,
        Ctl::CheckBox2, Ctl::CheckBox2, Ctl::Radio1, Ctl::Radio2, Ctl::Radio3, Ctl::Button2,
        Ctl::SpinUp,    Ctl::SpinDown,  Ctl::Label1, Ctl::Label2, Ctl::Label3, Ctl::Label4,
        Ctl::Label5,    Ctl::GroupBox1, Ctl::Label6, Ctl::Label7}) {
    if (m.Showing(c)) targets.push_back(c);
  }
  e.target = any(targets);
  switch (e.target) {
    case Ctl::Tabs:
      e.kind = Kind::ClickTab;
      e.value = chance(50) ? 1 - m.S().page : m.S().page;
      break;
    case Ctl::Edit1:
    case Ctl::Edit2:
      e.kind = Kind::ClickText;
      e.value = std::uniform_int_distribution<int>(5, 95)(rng);
      break;
    case Ctl::Combo:
      if (chance(50)) {
        e.kind = Kind::ClickText;
        e.value = std::uniform_int_distribution<int>(5, 80)(rng);
      } else {
        e.kind = Kind::PickItem;
        e.value = std::uniform_int_distribution<int>(0, 4)(rng);
      }
      break;
    case Ctl::Track:
      if (chance(50)) {
        e.kind = Kind::Drag;
        e.value = std::uniform_int_distribution<int>(0, 50)(rng);
      } else {
        e.kind = Kind::Groove;
        e.value = chance(50) ? 1 : 0;
      }
      break;
    default:
      e.kind = Kind::Click;
      break;
  }
  return e;
}

// Whether the event can be made in the model's state: a click aims only at
// what is shown, and a click on the slider's bar needs bar beside the handle.
bool Possible(const Event& e, const PageModel& m) {
  switch (e.kind) {
    case Kind::Click:
    case Kind::ClickText:
      return m.Showing(e.target);
    case Kind::PickItem:
      return m.Showing(Ctl::Combo);
    case Kind::Drag:
      return m.Showing(Ctl::Track);
    case Kind::Groove:
      return m.Showing(Ctl::Track) && (e.value ? m.S().track < 46 : m.S().track > 4);
    case Kind::Press: {
      if (e.key == model::Key::Tab) return true;
      auto keys = KeysFor(m.S().focus);
      return std::find(keys.begin(), keys.end(), e.key) != keys.end();
    }
    default:
      return true;
  }
}

struct Failure {
  size_t at = 0;  // index of the event after which the window went wrong
  std::string diff;
};

// Plays the events on a new window; the first difference, if any.
std::optional<Failure> Play(const std::vector<Event>& events) {
  Window w;
  if (!w.Ok()) return Failure{0, "  the window did not come up\n"};
  PageModel m;
  if (std::string d = w.Compare(m.S()); !d.empty()) return Failure{0, "at start:\n" + d};
  for (size_t i = 0; i < events.size(); ++i) {
    if (!Possible(events[i], m)) continue;
    m.Apply(events[i], w.Perform(events[i]));
    if (std::string d = w.Compare(m.S()); !d.empty()) return Failure{i, d};
  }
  return std::nullopt;
}

// Removes ever smaller runs of events while the list still goes wrong.
std::vector<Event> Shrink(std::vector<Event> events, int budget) {
  for (size_t chunk = std::max<size_t>(1, events.size() / 2); chunk >= 1 && budget > 0;) {
    bool removed = false;
    for (size_t start = 0; start < events.size() && budget > 0;) {
      std::vector<Event> shorter(events.begin(), events.begin() + static_cast<long>(start));
      size_t end = std::min(events.size(), start + chunk);
      shorter.insert(shorter.end(), events.begin() + static_cast<long>(end), events.end());
      --budget;
      if (auto f = Play(shorter)) {
        shorter.resize(f->at + 1);
        events = shorter;
        removed = true;
      } else {
        start += chunk;
      }
    }
    if (!removed) {
      if (chunk == 1) break;
      chunk /= 2;
    }
  }
  return events;
}

long long EnvOr(const char* name, long long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoll(v) : fallback;
}

Event Ev(Kind kind, Ctl target = Ctl::None, int value = 0, Text text = {}) {
  Event e;
  e.kind = kind;
  e.target = target;
  e.value = value;
  e.text = std::move(text);
  return e;
}
Event KeyEv(model::Key key, bool shift = false, bool ctrl = false) {
  Event e = Ev(Kind::Press);
  e.key = key;
  e.shift = shift;
  e.ctrl = ctrl;
  return e;
}

// The shortest lists that the random runs found going wrong, kept so that
// each fault stays fixed whatever the seed.
TEST(RandomUse, FoundListsAgreeWithTheModel) {
  using model::Key;
  struct Row {
    const char* what;
    std::vector<Event> events;
  } rows[] = {
      {"a space typed over the same selected space greets again",
       {Ev(Kind::Click, Ctl::Button1), KeyEv(Key::Tab), KeyEv(Key::Space),
        Ev(Kind::Click, Ctl::Button1), KeyEv(Key::Tab), KeyEv(Key::Space)}},
      {"a letter typed before the colour list's text completes from the text before it",
       {Ev(Kind::ClickText, Ctl::Combo, 50), KeyEv(Key::Home), Ev(Kind::Type, Ctl::None, 0, u"С")}},
      {"a paste into the colour list leaves the caret after the pasted text",
       {Ev(Kind::ClickText, Ctl::Combo, 50), KeyEv(Key::Home), Ev(Kind::Paste, Ctl::None, 0, u" д"),
        Ev(Kind::Type, Ctl::None, 0, u"ж")}},
      {"leaving the colour list holding an item's text picks nothing",
       {Ev(Kind::PickItem, Ctl::Combo, 1), Ev(Kind::Paste, Ctl::None, 0, u"Синий"),
        KeyEv(Key::Tab)}},
      {"Enter in the colour list picks nothing",
       {Ev(Kind::PickItem, Ctl::Combo, 1), Ev(Kind::Paste, Ctl::None, 0, u"Синий"),
        KeyEv(Key::Return)}},
  };
  for (const Row& row : rows) {
    if (auto f = Play(row.events))
      ADD_FAILURE() << row.what << ", after event " << f->at + 1 << ":\n" << f->diff;
  }
}

TEST(RandomUse, EveryEventAgreesWithTheModel) {
  const auto seed = static_cast<uint64_t>(EnvOr("TARVELON_SEED", 20261222));
  const auto count = static_cast<size_t>(EnvOr("TARVELON_EVENTS", 10000));
  std::mt19937_64 rng(seed);
  std::vector<Event> events;
  auto startTime = std::chrono::steady_clock::now();

  std::optional<Failure> failure;
  {
    Window w;
    ASSERT_TRUE(w.Ok()) << "the window did not come up";
    PageModel m;
    std::string d = w.Compare(m.S());
    ASSERT_EQ(d, "") << "at start";
    for (size_t i = 0; i < count && !failure; ++i) {
      Event e = Generate(rng, m);
      events.push_back(e);
      m.Apply(e, w.Perform(e));
      if (std::string diff = w.Compare(m.S()); !diff.empty()) failure = Failure{i, diff};
    }
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
  std::printf("%zu events, seed %llu, %.1f s:", events.size(),
              static_cast<unsigned long long>(seed), seconds);
  static const char* const kinds[] = {"clicks",     "clicks into text", "colour picks",
                                      "tab clicks", "bar clicks",       "drags",
                                      "keys",       "letters",          "pastes"};
  size_t perKind[std::size(kinds)] = {};
  for (const Event& e : events) ++perKind[static_cast<size_t>(e.kind)];
  for (size_t k = 0; k < std::size(kinds); ++k) std::printf(" %zu %s", perKind[k], kinds[k]);
  std::printf("\n");
  if (!failure) return;

  std::vector<Event> shortest = Shrink(events, 3000);
  std::ostringstream report;
  report << "the window differs from the model after event " << failure->at + 1 << " (seed " << seed
         << "):\n"
         << failure->diff << "shortest list that goes wrong (" << shortest.size() << " events):\n";
  for (size_t i = 0; i < shortest.size(); ++i)
    report << "  " << i + 1 << ". " << Describe(shortest[i]) << "\n";
  if (auto f = Play(shortest)) report << "after it:\n" << f->diff;
  ADD_FAILURE() << report.str();
}

}  // namespace
