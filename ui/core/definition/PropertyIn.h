#pragma once
// One property of the window definition as a component reads it. The typed
// accessors record a bad value as an error instead of throwing, so a class's
// ReadProperty stays a flat list of "if (in.Is(...)) Set...(in.Int())".
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/EnumNames.h"
#include "ui/core/Events.h"
#include "ui/core/Graphics.h"
#include "ui/core/definition/Tree.h"

namespace ui {

class TComponent;

class PropertyIn {
 public:
  // A reference to another component, settled once the whole tree exists.
  struct Fixup {
    std::string target;
    SourcePos pos;
    std::function<std::string(TComponent*)> apply;  // returns an error, or empty
  };
  struct EventBinding {
    std::string event;
    std::string handler;
    SourcePos pos;
    EventSlot slot;
  };

  PropertyIn(const PropertyNode& node, std::vector<Fixup>& fixups,
             std::vector<EventBinding>& events)
      : node_(node), fixups_(fixups), events_(events) {}

  const std::string& Name() const { return node_.name; }
  bool Is(std::string_view name) const { return node_.name == name; }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  SourcePos ErrorPos() const { return node_.value.pos; }

  int Int(int min = -1000000, int max = 1000000);
  bool Bool();
  String Str();
  std::vector<String> StrList();
  TColor Color();
  std::string Ident();
  // One identifier out of a fixed list, returned as its index.
  int Enum(std::initializer_list<const char*> names);
  // One identifier out of a table of names and values, returned as its value.
  template <class E, size_t N>
  E Enum(const EnumName<E> (&table)[N]) {
    return table[EnumIndex(NamesOf(table).data(), N)].value;
  }
  // A set of identifiers out of a table of names and bit values.
  template <class E, size_t N>
  unsigned SetOf(const EnumName<E> (&table)[N]) {
    const unsigned bits = SetIndexes(NamesOf(table).data(), N);
    unsigned mask = 0;
    for (size_t i = 0; i < N; ++i) {
      if (bits & (1u << i)) mask |= static_cast<unsigned>(table[i].value);
    }
    return mask;
  }
  // A set of identifiers out of a fixed list, returned as a bit mask (bit i for names[i]).
  unsigned SetOf(std::initializer_list<const char*> names);

  // "OnClick = Button1Click": bound to the form's handler after loading.
  void Event(EventSlot slot);
  // "Associate = Edit2": the component of that name, checked by apply.
  void Reference(std::function<std::string(TComponent*)> apply);

  void Fail(std::string message);

 private:
  template <class E, size_t N>
  static std::array<const char*, N> NamesOf(const EnumName<E> (&table)[N]) {
    std::array<const char*, N> names{};
    for (size_t i = 0; i < N; ++i) names[i] = table[i].name;
    return names;
  }
  int EnumIndex(const char* const* names, size_t count);
  unsigned SetIndexes(const char* const* names, size_t count);
  bool Expect(Value::Kind kind);
  const PropertyNode& node_;
  std::vector<Fixup>& fixups_;
  std::vector<EventBinding>& events_;
  std::string error_;
};

}  // namespace ui
