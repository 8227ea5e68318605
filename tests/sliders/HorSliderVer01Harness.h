// A headless container holding one HorSliderVer01, with the constants and small helpers
// that its behaviour and drawing tests share (over those of every slider's tests).
#pragma once

#include "sliders/HorSliderVer01.h"
#include "tests/sliders/SliderHarness.h"

namespace qbx::hor_slider_test {

using namespace qbx::slider_test;

// Geometry of the slider, twips.
constexpr float kNewWidthTwips = 1500;
constexpr float kSmallHeightTwips = 150;
constexpr float kBigHeightTwips = 240;
constexpr float kMinWidthTwips = 480;

constexpr std::int16_t kMiddle = 4;

// The pointer's Y in twips: the mapping never reads it.
constexpr float kAnyYTwips = 75;

// The thumb picture as the artwork delivers it: small (16 x 10 pixels) or big (16 x 16),
// normal or pressed.
inline Picture ThumbPicture(bool big, bool pressed) {
  return AssetPicture(
      big ? (pressed ? "HorSliderVer01/ilBig2.bmp" : "HorSliderVer01/ilBig1.bmp")
          : (pressed ? "HorSliderVer01/ilMain2.bmp" : "HorSliderVer01/ilMain1.bmp"));
}

using Harness = SliderHarness<HorSliderVer01>;

}  // namespace qbx::hor_slider_test
