// The face a test expects: a picture of every pixel of the surface, painted by the test
// from what the control should show and compared pixel by pixel with the surface; and the
// pictures that the artwork delivers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/Assets.h"
#include "common/ImageList.h"
#include "common/Surface.h"
#include "common/Types.h"

namespace qbx::test_support {

constexpr Pixel kMagentaPixel = 0xFF00FF;

// A picture that the artwork delivers, below assets/.
inline Picture AssetPicture(const char* path) {
  const auto bytes = FindAsset(path);
  if (bytes.empty()) {
    ADD_FAILURE() << "missing asset " << path;
    return {};
  }
  return DecodeBmp(bytes);
}

// The face as large as the surface, in pixel columns and rows from the top-left corner,
// every pixel first in back; colours resolve as the surface resolves them.
class Face {
 public:
  Face(const Surface& s, OLE_COLOR back)
      : s_(s),
        width_(s.Width()),
        height_(s.Height()),
        px_(static_cast<std::size_t>(width_) * height_, s.Resolve(back)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Pixels outside the face are left out.
  void Put(int x, int y, OLE_COLOR c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
      px_[static_cast<std::size_t>(y) * width_ + x] = s_.Resolve(c);
  }
  // Both corners included.
  void Fill(int left, int top, int right, int bottom, OLE_COLOR c) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) Put(x, y, c);
  }
  // The picture with its top-left corner at (col, row), clipped at the edges; pixels of
  // the mask, when one is given, left out.
  void Draw(const Picture& p, int col, int row, std::optional<Pixel> mask = std::nullopt) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const int fx = col + x, fy = row + y;
        if (fx < 0 || fy < 0 || fx >= width_ || fy >= height_) continue;
        if (mask && p.At(x, y) == *mask) continue;
        px_[static_cast<std::size_t>(fy) * width_ + fx] = p.At(x, y);
      }
  }
  // Every pixel of a surface of the face's size that the test drew on itself (with the
  // surface's own lines, for example).
  void Copy(const Surface& drawn) {
    for (int y = 0; y < height_ && y < drawn.Height(); ++y)
      for (int x = 0; x < width_ && x < drawn.Width(); ++x)
        px_[static_cast<std::size_t>(y) * width_ + x] = drawn.At(x, y);
  }
  const std::vector<Pixel>& Pixels() const { return px_; }

 private:
  const Surface& s_;
  int width_, height_;
  std::vector<Pixel> px_;
};

// A recorder that keeps nothing of what it hears: a surface with a recorder is drawn in
// full, so that a face can be compared with what the control keeps of it.
class QuietRecorder : public SurfaceRecorder {
 public:
  void Clear(Pixel) override {}
  void Line(int, int, int, int, Pixel) override {}
  void Box(int, int, int, int, Pixel, bool) override {}
  void Circle(int, int, int, Pixel, Pixel) override {}
  void DrawPicture(const Picture&, int, int, bool, Pixel) override {}
};

inline std::string Hex(Pixel p) {
  std::ostringstream o;
  o << "0x" << std::hex << std::setw(6) << std::setfill('0') << p;
  return o.str();
}

// The surface is the size of the face and holds its every pixel; the first few that
// differ are named.
inline ::testing::AssertionResult FaceIs(const Surface& s, const Face& want) {
  if (s.Width() != want.Width() || s.Height() != want.Height()) {
    return ::testing::AssertionFailure()
           << "surface " << s.Width() << " x " << s.Height() << " pixels, expected " << want.Width()
           << " x " << want.Height();
  }
  int wrong = 0;
  std::ostringstream first;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const Pixel w = want.Pixels()[static_cast<std::size_t>(y) * s.Width() + x];
      if (s.At(x, y) == w) continue;
      if (++wrong <= 8)
        first << "\n  (" << x << ", " << y << ") is " << Hex(s.At(x, y)) << ", expected " << Hex(w);
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ:" << first.str();
}

}  // namespace qbx::test_support
