// The stand-in typeface, chosen by how close each installed candidate comes
// to the sizes a definition gives its labels.
#include "ui/qt/QtFonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>
#include <string>

namespace {

const ui::FontSpec kLarge{"MS Sans Serif", -19, 0};
const char16_t kText[] = u"Введи имя в текстовое поле:";

// The text as `family` measures it at kLarge's size, stretched by `factor`.
ui::DesignedText MeasuredIn(const QString& family, double factor) {
  QFont font(family);
  font.setPixelSize(19);
  QFontMetrics m(font);
  int width = m.horizontalAdvance(QString::fromUtf16(kText));
  return {kLarge,
          kText,
          {static_cast<int>(std::lround(width * factor)),
           static_cast<int>(std::lround(m.height() * factor))}};
}

std::string StandInFor(const std::vector<ui::DesignedText>& texts) {
  ui::qt::SetDesignedTexts(texts);
  return QFontInfo(ui::qt::ResolveFont(kLarge)).family().toStdString();
}

TEST(StandInTypeface, IsTheCandidateTheDesignedSizesFit) {
  const QStringList installed = QFontDatabase::families();
  for (const char* name : {"Liberation Sans", "DejaVu Sans"}) {
    if (!installed.contains(name)) GTEST_SKIP() << name << " is not installed";
  }
  struct Case {
    const char* name;
    const char* measuredIn;
    double factor;
    const char* expected;
  };
  const Case cases[] = {
      {"sizes of the first candidate itself", "Liberation Sans", 1.0, "Liberation Sans"},
      // DejaVu Sans is wider and taller: sizes a tenth above its own fit no
      // candidate closely, and it comes closest.
      {"none close enough: the closest of them", "DejaVu Sans", 1.1, "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StandInFor({MeasuredIn(c.measuredIn, c.factor)}), c.expected) << c.name;
  }
  ui::qt::SetDesignedTexts({});
}

}  // namespace
