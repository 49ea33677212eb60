// The main window's benchmarks on the Qt backend, on Qt's offscreen platform:
// the widgets are real and paint into an image, but no X server is needed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "bench/micro/FormBenchmarks.h"
#include "ui/core/TApplication.h"
#include "ui/qt/QtPlatform.h"

namespace {
// The offscreen platform cannot raise a window and says so on every Show.
QtMessageHandler previous = nullptr;
void DropRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support raise()"))) return;
  if (previous) previous(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  previous = qInstallMessageHandler(DropRaiseWarning);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  bench::Options options = bench::ParseOptions(argc, argv);
  // One QApplication for the whole run: each benchmark makes a new platform
  // object, which finds this one and keeps it.
  static int qtArgc = 1;
  QApplication app(qtArgc, argv);
  ui::TApplication application;
  bench::Backend backend;
  backend.name = "qt";
  backend.install = [] {
    ui::Application->Reset();
    ui::Application->SetPlatform(std::make_unique<ui::qt::QtPlatform>());
    ui::Application->Initialize();
  };
  // Posted updates become one paint of the window into its backing store.
  backend.paint = [] { QApplication::processEvents(); };
  return bench::RunFormBenchmarks(backend, options, argc, argv);
}
