// What each of the event filters takes from the events it sees.
#include "ui/qt/QtInputFilters.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "ui/qt/QtPeer.h"

namespace ui::qt {

bool KeyFilter::eventFilter(QObject*, QEvent* event) {
  // Answering true keeps the override from the widget; onKey_ sees only the key press itself.
  if (event->type() == QEvent::ShortcutOverride) return takeOverrides_;
  if (event->type() != QEvent::KeyPress) return false;
  return onKey_(static_cast<QKeyEvent*>(event));
}

bool ShownFilter::eventFilter(QObject*, QEvent* event) {
  // While a check is pending, further shows and hides add no other. A hide and a show in one turn
  // of the event loop thus end in one check, which finds nothing changed.
  if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !pending_) {
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pending_ = false;
          // told_ takes the new state before onShown_ runs, so a check made from within it
          // compares against the current value.
          if (target_->isVisible() != told_) onShown_(told_ = target_->isVisible());
        },
        Qt::QueuedConnection);
  }
  return false;
}

bool MiddleClickFilter::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton) return false;
  // Without a selection clipboard onRelease_ is not called and the release goes on to the widget.
  return QGuiApplication::clipboard()->supportsSelection() && onRelease_();
}

bool FocusInFilter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    auto report = [this, reason] { onFocusIn_(reason); };
    // Queued, so it runs after the widget has handled the event; the reason is copied because the
    // event is gone by then.
    QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
  }
  return false;
}

bool WheelFilter::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  Input input = MakeInput(InputKind::Wheel, wheel->angleDelta().y());
  // One classic notch is 120, so a delta of -240 means two notches towards the user.
  input.notch = QWheelEvent::DefaultDeltasPerStep;
  SetModifiers(input, wheel->modifiers());
  return report_(input);
}

}  // namespace ui::qt
