// Accessible interfaces of our own for what Qt's widgets cannot say by
// themselves: a line edit read as a spin button (the core pairs a field with
// spin buttons drawn beside it), polite read-outs, and a focus that only the
// widget holding it claims.
#include "ui/qt/QtAccessible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <vector>

#include "ui/core/TextBlocks.h"
#include "ui/qt/QtPeer.h"

namespace ui::qt {

namespace {

const char* const kSpin = "tarvelonSpin";
const char* const kMinimum = "tarvelonSpinMinimum";
const char* const kMaximum = "tarvelonSpinMaximum";
const char* const kValue = "tarvelonSpinValue";
const char* const kPage = "tarvelonPage";
const char* const kRouting = "tarvelonRouting";

// Reports a request of assistive technology to the control of the widget.
void Ask(const QWidget* widget, InputKind kind, int value = 0) {
  WidgetPeer::ReportFor(widget, MakeInput(kind, value));
}

// A range of a line edit's text replaced, as assistive technology asks it to
// insert, delete or replace text: the control is told the whole new text,
// with the caret after what was put in.
void AskEdit(const QLineEdit* edit, int start, int end, const QString& with) {
  QString text = edit->text();
  const int size = static_cast<int>(text.size());
  start = std::clamp(start, 0, size);
  end = std::clamp(end, start, size);
  text.replace(start, end - start, with);
  Input input = MakeInput(InputKind::SetText);
  input.text = FromQ(text);
  input.caret = start + static_cast<int>(with.size());
  WidgetPeer::ReportFor(edit, input);
}

// The edits of a line edit's text that assistive technology asks for.
class RoutedEdits : public QAccessibleEditableTextInterface {
 public:
  void deleteText(int start, int end) override { AskEdit(EditedField(), start, end, {}); }
  void insertText(int offset, const QString& text) override {
    AskEdit(EditedField(), offset, offset, text);
  }
  void replaceText(int start, int end, const QString& text) override {
    AskEdit(EditedField(), start, end, text);
  }

 protected:
  virtual QLineEdit* EditedField() const = 0;
};

// A line edit read through an interface of our own: its text, caret and
// selection, which Qt's line edit interface would have given (that interface
// is not Qt's public API). It says focused only while it has the keyboard
// focus itself, not through a widget it is the focus proxy of.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public RoutedEdits {
 public:
  FieldAccessible(QLineEdit* edit, QAccessible::Role role) : QAccessibleWidget(edit, role) {}

  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value)
      AskEdit(Edit(), 0, INT_MAX, text);
    else
      QAccessibleWidget::setText(t, text);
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

 protected:
  QLineEdit* EditedField() const override { return Edit(); }
};

// A line edit as one spin button: the role and the value the core gives it.
class SpinFieldAccessible : public FieldAccessible, public QAccessibleValueInterface {
 public:
  explicit SpinFieldAccessible(QLineEdit* edit) : FieldAccessible(edit, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return FieldAccessible::interface_cast(t);
  }

  // The value: the spin buttons' position, set and stepped as the buttons
  // step it.
  QVariant currentValue() const override { return Edit()->property(kValue); }
  void setCurrentValue(const QVariant& value) override {
    Ask(Edit(), InputKind::SetValue, value.toInt());
  }
  QStringList actionNames() const override {
    return QStringList{increaseAction(), decreaseAction()} + FieldAccessible::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == increaseAction() || name == decreaseAction())
      Ask(Edit(), InputKind::Activate, name == increaseAction() ? 1 : -1);
    else
      FieldAccessible::doAction(name);
  }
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

// Qt's own interface for a widget, made by the factories after ours: the
// widget is kept from ours while it is made. Qt caches it for the widget;
// the interface ours makes around it is cached for the widget after it, and
// is the one found from then on. Ours deletes Qt's when it goes.
QObject* g_makingOwnFor = nullptr;

QAccessibleInterface* QtOwnInterface(QObject* object) {
  QObject* const outer = g_makingOwnFor;
  g_makingOwnFor = object;
  QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
  g_makingOwnFor = outer;
  return own;
}

Routing RoutingOf(const QObject* object) {
  return static_cast<Routing>(object->property(kRouting).toInt());
}

// Qt's own interface of a widget or an item, with assistive technology's
// requests (actions, a value or a text set, an item selected) reported to
// the control as input instead of done to the widget. Everything else is
// Qt's own: roles, states, texts, children and what a reader hears. Qt's
// own interface is found by its id each time: Qt may delete an item's.
class RoutedAccessible : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleValueInterface,
                         public RoutedEdits {
 public:
  RoutedAccessible(QAccessibleInterface* own, Routing routing)
      : ownId_(QAccessible::uniqueId(own)), routing_(routing) {}
  ~RoutedAccessible() override {
    if (QAccessible::accessibleInterface(ownId_)) QAccessible::deleteAccessibleInterface(ownId_);
  }

  QAccessibleInterface* Own() const { return QAccessible::accessibleInterface(ownId_); }
  QWidget* Widget() const { return qobject_cast<QWidget*>(object()); }

  bool isValid() const override { return Own() && Own()->isValid(); }
  QObject* object() const override { return Own() ? Own()->object() : nullptr; }
  QWindow* window() const override { return Own() ? Own()->window() : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    return Own() ? Own()->relations(match)
                 : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>{};
  }
  QAccessibleInterface* focusChild() const override {
    return Own() ? Own()->focusChild() : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return Own() ? Own()->childAt(x, y) : nullptr;
  }
  QAccessibleInterface* parent() const override { return Own() ? Own()->parent() : nullptr; }
  QAccessibleInterface* child(int index) const override {
    return Own() ? Own()->child(index) : nullptr;
  }
  int childCount() const override { return Own() ? Own()->childCount() : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return Own() ? Own()->indexOfChild(child) : -1;
  }
  QString text(QAccessible::Text t) const override {
    if (!Own()) return QString();
    QString own = Own()->text(t);
    if (routing_ == Routing::Label && t == QAccessible::Name && own.isEmpty()) {
      if (const TControl* control = WidgetPeer::ControlOf(Widget()))
        return ToQ(control->Accessible().name);
    }
    return own;
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (routing_ == Routing::Field && t == QAccessible::Value)
      AskEdit(EditedField(), 0, INT_MAX, text);
    else if (Own())
      Own()->setText(t, text);
  }
  QRect rect() const override { return Own() ? Own()->rect() : QRect(); }
  QAccessible::Role role() const override { return Own() ? Own()->role() : QAccessible::NoRole; }
  QAccessible::State state() const override {
    return Own() ? Own()->state() : QAccessible::State();
  }
  QColor foregroundColor() const override { return Own() ? Own()->foregroundColor() : QColor(); }
  QColor backgroundColor() const override { return Own() ? Own()->backgroundColor() : QColor(); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (!Own()) return nullptr;
    void* own = Own()->interface_cast(t);
    switch (t) {
      case QAccessible::ActionInterface:
        return actionNames().isEmpty() ? nullptr : static_cast<QAccessibleActionInterface*>(this);
      case QAccessible::ValueInterface:
        return own && routing_ == Routing::Slider ? static_cast<QAccessibleValueInterface*>(this)
                                                  : own;
      case QAccessible::EditableTextInterface:
        return routing_ == Routing::Field && EditedField()
                   ? static_cast<QAccessibleEditableTextInterface*>(this)
                   : own;
      default:
        return own;
    }
  }

  // Actions: those that would change the control become input; the rest
  // (taking the focus) are Qt's own.
  QStringList actionNames() const override {
    QStringList names;
    if (QAccessibleActionInterface* own = OwnActions()) names = own->actionNames();
    const QStringList offered = OfferedActions();
    for (auto it = offered.crbegin(); it != offered.crend(); ++it) {
      if (!names.contains(*it)) names.prepend(*it);
    }
    return names;
  }
  void doAction(const QString& name) override {
    if (RoutedActions().contains(name)) {
      const int step = name == increaseAction() ? 1 : name == decreaseAction() ? -1 : 0;
      Ask(Widget(), InputKind::Activate, step);
    } else if (QAccessibleActionInterface* own = OwnActions()) {
      own->doAction(name);
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    QAccessibleActionInterface* own = OwnActions();
    return own ? own->keyBindingsForAction(name) : QStringList();
  }

  // A slider's value: read from Qt's own, set by the control.
  QVariant currentValue() const override { return OwnValue()->currentValue(); }
  void setCurrentValue(const QVariant& value) override {
    Ask(Widget(), InputKind::SetValue, value.toInt());
  }
  QVariant maximumValue() const override { return OwnValue()->maximumValue(); }
  QVariant minimumValue() const override { return OwnValue()->minimumValue(); }
  QVariant minimumStepSize() const override { return OwnValue()->minimumStepSize(); }

 protected:
  QLineEdit* EditedField() const override { return qobject_cast<QLineEdit*>(object()); }
  // The actions that are the control's, which become input.
  virtual QStringList RoutedActions() const {
    switch (routing_) {
      case Routing::Action:
      case Routing::Items:
        return {pressAction(), toggleAction()};
      case Routing::Slider:
        return {increaseAction(), decreaseAction()};
      case Routing::List:
        return {pressAction(), showMenuAction()};
      default:
        return {};
    }
  }
  // Those of them offered where Qt's own interface offers none: a button is
  // pressed, a check or radio button toggled.
  QStringList OfferedActions() const {
    QAccessibleActionInterface* own = OwnActions();
    const QStringList names = own ? own->actionNames() : QStringList();
    const QStringList routed = RoutedActions();
    switch (routing_) {
      case Routing::Action: {
        for (const QString& name : routed)
          if (names.contains(name)) return {};
        auto* button = qobject_cast<QAbstractButton*>(object());
        return {button && button->isCheckable() ? toggleAction() : pressAction()};
      }
      case Routing::Items:
        return {pressAction()};
      default:
        return routed;
    }
  }

 private:
  QAccessibleActionInterface* OwnActions() const {
    return Own() ? Own()->actionInterface() : nullptr;
  }
  QAccessibleValueInterface* OwnValue() const { return Own()->valueInterface(); }

  QAccessible::Id ownId_;
  Routing routing_;
};

// An item of a combo box's list. While the list is closed it is nowhere on
// the screen: it says so and has no place, so that no client clicks where
// the list would stand. Its action selects it, as the list's selection does.
class ItemAccessible : public RoutedAccessible {
 public:
  ItemAccessible(QAccessibleInterface* own, QAbstractItemView* list)
      : RoutedAccessible(own, Routing::Items), list_(list) {}

  QAccessible::State state() const override {
    QAccessible::State s = RoutedAccessible::state();
    if (!Shown()) {
      s.invisible = true;
      s.offscreen = true;
    }
    return s;
  }
  QRect rect() const override { return Shown() ? RoutedAccessible::rect() : QRect(); }
  QAccessibleInterface* childAt(int x, int y) const override {
    return Shown() ? RoutedAccessible::childAt(x, y) : nullptr;
  }

  void doAction(const QString& name) override {
    if (RoutedActions().contains(name) && list_) {
      QAccessibleTableCellInterface* cell = Own() ? Own()->tableCellInterface() : nullptr;
      if (cell) Ask(list_, InputKind::SelectItem, cell->rowIndex());
      return;
    }
    RoutedAccessible::doAction(name);
  }

 private:
  bool Shown() const { return list_ && list_->isVisible(); }
  QPointer<QAbstractItemView> list_;
};

// A combo box's list, whose items are the ones above. An item selected
// through the list, as a table's row or (where Qt has it, from 6.5 on)
// through the selection interface, is selected by the control.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
using ItemSelection = QAccessibleSelectionInterface;
#else
struct ItemSelection {};
#endif

class ItemListAccessible : public RoutedAccessible,
                           public QAccessibleTableInterface,
                           public ItemSelection {
 public:
  ItemListAccessible(QAccessibleInterface* own, QAbstractItemView* list)
      : RoutedAccessible(own, Routing::Items), list_(list) {}
  ~ItemListAccessible() override {
    for (QAccessible::Id id : items_) {
      if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }
  }

  QAccessibleInterface* child(int index) const override {
    return Item(RoutedAccessible::child(index));
  }
  QAccessibleInterface* focusChild() const override { return Item(RoutedAccessible::focusChild()); }
  QAccessibleInterface* childAt(int x, int y) const override {
    return Item(RoutedAccessible::childAt(x, y));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Qt's own list knows only its own items.
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == child)
        return Own() ? Own()->indexOfChild(QAccessible::accessibleInterface(it.key())) : -1;
    }
    return RoutedAccessible::indexOfChild(child);
  }

  // The list's own actions are Qt's; its items' select them.
  QStringList actionNames() const override {
    QAccessibleActionInterface* own = Own() ? Own()->actionInterface() : nullptr;
    return own ? own->actionNames() : QStringList();
  }
  void doAction(const QString& name) override {
    if (QAccessibleActionInterface* own = Own() ? Own()->actionInterface() : nullptr)
      own->doAction(name);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface && OwnTable())
      return static_cast<QAccessibleTableInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (t == QAccessible::SelectionInterface)
      return static_cast<QAccessibleSelectionInterface*>(this);
#endif
    return RoutedAccessible::interface_cast(t);
  }

  // The table, Qt's own but for selecting, and with the items above.
  QAccessibleInterface* caption() const override { return OwnTable()->caption(); }
  QAccessibleInterface* summary() const override { return OwnTable()->summary(); }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return Item(OwnTable()->cellAt(row, column));
  }
  int selectedCellCount() const override { return OwnTable()->selectedCellCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells = OwnTable()->selectedCells();
    for (QAccessibleInterface*& cell : cells) cell = Item(cell);
    return cells;
  }
  QString columnDescription(int column) const override {
    return OwnTable()->columnDescription(column);
  }
  QString rowDescription(int row) const override { return OwnTable()->rowDescription(row); }
  int selectedColumnCount() const override { return OwnTable()->selectedColumnCount(); }
  int selectedRowCount() const override { return OwnTable()->selectedRowCount(); }
  int columnCount() const override { return OwnTable()->columnCount(); }
  int rowCount() const override { return OwnTable()->rowCount(); }
  QList<int> selectedColumns() const override { return OwnTable()->selectedColumns(); }
  QList<int> selectedRows() const override { return OwnTable()->selectedRows(); }
  bool isColumnSelected(int column) const override { return OwnTable()->isColumnSelected(column); }
  bool isRowSelected(int row) const override { return OwnTable()->isRowSelected(row); }
  bool selectRow(int row) override { return Select(row); }
  // One item is chosen at a time: none is taken away or added.
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    OwnTable()->modelChange(event);
  }

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  int selectedItemCount() const override { return Chosen() >= 0 ? 1 : 0; }
  QList<QAccessibleInterface*> selectedItems() const override {
    if (Chosen() < 0) return {};
    if (QAccessibleInterface* item = child(Chosen())) return {item};
    return {};
  }
  bool select(QAccessibleInterface* item) override { return Select(indexOfChild(item)); }
  bool unselect(QAccessibleInterface*) override { return false; }
  bool selectAll() override { return false; }
  bool clear() override { return false; }
#endif

 private:
  QAccessibleTableInterface* OwnTable() const { return Own() ? Own()->tableInterface() : nullptr; }
  bool Select(int row) {
    if (!list_ || row < 0 || row >= list_->model()->rowCount()) return false;
    Ask(list_, InputKind::SelectItem, row);
    return true;
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  // The item the combo box holds, as its list marks it.
  int Chosen() const {
    for (QWidget* w = list_; w; w = w->parentWidget()) {
      if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
    }
    return -1;
  }
#endif
  // The item of ours around one of Qt's own, made the first time it is asked for.
  QAccessibleInterface* Item(QAccessibleInterface* own) const {
    if (!own) return nullptr;
    const QAccessible::Id ownId = QAccessible::uniqueId(own);
    auto it = items_.constFind(ownId);
    if (it != items_.cend()) {
      if (QAccessibleInterface* item = QAccessible::accessibleInterface(it.value())) return item;
    }
    const QAccessible::Id id =
        QAccessible::registerAccessibleInterface(new ItemAccessible(own, list_));
    items_.insert(ownId, id);
    return QAccessible::accessibleInterface(id);
  }

  QPointer<QAbstractItemView> list_;
  mutable QHash<QAccessible::Id, QAccessible::Id> items_;  // Qt's own item -> ours
};

QAccessibleInterface* MakeRouted(QObject* object) {
  QAccessibleInterface* own = QtOwnInterface(object);
  if (!own) return nullptr;
  const Routing routing = RoutingOf(object);
  if (auto* list = qobject_cast<QAbstractItemView*>(object); list && routing == Routing::Items)
    return new ItemListAccessible(own, list);
  return new RoutedAccessible(own, routing);
}

// A hidden widget that a read-out shows: assistive technology reads a
// notification that appears, where no announcement event reaches it.
class AnnouncerWidget : public QWidget {
 public:
  using QWidget::QWidget;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == g_makingOwnFor) return nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(object)) {
    if (edit->property(kSpin).toBool()) return new SpinFieldAccessible(edit);
    // The field of a combo box keeps Qt's own interface, routed, and says
    // focused with the combo box, whose focus it holds: a reader follows the
    // list's steps in it as the field's text. Made as an own field, it is
    // read anew with the list's name and place at each step (Orca 48).
    if (edit->property(kRouting).isValid()) return MakeRouted(edit);
    return nullptr;
  }
  if (object->property(kRouting).isValid()) return MakeRouted(object);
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

void RouteAccessible(QWidget* widget, Routing routing) {
  widget->setProperty(kRouting, static_cast<int>(routing));
  // An interface made before (a combo box makes its field's as it makes the
  // field) is made again, routed, the next time it is asked for.
  if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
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

void SetPage(QWidget* page) { page->setProperty(kPage, true); }

void NameChanged(QWidget* widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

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

}  // namespace
#endif

void ForgetAnnouncementFor([[maybe_unused]] QWidget* widget) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  // The notification keeps its text for a reader that asks for it after it
  // showed, and would keep a pasted name of megabytes alive beside the one
  // the label shows next; once the label shows another text, that one is
  // out of date anyway.
  AnnouncerWidget* announcer = AnnouncerOf(widget);
  // A short read-out stays: letting it go would cost more than keeping it.
  if (announcer && static_cast<size_t>(announcer->accessibleName().size()) >= kTextBlockLength)
    announcer->setAccessibleName(QString());
#endif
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
  AnnouncerWidget* announcer = AnnouncerOf(widget);
  if (!announcer) {
    announcer = new AnnouncerWidget(widget->parentWidget() ? widget->parentWidget() : widget);
    announcer->setGeometry(0, 0, 0, 0);
    announcer->setFocusPolicy(Qt::NoFocus);
  }
  announcer->setAccessibleName(ToQ(text));
  announcer->show();
  announcer->hide();
#endif
}

}  // namespace ui::qt
