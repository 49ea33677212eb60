// Lines measured and drawn in parts against Qt's own measure and drawing of
// the whole line, in the fonts of the main window.
#include "ui/qt/QtTextWidths.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <functional>

#include "ui/qt/QtFonts.h"

namespace {

using ui::qt::TextPartsCovering;
using ui::qt::TextWidth;

// Whole pieces are added until the length is reached, then the excess is cut off, so the last
// piece may be incomplete. The length counts UTF-16 units: an emoji takes two. The piece must not
// be empty, or the loop would not end.
QString Repeat(const QString& piece, qsizetype length) {
  QString s;
  while (s.size() < length) s += piece;
  s.truncate(length);
  return s;
}

struct Line {
  const char* name;
  QString text;
};

// Both the width test and the drawing test run every entry in every font of Fonts() and allow no
// tolerance, so a new line belongs here only if its parts must add up to Qt's width exactly and
// draw the same pixels.
std::vector<Line> Lines() {
  return {
      {"short greeting", QString::fromUtf8("Здравствуй, Маша! Как дела???")},
      {"long name with spaces", QString::fromUtf8("Здравствуй, ") +
                                    Repeat(QString::fromUtf8("Маша Petrov Иван "), 5000) +
                                    QString::fromUtf8("! Как дела???")},
      {"kerning pairs after spaces", Repeat(QStringLiteral("A V T o Y a W e L T P A "), 400)},
      {"double spaces and trailing space", Repeat(QString::fromUtf8("Ж  ж   Az "), 300)},
      {"long word without spaces", Repeat(QString::fromUtf8("ВведиИмяAVTo"), 3000)},
      {"combining marks after spaces", Repeat(QString::fromUtf8("e \u0301x \u0308y "), 300)},
      {"emoji and astral letters", Repeat(QString::fromUtf8("😀 𝐀𝐁 \U0001F600x "), 300)},
      {"tabs", Repeat(QStringLiteral("name\tand\ttabs "), 200)},
      {"right to left inside", Repeat(QString::fromUtf8("Иван שלום עולם Petrov "), 200)},
      {"ligature letters", Repeat(QStringLiteral("fi fl ffi office affluent "), 300)},
  };
}

// The design fonts are registered before any font is resolved, so that ResolveFont can find them.
// The first pair in the list fixes the element type, which the bare braces after it rely on.
std::vector<QFont> Fonts() {
  ui::qt::RegisterDesignFonts();
  std::vector<QFont> fonts;
  for (auto [height, style] : {std::pair{-19, 0u},
                               {-19, unsigned(ui::fsBold)},
                               {-16, unsigned(ui::fsBold)},
                               {-32, 0u},
                               {-11, 0u}})
    fonts.push_back(ui::qt::ResolveFont({"MS Sans Serif", height, style}));
  return fonts;
}

TEST(QtTextWidths, EqualQtsWidthOfTheWholeLine) {
  for (const QFont& font : Fonts()) {
    const QFontMetricsF exact(font);
    const QFontMetrics rounded(font);
    for (const Line& line : Lines()) {
      SCOPED_TRACE(std::string(line.name) + " in " + font.key().toStdString());
      // Twice: the second answer comes from the cache of words.
      for (int pass = 0; pass < 2; ++pass) {
        // Compared with Qt's fractional width without tolerance, and then rounded against the
        // integer metrics, so a difference of a fraction of a pixel already fails.
        const qreal width = TextWidth(font, line.text);
        EXPECT_EQ(width, exact.horizontalAdvance(line.text));
        EXPECT_EQ(qRound(width), rounded.horizontalAdvance(line.text));
      }
    }
  }
}

// Lines drawn at random from letters that kern (Latin capitals), Cyrillic,
// digits, punctuation, combining marks, and single spaces and runs of them.
// Where the font's kerning reaches across a space in a way no pair of widths
// shows, the parts differ from Qt's whole line by a few pixels at most; a
// lost or doubled part would be tens. The parts always tile the line.
TEST(QtTextWidths, RandomLinesArePartsThatTileTheLine) {
  const QString alphabet = QString::fromUtf8("AVTWYLPFoaeyr.,ЖжТУГДЛлдгу019!?-'\"()\u0301");
  // A fixed seed makes every run produce the same lines, so a failure can be repeated. The
  // unsigned arithmetic wraps by design, and the upper 16 bits are used because the low bits of
  // such a generator repeat quickly. The first call gives 54236, and 54236 % 1500 = 236, so the
  // first line is 64 + 236 = 300 units long.
  unsigned seed = 12345;
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  for (const QFont& font : Fonts()) {
    for (int line = 0; line < 60; ++line) {
      QString text;
      const unsigned length = 64 + next(1500);
      while (text.size() < qsizetype(length)) {
        // About one step in five adds spaces. next(3) / 2 is 0 for 0 and 1, and 1 for 2, so a run
        // is usually one space and sometimes two; two such steps in a row make a longer run.
        if (next(5) == 0)
          text += QString(qsizetype(1 + next(3) / 2), QLatin1Char(' '));
        else
          text += alphabet.at(qsizetype(next(unsigned(alphabet.size()))));
      }
      SCOPED_TRACE(font.key().toStdString() + ": " + text.toStdString());
      const qreal width = TextWidth(font, text);
      // The tolerance grows with the line: 300 units allow 1 + 6 = 7 pixels.
      EXPECT_NEAR(width, QFontMetricsF(font).horizontalAdvance(text), 1 + text.size() / 50.0);
      // The range is far wider than the line on both sides, so all its parts come back.
      const auto parts = TextPartsCovering(font, text, -1e9, 1e9);
      ASSERT_FALSE(parts.empty());
      qsizetype start = 0;
      qreal x = 0;
      for (const auto& part : parts) {
        // Each part must begin where the one before it ended, both in units and in pixels. With
        // widths of 100 and 80 the second part must stand at x = 100, and the total must be 180.
        ASSERT_EQ(part.start, start);
        ASSERT_EQ(part.x, x);
        ASSERT_EQ(part.width,
                  QFontMetricsF(font).horizontalAdvance(text.mid(part.start, part.length)));
        start += part.length;
        x += part.width;
      }
      // The loop alone would not notice a missing tail; the end position and the summed width do.
      EXPECT_EQ(start, text.size());
      EXPECT_EQ(x, width);
    }
  }
}

TEST(QtTextWidths, EditingOneWordKeepsTheWidthExact) {
  const QFont font = ui::qt::ResolveFont({"MS Sans Serif", -19, ui::fsBold});
  QString text = Repeat(QString::fromUtf8("Маша Petrov Иван "), 2000);
  // The result is not needed: measuring the line once puts its words in the cache, so that the
  // edits below meet kept widths.
  TextWidth(font, text);
  for (QString typed :
       {QStringLiteral("V"), QStringLiteral(" "), QStringLiteral("AV "), QString::fromUtf8("Ё")}) {
    // The edits add up at the middle of the growing line, inside the word "Иван". After "V" gives
    // "ИвVан", the space goes in at the same index 1000 and splits the word into "Ив" and "Vан";
    // the third edit then puts "AV " between them.
    text.insert(text.size() / 2, typed);
    EXPECT_EQ(TextWidth(font, text), QFontMetricsF(font).horizontalAdvance(text));
  }
}

// A long line edited anywhere, one edit after another, measures and cuts
// into parts exactly as the same line measured afresh: what is kept of the
// line before must never leave a stale width or a cut that no longer holds.
TEST(QtTextWidths, EditsAnywhereInALongLineMeasureAsTheLineAfresh) {
  const QFont font = ui::qt::ResolveFont({"MS Sans Serif", -19, ui::fsBold});
  // Measured between two measurements of the edited line, so that the second does not follow
  // directly on the same text.
  const QString unrelated = Repeat(QStringLiteral("# "), 200);
  struct Edit {
    const char* name;
    std::function<void(QString&)> apply;
  } edits[] = {
      {"a letter typed in the middle", [](QString& t) { t.insert(t.size() / 2, QChar(0x436)); }},
      {"Backspace at the end", [](QString& t) { t.chop(1); }},
      {"a letter typed at the start", [](QString& t) { t.insert(0, QLatin1Char('V')); }},
      {"a space typed inside a word", [](QString& t) { t.insert(t.size() / 3 + 2, u' '); }},
      {"spaces deleted around every 4096th place",
       [](QString& t) {
         for (qsizetype at = 4096; at < t.size(); at += 4096)
           if (t.at(at) == u' ') t.remove(at, 1);
       }},
      {"a kerning letter typed after each of some spaces",
       [](QString& t) {
         // Inserting after a space changes which letter follows it, and so the kerning there. The
         // search resumes two places on, past the space and the new letter: a space at 9004 puts
         // the letter at 9005, and the search goes on from 9006. When no space is left, indexOf
         // gives -1 and the loop ends.
         for (qsizetype at = t.indexOf(u' ', 9000); at > 0 && at < 9100;
              at = t.indexOf(u' ', at + 2))
           t.insert(at + 1, QLatin1Char('A'));
       }},
      {"the same text again", [](QString&) {}},
      {"a tab typed", [](QString& t) { t.insert(t.size() - 40, u'\t'); }},
      {"the tab deleted", [](QString& t) { t.remove(t.indexOf(u'\t'), 1); }},
      {"a stretch replaced by a paste",
       [](QString& t) { t.replace(1000, 5000, Repeat(QStringLiteral("AVAV To Ty "), 7000)); }},
      {"the end doubled", [](QString& t) { t += t.right(t.size() / 2); }},
      {"cut to a short line", [](QString& t) { t.truncate(30); }},
      {"a long line pasted after it",
       [](QString& t) { t += Repeat(QString::fromUtf8(" Маша Petrov Иван"), 20000); }},
      {"a right-to-left letter typed at the end", [](QString& t) { t += QChar(0x5D0); }},
  };
  QString text = Repeat(QString::fromUtf8("Маша Petrov Иван "), 30000);
  TextWidth(font, text);
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    // Every edit works on the result of those before it, so their order matters: the tab must be
    // typed before it is deleted, and the paste of 20000 units follows the cut to 30.
    edit.apply(text);
    const qreal width = TextWidth(font, text);
    const auto parts = TextPartsCovering(font, text, -1e9, 1e9);
    TextWidth(font, unrelated);
    EXPECT_EQ(width, TextWidth(font, text));
    // Repeated because the width check has just measured the edited line again; the fresh parts
    // should not build on that.
    TextWidth(font, unrelated);
    const auto fresh = TextPartsCovering(font, text, -1e9, 1e9);
    // The sizes must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(parts.size(), fresh.size());
    qsizetype start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
      ASSERT_EQ(parts[i].start, fresh[i].start) << "part " << i;
      ASSERT_EQ(parts[i].length, fresh[i].length) << "part " << i;
      ASSERT_EQ(parts[i].x, fresh[i].x) << "part " << i;
      ASSERT_EQ(parts[i].width, fresh[i].width) << "part " << i;
      ASSERT_EQ(parts[i].start, start);
      start += parts[i].length;
    }
    EXPECT_EQ(start, text.size());
    // The last edit adds the right-to-left letter U+05D0, so its round skips Qt's width and rests
    // on the comparison with the fresh measurement.
    if (text.size() < 100000 && text.indexOf(QChar(0x5D0)) < 0) {
      EXPECT_EQ(width, QFontMetricsF(font).horizontalAdvance(text));
    }
  }
}

TEST(QtTextWidths, PartsCoveringAStretchAreTheOnesThatReachIntoIt) {
  const QFont font = ui::qt::ResolveFont({"MS Sans Serif", -19, ui::fsBold});
  // The line must be wider than the largest end asked for, 5600 pixels, or the last part could not
  // reach it.
  const QString text = Repeat(QString::fromUtf8("Маша Petrov Иван "), 100000);
  for (auto [from, to] : {std::pair{0.0, 730.0}, {-50.0, 1.0}, {5000.0, 5600.0}}) {
    SCOPED_TRACE(from);
    const auto parts = TextPartsCovering(font, text, from, to);
    ASSERT_FALSE(parts.empty());
    // No part starts left of 0, so for a stretch from -50 the first part is expected at 0. A part
    // that ends exactly at the start of the stretch, or begins exactly at its end, does not count
    // as reaching into it. Only the outer parts are checked here.
    EXPECT_LE(parts.front().x, std::max(from, 0.0));
    EXPECT_GT(parts.front().x + parts.front().width, from);
    EXPECT_LT(parts.back().x, to);
    EXPECT_GE(parts.back().x + parts.back().width, to);
  }
}

// The parts drawn where they stand give the same pixels as Qt drawing the
// whole line, over the width of the window.
TEST(QtTextWidths, PartsDrawLikeTheWholeLine) {
  for (const QFont& font : Fonts()) {
    for (const Line& line : Lines()) {
      SCOPED_TRACE(std::string(line.name) + " in " + font.key().toStdString());
      // Both images need the same size, format and white fill, since a new QImage holds undefined
      // pixels and the comparison covers the whole picture.
      QImage whole(730, 40, QImage::Format_RGB32), parts(730, 40, QImage::Format_RGB32);
      whole.fill(Qt::white);
      parts.fill(Qt::white);
      const int ascent = QFontMetrics(font).ascent();
      {
        QPainter p(&whole);
        p.setFont(font);
        p.drawText(0, ascent, line.text);
      }
      {
        QPainter p(&parts);
        p.setFont(font);
        // The stretch goes 20 pixels beyond the picture on each side, so that a part starting at
        // 740, say, is drawn too in case a letter leans over the edge. The QPointF keeps a
        // fractional x from being rounded.
        for (const auto& part : TextPartsCovering(font, line.text, -20, 750))
          p.drawText(QPointF(part.x, ascent), line.text.mid(part.start, part.length));
      }
      // Each painter was destroyed at the end of its block, which finishes the drawing before the
      // pixels are read.
      EXPECT_TRUE(whole == parts);
    }
  }
}

TEST(QtTextWidths, LinesThatCannotBeCutAreOnePart) {
  const QFont font = ui::qt::ResolveFont({"MS Sans Serif", -19, 0});
  for (const QString& text :
       {Repeat(QString::fromUtf8("Иван שלום Petrov "), 2000),
        Repeat(QStringLiteral("name\tand\ttabs "), 2000), QStringLiteral("short line")}) {
    // Only the first 10 pixels are asked for, yet the single part must span the whole text.
    // Right-to-left letters and tabs keep even a line of 2000 units in one piece.
    const auto parts = TextPartsCovering(font, text, 0, 10);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].length, text.size());
  }
}

}  // namespace
