#include "ui/core/TextBlocks.h"

#include <cstddef>

#include "ui/core/Strings.h"

namespace ui {

void LineBlocks::Clear() {
  blocks_.clear();
  measuredLength_ = 0;
  splittable_ = true;
}

void LineBlocks::Update(std::u16string_view before, std::u16string_view text,
                        TextBlockMeasure& measure) {
  // Blocks measured for another line than the one named are of no use.
  if (before.size() != measuredLength_) Clear();
  if (blocks_.empty()) before = {};
  if (!blocks_.empty() && SameText(before, text)) return;
  const size_t prefix = CommonPrefix(before, text);
  const size_t suffix = CommonSuffix(before.substr(prefix), text.substr(prefix));
  std::vector<TextBlock> blocks;
  blocks.reserve(blocks_.size() + 4);
  // A block stays where its characters and those its ends depend on are shared.
  size_t first = 0;
  while (first < blocks_.size() &&
         blocks_[first].start + blocks_[first].length + kCutContextAfter <= prefix)
    blocks.push_back(blocks_[first++]);
  const size_t from = blocks.empty() ? 0 : blocks.back().start + blocks.back().length;
  const ptrdiff_t shift =
      static_cast<ptrdiff_t>(text.size()) - static_cast<ptrdiff_t>(before.size());
  const size_t sharedEnd = before.size() - suffix;
  size_t last = blocks_.size();
  while (last > first && blocks_[last - 1].start >= sharedEnd + kCutContextBefore &&
         static_cast<ptrdiff_t>(blocks_[last - 1].start) + shift >= static_cast<ptrdiff_t>(from))
    --last;
  auto moved = [shift](size_t at) {
    return static_cast<size_t>(static_cast<ptrdiff_t>(at) + shift);
  };
  const size_t to = last < blocks_.size() ? moved(blocks_[last].start) : text.size();
  if (from < to) measure.MeasureBlocks(text, from, to, blocks);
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
