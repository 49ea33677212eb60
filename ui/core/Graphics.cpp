/*
 * Translates colours to and from their names and keeps a font's attributes, telling a listener
 * when one really changes. A font stores its height in pixels; point sizes are converted on the
 * way in and out with one pixels-per-inch value shared by all fonts. Each setter stores first and
 * notifies after, so the listener reads the new state.
 */
#include "ui/core/Graphics.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace ui {

namespace {
const std::pair<const char*, TColor> kColorNames[] = {
    {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText},
    {"clWindow", clWindow},   {"clBtnText", clBtnText},
    {"clBlack", clBlack},     {"clMaroon", clMaroon},
    {"clGreen", clGreen},     {"clOlive", clOlive},
    {"clNavy", clNavy},       {"clPurple", clPurple},
    {"clTeal", clTeal},       {"clGray", clGray},
    {"clSilver", clSilver},   {"clRed", clRed},
    {"clLime", clLime},       {"clYellow", clYellow},
    {"clBlue", clBlue},       {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},       {"clWhite", clWhite},
};
}  // namespace

// The match is exact and case-sensitive; on failure value keeps what it held.
bool ColorFromName(const std::string& name, TColor& value) {
  for (const auto& [n, v] : kColorNames) {
    if (name == n) {
      value = v;
      return true;
    }
  }
  return false;
}

std::string ColorToName(TColor value) {
  // The first match wins, so table order decides between names of equal value.
  for (const auto& [n, v] : kColorNames) {
    if (v == value) return n;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", value);
  return buf;
}

int HeightFromSize(int size, int ppi) {
  // Size 14 at 96 ppi gives 18.67, stored as -19; SizeFromHeight turns that into 14.25, so 14
  // again.
  return -static_cast<int>(std::lround(size * static_cast<double>(ppi) / 72.0));
}

int SizeFromHeight(int height, int ppi) {
  return -static_cast<int>(std::lround(height * 72.0 / ppi));
}

int& TFont::PixelsPerInch() {
  // Changing this alters what Size() reports for existing fonts, without any notification.
  static int ppi = 96;
  return ppi;
}

int TFont::Size() const { return SizeFromHeight(height_, PixelsPerInch()); }

void TFont::SetName(const std::string& name) {
  if (name_ == name) return;
  name_ = name;
  Changed();
}
void TFont::SetHeight(int height) {
  if (height_ == height) return;
  height_ = height;
  Changed();
}
void TFont::SetSize(int size) { SetHeight(HeightFromSize(size, PixelsPerInch())); }
void TFont::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Changed();
}
void TFont::SetStyle(TFontStyles style) {
  if (style_ == style) return;
  style_ = style;
  Changed();
}
void TFont::Assign(const TFont& o) {
  // Four fields, one notification; the listener itself is not copied.
  if (name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_) return;
  name_ = o.name_;
  height_ = o.height_;
  color_ = o.color_;
  style_ = o.style_;
  Changed();
}
void TFont::Changed() {
  if (OnChange) OnChange();
}

}  // namespace ui
