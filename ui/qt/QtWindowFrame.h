#pragma once
// The frame a window manager draws around a top-level window, known before
// the window is first mapped so that the frame, not the client area, can be
// placed.
#include <QMargins>
#include <optional>

class QWidget;

namespace ui::qt {

// The frame the window manager announces for a top-level widget that is not
// on the screen yet; nothing on a bare X server, under a manager that does
// not announce frames, or on a platform other than X11. `managed` says
// whether a window manager may frame the window at all: false only on an X
// server where none runs.
std::optional<QMargins> AnnouncedFrame(QWidget* window, bool& managed);

// Sends the first question AnnouncedFrame asks on X11, so that its answer is
// there when the window is shown.
void AskWhetherManaged();

}  // namespace ui::qt
