// VolumeButtonVer01 behaviour: the new knob, the dot's place for a value on both faces, the
// pointer's angle to a target, the grab circle, presses, moves and releases with the order
// of their events, the glide under tmSpeed that never stops while held, the blinking under
// tmWink, handlers that assign through Btn, Enabled during a hold, the setters and their
// clamps, the fixed sizes, the property bag, and the limits (an empty range, a colour
// without a picture, pointers beyond the 32-bit squares).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "buttons/VolumeButtonVer01.h"
#include "common/Assets.h"
#include "common/HeadlessHost.h"
#include "tests/support/Bags.h"
#include "tests/support/Cases.h"
#include "tests/support/Controls.h"
#include "tests/support/Faces.h"

namespace qbx {
namespace {

using namespace test_support;
using test_support::operator<<;  // the cases print as their names
using K = VolumeButtonVer01;

constexpr int kClick = K::EventMouseClick;
constexpr int kDown = K::EventMouseDown;
constexpr int kUp = K::EventMouseUp;
constexpr int kMove = K::EventMouseMove;
constexpr int kValueChange = K::EventValueChange;

constexpr float kPlainTwips = 1500;     // 100 pixels
constexpr float kBorderedTwips = 1815;  // 121 pixels
constexpr float kCentre = 750;          // twips, on each axis of the plain face
constexpr double kTrue = -1;            // a Boolean argument as recorded

// A container that has created one knob (new, or restored from a bag); the records of the
// creation are cleared.
struct Harness {
  explicit Harness(const PropertyBag* bag = nullptr) : knob(host.Create<K>(bag)) {
    creation_errors = host.errors;
    host.ClearRecords();
  }
  // The pointer at (dx, dy) twips from the centre of the plain face.
  void Down(std::int16_t button, float dx, float dy) {
    host.MouseDown(button, 0, kCentre + dx, kCentre + dy);
  }
  void Move(std::int16_t button, float dx, float dy) {
    host.MouseMove(button, 0, kCentre + dx, kCentre + dy);
  }
  void Up(std::int16_t button, float dx, float dy) {
    host.MouseUp(button, 0, kCentre + dx, kCentre + dy);
  }
  std::vector<double> Shown() const {  // the ValueChange arguments, in order
    std::vector<double> out;
    for (const auto& e : host.EventsWithId(kValueChange)) out.push_back(e.args[0]);
    return out;
  }
  HeadlessHost host;
  K& knob;
  std::vector<ErrorKind> creation_errors;
};

Picture FacePicture(bool bordered) {
  return AssetPicture(bordered ? "VolumeButtonVer01/ilBig1.bmp" : "VolumeButtonVer01/ilMain1.bmp");
}
Picture DotPicture(int ind_color) {
  return AssetPicture(("VolumeButtonVer01/ilInd" + std::to_string(ind_color) + ".bmp").c_str());
}

// The face cleared to the button face with the face picture over it through white, and,
// for a colour with a picture, its dot through black with its corner at pixel (col, row).
Face KnobFace(const Surface& s, bool bordered, int ind_color, int col, int row,
              OLE_COLOR back = kButtonFace) {
  Face f(s, back);
  f.Draw(FacePicture(bordered), 0, 0, Pixel{0xFFFFFF});
  if (ind_color >= 1 && ind_color <= 12) f.Draw(DotPicture(ind_color), col, row, Pixel{0});
  return f;
}

// The pixel that a whole number of twips names: the nearer pixel edge.
int PixelOf(std::int32_t twips) { return static_cast<int>(std::floor((twips + 7) / 15.0)); }

// ---------------------------------------------------------------------------------------
// The new knob

TEST(VolumeButtonVer01New, IsThePlainFaceWithTheDimGreenDotAtTheLowerLeft) {
  Harness h;
  EXPECT_TRUE(h.creation_errors.empty());
  EXPECT_EQ(h.host.Width(), kPlainTwips);
  EXPECT_EQ(h.host.Height(), kPlainTwips);
  EXPECT_EQ(h.knob.Value(), 0);
  EXPECT_EQ(h.knob.Max(), 1000);
  EXPECT_EQ(h.knob.Min(), 0);
  EXPECT_EQ(h.knob.Speed(), 1);
  EXPECT_EQ(h.knob.IndColor(), icWinkLime);
  EXPECT_EQ(h.knob.StartPos(), 4.188786666666666);
  EXPECT_EQ(h.knob.BtnBorder(), bbNone);
  EXPECT_EQ(h.knob.Enabled(), VTrue);
  EXPECT_FALSE(h.knob.Dragging());
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());
  EXPECT_FALSE(h.knob.tmWink().Enabled());
  EXPECT_EQ(h.knob.tmSpeed().Interval(), 10);
  EXPECT_EQ(h.knob.tmWink().Interval(), 150);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  const auto cursor = FindAsset("VolumeButtonVer01/HandCursor.cur");
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(h.host.OwnCursor().data(), cursor.data());
  EXPECT_TRUE(FaceIs(h.host.surface(), KnobFace(h.host.surface(), false, 2, 26, 81)));
  ASSERT_TRUE(h.host.Picture().has_value());
  EXPECT_EQ(h.host.Picture()->pixels, FacePicture(false).pixels);
  h.host.Advance(1000);
  EXPECT_TRUE(h.host.events.empty()) << "no timer runs at rest";
  EXPECT_TRUE(h.host.notices.empty());
}

// The angles derive from 3.14159 as tabled.
TEST(VolumeButtonVer01New, AnglesDeriveFromApproxPi) {
  EXPECT_EQ(HalfApproxPi, 1.570795);
  EXPECT_EQ(ThreeHalvesApproxPi, 4.712384999999999);
  EXPECT_EQ(TwoApproxPi, 6.28318);
  EXPECT_EQ(K::DefaultStartPos, 4.188786666666666);
  EXPECT_EQ(K::SweepAngle, 5.235983333333333);
  EXPECT_EQ(K::GapSplitAngle, 5.759581666666667);
}

TEST(VolumeButtonVer01New, AccessorsReachEachPropertyByItsDispid) {
  const AccessorRow want[] = {
      {0x68030008, 0, 0},      // Enabled
      {0x68030007, 2.5, 2.5},  // StartPos
      {0x68030006, 7, 7},      // BtnBorder
      {0x68030004, 9, 9},      // IndColor
      {0x68030003, 900, 900},  // Max
      {0x68030002, -40, -40},  // Min
      {0x68030001, 3, 3},      // Speed
      {0x68030000, 50, 0},     // Value: the shown value, until the next tick
  };
  Harness h;
  ExpectAccessorRows(K::Accessors(), h.knob, want);
  EXPECT_EQ(h.knob.TargetValue(), 50);
  EXPECT_EQ(h.host.Width(), kBorderedTwips) << "BtnBorder 7 through its accessor";
}

// ---------------------------------------------------------------------------------------
// The dot

struct DotCase {
  const char* name;
  std::int32_t border, shown;
  std::int32_t x, y;  // twips: the dot picture's corner
};

class VolumeButtonVer01Dot : public ::testing::TestWithParam<DotCase> {};

// The dot's corner lies 60 twips left of and above its point on the circle of 600 twips
// round the centre (750 plain, 908 bordered); the face is drawn first, then the dot.
TEST_P(VolumeButtonVer01Dot, LiesAtItsValuesAngle) {
  const DotCase& c = GetParam();
  const MemoryPropertyBag bag = BagOf({{"Value", Variant::I4(c.shown)},
                                       {"IndColor", Variant::I4(icRed)},
                                       {"BtnBorder", Variant::I4(c.border)}});
  Harness h(&bag);
  const auto corner = h.knob.DotCorner();
  ASSERT_TRUE(corner.has_value());
  EXPECT_EQ(corner->x, c.x);
  EXPECT_EQ(corner->y, c.y);
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, KnobFace(s, c.border != 0, icRed, PixelOf(c.x), PixelOf(c.y))));
}

INSTANTIATE_TEST_SUITE_P(Faces, VolumeButtonVer01Dot,
                         ::testing::Values(DotCase{"PlainMin", 0, 0, 390, 1210},
                                           DotCase{"PlainMiddle", 0, 500, 690, 90},
                                           DotCase{"PlainMax", 0, 1000, 990, 1210},
                                           DotCase{"BorderedMin", 1, 0, 548, 1368},
                                           DotCase{"BorderedMiddle", 1, 500, 848, 248},
                                           DotCase{"BorderedMax", 1, 1000, 1148, 1368},
                                           // Beyond Max the dot goes on round into the gap.
                                           DotCase{"PlainBeyondMax", 0, 1100, 690, 1290}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty range (a bag can hold Max = Min) puts the dot at StartPos; a StartPos that is not
// a number leaves the face without a dot; neither fails.
TEST(VolumeButtonVer01Dot, LimitsOfItsAngle) {
  const MemoryPropertyBag empty_range =
      BagOf({{"Value", Variant::I4(700)}, {"Max", Variant::I4(50)}, {"Min", Variant::I4(50)}});
  Harness h(&empty_range);
  EXPECT_TRUE(h.creation_errors.empty());
  ASSERT_TRUE(h.knob.DotCorner().has_value());
  EXPECT_EQ(h.knob.DotCorner()->x, 390);
  EXPECT_EQ(h.knob.DotCorner()->y, 1210);
  h.knob.SetValue(3);  // the target is 50; ticks step nowhere and stop
  h.host.Advance(100);
  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_EQ(h.knob.Value(), 50);
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());

  const MemoryPropertyBag nan_start =
      BagOf({{"StartPos", Variant::R8(std::numeric_limits<double>::quiet_NaN())}});
  Harness n(&nan_start);
  EXPECT_TRUE(n.creation_errors.empty());
  EXPECT_FALSE(n.knob.DotCorner().has_value());
  EXPECT_TRUE(FaceIs(n.host.surface(), KnobFace(n.host.surface(), false, 0, 0, 0)));
}

// A colour outside 1 to 12 has no picture: the face shows without a dot and the repaint
// still refreshes; the colour is stored as set.
TEST(VolumeButtonVer01Dot, AColourWithoutAPictureShowsNoDot) {
  for (const std::int32_t c : {0, 13, -1, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(c);
    Harness h;
    h.knob.SetIndColor(c);
    EXPECT_EQ(h.knob.IndColor(), c);
    EXPECT_TRUE(h.host.errors.empty());
    EXPECT_EQ(h.host.refreshes, 1);
    EXPECT_TRUE(FaceIs(h.host.surface(), KnobFace(h.host.surface(), false, c, 0, 0)));
  }
}

// A repaint draws the face again only where the last dot lay when nothing else has touched
// the surface since; over a surface that something changed (a clear in another colour, a
// box across the face), it draws the whole face, with the clear where it clears.
TEST(VolumeButtonVer01Dot, ARepaintCoversWhatOthersDrew) {
  Harness h;
  h.knob.SetValue(500);
  h.host.Advance(300);  // at 300, gliding
  h.host.SetBackColor(0x336699);
  h.host.hDC().FilledBox(0, 0, 1485, 450, 0x00FFFF);
  h.host.Advance(10);  // 310
  const auto corner = h.knob.DotCorner();
  ASSERT_TRUE(corner.has_value());
  Face want(h.host.surface(), 0x336699);
  want.Fill(0, 0, 99, 30, 0x00FFFF);
  want.Draw(FacePicture(false), 0, 0, Pixel{0xFFFFFF});
  want.Draw(DotPicture(2), PixelOf(corner->x), PixelOf(corner->y), Pixel{0});
  EXPECT_TRUE(FaceIs(h.host.surface(), want));
  h.knob.SetBtnBorder(bbNone);  // Cls in the host's colour, then the face
  EXPECT_TRUE(FaceIs(h.host.surface(), KnobFace(h.host.surface(), false, 2, PixelOf(corner->x),
                                                PixelOf(corner->y), 0x336699)));
  h.host.Advance(10);  // 320: only the dot's place is drawn again
  const auto next = h.knob.DotCorner();
  EXPECT_TRUE(FaceIs(h.host.surface(), KnobFace(h.host.surface(), false, 2, PixelOf(next->x),
                                                PixelOf(next->y), 0x336699)));
}

// A repaint under a scale with its origin at (300, 300) twips draws the face at pixel
// (-20, -20); once the surface is back in twips from its corner, the next repaint draws the
// whole face at (0, 0) again, not only where the last dot lay.
TEST(VolumeButtonVer01Dot, ARepaintAfterAScaleComesAndGoesDrawsTheWholeFace) {
  Harness h;
  h.host.Scale(300, 300, 1800, 1800);
  h.knob.SetIndColor(icRed);  // the dot's corner (390, 1210) at pixel (6, 61)
  h.host.hDC().ResetScale();
  h.knob.SetIndColor(icLime);
  const Surface& s = h.host.surface();
  Face want = KnobFace(s, false, icWinkLime, 26, 81);
  want.Draw(FacePicture(false), -20, -20, Pixel{0xFFFFFF});
  want.Draw(DotPicture(icRed), 6, 61, Pixel{0});
  want.Draw(FacePicture(false), 0, 0, Pixel{0xFFFFFF});
  want.Draw(DotPicture(icLime), 26, 81, Pixel{0});
  EXPECT_TRUE(FaceIs(s, want));
}

// ---------------------------------------------------------------------------------------
// The pointer's angle to a target (default knob: Min 0, Max 1000, StartPos 4 pi / 3)

struct AimCase {
  const char* name;
  std::int32_t dx, dy;  // twips from the centre, y downward
  std::int32_t target;
};

class VolumeButtonVer01Aim : public ::testing::TestWithParam<AimCase> {};

TEST_P(VolumeButtonVer01Aim, TheDirectionSetsTheTarget) {
  const AimCase& c = GetParam();
  Harness h;
  const auto target = h.knob.TargetAt({c.dx, c.dy});
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(*target, c.target);
}

// The same through the mouse: a press at the centre holds the knob, the move aims it.
TEST_P(VolumeButtonVer01Aim, AMoveOfTheHeldKnobSetsTheTarget) {
  const AimCase& c = GetParam();
  Harness h;
  h.Down(kLeft, 0, 0);
  h.Move(kLeft, static_cast<float>(c.dx), static_cast<float>(c.dy));
  EXPECT_EQ(h.knob.TargetValue(), c.target);
  EXPECT_TRUE(h.knob.tmSpeed().Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Directions, VolumeButtonVer01Aim,
    ::testing::Values(AimCase{"StraightUp", 0, -600, 500}, AimCase{"Right", 600, 0, 800},
                      AimCase{"Left", -600, 0, 200}, AimCase{"UpperLeft", -424, -424, 350},
                      AimCase{"UpperRight", 424, -424, 650}, AimCase{"LowerRight", 424, 424, 950},
                      AimCase{"LowerLeft", -424, 424, 50},
                      // Straight below, h is GapSplitAngle exactly: not beyond it, so Max.
                      AimCase{"StraightDown", 0, 600, 1000},
                      AimCase{"JustRightOfBelow", 1, 600, 1000},
                      AimCase{"JustLeftOfBelow", -1, 600, 0},
                      // The centre reads as straight up; the distance does not count.
                      AimCase{"Centre", 0, 0, 500}, AimCase{"FarUp", 0, -40000, 500},
                      AimCase{"NearRight", 1, 0, 800}),
    [](const auto& info) { return std::string(info.param.name); });

// Other bounds and start positions: the target maps the clockwise angle from StartPos
// onto Min..Max, rounded, a reversed range included.
TEST(VolumeButtonVer01AimBounds, MapsOntoTheRange) {
  struct Case {
    std::int32_t min, max;
    double start_pos;
    std::int32_t dx, dy, target;
  };
  const Case cases[] = {
      {-100, 100, K::DefaultStartPos, 0, -600, 0},  // straight up: the middle
      {0, 2, K::DefaultStartPos, 0, -600, 1},       // straight up: the middle
      {1000, 0, K::DefaultStartPos, 600, 0, 200},   // reversed: Min at StartPos
      {0, 1000, 3.14159, 0, -600, 300},             // StartPos at the left
      {0, 1000, 6.28318, 0, 600, 300},              // StartPos at the right
  };
  for (const Case& c : cases) {
    Harness h;
    h.knob.SetMax(c.max);
    h.knob.SetMin(c.min);
    h.knob.SetStartPos(c.start_pos);
    const auto t = h.knob.TargetAt({c.dx, c.dy});
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, c.target) << c.min << ".." << c.max << " at " << c.dx << ", " << c.dy;
  }
}

// ---------------------------------------------------------------------------------------
// The grab circle: 690 twips round the centre, its edge included, the same on both faces

TEST(VolumeButtonVer01Grab, APressIsTakenWithinTheCircle) {
  struct Case {
    float dx, dy;
    bool taken;
  };
  const Case cases[] = {{690, 0, true},    {691, 0, false},   {0, -690, true}, {-690, 0, true},
                        {488, 488, false}, {487, 488, true},  {0, 0, true},    {-487, -488, true},
                        {0, 691, false},   {-488, 488, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    Harness h;
    h.Down(kLeft, c.dx, c.dy);
    EXPECT_EQ(h.knob.Dragging(), c.taken);
    EXPECT_EQ(h.knob.tmSpeed().Enabled(), c.taken);
    EXPECT_EQ(h.host.MousePointer(), c.taken ? kOwnCursor : kDefaultPointer);
    EXPECT_EQ(RaisedEvents(h.host, kValueChange),
              (std::vector<Raised>{{kDown, {1, c.taken ? kTrue : 0}},
                                   {kMove, {1, c.taken ? kTrue : 0}}}));
  }
  // The bordered centre lies at 907.5 twips: X = 1597.5 is 690 right of it.
  Harness b;
  b.knob.SetBtnBorder(bbSingle);
  b.host.MouseDown(kLeft, 0, 1597.5f, 907.5f);
  EXPECT_TRUE(b.knob.Dragging());
  b.host.MouseUp(kLeft, 0, 0, 0);
  b.host.MouseDown(kLeft, 0, 1598.5f, 907.5f);  // 691
  EXPECT_FALSE(b.knob.Dragging());
}

// ---------------------------------------------------------------------------------------
// Presses, moves and releases

// MouseDown comes after the press test and before the move handling, MouseMove after the
// knob has acted, MouseClick before the hold ends, MouseUp after the release steps and
// before the blinking ends.
TEST(VolumeButtonVer01Mouse, EventsComeInTheirOrderWithTheKnobsStateThen) {
  Harness h;
  struct Seen {
    int id;
    bool dragging;
    std::int32_t target;
    std::int32_t ind_color;
  };
  std::vector<Seen> seen;
  h.host.on_event = [&](int id, std::span<const EventArg>) {
    if (id != kValueChange)
      seen.push_back({id, h.knob.Dragging(), h.knob.TargetValue(), h.knob.IndColor()});
  };
  h.Down(kLeft, 600, 0);  // straight right: 800
  h.host.Advance(150);    // the first blink: the bright dot
  h.Up(kLeft, 600, 0);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].id, kDown);
  EXPECT_TRUE(seen[0].dragging);
  EXPECT_EQ(seen[0].target, 0) << "MouseDown comes before the target is set";
  EXPECT_EQ(seen[1].id, kMove);
  EXPECT_EQ(seen[1].target, 800);
  EXPECT_EQ(seen[2].id, kClick);
  EXPECT_TRUE(seen[2].dragging);
  EXPECT_EQ(seen[3].id, kUp);
  EXPECT_FALSE(seen[3].dragging);
  EXPECT_EQ(seen[3].ind_color, icLime) << "MouseUp comes before the blinking ends";
  EXPECT_EQ(h.knob.IndColor(), icWinkLime);
}

// A drag round the centre: each move retargets by the angle alone, also outside the
// circle and the control; the release stops the glide where it is, with no ValueChange.
TEST(VolumeButtonVer01Mouse, ADragRoundTheCentreFollowsThePointer) {
  Harness h;
  h.Down(kLeft, -424, 424);  // lower left: 50
  EXPECT_EQ(h.knob.TargetValue(), 50);
  h.host.Advance(50);
  EXPECT_EQ(h.knob.Value(), 50);
  h.Move(kLeft, -600, 0);  // left: 200
  h.host.Advance(60);
  EXPECT_EQ(h.knob.Value(), 110);
  h.Move(kLeft, 0, -3000);  // far above the control: 500
  EXPECT_EQ(h.knob.TargetValue(), 500);
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor) << "a held knob keeps its cursor outside";
  h.host.Advance(100);
  EXPECT_EQ(h.knob.Value(), 210);
  h.host.ClearRecords();
  h.Up(kLeft, 0, -3000);
  EXPECT_FALSE(h.knob.Dragging());
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer) << "released outside the circle";
  EXPECT_EQ(h.knob.TargetValue(), 500);
  h.host.Advance(100);
  EXPECT_EQ(h.knob.Value(), 210);
  EXPECT_TRUE(h.Shown().empty());
  EXPECT_EQ(RaisedEvents(h.host, kValueChange),
            (std::vector<Raised>{{kClick, {kTrue}}, {kUp, {1, 0}}}));
  const auto corner = h.knob.DotCorner();
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, KnobFace(s, false, icWinkLime, PixelOf(corner->x), PixelOf(corner->y))));
}

// A left press outside the circle takes no hold, and its release still stops a glide that
// a put of Value started; a right press inside takes no hold but shows the hand.
TEST(VolumeButtonVer01Mouse, PressesThatTakeNoHold) {
  Harness h;
  h.knob.SetValue(900);
  h.host.Advance(30);
  h.Down(kLeft, 700, 0);
  EXPECT_FALSE(h.knob.Dragging());
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  h.Up(kLeft, 700, 0);
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());
  EXPECT_EQ(RaisedEvents(h.host, kValueChange),
            (std::vector<Raised>{{kDown, {1, 0}}, {kMove, {1, 0}}, {kClick, {0}}, {kUp, {1, 0}}}));
  EXPECT_EQ(h.Shown(), (std::vector<double>{10, 20, 30}));
  h.host.ClearRecords();
  h.host.Advance(100);
  EXPECT_EQ(h.knob.Value(), 30) << "the release stopped the glide";

  h.Down(kRight, 0, 0);
  EXPECT_FALSE(h.knob.Dragging());
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor) << "the move handling: inside the circle";
  h.Up(kRight, 0, 0);
  EXPECT_EQ(RaisedEvents(h.host, kValueChange),
            (std::vector<Raised>{{kDown, {2, 0}}, {kMove, {2, kTrue}}, {kUp, {2, 0}}}));
}

// Over the knob at rest the hand shows inside the circle and the default pointer outside.
TEST(VolumeButtonVer01Mouse, ThePointerFollowsTheCircle) {
  Harness h;
  h.Move(kNoButton, 0, 0);
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor);
  h.Move(kNoButton, 691, 0);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  EXPECT_EQ(RaisedEvents(h.host, kValueChange),
            (std::vector<Raised>{{kMove, {0, kTrue}}, {kMove, {0, 0}}}));
  EXPECT_EQ(h.knob.TargetValue(), 0) << "moves of a knob at rest set no target";
}

// Enabled False stops the mouse handling altogether: moves and releases only set the
// default pointer, so the hold, its glide with ValueChange every 10 ms and the blinking go
// on until a left release comes while enabled.
TEST(VolumeButtonVer01Mouse, EnabledFalseDuringAHold) {
  Harness h;
  h.Down(kLeft, 600, 0);
  h.knob.SetEnabled(VFalse);
  h.host.ClearRecords();
  h.Move(kLeft, -600, 0);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  h.Up(kLeft, -600, 0);
  h.Down(kLeft, 0, 0);
  EXPECT_TRUE(RaisedEvents(h.host, kValueChange).empty());
  EXPECT_TRUE(h.knob.Dragging());
  EXPECT_EQ(h.knob.TargetValue(), 800);
  h.host.Advance(1000);
  EXPECT_EQ(h.knob.Value(), 800);
  EXPECT_EQ(h.Shown().size(), 100u) << "a ValueChange every 10 ms";
  EXPECT_TRUE(h.knob.tmWink().Enabled());
  h.knob.SetEnabled(VTrue);
  h.Up(kLeft, 0, 0);
  EXPECT_FALSE(h.knob.Dragging());
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());
  EXPECT_FALSE(h.knob.tmWink().Enabled());
}

// ---------------------------------------------------------------------------------------
// Handlers that assign through the arguments

// Btn of MouseUp is Dragging itself: True after a left release holds the knob again, so
// the next move retargets and switches tmSpeed on.
TEST(VolumeButtonVer01Handler, BtnSetTrueInMouseUpHoldsTheKnobAgain) {
  Harness h;
  h.Down(kLeft, 0, 0);
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kUp) args[1].Set(kTrue);
  };
  h.Up(kLeft, 0, 0);
  h.host.on_event = nullptr;
  EXPECT_TRUE(h.knob.Dragging());
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());
  h.Move(kNoButton, 600, 0);
  EXPECT_EQ(h.knob.TargetValue(), 800);
  EXPECT_TRUE(h.knob.tmSpeed().Enabled());
  h.host.Advance(2000);
  EXPECT_TRUE(h.knob.tmSpeed().Enabled()) << "held: the glide's end leaves the timer on";
}

// Btn of MouseDown is Dragging itself: False ends the hold without stopping tmSpeed, so
// the move handling of the press sets no target and the glide runs to the old one.
TEST(VolumeButtonVer01Handler, BtnSetFalseInMouseDownEndsTheHold) {
  Harness h;
  h.knob.SetValue(300);
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kDown) args[1].Set(0);
  };
  h.Down(kLeft, 600, 0);
  EXPECT_FALSE(h.knob.Dragging());
  EXPECT_EQ(h.knob.TargetValue(), 300);
  EXPECT_TRUE(h.knob.tmSpeed().Enabled());
  h.host.Advance(1000);
  EXPECT_EQ(h.knob.Value(), 300);
  EXPECT_FALSE(h.knob.tmSpeed().Enabled()) << "not held: the glide's end stops it";
}

// MouseButton is the host's argument: a MouseDown handler that makes a right press the
// left one does not take the hold (the press test came first), and Btn of MouseClick is
// Dragging itself.
TEST(VolumeButtonVer01Handler, ArgumentsAreReadBackAfterTheirEvents) {
  Harness h;
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kDown) args[0].Set(1);
    if (id == kClick) args[0].Set(0);
  };
  h.Down(kRight, 0, 0);
  EXPECT_FALSE(h.knob.Dragging());
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kClick) args[0].Set(kTrue);
  };
  h.Up(kLeft, 0, 0);
  EXPECT_FALSE(h.knob.Dragging()) << "the release clears the hold after MouseClick";
}

// A release takes the pointer's offsets from the centre before it raises MouseClick: a
// handler that gives the knob its bordered face there does not move the centre that the
// release's circle test measures from. X = 60 is 690 twips left of the plain centre, on
// the grab circle, but 847.5 left of the bordered one.
TEST(VolumeButtonVer01Handler, AReleaseMeasuresFromTheCentreItStartedWith) {
  Harness h;
  h.Down(kLeft, 0, 0);
  h.host.on_event = [&h](int id, std::span<const EventArg>) {
    if (id == kClick) h.knob.SetBtnBorder(bbSingle);
  };
  h.Up(kLeft, -690, 0);
  h.host.on_event = nullptr;
  EXPECT_EQ(h.knob.Face().pixel_width, 121);
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor);
}

// A ValueChange handler that assigns to its argument changes the shown value, which the
// repaint that follows draws.
TEST(VolumeButtonVer01Handler, ValueChangeAssignsTheShownValue) {
  Harness h;
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kValueChange && args[0].Get() == 10) args[0].Set(1000);
  };
  h.knob.SetValue(500);
  h.host.Advance(10);
  EXPECT_EQ(h.knob.Value(), 1000);
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, KnobFace(s, false, icWinkLime, PixelOf(990), PixelOf(1210))));
  h.host.Advance(10);
  EXPECT_EQ(h.knob.Value(), 990) << "the glide goes on toward 500";
}

// ---------------------------------------------------------------------------------------
// The glide under tmSpeed

// Value = 500 on a new knob: 50 ticks of step 10, each raising ValueChange before its
// repaint, then a 51st at the target that stops the timer; never a notice.
TEST(VolumeButtonVer01Glide, Value500TakesFiftyStepsAndOneMore) {
  Harness h;
  std::vector<int> refreshes_at_event;
  h.host.on_event = [&](int id, std::span<const EventArg>) {
    if (id == kValueChange) refreshes_at_event.push_back(h.host.refreshes);
  };
  h.knob.SetValue(500);
  EXPECT_EQ(h.knob.Value(), 0) << "the put only sets the target";
  EXPECT_EQ(h.host.refreshes, 0);
  h.host.Advance(2000);
  std::vector<double> want;
  for (int v = 10; v <= 500; v += 10) want.push_back(v);
  want.push_back(500);
  EXPECT_EQ(h.Shown(), want);
  ASSERT_EQ(refreshes_at_event.size(), 51u);
  for (std::size_t i = 0; i < refreshes_at_event.size(); ++i)
    EXPECT_EQ(refreshes_at_event[i], static_cast<int>(i)) << "ValueChange before the repaint";
  EXPECT_EQ(h.host.refreshes, 51);
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());
  EXPECT_TRUE(FaceIs(h.host.surface(), KnobFace(h.host.surface(), false, 2, 46, 6)));
}

// The Value put tests Min first, then Max, so Max wins when Min > Max.
TEST(VolumeButtonVer01Glide, TheValuePutClampsTheTarget) {
  struct Case {
    std::int32_t min, max, put, target;
  };
  const Case cases[] = {
      {0, 1000, 1500, 1000}, {0, 1000, -5, 0}, {200, 100, 150, 100}, {200, 100, 50, 100}};
  for (const Case& c : cases) {
    Harness h;
    h.knob.SetMin(c.min);
    h.knob.SetMax(c.max);
    h.knob.SetValue(c.put);
    EXPECT_EQ(h.knob.TargetValue(), c.target) << c.min << ".." << c.max << " put " << c.put;
    EXPECT_TRUE(h.knob.tmSpeed().Enabled());
  }
}

// With Max - Min = 40 and Speed 1 the step is 0.4: the glide stalls, raising ValueChange
// every 10 ms without a change, until a left release, a Value equal to the shown value,
// or a Speed that makes the step large enough.
TEST(VolumeButtonVer01Glide, StallsOnARangeOfForty) {
  struct Ending {
    const char* name;
    void (*end)(Harness&);
    std::int32_t value;
  };
  const Ending endings[] = {
      {"release", [](Harness& h) { h.Up(kLeft, 0, 0); }, 0},
      {"Value at the shown value", [](Harness& h) { h.knob.SetValue(h.knob.Value()); }, 0},
      {"Speed 5", [](Harness& h) { h.knob.SetSpeed(5); }, 30},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    Harness h;
    h.knob.SetMax(40);
    h.knob.SetValue(30);
    h.host.Advance(500);
    EXPECT_EQ(h.knob.Value(), 0);
    EXPECT_EQ(h.Shown(), std::vector<double>(50, 0));
    EXPECT_TRUE(h.knob.tmSpeed().Enabled());
    e.end(h);
    h.host.Advance(1000);
    EXPECT_FALSE(h.knob.tmSpeed().Enabled());
    EXPECT_EQ(h.knob.Value(), e.value);
  }
}

// Speed 0 jumps to the target at the next tick; a Speed below 0 read from a bag steps a
// reversed range toward its target.
TEST(VolumeButtonVer01Glide, SpeedZeroJumpsAndANegativeSpeedStepsAReversedRange) {
  Harness h;
  h.knob.SetSpeed(0);
  h.knob.SetValue(700);
  h.host.Advance(10);
  EXPECT_EQ(h.knob.Value(), 700);
  EXPECT_EQ(h.Shown(), (std::vector<double>{700}));
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());

  const MemoryPropertyBag bag = BagOf({{"Max", Variant::I4(0)},
                                       {"Min", Variant::I4(1000)},
                                       {"Value", Variant::I4(1000)},
                                       {"Speed", Variant::R8(-10)}});
  Harness r(&bag);
  r.knob.SetValue(0);  // Max wins: 0
  r.host.Advance(30);
  EXPECT_EQ(r.Shown(), (std::vector<double>{900, 800, 700}));
}

// The held knob's timer never stops: at the target it goes on raising ValueChange and
// repainting every 10 ms.
TEST(VolumeButtonVer01Glide, NeverStopsWhileHeld) {
  Harness h;
  h.Down(kLeft, 0, -600);  // 500
  h.host.Advance(1000);
  EXPECT_EQ(h.knob.Value(), 500);
  EXPECT_EQ(h.Shown().size(), 100u);
  EXPECT_EQ(h.host.refreshes, 100);
  EXPECT_TRUE(h.knob.tmSpeed().Enabled());
}

// ---------------------------------------------------------------------------------------
// The blinking under tmWink

// icWinkLime: the dim dot at rest and for 150 ms after a taken press, then the bright
// one for 150 ms, and so on; each phase shows from the next repaint. The release restores
// the blinking member and repaints.
TEST(VolumeButtonVer01Wink, ABlinkingColourAlternatesWhileHeld) {
  Harness h;
  h.Down(kLeft, 0, -600);
  h.host.Advance(1000);  // the glide reaches 500 and holds it there
  struct Phase {
    std::int64_t at_ms;  // since the press
    std::int32_t ind_color;
  };
  // The ticks so far: 1000 ms after the press; the blink came at 150, 300, ... 900.
  EXPECT_EQ(h.knob.IndColor(), icWinkLime) << "after 6 blinks";
  const Phase phases[] = {{1049, 2}, {1050, 1}, {1199, 1}, {1200, 2}, {1350, 1}};
  for (const Phase& p : phases) {
    h.host.Advance(p.at_ms - h.host.Now());
    EXPECT_EQ(h.knob.IndColor(), p.ind_color) << p.at_ms << " ms";
  }
  h.host.Advance(10);  // the tick that shows the bright dot
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, KnobFace(s, false, icLime, 46, 6)));
  h.host.ClearRecords();
  h.Up(kLeft, 0, -600);
  EXPECT_EQ(h.knob.IndColor(), icWinkLime);
  EXPECT_FALSE(h.knob.tmWink().Enabled());
  EXPECT_EQ(h.host.refreshes, 1);
  EXPECT_TRUE(FaceIs(s, KnobFace(s, false, icWinkLime, 46, 6)));
}

// The first blink comes 150 ms after the press; a steady colour never blinks.
TEST(VolumeButtonVer01Wink, StartsWithTheTakenPressOfABlinkingColour) {
  struct Case {
    std::int32_t ind_color;
    bool blinks;
  };
  for (const Case& c : {Case{icWinkLime, true}, Case{icLime, false}, Case{icWinkFuchsia, true},
                        Case{icBlue, false}}) {
    SCOPED_TRACE(c.ind_color);
    Harness h;
    h.knob.SetIndColor(c.ind_color);
    h.Down(kLeft, 0, 0);
    EXPECT_EQ(h.knob.tmWink().Enabled(), c.blinks);
    h.host.Advance(149);
    EXPECT_EQ(h.knob.IndColor(), c.ind_color);
    h.host.Advance(1);
    EXPECT_EQ(h.knob.IndColor(), c.blinks ? c.ind_color - 1 : c.ind_color);
  }
}

// icRed set while a blinking knob is held blinks red and maroon; the release leaves
// icWinkRed.
TEST(VolumeButtonVer01Wink, AColourChangedWhileHeldBlinksInItsPair) {
  Harness h;
  h.Down(kLeft, 0, 0);
  h.knob.SetIndColor(icRed);
  h.host.Advance(150);
  EXPECT_EQ(h.knob.IndColor(), icWinkRed);
  h.host.Advance(150);
  EXPECT_EQ(h.knob.IndColor(), icRed);
  h.Up(kLeft, 0, 0);
  EXPECT_EQ(h.knob.IndColor(), icWinkRed);
}

// A right press and release while the left button holds a blinking knob: MouseDown(2,
// True), MouseMove(2, inside), MouseUp(2, True); the release ends the blinking with the dim
// dot, and the hold and the glide go on.
TEST(VolumeButtonVer01Wink, AnotherButtonDuringAHoldEndsTheBlinking) {
  Harness h;
  h.Down(kLeft, 0, -600);
  h.host.Advance(150);
  EXPECT_EQ(h.knob.IndColor(), icLime);
  h.host.ClearRecords();
  h.Down(kRight, 0, 0);
  h.Up(kRight, 0, 0);
  EXPECT_EQ(RaisedEvents(h.host, kValueChange),
            (std::vector<Raised>{{kDown, {2, kTrue}}, {kMove, {2, kTrue}}, {kUp, {2, kTrue}}}));
  EXPECT_EQ(h.knob.IndColor(), icWinkLime);
  EXPECT_FALSE(h.knob.tmWink().Enabled());
  EXPECT_TRUE(h.knob.Dragging());
  EXPECT_TRUE(h.knob.tmSpeed().Enabled());
  EXPECT_EQ(h.knob.TargetValue(), 500) << "the right press's move retargets the held knob";
  h.host.Advance(300);
  EXPECT_EQ(h.knob.IndColor(), icWinkLime) << "no blinking until the next taken press";
}

// Colours at either end of the 32-bit range have no partner: they stay as they are.
TEST(VolumeButtonVer01Wink, ColoursWithoutAPartnerStay) {
  for (const std::int32_t c :
       {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    Harness h;
    h.knob.SetIndColor(icWinkLime);
    h.Down(kLeft, 0, 0);
    h.knob.SetIndColor(c);
    h.host.Advance(300);
    EXPECT_EQ(h.knob.IndColor(), c);
    h.Up(kLeft, 0, 0);
    EXPECT_EQ(h.knob.IndColor(), c);
    EXPECT_TRUE(h.host.errors.empty());
  }
}

// ---------------------------------------------------------------------------------------
// Setters and sizes

TEST(VolumeButtonVer01Setter, ClampsSpeedAndStartPos) {
  struct Case {
    double put, speed, start_pos;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {{150, 100, 6.28318}, {-1, 0, 0},      {nan, 0, 6.28318},
                        {50, 50, 6.28318},   {7, 7, 6.28318}, {3, 3, 3}};
  for (const Case& c : cases) {
    Harness h;
    h.knob.SetSpeed(c.put);
    h.knob.SetStartPos(c.put);
    EXPECT_EQ(h.knob.Speed(), c.speed) << c.put;
    EXPECT_EQ(h.knob.StartPos(), c.start_pos) << c.put;
  }
  Harness h;
  h.knob.SetStartPos(3.14159);
  EXPECT_EQ(h.knob.StartPos(), 3.14159);
  EXPECT_EQ(h.host.refreshes, 1) << "the StartPos put redraws";
  h.knob.SetSpeed(5);
  EXPECT_EQ(h.host.refreshes, 1) << "the Speed put does not";
}

// With Min = Max = 50 (as a bag can hold them) the Max put lowers Min by one first; Max
// below the shown value pulls it (and the dot) down at once, while a glide goes on to its
// old target; Min above it pulls it up.
TEST(VolumeButtonVer01Setter, TheBoundsPutsPullTheShownValue) {
  const MemoryPropertyBag bag = BagOf({{"Max", Variant::I4(50)}, {"Min", Variant::I4(50)}});
  for (const std::int32_t put : {80, 50}) {
    Harness h(&bag);
    h.knob.SetMax(put);
    EXPECT_EQ(h.knob.Min(), 49);
    EXPECT_EQ(h.knob.Max(), put);
  }
  const MemoryPropertyBag lowest =
      BagOf({{"Max", Variant::I4(std::numeric_limits<std::int32_t>::min())},
             {"Min", Variant::I4(std::numeric_limits<std::int32_t>::min())}});
  Harness l(&lowest);
  l.knob.SetMax(0);
  EXPECT_EQ(l.knob.Min(), std::numeric_limits<std::int32_t>::min()) << "no lower Min exists";
  EXPECT_TRUE(l.host.errors.empty());

  Harness h;
  h.knob.SetValue(600);
  h.host.Advance(300);
  EXPECT_EQ(h.knob.Value(), 300);
  h.knob.SetMax(200);
  EXPECT_EQ(h.knob.Value(), 200);
  EXPECT_EQ(h.knob.TargetValue(), 600);
  const Surface& s = h.host.surface();
  EXPECT_TRUE(FaceIs(s, KnobFace(s, false, 2, PixelOf(990), PixelOf(1210))));
  h.host.Advance(20);
  EXPECT_EQ(h.knob.Value(), 204) << "on toward 600 in steps of 2";
  h.knob.SetMin(250);
  EXPECT_EQ(h.knob.Value(), 250);
}

// Any BtnBorder but 0 gives the bordered face; the container's size request is not kept,
// and the knob does not repaint for it.
TEST(VolumeButtonVer01Size, BtnBorderChoosesTheFaceAndTheContainerCannotResize) {
  struct Case {
    std::int32_t border;
    bool bordered;
  };
  for (const Case& c : {Case{2, true}, Case{-1, true}, Case{0, false}, Case{bbSingle, true}}) {
    Harness h;
    h.knob.SetBtnBorder(c.border);
    const float side = c.bordered ? kBorderedTwips : kPlainTwips;
    EXPECT_EQ(h.host.Width(), side);
    EXPECT_EQ(h.host.Height(), side);
    EXPECT_EQ(h.knob.Face().pixel_width, c.bordered ? 121 : 100);
    const int col = c.bordered ? PixelOf(548) : 26, row = c.bordered ? PixelOf(1368) : 81;
    EXPECT_TRUE(FaceIs(h.host.surface(), KnobFace(h.host.surface(), c.bordered, 2, col, row)));
    ASSERT_TRUE(h.host.Picture().has_value());
    EXPECT_EQ(h.host.Picture()->pixels, FacePicture(c.bordered).pixels);
    h.host.ClearRecords();
    h.host.SetExtent(3000, 600);
    EXPECT_EQ(h.host.Width(), side);
    EXPECT_EQ(h.host.Height(), side);
    EXPECT_EQ(h.host.refreshes, 0);
    EXPECT_TRUE(FaceIs(h.host.surface(), KnobFace(h.host.surface(), c.bordered, 2, col, row)));
  }
}

// ---------------------------------------------------------------------------------------
// The property bag

// A new knob's IndColor 2 differs from the key's default 1, so it is the one key written;
// a bag without it gives the steady lime dot.
TEST(VolumeButtonVer01Bag, ANewKnobSavesIndColorTwoAndNothingElse) {
  Harness h;
  EXPECT_TRUE(BagHolds(h.host.Save(), {{"IndColor", VarType::I4, 2}}));
  const MemoryPropertyBag empty;
  Harness restored(&empty);
  EXPECT_EQ(restored.knob.IndColor(), icLime);
  EXPECT_TRUE(restored.host.Save().Empty());
  EXPECT_TRUE(FaceIs(restored.host.surface(), KnobFace(restored.host.surface(), false, 1, 26, 81)));
}

TEST(VolumeButtonVer01Bag, WritesItsKeysInOrderAndRestoresThemAsFound) {
  const MemoryPropertyBag bag = BagOf({{"StartPos", Variant::R8(9)},
                                       {"BtnBorder", Variant::I4(-3)},
                                       {"IndColor", Variant::I4(40)},
                                       {"Speed", Variant::R8(250)},
                                       {"Min", Variant::I4(-20)},
                                       {"Max", Variant::I4(20)},
                                       {"Value", Variant::I4(900)},
                                       {"Enabled", Variant::Bool(VFalse)}});
  Harness h(&bag);
  EXPECT_TRUE(h.creation_errors.empty());
  EXPECT_EQ(h.knob.StartPos(), 9) << "no clamp on a load";
  EXPECT_EQ(h.knob.Speed(), 250);
  EXPECT_EQ(h.knob.Value(), 900);
  EXPECT_EQ(h.host.Width(), kBorderedTwips);
  EXPECT_FALSE(h.knob.tmSpeed().Enabled());
  EXPECT_TRUE(BagHolds(h.host.Save(), {{"Enabled", VarType::Bool, 0},
                                       {"Value", VarType::I4, 900},
                                       {"Max", VarType::I4, 20},
                                       {"Min", VarType::I4, -20},
                                       {"Speed", VarType::R8, 250},
                                       {"IndColor", VarType::I4, 40},
                                       {"BtnBorder", VarType::I4, -3},
                                       {"StartPos", VarType::R8, 9}}));
}

// A knob saved in mid-glide is restored at the value it showed, not gliding.
TEST(VolumeButtonVer01Bag, SavesTheShownValue) {
  Harness h;
  h.knob.SetValue(800);
  h.host.Advance(100);
  const MemoryPropertyBag bag = h.host.Save();
  Harness restored(&bag);
  EXPECT_EQ(restored.knob.Value(), 100);
  EXPECT_EQ(restored.knob.TargetValue(), 0);
  EXPECT_FALSE(restored.knob.tmSpeed().Enabled());
}

// ---------------------------------------------------------------------------------------
// Pointers beyond the 32-bit range of the squares lie outside the circle: a press there
// takes no hold, a move of the held knob sets no target, and a left release still ends
// the hold, the glide and the blinking.

TEST(VolumeButtonVer01Limits, AFarPointerIsOutsideTheCircle) {
  const float far[] = {46341 + kCentre, -1e9f, std::numeric_limits<float>::max(),
                       -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  for (const float x : far) {
    SCOPED_TRACE(x);
    Harness h;
    h.host.MouseDown(kLeft, 0, x, kCentre);
    EXPECT_FALSE(h.knob.Dragging());
    h.Down(kLeft, 600, 0);
    h.host.ClearRecords();
    h.host.MouseMove(kLeft, 0, x, kCentre);
    EXPECT_EQ(h.knob.TargetValue(), 800) << "no new target";
    h.host.MouseUp(kLeft, 0, x, x);
    EXPECT_EQ(RaisedEvents(h.host, kValueChange),
              (std::vector<Raised>{{kMove, {1, 0}}, {kClick, {kTrue}}, {kUp, {1, 0}}}));
    EXPECT_FALSE(h.knob.Dragging());
    EXPECT_FALSE(h.knob.tmSpeed().Enabled());
    EXPECT_FALSE(h.knob.tmWink().Enabled());
    EXPECT_EQ(h.knob.IndColor(), icWinkLime);
    EXPECT_TRUE(h.host.errors.empty());
  }
}

// Extreme bounds: the dot and the target stay within their ranges.
TEST(VolumeButtonVer01Limits, ExtremeBoundsNeitherOverflowNorFail) {
  constexpr std::int32_t kLo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHi = std::numeric_limits<std::int32_t>::max();
  const MemoryPropertyBag bag =
      BagOf({{"Max", Variant::I4(kHi)}, {"Min", Variant::I4(kLo)}, {"Value", Variant::I4(kHi)}});
  Harness h(&bag);
  EXPECT_TRUE(h.creation_errors.empty());
  ASSERT_TRUE(h.knob.DotCorner().has_value());
  EXPECT_EQ(h.knob.DotCorner()->x, 990);
  EXPECT_EQ(h.knob.TargetAt({0, 600}), kHi);
  EXPECT_EQ(h.knob.TargetAt({-1, 600}), kLo);
  h.Down(kLeft, 0, 600);
  h.host.Advance(100);
  EXPECT_TRUE(h.host.errors.empty());
  EXPECT_EQ(h.knob.Value(), kHi);
}

}  // namespace
}  // namespace qbx
