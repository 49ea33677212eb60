// The form's Qt peer: a top-level window with its frame, placed where the
// core centres it and activated once it is on the screen; Tab and Ctrl+Tab
// anywhere in it, and every move of the focus, go to the core.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>
#include <optional>

#include "ui/core/TForm.h"
#include "ui/qt/QtFonts.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPeerFactory.h"
#include "ui/qt/QtWindowFrame.h"

namespace ui::qt {

namespace {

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

}  // namespace

std::unique_ptr<ControlPeer> QtPeerFactory::Make(TForm& c) { return std::make_unique<FormPeer>(c); }

}  // namespace ui::qt
