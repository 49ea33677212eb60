#pragma once
// The main window started afresh on the Qt platform, for tests that drive
// its real widgets.
#include <QWidget>

#include "tests/support/TestApplication.h"

namespace ui::testing {

// Resets the application, builds the main window from its definition and
// shows it; returns its top-level widget once it is exposed and active, or
// null if it did not come up.
QWidget* StartMainWindow();
// Closes the main window and forgets the platform.
void StopMainWindow();

}  // namespace ui::testing
