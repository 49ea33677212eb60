// Runs the random-use test inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/qt/QtDisplay.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform warns each time a window is raised or a popup
  // grabs the keyboard, and the test does both thousands of times.
  static QtMessageHandler previous = qInstallMessageHandler(nullptr);
  qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
          previous(type, context, text);
      });
  // Guarded as the program's is: a fault in an event shows the error box.
  ui::qt::GuardedApplication app(argc, argv);
  // A short double-click time, so that the colour list accepts a pick soon
  // after it opens, as it does for a user who takes a moment.
  QApplication::setDoubleClickInterval(10);
  return RUN_ALL_TESTS();
}
