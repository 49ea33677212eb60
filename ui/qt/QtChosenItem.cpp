// The chosen item of a combo box's dropped list as a screen reader follows
// it: current only while the list is shown, with the field kept quiet
// meanwhile (TrackChosenItem and ShowChosenItem of QtAccessible.h).
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <vector>

#include "ui/qt/QtAccessible.h"

namespace ui::qt {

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

}  // namespace ui::qt
