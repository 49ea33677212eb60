// Which blocks of a long line an edit measures again, against a measure of
// the whole line that cuts only where its neighbours allow (as a shaping
// backend does).
#include "ui/core/TextBlocks.h"

#include <gtest/gtest.h>

#include "ui/core/Strings.h"

#include <functional>
#include <string>

namespace {

using ui::kTextBlockLength;
using ui::LineBlocks;
using ui::String;
using ui::TextBlock;

// A character's width: its code in a small range, so that a block measured
// at the wrong place or a block kept after its text changed shows.
double WidthOf(char16_t c) { return 1 + c % 7; }

double WholeWidth(std::u16string_view text) {
  double width = 0;
  for (char16_t c : text) width += WidthOf(c);
  return width;
}

// The line may be cut after a single space between two other characters.
bool MayCutAt(std::u16string_view text, size_t at) {
  return at >= 2 && at < text.size() && text[at - 1] == u' ' && text[at - 2] != u' ' &&
         text[at] != u' ';
}

// Cuts blocks at the first allowed place past kTextBlockLength characters,
// counting what it measures.
class CountingMeasure : public ui::TextBlockMeasure {
 public:
  void MeasureBlocks(std::u16string_view text, size_t from, size_t to,
                     std::vector<TextBlock>& out) override {
    size_t start = from;
    for (size_t at = from + 1; at <= to; ++at) {
      if (at == to || (at - start >= kTextBlockLength && MayCutAt(text, at))) {
        TextBlock block;
        block.start = start;
        block.length = at - start;
        block.width = WholeWidth(text.substr(start, at - start));
        out.push_back(block);
        start = at;
      }
    }
    measured += to - from;
  }
  size_t measured = 0;
};

String Words(size_t length) {
  static const char16_t* const kWords[] = {u"Маша", u"ab", u"Иван", u"x", u"Petrov", u"ёж"};
  String text;
  for (size_t i = 0; text.size() < length; ++i) (text += kWords[i % 6]) += u' ';
  text.resize(length);
  return text;
}

// The blocks cover the line in order, end where it may be cut, and add up to
// its width.
void ExpectSound(const LineBlocks& line, std::u16string_view text, const char* what) {
  size_t at = 0;
  double x = 0;
  for (const TextBlock& block : line.Blocks()) {
    ASSERT_EQ(block.start, at) << what;
    ASSERT_GT(block.length, 0u) << what;
    EXPECT_EQ(block.x, x) << what;
    EXPECT_EQ(block.width, WholeWidth(text.substr(block.start, block.length)))
        << what << ": block at " << block.start;
    at += block.length;
    x += block.width;
    if (at < text.size()) {
      EXPECT_TRUE(MayCutAt(text, at)) << what << ": cut at " << at;
    }
  }
  EXPECT_EQ(at, text.size()) << what;
  EXPECT_EQ(line.Width(), WholeWidth(text)) << what;
}

// The first place a block of the measured line ends at.
size_t FirstCut(const LineBlocks& line) { return line.Blocks().front().length; }

TEST(LineBlocks, AnEditMeasuresTheBlocksAroundItAlone) {
  const String base = Words(40000);
  struct Row {
    const char* what;
    std::function<String(const String&, size_t firstCut)> edit;
    size_t mostMeasured;  // characters
  } rows[] = {
      {"a letter typed at the end", [](const String& t, size_t) { return t + u"я"; },
       2 * kTextBlockLength},
      {"the last letter deleted", [](const String& t, size_t) { return t.substr(0, t.size() - 1); },
       2 * kTextBlockLength},
      {"a letter typed at the start", [](const String& t, size_t) { return u"Я" + t; },
       2 * kTextBlockLength},
      {"a letter typed in the middle",
       [](const String& t, size_t) { return t.substr(0, 20000) + u"я" + t.substr(20000); },
       3 * kTextBlockLength},
      {"the space before a block's end deleted",
       [](const String& t, size_t cut) { return t.substr(0, cut - 1) + t.substr(cut); },
       3 * kTextBlockLength},
      {"a space typed right after a block's end",
       [](const String& t, size_t cut) { return t.substr(0, cut) + u" " + t.substr(cut); },
       3 * kTextBlockLength},
      {"the same text again", [](const String& t, size_t) { return t; }, 0},
      {"a text of its own", [](const String& t, size_t) { return Words(t.size() / 2) + u"!"; },
       40000},
      {"all deleted", [](const String&, size_t) { return String(); }, 0},
  };
  for (const Row& row : rows) {
    LineBlocks line;
    CountingMeasure measure;
    line.Update(base, measure);
    ExpectSound(line, base, "the line measured first");
    ASSERT_GT(line.Blocks().size(), 5u);
    const String edited = row.edit(base, FirstCut(line));
    measure.measured = 0;
    line.Update(edited, measure);
    ExpectSound(line, edited, row.what);
    EXPECT_LE(measure.measured, row.mostMeasured) << row.what;
  }
}

TEST(LineBlocks, ManyEditsInTurnStayAsWideAsTheWholeLine) {
  String text = Words(30000);
  LineBlocks line;
  CountingMeasure measure;
  line.Update(text, measure);
  for (size_t i = 0; i < 200; ++i) {
    const size_t at = (i * 7919) % text.size();
    if (i % 3 == 2)
      text.erase(at, 1 + i % 5);
    else
      text.insert(at, i % 2 ? u" " : u"жx ");
    line.Update(text, measure);
    ExpectSound(line, text, "after an edit");
    if (HasFailure()) FAIL() << "edit " << i << " at " << at;
  }
}

// However long the line, the same line again is measured no more: a label's
// line is measured to size it and again at every paint.
TEST(LineBlocks, TheSameLineAgainIsNotMeasuredAgain) {
  for (size_t length : {size_t{70}, size_t{1000}, kTextBlockLength + 10, size_t{9000}}) {
    const String text = Words(length);
    LineBlocks line;
    CountingMeasure measure;
    line.Update(text, measure);
    measure.measured = 0;
    line.Update(text, measure);
    ExpectSound(line, text, "measured again");
    EXPECT_EQ(measure.measured, 0u) << length << " characters";
    // One more character after the end is the last block's context: measured again.
    line.Update(text + u"я", measure);
    ExpectSound(line, text + u"я", "a letter typed at the end");
    EXPECT_GT(measure.measured, 0u) << length << " characters";
  }
}

// The line last measured is not kept: what tells a block kept is its
// hashes, so a line of the same length that differs everywhere, or a line
// measured after Clear, is measured whole.
TEST(LineBlocks, ALineOfItsOwnOrAfterClearIsMeasuredWhole) {
  const String first = Words(30000);
  String second = first;
  for (char16_t& c : second) c = c == u' ' ? u' ' : u'ж';
  LineBlocks line;
  CountingMeasure measure;
  line.Update(first, measure);
  measure.measured = 0;
  line.Update(second, measure);
  ExpectSound(line, second, "another line of the same length");
  EXPECT_EQ(measure.measured, second.size());
  line.Clear();
  measure.measured = 0;
  line.Update(second, measure);
  EXPECT_EQ(measure.measured, second.size()) << "after Clear";
}

}  // namespace
