/*
 * Keeps embedded resources in one table, where adding a name again replaces its entry. Names and
 * bytes are referenced, not copied, so they must outlive the table's use.
 */
#include "ui/core/Resources.h"

#include <vector>

namespace ui {

namespace {
std::vector<EmbeddedResource>& Table() {
  static std::vector<EmbeddedResource> table;
  return table;
}
}  // namespace

void AddEmbeddedResource(const EmbeddedResource& resource) {
  for (auto& r : Table()) {
    if (std::string_view(r.name) == resource.name) {
      r = resource;
      return;
    }
  }
  Table().push_back(resource);
}

std::optional<std::string_view> FindEmbeddedResource(std::string_view name) {
  for (const auto& r : Table()) {
    if (name == r.name) return r.data;
  }
  return std::nullopt;
}

}  // namespace ui
