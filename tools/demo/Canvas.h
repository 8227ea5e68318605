// The picture that a demo composes: pixels on a plain background, control surfaces and
// other pictures blitted in, and labels in stb's small bitmap font; saved as a PNG.
#pragma once

#include <stb/stb_easy_font.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/HeadlessHost.h"
#include "common/Picture.h"
#include "common/Surface.h"

namespace qbx::demo {

class Canvas {
 public:
  Canvas(int width, int height, Pixel background)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * height, background) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<Pixel>& Pixels() const { return pixels_; }

  void Blit(const Surface& s, int left, int top) {
    for (int y = 0; y < s.Height(); ++y) {
      for (int x = 0; x < s.Width(); ++x) Put(left + x, top + y, s.At(x, y));
    }
  }

  // A picture of width x height pixels, rows from the top.
  void Blit(const std::vector<Pixel>& pixels, int width, int height, int left, int top) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        Put(left + x, top + y, pixels[static_cast<std::size_t>(y) * width + x]);
    }
  }

  // Text in stb's font, 7 pixels high to its base line.
  void Text(int left, int top, const std::string& text, Pixel color) {
    static char buffer[60000];
    std::string copy = text;
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof buffer);
    const float* v = reinterpret_cast<const float*>(buffer);
    for (int q = 0; q < quads; ++q, v += 16) {  // 4 vertices of x, y, z, colour
      const int x0 = static_cast<int>(v[0]), y0 = static_cast<int>(v[1]);
      const int x1 = static_cast<int>(v[8]), y1 = static_cast<int>(v[9]);
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) Put(left + x, top + y, color);
      }
    }
  }

  bool Save(const std::string& path) const { return WritePng(path, width_, height_, pixels_); }

 private:
  void Put(int x, int y, Pixel p) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
      pixels_[static_cast<std::size_t>(y) * width_ + x] = p;
  }

  int width_, height_;
  std::vector<Pixel> pixels_;
};

}  // namespace qbx::demo
