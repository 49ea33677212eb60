#pragma once
// One line of label text, measured and drawn word by word, so that the cost
// of a change follows what changed rather than the length of the line.
//
// Shaping a whole line costs about a quarter of a microsecond a character:
// a label holding a name of 100,000 characters took longer than a frame to
// measure, and as long again to paint. A long line is instead cut into parts
// after single spaces, each part's width is kept, and typing changes one part,
// which alone is shaped again; painting draws only the parts it exposes.
// The line's width is the sum of its parts and each part is drawn where that
// sum puts it, so a label is always exactly as wide as what it draws. A line
// is cut only between characters that the font does not kern with a space,
// which makes it as wide as Qt's shaping of the whole line and drawn the
// same, except where the font's kerning reaches across a space in a way no
// pair of widths shows (then a few pixels apart over a long line). Short
// lines, lines with tabs or line breaks (their widths depend on where they
// stand) and lines with text that runs right to left are one part, measured
// and drawn by Qt whole.
#include <QFont>
#include <QString>
#include <QStringView>
#include <vector>

namespace ui::qt {

struct TextPart {
  qsizetype start = 0;  // in the text
  qsizetype length = 0;
  qreal x = 0;  // on the line
  qreal width = 0;
};

// The width of the line: the sum of its parts. The line is read where it
// is: the blocks of the last long line measured in a font are kept, and tell
// by their fingerprints which of them the next line shares.
qreal TextWidth(const QFont& font, QStringView text);

// The parts of the line that reach into [from, to), in order.
std::vector<TextPart> TextPartsCovering(const QFont& font, QStringView text, qreal from, qreal to);

}  // namespace ui::qt
