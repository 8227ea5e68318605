// Checks that hold alike for the sliders built on the shared slider code (HorSliderVer01,
// VertSliderVer01, HorSliderVer02, VertSliderVer02; the property bag checks also for
// VolumeButtonVer02), written once and run by each control's tests with that control's
// own sizes, DISPIDs, keys and mouse positions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/Assets.h"
#include "tests/sliders/SliderHarness.h"

namespace qbx::slider_test {

// ---------------------------------------------------------------------------------------
// The new control

// What a new control of class T shows its container.
struct NewSlider {
  float width, height;       // twips
  int width_px, height_px;   // pixels
  std::int16_t pointer;      // MousePointer before the first move
  const char* cursor_asset;  // the control's own cursor, below assets/
};

// A new control holds the defaults every slider shares, those of its own design (checked
// by own_defaults), the size and pointer it is given, and sends nothing, not even later.
template <class T>
void ExpectNewSlider(const NewSlider& want, const std::function<void(const T&)>& own_defaults) {
  HeadlessHost host;
  auto& s = host.Create<T>();
  EXPECT_EQ(host.Width(), want.width);
  EXPECT_EQ(host.Height(), want.height);
  EXPECT_EQ(host.surface().Width(), want.width_px);
  EXPECT_EQ(host.surface().Height(), want.height_px);
  EXPECT_EQ(s.Value(), 0);
  EXPECT_EQ(s.Max(), 100);
  EXPECT_EQ(s.Min(), 0);
  EXPECT_EQ(s.Speed(), 2.0);
  EXPECT_EQ(s.Border(), abbLowered);
  EXPECT_EQ(s.BorderColor(), 0u);
  EXPECT_EQ(s.BackColor(), kButtonFace);
  EXPECT_EQ(s.Enabled(), VTrue);
  EXPECT_EQ(s.TargetValue(), 0);
  EXPECT_FALSE(s.Dragging());
  EXPECT_FALSE(s.tmDelay().Enabled());
  EXPECT_EQ(s.tmDelay().Interval(), 10);  // milliseconds
  own_defaults(s);
  EXPECT_EQ(host.MousePointer(), want.pointer);
  const auto cursor = FindAsset(want.cursor_asset);
  ASSERT_FALSE(cursor.empty()) << want.cursor_asset;
  EXPECT_EQ(host.OwnCursor().data(), cursor.data()) << "the cursor is the control's own";
  EXPECT_TRUE(host.events.empty());
  EXPECT_TRUE(host.notices.empty());
  EXPECT_TRUE(host.errors.empty());
  host.Advance(1000);
  EXPECT_TRUE(host.events.empty()) << "no glide runs on a new control";
}

// ---------------------------------------------------------------------------------------
// Sizing

// An extent the container asks for and the one the control keeps, twips.
struct ExtentCase {
  float asked_width, asked_height;
  float width, height;
};

// The container asks for an extent; the control keeps the one given, in whole pixels, and
// its Resize handling ends with a redraw.
template <class H>
void ExpectKeptExtent(H& h, const ExtentCase& c) {
  SCOPED_TRACE(::testing::Message() << "asked " << c.asked_width << " x " << c.asked_height);
  h.host.SetExtent(c.asked_width, c.asked_height);
  EXPECT_EQ(h.host.Width(), c.width);
  EXPECT_EQ(h.host.Height(), c.height);
  EXPECT_EQ(h.host.surface().Width() * kTwipsPerPixel, c.width);
  EXPECT_EQ(h.host.surface().Height() * kTwipsPerPixel, c.height);
  EXPECT_GE(h.host.refreshes, 1) << "the Resize handling ends with a redraw";
  EXPECT_TRUE(h.host.errors.empty());
}

// The extent a bar slider keeps for the size of its thumb.
struct SizeCase {
  const char* name;
  float asked_width, asked_height;  // twips
  std::int32_t slider_size;
  float width, height;  // twips
};

template <class H>
void ExpectThumbSizeAndExtentKept(const SizeCase& c) {
  H h;
  h.slider.SetSliderSize(c.slider_size);
  ExpectKeptExtent(h, {c.asked_width, c.asked_height, c.width, c.height});
}

// ---------------------------------------------------------------------------------------
// The interface by DISPID

struct DispidCase {
  const char* name;
  std::int32_t dispid;
  double new_value;  // what a new control's get returns
  double put;        // a value the put stores as it is
};

// The control lists accessor_count accessors; each case's property has a get and a put,
// reads its default and reads back what was put.
template <class H>
void ExpectDispidsReadDefaultsAndStorePuts(std::size_t accessor_count,
                                           const std::vector<DispidCase>& cases) {
  using C = std::remove_reference_t<decltype(std::declval<H&>().slider)>;
  const auto accessors = C::Accessors();
  EXPECT_EQ(accessors.size(), accessor_count);
  for (const DispidCase& c : cases) {
    SCOPED_TRACE(c.name);
    H h;
    const Accessor* a = FindAccessor(accessors, c.dispid);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->get, nullptr);
    ASSERT_NE(a->put, nullptr);
    EXPECT_EQ(a->get(h.slider), c.new_value);
    a->put(h.slider, c.put);
    EXPECT_EQ(a->get(h.slider), c.put);
  }
}

// Value put by its DISPID above Max sets the target to Max; the get returns the shown
// value, which moves with the first tick.
template <class H>
void ExpectValueDispidSetsTheTargetAndGetsTheShownValue(std::int32_t dispid) {
  using C = std::remove_reference_t<decltype(std::declval<H&>().slider)>;
  H h;
  const Accessor* a = FindAccessor(C::Accessors(), dispid);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->get, nullptr);
  ASSERT_NE(a->put, nullptr);
  a->put(h.slider, 500);
  EXPECT_EQ(h.slider.TargetValue(), 100);
  EXPECT_EQ(a->get(h.slider), 0) << "the shown value waits for the glide";
  h.Ticks(1);
  EXPECT_EQ(a->get(h.slider), 2);
}

// ---------------------------------------------------------------------------------------
// Setters

template <class C>
struct SetterCase {
  const char* name;
  std::function<void(C&)> put;
  int refreshes;
};

// The puts every slider has: those that draw redraw once, the others not at all.
template <class C>
std::vector<SetterCase<C>> SharedSetterCases() {
  return {
      {"Max", [](C& s) { s.SetMax(50); }, 1},
      {"Min", [](C& s) { s.SetMin(-50); }, 1},
      {"BorderColor", [](C& s) { s.SetBorderColor(0xFF); }, 1},
      {"BackColor", [](C& s) { s.SetBackColor(0x123456); }, 1},
      {"Border", [](C& s) { s.SetBorder(abbRaised); }, 1},
      {"Value", [](C& s) { s.SetValue(50); }, 0},
      {"Speed", [](C& s) { s.SetSpeed(50); }, 0},
      {"Enabled", [](C& s) { s.SetEnabled(VFalse); }, 0},
  };
}

// The put redraws as often as the case says, raises no event, sends no notice and leaves
// the shown value where it was.
template <class H, class C>
void ExpectSetterRedrawsOnlyWhereItDraws(const SetterCase<C>& c) {
  SCOPED_TRACE(c.name);
  H h;
  c.put(h.slider);
  EXPECT_EQ(h.host.refreshes, c.refreshes);
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_EQ(h.slider.Value(), 0) << "no setter moves the shown value";
}

// ---------------------------------------------------------------------------------------
// Value

struct ValueClampCase {
  std::int32_t max, min, value, target;
};

// The put sets the target (above Max becomes Max, then below Min becomes Min) and starts
// the timer; the shown value waits for the next tick and nothing is redrawn.
template <class H>
void ExpectValuePutClampsTheTarget(const ValueClampCase& c) {
  SCOPED_TRACE(::testing::Message() << "Max " << c.max << " Min " << c.min << " Value " << c.value);
  H h;
  h.slider.SetMax(c.max);
  h.slider.SetMin(c.min);
  h.host.ClearRecords();
  h.slider.SetValue(c.value);
  EXPECT_EQ(h.slider.TargetValue(), c.target);
  EXPECT_EQ(h.slider.Value(), 0) << "the shown value waits for the tick";
  EXPECT_TRUE(h.slider.tmDelay().Enabled());
  EXPECT_EQ(h.host.refreshes, 0);
}

// ---------------------------------------------------------------------------------------
// The pointer mapping along a slider's axis

// Where a slider's pointer mapping lies: its axis, its thickness across it and the mouse
// positions, twips, that the mapping tests use.
struct Axis {
  bool vertical;    // the value grows upward, else to the right
  float thickness;  // the extent across the axis
  float across;     // any position across the axis: the mapping never reads it
  float min_end;    // the position along the axis that maps to Min
  float max_end;    // the position along the axis that maps to Max (on 1500 twips)
  // The mouse position for a place along the axis and one across it.
  std::pair<float, float> At(float along_twips, float across_twips) const {
    return vertical ? std::pair{across_twips, along_twips} : std::pair{along_twips, across_twips};
  }
  std::pair<float, float> At(float along_twips) const { return At(along_twips, across); }
};

// A place along the axis of a control of some length and range, and the value it maps to.
struct MapCase {
  const char* name;
  float length;  // twips along the axis
  std::int32_t max, min;
  float along;  // twips: from the left edge, or above the bottom edge
  std::int32_t target;
};

// Far off the control across the axis: still mapped by the place along it alone.
constexpr float kFarAcrossTwips = 5000;

// A press at the case's place targets its value; a move away and back, far off across the
// axis, targets it again.
template <class H>
void ExpectPressAndMoveTargetTheMappedValue(const Axis& axis, const MapCase& c) {
  H h(nullptr,
      axis.vertical ? std::pair{axis.thickness, c.length} : std::pair{c.length, axis.thickness});
  ASSERT_EQ(axis.vertical ? h.host.Height() : h.host.Width(), c.length);
  h.slider.SetMax(c.max);
  h.slider.SetMin(c.min);
  const auto [x, y] = axis.At(c.along);
  h.host.MouseDown(kLeft, 0, x, y);
  EXPECT_EQ(h.slider.TargetValue(), c.target) << "press";
  const auto [min_x, min_y] = axis.At(axis.min_end);
  h.host.MouseMove(kLeft, 0, min_x, min_y);
  const auto [far_x, far_y] = axis.At(c.along, kFarAcrossTwips);
  h.host.MouseMove(kLeft, 0, far_x, far_y);
  EXPECT_EQ(h.slider.TargetValue(), c.target) << "move";
  EXPECT_TRUE(h.host.errors.empty());
}

// The container's MouseDown and MouseMove handlers change the place along the axis; the
// control targets the value of the changed place.
template <class H>
void ExpectMouseHandlersThatChangeThePlaceMoveTheTarget(const Axis& axis) {
  H h;
  const int along_arg = axis.vertical ? 3 : 2;
  h.host.on_event = [&](int id, std::span<const EventArg> args) {
    if (id == kMouseDown) args[along_arg].Set(axis.max_end);
    if (id == kMouseMove) args[along_arg].Set(750);  // twips: the middle
  };
  const auto [x, y] = axis.At(axis.min_end);
  h.host.MouseDown(kLeft, 0, x, y);
  EXPECT_EQ(h.slider.TargetValue(), 100);
  h.host.MouseMove(kLeft, 0, x, y);
  EXPECT_EQ(h.slider.TargetValue(), 50);
}

// ---------------------------------------------------------------------------------------
// The pointer, the glide, the press

// The pointer stays the default through a press and a release, and the first move shows
// the control's own cursor when enabled, the arrow when not.
template <class H>
void ExpectDefaultPointerUntilTheFirstMove(const Axis& axis) {
  const auto [x, y] = axis.At(700);  // twips
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(::testing::Message() << "enabled " << enabled);
    H h;
    h.slider.SetEnabled(ToVBool(enabled));
    EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
    h.host.MouseDown(kLeft, 0, x, y);
    h.host.MouseUp(kLeft, 0, x, y);
    EXPECT_EQ(h.host.MousePointer(), kDefaultPointer) << "a press and a release choose none";
    h.host.MouseMove(kNoButton, 0, x, y);
    EXPECT_EQ(h.host.MousePointer(), enabled ? kOwnCursor : kArrowPointer);
  }
}

// Value 50 from 0 at Speed 2: a step of 2 a tick, each redrawn, then on the 26th tick the
// end with the notice.
template <class H>
void ExpectValueFiftyGlidesInTwentyFiveStepsThenEnds() {
  H h;
  h.slider.SetValue(50);
  h.Ticks(25);
  std::vector<std::int32_t> steps;
  for (int i = 1; i <= 25; ++i) steps.push_back(2 * i);
  EXPECT_EQ(h.ValueChanges(), steps);
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_EQ(h.host.refreshes, 25);
  h.Ticks(1);
  steps.push_back(50);
  EXPECT_EQ(h.ValueChanges(), steps);
  EXPECT_EQ(h.host.notices, std::vector<std::string>{"Value"});
  EXPECT_EQ(h.host.refreshes, 26);
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
}

// A press with each button, enabled or not, on a control gliding toward 50 raises
// MouseDown; only an enabled left press drags (toward Max). A left release then stops the
// glide where it is, with one redraw and no notice.
template <class H>
void ExpectOnlyAnEnabledLeftPressDragsAndALeftReleaseStopsTheGlide(const Axis& axis) {
  struct Case {
    std::int16_t button;
    bool enabled, drags;
  };
  const Case cases[] = {{kLeft, true, true}, {kRight, true, false}, {kLeft, false, false}};
  const auto [x, y] = axis.At(axis.max_end);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "button " << c.button << " enabled " << c.enabled);
    H h;
    h.slider.SetEnabled(ToVBool(c.enabled));
    h.slider.SetValue(50);  // a glide started by Value
    h.host.MouseDown(c.button, 0, x, y);
    ASSERT_EQ(h.host.events.size(), 1u);
    EXPECT_EQ(h.host.events[0].id, kMouseDown);
    EXPECT_EQ(h.slider.Dragging(), c.drags);
    EXPECT_EQ(h.slider.TargetValue(), c.drags ? 100 : 50);
    h.Ticks(3);
    h.host.ClearRecords();
    h.host.MouseUp(kLeft, 0, x, y);
    EXPECT_FALSE(h.slider.Dragging());
    EXPECT_FALSE(h.slider.tmDelay().Enabled());
    EXPECT_EQ(h.host.refreshes, 1);
    EXPECT_TRUE(h.host.notices.empty());
    EXPECT_EQ(h.slider.Value(), 6);
  }
}

// ---------------------------------------------------------------------------------------
// The property bag

template <class H>
void ExpectNewControlWritesNoKey() {
  H h;
  EXPECT_TRUE(h.host.Save().Empty()) << h.host.Save().ToText();
}

// A change to a new control and the keys it saves: those of the values that differ from
// their defaults, in their order.
template <class H>
struct SavedKeysCase {
  const char* name;
  std::function<void(H&)> change;
  std::vector<std::string> keys;
};

template <class H>
void ExpectSavesTheKeys(const SavedKeysCase<H>& c) {
  SCOPED_TRACE(c.name);
  H h;
  c.change(h);
  EXPECT_EQ(KeysOf(h.host.Save()), c.keys);
}

// Changes every value the sliders share (and the control's own ones by change_own), then
// the bag holds exactly want; a control restored from it takes every value back (its own
// ones checked by check_own) without an error.
template <class H>
void ExpectSavesEveryChangedValueAndRestoresIt(const std::vector<BagEntry>& want,
                                               const std::function<void(H&)>& change_own,
                                               const std::function<void(H&)>& check_own) {
  H h;
  h.JumpTo(50);
  h.slider.SetMax(200);
  h.slider.SetMin(10);
  h.slider.SetSpeed(2.5);
  h.slider.SetBorderColor(0xFF);
  h.slider.SetBorder(abbRaised);
  h.slider.SetEnabled(VFalse);
  h.slider.SetBackColor(kWindowBackground);
  change_own(h);
  const MemoryPropertyBag bag = h.host.Save();
  ASSERT_TRUE(BagHolds(bag, want));

  H r(&bag);
  EXPECT_EQ(r.slider.Value(), 50);
  EXPECT_EQ(r.slider.Max(), 200);
  EXPECT_EQ(r.slider.Min(), 10);
  EXPECT_EQ(r.slider.Speed(), 2.5);
  EXPECT_EQ(r.slider.BorderColor(), 0xFFu);
  EXPECT_EQ(r.slider.Border(), abbRaised);
  EXPECT_EQ(r.slider.Enabled(), VFalse);
  EXPECT_EQ(r.slider.BackColor(), kWindowBackground);
  check_own(r);
  EXPECT_TRUE(r.creation_errors.empty());
}

}  // namespace qbx::slider_test
