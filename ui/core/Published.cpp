/*
 * Finds a published field or method by exact, case-sensitive name; the first match wins and null
 * means there is none.
 */
#include "ui/core/Published.h"

namespace ui {

const PublishedTable::Field* PublishedTable::FindField(const std::string& name) const {
  for (const auto& f : fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const PublishedTable::Method* PublishedTable::FindMethod(const std::string& name) const {
  for (const auto& m : methods) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

}  // namespace ui
