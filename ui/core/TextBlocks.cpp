#include "ui/core/TextBlocks.h"

#include <algorithm>
#include <cstddef>

namespace ui {

namespace {

// The stretch a block's place as the line's start depends on: its
// characters and those after it, as far as the line goes.
TextFingerprint HeadOf(std::u16string_view text, size_t start, size_t end) {
  const size_t to = std::min(text.size(), end + kCutContextAfter);
  return FingerprintOf(text.substr(start, to - start));
}

// The stretch its place as the line's end depends on: the characters
// before it and its own.
TextFingerprint TailOf(std::u16string_view text, size_t start, size_t end) {
  const size_t from = start - std::min(start, kCutContextBefore);
  return FingerprintOf(text.substr(from, end - from));
}

}  // namespace

void LineBlocks::Clear() {
  blocks_.clear();
  measuredLength_ = 0;
  splittable_ = true;
}

void LineBlocks::Update(std::u16string_view text, TextBlockMeasure& measure) {
  // A block stays where its characters and those its cuts depend on are
  // the same: from the line's start, blocks whose heads agree; from its end,
  // blocks whose tails agree at their moved places.
  std::vector<TextBlock> blocks;
  blocks.reserve(blocks_.size() + 4);
  size_t first = 0;
  while (first < blocks_.size()) {
    const TextBlock& b = blocks_[first];
    const size_t end = b.start + b.length;
    // Its cut at the end must have all its characters after it in both
    // lines, or be where both lines end.
    const bool endsBoth = end == measuredLength_ && end == text.size();
    if ((!endsBoth && end + kCutContextAfter > text.size()) ||
        !(HeadOf(text, b.start, end) == b.head))
      break;
    blocks.push_back(blocks_[first++]);
  }
  const size_t from = blocks.empty() ? 0 : blocks.back().start + blocks.back().length;
  const ptrdiff_t shift =
      static_cast<ptrdiff_t>(text.size()) - static_cast<ptrdiff_t>(measuredLength_);
  auto moved = [shift](size_t at) {
    return static_cast<size_t>(static_cast<ptrdiff_t>(at) + shift);
  };
  size_t last = blocks_.size();
  while (last > first) {
    const TextBlock& b = blocks_[last - 1];
    if (static_cast<ptrdiff_t>(b.start) + shift < static_cast<ptrdiff_t>(from)) break;
    const size_t start = moved(b.start);
    // Its cut at the start must have all its characters before it in both lines.
    if (start < kCutContextBefore || b.start < kCutContextBefore ||
        !(TailOf(text, start, start + b.length) == b.tail))
      break;
    --last;
  }
  const size_t to = last < blocks_.size() ? moved(blocks_[last].start) : text.size();
  const size_t measuredFrom = blocks.size();
  if (from < to) measure.MeasureBlocks(text, from, to, blocks);
  for (size_t i = measuredFrom; i < blocks.size(); ++i) {
    TextBlock& b = blocks[i];
    b.head = HeadOf(text, b.start, b.start + b.length);
    b.tail = TailOf(text, b.start, b.start + b.length);
  }
  for (size_t i = last; i < blocks_.size(); ++i) {
    blocks.push_back(blocks_[i]);
    blocks.back().start = moved(blocks_[i].start);
  }
  double x = 0;
  splittable_ = true;
  for (TextBlock& block : blocks) {
    block.x = x;
    x += block.width;
    splittable_ = splittable_ && block.splittable;
  }
  blocks_ = std::move(blocks);
  measuredLength_ = text.size();
}

}  // namespace ui
