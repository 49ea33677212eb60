#pragma once
// The main window started afresh on the Qt platform, for tests that drive
// its real widgets.
#include <QString>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "tests/support/TestApplication.h"

namespace ui::testing {

// Resets the application, builds the main window from its definition and
// shows it; returns its top-level widget once it is exposed and active, or
// null if it did not come up.
QWidget* StartMainWindow();
// Closes the main window and forgets the platform.
void StopMainWindow();

// What a label's widget shows. It keeps no text of its own: it paints its
// control's, which is read here as the widget reads it.
QString ShownText(const QWidget* label);

// Closes every error box as it comes up (the box runs its own event loop,
// inside the input that failed), noting each as "caption|text".
class BoxCatcher {
 public:
  BoxCatcher();
  // Waits until that many boxes have been shown; false if they were not.
  bool WaitFor(size_t count);
  std::vector<std::string> boxes;

 private:
  QTimer timer_;
};

}  // namespace ui::testing
