#pragma once
// Fonts, colours and brushes of the component library realised as GDI objects.
#include "ui/win32/WinApi.h"

namespace ui::win32 {

COLORREF ToColorRef(TColor color);
// Shared objects, kept for the life of the process's platform; never delete them.
HFONT FontFor(const FontSpec& request);
HBRUSH BrushFor(TColor color);
// The screen's device context, for measuring text and reading metrics: kept
// for the life of the platform, as under Wine every GetDC is a request to the
// server (the window and its labels measure some fifteen times before the
// window is shown). Whatever is selected into it is put back by its user.
HDC ScreenDC();
// Deletes every font and brush handed out and gives back the screen's context.
void ReleaseGdiObjects();

}  // namespace ui::win32
