#pragma once
// The classes the window definition may name, each with how to make one.
#include <functional>
#include <string>
#include <vector>

#include "ui/core/TComponent.h"

namespace ui {

class ComponentRegistry {
 public:
  using Factory = std::function<TComponent*()>;

  template <class C>
  void Register() {
    Add(C::kClassName, [] { return new C(nullptr); });
  }
  void Add(const std::string& className, Factory factory);
  // A new component of that class with no owner, or null for an unknown class.
  TComponent* Create(const std::string& className) const;
  bool Knows(const std::string& className) const;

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
