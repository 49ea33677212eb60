#pragma once
// Colours and fonts as the window definition and the handlers speak of them.
#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// 0x00BBGGRR for a plain colour; 0x80000000 + index for a system colour that
// follows the desktop's scheme and is resolved by the backend.
using TColor = std::uint32_t;

constexpr TColor kSystemColorFlag = 0x80000000u;
constexpr bool IsSystemColor(TColor c) { return (c & kSystemColorFlag) != 0; }
constexpr int SystemColorIndex(TColor c) { return static_cast<int>(c & 0xFFu); }
constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFFu); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFFu); }

constexpr TColor clBtnFace = 0x8000000Fu;
constexpr TColor clWindowText = 0x80000008u;
constexpr TColor clWindow = 0x80000005u;
constexpr TColor clBtnText = 0x80000012u;
constexpr TColor clGrayText = 0x80000011u;
constexpr TColor clBlack = 0x00000000u;
constexpr TColor clMaroon = 0x00000080u;
constexpr TColor clGreen = 0x00008000u;
constexpr TColor clOlive = 0x00008080u;
constexpr TColor clNavy = 0x00800000u;
constexpr TColor clPurple = 0x00800080u;
constexpr TColor clTeal = 0x00808000u;
constexpr TColor clGray = 0x00808080u;
constexpr TColor clSilver = 0x00C0C0C0u;
constexpr TColor clRed = 0x000000FFu;
constexpr TColor clLime = 0x0000FF00u;
constexpr TColor clYellow = 0x0000FFFFu;
constexpr TColor clBlue = 0x00FF0000u;
constexpr TColor clFuchsia = 0x00FF00FFu;
constexpr TColor clAqua = 0x00FFFF00u;
constexpr TColor clWhite = 0x00FFFFFFu;

// Name <-> value for the colours the window definition may use.
bool ColorFromName(const std::string& name, TColor& value);
std::string ColorToName(TColor value);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// Size (points) and height (pixels, negative: without internal leading)
// convert through the screen's vertical resolution.
int HeightFromSize(int size, int pixelsPerInch);
int SizeFromHeight(int height, int pixelsPerInch);

// What a backend needs to realise a font.
struct FontSpec {
  std::string name;
  int height = 0;
  TFontStyles style = 0;
  bool operator==(const FontSpec&) const = default;
};

// A control's font. Changing any attribute calls the owner's change callback,
// which is how a label learns that it must measure itself again.
class TFont {
 public:
  const std::string& Name() const { return name_; }
  int Height() const { return height_; }
  int Size() const;
  TColor Color() const { return color_; }
  TFontStyles Style() const { return style_; }

  void SetName(const std::string& name);
  void SetHeight(int height);
  void SetSize(int size);
  void SetColor(TColor color);
  void SetStyle(TFontStyles style);
  void Assign(const TFont& other);

  FontSpec Description() const { return {name_, height_, style_}; }
  // The resolution fonts are converted through; set once by the application.
  static int& PixelsPerInch();

  std::function<void()> OnChange;

 private:
  void Changed();
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
};

}  // namespace ui
