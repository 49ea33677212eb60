// Qt peers of the form and of every control class: which widget shows each
// control, and which of the widget's signals and keys go back to the core.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <functional>
#include <type_traits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "ui/core/TButton.h"
#include "ui/core/TCheckBox.h"
#include "ui/core/TComboBox.h"
#include "ui/core/TEdit.h"
#include "ui/core/TForm.h"
#include "ui/core/TGroupBox.h"
#include "ui/core/TLabel.h"
#include "ui/core/TPageControl.h"
#include "ui/core/TRadioButton.h"
#include "ui/core/TTrackBar.h"
#include "ui/core/TUpDown.h"
#include "ui/qt/QtAccessible.h"
#include "ui/qt/QtFonts.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtTextWidths.h"
#include "ui/qt/QtWindowFrame.h"

namespace ui::qt {

namespace {
// A new field lays out its empty text once in the application's default
// font, before it is given its own: that loads a font engine, with its
// fallback, for a face the window never draws (about 5 % of the start-up's
// instructions). Made while the default is the field's own font, a field
// loads only the engine it draws with. The default is put back at once, so
// what Qt draws in it later (a field's menu, the error box) is unchanged.
class DefaultFontWhileMaking {
 public:
  explicit DefaultFontWhileMaking(const TControl& c) : saved_(QGuiApplication::font()) {
    QGuiApplication::setFont(ResolveFont(c.Font().Description()));
  }
  ~DefaultFontWhileMaking() { QGuiApplication::setFont(saved_); }
  DefaultFontWhileMaking(const DefaultFontWhileMaking&) = delete;
  DefaultFontWhileMaking& operator=(const DefaultFontWhileMaking&) = delete;

 private:
  QFont saved_;
};

QLineEdit* NewLineEdit(const TControl& c) {
  DefaultFontWhileMaking font(c);
  return new QLineEdit(ParentWidgetFor(c));
}

// An edit of a long text leaves the copies that the handlers made and freed
// (the field's text read, a greeting and its display text, each megabytes for
// a pasted name) as free memory inside the heap, which glibc keeps resident
// (its threshold for returning memory grows with the blocks it has freed).
// The field then lays out its text again when it paints, on top of that: the
// memory is given back first. Only after long texts: it costs a walk of the
// heap, and the pages given back are faulted in again when used.
void ReturnFreedMemory(qsizetype textLength) {
#ifdef __GLIBC__
  constexpr qsizetype kLongText = 1 << 20;
  if (textLength >= kLongText) malloc_trim(0);
#else
  (void)textLength;
#endif
}

// Hands a widget's key presses to a function first; true consumes the key.
// A widget that acts on keys already when Qt asks whether they override a
// shortcut (the popup list of a combo box does, for Enter) can be kept from
// that: the press that follows is the function's.
class KeyFilter : public QObject {
 public:
  KeyFilter(QObject* target, std::function<bool(QKeyEvent*)> onKey, bool takeOverrides = false)
      : QObject(target), onKey_(std::move(onKey)), takeOverrides_(takeOverrides) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) return takeOverrides_;
    if (event->type() != QEvent::KeyPress) return false;
    return onKey_(static_cast<QKeyEvent*>(event));
  }

 private:
  std::function<bool(QKeyEvent*)> onKey_;
  bool takeOverrides_;
};

// Tells when a widget was shown or hidden. Qt may hide and show a popup
// more than once while it places it: what counts is where it ends, so the
// state is told once the events of the change have been handled.
class ShownFilter : public QObject {
 public:
  ShownFilter(QWidget* target, std::function<void(bool)> onShown)
      : QObject(target), target_(target), onShown_(std::move(onShown)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !pending_) {
      pending_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            pending_ = false;
            if (target_->isVisible() != told_) onShown_(told_ = target_->isVisible());
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget* target_;
  std::function<void(bool)> onShown_;
  bool pending_ = false;
  bool told_ = false;
};

// Hands a widget's middle-button releases to a function first, where the
// system has a selection to paste with it (X11); true consumes the release.
class MiddleClickFilter : public QObject {
 public:
  MiddleClickFilter(QObject* target, std::function<bool()> onRelease)
      : QObject(target), onRelease_(std::move(onRelease)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton) return false;
    return QGuiApplication::clipboard()->supportsSelection() && onRelease_();
  }

 private:
  std::function<bool()> onRelease_;
};

// A paste into a field, from the clipboard or the selection. The text is
// read once, and goes in only if the core lets it (a paste too large for
// memory is refused, the field as it was); in it goes as Qt's own paste puts
// it, replacing the selection and reported as the user's edit.
void PasteInto(QLineEdit* edit, const std::function<bool(const Input&)>& report,
               QClipboard::Mode mode = QClipboard::Clipboard) {
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  if (pasted.isEmpty() && !edit->hasSelectedText()) return;
  const auto length = static_cast<int>(std::min<qsizetype>(pasted.size(), INT_MAX));
  if (!report(MakeInput(InputKind::Paste, length))) return;
  edit->insert(pasted);
}

// Calls a function once a widget's focus-in has been handled.
class FocusInFilter : public QObject {
 public:
  FocusInFilter(QWidget* target, std::function<void(Qt::FocusReason)> onFocusIn)
      : QObject(target), onFocusIn_(std::move(onFocusIn)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      auto report = [this, reason] { onFocusIn_(reason); };
      QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  std::function<void(Qt::FocusReason)> onFocusIn_;
};

// Hands a widget's wheel turns to the core as Qt reports them: the vertical
// turn in Qt's units (eighths of a degree, 120 a notch) and the modifiers
// held. What a turn does, if anything, is the core's; true consumes it.
class WheelFilter : public QObject {
 public:
  WheelFilter(QObject* target, std::function<bool(const Input&)> report)
      : QObject(target), report_(std::move(report)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    Input input = MakeInput(InputKind::Wheel, wheel->angleDelta().y());
    input.notch = QWheelEvent::DefaultDeltasPerStep;
    SetModifiers(input, wheel->modifiers());
    return report_(input);
  }

 private:
  std::function<bool(const Input&)> report_;
};

// Ctrl+Z and the like, and the field menu's Undo and Redo: the request goes
// to the core before the field undoes anything.
bool IsUndoKey(const QKeyEvent* e) {
  return e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo);
}
Input UndoInput(bool redo) { return MakeInput(InputKind::Undo, redo ? 1 : 0); }

// Which entry of a line edit's standard menu an action is. Newer Qt names
// them; Qt 6.4 does not, and they are told by their text, Qt's own
// translation of it, before the tab and the shortcut.
bool IsMenuEntry(const QAction* action, const char* name, const char* text) {
  if (action->objectName() == QLatin1String(name)) return true;
  return action->text().section(QLatin1Char('\t'), 0, 0) ==
         QCoreApplication::translate("QLineEdit", text);
}

// A field's context menu, whose Undo, Redo and Paste go to the core first,
// as their keys do: undo is done by the field unless the core takes the
// request, and a paste only if the core lets it in (paste does the pasting).
void PopUpFieldMenu(QLineEdit* edit, const QPoint& at, std::function<bool(const Input&)> report,
                    std::function<void()> paste) {
  QMenu* menu = edit->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    const bool undo = IsMenuEntry(action, "edit-undo", "&Undo");
    const bool redo = IsMenuEntry(action, "edit-redo", "&Redo");
    if (!undo && !redo && !IsMenuEntry(action, "edit-paste", "&Paste")) continue;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, edit, [edit, report, paste, undo, redo] {
      if (!undo && !redo) return paste();
      if (report(UndoInput(redo))) return;
      if (undo)
        edit->undo();
      else
        edit->redo();
    });
  }
  menu->popup(edit->mapToGlobal(at));
}

// The colour shows whether the widget is enabled or not: a classic disabled
// field keeps its background and only its text turns grey.
void SetBackground(QWidget* w, TColor color, QPalette::ColorRole role) {
  QPalette p = w->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    p.setColor(group, role, ToQColor(color));
  w->setPalette(p);
}

// ---------------------------------------------------------------------------
// The form: a top-level window with a fixed frame. Tab and Ctrl+Tab anywhere
// in it go to the core, which owns the tab order.

class FormWidget : public QWidget {
 public:
  explicit FormWidget(TForm& form) : form_(form) {}

 protected:
  // The window closes as the core's form does; a request that failed on the
  // way (the error box was shown) leaves it open.
  void closeEvent(QCloseEvent* event) override {
    if (Deliver(form_, MakeInput(InputKind::CloseRequest)))
      event->accept();
    else
      event->ignore();
  }

 private:
  TForm& form_;
};

class FormPeer : public QObject, public WidgetPeer {
 public:
  explicit FormPeer(TForm& form) : WidgetPeer(form, new FormWidget(form)), form_(form) {
    Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
    qApp->installEventFilter(this);
    focusConnection_ = QObject::connect(qApp, &QApplication::focusChanged, this,
                                        [this](QWidget*, QWidget* now) { FocusMoved(now); });
  }
  ~FormPeer() override {
    qApp->removeEventFilter(this);
    QObject::disconnect(focusConnection_);
  }

  void SetText(const String& text) override { Widget()->setWindowTitle(ToQ(text)); }
  void SetColor(TColor color) override { SetBackground(Widget(), color, QPalette::Window); }
  void SetFrame(const FrameStyle& frame) override {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame.minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maximize) flags |= Qt::WindowMaximizeButtonHint;
    Widget()->setWindowFlags(flags);
    sizeable_ = frame.sizeable;
  }
  void SetBounds(int, int, int width, int height) override {
    // The position is the frame's, placed by MoveWindow; this is the client area.
    if (sizeable_)
      Widget()->resize(width, height);
    else
      Widget()->setFixedSize(width, height);
  }
  void SetVisible(bool visible) override {
    if (!visible) Widget()->hide();
  }
  void SetEnabled(bool, bool) override {}
  Size OuterSize() override {
    // Before the window is first mapped Qt knows no frame; the window manager
    // is asked for the one it will draw, so that the frame is centred.
    if (!Widget()->isVisible() && !askedFrame_) {
      frame_ = AnnouncedFrame(Widget(), managed_);
      askedFrame_ = true;
    }
    // Where no manager runs there is no frame, and Qt's frame geometry would
    // only ask the server for it, round trips before the first drawing.
    if (!managed_) return {Widget()->width(), Widget()->height()};
    QRect outer = Widget()->frameGeometry();
    if (frame_ && outer.size() == Widget()->size()) outer = outer.marginsAdded(*frame_);
    return {outer.width(), outer.height()};
  }
  void MoveWindow(int x, int y) override {
    QWidget* w = Widget();
    if (!managed_) {
      // A move of a window Qt has made asks the server for its frame first;
      // unframed, a window already placed there stays where it is.
      if (placed_ != QPoint(x, y)) w->move(x, y);
      placed_ = QPoint(x, y);
      return;
    }
    // Qt places the frame only once it has seen it; a window made early to
    // ask for its frame is placed by its client area until then.
    if (frame_ && w->testAttribute(Qt::WA_WState_Created) && w->frameGeometry().size() == w->size())
      w->move(x + frame_->left(), y + frame_->top());
    else
      w->move(x, y);
  }
  void Show() override {
    QWidget* w = Widget();
    const bool onScreen = w->windowHandle() && w->windowHandle()->isExposed();
    w->show();
    if (onScreen) {
      w->raise();
      w->activateWindow();
      return;
    }
    // A window mapped now goes above its siblings of itself: raised as well,
    // it would have Qt ask the server where it is and what frames it. And Qt
    // activates a window that is not mapped yet once it is, waiting for the
    // server before it handles the window's first expose. Both are round
    // trips before the first drawing; the activation is asked for once the
    // first frame is drawn.
    activateWhenExposed_ = true;
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (activateWhenExposed_ && event->type() == QEvent::Expose &&
        target == Widget()->windowHandle() && Widget()->windowHandle()->isExposed()) {
      activateWhenExposed_ = false;
      if (!managed_) {
        // With no window manager the server gives the focus to the window
        // that asks, so the activation below is granted as it is sent. Taken
        // as active already, the window draws its first frame with the focus
        // where the activation puts it, rather than drawing the focused
        // control again once the server's answer comes (Qt then finds the
        // window active and changes nothing).
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(Widget());
        QT_WARNING_POP
      }
      // Queued: the expose draws and flushes the first frame before it runs.
      auto activate = [this] { Widget()->activateWindow(); };
      QMetaObject::invokeMethod(this, activate, Qt::QueuedConnection);
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget || widget->window() != Widget()) return false;
    Input input;
    input.kind = InputKind::KeyDown;
    input.key = Key::Tab;
    SetModifiers(input, key->modifiers());
    input.shift = input.shift || key->key() == Qt::Key_Backtab;
    return Deliver(form_, input);
  }

 private:
  void FocusMoved(QWidget* now) {
    if (!now || now->window() != Widget()) return;
    TControl* control = ControlOf(now);
    if (!control || control == &form_) return;
    Deliver(*control, MakeInput(InputKind::FocusIn));
  }

  TForm& form_;
  bool sizeable_ = true;
  std::optional<QMargins> frame_;
  bool askedFrame_ = false;
  bool managed_ = true;
  std::optional<QPoint> placed_;
  bool activateWhenExposed_ = false;
  QMetaObject::Connection focusConnection_;
};

// ---------------------------------------------------------------------------
// A label paints itself: its background over the whole rectangle, then one
// line of text with the underlines the core asked for.

class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(QWidget* parent) : QLabel(parent) {}
  void SetDisplay(const DisplayText& text) {
    underlines_ = text.underlines;
    setText(ToQString(text.text));
  }
  void SetBackground(const QColor& color) {
    background_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setFont(font());
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(ink);
    QFontMetrics metrics(font());
    const QString shown = text();
    // Only the parts of the line that the exposed area reaches are drawn,
    // each where the label's measure puts it; a glyph's height either side
    // covers what overhangs its advance.
    const int overhang = metrics.height();
    const auto parts = TextPartsCovering(font(), shown, event->rect().left() - overhang,
                                         event->rect().right() + 1 + overhang);
    for (const TextPart& part : parts) {
      const QString piece = shown.mid(part.start, part.length);
      painter.drawText(QPointF(part.x, metrics.ascent()), piece);
      for (int index : underlines_) {
        if (index < part.start || index >= part.start + part.length) continue;
        const qsizetype at = index - part.start;
        qreal x = part.x + metrics.horizontalAdvance(piece.left(at));
        int w = metrics.horizontalAdvance(piece.mid(at, 1));
        painter.fillRect(QRectF(x, metrics.ascent() + metrics.underlinePos(), w,
                                std::max(1, metrics.lineWidth())),
                         ink);
      }
    }
  }

 private:
  std::vector<int> underlines_;
  QColor background_;
};

class LabelPeer : public WidgetPeer {
 public:
  explicit LabelPeer(TControl& c)
      : WidgetPeer(c, new LabelWidget(ParentWidgetFor(c))),
        label_(static_cast<LabelWidget*>(Widget())) {
    label_->setTextFormat(Qt::PlainText);
    label_->setFocusPolicy(Qt::NoFocus);
  }
  void SetLabelText(const DisplayText& text) override {
    ForgetAnnouncementFor(label_);
    label_->SetDisplay(text);
  }
  void SetColor(TColor color) override { label_->SetBackground(ToQColor(color)); }
  // Qt's accessibility reads a label as the name of its buddy and reports
  // the pair as "label for" and "labelled by".
  void SetFocusControl(ControlPeer* target) override {
    label_->setBuddy(target ? static_cast<WidgetPeer*>(target)->Widget() : nullptr);
  }
  void Announce(const String& text) override { AnnounceFor(label_, text); }

 private:
  LabelWidget* label_;
};

// ---------------------------------------------------------------------------

class EditPeer : public WidgetPeer {
 public:
  explicit EditPeer(TControl& c)
      : WidgetPeer(c, NewLineEdit(c)), edit_(static_cast<QLineEdit*>(Widget())) {
    RouteAccessible(edit_, Routing::Field);
    edit_->setMaxLength(INT_MAX);
    QObject::connect(edit_, &QLineEdit::textEdited, [this](const QString& text) {
      Input input;
      input.kind = InputKind::TextEdited;
      input.text = FromQ(text);
      Report(input);
      ReturnFreedMemory(text.size());
    });
    new KeyFilter(edit_, [this](QKeyEvent* e) {
      if (e->matches(QKeySequence::Paste)) {
        Paste();
        return true;
      }
      if (IsUndoKey(e)) return Report(UndoInput(e->matches(QKeySequence::Redo)));
      if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down) return false;
      return ReportKey(ToKey(e->key()), e->modifiers());
    });
    new WheelFilter(edit_, [this](const Input& input) { return Report(input); });
    // The middle button pastes the selection, as Qt's field would.
    new MiddleClickFilter(edit_, [this] {
      edit_->deselect();
      Paste(QClipboard::Selection);
      return true;
    });
    edit_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit_, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
      PopUpFieldMenu(
          edit_, at, [this](const Input& input) { return Report(input); }, [this] { Paste(); });
    });
  }
  void SetText(const String& text) override {
    // Mostly the core sends back what the field reported: compared in place,
    // a long name is not copied for nothing.
    if (QStringView(edit_->text()) != ViewOf(text)) edit_->setText(ToQ(text));
  }
  void SetSelection(int start, int length) override { edit_->setSelection(start, length); }
  void SetColor(TColor color) override { SetBackground(edit_, color, QPalette::Base); }
  void SetFocus() override { edit_->setFocus(Qt::OtherFocusReason); }
  void SetAccessible(const AccessibleInfo& info) override {
    WidgetPeer::SetAccessible(info);
    SetSpinField(edit_, info);
  }

 private:
  void Paste(QClipboard::Mode mode = QClipboard::Clipboard) {
    PasteInto(
        edit_, [this](const Input& input) { return Report(input); }, mode);
  }

  QLineEdit* edit_;
};

class ButtonPeer : public WidgetPeer {
 public:
  explicit ButtonPeer(TControl& c)
      : WidgetPeer(c, new QPushButton(ParentWidgetFor(c))),
        button_(static_cast<QPushButton*>(Widget())) {
    RouteAccessible(button_, Routing::Action);
    // Enter and the arrows are the core's; Qt's own Enter, for a default
    // button, stays off.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, [this] {
      Input input;
      input.kind = InputKind::Click;
      Report(input);
    });
    new KeyFilter(button_, [this](QKeyEvent* e) {
      Key key = ToKey(e->key());
      bool known = key == Key::Return || key == Key::Up || key == Key::Down || key == Key::Left ||
                   key == Key::Right;
      return known && ReportKey(key, e->modifiers());
    });
  }
  void SetText(const String& text) override { button_->setText(ToQ(text)); }

 private:
  QPushButton* button_;
};

// A check or radio button takes a click anywhere in its rectangle, as the
// native buttons of the design's platform do, not only on its box and text.
template <class Base>
class WholeButton : public Base {
 public:
  using Base::Base;
  // How the button looks, which inside a disabled group box is enabled.
  bool drawnEnabled = true;

 protected:
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
  void paintEvent(QPaintEvent* event) override {
    if (!drawnEnabled || this->isEnabled()) return Base::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(this->isActiveWindow() ? QPalette::Active
                                                               : QPalette::Inactive);
    painter.drawControl(
        std::is_same_v<Base, QRadioButton> ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
  }
  // A click checks only this button; clearing the others is the core's call.
  void nextCheckState() override {
    const bool exclusive = this->autoExclusive();
    this->setAutoExclusive(false);
    Base::nextCheckState();
    this->setAutoExclusive(exclusive);
  }
};

template <class Button>
class CheckPeer : public WidgetPeer {
 public:
  explicit CheckPeer(TControl& c)
      : WidgetPeer(c, new WholeButton<Button>(ParentWidgetFor(c))),
        button_(static_cast<WholeButton<Button>*>(Widget())) {
    RouteAccessible(button_, Routing::Action);
    // Radio buttons keep Qt's exclusivity only because Qt's accessibility
    // tells a radio button from a check box by it; which one is selected is
    // still the core's decision, set through SetChecked.
    QObject::connect(button_, &QAbstractButton::clicked, [this] {
      Input input;
      input.kind = InputKind::Click;
      Report(input);
    });
    new KeyFilter(button_, [this](QKeyEvent* e) {
      bool arrow = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left ||
                   e->key() == Qt::Key_Right;
      return arrow && ReportKey(ToKey(e->key()), e->modifiers());
    });
  }
  void SetText(const String& text) override { button_->setText(ToQ(text)); }
  void SetEnabled(bool drawnEnabled, bool usable) override {
    static_cast<WholeButton<Button>*>(button_)->drawnEnabled = drawnEnabled;
    button_->update();
    WidgetPeer::SetEnabled(drawnEnabled, usable);
  }
  void SetChecked(bool checked) override {
    QSignalBlocker block(button_);
    // An exclusive button refuses to be cleared while it is the checked one.
    const bool exclusive = button_->autoExclusive();
    button_->setAutoExclusive(false);
    button_->setChecked(checked);
    button_->setAutoExclusive(exclusive);
  }

 private:
  Button* button_;
};

// A group box the core disables is disabled for Qt too, so that Qt and
// assistive technology treat it and the buttons in it as unavailable, and
// still drawn as an enabled one, as the core asks.
class GroupBoxWidget : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  bool drawnEnabled = true;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!drawnEnabled || isEnabled()) return QGroupBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    // The title's colour was taken from the disabled state; take it again.
    option.textColor =
        QColor(style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, this));
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
  }
};

class GroupBoxPeer : public WidgetPeer {
 public:
  explicit GroupBoxPeer(TControl& c)
      : WidgetPeer(c, new GroupBoxWidget(ParentWidgetFor(c))),
        box_(static_cast<GroupBoxWidget*>(Widget())) {
    box_->setFocusPolicy(Qt::NoFocus);
  }
  void SetText(const String& text) override { box_->setTitle(ToQ(text)); }
  void SetEnabled(bool drawnEnabled, bool usable) override {
    box_->drawnEnabled = drawnEnabled;
    WidgetPeer::SetEnabled(usable, usable);
  }

 private:
  GroupBoxWidget* box_;
};

// ---------------------------------------------------------------------------
// The colour list: typed characters, Backspace and the Up and Down keys go to
// the core, which completes and selects; Qt's own completion is off.

class ComboBoxPeer : public WidgetPeer {
 public:
  explicit ComboBoxPeer(TControl& c)
      : WidgetPeer(c, new QComboBox(ParentWidgetFor(c))),
        combo_(static_cast<QComboBox*>(Widget())) {
    {
      DefaultFontWhileMaking font(c);  // the field it makes
      combo_->setEditable(true);
    }
    RouteAccessible(combo_, Routing::List);
    RouteAccessible(combo_->lineEdit(), Routing::Field);
    RouteAccessible(combo_->view(), Routing::Items);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);
    // The wheel reaches the list through the core, which decides nothing on
    // focus: the wheel does not take it.
    combo_->setFocusPolicy(Qt::StrongFocus);
    QLineEdit* edit = combo_->lineEdit();
    edit->setMaxLength(INT_MAX);
    // When the field loses the focus or gets Enter, Qt selects the item whose
    // text it holds and reports it as picked; only a pick from the list is one.
    QObject::disconnect(edit, &QLineEdit::editingFinished, combo_, nullptr);
    QObject::connect(combo_, qOverload<int>(&QComboBox::activated), [this](int index) {
      Input input;
      input.kind = InputKind::ItemPicked;
      input.value = index;
      Report(input);
    });
    QObject::connect(edit, &QLineEdit::textEdited, [this, edit](const QString& text) {
      Input input;
      input.kind = InputKind::TextEdited;
      input.text = FromQ(text);
      input.caret = edit->cursorPosition();
      Report(input);
    });
    // The combo box keeps the keyboard focus and hands keys to its field by
    // calling the field's event() directly, past the field's filters, so
    // the keys are taken on the combo box itself (and on the field for
    // events sent to it).
    new KeyFilter(combo_, [this](QKeyEvent* e) { return OnKey(e); });
    new KeyFilter(edit, [this](QKeyEvent* e) { return OnKey(e); });
    // Its menu's Undo, Redo and Paste ask the core too (see OnKey), and so
    // does the middle button's paste of the selection.
    new MiddleClickFilter(edit, [this, edit] {
      edit->deselect();
      Paste(QClipboard::Selection);
      return true;
    });
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, [this, edit](const QPoint& at) {
      PopUpFieldMenu(
          edit, at, [this](const Input& input) { return Report(input); }, [this] { Paste(); });
    });
    new WheelFilter(combo_, [this](const Input& input) { return Report(input); });
    // A screen reader stands on the field, where it hears the list's steps as
    // the field's text, once the field's caret moves. Qt reports no caret
    // move while text is selected, and the focus comes with the whole text
    // selected: once the focus has come, the caret goes to the start of the
    // selection and back, the selection as it was.
    new FocusInFilter(combo_, [edit](Qt::FocusReason reason) {
      // Coming back from the dropped list, the field is told as focused
      // with its item (TrackChosenItem) instead.
      if (reason == Qt::PopupFocusReason) return;
      if (!edit->hasFocus() || !edit->hasSelectedText()) return;
      QSignalBlocker block(edit);
      const int start = edit->selectionStart();
      const int length = static_cast<int>(edit->selectedText().size());
      const bool caretAtEnd = edit->cursorPosition() != start;
      edit->setCursorPosition(caretAtEnd ? start : start + length);
      if (caretAtEnd)
        edit->setSelection(start, length);
      else
        edit->setSelection(start + length, -length);
    });
    // The dropped-down list is a popup of its own that takes every key while
    // it is shown. The keys go where the classic list has them: to the core,
    // or else to the field, so that Qt's list never selects on its own.
    QAbstractItemView* view = combo_->view();
    new KeyFilter(
        view,
        [this](QKeyEvent* e) {
          if (!OnKey(e)) QCoreApplication::sendEvent(combo_->lineEdit(), e);
          return true;
        },
        true);
    new ShownFilter(view->window(), [this](bool shown) {
      Input input;
      input.kind = InputKind::ListDropped;
      input.value = shown ? 1 : 0;
      Report(input);
    });
    TrackChosenItem(combo_, [this] { return index_; });
  }

  void SetDropDownCount(int count) override { combo_->setMaxVisibleItems(count); }
  void SetDroppedDown(bool dropped) override {
    if (dropped == combo_->view()->isVisible()) return;
    if (dropped)
      combo_->showPopup();
    else
      combo_->hidePopup();
  }

  void SetItems(const std::vector<String>& items) override {
    QSignalBlocker block(combo_);
    QString text = combo_->lineEdit()->text();
    combo_->clear();
    for (const auto& item : items) combo_->addItem(ToQ(item));
    combo_->lineEdit()->setText(text);
  }
  void SetItemIndex(int index) override {
    index_ = index;
    ShowIndex();
  }
  void SetText(const String& text) override {
    QLineEdit* edit = combo_->lineEdit();
    const QString q = ToQ(text);
    const QString old = edit->text();
    if (old != q) {
      // The field is edited as a user would, not set at once (which removes
      // the whole text first). A screen reader hears a removal of the whole
      // selected text as "Selection deleted" and then compares the old
      // selection with the new one ("unselected"); an insertion it takes for
      // completion it reads as it stands, and takes the new selection from.
      // So a shorter text that begins the old one (Backspace) only loses the
      // rest; any other is written before the old text, which then goes in
      // two pieces, neither of them the old selection. The signals are
      // blocked: this is the core's change, not the user's.
      QSignalBlocker block(edit);
      // A reader that takes the selection anew when told it changed, and
      // compares it when the caret moves, is told first: the field's state
      // it then reads is the one after the whole change.
      if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent event(edit, edit->selectionStart(),
                                            edit->selectionStart() + edit->selectionLength());
        QAccessible::updateAccessibility(&event);
      }
      const int kept = static_cast<int>(q.size());
      const int gone = static_cast<int>(old.size());
      if (old.startsWith(q)) {
        edit->setSelection(kept, gone - kept);
        edit->del();
      } else {
        edit->setCursorPosition(0);
        edit->insert(q);
        if (gone > 1) {
          edit->setSelection(kept + 1, gone - 1);
          edit->del();
        }
        edit->setSelection(kept, 1);
        edit->del();
      }
    }
    ShowIndex();
  }
  void SetSelection(int start, int length) override {
    QLineEdit* edit = combo_->lineEdit();
    edit->setSelection(start, length);
    // Qt tells no caret move with a selection, so the last caret move a
    // screen reader heard is one from halfway through the change (SetText),
    // and from it the reader compares the selection it knew before with the
    // field's (saying "unselected"). The caret's place, told after the new
    // selection, comes with the selection the reader has just taken.
    if (QAccessible::isActive()) {
      QAccessibleTextCursorEvent event(edit, edit->cursorPosition());
      QAccessible::updateAccessibility(&event);
    }
  }
  void SetColor(TColor color) override { SetBackground(combo_, color, QPalette::Base); }
  // The field has the list's name too: a screen reader that stands on the
  // field (where the caret is) names it by the field's own name.
  void SetAccessible(const AccessibleInfo& info) override {
    WidgetPeer::SetAccessible(info);
    combo_->lineEdit()->setAccessibleName(combo_->accessibleName());
  }

 private:
  bool OnKey(QKeyEvent* e) {
    // Whether the field undoes is the core's decision (the list's field does not).
    if (IsUndoKey(e)) return Report(UndoInput(e->matches(QKeySequence::Redo)));
    if (e->matches(QKeySequence::Paste)) {
      Paste();
      return true;
    }
    const Key key = ToKey(e->key());
    QLineEdit* edit = combo_->lineEdit();
    Input input;
    SetModifiers(input, e->modifiers());
    input.editText = FromQ(edit->text());
    if (edit->hasSelectedText()) {
      input.selStart = edit->selectionStart();
      input.selLength = static_cast<int>(edit->selectedText().size());
    } else {
      input.selStart = edit->cursorPosition();
    }
    if (key == Key::Backspace) {
      input.kind = InputKind::KeyDown;
      input.key = Key::Backspace;
      return Report(input);
    }
    if (key == Key::Up || key == Key::Down || key == Key::F4 || key == Key::Return ||
        key == Key::Escape) {
      input.kind = InputKind::KeyDown;
      input.key = key;
      return Report(input);
    }
    if (e->text().isEmpty()) return false;
    input.kind = InputKind::Char;
    input.text = FromQ(e->text());
    return Report(input);
  }

  void Paste(QClipboard::Mode mode = QClipboard::Clipboard) {
    PasteInto(
        combo_->lineEdit(), [this](const Input& input) { return Report(input); }, mode);
  }

  // Qt's combo box writes an item's text into its field whenever its index
  // changes. The core sets the field's text itself, just before or after
  // the index, so the index is handed to Qt once the field shows that item:
  // the text then changes once, and a screen reader hears the new item once
  // rather than the old one put back and the new one again. No item leaves
  // Qt's index where it was, since Qt would empty the field for it; only the
  // list marks none.
  void ShowIndex() {
    if (index_ >= 0 && combo_->lineEdit()->text() == combo_->itemText(index_) &&
        combo_->currentIndex() != index_) {
      QSignalBlocker block(combo_);
      combo_->setCurrentIndex(index_);
    }
    // The dropped list marks the chosen item too (as current only while it
    // is shown).
    ShowChosenItem(combo_->view(), index_);
  }

  QComboBox* combo_;
  int index_ = -1;
};

// ---------------------------------------------------------------------------

class PageControlPeer : public WidgetPeer {
 public:
  explicit PageControlPeer(TControl& c)
      : WidgetPeer(c, new QTabWidget(ParentWidgetFor(c))),
        tabs_(static_cast<QTabWidget*>(Widget())) {
    tabs_->tabBar()->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(tabs_, &QTabWidget::currentChanged, [this](int index) {
      if (syncing_) return;
      Input input;
      input.kind = InputKind::PagePicked;
      input.value = index;
      Report(input);
    });
  }
  void SetActivePage(int index) override {
    syncing_ = true;
    tabs_->setCurrentIndex(index);
    syncing_ = false;
  }
  void AddPage(QWidget* page, const String& caption) {
    syncing_ = true;
    tabs_->addTab(page, ToQ(caption));
    syncing_ = false;
  }
  void SetPageCaption(QWidget* page, const String& caption) {
    tabs_->setTabText(tabs_->indexOf(page), ToQ(caption));
  }
  void SetFocus() override { tabs_->tabBar()->setFocus(Qt::OtherFocusReason); }
  // Pages are made by the sheets, which add themselves.
  QWidget* ChildParent() const override { return tabs_; }

 private:
  QTabWidget* tabs_;
  bool syncing_ = false;
};

class TabSheetPeer : public WidgetPeer {
 public:
  explicit TabSheetPeer(TControl& c)
      : WidgetPeer(c, new QWidget), page_(static_cast<QWidget*>(Widget())) {
    page_->setAutoFillBackground(true);
    pages_ = static_cast<PageControlPeer*>(c.Parent()->Peer());
    SetPage(page_);
    pages_->AddPage(page_, c.Caption());
  }
  void SetText(const String& text) override { pages_->SetPageCaption(page_, text); }
  void SetColor(TColor color) override { SetBackground(page_, color, QPalette::Window); }
  // The tab widget places its pages and shows only the current one.
  void SetBounds(int, int, int, int) override {}
  void SetVisible(bool) override {}

 private:
  QWidget* page_;
  PageControlPeer* pages_;
};

// ---------------------------------------------------------------------------
// The slider: every native movement notification goes to the core, and the
// keys too, since which way each key moves is the core's decision.

class TrackBarPeer : public WidgetPeer {
 public:
  explicit TrackBarPeer(TControl& c)
      : WidgetPeer(c, new QSlider(Qt::Horizontal, ParentWidgetFor(c))),
        slider_(static_cast<QSlider*>(Widget())) {
    RouteAccessible(slider_, Routing::Slider);
    QObject::connect(slider_, &QAbstractSlider::actionTriggered, [this](int action) {
      if (action != QAbstractSlider::SliderNoAction) Notify(slider_->sliderPosition());
    });
    QObject::connect(slider_, &QAbstractSlider::sliderReleased,
                     [this] { Notify(slider_->sliderPosition()); });
    new KeyFilter(slider_, [this](QKeyEvent* e) {
      Key key = ToKey(e->key());
      bool nav = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
                 key == Key::PageUp || key == Key::PageDown || key == Key::Home || key == Key::End;
      return nav && ReportKey(key, e->modifiers());
    });
    new WheelFilter(slider_, [this](const Input& input) { return Report(input); });
  }
  void SetRange(int min, int max) override {
    QSignalBlocker block(slider_);
    slider_->setRange(min, max);
  }
  void SetPosition(int position) override {
    QSignalBlocker block(slider_);
    slider_->setValue(position);
    slider_->setSliderPosition(position);
  }
  void SetTrackStyle(const TrackStyle& style) override {
    slider_->setSingleStep(style.lineSize);
    slider_->setPageStep(style.pageSize);
    slider_->setTickInterval(style.frequency);
    slider_->setTickPosition(style.ticksBelow && style.ticksAbove ? QSlider::TicksBothSides
                             : style.ticksAbove                   ? QSlider::TicksAbove
                                                                  : QSlider::TicksBelow);
  }

 private:
  void Notify(int position) {
    Input input;
    input.kind = InputKind::TrackNotify;
    input.value = position;
    Report(input);
  }
  QSlider* slider_;
};

// The spin buttons: two arrow buttons that repeat while held.
class UpDownPeer : public WidgetPeer {
 public:
  explicit UpDownPeer(TControl& c)
      : WidgetPeer(c, new QWidget(ParentWidgetFor(c))), box_(static_cast<QWidget*>(Widget())) {
    box_->setFocusPolicy(Qt::NoFocus);
    up_ = MakeButton(Qt::UpArrow, InputKind::SpinUp);
    down_ = MakeButton(Qt::DownArrow, InputKind::SpinDown);
  }
  void SetBounds(int left, int top, int width, int height) override {
    WidgetPeer::SetBounds(left, top, width, height);
    up_->setGeometry(0, 0, width, height / 2);
    down_->setGeometry(0, height / 2, width, height - height / 2);
  }
  void SetAccessible(const AccessibleInfo& info) override {
    WidgetPeer::SetAccessible(info);
    QToolButton* buttons[] = {up_, down_};
    for (size_t i = 0; i < 2 && i < info.partNames.size(); ++i)
      buttons[i]->setAccessibleName(ToQ(info.partNames[i]));
  }

 private:
  QToolButton* MakeButton(Qt::ArrowType arrow, InputKind kind) {
    auto* button = new QToolButton(box_);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, [this, kind] {
      Input input;
      input.kind = kind;
      Report(input);
    });
    return button;
  }
  QWidget* box_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace

// One Make per kind of control: a kind missing here leaves the class abstract.
class QtPeerFactory final : public PeerFactory {
 public:
  std::unique_ptr<ControlPeer> Make(TForm& c) override { return std::make_unique<FormPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TLabel& c) override { return std::make_unique<LabelPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TEdit& c) override { return std::make_unique<EditPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TButton& c) override { return std::make_unique<ButtonPeer>(c); }
  std::unique_ptr<ControlPeer> Make(TCheckBox& c) override {
    return std::make_unique<CheckPeer<QCheckBox>>(c);
  }
  std::unique_ptr<ControlPeer> Make(TRadioButton& c) override {
    return std::make_unique<CheckPeer<QRadioButton>>(c);
  }
  std::unique_ptr<ControlPeer> Make(TGroupBox& c) override {
    return std::make_unique<GroupBoxPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TComboBox& c) override {
    return std::make_unique<ComboBoxPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TPageControl& c) override {
    return std::make_unique<PageControlPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TTabSheet& c) override {
    return std::make_unique<TabSheetPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TTrackBar& c) override {
    return std::make_unique<TrackBarPeer>(c);
  }
  std::unique_ptr<ControlPeer> Make(TUpDown& c) override { return std::make_unique<UpDownPeer>(c); }
};

std::unique_ptr<ControlPeer> CreateQtPeer(TControl& control) {
  QtPeerFactory peers;
  return control.MakePeer(peers);
}

}  // namespace ui::qt
