// What the tests of every control use: the unit, the mouse buttons and pointers, the
// system colours of the faces, a control class's accessor by DISPID, and the events a host
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <span>
#include <utility>
#include <vector>

#include "common/Automation.h"
#include "common/HeadlessHost.h"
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

// Jumps a gliding control's shown value to value: Speed 0 for one tick of tick_ms, then
// Speed as it was; the host's records are then cleared.
template <class T>
void JumpTo(HeadlessHost& host, T& control, std::int32_t value, std::int64_t tick_ms) {
  const double speed = control.Speed();
  control.SetSpeed(0);
  control.SetValue(value);
  host.Advance(tick_ms);
  control.SetSpeed(speed);
  host.ClearRecords();
}

// One accessor of a control's table as a test expects it: its DISPID, a value put
// through it, and what its get returns then.
struct AccessorRow {
  std::int32_t dispid;
  double put, get;
};

// The accessors are exactly these rows, in this order, each with a get and a put and no
// call; each put, in this order on control, reads back through its get as the row says.
inline void ExpectAccessorRows(std::span<const Accessor> accessors, Control& control,
                               std::span<const AccessorRow> rows) {
  ASSERT_EQ(accessors.size(), rows.size());
  for (std::size_t i = 0; i < accessors.size(); ++i) {
    const Accessor& a = accessors[i];
    EXPECT_EQ(a.dispid, rows[i].dispid) << "entry " << i;
    ASSERT_NE(a.get, nullptr);
    ASSERT_NE(a.put, nullptr);
    EXPECT_EQ(a.call, nullptr);
    a.put(control, rows[i].put);
    EXPECT_EQ(a.get(control), rows[i].get) << std::hex << a.dispid;
  }
}

// An event as recorded: its id and its arguments' values.
using Raised = std::pair<int, std::vector<double>>;

// The events that the host recorded, in order, those with the id skip left out (0 leaves
// out none).
inline std::vector<Raised> RaisedEvents(const HeadlessHost& host, int skip = 0) {
  std::vector<Raised> out;
  for (const auto& e : host.events)
    if (skip == 0 || e.id != skip) out.emplace_back(e.id, e.args);
  return out;
}

}  // namespace qbx::test_support
