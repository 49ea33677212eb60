#pragma once
// What the field and the colour list's field share: made in their own font,
// and their pastes, undo requests and context menu asked of the core first.
#include <QClipboard>
#include <QFont>
#include <QLineEdit>
#include <functional>

#include "ui/core/Platform.h"
#include "ui/core/TControl.h"

class QKeyEvent;

namespace ui::qt {

// A new field lays out its empty text once in the application's default
// font, before it is given its own: that loads a font engine, with its
// fallback, for a face the window never draws (about 5 % of the start-up's
// instructions). Made while the default is the field's own font, a field
// loads only the engine it draws with. The default is put back at once, so
// what Qt draws in it later (a field's menu, the error box) is unchanged.
class DefaultFontWhileMaking {
 public:
  explicit DefaultFontWhileMaking(const TControl& c);
  ~DefaultFontWhileMaking();
  DefaultFontWhileMaking(const DefaultFontWhileMaking&) = delete;
  DefaultFontWhileMaking& operator=(const DefaultFontWhileMaking&) = delete;

 private:
  QFont saved_;
};

// A line edit for the control, made in the control's font (see above).
QLineEdit* NewLineEdit(const TControl& c);

// A paste into a field, from the clipboard or the selection. The text is
// read once, and goes in only if the core lets it (a paste too large for
// memory is refused, the field as it was); in it goes as Qt's own paste puts
// it, replacing the selection and reported as the user's edit.
void PasteInto(QLineEdit* edit, const std::function<bool(const Input&)>& report,
               QClipboard::Mode mode = QClipboard::Clipboard);

// Ctrl+Z and the like, and the field menu's Undo and Redo: the request goes
// to the core before the field undoes anything.
bool IsUndoKey(const QKeyEvent* e);
Input UndoInput(bool redo);

// A field's context menu, whose Undo, Redo and Paste go to the core first,
// as their keys do: undo is done by the field unless the core takes the
// request, and a paste only if the core lets it in (paste does the pasting).
void PopUpFieldMenu(QLineEdit* edit, const QPoint& at, std::function<bool(const Input&)> report,
                    std::function<void()> paste);

}  // namespace ui::qt
