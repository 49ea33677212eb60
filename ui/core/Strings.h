#pragma once
// Text in the component library is UTF-16, the unit both native toolkits use,
// so that caret and selection positions mean the same thing on every side.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

using String = std::u16string;

String Utf8ToString(std::string_view utf8);
std::string StringToUtf8(std::u16string_view text);

// Raised by Format for a pattern it cannot apply.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Puts string arguments into a pattern: each "%s" takes the next argument,
// "%%" is a percent sign. Arguments are copied as they are, never re-read as
// patterns. Any other directive, or too few arguments, raises EConvertError.
// The arguments are read where they are: a name of millions of characters
// is copied once, into the result.
String Format(const String& pattern, std::initializer_list<std::u16string_view> args);

// Whether two texts are the same, compared as memory: the standard library
// compares UTF-16 strings a character at a time, which a field holding a
// pasted name of millions of characters does several times a key.
bool SameText(std::u16string_view a, std::u16string_view b);
// How many characters a and b share at their start.
size_t CommonPrefix(std::u16string_view a, std::u16string_view b);

// A text told apart from others by its length and a 64-bit hash, where
// keeping the text itself would be a second copy of a pasted name of
// megabytes. (Two texts of one length hash alike once in 2^64.)
struct TextFingerprint {
  size_t length = 0;
  uint64_t hash = 0;
  bool operator==(const TextFingerprint&) const = default;
};
TextFingerprint FingerprintOf(std::u16string_view text);

// Case folding for matching typed text against list items (Latin and Cyrillic).
char16_t FoldCase(char16_t c);
bool StartsWithIgnoringCase(const String& text, const String& prefix);

String IntToStr(int value);
// The decimal value of text, ignoring surrounding spaces; false when the text is no number.
bool TryStrToInt(const String& text, int& value);

// What a label shows for its caption: each "&x" underlines x, "&&" is one "&".
struct DisplayText {
  String text;
  std::vector<int> underlines;  // indexes into text of the underlined characters
};
DisplayText StripAccelerator(const String& caption);

}  // namespace ui
