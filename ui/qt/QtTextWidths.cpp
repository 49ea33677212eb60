// Lines of label text in parts, with a bounded cache of part widths per font.
#include "ui/qt/QtTextWidths.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <memory>

#include "ui/core/TextBlocks.h"
#include "ui/qt/QtStrings.h"

namespace ui::qt {

namespace {

// Shorter lines are shaped whole: splitting them would cost more than it saves.
constexpr qsizetype kShortLine = 64;
// Past these the cache starts afresh, so that memory stays flat however
// much is typed; longer words are not kept at all.
constexpr qsizetype kMaxWords = 4096;
constexpr qsizetype kMaxCachedChars = 1 << 18;
constexpr qsizetype kMaxWordLength = 4096;
constexpr qsizetype kMaxFonts = 32;
constexpr qsizetype kMaxKerningEntries = 16384;

struct FontWidths {
  explicit FontWidths(const QFont& font) : metrics(font) {}
  QFontMetricsF metrics;
  // Per character: 1 if it kerns with a space after it, 2 if with one before.
  QHash<char32_t, int> kerning;
  QHash<QString, qreal> words;
  qsizetype cachedChars = 0;
  // The last long line measured, in blocks of whole parts (the core decides
  // which blocks a change leaves as they were).
  LineBlocks line;
};

using FontCache = QHash<QString, std::shared_ptr<FontWidths>>;

FontCache& Fonts() {
  static FontCache fonts;
  return fonts;
}

// The metrics hold font engines, which must go before the application does.
void ForgetFonts() { Fonts().clear(); }

FontWidths& WidthsFor(const QFont& font) {
  FontCache& fonts = Fonts();
  const QString key = font.key();
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    if (fonts.isEmpty()) qAddPostRoutine(ForgetFonts);
    if (fonts.size() >= kMaxFonts) fonts.clear();
    it = fonts.insert(key, std::make_shared<FontWidths>(font));
  }
  return **it;
}

char32_t CodePointAt(QStringView text, qsizetype i, qsizetype* length) {
  const QChar c = text.at(i);
  *length = 1;
  if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
    *length = 2;
    return QChar::surrogateToUcs4(c, text.at(i + 1));
  }
  return c.unicode();
}

// Whether the line's width is the sum of its parts and its start is drawn
// as the whole line draws it: no tab or line break (their widths depend on
// where they stand), no separator Qt treats specially, and nothing that runs
// right to left (its glyphs are placed from the end of its run).
bool Splittable(QStringView text) {
  for (qsizetype i = 0; i < text.size();) {
    qsizetype length;
    const char32_t c = CodePointAt(text, i, &length);
    i += length;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029) return false;
    switch (QChar::direction(c)) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirAN:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirRLI:
        return false;
      default:
        break;
    }
  }
  return true;
}

char32_t CodePointBefore(QStringView text, qsizetype i) {
  const QChar c = text.at(i - 1);
  if (c.isLowSurrogate() && i >= 2 && text.at(i - 2).isHighSurrogate())
    return QChar::surrogateToUcs4(text.at(i - 2), c);
  return c.unicode();
}

// Characters that shape together with what stands before them.
bool Joins(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Space:
      return true;
    default:
      return false;
  }
}

// Whether the font kerns the character with a space after it or before it:
// a line is cut only at a space that neither of its neighbours kerns with,
// which no pair adjustment of the whole line can then reach across.
bool KernsWithSpace(FontWidths& w, char32_t c, bool spaceAfter) {
  auto it = w.kerning.find(c);
  if (it == w.kerning.end()) {
    const QString one = QString::fromUcs4(&c, 1);
    const QString space = QStringLiteral(" ");
    const qreal apart = w.metrics.horizontalAdvance(one) + w.metrics.horizontalAdvance(space);
    // Widths are whole 64ths of a pixel, so the comparisons are exact.
    int flags = 0;
    if (w.metrics.horizontalAdvance(one + space) != apart) flags |= 1;
    if (w.metrics.horizontalAdvance(space + one) != apart) flags |= 2;
    if (w.kerning.size() >= kMaxKerningEntries) w.kerning.clear();
    it = w.kerning.insert(c, flags);
  }
  return (*it & (spaceAfter ? 1 : 2)) != 0;
}

// Whether the line may be cut after the space at i: one space between two
// characters that join neither it nor each other's shaping, and kern with it
// on neither side. Runs of spaces stay whole: Qt kerns them differently from
// one space.
bool SplitsAfterSpace(FontWidths& w, QStringView text, qsizetype i) {
  if (i == 0 || i + 1 >= text.size()) return false;
  qsizetype length;
  const char32_t x = CodePointBefore(text, i);
  const char32_t c = CodePointAt(text, i + 1, &length);
  if (Joins(x) || Joins(c)) return false;
  return !KernsWithSpace(w, x, true) && !KernsWithSpace(w, c, false);
}

qreal WordWidth(FontWidths& w, QStringView view) {
  const QString word = view.toString();
  if (word.size() > kMaxWordLength) return w.metrics.horizontalAdvance(word);
  auto it = w.words.find(word);
  if (it != w.words.end()) return *it;
  const qreal width = w.metrics.horizontalAdvance(word);
  if (w.words.size() >= kMaxWords || w.cachedChars + word.size() > kMaxCachedChars) {
    w.words.clear();
    w.cachedChars = 0;
  }
  w.words.insert(word, width);
  w.cachedChars += word.size();
  return width;
}

// Calls visit(start, end, width) for each part of [from, to) of the line in
// turn, until it returns false; from and to are part ends of the whole line
// (or its ends). Parts end after a single space between two characters that
// do not kern across it; the characters around [from, to) count as they do
// in the whole line.
template <class Visit>
void ForEachPart(FontWidths& w, QStringView text, qsizetype from, qsizetype to, Visit&& visit) {
  qsizetype start = from;
  for (qsizetype i = from; i + 1 < to; ++i) {
    if (text.at(i) != QLatin1Char(' ') || !SplitsAfterSpace(w, text, i)) continue;
    if (!visit(start, i + 1, WordWidth(w, text.mid(start, i + 1 - start)))) return;
    start = i + 1;
  }
  if (start < to) visit(start, to, WordWidth(w, text.mid(start, to - start)));
}

// Cuts a stretch of the line into blocks of whole parts, each ending at the
// first part end past kTextBlockLength characters.
class PartBlocks : public TextBlockMeasure {
 public:
  explicit PartBlocks(FontWidths& w) : w_(w) {}

  void MeasureBlocks(std::u16string_view line, size_t from, size_t to,
                     std::vector<TextBlock>& out) override {
    const QStringView text = ViewOf(line);
    TextBlock block;
    block.start = from;
    ForEachPart(w_, text, static_cast<qsizetype>(from), static_cast<qsizetype>(to),
                [&](qsizetype, qsizetype partEnd, qreal width) {
                  const size_t end = static_cast<size_t>(partEnd);
                  block.width += width;
                  if (end - block.start >= kTextBlockLength || end == to) {
                    block.length = end - block.start;
                    block.splittable = Splittable(text.mid(static_cast<qsizetype>(block.start),
                                                           static_cast<qsizetype>(block.length)));
                    out.push_back(block);
                    block = TextBlock();
                    block.start = end;
                  }
                  return true;
                });
  }

 private:
  FontWidths& w_;
};

// The blocks of a line of at least kShortLine characters.
const LineBlocks& BlocksOf(FontWidths& w, QStringView text) {
  PartBlocks measure(w);
  w.line.Update(CoreView(text), measure);
  return w.line;
}

// A line that cannot be measured in parts is shaped whole.
qreal WholeLineWidth(FontWidths& w, QStringView text) {
  return w.metrics.horizontalAdvance(text.toString());
}

}  // namespace

qreal TextWidth(const QFont& font, QStringView text) {
  FontWidths& w = WidthsFor(font);
  // A short line is kept like a word: the same caption is measured to size
  // its label, to place its words for a screen reader and to paint it.
  if (text.size() < kShortLine) return WordWidth(w, text);
  const LineBlocks& line = BlocksOf(w, text);
  if (!line.Splittable()) return WholeLineWidth(w, text);
  return line.Width();
}

std::vector<TextPart> TextPartsCovering(const QFont& font, QStringView text, qreal from, qreal to) {
  FontWidths& w = WidthsFor(font);
  if (text.size() < kShortLine) return {{0, text.size(), 0, WordWidth(w, text)}};
  const LineBlocks& line = BlocksOf(w, text);
  if (!line.Splittable()) return {{0, text.size(), 0, WholeLineWidth(w, text)}};
  const std::vector<TextBlock>& blocks = line.Blocks();
  std::vector<TextPart> parts;
  auto block = std::partition_point(blocks.begin(), blocks.end(),
                                    [&](const TextBlock& b) { return b.x + b.width <= from; });
  for (; block != blocks.end() && block->x < to; ++block) {
    qreal x = block->x;
    const auto start = static_cast<qsizetype>(block->start);
    ForEachPart(w, text, start, start + static_cast<qsizetype>(block->length),
                [&](qsizetype start, qsizetype end, qreal width) {
                  if (x >= to) return false;
                  if (x + width > from) parts.push_back({start, end - start, x, width});
                  x += width;
                  return true;
                });
  }
  return parts;
}

}  // namespace ui::qt
