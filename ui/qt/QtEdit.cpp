// The field's Qt peer: a line edit whose edits, pastes, undo requests, Up
// and Down keys and wheel turns go to the core.
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <climits>

#include "ui/core/TEdit.h"
#include "ui/qt/QtAccessible.h"
#include "ui/qt/QtFieldInput.h"
#include "ui/qt/QtFonts.h"
#include "ui/qt/QtInputFilters.h"
#include "ui/qt/QtMemory.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPeerFactory.h"

namespace ui::qt {

namespace {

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
  bool KeepsText() const override { return true; }
  String ReadText() const override { return FromQ(edit_->text()); }
  void SetSelection(int start, int length) override { edit_->setSelection(start, length); }
  void SetColor(TColor color) override { SetBackground(edit_, color, QPalette::Base); }
  void SetFocus() override { edit_->setFocus(Qt::OtherFocusReason); }
  void SetAccessible(const AccessibleInfo& info) override {
    WidgetPeer::SetAccessible(info);
    SetSpinField(edit_, info);
  }

 private:
  void Paste(QClipboard::Mode mode = QClipboard::Clipboard) {
    auto report = [this](const Input& input) { return Report(input); };
    PasteInto(edit_, report, mode);
  }

  QLineEdit* edit_;
};

}  // namespace

std::unique_ptr<ControlPeer> QtPeerFactory::Make(TEdit& c) { return std::make_unique<EditPeer>(c); }

}  // namespace ui::qt
