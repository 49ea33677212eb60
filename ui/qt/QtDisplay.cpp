// Making the QApplication, with a clear word instead of an abort where there
// is no display.
#include "ui/qt/QtDisplay.h"

#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/core/TApplication.h"

namespace ui::qt {

namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

std::vector<HeldMessage>* held = nullptr;
QtMessageHandler passOn = nullptr;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// What went wrong with the display the platform plugin went for, naming it
// as the user would.
std::string TriedDisplay() {
  const std::string platform = Env("QT_QPA_PLATFORM");
  const std::string wayland = Env("WAYLAND_DISPLAY");
  if (platform.rfind("wayland", 0) == 0 || (Env("DISPLAY").empty() && !wayland.empty()))
    return "не удалось открыть дисплей Wayland \"" + (wayland.empty() ? "wayland-0" : wayland) +
           "\"";
  const std::string x = Env("DISPLAY");
  return x.empty() ? "переменная DISPLAY не задана" : "не удалось открыть дисплей X \"" + x + "\"";
}

bool DisplayWasUnreachable() {
  if (Env("DISPLAY").empty() && Env("WAYLAND_DISPLAY").empty()) return true;
  for (const HeldMessage& m : *held)
    if (m.text.contains(QLatin1String("could not connect to display")) ||
        m.text.contains(QLatin1String("Failed to create wl_display")))
      return true;
  return false;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held->push_back({type, context.category ? context.category : "", text});
    return;
  }
  // Qt aborts when this returns: say what is wrong in one line and end here.
  if (DisplayWasUnreachable()) {
    // The program speaks Russian, here too.
    std::fprintf(stderr, "tarvelon: нужен графический рабочий стол: %s\n", TriedDisplay().c_str());
  } else {
    for (const HeldMessage& m : *held) std::fprintf(stderr, "%s\n", qPrintable(m.text));
    std::fprintf(stderr, "tarvelon: %s\n", qPrintable(text.simplified()));
  }
  std::fflush(stderr);
  std::_Exit(1);
}

// Once the application is made: Qt ends the process with exit(1) when the
// connection to the display breaks (the server ended, or xkill), announcing
// it in a warning first. exit would run the static destructors of the
// toolkit and its libraries under a live QApplication, and a sanitized build
// would then report what they let go of as leaks: the program says what
// happened in one line and ends at once, as when there was no display.
void WatchForLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && (text.startsWith(QLatin1String("The X11 connection broke")) ||
                               text.startsWith(QLatin1String("The Wayland connection broke")))) {
    std::fputs("tarvelon: потеряна связь с графическим рабочим столом\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (passOn)
    passOn(type, context, text);
  else
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Qt draws nothing below 16 bits per pixel (QPainter gets no paint engine on
// an 8-bit X screen, and a click into a field then crashes): the program
// says what it needs and ends before it makes a window.
void RefuseShallowScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || screen->depth() >= 16) return;
  std::fprintf(stderr, "tarvelon: нужен дисплей не менее чем с 16 битами на точку, у этого %d\n",
               screen->depth());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  Application->Dispatch([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

std::unique_ptr<GuardedApplication> MakeApplicationOrExit(int& argc, char** argv) {
  std::vector<HeldMessage> messages;
  held = &messages;
  passOn = qInstallMessageHandler(&Hold);
  auto app = std::make_unique<GuardedApplication>(argc, argv);
  qInstallMessageHandler(&WatchForLostDisplay);
  held = nullptr;
  for (const HeldMessage& m : messages) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
    if (passOn)
      passOn(m.type, context, m.text);
    else
      std::fprintf(stderr, "%s\n", qPrintable(m.text));
  }
  RefuseShallowScreen();
  return app;
}

}  // namespace ui::qt
