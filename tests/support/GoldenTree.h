#pragma once
// The main window's starting values as the checked-in dump of its tree
// states them (tests/golden/TFORM1.dump, built into the tests): the one
// table that the core's golden test compares the loaded tree with and the
// backends' tests compare their native controls with.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/Graphics.h"
#include "ui/core/Strings.h"

namespace ui::testing {

struct GoldenControl {
  std::string name;
  std::string className;
  std::string parent;  // empty for the form
  int depth = 0;
  // Each line of the control's entry by its key ("bounds", "item index"),
  // holding the rest of the line; bindings by event ("OnClick").
  std::map<std::string, std::string> lines;

  bool Has(const std::string& key) const { return lines.count(key) != 0; }
  // The line's value; a missing line fails the calling test.
  const std::string& Line(const std::string& key) const;
  int Int(const std::string& key) const;
  bool Flag(const std::string& key) const { return Int(key) != 0; }

  int Left() const;
  int Top() const;
  // Only for a control of a fixed size (not a label sized to its text).
  int Width() const;
  int Height() const;
  bool SizedToText() const;
  bool Visible() const;
  bool Enabled() const;
  // The text, empty for a control without a "text" line.
  String Text() const;
  std::vector<String> Items() const;
  int Min() const;  // of "range"
  int Max() const;
  bool Bold() const;
  TColor FontColor() const;
};

// The controls of a dump that TreeDump wrote; a line it cannot read throws.
std::vector<GoldenControl> ParseTreeDump(std::string_view text);
// Every control in the dump's order: the form first, each parent before
// its children.
const std::vector<GoldenControl>& GoldenTree();
// The control of that name; an unknown name fails the calling test.
const GoldenControl& Golden(std::string_view name);

}  // namespace ui::testing
