// VolumeButtonVer02 behaviour: the new control, its fixed sizes, the setters and their
// clamps, the pointer mapping of every style, the mouse handling enabled and disabled,
// the glide under tmDelay, the property bag, and the limits of the arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/Assets.h"
#include "tests/sliders/SliderChecks.h"
#include "tests/sliders/VolumeButtonVer02Harness.h"

namespace qbx {
namespace {

using namespace wedge_test;
using test_support::operator<<;  // the cases print as their names

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whether the surface holds anything but one colour: after the container clears it to
// its background, only a redraw puts the ramp back.
bool Drawn(const Surface& s) {
  const auto& px = s.Pixels();
  return std::any_of(px.begin(), px.end(), [&](Pixel p) { return p != px.front(); });
}

// Clears the face to the container's background, runs act, and tells whether act redrew.
bool Redraws(Harness& h, const std::function<void()>& act) {
  h.host.SetBackColor(kContainerBack == h.host.BackColor() ? kButtonFace : kContainerBack);
  if (Drawn(h.host.surface())) ADD_FAILURE() << "the face was not cleared";
  act();
  return Drawn(h.host.surface());
}

// ---------------------------------------------------------------------------------------
// The new control

TEST(VolumeButtonVer02New, StartsWithItsDefaultsAndSendsNothing) {
  HeadlessHost host;
  auto& w = host.Create<VolumeButtonVer02>();

  EXPECT_EQ(host.Width(), kLongTwips);
  EXPECT_EQ(host.Height(), kShortTwips);
  EXPECT_EQ(w.Value(), 0);
  EXPECT_EQ(w.Max(), 100);
  EXPECT_EQ(w.Min(), 0);
  EXPECT_EQ(w.Speed(), 2.0);
  EXPECT_EQ(w.Style(), vbsRight);
  EXPECT_EQ(w.Enabled(), VTrue);
  EXPECT_EQ(w.TargetValue(), 0);
  EXPECT_FALSE(w.Dragging());
  EXPECT_FALSE(w.tmDelay().Enabled());
  EXPECT_EQ(w.tmDelay().Interval(), 10);  // milliseconds
  EXPECT_EQ(host.MousePointer(), kOwnCursor);
  const auto cursor = FindAsset("VolumeButtonVer02/HandCursor.cur");
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(host.OwnCursor().data(), cursor.data()) << "the plain hand is the control's own";
  EXPECT_EQ(host.BackColor(), kButtonFace) << "the control never sets the background";

  EXPECT_TRUE(host.events.empty());
  EXPECT_TRUE(host.notices.empty());
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(host.refreshes, 0) << "the control never calls Refresh";
  host.Advance(1000);
  EXPECT_TRUE(host.events.empty()) << "no glide runs on a new control";
}

TEST(VolumeButtonVer02New, AccessorsReachEachPropertyByItsDispid) {
  const AccessorRow want[] = {
      {0x68030005, 0, 0},      // Enabled
      {0x68030004, 150, 0},    // Value: sets the target only
      {0x68030003, 80, 80},    // Max
      {0x68030002, -20, -20},  // Min
      {0x68030001, 4, 4},      // Style
      {0x68030000, 250, 100},  // Speed, clamped
  };
  Harness h;
  ExpectAccessorRows(VolumeButtonVer02::Accessors(), h.wedge, want);
  EXPECT_EQ(h.wedge.TargetValue(), 100) << "150 clamped to the Max of then";
  EXPECT_EQ(h.host.Width(), kShortTwips) << "Style 4 through its accessor";
}

// ---------------------------------------------------------------------------------------
// Sizes: fixed by Style, whatever the container asks for.

TEST(VolumeButtonVer02Size, StyleFixesTheSizeAndOtherValuesKeepIt) {
  struct Case {
    std::int32_t style;
    float width, height;  // twips, after the put
  };
  const Case cases[] = {
      {vbsMirrorRight, kLongTwips, kShortTwips},
      {vbsTop, kShortTwips, kLongTwips},
      {8, kShortTwips, kLongTwips},
      {vbsLeft, kLongTwips, kShortTwips},
      {-1, kLongTwips, kShortTwips},
      {vbsMirrorDown, kShortTwips, kLongTwips},
      {vbsDown, kShortTwips, kLongTwips},
      {vbsMirrorTop, kShortTwips, kLongTwips},
      {vbsMirrorLeft, kLongTwips, kShortTwips},
      {vbsRight, kLongTwips, kShortTwips},
  };
  Harness h;
  for (const Case& c : cases) {
    h.wedge.SetStyle(c.style);
    EXPECT_EQ(h.wedge.Style(), c.style) << "stored unchanged";
    EXPECT_EQ(h.host.Width(), c.width) << "style " << c.style;
    EXPECT_EQ(h.host.Height(), c.height) << "style " << c.style;
    EXPECT_EQ(h.host.surface().Width() * TwipsPerPixel, c.width);
  }
  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_TRUE(h.host.events.empty());
}

TEST(VolumeButtonVer02Size, ContainerSizingIsUndoneExceptOutsideTheEightStyles) {
  struct Case {
    std::int32_t style;
    float asked_width, asked_height;  // twips
    float width, height;              // twips
  };
  const Case cases[] = {
      {vbsRight, 3000, 3000, kLongTwips, kShortTwips},
      {vbsRight, 0, 0, kLongTwips, kShortTwips},
      {vbsDown, 750, 315, kShortTwips, kLongTwips},
      {8, 3000, 600, 3000, 600},
  };
  for (const Case& c : cases) {
    Harness h;
    h.wedge.SetStyle(c.style);
    h.host.SetExtent(c.asked_width, c.asked_height);
    EXPECT_EQ(h.host.Width(), c.width) << "style " << c.style;
    EXPECT_EQ(h.host.Height(), c.height) << "style " << c.style;
  }
}

// ---------------------------------------------------------------------------------------
// Setters: which redraw; none raises an event or sends a notice.

struct SetterCase {
  const char* name;
  std::function<void(VolumeButtonVer02&)> put;
  bool redraws;
};

class VolumeButtonVer02Setter : public ::testing::TestWithParam<SetterCase> {};

TEST_P(VolumeButtonVer02Setter, RedrawsOnlyWhereItSaysAndSendsNothing) {
  const SetterCase& c = GetParam();
  Harness h;
  EXPECT_EQ(Redraws(h, [&] { c.put(h.wedge); }), c.redraws);
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_EQ(h.host.refreshes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Puts, VolumeButtonVer02Setter,
    ::testing::Values(SetterCase{"Max", [](VolumeButtonVer02& w) { w.SetMax(50); }, true},
                      SetterCase{"Min", [](VolumeButtonVer02& w) { w.SetMin(-50); }, true},
                      SetterCase{"Style", [](VolumeButtonVer02& w) { w.SetStyle(vbsLeft); }, true},
                      SetterCase{"SameStyle", [](VolumeButtonVer02& w) { w.SetStyle(0); }, true},
                      SetterCase{"Value", [](VolumeButtonVer02& w) { w.SetValue(50); }, false},
                      SetterCase{"Speed", [](VolumeButtonVer02& w) { w.SetSpeed(50); }, false},
                      SetterCase{"Enabled", [](VolumeButtonVer02& w) { w.SetEnabled(VFalse); },
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Value: below Min becomes Min, then above Max becomes Max (so Max wins when Min > Max).
TEST(VolumeButtonVer02Value, PutClampsTheTargetToMinThenMaxAndStartsTheTimer) {
  struct Case {
    std::int32_t max, min, value, target;
  };
  const Case cases[] = {
      {100, 0, 150, 100}, {100, 0, -5, 0},  {100, 0, 37, 37},
      {5, 10, 7, 5},  // Min 10, Max 5: Max wins
      {5, 10, 20, 5},     {5, 10, -100, 5}, {kInt32Max, kInt32Min, kInt32Min, kInt32Min},
  };
  for (const Case& c : cases) {
    Harness h;
    h.wedge.SetMin(c.min);
    h.wedge.SetMax(c.max);
    const std::int32_t shown = h.wedge.Value();
    h.host.ClearRecords();
    h.wedge.SetValue(c.value);
    EXPECT_EQ(h.wedge.TargetValue(), c.target)
        << "Max " << c.max << " Min " << c.min << " Value " << c.value;
    EXPECT_EQ(h.wedge.Value(), shown) << "the shown value waits for the tick";
    EXPECT_TRUE(h.wedge.tmDelay().Enabled());
  }
}

TEST(VolumeButtonVer02Speed, PutHoldsItToZeroThroughHundred) {
  struct Case {
    double put, read;
  };
  const Case cases[] = {{250, 100}, {100, 100}, {37.5, 37.5}, {0, 0}, {-3, 0}, {kNaN, 0}, {2, 2}};
  Harness h;
  for (const Case& c : cases) {
    h.wedge.SetSpeed(c.put);
    EXPECT_EQ(h.wedge.Speed(), c.read) << "put " << c.put;
  }
}

// ---------------------------------------------------------------------------------------
// The bound puts pull the shown value into the new bound; the Max put first lowers Min
// by one when the two were equal.

TEST(VolumeButtonVer02Bounds, PutsPullTheShownValueButNotTheTarget) {
  struct Case {
    const char* name;
    std::function<void(VolumeButtonVer02&)> put;
    std::int32_t max, min, shown;
  };
  // From Max 100, Min 0, shown value 50 with a target of 60.
  const Case cases[] = {
      {"MaxBelowShown", [](VolumeButtonVer02& w) { w.SetMax(40); }, 40, 0, 40},
      {"MaxAboveShown", [](VolumeButtonVer02& w) { w.SetMax(70); }, 70, 0, 50},
      {"MaxBelowMin", [](VolumeButtonVer02& w) { w.SetMax(-10); }, -10, 0, -10},
      // The bounds were not equal before the put: Min stays, though they are now.
      {"MaxToMin", [](VolumeButtonVer02& w) { w.SetMax(0); }, 0, 0, 0},
      {"MinAboveShown", [](VolumeButtonVer02& w) { w.SetMin(55); }, 100, 55, 55},
      {"MinBelowShown", [](VolumeButtonVer02& w) { w.SetMin(-5); }, 100, -5, 50},
      {"MinAboveMax", [](VolumeButtonVer02& w) { w.SetMin(300); }, 100, 300, 300},
      // Min put to the value of Max: equal bounds, which the Min put leaves so.
      {"MinToMax", [](VolumeButtonVer02& w) { w.SetMin(100); }, 100, 100, 100},
  };
  for (const Case& c : cases) {
    Harness h;
    h.JumpTo(50);
    h.wedge.SetValue(60);
    h.host.MouseUp(kLeft, 0, 0, 0);  // stops the glide toward 60
    h.host.ClearRecords();
    c.put(h.wedge);
    EXPECT_EQ(h.wedge.Max(), c.max) << c.name;
    EXPECT_EQ(h.wedge.Min(), c.min) << c.name;
    EXPECT_EQ(h.wedge.Value(), c.shown) << c.name;
    EXPECT_EQ(h.wedge.TargetValue(), 60) << c.name;
    EXPECT_TRUE(h.host.events.empty()) << c.name << ": no ValueChange";
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
  }
}

TEST(VolumeButtonVer02Bounds, MaxPutWithEqualBoundsLowersMinFirst) {
  struct Case {
    std::int32_t bound;  // Min = Max before the put
    std::int32_t put;
    std::int32_t max, min;
  };
  const Case cases[] = {
      {50, 80, 80, 49},
      {50, 50, 50, 49},
      {50, 20, 20, 49},
      // Min cannot go lower: the bounds stay equal, with no overflow.
      {kInt32Min, kInt32Min, kInt32Min, kInt32Min},
      {kInt32Min, 0, 0, kInt32Min},
  };
  for (const Case& c : cases) {
    Harness h;
    h.wedge.SetMin(c.bound);
    h.wedge.SetMax(c.bound);  // the bounds were 100 and bound: none is lowered
    ASSERT_EQ(h.wedge.Max(), c.bound);
    ASSERT_EQ(h.wedge.Min(), c.bound);
    h.wedge.SetMax(c.put);
    EXPECT_EQ(h.wedge.Max(), c.max) << "bounds " << c.bound << " put " << c.put;
    EXPECT_EQ(h.wedge.Min(), c.min) << "bounds " << c.bound << " put " << c.put;
    EXPECT_TRUE(h.host.errors.empty());
  }
}

TEST(VolumeButtonVer02Bounds, MaxBelowTheShownValueInMidGlideLetsTheGlideGoOn) {
  Harness h;
  h.wedge.SetSpeed(10);
  h.wedge.SetValue(80);
  h.Ticks(4);
  ASSERT_EQ(h.ValueChanges(), (std::vector<std::int32_t>{10, 20, 30, 40}));
  h.host.ClearRecords();

  h.wedge.SetMax(30);
  EXPECT_EQ(h.wedge.Value(), 30) << "taken at once";
  EXPECT_TRUE(h.host.events.empty()) << "without ValueChange";
  EXPECT_EQ(h.wedge.TargetValue(), 80) << "the old target, above the new Max";

  // Steps of 3 now, on toward 80; the last 2 are shorter than a step.
  h.Ticks(20);
  std::vector<std::int32_t> want;
  for (int v = 33; v <= 78; v += 3) want.push_back(v);
  want.push_back(80);
  EXPECT_EQ(h.ValueChanges(), want);
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_FALSE(h.wedge.tmDelay().Enabled());
  EXPECT_EQ(h.wedge.Value(), 80);
}

// ---------------------------------------------------------------------------------------
// The pointer mapping: along the ramp the thumb's middle follows the pointer over 615
// twips; 750 is a fixed far end for the layouts with Max at the left or the top.

struct PressCase {
  std::int32_t style;
  float x, y;  // twips
  std::int32_t target;
};

TEST(VolumeButtonVer02Pointer, PressTargetsTheMappedValueClampedToTheRange) {
  const PressCase cases[] = {
      // Style 0: (X - 75) * 100 / 615.
      {vbsRight, 0, 150, 0},  // -12.2 -> -12, clamped to Min
      {vbsRight, 75, 150, 0},
      {vbsRight, 375, 150, 49},  // 48.78
      {vbsRight, 690, 150, 100},
      {vbsMirrorRight, 375, 0, 49},
      // Style 2: (750 - X - 60) * 100 / 615.
      {vbsLeft, 0, 150, 100},  // 112.2 -> 112, clamped to Max
      {vbsLeft, 75, 150, 100},
      {vbsLeft, 375, 150, 51},  // 51.22
      {vbsLeft, 690, 150, 0},
      {vbsMirrorLeft, 375, 0, 51},
      // Style 4: (750 - Y - 60) * 100 / 615; style 6: (Y - 75) * 100 / 615.
      {vbsTop, 150, 75, 100},
      {vbsTop, 150, 690, 0},
      {vbsMirrorTop, 0, 375, 51},
      {vbsDown, 150, 75, 0},
      {vbsDown, 150, 690, 100},
      {vbsMirrorDown, 0, 375, 49},
      // The other axis is not read.
      {vbsRight, 375, -9000, 49},
      {vbsTop, 9000, 75, 100},
      // Ties go to even: 6.15 twips a unit, so 75 + 6.15 * 2.5 = 90.375 gives 2.
      {vbsRight, 90.375f, 0, 2},
  };
  for (const PressCase& c : cases) {
    Harness h;
    h.wedge.SetStyle(c.style);
    h.host.MouseDown(kLeft, 0, c.x, c.y);
    EXPECT_EQ(h.wedge.TargetValue(), c.target)
        << "style " << c.style << " at " << c.x << ", " << c.y;
    EXPECT_TRUE(h.wedge.Dragging());
    EXPECT_TRUE(h.wedge.tmDelay().Enabled());
    EXPECT_TRUE(h.host.errors.empty());
  }
}

TEST(VolumeButtonVer02Pointer, ReversedBoundsLetMinWinOnThePointerAndMaxOnTheSetter) {
  Harness h;
  h.wedge.SetMin(10);
  h.wedge.SetMax(5);
  // (444 - 75) * (5 - 10) / 615 + 10 = 7 exactly: above Max 5, then below Min 10.
  h.host.MouseDown(kLeft, 0, 444, 150);
  EXPECT_EQ(h.wedge.TargetValue(), 10) << "mouse: Min wins";
  h.host.MouseUp(kLeft, 0, 444, 150);
  h.wedge.SetValue(7);
  EXPECT_EQ(h.wedge.TargetValue(), 5) << "setter: Max wins";
}

TEST(VolumeButtonVer02Pointer, FarOutsideAWideRangeMapsToAnEndWithoutError) {
  struct Case {
    float x;  // twips
    std::int32_t target;
  };
  const Case cases[] = {{1e9f, kInt32Max}, {-1e9f, kInt32Min}, {3e38f, kInt32Max}};
  for (const Case& c : cases) {
    Harness h;
    h.wedge.SetMin(kInt32Min);
    h.wedge.SetMax(kInt32Max);
    h.host.MouseDown(kLeft, 0, c.x, 0);
    EXPECT_EQ(h.wedge.TargetValue(), c.target) << c.x;
    EXPECT_TRUE(h.wedge.tmDelay().Enabled());
    EXPECT_TRUE(h.host.errors.empty());
  }
}

// ---------------------------------------------------------------------------------------
// Mouse handling while enabled: every event first, then the control acts on the
// arguments as the container's handler left them.

TEST(VolumeButtonVer02Mouse, PressRaisesMouseDownAndDragsOnlyWithTheLeftButton) {
  struct Case {
    std::int16_t button;
    bool drags;
  };
  const Case cases[] = {
      {kLeft, true}, {kRight, false}, {kNoButton, false}, {kLeft | kRight, false}};
  for (const Case& c : cases) {
    Harness h;
    h.host.MouseDown(c.button, 3, 690, 45);
    ASSERT_EQ(h.host.events.size(), 1u);
    EXPECT_EQ(h.host.events[0].id, kMouseDown);
    EXPECT_EQ(h.host.events[0].args, (std::vector<double>{double(c.button), 3, 690, 45}));
    EXPECT_EQ(h.wedge.Dragging(), c.drags) << "button " << c.button;
    EXPECT_EQ(h.wedge.tmDelay().Enabled(), c.drags);
    EXPECT_EQ(h.wedge.TargetValue(), c.drags ? 100 : 0);
    EXPECT_EQ(h.wedge.Value(), 0) << "the first tick moves it";
  }
}

TEST(VolumeButtonVer02Mouse, HandlersChangeTheArgumentsThatTheControlActsOn) {
  struct Case {
    const char* name;
    int event;
    std::size_t arg;
    double value;
    bool dragging;
    std::int32_t target;
  };
  const Case cases[] = {
      {"DownWithoutButton", kMouseDown, 0, 0, false, 0},
      {"DownMovedX", kMouseDown, 2, 375, true, 49},
      {"DownMovedYIsNotRead", kMouseDown, 3, 9000, true, 100},
  };
  for (const Case& c : cases) {
    Harness h;
    h.host.on_event = [&](int id, std::span<const EventArg> args) {
      if (id == c.event) args[c.arg].Set(c.value);
    };
    h.host.MouseDown(kLeft, 0, 690, 150);
    EXPECT_EQ(h.wedge.Dragging(), c.dragging) << c.name;
    EXPECT_EQ(h.wedge.TargetValue(), c.target) << c.name;
  }
}

TEST(VolumeButtonVer02Mouse, MovesRetargetWhileDraggingWithOrWithoutAButton) {
  Harness h;
  h.host.MouseMove(kNoButton, 0, 690, 150);
  EXPECT_EQ(h.wedge.TargetValue(), 0) << "not dragging: no retarget";
  EXPECT_FALSE(h.wedge.tmDelay().Enabled());
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor);

  h.host.MouseDown(kLeft, 0, 75, 150);
  h.host.MouseMove(kNoButton, 0, 690, 150);
  EXPECT_EQ(h.wedge.TargetValue(), 100);
  h.host.MouseMove(kRight, 0, 375, 150);
  EXPECT_EQ(h.wedge.TargetValue(), 49);
  EXPECT_EQ(h.host.EventsWithId(kMouseMove).size(), 3u);
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor);

  // A right release leaves the drag on; the left one ends it where the glide has got to.
  h.Ticks(3);
  h.host.MouseUp(kRight, 0, 375, 150);
  EXPECT_TRUE(h.wedge.Dragging());
  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, 375, 150);
  EXPECT_FALSE(h.wedge.Dragging());
  EXPECT_FALSE(h.wedge.tmDelay().Enabled());
  ASSERT_EQ(h.host.events.size(), 1u);
  EXPECT_EQ(h.host.events[0].id, kMouseUp);
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_EQ(h.wedge.Value(), 6);
  EXPECT_EQ(h.wedge.TargetValue(), 49);
  h.host.Advance(500);
  EXPECT_EQ(h.wedge.Value(), 6) << "stopped";

  h.host.MouseMove(kNoButton, 0, 690, 150);
  EXPECT_EQ(h.wedge.TargetValue(), 49) << "the drag is over";
}

// Only the setters, the life cycle and the glide ticks draw: the mouse handlers and the
// Resize handling leave the face as it was.
TEST(VolumeButtonVer02Mouse, HandlersAndResizeKeepTheLastDrawnFace) {
  struct Case {
    const char* name;
    std::function<void(HeadlessHost&)> act;
  };
  const Case cases[] = {
      {"Press", [](HeadlessHost& h) { h.MouseDown(kLeft, 0, 375, 150); }},
      {"MoveWhileDragging", [](HeadlessHost& h) { h.MouseMove(kLeft, 0, 375, 150); }},
      {"Release", [](HeadlessHost& h) { h.MouseUp(kLeft, 0, 690, 150); }},
      {"ContainerSizing", [](HeadlessHost& h) { h.SetExtent(3000, 3000); }},
  };
  for (const Case& c : cases) {
    Harness h;
    h.host.MouseDown(kLeft, 0, 690, 150);
    h.Ticks(5);
    EXPECT_FALSE(Redraws(h, [&] { c.act(h.host); })) << c.name;
  }
}

// Every move while dragging switches the timer on again, so a held thumb whose target
// does not change still ends a glide, with the notice, one tick after each move.
TEST(VolumeButtonVer02Mouse, HeldThumbEndsAGlideAfterEveryMove) {
  Harness h;
  h.wedge.SetSpeed(0);
  h.host.MouseDown(kLeft, 0, 690, 150);
  h.Ticks(1);
  ASSERT_EQ(h.wedge.Value(), 100);
  ASSERT_FALSE(h.wedge.tmDelay().Enabled());
  for (int move = 1; move <= 2; ++move) {
    h.host.ClearRecords();
    h.host.MouseMove(kLeft, 0, 700, 150);  // maps beyond Max: the same target
    EXPECT_TRUE(h.wedge.tmDelay().Enabled()) << "move " << move;
    h.Ticks(3);
    EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{100}) << "move " << move;
    EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"}) << "move " << move;
    EXPECT_FALSE(h.wedge.tmDelay().Enabled()) << "move " << move;
  }
}

// A move sets the pointer first, before its event and before Enabled turns it away.
TEST(VolumeButtonVer02Mouse, EveryMoveSetsThePointerBeforeItsEvent) {
  Harness h;
  h.wedge.SetEnabled(VFalse);
  h.host.MouseMove(kNoButton, 0, 375, 150);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);

  h.wedge.SetEnabled(VTrue);
  std::vector<std::int16_t> seen;  // the pointer inside the MouseMove handler
  h.host.on_event = [&](int id, std::span<const EventArg>) {
    if (id != kMouseMove) return;
    seen.push_back(h.host.MousePointer());
    h.wedge.SetEnabled(VFalse);
  };
  h.host.MouseMove(kNoButton, 0, 375, 150);
  EXPECT_EQ(seen, std::vector<std::int16_t>{kOwnCursor});
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor) << "disabling in the handler changes no pointer";
  h.host.MouseMove(kNoButton, 0, 375, 150);
  EXPECT_EQ(seen.size(), 1u) << "disabled: no event";
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
}

// Enabled is looked at before the event only: a handler that disables the control does
// not stop what the event was raised for.
TEST(VolumeButtonVer02Mouse, HandlerThatDisablesLetsTheControlActOnItsEvent) {
  struct Case {
    const char* name;
    int event;  // the event whose handler sets Enabled to False
    std::function<void(HeadlessHost&)> act;
    bool dragging;
    std::int32_t target;
    bool timer;
  };
  // From a drag pressed at X = 375 (target 49).
  const Case cases[] = {
      {"Press", kMouseDown, [](HeadlessHost& h) { h.MouseDown(kLeft, 0, 690, 150); }, true, 100,
       true},
      {"Move", kMouseMove, [](HeadlessHost& h) { h.MouseMove(kLeft, 0, 690, 150); }, true, 100,
       true},
      {"Release", kMouseUp, [](HeadlessHost& h) { h.MouseUp(kLeft, 0, 690, 150); }, false, 49,
       false},
  };
  for (const Case& c : cases) {
    Harness h;
    h.host.MouseDown(kLeft, 0, 375, 150);
    h.host.on_event = [&](int id, std::span<const EventArg>) {
      if (id == c.event) h.wedge.SetEnabled(VFalse);
    };
    c.act(h.host);
    EXPECT_EQ(h.host.EventsWithId(c.event).size(), c.event == kMouseDown ? 2u : 1u) << c.name;
    EXPECT_EQ(h.wedge.Enabled(), VFalse) << c.name;
    EXPECT_EQ(h.wedge.Dragging(), c.dragging) << c.name;
    EXPECT_EQ(h.wedge.TargetValue(), c.target) << c.name;
    EXPECT_EQ(h.wedge.tmDelay().Enabled(), c.timer) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// Disabled: presses and releases do nothing at all; moves only set the default pointer.

TEST(VolumeButtonVer02Disabled, RaisesNothingAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(HeadlessHost&)> act;
  };
  const Case cases[] = {
      {"LeftPress", [](HeadlessHost& h) { h.MouseDown(kLeft, 0, 690, 150); }},
      {"RightPress", [](HeadlessHost& h) { h.MouseDown(kRight, 0, 690, 150); }},
      {"Move", [](HeadlessHost& h) { h.MouseMove(kLeft, 0, 690, 150); }},
      {"LeftRelease", [](HeadlessHost& h) { h.MouseUp(kLeft, 0, 690, 150); }},
  };
  for (const Case& c : cases) {
    Harness h;
    h.wedge.SetValue(40);  // a glide under way, which a left release would stop
    h.wedge.SetEnabled(VFalse);
    h.host.ClearRecords();
    c.act(h.host);
    EXPECT_TRUE(h.host.events.empty()) << c.name;
    EXPECT_FALSE(h.wedge.Dragging()) << c.name;
    EXPECT_EQ(h.wedge.TargetValue(), 40) << c.name;
    EXPECT_TRUE(h.wedge.tmDelay().Enabled()) << c.name << ": the glide goes on";
    EXPECT_EQ(h.host.MousePointer(), c.name == std::string("Move") ? kDefaultPointer : kOwnCursor)
        << c.name;
  }
}

TEST(VolumeButtonVer02Disabled, SetFalseWhileHeldKeepsTheDragUntilAnEnabledRelease) {
  Harness h;
  h.host.MouseDown(kLeft, 0, 375, 150);  // target 49
  h.wedge.SetEnabled(VFalse);
  h.host.MouseMove(kLeft, 0, 690, 150);
  EXPECT_EQ(h.wedge.TargetValue(), 49) << "moves do not retarget while disabled";
  h.host.MouseUp(kLeft, 0, 690, 150);
  EXPECT_TRUE(h.wedge.Dragging()) << "the release is ignored";
  EXPECT_TRUE(h.wedge.tmDelay().Enabled());

  // 24 steps of 2 to 48; the rest of 1 is shorter than a step, so the 25th tick takes the
  // target and ends the glide.
  h.Ticks(30);
  EXPECT_EQ(h.wedge.Value(), 49);
  EXPECT_FALSE(h.wedge.tmDelay().Enabled()) << "the glide ends at the last target";
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});

  h.wedge.SetEnabled(VTrue);
  h.host.MouseMove(kNoButton, 0, 690, 150);
  EXPECT_EQ(h.wedge.TargetValue(), 100) << "retargets again, with no button held";
  EXPECT_TRUE(h.wedge.tmDelay().Enabled());
  h.host.MouseUp(kLeft, 0, 690, 150);
  EXPECT_FALSE(h.wedge.Dragging());
  h.host.MouseMove(kNoButton, 0, 75, 150);
  EXPECT_EQ(h.wedge.TargetValue(), 100);
}

// ---------------------------------------------------------------------------------------
// The glide

TEST(VolumeButtonVer02Glide, ValueFiftyStepsTwentyFiveTimesThenEndsWithTheNotice) {
  Harness h;
  struct Seen {
    std::int32_t value;
    bool redrawn;  // the face was drawn anew before the event
    std::size_t notices;
  };
  std::vector<Seen> seen;
  h.host.on_event = [&](int id, std::span<const EventArg> args) {
    if (id != kValueChange) return;
    seen.push_back(
        {static_cast<std::int32_t>(args[0].Get()), Drawn(h.host.surface()), h.host.notices.size()});
    h.host.SetBackColor(h.host.BackColor() == kContainerBack ? kButtonFace : kContainerBack);
  };
  h.host.SetBackColor(kContainerBack);  // cleared: only a redraw brings the ramp back

  h.wedge.SetValue(50);
  h.host.Advance(kTickMs - 1);
  EXPECT_TRUE(seen.empty()) << "the first tick comes after 10 ms";
  h.host.Advance(1 + 25 * kTickMs);
  ASSERT_EQ(seen.size(), 26u);
  for (int tick = 1; tick <= 25; ++tick) {
    EXPECT_EQ(seen[tick - 1].value, 2 * tick) << "tick " << tick;
    EXPECT_TRUE(seen[tick - 1].redrawn) << "tick " << tick;
    EXPECT_EQ(seen[tick - 1].notices, 0u) << "a step sends no notice";
  }
  EXPECT_EQ(seen[25].value, 50);
  EXPECT_TRUE(seen[25].redrawn);
  EXPECT_EQ(seen[25].notices, 1u) << "the notice goes out before the last ValueChange";
  EXPECT_FALSE(h.wedge.tmDelay().Enabled());
  h.host.Advance(1000);
  EXPECT_EQ(seen.size(), 26u);
  EXPECT_EQ(h.host.refreshes, 0);
}

struct GlideCase {
  const char* name;
  std::int32_t max, min;
  double speed;
  std::int32_t start, value;
  std::vector<std::int32_t> changes;
};

class VolumeButtonVer02GlideShape : public ::testing::TestWithParam<GlideCase> {};

TEST_P(VolumeButtonVer02GlideShape, StepsTowardTheTargetAndEndsWithTheNotice) {
  const GlideCase& c = GetParam();
  Harness h;
  h.JumpTo(c.start);
  h.wedge.SetMax(c.max);
  h.wedge.SetMin(c.min);
  h.wedge.SetSpeed(c.speed);
  h.host.ClearRecords();

  h.wedge.SetValue(c.value);
  for (std::size_t tick = 1; tick <= c.changes.size(); ++tick) {
    h.Ticks(1);
    ASSERT_EQ(h.ValueChanges().size(), tick) << "one ValueChange a tick";
    EXPECT_EQ(h.host.notices.size(), tick == c.changes.size() ? 1u : 0u) << "tick " << tick;
  }
  EXPECT_EQ(h.ValueChanges(), c.changes);
  EXPECT_FALSE(h.wedge.tmDelay().Enabled());
  h.host.Advance(500);
  EXPECT_EQ(h.ValueChanges(), c.changes);
  EXPECT_TRUE(h.host.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Glides, VolumeButtonVer02GlideShape,
    ::testing::Values(GlideCase{"SpeedZeroJumps", 100, 0, 0, 0, 73, {73}},
                      GlideCase{"NegativeSpeedStoredAsZero", 100, 0, -3, 0, 73, {73}},
                      GlideCase{"SpeedTwoFiftyStoredAsHundred", 100, 0, 250, 0, 100, {100, 100}},
                      GlideCase{"Downward", 100, 0, 2, 10, 4, {8, 6, 4, 4}},
                      GlideCase{"StepsRoundTiesToEven", 100, 0, 2.5, 0, 10, {2, 4, 6, 8, 10}},
                      GlideCase{"ValueEqualToShown", 100, 0, 2, 30, 30, {30}},
                      // Min 10, Max 5: the target is Max 5; the reversed range ends the
                      // glide at once there instead of running away from it.
                      GlideCase{"ReversedRangeEndsAtOnce", 5, 10, 2, 3, 7, {5}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty range has no step: the glide ends at the next tick, at the target, and the
// timer stops (no tick that fails again and again).
TEST(VolumeButtonVer02Glide, EmptyRangeEndsTheGlideAtOnce) {
  const auto bag = BagOf({{"Max", Variant::I4(50)}, {"Min", Variant::I4(50)}});
  Harness h(&bag);
  ASSERT_EQ(h.wedge.Value(), 0);
  h.wedge.SetValue(7);  // clamped to 50
  h.Ticks(1);
  EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{50});
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_FALSE(h.wedge.tmDelay().Enabled());

  // A glide under way when the range becomes empty ends at the next tick too.
  Harness g;
  g.wedge.SetValue(80);
  g.Ticks(2);
  g.wedge.SetMin(100);  // Min = Max = 100, the shown value pulled up to 100
  g.host.ClearRecords();
  g.Ticks(1);
  EXPECT_EQ(g.ValueChanges(), std::vector<std::int32_t>{80}) << "the target, as it stands";
  EXPECT_FALSE(g.wedge.tmDelay().Enabled());
  g.host.Advance(500);
  EXPECT_EQ(g.ValueChanges().size(), 1u);
  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_TRUE(g.host.errors.empty());
}

TEST(VolumeButtonVer02Glide, SpeedTwoFiftyFromTheBagStaysAndEndsAtOnce) {
  const auto bag = BagOf({{"Speed", Variant::R8(250)}});
  Harness h(&bag);
  EXPECT_EQ(h.wedge.Speed(), 250.0);
  h.wedge.SetValue(60);
  h.Ticks(1);
  EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{60});
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_FALSE(h.wedge.tmDelay().Enabled());
}

TEST(VolumeButtonVer02Glide, ValueChangeHandlerThatAssignsChangesTheShownValue) {
  Harness h;
  int calls = 0;
  h.host.on_event = [&](int id, std::span<const EventArg> args) {
    if (id == kValueChange && ++calls == 1) args[0].Set(40);
  };
  h.wedge.SetValue(50);
  h.Ticks(1);
  EXPECT_EQ(h.wedge.Value(), 40);
  h.Ticks(1);
  EXPECT_EQ(h.wedge.Value(), 42) << "the glide goes on from where the handler put it";
}

TEST(VolumeButtonVer02Glide, RemainingDistanceBeyondThirtyTwoBitsStillSteps) {
  Harness h;
  h.wedge.SetMin(kInt32Min);
  h.wedge.SetMax(kInt32Max);
  h.JumpTo(kInt32Min);
  h.wedge.SetValue(kInt32Max);
  h.Ticks(1);
  // step = 4294967295 * 2 / 100 = 85899345.9
  EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{kInt32Min + 85899346});
  EXPECT_TRUE(h.wedge.tmDelay().Enabled());
  EXPECT_TRUE(h.host.errors.empty());
}

// Style outside the eight: nothing drawn, but the glide and the drag go on.
TEST(VolumeButtonVer02Glide, StyleOutsideTheEightStillGlidesAndKeepsTheTargetOnMoves) {
  for (const std::int32_t style : {8, -1}) {
    Harness h;
    h.host.MouseDown(kLeft, 0, 375, 150);  // target 49
    h.wedge.SetStyle(style);
    h.wedge.SetMax(30);  // below the target
    h.Ticks(2);
    h.host.ClearRecords();
    h.host.MouseMove(kLeft, 0, 690, 150);
    EXPECT_EQ(h.wedge.TargetValue(), 30) << "style " << style << ": the old target, clamped";
    EXPECT_TRUE(h.wedge.tmDelay().Enabled());
    h.Ticks(1);
    EXPECT_EQ(h.ValueChanges().size(), 1u) << "style " << style;
    EXPECT_TRUE(h.host.errors.empty());
  }
}

// ---------------------------------------------------------------------------------------
// The property bag

TEST(VolumeButtonVer02Save, NewControlWritesNoKey) { ExpectNewControlWritesNoKey<Harness>(); }

TEST(VolumeButtonVer02Save, WritesEveryChangedPropertyInOrderButNeverTheValue) {
  Harness h;
  h.wedge.SetMax(200);
  h.wedge.SetMin(10);
  h.wedge.SetStyle(vbsMirrorDown);
  h.wedge.SetSpeed(2.5);
  h.wedge.SetEnabled(VFalse);
  h.JumpTo(150);

  const std::vector<BagEntry> want = {
      {"Max", VarType::I4, 200},   {"Min", VarType::I4, 10},      {"Style", VarType::I4, 7},
      {"Speed", VarType::R8, 2.5}, {"Enabled", VarType::Bool, 0},
  };
  const MemoryPropertyBag bag = h.host.Save();
  ASSERT_TRUE(BagHolds(bag, want));

  Harness r(&bag);
  EXPECT_EQ(r.wedge.Max(), 200);
  EXPECT_EQ(r.wedge.Min(), 10);
  EXPECT_EQ(r.wedge.Style(), vbsMirrorDown);
  EXPECT_EQ(r.wedge.Speed(), 2.5);
  EXPECT_EQ(r.wedge.Enabled(), VFalse);
  EXPECT_EQ(r.wedge.Value(), 0) << "the value does not survive a save";
  EXPECT_EQ(r.wedge.TargetValue(), 0);
  EXPECT_EQ(r.host.Width(), kShortTwips);
  EXPECT_EQ(r.host.Height(), kLongTwips);
  EXPECT_TRUE(r.creation_errors.empty());
}

TEST(VolumeButtonVer02Save, WritesOnlyTheKeysThatDifferFromTheirDefaults) {
  const SavedKeysCase<Harness> cases[] = {
      {"ValueOnly", [](Harness& h) { h.JumpTo(50); }, {}},
      {"SpeedTwoAsFloat", [](Harness& h) { h.wedge.SetSpeed(2.0); }, {}},
      {"SpeedZero", [](Harness& h) { h.wedge.SetSpeed(0); }, {"Speed"}},
      {"StyleNine", [](Harness& h) { h.wedge.SetStyle(9); }, {"Style"}},
      {"MinAndMax",
       [](Harness& h) {
         h.wedge.SetMin(-5);
         h.wedge.SetMax(5);
       },
       {"Max", "Min"}},
  };
  for (const SavedKeysCase<Harness>& c : cases) ExpectSavesTheKeys(c);
}

TEST(VolumeButtonVer02Restore, TakesValuesAsFoundThenResizesAndRedraws) {
  Harness h;
  h.wedge.SetValue(30);
  h.host.MouseUp(kLeft, 0, 0, 0);  // a target, with the glide stopped
  h.host.ClearRecords();

  const auto bag = BagOf({{"Max", Variant::I4(5)},
                          {"Min", Variant::I4(10)},
                          {"Style", Variant::I4(vbsDown)},
                          {"Speed", Variant::R8(-3)},
                          {"Enabled", Variant::Bool(VFalse)}});
  EXPECT_TRUE(Redraws(h, [&] { h.host.Guard([&] { h.wedge.ReadProperties(bag); }); }));
  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_EQ(h.wedge.Max(), 5);
  EXPECT_EQ(h.wedge.Min(), 10);
  EXPECT_EQ(h.wedge.Style(), vbsDown);
  EXPECT_EQ(h.wedge.Speed(), -3.0);
  EXPECT_EQ(h.wedge.Enabled(), VFalse);
  EXPECT_EQ(h.host.Width(), kShortTwips) << "the Resize handling";
  EXPECT_EQ(h.host.Height(), kLongTwips);
  EXPECT_EQ(h.wedge.Value(), 0) << "not clamped into the range";
  EXPECT_EQ(h.wedge.TargetValue(), 30) << "not touched";
  EXPECT_FALSE(h.wedge.tmDelay().Enabled()) << "no glide starts";
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.host.notices.empty());
}

TEST(VolumeButtonVer02Restore, MinTenShowsValueZeroUntilValueIsSet) {
  const auto bag = BagOf({{"Min", Variant::I4(10)}});
  Harness h(&bag);
  EXPECT_EQ(h.wedge.Value(), 0);
  EXPECT_EQ(h.wedge.TargetValue(), 0);
  h.host.Advance(500);
  EXPECT_EQ(h.wedge.Value(), 0) << "nothing glides by itself";
  h.wedge.SetValue(0);  // clamped to Min
  EXPECT_EQ(h.wedge.TargetValue(), 10);
  h.Ticks(1);
  EXPECT_EQ(h.ValueChanges(), std::vector<std::int32_t>{2}) << "step (100 - 10) * 2 / 100 = 1.8";
}

}  // namespace
}  // namespace qbx
