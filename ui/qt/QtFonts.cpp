// Font substitution and colour mapping for the Qt backend.
#include "ui/qt/QtFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>

#include <locale.h>

#include <dlfcn.h>

#include "ui/core/Resources.h"
#include "ui/qt/QtStrings.h"
#include "ui/qt/QtTextWidths.h"

namespace ui::qt {

namespace {
// The bitmap face of the 8-point texts, in the pixel sizes below, is built into
// the program (resources/fonts/), so that they look the same wherever it runs.
const char* const kDesignFontResource = "MSSANSSERIF";
bool designFontLoaded = false;

// The heights a definition gives its fonts are character heights without
// internal leading, which is what Qt's pixel size means too.
int PixelsOf(const FontSpec& request) {
  int pixels = request.height < 0 ? -request.height : (request.height * 4 + 2) / 5;
  return pixels > 0 ? pixels : 11;
}

// The bitmap strike does not grow with a scaled screen: its glyphs would stay
// 13 device pixels tall between advances laid out for more, so there the
// stand-in typeface draws the 8-point text too.
bool DrawnByDesignFace(const FontSpec& request) {
  return request.name == "MS Sans Serif" && designFontLoaded && PixelsOf(request) == 11 &&
         (request.style & (fsBold | fsItalic)) == 0 && qApp->devicePixelRatio() == 1.0;
}

// The stand-in at a definition's size and weight. Its glyph fallback is set
// on every font rather than left to be taken from the parent widget's, so that
// a label is measured in the font it is drawn in and the faces loaded to
// choose the stand-in are those the window draws with. While the design face
// is in use the stand-in merges no fallback faces either, as the design face
// does not: a glyph neither has shows as the same box in every control.
QFont StandInFont(const QString& family, const FontSpec& request) {
  QFont font(family);
  font.setPixelSize(PixelsOf(request));
  font.setBold((request.style & fsBold) != 0);
  font.setItalic((request.style & fsItalic) != 0);
  const bool designFaceInUse = designFontLoaded && qApp->devicePixelRatio() == 1.0;
  font.setStyleStrategy(designFaceInUse ? QFont::NoFontMerging : QFont::PreferDefault);
  return font;
}

const char* const kCandidates[] = {"Liberation Sans", "Arimo", "Nimbus Sans", "FreeSans",
                                   "DejaVu Sans"};

// The texts the stand-in will draw, with the sizes the definition gives them:
// what the design's own typeface measured them.
std::vector<DesignedText> designed;
std::optional<QString> chosen;

// Mean relative error of widths and heights over the designed texts, in percent.
double Mismatch(const QString& family) {
  if (designed.empty()) return 0;
  double total = 0;
  for (const DesignedText& d : designed) {
    // Measured as the labels will measure these texts, which then finds them kept.
    const QFont font = StandInFont(family, d.font);
    QFontMetrics m(font);
    total +=
        std::abs(qRound(TextWidth(font, ViewOf(d.text))) - d.size.width) * 100.0 / d.size.width;
    total += std::abs(m.height() - d.size.height) * 100.0 / std::max(1, d.size.height);
  }
  return total / (2 * static_cast<double>(designed.size()));
}

// A face whose measures stay this close (in percent) is taken at once.
// Loading a face to measure it costs start-up time, so the candidates are
// tried in the order they usually win and the rest are never loaded; only
// when none is close enough does the closest of them all stand in.
constexpr double kCloseEnough = 8.0;

QString Choose() {
  QString best = QStringLiteral("Sans Serif");
  double bestScore = 1e9;
  for (const char* candidate : kCandidates) {
    QString family = QString::fromLatin1(candidate);
    // Looks up this one family, without listing every installed one.
    if (QFontDatabase::styles(family).isEmpty()) continue;
    double score = Mismatch(family);
    if (score < kCloseEnough) return family;
    if (score < bestScore) {
      bestScore = score;
      best = family;
    }
  }
  return best;
}

const QString& StandIn() {
  if (!chosen) chosen = Choose();
  return *chosen;
}
}  // namespace

void SetDesignedTexts(const std::vector<DesignedText>& texts) {
  std::vector<DesignedText> drawn;
  for (const DesignedText& d : texts) {
    if (!DrawnByDesignFace(d.font)) drawn.push_back(d);
  }
  // The same form loaded again keeps the face it was shown in.
  if (drawn == designed) return;
  designed = std::move(drawn);
  chosen.reset();
}

namespace {
// Joined by its destructor too, should the program end before a font is used.
std::jthread fontConfigurationLoad;

void JoinFontConfigurationLoad() {
  if (fontConfigurationLoad.joinable()) fontConfigurationLoad.join();
}
}  // namespace

void LoadFontConfigurationAhead() {
  // Qt's font database loads fontconfig's configuration and its caches of the
  // installed fonts (several milliseconds) on the main thread when a font is
  // first looked up, after the application is made. Making the application
  // (loading the platform plugin, connecting to the X server and waiting for
  // its replies) needs no fonts, so the load is done meanwhile on a thread of
  // its own: FcInit loads the configuration once per process (thread-safe; a
  // second caller finds it loaded), and the font database's own FcInit then
  // finds it done. Where Qt was built without fontconfig, its libraries did
  // not bring it in, and nothing is started.
  using FcInitFunction = int (*)();
  auto fcInit = reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
  if (!fcInit || fontConfigurationLoad.joinable()) return;
  // Meanwhile the application's constructor changes two things FcInit reads.
  // It sets the process's locale (setlocale(LC_ALL, "")): the thread works
  // in a locale of its own, which that does not touch. And where the program
  // was started with a startup notification, it takes the notification's
  // variable out of the environment, which FcInit reads all along (its
  // configuration's paths, HOME, XDG_*): then nothing is started, and the
  // configuration loads with the first font as it would without the thread.
  if (std::getenv("DESKTOP_STARTUP_ID") || std::getenv("XDG_ACTIVATION_TOKEN")) return;
  fontConfigurationLoad = std::jthread([fcInit] {
    locale_t own = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (own) uselocale(own);
    fcInit();
    if (own) {
      uselocale(LC_GLOBAL_LOCALE);
      freelocale(own);
    }
  });
}

namespace {
// The design face is a bitmap face, which fontconfig marks as not to be
// antialiased, so Qt draws its glyphs as one-bit masks; on a 16-bit screen
// Qt's blit of those masks into the window's 16-bit image strides wrongly
// (every other row lands half a window to the right: cut-off texts with
// ghost copies). Drawn as antialiased, the same strike becomes 8-bit masks of
// only 0 and 255, which are drawn right at every depth and put exactly the
// same pixels on the screen.
void DrawDesignFaceAsAntialiased() {
  using GetCurrent = void* (*)();
  using ParseFromMemory = int (*)(void*, const unsigned char*, int);
  auto getCurrent = reinterpret_cast<GetCurrent>(dlsym(RTLD_DEFAULT, "FcConfigGetCurrent"));
  auto parse =
      reinterpret_cast<ParseFromMemory>(dlsym(RTLD_DEFAULT, "FcConfigParseAndLoadFromMemory"));
  if (!getCurrent || !parse) return;
  static const char rule[] =
      "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
      "<match target=\"font\"><test name=\"family\"><string>MS Sans Serif</string></test>"
      "<edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit></match>"
      "</fontconfig>";
  parse(getCurrent(), reinterpret_cast<const unsigned char*>(rule), 1);
}
}  // namespace

void RegisterDesignFonts() {
  // Every font lookup comes after this one.
  JoinFontConfigurationLoad();
  if (designFontLoaded) return;
  DrawDesignFaceAsAntialiased();
  RegisterEmbeddedResources();
  const auto face = FindEmbeddedResource(kDesignFontResource);
  if (!face) return;
  designFontLoaded = QFontDatabase::addApplicationFontFromData(
                         QByteArray(face->data(), static_cast<qsizetype>(face->size()))) >= 0;
}

QFont ResolveFont(const FontSpec& request) {
  QFont font;
  if (DrawnByDesignFace(request)) {
    // The 8-point face of the design, drawn from its 13-pixel strike.
    font = QFont(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setBold((request.style & fsBold) != 0);
    font.setItalic((request.style & fsItalic) != 0);
  } else {
    font = StandInFont(StandIn(), request);
  }
  font.setUnderline((request.style & fsUnderline) != 0);
  font.setStrikeOut((request.style & fsStrikeOut) != 0);
  return font;
}

QColor ToQColor(TColor color) {
  if (!IsSystemColor(color)) return QColor(RedOf(color), GreenOf(color), BlueOf(color));
  const QPalette palette = QApplication::palette();
  switch (color) {
    case clWindow:
      return palette.color(QPalette::Base);
    case clWindowText:
      return palette.color(QPalette::WindowText);
    case clBtnFace:
      return palette.color(QPalette::Button);
    case clGrayText:
      return palette.color(QPalette::Disabled, QPalette::Text);
    case clBtnText:
      return palette.color(QPalette::ButtonText);
    default:
      return palette.color(QPalette::Window);
  }
}

void SetTextColor(QPalette& palette, const QColor& color) {
  // The core says which colour a disabled control's text takes.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::WindowText, color);
    palette.setColor(group, QPalette::Text, color);
    palette.setColor(group, QPalette::ButtonText, color);
  }
}

void SetBackground(QWidget* w, TColor color, QPalette::ColorRole role) {
  QPalette p = w->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    p.setColor(group, role, ToQColor(color));
  w->setPalette(p);
}

}  // namespace ui::qt
