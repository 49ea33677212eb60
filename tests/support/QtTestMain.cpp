// Runs a suite of Qt tests inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/qt/QtDisplay.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Guarded as the program's is: a fault in an event shows the error box.
  ui::qt::GuardedApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
