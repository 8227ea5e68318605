// StepButtonVer01 behaviour: the new wheel and its two sets of defaults, the face on both
// sizes, the Value put and the bounds' puts, the pointer's whole degrees, presses above and
// below the centre, turns at several speeds with the clamp of a move, the frames that follow
// the pointer, the seam between 360 and 0 degrees, presses that take no drag, handlers that
// change MouseButton or Btn, ScrollMinus and ScrollPlus, BackColor, Enabled during a drag,
// the property bag, and the limits (pointers beyond the 32-bit squares, steps beyond the
// range of a double).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "buttons/StepButtonVer01.h"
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
using W = StepButtonVer01;

constexpr int kClick = W::EventMouseClick;
constexpr int kDown = W::EventMouseDown;
constexpr int kUp = W::EventMouseUp;
constexpr int kMove = W::EventMouseMove;
constexpr int kValueChange = W::EventValueChange;

constexpr float kPlainTwips = 1500;     // 100 pixels
constexpr float kBorderedTwips = 1815;  // 121 pixels
constexpr double kTrue = -1;            // a Boolean argument as recorded
constexpr double kDegree = 3.14159265358979323846 / 180;

// A container that has created one wheel (new, or restored from a bag); the records of the
// creation are cleared.
struct Harness {
  explicit Harness(const PropertyBag* bag = nullptr) : wheel(host.Create<W>(bag)) {
    creation_errors = host.errors;
    host.ClearRecords();
  }
  // The centre of the face as it is now, twips on each axis: 907.5 bordered, 750 plain.
  float Centre() const { return wheel.Face().pixel_width * 15 / 2.0f; }
  // The pointer at (dx, dy) twips from the centre.
  void Down(std::int16_t button, float dx, float dy) {
    host.MouseDown(button, 0, Centre() + dx, Centre() + dy);
  }
  void Move(std::int16_t button, float dx, float dy) {
    host.MouseMove(button, 0, Centre() + dx, Centre() + dy);
  }
  void Up(std::int16_t button, float dx, float dy) {
    host.MouseUp(button, 0, Centre() + dx, Centre() + dy);
  }
  // The pointer 600 twips from the centre in the middle of the whole degree deg,
  // counter-clockwise from the right.
  static std::pair<float, float> At(double deg) {
    const double a = (deg + 0.5) * kDegree;
    return {static_cast<float>(std::round(600 * std::cos(a))),
            static_cast<float>(std::round(-600 * std::sin(a)))};
  }
  void DownAt(double deg) {
    const auto [dx, dy] = At(deg);
    Down(kLeft, dx, dy);
  }
  void MoveAt(double deg, std::int16_t button = kLeft) {
    const auto [dx, dy] = At(deg);
    Move(button, dx, dy);
  }
  std::vector<double> Values() const {  // the ValueChange arguments, in order
    std::vector<double> out;
    for (const auto& e : host.EventsWithId(kValueChange)) out.push_back(e.args[0]);
    return out;
  }
  HeadlessHost host;
  W& wheel;
  std::vector<ErrorKind> creation_errors;
};

Picture FramePicture(int frame_index) {
  return AssetPicture(
      ("StepButtonVer01/ilMain" + std::to_string(frame_index + 1) + ".bmp").c_str());
}

// The face cleared to back with, bordered, the border disc at the corner and the wheel frame
// at pixel (12, 12), or the frame alone at the corner, each through white.
Face WheelFace(const Surface& s, bool bordered, int frame_index, OLE_COLOR back = kButtonFace) {
  Face f(s, back);
  const Pixel white{0xFFFFFF};
  if (bordered) {
    f.Draw(AssetPicture("StepButtonVer01/ilBorder1.bmp"), 0, 0, white);
    f.Draw(FramePicture(frame_index), 12, 12, white);
  } else {
    f.Draw(FramePicture(frame_index), 0, 0, white);
  }
  return f;
}

// ---------------------------------------------------------------------------------------
// A new wheel and a restored one

TEST(StepButtonVer01New, IsTheWheelOnItsBorderDisc) {
  Harness h;
  EXPECT_TRUE(h.creation_errors.empty());
  EXPECT_EQ(h.host.Width(), kBorderedTwips);
  EXPECT_EQ(h.host.Height(), kBorderedTwips);
  EXPECT_EQ(h.wheel.Value(), 0);
  EXPECT_EQ(h.wheel.Max(), 100);
  EXPECT_EQ(h.wheel.Min(), 0);
  EXPECT_EQ(h.wheel.Speed(), 1);
  EXPECT_EQ(h.wheel.BtnBorder(), bbSingle);
  EXPECT_EQ(h.wheel.BackColor(), kButtonFace);
  EXPECT_EQ(h.wheel.Enabled(), VTrue);
  EXPECT_FALSE(h.wheel.Dragging());
  EXPECT_EQ(h.wheel.FrameIndex(), 0);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  const auto cursor = FindAsset("StepButtonVer01/HandCursor.cur");
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(h.host.OwnCursor().data(), cursor.data());
  EXPECT_TRUE(FaceIs(h.host.surface(), WheelFace(h.host.surface(), true, 0)));
  ASSERT_TRUE(h.host.Picture().has_value());
  EXPECT_EQ(h.host.Picture()->pixels, AssetPicture("StepButtonVer01/ilBorder1.bmp").pixels);
  h.host.Advance(1000);
  EXPECT_TRUE(h.host.events.empty()) << "no timer";
  EXPECT_TRUE(h.host.notices.empty());
}

// Max 100 and BtnBorder 1 differ from the keys' defaults 1000 and 0: they are the keys
// written; the bag gives the same wheel back.
TEST(StepButtonVer01New, SavesMaxAndBtnBorderOnly) {
  Harness h;
  const MemoryPropertyBag saved = h.host.Save();
  EXPECT_TRUE(BagHolds(saved, {{"Max", VarType::I4, 100}, {"BtnBorder", VarType::I4, 1}}));
  Harness restored(&saved);
  EXPECT_EQ(restored.wheel.Max(), 100);
  EXPECT_EQ(restored.wheel.BtnBorder(), 1);
  EXPECT_EQ(restored.host.Width(), kBorderedTwips);
  EXPECT_TRUE(
      BagHolds(restored.host.Save(), {{"Max", VarType::I4, 100}, {"BtnBorder", VarType::I4, 1}}));
  EXPECT_TRUE(FaceIs(restored.host.surface(), WheelFace(restored.host.surface(), true, 0)));
}

TEST(StepButtonVer01New, AnEmptyBagGivesTheBagDefaults) {
  const MemoryPropertyBag empty;
  Harness h(&empty);
  EXPECT_TRUE(h.creation_errors.empty());
  EXPECT_EQ(h.wheel.Max(), 1000);
  EXPECT_EQ(h.wheel.BtnBorder(), bbNone);
  EXPECT_EQ(h.host.Width(), kPlainTwips);
  EXPECT_EQ(h.host.Height(), kPlainTwips);
  EXPECT_EQ(h.wheel.Min(), 0);
  EXPECT_EQ(h.wheel.Speed(), 1);
  EXPECT_EQ(h.wheel.Value(), 0);
  EXPECT_EQ(h.wheel.Enabled(), VTrue);
  EXPECT_EQ(h.wheel.BackColor(), kButtonFace);
  EXPECT_TRUE(h.host.Save().Empty());
  EXPECT_TRUE(FaceIs(h.host.surface(), WheelFace(h.host.surface(), false, 0)));
  ASSERT_TRUE(h.host.Picture().has_value());
  EXPECT_EQ(h.host.Picture()->pixels, FramePicture(0).pixels);
}

// The keys in their order with their types; a load takes each as found: a Value outside
// the range is not clamped, "Color" reaches the field but not the host.
TEST(StepButtonVer01New, WritesItsKeysInOrderAndRestoresThemAsFound) {
  const MemoryPropertyBag bag = BagOf({{"BtnBorder", Variant::I4(-3)},
                                       {"Speed", Variant::R8(-2.5)},
                                       {"Min", Variant::I4(-20)},
                                       {"Max", Variant::I4(20)},
                                       {"Value", Variant::R8(900.25)},
                                       {"Enabled", Variant::Bool(VFalse)},
                                       {"Color", Variant::I4(0x336699)}});
  Harness h(&bag);
  EXPECT_TRUE(h.creation_errors.empty());
  EXPECT_EQ(h.wheel.Value(), 900.25) << "no clamp on a load";
  EXPECT_EQ(h.wheel.BackColor(), 0x336699u);
  EXPECT_EQ(h.host.BackColor(), kButtonFace) << "the host's colour is left as it was";
  EXPECT_EQ(h.host.Width(), kBorderedTwips);
  EXPECT_TRUE(BagHolds(h.host.Save(), {{"Color", VarType::I4, 0x336699},
                                       {"Enabled", VarType::Bool, 0},
                                       {"Value", VarType::R8, 900.25},
                                       {"Max", VarType::I4, 20},
                                       {"Min", VarType::I4, -20},
                                       {"Speed", VarType::R8, -2.5},
                                       {"BtnBorder", VarType::I4, -3}}));
}

TEST(StepButtonVer01New, AccessorsReachEachMemberByItsDispid) {
  Harness h;
  const std::span<const Accessor> a = W::Accessors();
  ASSERT_EQ(a.size(), 9u);
  const AccessorRow rows[] = {
      {0x68030007, 0, 0},                // Enabled
      {0x68030006, 0, 0},                // BtnBorder
      {0x68030004, 0x0000FF, 0x0000FF},  // BackColor
      {0x68030003, 900, 900},            // Max
      {0x68030002, -40, -40},            // Min
      {0x68030001, 2.5, 2.5},            // Speed
      {0x68030000, 12.75, 12.75},        // Value
  };
  ExpectAccessorRows(a.first(7), h.wheel, rows);
  EXPECT_EQ(h.host.Width(), kPlainTwips) << "BtnBorder 0 through its accessor";
  EXPECT_EQ(a[7].dispid, 0x6003000D);
  EXPECT_EQ(a[8].dispid, 0x6003000E);
  for (const Accessor& m : a.subspan(7)) {
    EXPECT_EQ(m.get, nullptr);
    EXPECT_EQ(m.put, nullptr);
    ASSERT_NE(m.call, nullptr);
  }
  a[7].call(h.wheel);  // ScrollMinus
  EXPECT_EQ(h.wheel.FrameIndex(), 1);
  a[8].call(h.wheel);  // ScrollPlus
  a[8].call(h.wheel);
  EXPECT_EQ(h.wheel.FrameIndex(), 8);
}

// ---------------------------------------------------------------------------------------
// Setters and sizes

// The Value put tests Min first, then Max, and redraws without an event; a move clamps the
// other way round, so with Min 10 and Max 5 the put gives 5 and a move 10.
TEST(StepButtonVer01Setter, TheValuePutClampsMinFirstAndAMoveMaxFirst) {
  struct Case {
    std::int32_t min, max;
    double put, value;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {{0, 100, 150, 100}, {0, 100, -5, 0},  {0, 100, 42.5, 42.5},
                        {10, 5, 7, 5},      {0, 100, nan, 0}, {10, 5, nan, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " put " +
                 std::to_string(c.put));
    Harness h;
    h.wheel.SetMax(c.max);
    h.wheel.SetMin(c.min);
    h.host.ClearRecords();
    h.wheel.SetValue(c.put);
    EXPECT_EQ(h.wheel.Value(), c.value);
    EXPECT_EQ(h.host.refreshes, 1);
    EXPECT_TRUE(h.host.events.empty());
  }
  Harness h;
  h.wheel.SetMax(5);
  h.wheel.SetMin(10);
  h.wheel.SetValue(7);  // 5
  h.DownAt(90);
  h.MoveAt(92);  // a turn of 2 counter-clockwise: 3, above Max no more, below Min: 10
  EXPECT_EQ(h.wheel.Value(), 10);
  EXPECT_EQ(h.Values(), (std::vector<double>{10}));
}

// The bounds' puts pull Value in without a redraw and never compare the bounds; the Max put
// first lowers a Min equal to Max, where there is a lower one.
TEST(StepButtonVer01Setter, TheBoundsPutsPullTheValue) {
  Harness h;
  h.wheel.SetValue(80);
  h.host.ClearRecords();
  h.wheel.SetMax(50);
  EXPECT_EQ(h.wheel.Value(), 50);
  h.wheel.SetMin(60);
  EXPECT_EQ(h.wheel.Value(), 60);
  EXPECT_EQ(h.wheel.Max(), 50) << "the bounds are not compared";
  EXPECT_EQ(h.host.refreshes, 0);
  EXPECT_TRUE(h.host.events.empty());

  struct Case {
    bool max_put;
    std::int32_t put, min, max;
  };
  for (const Case& c : {Case{true, 40, 19, 40}, Case{false, 5, 5, 20}}) {
    Harness e;
    e.wheel.SetMax(20);
    e.wheel.SetMin(20);
    if (c.max_put) {
      e.wheel.SetMax(c.put);
    } else {
      e.wheel.SetMin(c.put);
    }
    EXPECT_EQ(e.wheel.Min(), c.min);
    EXPECT_EQ(e.wheel.Max(), c.max);
  }
  constexpr std::int32_t kLo = std::numeric_limits<std::int32_t>::min();
  const MemoryPropertyBag lowest = BagOf({{"Max", Variant::I4(kLo)}, {"Min", Variant::I4(kLo)}});
  Harness l(&lowest);
  l.wheel.SetMax(0);
  EXPECT_EQ(l.wheel.Min(), kLo) << "no lower Min exists";
  EXPECT_EQ(l.wheel.Max(), 0);
  EXPECT_TRUE(l.host.errors.empty());
}

// Any BtnBorder but 0 gives the wheel on its border disc; 0 the wheel alone, its frame the
// host's picture. The container's size request is not kept and not redrawn for.
TEST(StepButtonVer01Setter, BtnBorderChoosesTheFaceAndTheContainerCannotResize) {
  struct Case {
    std::int32_t border;
    bool bordered;
  };
  for (const Case& c : {Case{0, false}, Case{-3, true}, Case{2, true}, Case{bbSingle, true}}) {
    SCOPED_TRACE(c.border);
    Harness h;
    h.wheel.SetBtnBorder(c.border);
    EXPECT_EQ(h.wheel.BtnBorder(), c.border);
    const float side = c.bordered ? kBorderedTwips : kPlainTwips;
    EXPECT_EQ(h.host.Width(), side);
    EXPECT_EQ(h.host.Height(), side);
    EXPECT_TRUE(FaceIs(h.host.surface(), WheelFace(h.host.surface(), c.bordered, 0)));
    ASSERT_TRUE(h.host.Picture().has_value());
    EXPECT_EQ(h.host.Picture()->pixels, c.bordered
                                            ? AssetPicture("StepButtonVer01/ilBorder1.bmp").pixels
                                            : FramePicture(0).pixels);
    h.host.ClearRecords();
    h.host.SetExtent(3000, 600);
    EXPECT_EQ(h.host.Width(), side);
    EXPECT_EQ(h.host.Height(), side);
    EXPECT_EQ(h.host.refreshes, 0);
  }
  // The grab circle stays 690 twips round the centre at 750 twips.
  Harness p;
  p.wheel.SetBtnBorder(0);
  p.host.MouseDown(kLeft, 0, 750 + 690, 750);
  EXPECT_TRUE(p.wheel.Dragging());
  p.host.MouseUp(kLeft, 0, 0, 0);
  p.host.MouseDown(kLeft, 0, 750 + 691, 750);
  EXPECT_FALSE(p.wheel.Dragging());
}

// The put passes the colour to the host (which clears to it) and redraws; after a save and
// a restore the property reads the saved colour while the host keeps its own.
TEST(StepButtonVer01Setter, BackColorBeforeAndAfterARestore) {
  Harness h;
  h.wheel.SetBackColor(0x00FFFF);
  EXPECT_EQ(h.wheel.BackColor(), 0x00FFFFu);
  EXPECT_EQ(h.host.BackColor(), 0x00FFFFu);
  EXPECT_EQ(h.host.refreshes, 1);
  EXPECT_TRUE(FaceIs(h.host.surface(), WheelFace(h.host.surface(), true, 0, 0x00FFFF)));
  const MemoryPropertyBag saved = h.host.Save();
  EXPECT_TRUE(BagHolds(saved, {{"Color", VarType::I4, 0x00FFFF},
                               {"Max", VarType::I4, 100},
                               {"BtnBorder", VarType::I4, 1}}));
  Harness restored(&saved);
  EXPECT_EQ(restored.wheel.BackColor(), 0x00FFFFu);
  EXPECT_EQ(restored.host.BackColor(), kButtonFace);
  EXPECT_TRUE(FaceIs(restored.host.surface(), WheelFace(restored.host.surface(), true, 0)));
}

// ---------------------------------------------------------------------------------------
// The pointer's angle

struct DegreesCase {
  const char* name;
  float dx, dy;  // twips from the centre, y downward
  std::int32_t degrees;
};

class StepButtonVer01Degrees : public ::testing::TestWithParam<DegreesCase> {};

// With PressOffset 0 (a new wheel), from 3 x ApproxPi / 2 = 4.712384999999999 straight down.
TEST_P(StepButtonVer01Degrees, ThePointerReadsItsWholeDegrees) {
  const DegreesCase& c = GetParam();
  Harness h;
  const auto a = h.wheel.PointerAngle(h.Centre() + c.dx, h.Centre() + c.dy);
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(W::Degrees(*a), c.degrees);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, StepButtonVer01Degrees,
    ::testing::Values(DegreesCase{"Right", 600, 0, 0}, DegreesCase{"Above", 0, -600, 90},
                      DegreesCase{"Left", -600, 0, 179}, DegreesCase{"Below", 0, 600, 269},
                      DegreesCase{"Centre", 0, 0, 90}, DegreesCase{"JustBelowRight", 600, 1, 359},
                      DegreesCase{"UpperLeft", -424, -424, 135}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepButtonVer01Degrees, AnglesDeriveFromApproxPi) {
  EXPECT_EQ(W::Degrees(HalfApproxPi), 90);
  EXPECT_EQ(W::Degrees(ThreeHalvesApproxPi), 269);
  EXPECT_EQ(W::Degrees(TwoApproxPi), 360);
  EXPECT_EQ(W::FrameSteps(HalfApproxPi), 18);
  EXPECT_EQ(W::FrameSteps(ThreeHalvesApproxPi), 53);
  EXPECT_EQ(W::FrameSteps(TwoApproxPi), 72);
}

// ---------------------------------------------------------------------------------------
// Presses

// Level with or above the centre, PressOffset cancels the pointer's arcsine: the press point
// reads 90 degrees, and a move that stays there turns nothing, keeps the frame and still
// raises ValueChange.
TEST(StepButtonVer01Press, AboveTheCentreReadsNinetyDegrees) {
  for (const float dx : {0.0f, 300.0f, -500.0f}) {
    SCOPED_TRACE(dx);
    Harness h;
    h.wheel.SetValue(40);
    h.wheel.ScrollMinus();
    h.wheel.ScrollMinus();  // frame 2
    h.host.ClearRecords();
    h.Down(kLeft, dx, dx == 0 ? -300.0f : 0.0f);
    EXPECT_TRUE(h.wheel.Dragging());
    EXPECT_EQ(h.host.MousePointer(), kOwnCursor);
    EXPECT_EQ(h.wheel.PrevAngle(), 90);
    EXPECT_EQ(h.wheel.FrameAtPress(), 2);
    EXPECT_EQ(h.host.refreshes, 0) << "a press does not redraw";
    EXPECT_EQ(RaisedEvents(h.host), (std::vector<Raised>{{kDown, {1, kTrue}}}));
    h.Move(kLeft, dx, dx == 0 ? -300.0f : 0.0f);
    EXPECT_EQ(h.wheel.Value(), 40);
    EXPECT_EQ(h.wheel.FrameIndex(), 2);
    EXPECT_EQ(
        RaisedEvents(h.host),
        (std::vector<Raised>{{kDown, {1, kTrue}}, {kMove, {1, kTrue}}, {kValueChange, {40}}}));
    EXPECT_TRUE(FaceIs(h.host.surface(), WheelFace(h.host.surface(), true, 2)));
  }
}

// Straight below the centre the press point reads 269 degrees and 53 frame steps: a first
// move that stays there shows the frame before the one shown at the press; below the centre
// elsewhere it reads 3 x ApproxPi / 2 + 2 x PressOffset, and the value changes only by the
// degrees turned.
TEST(StepButtonVer01Press, BelowTheCentre) {
  Harness h;
  h.wheel.SetValue(50);
  h.Down(kLeft, 0, 600);
  EXPECT_EQ(h.wheel.PrevAngle(), 269);
  h.Move(kLeft, 0, 600);
  EXPECT_EQ(h.wheel.Value(), 50);
  EXPECT_EQ(h.wheel.FrameIndex(), 8);

  Harness o;
  o.wheel.SetValue(50);
  o.Down(kLeft, 300, 520);  // s = ArcSin(300 / 600.3) = about 0.5238
  const double s = ArcSin(300 / std::sqrt(300.0 * 300 + 520.0 * 520));
  EXPECT_EQ(o.wheel.PressOffset(), s);
  const double a = ThreeHalvesApproxPi + 2 * s;  // 329 degrees, 65 frame steps
  EXPECT_EQ(o.wheel.PrevAngle(), W::Degrees(a));
  o.Move(kLeft, 300, 520);
  EXPECT_EQ(o.wheel.Value(), 50);
  EXPECT_EQ(o.wheel.FrameIndex(), W::FrameSteps(a) % 9);
}

// A left press outside the circle takes no drag and leaves the default pointer; its release
// raises MouseUp and MouseClick with False. A right press inside shows the hand, no drag.
TEST(StepButtonVer01Press, PressesThatTakeNoDrag) {
  Harness h;
  h.Down(kLeft, 691, 0);
  EXPECT_FALSE(h.wheel.Dragging());
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  h.Up(kLeft, 691, 0);
  EXPECT_EQ(RaisedEvents(h.host),
            (std::vector<Raised>{{kDown, {1, 0}}, {kUp, {1, 0}}, {kClick, {0}}}));
  h.host.ClearRecords();
  h.Down(kRight, 0, 0);
  EXPECT_FALSE(h.wheel.Dragging());
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor);
  h.Move(kRight, 100, 0);
  h.Up(kRight, 100, 0);
  EXPECT_EQ(RaisedEvents(h.host),
            (std::vector<Raised>{{kDown, {2, kTrue}}, {kMove, {2, kTrue}}, {kUp, {2, kTrue}}}));
  EXPECT_EQ(h.wheel.Value(), 0);
  // On the circle counts as inside: 690 twips from the bordered centre at 907.5.
  h.host.MouseDown(kLeft, 0, 907.5f + 690, 907.5f);
  EXPECT_TRUE(h.wheel.Dragging());
}

// ---------------------------------------------------------------------------------------
// Turning

struct TurnCase {
  const char* name;
  double speed;
  double to_deg;  // from a press straight above (90 degrees)
  double value;   // from 50
};

class StepButtonVer01Turn : public ::testing::TestWithParam<TurnCase> {};

// Value - turn x Speed, the turn positive counter-clockwise: with a positive Speed a
// clockwise turn raises Value.
TEST_P(StepButtonVer01Turn, ChangesTheValueByTheDegreesTurnedTimesSpeed) {
  const TurnCase& c = GetParam();
  Harness h;
  h.wheel.SetMax(1000);
  h.wheel.SetValue(50);
  h.wheel.SetSpeed(c.speed);
  h.Down(kLeft, 0, -600);
  h.MoveAt(c.to_deg);
  EXPECT_EQ(h.wheel.Value(), c.value);
  EXPECT_EQ(h.Values(), (std::vector<double>{c.value}));
  EXPECT_EQ(h.wheel.PrevAngle(), static_cast<std::int32_t>(c.to_deg));
}

INSTANTIATE_TEST_SUITE_P(Speeds, StepButtonVer01Turn,
                         ::testing::Values(TurnCase{"ClockwiseSpeed1", 1, 80, 60},
                                           TurnCase{"AnticlockwiseSpeed1", 1, 100, 40},
                                           TurnCase{"ClockwiseSpeed2_5", 2.5, 80, 75},
                                           TurnCase{"AnticlockwiseSpeed2_5", 2.5, 100, 25},
                                           TurnCase{"ClockwiseSpeedMinus1", -1, 80, 40},
                                           TurnCase{"AnticlockwiseSpeedMinus1", -1, 100, 60},
                                           TurnCase{"ClockwiseSpeed0", 0, 80, 50},
                                           TurnCase{"AnticlockwiseSpeed0", 0, 100, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turning past Max holds Value there with a ValueChange on every move; turning back lowers
// it at once. A held wheel turns wherever the pointer is, with Btn True and the hand.
TEST(StepButtonVer01Turning, PastMaxAndOutsideTheCircle) {
  Harness h;
  h.wheel.SetValue(95);
  h.Down(kLeft, 0, -600);
  h.MoveAt(80);  // 105: 100
  h.MoveAt(70);  // 110 from 100: 100
  h.host.ClearRecords();
  h.Move(kNoButton, 0, -30000);  // far above the control: 90 degrees, 20 back
  EXPECT_EQ(h.wheel.Value(), 80);
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor);
  EXPECT_EQ(RaisedEvents(h.host), (std::vector<Raised>{{kMove, {0, kTrue}}, {kValueChange, {80}}}));
  h.host.ClearRecords();
  h.MoveAt(60);
  EXPECT_EQ(h.Values(), (std::vector<double>{100}));
}

struct FrameCase {
  const char* name;
  double to_deg;  // from a press straight above (90 degrees, 18 frame steps)
  std::int32_t frame;
};

class StepButtonVer01Frames : public ::testing::TestWithParam<FrameCase> {};

// From a press above at frame 4: every 5 degrees clockwise one frame back, every 5 degrees
// counter-clockwise one on, and 45 degrees the same frame again.
TEST_P(StepButtonVer01Frames, FollowThePointerInStepsOfFiveDegrees) {
  const FrameCase& c = GetParam();
  Harness h;
  for (int i = 0; i < 4; ++i) h.wheel.ScrollMinus();
  h.Down(kLeft, 0, -600);
  h.MoveAt(c.to_deg);
  EXPECT_EQ(h.wheel.FrameIndex(), c.frame);
  EXPECT_TRUE(FaceIs(h.host.surface(), WheelFace(h.host.surface(), true, c.frame)));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepButtonVer01Frames,
    ::testing::Values(FrameCase{"Same", 90, 4}, FrameCase{"Anticlockwise4", 94, 4},
                      FrameCase{"Anticlockwise5", 95, 5}, FrameCase{"Anticlockwise25", 115, 0},
                      FrameCase{"Clockwise1", 89, 3}, FrameCase{"Clockwise5", 85, 3},
                      FrameCase{"Clockwise6", 84, 2}, FrameCase{"Clockwise45", 45, 4},
                      FrameCase{"Anticlockwise45", 135, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Across the seam between 360 and 0 degrees a move counts the short way round, so the
// value never jumps; the frames go on from the press.
TEST(StepButtonVer01Turning, TheSeamCountsTheShortWayRound) {
  EXPECT_EQ(W::Turn(10, 355), -15);
  EXPECT_EQ(W::Turn(355, 5), 10);
  EXPECT_EQ(W::Turn(0, 360), 0);
  EXPECT_EQ(W::Turn(90, 270), 180);
  EXPECT_EQ(W::Turn(270, 89), -181 + 360);
  Harness h;
  h.wheel.SetMax(1000);
  h.Down(kLeft, 0, -600);  // 90
  h.MoveAt(10);            // clockwise 80: 80
  h.MoveAt(355);           // clockwise 15 across the seam: 95
  h.MoveAt(340);           // clockwise 15: 110
  h.MoveAt(5);             // counter-clockwise 25 back across it: 85
  EXPECT_EQ(h.Values(), (std::vector<double>{80, 95, 110, 85}));
  EXPECT_EQ(h.wheel.FrameIndex(), 1) << "floor(5.5 / 5) = 1 frame step from frame 0";
}

// ---------------------------------------------------------------------------------------
// Releases and handlers

// Btn of MouseClick is Dragging itself; the release clears it right after the event,
// whatever the handler assigned.
TEST(StepButtonVer01Handler, MouseClickReportsTheDragAndItEndsWhateverTheHandlerSets) {
  for (const double assigned : {kTrue, 0.0}) {
    Harness h;
    h.host.on_event = [assigned](int id, std::span<const EventArg> args) {
      if (id == kClick) args[0].Set(assigned);
    };
    h.Down(kLeft, 0, 0);
    h.Up(kLeft, 800, 0);
    EXPECT_FALSE(h.wheel.Dragging());
    EXPECT_EQ(RaisedEvents(h.host),
              (std::vector<Raised>{{kDown, {1, kTrue}}, {kUp, {1, kTrue}}, {kClick, {kTrue}}}));
    EXPECT_EQ(h.host.MousePointer(), kOwnCursor) << "chosen before the release ends the drag";
  }
}

// MouseButton is read back after MouseDown and MouseUp: made 1 on a right press inside the
// circle, the press is taken; made 2 on a left release, there is no MouseClick and the drag
// goes on. What a handler assigns to Btn has no effect.
TEST(StepButtonVer01Handler, HandlersThatChangeMouseButton) {
  Harness h;
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kDown) args[0].Set(1);
    if (id == kUp) args[0].Set(2);
    if (id == kDown || id == kUp) args[1].Set(0);
  };
  h.Down(kRight, 0, -300);
  EXPECT_TRUE(h.wheel.Dragging());
  EXPECT_EQ(h.wheel.PrevAngle(), 90);
  h.Up(kLeft, 0, -300);
  EXPECT_TRUE(h.wheel.Dragging());
  EXPECT_TRUE(h.host.EventsWithId(kClick).empty());
  h.host.on_event = nullptr;
  h.MoveAt(80);
  EXPECT_EQ(h.wheel.Value(), 10);
  // A left press that the handler makes the right button's is not taken.
  Harness r;
  r.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kDown) args[0].Set(2);
  };
  r.Down(kLeft, 0, 0);
  EXPECT_FALSE(r.wheel.Dragging());
}

// ValueChange passes a copy: a handler that assigns to it changes nothing. A handler that
// gives the wheel its plain face moves the centre, and PrevAngle is taken afresh from it.
TEST(StepButtonVer01Handler, ValueChangePassesACopy) {
  Harness h;
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kValueChange) args[0].Set(99);
  };
  h.Down(kLeft, 0, -600);
  h.MoveAt(80);
  EXPECT_EQ(h.wheel.Value(), 10);
  h.host.on_event = [&h](int id, std::span<const EventArg>) {
    if (id == kValueChange) h.wheel.SetBtnBorder(0);
  };
  // 907.5 + 600 twips is level with the bordered centre (0 degrees) and 157.5 below and
  // 757.5 right of the plain one (348 degrees).
  h.host.MouseMove(kLeft, 0, 907.5f + 600, 907.5f);
  EXPECT_EQ(h.wheel.Value(), 90);
  EXPECT_EQ(h.wheel.PrevAngle(), 348);
  EXPECT_TRUE(FaceIs(h.host.surface(), WheelFace(h.host.surface(), false, h.wheel.FrameIndex())));
}

// Enabled False stops the mouse handling altogether: the default pointer and no event;
// held, the wheel no longer turns and its release is not handled, so the drag stays and,
// enabled again, moves turn it from the old PrevAngle until the next left release.
TEST(StepButtonVer01Handler, EnabledFalseWhileHeld) {
  Harness h;
  h.Down(kLeft, 0, -600);
  h.wheel.SetEnabled(VFalse);
  h.host.ClearRecords();
  h.MoveAt(60);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  h.Up(kLeft, 0, 0);
  h.Down(kLeft, 0, 0);
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.wheel.Dragging());
  EXPECT_EQ(h.wheel.Value(), 0);
  EXPECT_EQ(h.wheel.PrevAngle(), 90);
  h.wheel.SetEnabled(VTrue);
  h.MoveAt(70);
  EXPECT_EQ(h.wheel.Value(), 20);
  h.Up(kLeft, 0, 0);
  EXPECT_FALSE(h.wheel.Dragging());
  h.host.ClearRecords();
  h.MoveAt(50);
  EXPECT_EQ(h.wheel.Value(), 20);
  EXPECT_EQ(RaisedEvents(h.host), (std::vector<Raised>{{kMove, {1, kTrue}}}));
}

// ---------------------------------------------------------------------------------------
// ScrollMinus and ScrollPlus

// One frame on each way, 0 after 8 and 8 before 0; a redraw and no event; the value, the
// frame at the press and the last angle stay, and the next move of a drag takes the frame
// from the press again.
TEST(StepButtonVer01Scroll, StepsTheFrameRoundWithoutAnEvent) {
  Harness h;
  h.wheel.ScrollPlus();
  EXPECT_EQ(h.wheel.FrameIndex(), 8);
  EXPECT_TRUE(FaceIs(h.host.surface(), WheelFace(h.host.surface(), true, 8)));
  h.wheel.ScrollMinus();
  EXPECT_EQ(h.wheel.FrameIndex(), 0);
  for (int i = 0; i < 8; ++i) h.wheel.ScrollMinus();
  EXPECT_EQ(h.wheel.FrameIndex(), 8);
  h.wheel.ScrollMinus();
  EXPECT_EQ(h.wheel.FrameIndex(), 0);
  EXPECT_EQ(h.host.refreshes, 11);
  EXPECT_TRUE(h.host.events.empty());

  h.Down(kLeft, 0, -600);
  h.wheel.ScrollMinus();
  h.wheel.ScrollMinus();
  EXPECT_EQ(h.wheel.FrameAtPress(), 0);
  EXPECT_EQ(h.wheel.PrevAngle(), 90);
  EXPECT_EQ(h.wheel.Value(), 0);
  h.MoveAt(90);
  EXPECT_EQ(h.wheel.FrameIndex(), 0);
}

// ---------------------------------------------------------------------------------------
// Limits

// A pointer beyond the 32-bit range of the squares lies outside the circle: a press there
// takes no drag, a move of a held wheel does not turn it (no ValueChange, no redraw), and
// a left release still ends the drag.
TEST(StepButtonVer01Limits, AFarPointerIsOutsideAndDoesNotTurn) {
  const float far[] = {46341 + 907.5f, -1e9f, std::numeric_limits<float>::max(),
                       -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  for (const float x : far) {
    SCOPED_TRACE(x);
    Harness h;
    h.host.MouseDown(kLeft, 0, x, 907.5f);
    EXPECT_FALSE(h.wheel.Dragging());
    h.Down(kLeft, 0, -600);
    h.host.ClearRecords();
    h.host.MouseMove(kLeft, 0, x, 907.5f);
    h.host.MouseDown(kLeft, 0, x, x);  // taken, as the wheel is held; its angles stay
    EXPECT_EQ(h.wheel.PrevAngle(), 90);
    EXPECT_EQ(h.host.refreshes, 0);
    h.host.MouseUp(kLeft, 0, x, x);
    EXPECT_EQ(RaisedEvents(h.host),
              (std::vector<Raised>{
                  {kMove, {1, kTrue}}, {kDown, {1, kTrue}}, {kUp, {1, kTrue}}, {kClick, {kTrue}}}));
    EXPECT_FALSE(h.wheel.Dragging());
    EXPECT_EQ(h.wheel.Value(), 0);
    EXPECT_TRUE(h.host.errors.empty());
  }
}

// A step beyond the range of a double lands on the bound it runs toward; a step that is not
// a number (a Speed that is not one, or an endless Speed with no turn) leaves the value.
TEST(StepButtonVer01Limits, AStepBeyondTheRangeOfADoubleLeavesValueClamped) {
  struct Case {
    const char* name;
    double speed, to_deg, value;  // from 50, pressed straight above
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double big = std::numeric_limits<double>::max();
  const Case cases[] = {{"clockwise, huge Speed", big, 80, 100},
                        {"counter-clockwise, huge Speed", big, 100, 0},
                        {"clockwise, endless Speed", inf, 80, 100},
                        {"no turn, endless Speed", inf, 90, 50},
                        {"Speed not a number", nan, 80, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.wheel.SetValue(50);
    h.wheel.SetSpeed(c.speed);
    h.Down(kLeft, 0, -600);
    h.MoveAt(c.to_deg);
    EXPECT_EQ(h.wheel.Value(), c.value);
    EXPECT_EQ(h.Values(), (std::vector<double>{c.value}));
    EXPECT_TRUE(h.host.errors.empty());
  }
  // An endless Value from a bag lands on a bound at the first move.
  const MemoryPropertyBag bag = BagOf({{"Value", Variant::R8(-inf)}});
  Harness b(&bag);
  b.Down(kLeft, 0, 0);
  b.Move(kLeft, 0, 0);
  EXPECT_EQ(b.wheel.Value(), 0);
}

}  // namespace
}  // namespace qbx
