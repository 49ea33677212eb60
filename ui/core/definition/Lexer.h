#pragma once
// Splits a window definition into tokens that carry their line and column.
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/definition/Tree.h"

namespace ui {

struct Token {
  enum class Kind { Identifier, Integer, String, Symbol, End };
  Kind kind = Kind::End;
  std::string text;  // identifier or symbol as written
  long long integer = 0;
  String string;
  SourcePos pos;
};

struct LexError {
  std::string message;
  SourcePos pos;
};

// Identifiers may hold dots (Font.Height); integers are decimal or $hex;
// strings are '...' with '' for a quote; "//" starts a comment.
bool Tokenize(std::string_view text, std::vector<Token>& tokens, LexError& error);

}  // namespace ui
