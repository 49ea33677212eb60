#pragma once
// Fonts, colours and brushes of the component library realised as GDI objects.
#include "ui/win32/WinApi.h"

namespace ui::win32 {

COLORREF ToColorRef(TColor color);
// Shared objects, kept for the life of the process's platform; never delete them.
HFONT FontFor(const FontSpec& request);
HBRUSH BrushFor(TColor color);
// Deletes every font and brush handed out.
void ReleaseGdiObjects();

}  // namespace ui::win32
