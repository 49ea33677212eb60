// The program's start as app/main.cpp makes it, on the Qt platform, with a
// window definition that does not load: the error box is shown and answered
// as a user would, then the program ends with status 1 and tears down
// cleanly. Prints the box's caption and text.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "forms/Unit1.h"
#include "ui/core/Resources.h"
#include "ui/core/TApplication.h"

using namespace ui;

int main() {
  TApplication application;
  Application->Initialize();
  Application->SetTitle(u"Тарвелон");
  AddEmbeddedResource({"TFORM1", "object Form1: TForm1\n  Colour = clRed\nend\n"});
  // The box is modal: its own loop runs this until the box is there.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    std::printf("%s|%s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
    std::fflush(stdout);
    answer.stop();
    box->accept();
  });
  answer.start(20);
  Application->CreateForm(Form1);
  return Application->Run();
}
