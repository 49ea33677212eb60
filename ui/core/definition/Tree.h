#pragma once
// The window definition as a plain tree. Every node keeps where it stood in
// the text, so that any later error can point at it.
#include <string>
#include <vector>

#include "ui/core/Strings.h"

namespace ui {

struct SourcePos {
  int line = 0;
  int column = 0;
};

struct Value {
  enum class Kind { Integer, Identifier, String, Set, List };
  Kind kind = Kind::Integer;
  long long integer = 0;
  std::string identifier;        // Identifier (True, clRed, Edit2, ...)
  String string;                 // String
  std::vector<std::string> set;  // Set: [fsBold, fsItalic]
  std::vector<String> list;      // List: ('one' 'two')
  SourcePos pos;
};

struct PropertyNode {
  std::string name;  // may be dotted: Font.Height
  Value value;
  SourcePos pos;
};

struct ObjectNode {
  std::string name;
  std::string className;
  SourcePos pos;
  std::vector<PropertyNode> properties;
  std::vector<ObjectNode> children;
};

const char* KindName(Value::Kind kind);

}  // namespace ui
