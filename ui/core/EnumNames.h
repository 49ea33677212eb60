#pragma once
// The names an enumeration's values have in the window definition, paired
// with the values themselves, so that no table depends on the order in
// which an enumeration happens to list its values.
#include <string_view>

namespace ui {

template <class E>
struct EnumName {
  const char* name;
  E value;
};

// The name of value in names, or "?" for a value the table leaves out.
template <class E, size_t N>
constexpr const char* NameOf(const EnumName<E> (&names)[N], E value) {
  for (const EnumName<E>& n : names) {
    if (n.value == value) return n.name;
  }
  return "?";
}

}  // namespace ui
