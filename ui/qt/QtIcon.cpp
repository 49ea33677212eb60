// Reading the icon without Qt's image plugins: finding and loading the ICO
// plugin costs more at start-up than the small bitmap in it takes to decode.
#include "ui/qt/QtIcon.h"

#include <cstdint>

namespace ui::qt {

namespace {
uint32_t LittleEndianAt(std::string_view d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
  return v;
}

// Rows of a bitmap are stored from the bottom up, each padded to 4 bytes.
size_t RowBytes(int width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }
}  // namespace

QImage DecodeIcon(std::string_view file) {
  // The directory: reserved 0, type 1 (icon), the count, then 16-byte entries.
  if (file.size() < 22 || LittleEndianAt(file, 0, 2) != 0 || LittleEndianAt(file, 2, 2) != 1 ||
      LittleEndianAt(file, 4, 2) == 0)
    return {};
  const size_t size = LittleEndianAt(file, 6 + 8, 4), offset = LittleEndianAt(file, 6 + 12, 4);
  if (offset > file.size() || size > file.size() - offset || size < 40) return {};
  const std::string_view dib = file.substr(offset, size);
  // BITMAPINFOHEADER; the height counts the colour image and the mask.
  if (LittleEndianAt(dib, 0, 4) != 40) return {};
  const int width = static_cast<int32_t>(LittleEndianAt(dib, 4, 4));
  const int height = static_cast<int32_t>(LittleEndianAt(dib, 8, 4)) / 2;
  const int bits = static_cast<int>(LittleEndianAt(dib, 14, 2));
  const uint32_t compression = LittleEndianAt(dib, 16, 4), used = LittleEndianAt(dib, 32, 4);
  if (width <= 0 || width > 256 || height <= 0 || height > 256 || compression != 0) return {};
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return {};
  const uint32_t colours = bits == 24 ? 0 : 1u << bits;
  if (used != 0 && used != colours) return {};
  const size_t palette = 40, pixels = palette + colours * 4;
  const size_t rowBytes = RowBytes(width, bits), maskRowBytes = RowBytes(width, 1);
  const size_t mask = pixels + rowBytes * height;
  if (mask + maskRowBytes * height > dib.size()) return {};

  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    const size_t row = pixels + rowBytes * (height - 1 - y);
    const size_t maskRow = mask + maskRowBytes * (height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      QRgb rgb;
      if (bits == 24) {
        rgb = qRgb(LittleEndianAt(dib, row + 3 * x + 2, 1), LittleEndianAt(dib, row + 3 * x + 1, 1),
                   LittleEndianAt(dib, row + 3 * x, 1));
      } else {
        const size_t bit = static_cast<size_t>(x) * bits;
        const unsigned byte = static_cast<unsigned char>(dib[row + bit / 8]);
        const unsigned index = (byte >> (8 - bits - bit % 8)) & (colours - 1);
        const size_t quad = palette + index * 4;  // blue, green, red, reserved
        rgb = qRgb(LittleEndianAt(dib, quad + 2, 1), LittleEndianAt(dib, quad + 1, 1),
                   LittleEndianAt(dib, quad, 1));
      }
      const bool transparent =
          (static_cast<unsigned char>(dib[maskRow + x / 8]) >> (7 - x % 8)) & 1;
      out[x] = transparent ? qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), 0) : rgb;
    }
  }
  return image;
}

}  // namespace ui::qt
