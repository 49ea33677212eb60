// Tarvelon: one window whose controls act on a piece of text.
#include "forms/Unit1.h"
#include "ui/core/TApplication.h"

using ui::Application;
using ui::TApplication;

int main() {
  TApplication application;  // Application, until main returns
  Application->Initialize();
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  return Application->Run();
}
