// GDI fonts and brushes, made once per distinct value and shared by the peers.
#include "ui/win32/Win32Graphics.h"

#include <cstdlib>
#include <cwchar>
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

namespace {
HFONT MakeFont(const FontSpec& request, const String& face) {
  // The height goes to GDI as it is: negative is the character height
  // without internal leading, as the definition means it.
  return CreateFontW(request.height, 0, 0, 0, (request.style & fsBold) ? FW_BOLD : FW_NORMAL,
                     (request.style & fsItalic) != 0, (request.style & fsUnderline) != 0,
                     (request.style & fsStrikeOut) != 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     AsWide(face));
}

// What GDI made of a request: the face it chose and its metrics.
struct Given {
  String face;
  TEXTMETRICW metrics{};
};
Given Inspect(HFONT font) {
  Given given;
  HDC dc = ScreenDC();
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  GetTextMetricsW(dc, &given.metrics);
  SelectObject(dc, old);
  given.face = FromW(face, wcslen(face));
  return given;
}

bool SameFace(const String& a, const String& b) {
  return CompareStringOrdinal(AsWide(a), static_cast<int>(a.size()), AsWide(b),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Whether the bitmap face has a strike of just these metrics, rather than
// one that GDI scaled by a whole factor to reach the height asked for.
struct StrikeSearch {
  const TEXTMETRICW* given;
  bool found = false;
};
int CALLBACK CompareStrike(const LOGFONTW*, const TEXTMETRICW* strike, DWORD, LPARAM search) {
  auto* s = reinterpret_cast<StrikeSearch*>(search);
  s->found = strike->tmHeight == s->given->tmHeight &&
             strike->tmInternalLeading == s->given->tmInternalLeading;
  return s->found ? 0 : 1;
}
bool HasStrike(const String& face, const TEXTMETRICW& given) {
  LOGFONTW font{};
  font.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(font.lfFaceName, AsWide(face), LF_FACESIZE - 1);
  StrikeSearch search{&given};
  EnumFontFamiliesExW(ScreenDC(), &font, CompareStrike, reinterpret_cast<LPARAM>(&search), 0);
  return search.found;
}

// Whether GDI gave the face asked for at the height asked for. An outline
// face scales to any height. A bitmap face is right only where it has a
// strike of that height in that weight and slant: otherwise GDI scales its
// pixels or thickens and slants them (systems differ in what they give: Wine
// 8 gives another face for the design's sizes above 8 points, Wine 10 the
// bitmap face's largest strike, or a smaller one doubled where that reaches
// the height, and draws a doubled strike's glyphs at their own size with
// doubled advances).
bool IsWhatWasAsked(const Given& given, const FontSpec& request, const String& face) {
  if (!SameFace(given.face, face)) return false;
  const TEXTMETRICW& tm = given.metrics;
  if (tm.tmPitchAndFamily & TMPF_VECTOR) return true;
  const int height = request.height < 0 ? tm.tmHeight - tm.tmInternalLeading : tm.tmHeight;
  const bool bold = (request.style & fsBold) != 0, italic = (request.style & fsItalic) != 0;
  return height == std::abs(request.height) && tm.tmOverhang == 0 &&
         (tm.tmWeight >= FW_BOLD) == bold && (tm.tmItalic != 0) == italic &&
         HasStrike(given.face, tm);
}

// Outline faces that stand in where the asked face has no such size: the
// Linux program's stand-in first, so both draw alike, then Windows' own.
const wchar_t* const kStandIns[] = {L"Liberation Sans", L"Microsoft Sans Serif", L"Arial"};
}  // namespace

HFONT FontFor(const FontSpec& request) {
  FontKey key{request.name, request.height, request.style};
  auto& fonts = Fonts();
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  const String face = Utf8ToString(request.name);
  HFONT font = MakeFont(request, face);
  if (!IsWhatWasAsked(Inspect(font), request, face)) {
    for (const wchar_t* name : kStandIns) {
      const String standIn = FromW(name, wcslen(name));
      HFONT candidate = MakeFont(request, standIn);
      if (SameFace(Inspect(candidate).face, standIn)) {
        DeleteObject(font);
        font = candidate;
        break;
      }
      DeleteObject(candidate);
    }
  }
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

namespace {
HDC screen = nullptr;
}  // namespace

HDC ScreenDC() {
  if (!screen) screen = GetDC(nullptr);
  return screen;
}

void ReleaseGdiObjects() {
  if (screen) ReleaseDC(nullptr, screen);
  screen = nullptr;
  for (auto& [key, font] : Fonts()) DeleteObject(font);
  Fonts().clear();
  for (auto& [key, brush] : Brushes()) DeleteObject(brush);
  Brushes().clear();
}

}  // namespace ui::win32
