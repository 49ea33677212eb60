/*
 * Reads the caption from the definition and leaves other properties to TWinControl.
 */
#include "ui/core/TGroupBox.h"

#include "ui/core/definition/PropertyIn.h"

namespace ui {

bool TGroupBox::ReadProperty(PropertyIn& in) {
  if (in.Is("Caption")) return SetCaption(in.Str()), true;
  return TWinControl::ReadProperty(in);
}

}  // namespace ui
