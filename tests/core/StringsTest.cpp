// Text helpers: the greeting's formatting, accelerator marks, case folding
// for completion, and number parsing for the spin buttons' field.
#include "ui/core/Strings.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct FormatCase {
  const char* name;
  String pattern;
  String arg;
  String expected;
};

// Lets the test library print a row by its name instead of its raw bytes. It has to stand in the
// same namespace as FormatCase to be found.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, PutsTheArgumentInLiterally) {
  EXPECT_EQ(Format(GetParam().pattern, {GetParam().arg}), GetParam().expected);
}

// DirectiveInName is the row that matters for user input: the argument holds %d, %s and %% and
// comes out unchanged, so inserted text is not scanned again. In the pattern itself %% becomes a
// single percent sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTable,
    ::testing::Values(FormatCase{"Name", u"Здравствуй, %s! Как дела???", u"Аня",
                                 u"Здравствуй, Аня! Как дела???"},
                      FormatCase{"DirectiveInName", u"<%s>", u"%d%s%%", u"<%d%s%%>"},
                      FormatCase{"SpacesKept", u"a,%s!", u"   ", u"a,   !"},
                      FormatCase{"Empty", u"[%s]", u"", u"[]"},
                      FormatCase{"PercentInPattern", u"100%% %s", u"x", u"100% x"},
                      FormatCase{"Astral", u"%s", u"😀\u0301", u"😀\u0301"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three separate faults: fewer arguments than directives, a directive other than %s, and a percent
// sign with nothing after it.
TEST(Format, RejectsPatternsItCannotApply) {
  EXPECT_THROW(Format(u"%s %s", {u"one"}), EConvertError);
  EXPECT_THROW(Format(u"%d", {u"1"}), EConvertError);
  EXPECT_THROW(Format(u"50%", {}), EConvertError);
}

// Underlines are positions in the shown text, not in the caption: x&y&z shows xyz with 1 and 2
// marked. In &&&a the first pair becomes a literal ampersand and the third marks the a, now at
// position 1. An ampersand at the very end has nothing to mark and stays visible.
TEST(StripAccelerator, UnderlinesTheCharacterAfterEachAmpersand) {
  struct Case {
    String caption, shown;
    std::vector<int> underlines;
  } cases[] = {
      {u"&Файл", u"Файл", {0}},         {u"a&&b", u"a&b", {}}, {u"x&y&z", u"xyz", {1, 2}},
      {u"trailing&", u"trailing&", {}}, {u"&&&a", u"&a", {1}}, {u"", u"", {}},
  };
  for (const auto& c : cases) {
    DisplayText d = StripAccelerator(c.caption);
    EXPECT_EQ(d.text, c.shown) << StringToUtf8(c.caption);
    EXPECT_EQ(d.underlines, c.underlines) << StringToUtf8(c.caption);
  }
}

TEST(StartsWithIgnoringCase, FoldsLatinAndCyrillic) {
  EXPECT_TRUE(StartsWithIgnoringCase(u"Синий", u"с"));
  EXPECT_TRUE(StartsWithIgnoringCase(u"Синий", u"СИН"));
  EXPECT_TRUE(StartsWithIgnoringCase(u"Ёлка", u"ё"));
  EXPECT_TRUE(StartsWithIgnoringCase(u"Blue", u"bL"));
  EXPECT_FALSE(StartsWithIgnoringCase(u"Синий", u"Синийй"));
  EXPECT_FALSE(StartsWithIgnoringCase(u"Черный", u"Ч "));
}

// Spaces around the number and a leading sign are accepted. The eleven nines are all digits but do
// not fit an int, so they must fail instead of wrapping.
TEST(TryStrToInt, AcceptsOnlyWholeDecimalNumbers) {
  struct Case {
    String text;
    bool ok;
    int value;
  } cases[] = {{u"14", true, 14}, {u" 20 ", true, 20},        {u"-3", true, -3}, {u"", false, 0},
               {u"1a", false, 0}, {u"99999999999", false, 0}, {u"+7", true, 7},  {u"-", false, 0}};
  for (const auto& c : cases) {
    int v = -1;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << StringToUtf8(c.text);
    // The value is compared only on success; what a failed call leaves in v is not fixed here.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << StringToUtf8(c.text);
    }
  }
}

TEST(Utf8, RoundTripsEveryPlane) {
  const std::string text = "Тарвелон é 😀 \xE2\x80\x8F";
  EXPECT_EQ(StringToUtf8(Utf8ToString(text)), text);
  // A character outside the basic plane takes two UTF-16 units, so size counts units, not
  // characters.
  EXPECT_EQ(Utf8ToString("😀").size(), 2u);
}

// A long text is compared in blocks: a difference on either side of a block's
// edge, or none, or one text a start of the other.
TEST(CommonPrefix, FindsTheFirstDifferenceAcrossChunks) {
  const String base(10000, u'ж');
  struct Row {
    const char* what;
    size_t differsAt;  // npos: none
    size_t otherLength;
    size_t expected;
  } rows[] = {
      {"at the very start", 0, 10000, 0},
      {"just before a block's end", 4095, 10000, 4095},
      {"at a block's end", 4096, 10000, 4096},
      {"inside the second block", 8193, 10000, 8193},
      {"in the last character", 9999, 10000, 9999},
      {"nowhere", String::npos, 10000, 10000},
      {"the other a start of it", String::npos, 8192, 8192},
      {"the other a short start", String::npos, 5, 5},
  };
  for (const Row& row : rows) {
    String other = base.substr(0, row.otherLength);
    if (row.differsAt != String::npos) other[row.differsAt] = u'з';
    EXPECT_EQ(CommonPrefix(base, other), row.expected) << row.what;
    // Both orders are tried because either text may be the shorter one.
    EXPECT_EQ(CommonPrefix(other, base), row.expected) << row.what;
    EXPECT_EQ(SameText(base, other), row.expected == 10000 && row.otherLength == 10000) << row.what;
  }
}

// A fingerprint tells apart texts that differ in any one character, in
// either of its bytes, whether it is hashed with three others or on its own.
TEST(FingerprintOf, TellsApartTextsThatDifferInOneCharacter) {
  const String base = u"Маша Иванов Пётр Маша Иванов";  // 28 characters: 7 words of 4
  const TextFingerprint fingerprint = FingerprintOf(base);
  EXPECT_EQ(FingerprintOf(String(base)), fingerprint);
  // The 28 characters fill whole groups of four; cutting to 27 leaves three over, which exercises
  // the path for leftovers.
  for (const String& text : {base, base.substr(0, 27)}) {
    for (size_t i = 0; i < text.size(); ++i) {
      // The masks flip the lowest bit of the low byte, the lowest bit of the high byte and the top
      // bit.
      for (char16_t flip : {u'\x0001', u'\x0100', u'\x8000'}) {
        String other = text;
        other[i] = static_cast<char16_t>(other[i] ^ flip);
        EXPECT_NE(FingerprintOf(other), FingerprintOf(text)) << i << " of " << text.size();
      }
    }
  }
  EXPECT_NE(FingerprintOf(base.substr(0, 27)), fingerprint) << "a shorter text";
  // The same characters in another order must not cancel out.
  EXPECT_NE(FingerprintOf(u"ab"), FingerprintOf(u"ba"));
}

}  // namespace
}  // namespace ui
