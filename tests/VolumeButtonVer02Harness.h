// A headless container holding one VolumeButtonVer02, with the constants and small
// helpers that its behaviour and drawing tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "common/HeadlessHost.h"
#include "common/PropertyBag.h"
#include "sliders/VolumeButtonVer02.h"

namespace qbx::wedge_test {

// Sizes, twips: horizontal layouts are 750 x 315, vertical ones 315 x 750.
constexpr float kLongTwips = 750;
constexpr float kShortTwips = 315;
constexpr int kLongPx = 50;
constexpr int kShortPx = 21;

// One tick of tmDelay, milliseconds.
constexpr std::int64_t kTickMs = 10;

// Events of the control's event interface.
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
constexpr std::int16_t kOwnCursor = 99;

// System colours of the face.
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonShadow = 0x80000010;
constexpr OLE_COLOR k3DHighlight = 0x80000014;

// A background that the container gives the host object, unlike any colour of the face,
// so that the thumb's button-face fill shows against it.
constexpr OLE_COLOR kContainerBack = 0x00336699;

// A bag of key/value entries, stored in the order given.
inline MemoryPropertyBag BagOf(std::initializer_list<std::pair<const char*, Variant>> entries) {
  MemoryPropertyBag bag;
  for (const auto& [key, value] : entries) bag.Store(key, value);
  return bag;
}

// A container that has created one wedge: new, or restored from a bag. Records of the
// creation are kept apart and then cleared.
class Harness {
 public:
  explicit Harness(const PropertyBag* bag = nullptr) : wedge(host.Create<VolumeButtonVer02>(bag)) {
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

  // Jumps the shown value to value (within the range): Speed 0 for one tick, then Speed
  // back as it was. Records are cleared.
  void JumpTo(std::int32_t value) {
    const double speed = wedge.Speed();
    wedge.SetSpeed(0);
    wedge.SetValue(value);
    Ticks(1);
    wedge.SetSpeed(speed);
    host.ClearRecords();
  }

  HeadlessHost host;
  VolumeButtonVer02& wedge;
  std::vector<ErrorKind> creation_errors;
};

}  // namespace qbx::wedge_test
