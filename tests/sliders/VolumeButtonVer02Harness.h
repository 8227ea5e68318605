// A headless container holding one VolumeButtonVer02, with the constants and small
// helpers that its behaviour and drawing tests share (over those of every slider's tests).
#pragma once

#include "sliders/VolumeButtonVer02.h"
#include "tests/sliders/SliderHarness.h"

namespace qbx::wedge_test {

using namespace qbx::slider_test;

// Sizes, twips: horizontal layouts are 750 x 315, vertical ones 315 x 750.
constexpr float kLongTwips = 750;
constexpr float kShortTwips = 315;
constexpr int kLongPx = 50;
constexpr int kShortPx = 21;

// A background that the container gives the host object, unlike any colour of the face,
// so that the thumb's button-face fill shows against it.
constexpr OLE_COLOR kContainerBack = 0x00336699;

// A container that has created one wedge: new, or restored from a bag. Records of the
// creation are kept apart and then cleared.
class Harness : public SliderHarness<VolumeButtonVer02> {
 public:
  explicit Harness(const PropertyBag* bag = nullptr)
      : SliderHarness<VolumeButtonVer02>(bag), wedge(slider) {}
  VolumeButtonVer02& wedge;
};

}  // namespace qbx::wedge_test
