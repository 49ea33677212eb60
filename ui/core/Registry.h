#pragma once
// The classes the window definition may name, each with how to make one.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/core/Platform.h"
#include "ui/core/TComponent.h"

namespace ui {

class ComponentRegistry {
 public:
  using Factory = std::function<TComponent*()>;

  template <class C>
  void Register() {
    // A class that inherited its parent's MakePeer, or that the factory has
    // no Make of its own for, would be shown as its parent's kind.
    static_assert(
        std::is_same_v<decltype(&C::MakePeer), std::unique_ptr<ControlPeer> (C::*)(PeerFactory&)>,
        "a registered control class declares its own MakePeer");
    constexpr bool kHasMake = requires {
      static_cast<std::unique_ptr<ControlPeer> (PeerFactory::*)(C&)>(&PeerFactory::Make);
    };
    static_assert(kHasMake, "PeerFactory has a Make for each registered control class");
    Add(C::kClassName, [] { return new C(nullptr); });
  }
  void Add(const std::string& className, Factory factory);
  // A new component of that class with no owner, or null for an unknown class.
  TComponent* Create(const std::string& className) const;

  // The registry the application uses.
  static ComponentRegistry& Standard();

 private:
  struct Entry {
    std::string className;
    Factory factory;
  };
  std::vector<Entry> entries_;
};

// Registers TLabel, TEdit, TButton, TComboBox, TCheckBox, TRadioButton,
// TGroupBox, TPageControl, TTabSheet, TTrackBar and TUpDown.
void RegisterStandardComponents(ComponentRegistry& registry);

}  // namespace ui
