// A headless container holding one HorSliderVer01, with the constants and small helpers
// that its behaviour and drawing tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "common/Assets.h"
#include "common/HeadlessHost.h"
#include "common/ImageList.h"
#include "common/PropertyBag.h"
#include "sliders/HorSliderVer01.h"

namespace qbx::hor_slider_test {

// Geometry of the slider, twips.
constexpr float kNewWidthTwips = 1500;
constexpr float kSmallHeightTwips = 150;
constexpr float kBigHeightTwips = 240;
constexpr float kMinWidthTwips = 480;
constexpr float kTwipsPerPixel = 15;

// One tick of tmDelay, milliseconds.
constexpr std::int64_t kTickMs = 10;

// Events of the slider's event interface.
constexpr int kValueChange = 1;
constexpr int kMouseDown = 2;
constexpr int kMouseMove = 3;
constexpr int kMouseUp = 4;

// Mouse buttons.
constexpr std::int16_t kNoButton = 0;
constexpr std::int16_t kLeft = 1;
constexpr std::int16_t kRight = 2;
constexpr std::int16_t kMiddle = 4;

// Mouse pointers.
constexpr std::int16_t kArrowPointer = 1;
constexpr std::int16_t kOwnCursor = 99;

// System colours of the bevels and the default bar.
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonShadow = 0x80000010;
constexpr OLE_COLOR k3DHighlight = 0x80000014;
constexpr OLE_COLOR kWindowBackground = 0x80000005;

// The pointer's Y in twips: the mapping never reads it.
constexpr float kAnyYTwips = 75;

// A bag of key/value entries, stored in the order given.
inline MemoryPropertyBag BagOf(std::initializer_list<std::pair<const char*, Variant>> entries) {
  MemoryPropertyBag bag;
  for (const auto& [key, value] : entries) bag.Store(key, value);
  return bag;
}

// The thumb picture as the artwork delivers it: small (16 x 10 pixels) or big (16 x 16),
// normal or pressed.
inline Picture ThumbPicture(bool big, bool pressed) {
  const char* path = big ? (pressed ? "HorSliderVer01/ilBig2.bmp" : "HorSliderVer01/ilBig1.bmp")
                         : (pressed ? "HorSliderVer01/ilMain2.bmp" : "HorSliderVer01/ilMain1.bmp");
  const auto bytes = FindAsset(path);
  if (bytes.empty()) {
    ADD_FAILURE() << "missing asset " << path;
    return {};
  }
  return DecodeBmp(bytes);
}

// A container that has created one slider: new, or restored from a bag, and sized to an
// extent in twips when one is given. Records of the creation are cleared.
class Harness {
 public:
  explicit Harness(const PropertyBag* bag = nullptr,
                   std::optional<std::pair<float, float>> extent = std::nullopt)
      : slider(host.Create<HorSliderVer01>(bag, extent)) {
    creation_errors = host.errors;
    host.ClearRecords();
  }

  void Ticks(int n) { host.Advance(n * kTickMs); }

  // The values carried by the ValueChange events recorded since the last ClearRecords.
  std::vector<std::int32_t> ValueChanges() const {
    std::vector<std::int32_t> out;
    for (const auto& e : host.EventsWithId(kValueChange)) {
      out.push_back(static_cast<std::int32_t>(e.args.at(0)));
    }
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
  HorSliderVer01& slider;
  std::vector<ErrorKind> creation_errors;
};

}  // namespace qbx::hor_slider_test
