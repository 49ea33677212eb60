/*
 * Turns the text dump of the form into a flat list of controls that tests can ask for expected
 * values. ParseTreeDump works out nesting from the indentation and stores each property as raw
 * text under its key; the accessors of GoldenControl read numbers, texts and colours out of that
 * text only when asked. GoldenTree parses once and shares the result. A malformed line or a
 * missing key throws through Broken, so a damaged dump fails a test instead of supplying a
 * default.
 */
#include "tests/support/GoldenTree.h"

#include <sstream>
#include <stdexcept>

namespace ui::testing {

// The dump's text, generated from tests/golden/TFORM1.dump.
std::string_view GoldenDumpText();

namespace {

// The keys TreeDump writes, longest first where one starts another.
const char* const kKeys[] = {"bounds",       "text",         "names",        "font",
                             "color",        "tab",          "checked",      "items",
                             "item index",   "range",        "position",     "line size",
                             "page size",    "ticks every",  "tick marks",   "step",
                             "wrap",         "arrow keys",   "associate",    "active page",
                             "border style", "border icons", "designed for", "drop down count",
                             "auto complete"};

[[noreturn]] void Broken(const std::string& why) {
  throw std::runtime_error("tests/golden/TFORM1.dump: " + why);
}

}  // namespace

std::vector<GoldenControl> ParseTreeDump(std::string_view text) {
  std::vector<GoldenControl> controls;
  std::vector<size_t> stack;  // the entries enclosing the current line
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const size_t indent = line.find_first_not_of(' ');
    const std::string body = line.substr(indent);
    // Two spaces make one level: a line indented by four has depth 2.
    const int depth = static_cast<int>(indent / 2);
    // A binding or a property of the innermost control one level out.
    if (!controls.empty() && depth == controls[stack.back()].depth + 1) {
      // The innermost control is the last on the stack, which is never empty once a control has
      // been read. A control's properties therefore have to come before its children.
      GoldenControl& owner = controls[stack.back()];
      if (const size_t arrow = body.find(" -> "); arrow != std::string::npos) {
        owner.lines[body.substr(0, arrow)] = body.substr(arrow + 4);
        continue;
      }
      std::string key;
      for (const char* k : kKeys) {
        const std::string candidate = k;
        // The key must be followed by a space, so "items" does not match a line starting "item
        // index". For "page size 2" the key is "page size" and the value "2".
        if (body.compare(0, candidate.size() + 1, candidate + " ") == 0 &&
            candidate.size() > key.size())
          key = candidate;
      }
      if (!key.empty()) {
        owner.lines[key] = body.substr(key.size() + 1);
        continue;
      }
    }
    // Otherwise the line starts a control: "Name: Class".
    const size_t colon = body.find(": ");
    if (colon == std::string::npos || body.find(' ', colon + 2) != std::string::npos)
      Broken("a line that is neither a control nor a known property: '" + body + "'");
    while (!stack.empty() && controls[stack.back()].depth >= depth) stack.pop_back();
    GoldenControl control;
    control.name = body.substr(0, colon);
    control.className = body.substr(colon + 2);
    control.depth = depth;
    // Entries at the same depth or deeper have been popped, so what is left on top is the parent.
    // The window finds the stack empty and keeps an empty parent.
    if (!stack.empty()) control.parent = controls[stack.back()].name;
    stack.push_back(controls.size());
    controls.push_back(std::move(control));
  }
  return controls;
}

namespace {

// The quoted texts of a line, in order: 'a' 'b c'.
std::vector<std::string> Quoted(const std::string& line) {
  std::vector<std::string> out;
  for (size_t at = line.find('\''); at != std::string::npos;) {
    const size_t end = line.find('\'', at + 1);
    if (end == std::string::npos) Broken("unterminated text in '" + line + "'");
    out.push_back(line.substr(at + 1, end - at - 1));
    at = line.find('\'', end + 1);
  }
  return out;
}

struct Bounds {
  // A width and height of -1 mean that the line gave none.
  int left = 0, top = 0, width = -1, height = -1;
};

Bounds BoundsOf(const std::string& line) {
  Bounds b;
  char comma = 0, by = 0;
  std::istringstream in(line);
  in >> b.left >> comma >> b.top;
  // A line such as "10,20 30x40" is read as number, comma, number, number, one character, number.
  if (line.find("sized to its text") == std::string::npos) in >> b.width >> by >> b.height;
  if (!in || comma != ',') Broken("bounds '" + line + "'");
  return b;
}

// The words of the font line after its quoted name: height, "(n", "pt)",
// styles, colour, and maybe "inherited".
std::vector<std::string> FontWords(const std::string& line) {
  std::istringstream in(line.substr(line.rfind('\'') + 1));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  // Callers index words 3 and 4, so a shorter line has to be refused here.
  if (words.size() < 5) Broken("font '" + line + "'");
  return words;
}

}  // namespace

const std::vector<GoldenControl>& GoldenTree() {
  // Parsed at first use and never changed afterwards, so references into it stay valid.
  static const std::vector<GoldenControl> tree = ParseTreeDump(GoldenDumpText());
  return tree;
}

const GoldenControl& Golden(std::string_view name) {
  for (const GoldenControl& c : GoldenTree()) {
    if (c.name == name) return c;
  }
  Broken("no control " + std::string(name));
}

const std::string& GoldenControl::Line(const std::string& key) const {
  auto it = lines.find(key);
  if (it == lines.end()) Broken(name + " has no '" + key + "' line");
  return it->second;
}

int GoldenControl::Int(const std::string& key) const { return std::stoi(Line(key)); }

int GoldenControl::Left() const { return BoundsOf(Line("bounds")).left; }
int GoldenControl::Top() const { return BoundsOf(Line("bounds")).top; }
int GoldenControl::Width() const {
  // Throws so that the -1 placeholder cannot pass for a real width.
  if (SizedToText()) Broken(name + " is sized to its text");
  return BoundsOf(Line("bounds")).width;
}
int GoldenControl::Height() const {
  if (SizedToText()) Broken(name + " is sized to its text");
  return BoundsOf(Line("bounds")).height;
}
bool GoldenControl::SizedToText() const {
  return Line("bounds").find("sized to its text") != std::string::npos;
}
bool GoldenControl::Visible() const { return Line("bounds").find(" hidden") == std::string::npos; }
bool GoldenControl::Enabled() const {
  return Line("bounds").find(" disabled") == std::string::npos;
}

String GoldenControl::Text() const {
  if (!Has("text")) return {};
  const std::string& line = Line("text");
  // Drops only the outer quotes, so an apostrophe inside the text is kept.
  return Utf8ToString(line.substr(1, line.size() - 2));
}

std::vector<String> GoldenControl::Items() const {
  std::vector<String> items;
  for (const std::string& item : Quoted(Line("items"))) items.push_back(Utf8ToString(item));
  return items;
}

// stoi stops at the first character that is no digit, so "0..50" gives 0 here, and Max reads 50
// after the dots.
int GoldenControl::Min() const { return std::stoi(Line("range")); }
int GoldenControl::Max() const {
  const std::string& range = Line("range");
  return std::stoi(range.substr(range.find("..") + 2));
}

bool GoldenControl::Bold() const {
  // Counting from 0 after the font's name: height, "(n", "pt)", then the styles at 3 and the
  // colour at 4.
  return FontWords(Line("font"))[3].find("bold") != std::string::npos;
}

TColor GoldenControl::FontColor() const {
  TColor color = 0;
  const std::string name = FontWords(Line("font"))[4];
  if (!ColorFromName(name, color)) Broken("colour '" + name + "'");
  return color;
}

}  // namespace ui::testing
