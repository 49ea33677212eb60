// The window started as the program starts it, on an X server where no
// window manager runs: the application is made by the platform, and the
// window's first frame is the one it settles on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTabBar>
#include <QTest>

#include "forms/Unit1.h"
#include "tests/support/TestApplication.h"
#include "ui/core/TApplication.h"
#include "ui/qt/QtPeer.h"

// The component library by its own names, as the form's unit uses them.
using namespace ui;

namespace {

// Notes whether the widget has the focus the first time it paints.
class FirstPaint : public QObject {
 public:
  bool painted = false;
  bool focused = false;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      focused = static_cast<QWidget*>(target)->hasFocus();
    }
    return false;
  }
};

class BareServerStart : public ::testing::Test {
 protected:
  // The application goes with the platform, before the program's statics.
  void TearDown() override { Application->Reset(); }
};

TEST_F(BareServerStart, FirstFrameShowsTheFocusTheActivationGives) {
  Application->Initialize();
  ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  // tests/own_server.sh runs this on an X server of its own, where no window
  // manager runs.
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  // Peers are made as the form is shown; its window is drawn once the server
  // has mapped it, from the event loop.
  Form1->Show();
  QWidget* top = static_cast<ui::qt::WidgetPeer*>(Form1->Peer())->Widget();
  auto* tabs = top->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  FirstPaint firstPaint;
  tabs->installEventFilter(&firstPaint);

  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  EXPECT_TRUE(firstPaint.painted);
  // The tab strip has the focus at start; drawn without it first, it would
  // be drawn again once the server has given the window the focus.
  EXPECT_TRUE(firstPaint.focused);
  // And the server does give it: the window has the keyboard.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == top->windowHandle(); }));
  EXPECT_EQ(QApplication::focusWidget(), tabs);
  tabs->removeEventFilter(&firstPaint);
}

}  // namespace
