#include "tests/support/QtWindow.h"

#include <QTest>

#include "forms/Unit1.h"
#include "ui/core/TApplication.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPlatform.h"

namespace ui::testing {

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

}  // namespace ui::testing
