#pragma once
// Making the application object where there may be no display to draw on.
#include <QApplication>
#include <memory>

namespace ui::qt {

// The application object of the program and of its tests: every event Qt
// delivers goes through the application's guard, so that what a handler,
// a rule of the core or Qt itself raises meanwhile (std::bad_alloc among
// them) is shown in the error box captioned with the title, and the event
// loop goes on instead of unwinding through it.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

// Makes the QApplication. Where Qt can reach no display (started over ssh,
// DISPLAY unset or naming no server) it would abort with a core dump and
// advice to reinstall; instead the process ends with status 1 and one line
// on standard error saying that a graphical desktop is needed and which
// display was tried. Qt's messages while it starts are held back and passed
// on once the application object exists. A screen of fewer than 16 bits per
// pixel, which Qt cannot draw on, and the display going away later end the
// process the same way, with status 1 and one line.
std::unique_ptr<GuardedApplication> MakeApplicationOrExit(int& argc, char** argv);

}  // namespace ui::qt
