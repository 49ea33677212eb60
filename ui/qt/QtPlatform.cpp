// The Qt platform: one QApplication, made without the process's arguments.
#include "ui/qt/QtPlatform.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <cmath>

#include "ui/core/Resources.h"
#include "ui/qt/QtAccessible.h"
#include "ui/qt/QtDisplay.h"
#include "ui/qt/QtFonts.h"
#include "ui/qt/QtIcon.h"
#include "ui/qt/QtMemory.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtTextWidths.h"
#include "ui/qt/QtWindowFrame.h"

namespace ui {
std::unique_ptr<Platform> CreateNativePlatform() { return std::make_unique<qt::QtPlatform>(); }
}  // namespace ui

namespace ui::qt {

QtPlatform::QtPlatform() {
  GiveLargeBlocksBack();
  if (!QApplication::instance()) {
    // The program reads no command line, and Qt is not handed one either:
    // its options could load plugins or change how the program behaves.
    static int argc = 1;
    static char name[] = "tarvelon";
    static char* argv[] = {name, nullptr};
    // A font setting of 120 pixels per inch is for the window definition to
    // scale by, as it measures its font at the screen's resolution; Qt would
    // turn it into a device pixel ratio of 1.25 and draw between pixels.
    // Whole ratios (QT_SCALE_FACTOR=2, a 192-dpi screen) stay Qt's.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    LoadFontConfigurationAhead();
    ownApp_ = MakeApplicationOrExit(argc, argv);
  }
  AskWhetherManaged();
  LoadToolkitTranslations();
  QApplication::setApplicationName(QStringLiteral("tarvelon"));
  QApplication::setDesktopFileName(QStringLiteral(TARVELON_APP_ID));
  // The classic look, without desktop themes.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  InstallAccessibleFactory();
  RegisterDesignFonts();
  RegisterEmbeddedResources();
  if (auto icon = FindEmbeddedResource("MAINICON")) {
    QPixmap pixmap = QPixmap::fromImage(DecodeIcon(*icon));
    if (pixmap.isNull())
      pixmap.loadFromData(reinterpret_cast<const uchar*>(icon->data()),
                          static_cast<uint>(icon->size()), "ICO");
    if (!pixmap.isNull()) QApplication::setWindowIcon(QIcon(pixmap));
  }
}

QtPlatform::~QtPlatform() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

void QtPlatform::LoadToolkitTranslations() {
  // Every text Qt draws itself (the fields' context menus, the buttons of
  // the error box) is Russian like the window's own, whatever the user's
  // locale: Qt's own translations, not texts of ours.
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  QCoreApplication::installTranslator(translator.get());
  translator_ = std::move(translator);
}

void QtPlatform::NoteDesignedTexts(const std::vector<DesignedText>& texts) {
  SetDesignedTexts(texts);
}

Size QtPlatform::MeasureText(const FontSpec& font, std::u16string_view text) {
  const QFont resolved = ResolveFont(font);
  QFontMetrics metrics(resolved);
  // The width the label draws its text in: Qt's width of the whole line, or
  // for a long line the sum of its parts, each shaped once and kept.
  return {qRound(TextWidth(resolved, ViewOf(text))), metrics.height()};
}

int QtPlatform::ScreenPixelsPerInch() {
  QScreen* screen = QApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

Size QtPlatform::ScreenSize() {
  QScreen* screen = QApplication::primaryScreen();
  if (!screen) return {};
  QRect g = screen->geometry();
  return {g.width(), g.height()};
}

std::optional<std::string> QtPlatform::LoadResource(std::string_view name) {
  auto data = FindEmbeddedResource(name);
  if (!data) return std::nullopt;
  return std::string(*data);
}

std::unique_ptr<ControlPeer> QtPlatform::CreatePeer(TControl& control) {
  return CreateQtPeer(control);
}

namespace {
class QtTimer : public Timer {
 public:
  explicit QtTimer(std::function<void()> onTimeout) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
  }
  void Start(int milliseconds) override { timer_.start(milliseconds); }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};
}  // namespace

std::unique_ptr<Timer> QtPlatform::CreateTimer(std::function<void()> onTimeout) {
  return std::make_unique<QtTimer>(std::move(onTimeout));
}

void QtPlatform::SetApplicationTitle(const String&) {
  // The taskbar shows the main window's caption, which FormCreate sets to
  // the title; Qt has no separate application caption on Linux.
}

void QtPlatform::ShowError(const String& caption, const String& message) {
  QMessageBox box(QMessageBox::Critical, ToQ(caption), ToQ(message), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

int QtPlatform::RunLoop() { return QApplication::exec(); }

void QtPlatform::Terminate(int exitCode) { QApplication::exit(exitCode); }

}  // namespace ui::qt
