// Tarvelon: one window whose controls act on a piece of text.
#include "forms/Unit1.h"
#include "ui/core/TApplication.h"

using ui::Application;
using ui::TApplication;

int main() {
#ifdef __EMSCRIPTEN__
  // A page's program goes on in the browser's events after main has
  // returned to it: its application lasts as long as the page.
  static TApplication application;
#else
  TApplication application;  // Application, until main returns
#endif
  Application->Initialize();
  Application->SetTitle(u"Тарвелон");
  Application->CreateForm(Form1);
  return Application->Run();
}
