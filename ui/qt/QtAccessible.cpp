// Accessible interfaces of our own for the two things Qt's widgets cannot
// say by themselves: a line edit read as a spin button (the core pairs a
// field with spin buttons drawn beside it), and polite read-outs.
#include "ui/qt/QtAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QVariant>

namespace ui::qt {

namespace {

const char* const kSpin = "tarvelonSpin";
const char* const kMinimum = "tarvelonSpinMinimum";
const char* const kMaximum = "tarvelonSpinMaximum";
const char* const kValue = "tarvelonSpinValue";
const char* const kPage = "tarvelonPage";

QString ToQ(const String& s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

// A line edit as one spin button: the role, the value the core gives it,
// and the edit's own text, caret and selection, which Qt's line edit
// interface would have given (that interface is not Qt's public API).
class SpinFieldAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface {
 public:
  explicit SpinFieldAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::SpinBox) {}

  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Edit()->isReadOnly();
    s.selectableText = true;
    return s;
  }

  // The value: the spin buttons' position. Setting it is not offered: the
  // number changes through the buttons and the arrow keys only.
  QVariant currentValue() const override { return Edit()->property(kValue); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return Edit()->property(kMaximum); }
  QVariant minimumValue() const override { return Edit()->property(kMinimum); }
  QVariant minimumStepSize() const override { return 1; }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Edit()->hasSelectedText()) return;
    *start = Edit()->selectionStart();
    *end = *start + static_cast<int>(Edit()->selectedText().size());
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Edit()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    if (start > end) return {};
    return Edit()->text().mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    if (offset == -2) offset = cursorPosition();
    return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    if (offset == -2) offset = cursorPosition();
    return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    if (offset == -2) offset = cursorPosition();
    return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
  }
  // Where a character stands, from the font: the field shows one short line
  // from its left margin.
  QRect characterRect(int offset) const override {
    const QString all = Edit()->text();
    if (offset < 0 || offset >= all.size()) return {};
    QFontMetrics metrics(Edit()->font());
    const QMargins margins = Edit()->textMargins();
    const QRect inside = Edit()->contentsRect().marginsRemoved(margins);
    const int x = inside.left() + 2 + metrics.horizontalAdvance(all.left(offset));
    const int y = inside.top() + (inside.height() - metrics.height()) / 2;
    QRect r(x, y, metrics.horizontalAdvance(all.mid(offset, 1)), metrics.height());
    r.moveTo(Edit()->mapToGlobal(r.topLeft()));
    return r;
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int end) override {
    Edit()->setCursorPosition(end);
    Edit()->setCursorPosition(start);
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }
};

// A hidden widget that a read-out shows: assistive technology reads a
// notification that appears, where no announcement event reaches it.
class AnnouncerWidget : public QWidget {
 public:
  using QWidget::QWidget;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* edit = qobject_cast<QLineEdit*>(object); edit && edit->property(kSpin).toBool())
    return new SpinFieldAccessible(edit);
  // A plain widget is a filler, which a reader passes over; a named panel
  // it presents, with the texts on it, when the focus enters it.
  if (auto* page = qobject_cast<QWidget*>(object); page && page->property(kPage).toBool())
    return new QAccessibleWidget(page, QAccessible::Pane);
  if (auto* announcer = dynamic_cast<AnnouncerWidget*>(object))
    return new QAccessibleWidget(announcer, QAccessible::Notification);
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

void SetSpinField(QLineEdit* edit, const AccessibleInfo& info) {
  const bool was = edit->property(kSpin).toBool();
  const QVariant before = edit->property(kValue);
  edit->setProperty(kSpin, info.spinButton);
  edit->setProperty(kMinimum, info.minimum);
  edit->setProperty(kMaximum, info.maximum);
  edit->setProperty(kValue, info.value);
  if (was != info.spinButton) {
    // Qt keeps the interface it first made for a widget: the next one is
    // made by the factory with the widget's new kind.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
    if (iface) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    return;
  }
  if (info.spinButton && before != QVariant(info.value)) {
    QAccessibleValueChangeEvent event(edit, info.value);
    QAccessible::updateAccessibility(&event);
  }
}

void SetPage(QWidget* page, const String& caption) {
  page->setProperty(kPage, true);
  page->setAccessibleName(ToQ(caption));
}

void AnnounceFor(QWidget* widget, const String& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // Polite, as Qt makes an announcement by default.
  QAccessibleAnnouncementEvent event(widget, ToQ(text));
  QAccessible::updateAccessibility(&event);
#else
  // Before Qt 6.8 there is no announcement event: a notification with the
  // text appears (size 0 × 0, over nothing) beside the widget and is hidden
  // at once. A reader reads a notification when it appears; one left shown
  // would appear again, and be read again, each time its page is shown.
  QWidget* parent = widget->parentWidget() ? widget->parentWidget() : widget;
  // (The class has no meta-object of its own, so findChild would take any widget.)
  AnnouncerWidget* announcer = nullptr;
  for (QObject* child : parent->children()) {
    if ((announcer = dynamic_cast<AnnouncerWidget*>(child))) break;
  }
  if (!announcer) {
    announcer = new AnnouncerWidget(parent);
    announcer->setGeometry(0, 0, 0, 0);
    announcer->setFocusPolicy(Qt::NoFocus);
  }
  announcer->setAccessibleName(ToQ(text));
  announcer->show();
  announcer->hide();
#endif
}

}  // namespace ui::qt
