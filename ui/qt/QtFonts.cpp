// Font substitution and colour mapping for the Qt backend.
#include "ui/qt/QtFonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <cmath>
#include <cstdlib>

namespace ui::qt {

namespace {
// Debian's fonts-wine ships the design's bitmap face, in the pixel sizes below.
const char* const kDesignFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
bool designFontLoaded = false;

// Texts of the main window with the size the design's own typeface gives
// them: the stand-in is the installed face that comes closest to these.
struct Reference {
  const char* text;
  int pixels;
  bool bold;
  int width;
  int height;
};
const Reference kReferences[] = {
    {"Введи имя в текстовое поле:", 19, false, 264, 24},
    {"Нажми слева на кнопку!", 19, true, 237, 24},
    {"Выбери фон из раскрывающего списка:", 19, false, 355, 24},
    {"Размер:         Положение:", 19, false, 225, 24},
    {"А здесь элементов управления нет!!!", 32, false, 521, 37},
};
const char* const kCandidates[] = {"Liberation Sans", "Arimo", "Nimbus Sans", "FreeSans",
                                   "DejaVu Sans"};

// Mean relative error of widths and heights over the references, in percent.
double Mismatch(const QString& family) {
  double total = 0;
  for (const auto& r : kReferences) {
    QFont font(family);
    font.setPixelSize(r.pixels);
    font.setBold(r.bold);
    QFontMetrics m(font);
    total += std::abs(m.horizontalAdvance(QString::fromUtf8(r.text)) - r.width) * 100.0 / r.width;
    total += std::abs(m.height() - r.height) * 100.0 / r.height;
  }
  return total / (2 * std::size(kReferences));
}

// A face whose measures stay this close (in percent) is taken at once.
// Loading a face to measure it costs start-up time, so the candidates are
// tried in the order they usually win and the rest are never loaded; only
// when none is close enough does the closest of them all stand in.
constexpr double kCloseEnough = 8.0;

const QString& StandIn() {
  static const QString chosen = [] {
    QString best = QStringLiteral("Sans Serif");
    double bestScore = 1e9;
    const QStringList installed = QFontDatabase::families();
    for (const char* candidate : kCandidates) {
      QString family = QString::fromLatin1(candidate);
      if (!installed.contains(family)) continue;
      double score = Mismatch(family);
      if (score < kCloseEnough) return family;
      if (score < bestScore) {
        bestScore = score;
        best = family;
      }
    }
    return best;
  }();
  return chosen;
}
}  // namespace

void RegisterDesignFonts() {
  if (designFontLoaded || !QFile::exists(kDesignFontFile)) return;
  designFontLoaded = QFontDatabase::addApplicationFont(kDesignFontFile) >= 0;
}

QFont ResolveFont(const FontSpec& request) {
  // A negative height is the character height without internal leading,
  // which is what Qt's pixel size means too.
  int pixels = request.height < 0 ? -request.height : (request.height * 4 + 2) / 5;
  if (pixels <= 0) pixels = 11;
  QFont font;
  // The bitmap strike does not grow with a scaled screen: its glyphs would
  // stay 13 device pixels tall between advances laid out for more, so there
  // the stand-in typeface draws the 8-point text too.
  bool bitmap = request.name == "MS Sans Serif" && designFontLoaded && pixels == 11 &&
                (request.style & (fsBold | fsItalic)) == 0 && qApp->devicePixelRatio() == 1.0;
  if (bitmap) {
    // The 8-point face of the design, drawn from its 13-pixel strike.
    font = QFont(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoFontMerging);
  } else {
    font = QFont(StandIn());
    font.setPixelSize(pixels);
  }
  font.setBold((request.style & fsBold) != 0);
  font.setItalic((request.style & fsItalic) != 0);
  font.setUnderline((request.style & fsUnderline) != 0);
  font.setStrikeOut((request.style & fsStrikeOut) != 0);
  return font;
}

QColor ToQColor(TColor color) {
  if (!IsSystemColor(color)) return QColor(RedOf(color), GreenOf(color), BlueOf(color));
  const QPalette palette = QApplication::palette();
  switch (SystemColorIndex(color)) {
    case 5:
      return palette.color(QPalette::Base);  // window background
    case 8:
      return palette.color(QPalette::WindowText);  // window text
    case 15:
      return palette.color(QPalette::Button);  // button face
    case 18:
      return palette.color(QPalette::ButtonText);  // button text
    default:
      return palette.color(QPalette::Window);
  }
}

void SetTextColor(QPalette& palette, const QColor& color) {
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, color);
    palette.setColor(group, QPalette::Text, color);
    palette.setColor(group, QPalette::ButtonText, color);
  }
}

}  // namespace ui::qt
