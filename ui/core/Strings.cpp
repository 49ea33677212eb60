#include "ui/core/Strings.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace ui {

bool SameText(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// Texts are compared this many characters at a time as memory before the
// first difference is looked for one character at a time: large enough for
// memcmp's speed, small enough that finding the difference inside a chunk
// costs little. It has nothing to do with how long texts are measured.
constexpr size_t kCompareChunk = 4096;

size_t CommonPrefix(std::u16string_view a, std::u16string_view b) {
  const size_t shorter = std::min(a.size(), b.size());
  size_t n = 0;
  while (n + kCompareChunk <= shorter &&
         std::memcmp(a.data() + n, b.data() + n, kCompareChunk * sizeof(char16_t)) == 0)
    n += kCompareChunk;
  while (n < shorter && a[n] == b[n]) ++n;
  return n;
}

TextFingerprint FingerprintOf(std::u16string_view text) {
  // FNV-1a four characters at a time, then the rest one by one: the same on
  // 32- and 64-bit builds, which std::hash is not. Each step maps the hash
  // one to one, so two texts that differ in one place never hash alike; a
  // last mix carries the high bits of each step into the low ones.
  constexpr uint64_t kPrime = 0x100000001b3u;
  uint64_t hash = 0xcbf29ce484222325u;
  const char16_t* p = text.data();
  size_t n = text.size();
  for (; n >= 4; p += 4, n -= 4) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    hash = (hash ^ word) * kPrime;
  }
  for (; n > 0; ++p, --n) hash = (hash ^ *p) * kPrime;
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdu;
  hash ^= hash >> 33;
  return {text.size(), hash};
}

String Utf8ToString(std::string_view s) {
  String out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // A byte that starts no complete sequence becomes U+FFFD and is skipped alone, so E2 82 at the
    // end of the input gives two of them.
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
      // The lead byte's low bits go above six bits from each following byte: C3 A9 gives 0xC0 |
      // 0x29 = U+00E9.
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      len = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      len = 4;
    }
    i += len;
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits give D83D and
      // lower ten DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp));
    }
  }
  return out;
}

std::string StringToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

String Format(const String& pattern, std::initializer_list<std::u16string_view> args) {
  String out;
  // An upper bound on the result, since each directive drops at least one pattern character, so
  // the output never has to grow.
  size_t total = pattern.size();
  for (const auto& a : args) total += a.size();
  out.reserve(total);
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    if (c != u'%') {
      out.push_back(c);
      continue;
    }
    // A "%" at the very end reads as a null character here and so ends in the exception. Surplus
    // arguments are ignored.
    char16_t d = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
    if (d == u'%') {
      out.push_back(u'%');
    } else if ((d == u's' || d == u'S') && next != args.end()) {
      out += *next++;
    } else {
      throw EConvertError("Format '" + StringToUtf8(pattern) +
                          "' invalid or incompatible with argument");
    }
    ++i;
  }
  return out;
}

// Each unit folds to exactly one unit, which lets the prefix test compare sizes and positions
// directly.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 32);  // А..Я
  if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 80);  // Ѐ..Џ, Ё among them
  return c;
}

bool StartsWithIgnoringCase(const String& text, const String& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (FoldCase(text[i]) != FoldCase(prefix[i])) return false;
  }
  return true;
}

String IntToStr(int value) {
  std::string s = std::to_string(value);
  return String(s.begin(), s.end());
}

// Writes value only on success. Empty text, a sign alone or a space between digits gives false.
bool TryStrToInt(const String& text, int& value) {
  size_t i = 0, end = text.size();
  while (i < end && text[i] == u' ') ++i;
  while (end > i && text[end - 1] == u' ') --end;
  bool negative = false;
  if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i == end) return false;
  long long v = 0;
  for (; i < end; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    v = v * 10 + (text[i] - u'0');
    // Checked at each digit so that v cannot overflow. One past INT_MAX is let through for
    // "-2147483648"; without the minus, the range check below rejects it.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  value = static_cast<int>(v);
  return true;
}

DisplayText StripAccelerator(const String& caption) {
  DisplayText d;
  // Most captions have no "&": copied whole, not character by character.
  size_t i = caption.find(u'&');
  // A single "&" at the very end marks nothing and is kept as text.
  if (i == String::npos || i + 1 == caption.size()) {
    d.text = caption;
    return d;
  }
  d.text.reserve(caption.size());
  d.text.assign(caption, 0, i);
  for (; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) {
      ++i;
      // The index is taken before the character is appended, so it points at that character:
      // "&Save && e&xit" becomes "Save & exit" with underlines 0 and 8.
      if (caption[i] != u'&') d.underlines.push_back(static_cast<int>(d.text.size()));
    }
    d.text.push_back(caption[i]);
  }
  return d;
}

}  // namespace ui
