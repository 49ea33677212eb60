#pragma once
// Builds a form's components from its window definition and binds the
// form's published fields and handlers by name. Loading is all or nothing:
// the components are built aside and attached to the form only on success.
#include <string>
#include <string_view>

namespace ui {

class TForm;
class ComponentRegistry;

// Returns empty on success, or "source:line:column: problem".
std::string LoadForm(TForm& form, std::string_view text, std::string_view source,
                     const ComponentRegistry& registry);

}  // namespace ui
