// The program's icon as the Qt backend reads it, against Qt's own ICO reader.
#include "ui/qt/QtIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "ui/core/Resources.h"

namespace {

// The format is named so that Qt does not guess it from the data; if the reader is absent or
// refuses the bytes, the result is a null image, which stays null through the conversion.
QImage QtRead(std::string_view file) {
  return QImage::fromData(reinterpret_cast<const uchar*>(file.data()),
                          static_cast<int>(file.size()), "ICO")
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(Icon, ReadsTheProgramsIconAsQtDoes) {
  ui::RegisterEmbeddedResources();
  auto icon = ui::FindEmbeddedResource("MAINICON");
  ASSERT_TRUE(icon);
  const QImage expected = QtRead(*icon);
  ASSERT_FALSE(expected.isNull()) << "Qt's ICO reader is missing";
  // Converted to the same format as the expected image, so that premultiplying rounds both sides
  // alike and the pixels can be compared exactly.
  const QImage ours = ui::qt::DecodeIcon(*icon).convertToFormat(expected.format());
  ASSERT_EQ(ours.size(), expected.size());
  // Every pixel, the transparent ones included (premultiplied, they are 0).
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x)
      ASSERT_EQ(ours.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
  EXPECT_TRUE(expected.hasAlphaChannel());
}

TEST(Icon, LeavesOtherFilesToQt) {
  ui::RegisterEmbeddedResources();
  // Each broken file below is a copy of this one changed in a single respect. In the ICO layout
  // byte 2 holds the type, 1 for an icon and 2 for a cursor.
  const std::string icon(*ui::FindEmbeddedResource("MAINICON"));
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"cut inside the bitmap", icon.substr(0, icon.size() - 40)},
      {"a cursor file", std::string(icon).replace(2, 1, 1, '\2')},
      {"compressed bitmap", std::string(icon).replace(22 + 16, 1, 1, '\1')},
  };
  for (const Case& c : cases) EXPECT_TRUE(ui::qt::DecodeIcon(c.file).isNull()) << c.name;
}

}  // namespace
