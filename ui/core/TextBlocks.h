#pragma once
// A long line of text kept as blocks of a few thousand characters, each with
// its width, so that an edit measures again the block it falls in rather than
// the whole line: a label holding a pasted name of millions of characters is
// measured at every key. Which blocks an edit leaves as they were is decided
// here, once for every backend; cutting a stretch of the line into blocks and
// measuring them is the backend's (TextBlockMeasure).
#include <string_view>
#include <vector>

#include "ui/core/Strings.h"

namespace ui {

// The length from which a text counts as long and is handled a block of this
// many characters at a time: measured by the block that changed, shared
// rather than copied, laid out only as far as the screen shows it. Shorter
// texts are handled whole, which costs less than the bookkeeping.
inline constexpr size_t kTextBlockLength = 4096;

struct TextBlock {
  size_t start = 0;  // in the line
  size_t length = 0;
  double x = 0;  // on the line: the sum of the widths before it
  double width = 0;
  // Whether the backend can measure and draw the line in parts here; a line
  // with a block that cannot is measured and drawn whole.
  bool splittable = true;
  // The block's characters with those after its end, and with those before
  // its start, that its cuts depend on (LineBlocks sets them).
  TextFingerprint head;
  TextFingerprint tail;
};

// Cuts a stretch of a line into blocks and measures them, in one font.
class TextBlockMeasure {
 public:
  virtual ~TextBlockMeasure() = default;
  // Appends the blocks of [from, to) of text to out in order, each about
  // kTextBlockLength characters long and ending where the line may be cut
  // (the last at to). from and to are such places, or the line's ends. A
  // place where the line may be cut may depend on the kCutContextBefore
  // characters before it and the kCutContextAfter after it, no further.
  virtual void MeasureBlocks(std::u16string_view text, size_t from, size_t to,
                             std::vector<TextBlock>& out) = 0;
};

// Enough for a cut after a space between two characters that are each a
// surrogate pair.
inline constexpr size_t kCutContextBefore = 3;
inline constexpr size_t kCutContextAfter = 2;

// One line's blocks, measured in one font. The line last measured is not
// kept: a long line is a pasted name of megabytes, and each block's
// fingerprints tell whether the new line shares it.
class LineBlocks {
 public:
  // The line is now `text`: the blocks in the stretches it shares with the
  // line last measured at their start and at their end are kept (the latter
  // moved), and only the rest is measured.
  void Update(std::u16string_view text, TextBlockMeasure& measure);
  // Forgets the blocks: the next Update measures its whole line.
  void Clear();

  const std::vector<TextBlock>& Blocks() const { return blocks_; }
  // The line's width: the sum of its blocks'.
  double Width() const { return blocks_.empty() ? 0 : blocks_.back().x + blocks_.back().width; }
  // Whether every block is splittable.
  bool Splittable() const { return splittable_; }

 private:
  std::vector<TextBlock> blocks_;
  size_t measuredLength_ = 0;
  bool splittable_ = true;
};

}  // namespace ui
