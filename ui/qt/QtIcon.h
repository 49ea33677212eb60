#pragma once
// The program's icon, read from the Windows icon file it is built with.
#include <QImage>

#include <string_view>

namespace ui::qt {

// The first image of an icon file whose image is a device-independent bitmap
// of 1, 4, 8 or 24 bits with its transparency mask, as ARGB32; a null image
// for anything else, which Qt's own reader then takes.
QImage DecodeIcon(std::string_view file);

}  // namespace ui::qt
