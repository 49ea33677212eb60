#pragma once
// Resources built into the executable (window definitions, icons), by name.
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct EmbeddedResource {
  const char* name;
  std::string_view data;
};

void AddEmbeddedResource(const EmbeddedResource& resource);
std::optional<std::string_view> FindEmbeddedResource(std::string_view name);
// Generated from resources/ and linked into the program.
void RegisterEmbeddedResources();

}  // namespace ui
