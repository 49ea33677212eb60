/*
 * Maps class names to factories in a list searched from the front. A name added twice keeps its
 * place and takes the newer factory, so registering the standard components again leaves no
 * duplicates.
 */
#include "ui/core/Registry.h"

#include "ui/core/TButton.h"
#include "ui/core/TCheckBox.h"
#include "ui/core/TComboBox.h"
#include "ui/core/TEdit.h"
#include "ui/core/TGroupBox.h"
#include "ui/core/TLabel.h"
#include "ui/core/TPageControl.h"
#include "ui/core/TRadioButton.h"
#include "ui/core/TTrackBar.h"
#include "ui/core/TUpDown.h"

namespace ui {

void ComponentRegistry::Add(const std::string& className, Factory factory) {
  for (auto& e : entries_) {
    if (e.className == className) {
      e.factory = std::move(factory);
      return;
    }
  }
  entries_.push_back({className, std::move(factory)});
}

// The caller must take charge of the result, because the factories made by Register pass a null
// owner.
TComponent* ComponentRegistry::Create(const std::string& className) const {
  for (const auto& e : entries_) {
    if (e.className == className) return e.factory();
  }
  return nullptr;
}

// Constructed on the first call, so it can be used during static initialisation.
ComponentRegistry& ComponentRegistry::Standard() {
  static ComponentRegistry registry;
  return registry;
}

void RegisterStandardComponents(ComponentRegistry& r) {
  r.Register<TLabel>();
  r.Register<TEdit>();
  r.Register<TButton>();
  r.Register<TComboBox>();
  r.Register<TCheckBox>();
  r.Register<TRadioButton>();
  r.Register<TGroupBox>();
  r.Register<TPageControl>();
  r.Register<TTabSheet>();
  r.Register<TTrackBar>();
  r.Register<TUpDown>();
}

}  // namespace ui
