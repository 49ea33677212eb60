/*
 * Starts and stops the main window on the Qt platform for widget tests, and clears message boxes
 * that would block them. Starting resets the application before it sets the platform, so nothing
 * of an earlier test's window carries over.
 */
#include "tests/support/QtWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "forms/Unit1.h"
#include "ui/core/TApplication.h"
#include "ui/core/TLabel.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPlatform.h"
#include "ui/qt/QtStrings.h"

namespace ui::testing {

QString ShownText(const QWidget* label) {
  // A widget whose control is no TLabel gives an empty string.
  const auto* control = dynamic_cast<const TLabel*>(qt::WidgetPeer::ControlOf(label));
  return control ? qt::ToQ(control->Shown()) : QString();
}

QWidget* StartMainWindow() {
  Application->Reset();
  Application->SetPlatform(std::make_unique<qt::QtPlatform>());
  Application->Initialize();
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  if (!Form1) return nullptr;
  Form1->Show();
  QWidget* top = static_cast<qt::WidgetPeer*>(Form1->Peer())->Widget();
  if (!QTest::qWaitForWindowExposed(top) || !QTest::qWaitForWindowActive(top)) return nullptr;
  return top;
}

void StopMainWindow() { Application->Reset(); }

BoxCatcher::BoxCatcher() {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    boxes.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
    box->done(QMessageBox::Ok);
  });
  timer_.start(5);
}

// Polls up to 200 times 10 ms, about two seconds, and stops at the count. Surplus boxes already
// noted also give false.
bool BoxCatcher::WaitFor(size_t count) {
  for (int i = 0; i < 200 && boxes.size() < count; ++i) QTest::qWait(10);
  return boxes.size() == count;
}

}  // namespace ui::testing
