// A picture in memory: whole pixels, top row first, each 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <vector>

namespace qbx {

// Pixel value on a surface or in a picture: 0x00RRGGBB (the byte order of a 32-bit DIB).
using Pixel = std::uint32_t;

// RGB colour (red in the low byte, as OLE_COLOR) to a pixel value, and back.
constexpr Pixel PixelFromRgb(std::uint32_t rgb) {
  return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}
constexpr std::uint32_t RgbFromPixel(Pixel p) { return PixelFromRgb(p); }

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // width * height, row by row from the top

  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace qbx
