// VertSliderVer02: the new control, its fixed width, the interface by DISPID with Border
// and SliderBackColor in each other's slots against HorSliderVer02, the upward mouse
// coordinates and the 105 / 210 pointer mapping, the first pointer, the property bag, and
// every pixel of the face: the upright groove of each Border and the thumb's window.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sliders/HorSliderVer02.h"
#include "sliders/VertSliderVer02.h"
#include "tests/SliderHarness.h"

namespace qbx {
namespace {

using namespace slider_test;
using H = SliderHarness<VertSliderVer02>;
using C = VertSliderVer02;

// At 15 twips a pixel the control is 15 pixels wide and, when new, 100 high. The mapping and thumb
// rows expected below are worked out from this height of 1500.
constexpr float kWidthTwips = 225;
constexpr float kNewHeightTwips = 1500;
constexpr float kAnyXTwips = 100;          // the mapping never reads X
constexpr OLE_COLOR kGroove = 0x0000C000;  // a green groove, told apart from the defaults

// ---------------------------------------------------------------------------------------
// The new control

TEST(VertSliderVer02New, IsFifteenByHundredPixelsWithItsDefaultsAndTheDefaultPointer) {
  HeadlessHost host;
  auto& s = host.Create<VertSliderVer02>();
  EXPECT_EQ(host.Width(), kWidthTwips);
  EXPECT_EQ(host.Height(), kNewHeightTwips);
  EXPECT_EQ(host.surface().Width(), 15);    // pixels
  EXPECT_EQ(host.surface().Height(), 100);  // pixels
  EXPECT_EQ(s.Value(), 0);
  EXPECT_EQ(s.Max(), 100);
  EXPECT_EQ(s.Min(), 0);
  EXPECT_EQ(s.Speed(), 2.0);
  EXPECT_EQ(s.BorderColor(), 0u);
  EXPECT_EQ(s.BackColor(), kButtonFace);
  EXPECT_EQ(s.SliderBackColor(), kWindowBackground);
  EXPECT_EQ(s.Border(), abbLowered);
  EXPECT_EQ(s.Enabled(), VTrue);
  EXPECT_FALSE(s.tmDelay().Enabled());
  EXPECT_EQ(s.tmDelay().Interval(), 10);  // milliseconds
  EXPECT_EQ(host.MousePointer(), kDefaultPointer);
  // The comparison is of addresses, so the host must hold the asset's own bytes and not an equal
  // copy. The check for an empty asset comes first because two missing cursors could otherwise
  // compare equal.
  const auto cursor = FindAsset("VertSliderVer02/HandCursor.cur");
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(host.OwnCursor().data(), cursor.data());
  EXPECT_TRUE(host.events.empty());
  EXPECT_TRUE(host.errors.empty());
}

// The width asked for is ignored, and a height below 480 twips (32 pixels) is raised to 480. That
// minimum keeps Height - 210, the divisor of the pointer mapping, at 270 or more.
TEST(VertSliderVer02Size, KeepsItsWidthAndAMinimumHeight) {
  struct Case {
    float asked_width, asked_height, width, height;  // twips
  };
  const Case cases[] = {{600, 1500, 225, 1500},
                        {225, 400, 225, 480},
                        {100, 480, 225, 480},
                        {0, 0, 225, 480},
                        {15, 3000, 225, 3000}};
  for (const Case& c : cases) {
    H h;
    h.host.SetExtent(c.asked_width, c.asked_height);
    EXPECT_EQ(h.host.Width(), c.width) << c.asked_width << " x " << c.asked_height;
    EXPECT_EQ(h.host.Height(), c.height) << c.asked_width << " x " << c.asked_height;
    EXPECT_GE(h.host.refreshes, 1);
  }
}

// ---------------------------------------------------------------------------------------
// The interface

TEST(VertSliderVer02Interface, ReadsItsDefaultsAndStoresPutsByDispid) {
  struct Case {
    const char* name;
    std::int32_t dispid;
    double new_value, put;
  };
  // Each put differs from the default, so a put that stores nothing is noticed. Border takes 7,
  // which is none of the named styles, and must return it unchanged.
  const Case cases[] = {
      {"Enabled", 0x68030008, -1, 0},
      {"Max", 0x68030006, 100, 250},
      {"Min", 0x68030005, 0, -20},
      {"Speed", 0x68030004, 2, 12.5},
      {"BorderColor", 0x68030003, 0, 0x0000FF},
      {"BackColor", 0x68030002, static_cast<double>(kButtonFace), 0x123456},
      {"SliderBackColor", 0x68030001, static_cast<double>(kWindowBackground), 0x00C000},
      {"Border", 0x68030000, 2, 7},
  };
  const auto accessors = C::Accessors();
  // Eight properties are in the table and the ninth is Value, which is tested apart because its
  // put sets a target instead of the shown value.
  EXPECT_EQ(accessors.size(), 9u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new control for each row, so that a default is read before any other row's put could have
    // touched it.
    H h;
    const Accessor* a = FindAccessor(accessors, c.dispid);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->get, nullptr);
    ASSERT_NE(a->put, nullptr);
    EXPECT_EQ(a->get(h.slider), c.new_value);
    a->put(h.slider, c.put);
    EXPECT_EQ(a->get(h.slider), c.put);
  }
  H h;
  const Accessor* value = FindAccessor(accessors, 0x68030007);
  ASSERT_NE(value, nullptr);
  ASSERT_NE(value->put, nullptr);
  // The put is clamped to the range: 500 with Max 100 gives the target 100.
  value->put(h.slider, 500);
  EXPECT_EQ(h.slider.TargetValue(), 100);
}

TEST(VertSliderVer02Interface, BorderAndSliderBackColorTradeDispidsWithHorSliderVer02) {
  EXPECT_EQ(VertSliderVer02::DispidSliderBackColor, HorSliderVer02::DispidBorder);
  EXPECT_EQ(VertSliderVer02::DispidBorder, HorSliderVer02::DispidSliderBackColor);
  H h;
  // After each put the other property is read too. If the two accessors were exchanged, the green
  // would land in Border and SliderBackColor would keep its default.
  FindAccessor(C::Accessors(), 0x68030001)->put(h.slider, kGroove);
  EXPECT_EQ(h.slider.SliderBackColor(), kGroove);
  EXPECT_EQ(h.slider.Border(), abbLowered);
  FindAccessor(C::Accessors(), 0x68030000)->put(h.slider, abbNone);
  EXPECT_EQ(h.slider.Border(), abbNone);
  EXPECT_EQ(h.slider.SliderBackColor(), kGroove);
}

// ---------------------------------------------------------------------------------------
// The upward coordinates and the pointer mapping:
// round((Y - 105) * (Max - Min) / (Height - 210) + Min), then clamped.

TEST(VertSliderVer02Coordinates, MouseDownHandlerSeesYFromTheBottomAndTheControlActsOnIt) {
  struct Case {
    double pixel_row;  // from the top
    float y;           // twips: 1500 less the distance from the top edge
    std::int32_t target;
  };
  // Y is 1500 - 15 * row. Row 50 gives 750, and (750 - 105) * 100 / 1290 = 50. Row 0.5 gives
  // 1492.5, which maps to about 107.6 and is clamped to 100; row 99.5 gives 7.5, which maps to
  // about -7.6 and is clamped to 0.
  const Case cases[] = {
      {0.5, 1492.5f, 100}, {7, 1395, 100}, {50, 750, 50}, {93, 105, 0}, {99.5, 7.5f, 0}};
  for (const Case& c : cases) {
    H h;
    // No case expects -1, so an event that never arrives fails the comparison. The handler reads
    // args[3] because the arguments are button, shift, X and Y in that order.
    float seen = -1;
    h.host.on_event = [&](int id, std::span<const EventArg> args) {
      if (id == kMouseDown) seen = static_cast<float>(args[3].Get());
    };
    h.host.MouseDown(kLeft, 0, kAnyXTwips, static_cast<float>(h.host.MouseY(c.pixel_row)));
    EXPECT_EQ(seen, c.y) << "row " << c.pixel_row;
    EXPECT_EQ(h.slider.TargetValue(), c.target) << "row " << c.pixel_row;
  }
}

// One pointer position and the value it must select. Height matters as much as y, since the travel
// is Height - 210; y may lie beyond either end of the travel, where the clamp decides.
struct MapCase {
  const char* name;
  float height;  // twips
  std::int32_t max, min;
  float y;  // twips above the bottom edge
  std::int32_t target;
};

class VertSliderVer02Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(VertSliderVer02Mapping, PressAndMoveTargetTheMappedValue) {
  const MapCase& c = GetParam();
  H h(nullptr, std::pair{kWidthTwips, c.height});
  // The expected targets are computed from this height, so the test stops here if the control has
  // changed it.
  ASSERT_EQ(h.host.Height(), c.height);
  h.slider.SetMax(c.max);
  h.slider.SetMin(c.min);
  h.host.MouseDown(kLeft, 0, kAnyXTwips, c.y);
  EXPECT_EQ(h.slider.TargetValue(), c.target) << "press";
  // This move takes the target back to Min, so that the next one has to set it again and cannot
  // pass on what the press left. The X of 5000 lies far outside the control: a drag goes on there
  // and the mapping is unaffected.
  h.host.MouseMove(kLeft, 0, kAnyXTwips, 105);
  h.host.MouseMove(kLeft, 0, 5000, c.y);
  EXPECT_EQ(h.slider.TargetValue(), c.target) << "move";
  EXPECT_TRUE(h.host.errors.empty());
}

// The tie cases tell rounding to even from rounding half up: (106 - 105) * 645 / 1290 = 0.5 gives
// 0, while 3 * 645 / 1290 = 1.5 gives 2. OffsetRange adds Min to the scaled distance, 50 + 10 =
// 60. At the shortest height the travel is 270, so 105 + 270 = 375 is already Max.
INSTANTIATE_TEST_SUITE_P(
    Pointer, VertSliderVer02Mapping,
    ::testing::Values(MapCase{"BottomEndIsMin", 1500, 100, 0, 105, 0},
                      MapCase{"TopEndIsMax", 1500, 100, 0, 1395, 100},
                      MapCase{"Middle", 1500, 100, 0, 750, 50},
                      MapCase{"JustInsideTheTopEnd", 1500, 100, 0, 1385, 99},  // 99.22
                      MapCase{"BelowTheEndIsClamped", 1500, 100, 0, 0, 0},
                      MapCase{"AboveTheEndIsClamped", 1500, 100, 0, 1500, 100},
                      // Height 1500: 1290 twips of travel, Max 645 half a unit a twip.
                      MapCase{"TieToEvenDown", 1500, 645, 0, 106, 0},  // 0.5
                      MapCase{"TieToEvenUp", 1500, 645, 0, 108, 2},    // 1.5
                      MapCase{"OffsetRange", 1500, 110, 10, 750, 60},
                      MapCase{"ShortestControl", 480, 100, 0, 375, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// Enabled alone does not touch the pointer; the first mouse move does, choosing the control's own
// cursor when enabled and the arrow when disabled.
TEST(VertSliderVer02Pointer, IsTheDefaultUntilTheFirstMove) {
  for (const bool enabled : {true, false}) {
    H h;
    h.slider.SetEnabled(ToVBool(enabled));
    EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
    h.host.MouseMove(kNoButton, 0, kAnyXTwips, 700);
    EXPECT_EQ(h.host.MousePointer(), enabled ? kOwnCursor : kArrowPointer);
  }
}

TEST(VertSliderVer02Drag, DragsUpwardAndTheReleaseStopsWhereTheGlideIs) {
  H h;
  h.host.MouseDown(kLeft, 0, kAnyXTwips, 1395);
  // The press sets the target to 100, but the value approaches it by Speed, 2 a tick by default,
  // so three ticks show 6.
  h.Ticks(3);
  EXPECT_EQ(h.slider.Value(), 6);
  // Cleared here so that the single refresh and the absence of notices below belong to the release
  // alone.
  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, kAnyXTwips, 1395);
  EXPECT_FALSE(h.slider.Dragging());
  EXPECT_FALSE(h.slider.tmDelay().Enabled());
  EXPECT_EQ(h.host.refreshes, 1);
  EXPECT_TRUE(h.host.notices.empty());
}

TEST(VertSliderVer02Handlers, MouseDownAndMoveHandlersThatChangeYMoveTheTarget) {
  H h;
  // Both calls pass Y = 105, which would map to 0. The targets 100 and 50 can only come from the
  // values the handler wrote back, so the event must be raised before the mapping is done.
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kMouseDown) args[3].Set(1395);
    if (id == kMouseMove) args[3].Set(750);
  };
  h.host.MouseDown(kLeft, 0, kAnyXTwips, 105);
  EXPECT_EQ(h.slider.TargetValue(), 100);
  h.host.MouseMove(kLeft, 0, kAnyXTwips, 105);
  EXPECT_EQ(h.slider.TargetValue(), 50);
}

// The mouse event is raised for each of the three presses, accepted or not. A rejected press
// leaves the target at 50 and the glide running, yet the left release ends that glide as well,
// even on a disabled control or after a right press.
TEST(VertSliderVer02Press, OnlyAnEnabledLeftPressDragsAndAnyLeftReleaseStopsTheGlide) {
  struct Case {
    std::int16_t button;
    bool enabled, drags;
  };
  const Case cases[] = {{kLeft, true, true}, {kRight, true, false}, {kLeft, false, false}};
  for (const Case& c : cases) {
    H h;
    h.slider.SetEnabled(ToVBool(c.enabled));
    h.slider.SetValue(50);  // a glide started by Value
    h.host.MouseDown(c.button, 0, kAnyXTwips, 1395);
    ASSERT_EQ(h.host.events.size(), 1u);
    EXPECT_EQ(h.host.events[0].id, kMouseDown);
    EXPECT_EQ(h.slider.Dragging(), c.drags);
    EXPECT_EQ(h.slider.TargetValue(), c.drags ? 100 : 50);
    // Three ticks at Speed 2 give 6 whether the target is 50 or 100, so one expected value serves
    // all the cases, and reading it after the release shows that the value neither jumps to the
    // target nor goes back.
    h.Ticks(3);
    h.host.ClearRecords();
    h.host.MouseUp(kLeft, 0, kAnyXTwips, 1395);
    EXPECT_FALSE(h.slider.Dragging());
    EXPECT_FALSE(h.slider.tmDelay().Enabled()) << "enabled " << c.enabled;
    EXPECT_EQ(h.host.refreshes, 1);
    EXPECT_TRUE(h.host.notices.empty());
    EXPECT_EQ(h.slider.Value(), 6);
  }
}

TEST(VertSliderVer02Setter, RedrawsOnlyWhereItDrawsAndSendsNothing) {
  struct Case {
    const char* name;
    std::function<void(C&)> put;
    int refreshes;
  };
  // A put of Value only starts the glide, so nothing is redrawn until the timer ticks; Speed and
  // Enabled have no part in the face. Max and Min refresh because the thumb's place depends on the
  // range.
  const Case cases[] = {
      {"Max", [](C& s) { s.SetMax(50); }, 1},
      {"Min", [](C& s) { s.SetMin(-50); }, 1},
      {"BorderColor", [](C& s) { s.SetBorderColor(0xFF); }, 1},
      {"BackColor", [](C& s) { s.SetBackColor(0x123456); }, 1},
      {"Border", [](C& s) { s.SetBorder(abbRaised); }, 1},
      {"SliderBackColor", [](C& s) { s.SetSliderBackColor(kGroove); }, 1},
      {"Value", [](C& s) { s.SetValue(50); }, 0},
      {"Speed", [](C& s) { s.SetSpeed(50); }, 0},
      {"Enabled", [](C& s) { s.SetEnabled(VFalse); }, 0},
  };
  for (const Case& c : cases) {
    H h;
    c.put(h.slider);
    EXPECT_EQ(h.host.refreshes, c.refreshes) << c.name;
    EXPECT_TRUE(h.host.events.empty()) << c.name;
    EXPECT_TRUE(h.host.notices.empty()) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// The property bag: the keys of HorSliderVer02, "SlBkColor" last.

TEST(VertSliderVer02Save, WritesTheKeysOfTheGroovedDesignInOrderAndRestoresThem) {
  // A control still at its defaults writes no keys at all. That is why every property below is
  // moved off its default before the keys are compared.
  H n;
  EXPECT_TRUE(n.host.Save().Empty());

  H h;
  // The shown value is set first; 50 lies inside the old range of 0 to 100 and the later one of 10
  // to 200, so neither limit disturbs it.
  h.JumpTo(50);
  h.slider.SetMax(200);
  h.slider.SetMin(10);
  h.slider.SetSpeed(2.5);
  h.slider.SetBorderColor(0xFF);
  h.slider.SetBorder(abbRaised);
  h.slider.SetEnabled(VFalse);
  h.slider.SetBackColor(kWindowBackground);
  h.slider.SetSliderBackColor(kGroove);
  const MemoryPropertyBag bag = h.host.Save();
  // Saved bags are read back by these exact names, and two differ from their properties: "BkColor"
  // holds BackColor and "SlBkColor" holds SliderBackColor.
  EXPECT_EQ(KeysOf(bag), (std::vector<std::string>{"Value", "Max", "Min", "Speed", "BorderColor",
                                                   "Border", "Enabled", "BkColor", "SlBkColor"}));
  H r(&bag);
  // The value is shown as soon as the bag is read, without a glide: no ticks pass before this
  // check.
  EXPECT_EQ(r.slider.Value(), 50);
  EXPECT_EQ(r.slider.Max(), 200);
  EXPECT_EQ(r.slider.Min(), 10);
  EXPECT_EQ(r.slider.Speed(), 2.5);
  EXPECT_EQ(r.slider.BorderColor(), 0xFFu);
  EXPECT_EQ(r.slider.Border(), abbRaised);
  EXPECT_EQ(r.slider.Enabled(), VFalse);
  EXPECT_EQ(r.slider.BackColor(), kWindowBackground);
  EXPECT_EQ(r.slider.SliderBackColor(), kGroove);
}

// ---------------------------------------------------------------------------------------
// The face

Picture Thumb() { return AssetPicture("VertSliderVer02/ilMain1.bmp"); }

// The groove of each Border, in pixels from the top: columns 3 to 10, rows 6 to b - 7.
// Lowered: the top row and the left column in shadow, the right column below the top row
// and the bottom row right of the left column in highlight, the inside in SliderBackColor;
// raised swaps.
void PaintGroove(Face& f, std::int32_t border, OLE_COLOR border_color, OLE_COLOR groove) {
  // The bounds are inclusive. The thumb is 13 rows high with its centre in its row 6, so the
  // groove runs from the centre of the topmost thumb to that of the lowest: at 100 pixels b is 93,
  // which is 87 + 6.
  const int l = 3, t = 6, r = 10, b = f.Height() - 7;
  // The bottom_right fills start one pixel in, so the top right and bottom left corners both
  // belong to top_left.
  const auto bevel = [&](OLE_COLOR top_left, OLE_COLOR bottom_right) {
    f.Fill(l + 1, t + 1, r - 1, b - 1, groove);
    f.Fill(r, t + 1, r, b, bottom_right);
    f.Fill(l + 1, b, r, b, bottom_right);
    f.Fill(l, t, r, t, top_left);
    f.Fill(l, t, l, b, top_left);
  };
  switch (border) {
    case abbNone:
      f.Fill(l, t, r, b, groove);
      break;
    case abbSingle:
      // The whole rectangle is filled first and the inside then covers all but a frame one pixel
      // wide; the other way round the frame's colour would hide the groove.
      f.Fill(l, t, r, b, border_color);
      f.Fill(l + 1, t + 1, r - 1, b - 1, groove);
      break;
    case abbLowered:
      bevel(kButtonShadow, k3DHighlight);
      break;
    case abbRaised:
      bevel(k3DHighlight, kButtonShadow);
      break;
    // Any other style draws no groove, not even its inside, so the control's background shows
    // there.
    default:
      break;
  }
}

// Builds the face from back to front: background, groove, thumb. The thumb must come last, because
// its mask-coloured pixels leave what is already there and so let the groove show. Without a
// thumb_row the thumb is left out, for a position wholly outside the control.
Face Expected(const Surface& s, OLE_COLOR back, std::int32_t border, OLE_COLOR border_color,
              OLE_COLOR groove, std::optional<int> thumb_row) {
  Face f(s, back);
  PaintGroove(f, border, border_color, groove);
  if (thumb_row) f.Draw(Thumb(), 0, *thumb_row, kMagentaPixel);
  return f;
}

TEST(VertSliderVer02Face, NewControlIsALoweredGrooveWithTheThumbInTheBottomRows) {
  H h;
  const Surface& s = h.host.surface();
  // The thumb's 13 rows are rows 87 to 99.
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, kWindowBackground, 87)));
}

struct GrooveCase {
  const char* name;
  std::int32_t border;
};

class VertSliderVer02Groove : public ::testing::TestWithParam<GrooveCase> {};

TEST_P(VertSliderVer02Groove, IsDrawnByItsBorderAndShowsThroughTheThumbsWindow) {
  H h;
  h.JumpTo(50);  // y = 652.5 rounded to even, the corner at 847 twips: row 43.53, so 44
  h.slider.SetSliderBackColor(kGroove);
  // Set for every style, although only abbSingle draws with it, so that a bevel or an unknown
  // style that used BorderColor would be found.
  h.slider.SetBorderColor(0x0000FF);
  h.slider.SetBorder(GetParam().border);
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, GetParam().border, 0x0000FF, kGroove, 44)));
  EXPECT_TRUE(h.host.errors.empty());
}

// 4 and -1 lie outside the named styles and expect the bare background with the thumb over it.
INSTANTIATE_TEST_SUITE_P(Borders, VertSliderVer02Groove,
                         ::testing::Values(GrooveCase{"None", abbNone},
                                           GrooveCase{"Single", abbSingle},
                                           GrooveCase{"Lowered", abbLowered},
                                           GrooveCase{"Raised", abbRaised}, GrooveCase{"Four", 4},
                                           GrooveCase{"Negative", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the window (columns 5 to 9, rows 3 to 9 of the thumb) the groove's inside shows.
TEST(VertSliderVer02Face, TheWindowShowsTheGrooveAndNothingOfTheMaskColour) {
  H h;
  h.slider.SetSliderBackColor(kGroove);
  h.JumpTo(50);
  const Surface& s = h.host.surface();
  // The thumb's top row is 44 at value 50, so its window covers rows 47 to 53. Columns 5 to 9 lie
  // within the groove's inside, columns 4 to 9, so no bevel line crosses them.
  for (int y = 44 + 3; y <= 44 + 9; ++y)
    for (int x = 5; x <= 9; ++x) EXPECT_EQ(s.At(x, y), s.Resolve(kGroove)) << x << ", " << y;
  // ASSERT ends the test at the first bad pixel instead of reporting up to 1500 of them.
  for (const Pixel p : s.Pixels()) ASSERT_NE(p, kMagentaPixel);
}

TEST(VertSliderVer02Thumb, GlideToFiftyPutsThePicturesCornerAtEightHundredFortySevenTwips) {
  H h;
  h.slider.SetValue(50);
  // At Speed 2 the value needs 25 ticks to reach 50; after one more the timer must be off. The
  // thumb then sits in the same row as after a direct jump.
  h.Ticks(26);
  ASSERT_FALSE(h.slider.tmDelay().Enabled());
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, kWindowBackground, 44)));
}

// The thumb's place is y = round((Value - Min) * (Height - 195) / (Max - Min)), ties to even,
// where 195 twips is its own height; the pointer mapping uses 210 instead. The picture's top edge
// is y + 195 above the bottom, so value 1 gives 13.05, then 13, then 208, and row (1500 - 208) /
// 15 = 86.13, drawn at 86. An empty range puts the thumb at the bottom.
TEST(VertSliderVer02Thumb, SitsAtItsRow) {
  struct Case {
    std::int32_t value, max, min;
    std::optional<int> row;
  };
  const Case cases[] = {
      {0, 100, 0, 87},
      {100, 100, 0, 0},           // y 1305, the corner at 1500
      {1, 100, 0, 86},            // y 13, corner 208: 86.13
      {-10, 100, 0, 96},          // y -130, corner 65: 95.67
      {50, 40, 0, std::nullopt},  // y 1631: wholly above
      {5, 0, 0, 87},
  };
  for (const Case& c : cases) {
    // The values come through a bag because a put of Value is clamped to the range, while the bag
    // lets -10, or 50 with Max 40, reach the drawing as stored.
    const auto bag = BagOf({{"Value", Variant::I4(c.value)},
                            {"Max", Variant::I4(c.max)},
                            {"Min", Variant::I4(c.min)}});
    H h(&bag);
    const Surface& s = h.host.surface();
    EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbLowered, 0, kWindowBackground, c.row)))
        << "Value " << c.value << " Max " << c.max;
  }
}

TEST(VertSliderVer02Face, ShortestControlKeepsItsGrooveBetweenTheThumbsCentres) {
  H h(nullptr, std::pair{225.0f, 480.0f});
  h.slider.SetBorder(abbRaised);
  h.JumpTo(100);  // y 285, the corner at 480: row 0
  const Surface& s = h.host.surface();
  // Expected takes its size from this same surface, so a wrong height would move the expected
  // groove along with the drawn one; the height is therefore checked by itself. At 32 pixels the
  // groove covers rows 6 to 25.
  ASSERT_EQ(s.Height(), 32);
  EXPECT_TRUE(FaceIs(s, Expected(s, kButtonFace, abbRaised, 0, kWindowBackground, 0)));
}

}  // namespace
}  // namespace qbx
