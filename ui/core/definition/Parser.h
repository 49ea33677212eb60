#pragma once
// Turns tokens into the object tree:
//   object Name: TClass  { Property = Value | object ... end }  end
// Values are integers, identifiers, strings, [a, b] sets and ('x' 'y') lists.
#include <string_view>

#include "ui/core/definition/Lexer.h"
#include "ui/core/definition/Tree.h"

namespace ui {

struct ParseError {
  std::string message;
  SourcePos pos;
};

constexpr int kMaxNesting = 64;

bool ParseDefinition(std::string_view text, ObjectNode& root, ParseError& error);

}  // namespace ui
