// What the tests of every control use: the unit, the mouse buttons and pointers, the
// system colours of the faces, and a control class's accessor by DISPID.
#pragma once

#include <cstdint>
#include <span>

#include "common/Automation.h"
#include "common/Types.h"

namespace qbx::test_support {

constexpr float kTwipsPerPixel = 15;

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

// The accessor of a control class with this DISPID, or null.
inline const Accessor* FindAccessor(std::span<const Accessor> accessors, std::int32_t dispid) {
  for (const Accessor& a : accessors)
    if (a.dispid == dispid) return &a;
  return nullptr;
}

}  // namespace qbx::test_support
