// Accessible interfaces of our own for what Qt's widgets cannot say by
// themselves: a line edit read as a spin button (the core pairs a field with
// spin buttons drawn beside it), polite read-outs, and a focus that only the
// widget holding it claims.
#include "ui/qt/QtAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "ui/qt/QtPeer.h"

namespace ui::qt {

namespace {

const char* const kSpin = "tarvelonSpin";
const char* const kMinimum = "tarvelonSpinMinimum";
const char* const kMaximum = "tarvelonSpinMaximum";
const char* const kValue = "tarvelonSpinValue";
const char* const kPage = "tarvelonPage";

// A line edit read through an interface of our own: its text, caret and
// selection, which Qt's line edit interface would have given (that interface
// is not Qt's public API). It says focused only while it has the keyboard
// focus itself, not through a widget it is the focus proxy of.
class FieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  FieldAccessible(QLineEdit* edit, QAccessible::Role role) : QAccessibleWidget(edit, role) {}

  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = QApplication::focusWidget() == widget();
    s.editable = !Edit()->isReadOnly();
    s.selectableText = true;
    return s;
  }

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

// A line edit as one spin button: the role and the value the core gives it.
class SpinFieldAccessible : public FieldAccessible, public QAccessibleValueInterface {
 public:
  explicit SpinFieldAccessible(QLineEdit* edit) : FieldAccessible(edit, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return FieldAccessible::interface_cast(t);
  }

  // The value: the spin buttons' position. Setting it is not offered: the
  // number changes through the buttons and the arrow keys only.
  QVariant currentValue() const override { return Edit()->property(kValue); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return Edit()->property(kMaximum); }
  QVariant minimumValue() const override { return Edit()->property(kMinimum); }
  QVariant minimumStepSize() const override { return 1; }
};

// A widget that says it is focused only when it has the keyboard focus
// itself, not through the widget it lends its focus to (a tab widget, whose
// tab bar takes the focus).
class OwnFocusAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = QApplication::focusWidget() == widget();
    return s;
  }
};

// The name the core gave a tab's page, which is the tab's name too.
QString TabName(const QTabBar* bar, int index) {
  auto* tabs = qobject_cast<const QTabWidget*>(bar->parentWidget());
  const QWidget* page = tabs ? tabs->widget(index) : nullptr;
  return page ? page->accessibleName() : QString();
}

// One tab of a tab bar. Qt's own tabs say focused whenever they are the
// current tab, wherever the keyboard focus is; this one says so only while
// the bar has the focus, which is then its current tab's.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface* parent() const override {
    return bar_ ? QAccessible::queryAccessibleInterface(bar_) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return TabName(bar_, index_);
    if (t == QAccessible::Description) return bar_->tabToolTip(index_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.focusable = s.selectable = true;
    s.selected = index_ == bar_->currentIndex();
    s.focused = s.selected && QApplication::focusWidget() == bar_;
    s.disabled = !bar_->isEnabled() || !bar_->isTabEnabled(index_);
    s.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
    return s;
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = bar_->tabRect(index_);
    return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && isValid()) bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> bar_;
  int index_;
};

// A tab bar whose children are the tabs above. The bar itself does not say
// focused: its focus is its current tab's, where Qt sends the focus events.
// Where Qt has a selection interface, the current tab is the selection: a
// reader given the focus on the bar reads the tab selected in it.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
using TabSelection = QAccessibleSelectionInterface;
#else
struct TabSelection {};  // (Qt has a selection interface from 6.5 on.)
#endif

class TabBarAccessible : public QAccessibleWidget, public TabSelection {
 public:
  explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~TabBarAccessible() override {
    for (QAccessible::Id id : tabs_) QAccessible::deleteAccessibleInterface(id);
  }

  QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }

  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= Bar()->count()) return nullptr;
    while (tabs_.size() <= index)
      tabs_.push_back(QAccessible::registerAccessibleInterface(
          new TabAccessible(Bar(), static_cast<int>(tabs_.size()))));
    return QAccessible::accessibleInterface(tabs_[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (qsizetype i = 0; i < tabs_.size(); ++i) {
      if (QAccessible::accessibleInterface(tabs_[i]) == child) return static_cast<int>(i);
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    if (QApplication::focusWidget() != Bar()) return nullptr;
    return child(Bar()->currentIndex());
  }
  QString text(QAccessible::Text t) const override {
    // Named by its current tab, as Qt names a tab bar.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return TabName(Bar(), Bar()->currentIndex());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = false;
    return s;
  }

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::SelectionInterface)
      return static_cast<QAccessibleSelectionInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  int selectedItemCount() const override { return Bar()->currentIndex() >= 0 ? 1 : 0; }
  QList<QAccessibleInterface*> selectedItems() const override {
    if (QAccessibleInterface* tab = child(Bar()->currentIndex())) return {tab};
    return {};
  }
  bool select(QAccessibleInterface* item) override {
    const int index = indexOfChild(item);
    if (index < 0) return false;
    Bar()->setCurrentIndex(index);
    return true;
  }
  // One tab is always the current one: none can be taken away or added.
  bool unselect(QAccessibleInterface*) override { return false; }
  bool selectAll() override { return false; }
  bool clear() override { return false; }
#endif

 private:
  mutable QList<QAccessible::Id> tabs_;
};

// A hidden widget that a read-out shows: assistive technology reads a
// notification that appears, where no announcement event reaches it.
class AnnouncerWidget : public QWidget {
 public:
  using QWidget::QWidget;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* edit = qobject_cast<QLineEdit*>(object)) {
    if (edit->property(kSpin).toBool()) return new SpinFieldAccessible(edit);
    // The field of a combo box keeps Qt's own interface and says focused
    // with the combo box, whose focus it holds: a reader follows the list's
    // steps in it as the field's text. Made as an own field, it is read
    // anew with the list's name and place at each step (Orca 48).
    return nullptr;
  }
  if (auto* bar = qobject_cast<QTabBar*>(object)) return new TabBarAccessible(bar);
  if (auto* tabs = qobject_cast<QTabWidget*>(object))
    return new OwnFocusAccessible(tabs, QAccessible::Client);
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

namespace {

// The fields that say nothing to assistive technology for now.
std::vector<QPointer<QLineEdit>>& QuietFields() {
  static std::vector<QPointer<QLineEdit>> fields;
  return fields;
}
QAccessible::UpdateHandler g_nextHandler = nullptr;

bool IsQuiet(const QObject* object) {
  if (!object) return false;
  for (const QPointer<QLineEdit>& field : QuietFields()) {
    if (field == object) return true;
  }
  return false;
}

void QuietingHandler(QAccessibleEvent* event) {
  if (IsQuiet(event->object())) return;
  if (g_nextHandler) {
    g_nextHandler(event);
    return;
  }
  // Qt's own way on to the bridge is taken with no handler installed. (It
  // also hands a table's model change to the table again: no table changes
  // while a drop-down list is shown, the only time this handler is in.)
  const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(self);
}

void SetQuiet(QLineEdit* field, bool quiet) {
  std::vector<QPointer<QLineEdit>>& fields = QuietFields();
  const bool wasEmpty = fields.empty();
  fields.erase(std::remove_if(fields.begin(), fields.end(),
                              [field](const QPointer<QLineEdit>& f) { return !f || f == field; }),
               fields.end());
  if (quiet) fields.push_back(field);
  if (wasEmpty && !fields.empty())
    g_nextHandler = QAccessible::installUpdateHandler(QuietingHandler);
  else if (!wasEmpty && fields.empty())
    QAccessible::installUpdateHandler(g_nextHandler);
}

// Makes the chosen item of a drop-down list its current item the moment the
// list shows, before it takes the focus (a list taking the focus with no
// current item makes its first item current, and a reader reads that one),
// and leaves it only selected once the list is hidden.
class ChosenItemFilter : public QObject {
 public:
  ChosenItemFilter(QComboBox* combo, std::function<int()> chosen)
      : QObject(combo),
        list_(combo->view()),
        field_(combo->lineEdit()),
        chosen_(std::move(chosen)) {
    list_->window()->installEventFilter(this);
  }
  ~ChosenItemFilter() override {
    if (field_) SetQuiet(field_, false);
  }

 protected:
  // The popup also has events while the combo box is being destroyed (its
  // children leaving it): only its showing and hiding are looked at, and
  // through the list itself, never through the combo box.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && list_) {
      const QModelIndex index = list_->model()->index(chosen_(), 0);
      list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
      // While the list is shown it has the keys, and a reader follows its
      // current item; the combo box's field, which Qt still says is focused,
      // shows the same item, and what a reader made of its text and
      // selection changing (the one before compared with the new) came in
      // between the items.
      if (field_) SetQuiet(field_, true);
    } else if (event->type() == QEvent::Hide) {
      // Also quiet while the list's pick is written into the field and the
      // focus comes back: the reader, which heard the item picked, would
      // compare the field's new selection with the one it knew from before
      // the list was shown.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!field_ || list_->isVisible()) return;
            SetQuiet(field_, false);
            if (field_->hasFocus()) {
              QAccessibleEvent focus(field_, QAccessible::Focus);
              QAccessible::updateAccessibility(&focus);
            }
          },
          Qt::QueuedConnection);
      // Later: the combo box hides the list before it reads the item that
      // was clicked, from the list's current item.
      QMetaObject::invokeMethod(this, &ChosenItemFilter::ForgetIfHidden, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void ForgetIfHidden() {
    if (!list_ || list_->isVisible()) return;
    list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }

  QPointer<QAbstractItemView> list_;
  QPointer<QLineEdit> field_;
  std::function<int()> chosen_;
};

}  // namespace

void TrackChosenItem(QComboBox* combo, std::function<int()> chosen) {
  new ChosenItemFilter(combo, std::move(chosen));
}

void ShowChosenItem(QAbstractItemView* list, int row) {
  QItemSelectionModel* selection = list->selectionModel();
  if (!selection) return;
  const QModelIndex index = list->model()->index(row, 0);
  if (list->isVisible()) {
    list->setCurrentIndex(index);
    return;
  }
  // Hidden, it marks nothing: it takes the chosen item as it shows (see
  // TrackChosenItem), and each change of a hidden list's items still reaches
  // a reader, which may then say "selected" amid the field's new text.
  if (selection->currentIndex().isValid())
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void SetPage(QWidget* page) { page->setProperty(kPage, true); }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// The notification that reads out on behalf of the widget, if one was made.
// (The class has no meta-object of its own, so findChild would take any widget.)
AnnouncerWidget* AnnouncerOf(QWidget* widget) {
  QWidget* parent = widget->parentWidget() ? widget->parentWidget() : widget;
  for (QObject* child : parent->children()) {
    if (auto* announcer = dynamic_cast<AnnouncerWidget*>(child)) return announcer;
  }
  return nullptr;
}

// Shorter read-outs stay: letting them go would cost more than keeping them.
constexpr qsizetype kLongReadOut = 4096;

}  // namespace
#endif

void ForgetAnnouncementFor([[maybe_unused]] QWidget* widget) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  // The notification keeps its text for a reader that asks for it after it
  // showed, and would keep a pasted name of megabytes alive beside the one
  // the label shows next; once the label shows another text, that one is
  // out of date anyway.
  AnnouncerWidget* announcer = AnnouncerOf(widget);
  if (announcer && announcer->accessibleName().size() >= kLongReadOut)
    announcer->setAccessibleName(QString());
#endif
}

void AnnounceFor(QWidget* widget, const String& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // Polite, as Qt makes an announcement by default.
  QAccessibleAnnouncementEvent event(widget, ToQString(text));
  QAccessible::updateAccessibility(&event);
#else
  // Before Qt 6.8 there is no announcement event: a notification with the
  // text appears (size 0 × 0, over nothing) beside the widget and is hidden
  // at once. A reader reads a notification when it appears; one left shown
  // would appear again, and be read again, each time its page is shown.
  AnnouncerWidget* announcer = AnnouncerOf(widget);
  if (!announcer) {
    announcer = new AnnouncerWidget(widget->parentWidget() ? widget->parentWidget() : widget);
    announcer->setGeometry(0, 0, 0, 0);
    announcer->setFocusPolicy(Qt::NoFocus);
  }
  announcer->setAccessibleName(ToQString(text));
  announcer->show();
  announcer->hide();
#endif
}

}  // namespace ui::qt
