// The field helpers of QtFieldInput.h.
#include "ui/qt/QtFieldInput.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <climits>

#include "ui/qt/QtFonts.h"
#include "ui/qt/QtPeer.h"

namespace ui::qt {

// The old default is copied into saved_ before the body replaces it, so the destructor has the
// right font to put back.
DefaultFontWhileMaking::DefaultFontWhileMaking(const TControl& c)
    : saved_(QGuiApplication::font()) {
  QGuiApplication::setFont(ResolveFont(c.Font().Description()));
}
DefaultFontWhileMaking::~DefaultFontWhileMaking() { QGuiApplication::setFont(saved_); }

QLineEdit* NewLineEdit(const TControl& c) {
  DefaultFontWhileMaking font(c);
  // The field is built before the local font object is destroyed, so its constructor still sees
  // the control's font as the default.
  return new QLineEdit(ParentWidgetFor(c));
}

void PasteInto(QLineEdit* edit, const std::function<bool(const Input&)>& report,
               QClipboard::Mode mode) {
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  // An empty paste goes on when text is selected, because inserting an empty string deletes the
  // selection.
  if (pasted.isEmpty() && !edit->hasSelectedText()) return;
  const auto length = static_cast<int>(std::min<qsizetype>(pasted.size(), INT_MAX));
  // Asked before the insert, so a refusal leaves both the text and the selection untouched.
  if (!report(MakeInput(InputKind::Paste, length))) return;
  edit->insert(pasted);
}

bool IsUndoKey(const QKeyEvent* e) {
  return e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo);
}
Input UndoInput(bool redo) { return MakeInput(InputKind::Undo, redo ? 1 : 0); }

namespace {
// Which entry of a line edit's standard menu an action is. Newer Qt names
// them; Qt 6.4 does not, and they are told by their text, Qt's own
// translation of it, before the tab and the shortcut.
bool IsMenuEntry(const QAction* action, const char* name, const char* text) {
  if (action->objectName() == QLatin1String(name)) return true;
  // A text such as "&Undo", a tab and "Ctrl+Z" is cut to "&Undo" before it is compared.
  return action->text().section(QLatin1Char('\t'), 0, 0) ==
         QCoreApplication::translate("QLineEdit", text);
}
}  // namespace

void PopUpFieldMenu(QLineEdit* edit, const QPoint& at, std::function<bool(const Input&)> report,
                    std::function<void()> paste) {
  QMenu* menu = edit->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    const bool undo = IsMenuEntry(action, "edit-undo", "&Undo");
    const bool redo = IsMenuEntry(action, "edit-redo", "&Redo");
    if (!undo && !redo && !IsMenuEntry(action, "edit-paste", "&Paste")) continue;
    // Drops the connections Qt made for the entry; with them left in place the field would also
    // act by itself, without the core being asked.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    // The callbacks are captured by value because the menu outlives this call. With the field as
    // context, the connection ends when the field is destroyed.
    QObject::connect(action, &QAction::triggered, edit, [edit, report, paste, undo, redo] {
      if (!undo && !redo) return paste();
      if (report(UndoInput(redo))) return;
      if (undo)
        edit->undo();
      else
        edit->redo();
    });
  }
  // Returns at once, without waiting for a choice; the menu deletes itself when it closes.
  menu->popup(edit->mapToGlobal(at));
}

}  // namespace ui::qt
