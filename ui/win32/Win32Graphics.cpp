// GDI fonts and brushes, made once per distinct value and shared by the peers.
#include "ui/win32/Win32Graphics.h"

#include <map>
#include <tuple>

namespace ui::win32 {

namespace {
using FontKey = std::tuple<std::string, int, unsigned>;
std::map<FontKey, HFONT>& Fonts() {
  static std::map<FontKey, HFONT> fonts;
  return fonts;
}
std::map<TColor, HBRUSH>& Brushes() {
  static std::map<TColor, HBRUSH> brushes;
  return brushes;
}
}  // namespace

COLORREF ToColorRef(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(SystemColorIndex(color));
  return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

HFONT FontFor(const FontSpec& request) {
  FontKey key{request.name, request.height, request.style};
  auto& fonts = Fonts();
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  String face = Utf8ToString(request.name);
  // The height goes to GDI as it is: negative is the character height
  // without internal leading, as the definition means it.
  HFONT font =
      CreateFontW(request.height, 0, 0, 0, (request.style & fsBold) ? FW_BOLD : FW_NORMAL,
                  (request.style & fsItalic) != 0, (request.style & fsUnderline) != 0,
                  (request.style & fsStrikeOut) != 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, W(face));
  fonts.emplace(key, font);
  return font;
}

HBRUSH BrushFor(TColor color) {
  // The system's own brushes follow the desktop's colour scheme.
  if (IsSystemColor(color)) return GetSysColorBrush(SystemColorIndex(color));
  auto& brushes = Brushes();
  if (auto it = brushes.find(color); it != brushes.end()) return it->second;
  HBRUSH brush = CreateSolidBrush(ToColorRef(color));
  brushes.emplace(color, brush);
  return brush;
}

void ReleaseGdiObjects() {
  for (auto& [key, font] : Fonts()) DeleteObject(font);
  Fonts().clear();
  for (auto& [key, brush] : Brushes()) DeleteObject(brush);
  Brushes().clear();
}

}  // namespace ui::win32
