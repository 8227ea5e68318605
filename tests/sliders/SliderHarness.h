// A headless container holding one slider of any design, the constants its tests share,
// and a picture of the face a test expects, compared pixel by pixel with the surface.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/Assets.h"
#include "common/Automation.h"
#include "common/HeadlessHost.h"
#include "common/ImageList.h"
#include "common/PropertyBag.h"

namespace qbx::slider_test {

constexpr float kTwipsPerPixel = 15;

// One tick of tmDelay, milliseconds.
constexpr std::int64_t kTickMs = 10;

// Events of a slider's event interface.
constexpr int kValueChange = 1;
constexpr int kMouseDown = 2;
constexpr int kMouseMove = 3;
constexpr int kMouseUp = 4;

// Mouse buttons.
constexpr std::int16_t kNoButton = 0;
constexpr std::int16_t kLeft = 1;
constexpr std::int16_t kRight = 2;

// Mouse pointers.
constexpr std::int16_t kDefaultPointer = 0;
constexpr std::int16_t kArrowPointer = 1;
constexpr std::int16_t kOwnCursor = 99;

// System colours.
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonShadow = 0x80000010;
constexpr OLE_COLOR k3DHighlight = 0x80000014;
constexpr OLE_COLOR kWindowBackground = 0x80000005;

constexpr Pixel kMagentaPixel = 0xFF00FF;

// A bag of key/value entries, stored in the order given.
inline MemoryPropertyBag BagOf(std::initializer_list<std::pair<const char*, Variant>> entries) {
  MemoryPropertyBag bag;
  for (const auto& [key, value] : entries) bag.Store(key, value);
  return bag;
}

// The keys of a bag in their order.
inline std::vector<std::string> KeysOf(const MemoryPropertyBag& bag) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : bag.Entries()) keys.push_back(key);
  return keys;
}

// A picture that the artwork delivers, below assets/.
inline Picture AssetPicture(const char* path) {
  const auto bytes = FindAsset(path);
  if (bytes.empty()) {
    ADD_FAILURE() << "missing asset " << path;
    return {};
  }
  return DecodeBmp(bytes);
}

// One entry that a saved bag should hold.
struct BagEntry {
  std::string key;
  VarType type;
  double value;
};

// The bag holds exactly these entries, in this order, with these types and values.
inline ::testing::AssertionResult BagHolds(const MemoryPropertyBag& bag,
                                           const std::vector<BagEntry>& want) {
  if (bag.Entries().size() != want.size())
    return ::testing::AssertionFailure()
           << bag.Entries().size() << " entries, expected " << want.size() << ":\n"
           << bag.ToText();
  bool ok = true;
  std::ostringstream wrong;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const auto& [key, value] = bag.Entries()[i];
    if (key != want[i].key || value.type != want[i].type || value.value != want[i].value) {
      ok = false;
      wrong << "\n  entry " << i << " is " << key << " = " << VarTypeName(value.type) << " "
            << value.value << ", expected " << want[i].key << " = " << VarTypeName(want[i].type)
            << " " << want[i].value;
    }
  }
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the bag differs:" << wrong.str();
}

// The accessor of a control class with this DISPID, or null.
inline const Accessor* FindAccessor(std::span<const Accessor> accessors, std::int32_t dispid) {
  for (const Accessor& a : accessors)
    if (a.dispid == dispid) return &a;
  return nullptr;
}

// A container that has created one slider of class T: new, or restored from a bag, and
// sized to an extent in twips when one is given. Records of the creation are cleared.
template <class T>
class SliderHarness {
 public:
  explicit SliderHarness(const PropertyBag* bag = nullptr,
                         std::optional<std::pair<float, float>> extent = std::nullopt)
      : slider(host.Create<T>(bag, extent)) {
    creation_errors = host.errors;
    host.ClearRecords();
  }

  void Ticks(int n) { host.Advance(n * kTickMs); }

  // The values carried by the ValueChange events recorded since the last ClearRecords.
  std::vector<std::int32_t> ValueChanges() const {
    std::vector<std::int32_t> out;
    for (const auto& e : host.EventsWithId(kValueChange))
      out.push_back(static_cast<std::int32_t>(e.args.at(0)));
    return out;
  }

  // Jumps the shown value to value: Speed 0 for one tick, then Speed back as it was.
  void JumpTo(std::int32_t value) {
    const double speed = slider.Speed();
    slider.SetSpeed(0);
    slider.SetValue(value);
    Ticks(1);
    slider.SetSpeed(speed);
    host.ClearRecords();
  }

  HeadlessHost host;
  T& slider;
  std::vector<ErrorKind> creation_errors;
};

// The face a test expects: every pixel of the surface, painted by the test from what the
// control should show, in pixel columns and rows from the top-left corner.
class Face {
 public:
  Face(const Surface& s, OLE_COLOR back)
      : s_(s),
        width_(s.Width()),
        height_(s.Height()),
        px_(static_cast<std::size_t>(width_) * height_, s.Resolve(back)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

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
  const std::vector<Pixel>& Pixels() const { return px_; }

 private:
  const Surface& s_;
  int width_, height_;
  std::vector<Pixel> px_;
};

inline std::string Hex(Pixel p) {
  std::ostringstream o;
  o << "0x" << std::hex << std::setw(6) << std::setfill('0') << p;
  return o.str();
}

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

}  // namespace qbx::slider_test
