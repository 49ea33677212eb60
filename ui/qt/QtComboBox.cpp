// The colour list's Qt peer: an editable combo box whose typed characters,
// keys, pastes and picks go to the core, which completes and selects, and
// whose field and dropped list are kept in step for a screen reader.
#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <climits>

#include "ui/core/TComboBox.h"
#include "ui/qt/QtAccessible.h"
#include "ui/qt/QtFieldInput.h"
#include "ui/qt/QtFonts.h"
#include "ui/qt/QtInputFilters.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPeerFactory.h"

namespace ui::qt {

namespace {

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
    auto report = [this](const Input& input) { return Report(input); };
    PasteInto(combo_->lineEdit(), report, mode);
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

}  // namespace

std::unique_ptr<ControlPeer> QtPeerFactory::Make(TComboBox& c) {
  return std::make_unique<ComboBoxPeer>(c);
}

}  // namespace ui::qt
