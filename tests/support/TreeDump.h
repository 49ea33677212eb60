#pragma once
// A readable dump of a form's component tree: names, classes, geometry,
// texts, fonts, colours, starting values and event bindings.
#include <string>

namespace ui {
class TForm;
}

namespace ui::testing {
std::string DumpTree(const TForm& form);
}
