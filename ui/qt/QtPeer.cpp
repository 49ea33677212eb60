// Behaviour common to every Qt peer: geometry, visibility, enabled state,
// font, focus, and the mapping from widgets back to their controls.
#include "ui/qt/QtPeer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include "ui/core/TApplication.h"
#include "ui/qt/QtFonts.h"
#include "ui/qt/QtPeerFactory.h"

namespace ui::qt {

namespace {
const char* const kControlProperty = "tarvelonControl";
}  // namespace

WidgetPeer::WidgetPeer(TControl& control, QWidget* widget) : control_(control), widget_(widget) {
  widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
  widget->setObjectName(QString::fromStdString(control.Name()));
}

WidgetPeer::~WidgetPeer() {
  // A parent widget deletes its children; the pointer is null by then.
  if (!widget_) return;
  QWidget* widget = widget_.data();
  widget->setProperty(kControlProperty, QVariant());
  if (QThread::currentThread()->loopLevel() == 0) {
    // No event is being handled (the loop has ended, or has not begun).
    delete widget;
    return;
  }
  // The peer can go inside one of its widget's own events (a handler that
  // removes its control): deleting the widget now would return into a
  // destroyed widget. It goes once the event loop is back, and nothing of
  // it reaches this peer meanwhile: no signal, no event filter, no call
  // queued by a filter.
  QList<QObject*> objects = widget->findChildren<QObject*>();
  objects.prepend(widget);
  for (QObject* object : objects) {
    QObject::disconnect(object, nullptr, nullptr, nullptr);
    if (!object->isWidgetType() && object->parent()) {
      object->parent()->removeEventFilter(object);
      QCoreApplication::removePostedEvents(object, QEvent::MetaCall);
    }
  }
  widget->hide();
  widget->deleteLater();
}

TControl* WidgetPeer::ControlOf(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    QVariant v = widget->property(kControlProperty);
    if (v.isValid()) return static_cast<TControl*>(v.value<void*>());
  }
  return nullptr;
}

void WidgetPeer::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void WidgetPeer::SetVisible(bool visible) { widget_->setVisible(visible); }

void WidgetPeer::SetEnabled(bool drawnEnabled, bool usable) {
  // Qt would grey out everything inside a disabled widget; the core tells
  // each widget how to look and whether it takes input, separately. A
  // focused widget lets the focus go first: disabled with it, Qt would pass
  // it on along its own chain, and where it goes is the core's to say.
  if (!usable && widget_->hasFocus()) widget_->clearFocus();
  widget_->setEnabled(drawnEnabled);
  widget_->setAttribute(Qt::WA_TransparentForMouseEvents, !usable);
}

void WidgetPeer::SetFont(const FontSpec& font, TColor color) {
  widget_->setFont(ResolveFont(font));
  QPalette palette = widget_->palette();
  SetTextColor(palette, ToQColor(color));
  widget_->setPalette(palette);
}

void WidgetPeer::SetAccessible(const AccessibleInfo& info) {
  if (QStringView(widget_->accessibleName()) != ViewOf(info.name))
    widget_->setAccessibleName(ToQ(info.name));
  if (QStringView(widget_->accessibleDescription()) != ViewOf(info.description))
    widget_->setAccessibleDescription(ToQ(info.description));
}

void WidgetPeer::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

bool Deliver(TControl& control, const Input& input) { return Application->Deliver(control, input); }

bool WidgetPeer::Report(const Input& input) { return Deliver(control_, input); }

bool WidgetPeer::ReportFor(const QWidget* widget, const Input& input) {
  TControl* control = ControlOf(widget);
  if (!control || !control->Peer()) return false;
  return static_cast<WidgetPeer*>(control->Peer())->Report(input);
}

bool WidgetPeer::ReportKey(Key key, Qt::KeyboardModifiers modifiers) {
  Input input;
  input.kind = InputKind::KeyDown;
  input.key = key;
  SetModifiers(input, modifiers);
  return Report(input);
}

void SetModifiers(Input& input, Qt::KeyboardModifiers modifiers) {
  input.shift = (modifiers & Qt::ShiftModifier) != 0;
  input.ctrl = (modifiers & Qt::ControlModifier) != 0;
  input.alt = (modifiers & Qt::AltModifier) != 0;
  input.meta = (modifiers & Qt::MetaModifier) != 0;
}

QWidget* ParentWidgetFor(const TControl& control) {
  TWinControl* parent = control.Parent();
  if (!parent || !parent->Peer()) return nullptr;
  return static_cast<WidgetPeer*>(parent->Peer())->ChildParent();
}

Key ToKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Return;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_Space:
      return Key::Space;
    case Qt::Key_Backspace:
      return Key::Backspace;
    case Qt::Key_Delete:
      return Key::Delete;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_End:
      return Key::End;
    case Qt::Key_F4:
      return Key::F4;
    default:
      return Key::None;
  }
}

std::unique_ptr<ControlPeer> CreateQtPeer(TControl& control) {
  QtPeerFactory peers;
  return control.MakePeer(peers);
}

}  // namespace ui::qt
