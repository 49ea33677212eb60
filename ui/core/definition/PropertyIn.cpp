/*
 * Converts one parsed property value into the type a component asks for. A wrong kind or bad value
 * is recorded through Fail and a placeholder is returned, so the caller must test Failed() after
 * reading, as Binder does. Event and Reference instead queue a name in vectors the caller owns, to
 * be resolved once the tree is built.
 */
#include "ui/core/definition/PropertyIn.h"

namespace ui {

const char* KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Integer:
      return "an integer";
    case Value::Kind::Identifier:
      return "an identifier";
    case Value::Kind::String:
      return "a string";
    case Value::Kind::Set:
      return "a set";
    case Value::Kind::List:
      return "a list";
  }
  return "a value";
}

void PropertyIn::Fail(std::string message) {
  // The first error wins, so a follow-on failure cannot hide its cause.
  if (error_.empty()) error_ = std::move(message);
}

bool PropertyIn::Expect(Value::Kind kind) {
  if (node_.value.kind == kind) return true;
  Fail("'" + node_.name + "' expects " + KindName(kind) + ", got " + KindName(node_.value.kind));
  return false;
}

int PropertyIn::Int(int min, int max) {
  if (!Expect(Value::Kind::Integer)) return 0;
  long long v = node_.value.integer;
  // Compared as long long before narrowing, so 5000000000 is reported instead of wrapping into
  // range.
  if (v < min || v > max) {
    Fail("value " + std::to_string(v) + " is out of range " + std::to_string(min) + ".." +
         std::to_string(max) + " for '" + node_.name + "'");
    return 0;
  }
  return static_cast<int>(v);
}

bool PropertyIn::Bool() { return Enum({"False", "True"}) == 1; }

String PropertyIn::Str() {
  if (!Expect(Value::Kind::String)) return {};
  return node_.value.string;
}

std::vector<String> PropertyIn::StrList() {
  if (!Expect(Value::Kind::List)) return {};
  return node_.value.list;
}

TColor PropertyIn::Color() {
  // Tested directly because Expect would record an error for a named colour.
  if (node_.value.kind == Value::Kind::Integer) {
    long long v = node_.value.integer;
    if (v < 0 || v > 0xFFFFFFFFLL) Fail("colour value out of range for '" + node_.name + "'");
    return static_cast<TColor>(v);
  }
  if (!Expect(Value::Kind::Identifier)) return 0;
  TColor c = 0;
  if (!ColorFromName(node_.value.identifier, c))
    Fail("unknown colour '" + node_.value.identifier + "' for '" + node_.name + "'");
  return c;
}

std::string PropertyIn::Ident() {
  if (!Expect(Value::Kind::Identifier)) return {};
  return node_.value.identifier;
}

int PropertyIn::Enum(std::initializer_list<const char*> names) {
  return EnumIndex(names.begin(), names.size());
}

int PropertyIn::EnumIndex(const char* const* names, size_t count) {
  if (!Expect(Value::Kind::Identifier)) return 0;
  for (size_t i = 0; i < count; ++i) {
    if (node_.value.identifier == names[i]) return static_cast<int>(i);
  }
  Fail("invalid value '" + node_.value.identifier + "' for '" + node_.name + "'");
  // Also a valid index, which keeps the table lookup in Enum within bounds; only Failed() tells
  // the two apart.
  return 0;
}

unsigned PropertyIn::SetOf(std::initializer_list<const char*> names) {
  return SetIndexes(names.begin(), names.size());
}

unsigned PropertyIn::SetIndexes(const char* const* names, size_t count) {
  if (!Expect(Value::Kind::Set)) return 0;
  unsigned mask = 0;
  for (const auto& element : node_.value.set) {
    bool found = false;
    for (size_t i = 0; i < count && !found; ++i) {
      if (element == names[i]) {
        // Bits follow list order: with names a, b, c, the set [a, c] gives 1 | 4 = 5. A repeated
        // element changes nothing.
        mask |= 1u << i;
        found = true;
      }
    }
    if (!found) Fail("invalid set element '" + element + "' for '" + node_.name + "'");
  }
  return mask;
}

void PropertyIn::Event(EventSlot slot) {
  std::string handler = Ident();
  // Binder records one owner per property that grew this vector, so a second entry from the same
  // property would misalign events and owners.
  if (!Failed()) events_.push_back({node_.name, handler, node_.value.pos, slot});
}

void PropertyIn::Reference(std::function<std::string(TComponent*)> apply) {
  std::string target = Ident();
  // apply runs later, in SettleReferences or Attach, so whatever it captures must outlive this
  // call.
  if (!Failed()) fixups_.push_back({target, node_.value.pos, std::move(apply)});
}

}  // namespace ui
