/*
 * Scans the text once from left to right and appends a token for each name, number, string or
 * symbol, skipping blanks and comments. Each token takes its position from its first byte, before
 * the scan moves on. The first error fills in error and returns false, leaving the tokens read so
 * far in the vector; success always ends with an End token.
 */
#include "ui/core/definition/Lexer.h"

#include <cctype>
#include <cstdio>

namespace ui {

namespace {

// The cast matters because the ctype functions are undefined for negative char values, which bytes
// above 0x7F can be.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentPart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Printable ASCII is shown in quotes and other bytes in hex, so that a message never holds a
// broken piece of a UTF-8 sequence.
std::string Describe(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", u);
  return buf;
}

}  // namespace

bool Tokenize(std::string_view text, std::vector<Token>& tokens, LexError& error) {
  constexpr long long kMaxInteger = 0xFFFFFFFFLL;
  size_t i = 0;
  int line = 1;
  size_t lineStart = 0;
  // Moving lineStart as well keeps the mark from taking up a column on the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = lineStart = 3;  // UTF-8 byte order mark
  // Columns count characters as an editor shows them: the bytes of one UTF-8
  // sequence are one column. Positions are asked for in the order of the
  // text, so counting goes on from the last one asked for on the same line.
  size_t counted = lineStart;
  int column = 1;
  auto pos = [&](size_t at) {
    // A new line has begun since the last request, so counting restarts at its first byte.
    if (counted < lineStart) {
      counted = lineStart;
      column = 1;
    }
    for (; counted < at; ++counted) {
      // UTF-8 continuation bytes have the form 10xxxxxx and add no column: a two-byte letter moves
      // the column on by one.
      if ((static_cast<unsigned char>(text[counted]) & 0xC0) != 0x80) ++column;
    }
    return SourcePos{line, column};
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++i;
      ++line;
      lineStart = i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      // The newline is left for the branch above, which counts the line.
      continue;
    }
    Token t;
    t.pos = pos(i);
    if (IsIdentStart(c)) {
      size_t start = i;
      while (i < text.size() && IsIdentPart(text[i])) ++i;
      t.kind = Token::Kind::Identifier;
      t.text = std::string(text.substr(start, i - start));
      // A leading dot cannot get here, because a name starts only with a letter or underscore.
      if (t.text.back() == '.' || t.text.find("..") != std::string::npos) {
        error = {"malformed name '" + t.text + "'", t.pos};
        return false;
      }
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' ||
               (c == '-' && i + 1 < text.size() &&
                (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '$'))) {
      // The sign comes before the hex mark, so -$10 is read as -16.
      bool negative = c == '-';
      if (negative) ++i;
      bool hex = i < text.size() && text[i] == '$';
      if (hex) ++i;
      size_t start = i;
      long long v = 0;
      while (i < text.size()) {
        char d = text[i];
        int digit;
        if (std::isdigit(static_cast<unsigned char>(d))) {
          digit = d - '0';
        } else if (hex && std::isxdigit(static_cast<unsigned char>(d))) {
          digit = std::tolower(static_cast<unsigned char>(d)) - 'a' + 10;
        } else {
          break;
        }
        v = v * (hex ? 16 : 10) + digit;
        // Checking after each digit keeps v small enough that the next multiplication cannot
        // overflow. The limit applies to the magnitude, before the sign.
        if (v > kMaxInteger) {
          error = {"integer out of range", t.pos};
          return false;
        }
        ++i;
      }
      // Catches a $ or -$ with no digits after it.
      if (i == start) {
        error = {"malformed number", t.pos};
        return false;
      }
      // Without this, 12ab would split into a number and a name.
      if (i < text.size() && IsIdentStart(text[i])) {
        error = {"malformed number", t.pos};
        return false;
      }
      t.kind = Token::Kind::Integer;
      t.integer = negative ? -v : v;
    } else if (c == '\'') {
      std::string raw;
      ++i;
      for (;;) {
        if (i >= text.size() || text[i] == '\n' || text[i] == '\r') {
          error = {"unterminated string", t.pos};
          return false;
        }
        if (text[i] == '\'') {
          // A doubled quote stands for one, so 'it''s' gives it's, while '' alone is an empty
          // string.
          if (i + 1 < text.size() && text[i + 1] == '\'') {
            raw.push_back('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        raw.push_back(text[i++]);
      }
      t.kind = Token::Kind::String;
      t.string = Utf8ToString(raw);
      // Converting back and comparing finds malformed bytes, which do not survive the round trip
      // unchanged.
      if (StringToUtf8(t.string) != raw) {
        error = {"string is not valid UTF-8", t.pos};
        return false;
      }
    } else if (c == ':' || c == '=' || c == '(' || c == ')' || c == '[' || c == ']' || c == ',') {
      t.kind = Token::Kind::Symbol;
      t.text = std::string(1, c);
      ++i;
    } else {
      error = {"unexpected character " + Describe(c), t.pos};
      return false;
    }
    tokens.push_back(std::move(t));
  }
  Token end;
  end.kind = Token::Kind::End;
  end.pos = pos(i);
  tokens.push_back(end);
  return true;
}

}  // namespace ui
