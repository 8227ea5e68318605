// PlayButtonsVer01 behaviour: the new control, the hit test of the five buttons on the
// plain and the bordered face, presses and releases with the events they raise and the
// looks they draw, handlers that change the events' arguments, the pointer, the fixed
// sizes, the setters, the property bag, and pointers beyond the 32-bit range.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "buttons/PlayButtonsVer01.h"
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
using P = PlayButtonsVer01;

constexpr int kClick = P::EventBtnMouseClick;
constexpr int kDown = P::EventBtnMouseDown;
constexpr int kUp = P::EventBtnMouseUp;
constexpr int kMove = P::EventBtnMouseMove;

constexpr float kPlainTwips = 1500;     // 100 pixels
constexpr float kBorderedTwips = 1815;  // 121 pixels
constexpr float kPlainCentre = 750;     // twips, on each axis
constexpr float kBorderedCentre = 907.5f;
constexpr Pixel kWhitePixel = 0xFFFFFF;  // the mask of the three lists

// A container that has created one pad (new, or restored from a bag); the records of the
// creation are cleared.
struct Harness {
  explicit Harness(const PropertyBag* bag = nullptr) : pad(host.Create<P>(bag)) {
    creation_errors = host.errors;
    host.ClearRecords();
  }
  HeadlessHost host;
  P& pad;
  std::vector<ErrorKind> creation_errors;
};

// The pad's pictures as the artwork delivers them.
Picture MainPicture() { return AssetPicture("PlayButtonsVer01/ilMain1.bmp"); }
Picture BigPicture() { return AssetPicture("PlayButtonsVer01/ilBig1.bmp"); }
Picture DownPicture(int code) {
  return AssetPicture(("PlayButtonsVer01/ilDown" + std::to_string(code) + ".bmp").c_str());
}

// The face at rest: the surface cleared to back, the face picture over it through its mask.
Face RestFace(const Surface& s, bool bordered, OLE_COLOR back = kButtonFace) {
  Face f(s, back);
  f.Draw(bordered ? BigPicture() : MainPicture(), 0, 0, kWhitePixel);
  return f;
}

// The face with button code's pressed look over it, inset 10 pixels on the bordered face.
Face PressedFace(const Surface& s, bool bordered, int code) {
  Face f = RestFace(s, bordered);
  const int inset = bordered ? 10 : 0;  // pixels
  f.Draw(DownPicture(code), inset, inset, kWhitePixel);
  return f;
}

// A point over each button, twips from the centre of the face.
struct ButtonPoint {
  const char* name;
  std::int16_t code;
  float dx, dy;
};
constexpr ButtonPoint kButtons[] = {
    {"Play", P::BtnPlay, 0, 0},       {"Next", P::BtnNext, 450, 0},
    {"Record", P::BtnRecord, 0, 450}, {"Previous", P::BtnPrevious, -450, 0},
    {"Stop", P::BtnStop, 0, -450},
};

// Sets the flag of button code.
void SetFlag(P& pad, std::int16_t code, VBool value) {
  switch (code) {
    case P::BtnPlay:
      return pad.SetPlayBtnEnable(value);
    case P::BtnNext:
      return pad.SetNextBtnEnable(value);
    case P::BtnRecord:
      return pad.SetRecordBtnEnable(value);
    case P::BtnPrevious:
      return pad.SetPreviousBtnEnable(value);
    case P::BtnStop:
      return pad.SetStopBtnEnable(value);
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// The new control

TEST(PlayButtonsVer01New, IsThePlainFaceWithEveryButtonEnabledAndSendsNothing) {
  Harness h;
  EXPECT_TRUE(h.creation_errors.empty());
  EXPECT_EQ(h.host.Width(), kPlainTwips);
  EXPECT_EQ(h.host.Height(), kPlainTwips);
  EXPECT_EQ(h.pad.BtnBorder(), bbNone);
  EXPECT_EQ(h.pad.PlayBtnEnable(), VTrue);
  EXPECT_EQ(h.pad.StopBtnEnable(), VTrue);
  EXPECT_EQ(h.pad.NextBtnEnable(), VTrue);
  EXPECT_EQ(h.pad.RecordBtnEnable(), VTrue);
  EXPECT_EQ(h.pad.PreviousBtnEnable(), VTrue);
  EXPECT_FALSE(h.pad.Pressed());
  EXPECT_EQ(h.pad.LastButton(), P::BtnNone);
  EXPECT_EQ(h.pad.Face().pixel_width, 100);
  EXPECT_EQ(h.pad.Face().picture_inset_x, 0);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  const auto cursor = FindAsset("PlayButtonsVer01/HandCursor.cur");
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(h.host.OwnCursor().data(), cursor.data());
  EXPECT_EQ(h.host.BackColor(), kButtonFace) << "the pad never sets the background";
  EXPECT_TRUE(FaceIs(h.host.surface(), RestFace(h.host.surface(), false)));
  ASSERT_TRUE(h.host.Picture().has_value());
  EXPECT_EQ(h.host.Picture()->pixels, MainPicture().pixels);
  h.host.Advance(1000);
  EXPECT_TRUE(h.host.events.empty()) << "the pad has no timer";
  EXPECT_TRUE(h.host.notices.empty());
  EXPECT_EQ(h.host.refreshes, 0) << "Redraw does not refresh";
}

// Initialize alone draws the plain face at its size; the flags are still False, so no
// press is taken until InitProperties or ReadProperties has run.
TEST(PlayButtonsVer01New, BeforeItsPropertiesEveryFlagIsFalse) {
  HeadlessHost host;
  P pad(host);
  host.Attach(&pad);
  host.Guard([&] { pad.Initialize(); });
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(host.Width(), kPlainTwips);
  EXPECT_EQ(host.Height(), kPlainTwips);
  EXPECT_EQ(pad.PlayBtnEnable(), VFalse);
  EXPECT_EQ(pad.StopBtnEnable(), VFalse);
  EXPECT_EQ(pad.NextBtnEnable(), VFalse);
  EXPECT_EQ(pad.RecordBtnEnable(), VFalse);
  EXPECT_EQ(pad.PreviousBtnEnable(), VFalse);
  EXPECT_TRUE(FaceIs(host.surface(), RestFace(host.surface(), false)));
  host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre);
  EXPECT_FALSE(pad.Pressed());
  host.Attach(nullptr);
}

// Each flag is put a value of its own (any non-zero value is stored as it is), so that
// accessors that reached each other's fields would show.
TEST(PlayButtonsVer01New, AccessorsReachEachPropertyByItsDispid) {
  const AccessorRow want[] = {
      {0x68030006, 7, 7},  // BtnBorder
      {0x68030004, 1, 1},  // PlayBtnEnable
      {0x68030003, 2, 2},  // StopBtnEnable
      {0x68030002, 3, 3},  // NextBtnEnable
      {0x68030001, 4, 4},  // RecordBtnEnable
      {0x68030000, 0, 0},  // PreviousBtnEnable
  };
  Harness h;
  ExpectAccessorRows(P::Accessors(), h.pad, want);
  EXPECT_EQ(h.pad.BtnBorder(), 7);
  EXPECT_EQ(h.pad.PlayBtnEnable(), 1);
  EXPECT_EQ(h.pad.StopBtnEnable(), 2);
  EXPECT_EQ(h.pad.NextBtnEnable(), 3);
  EXPECT_EQ(h.pad.RecordBtnEnable(), 4);
  EXPECT_EQ(h.pad.PreviousBtnEnable(), 0);
  EXPECT_EQ(h.host.Width(), kBorderedTwips) << "BtnBorder 7 through its accessor";
}

// ---------------------------------------------------------------------------------------
// The hit test

struct HitCase {
  const char* name;
  std::int32_t dx, dy;  // twips
  std::int16_t code;
};

class PlayButtonsVer01HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(PlayButtonsVer01HitTest, FindsTheButtonAtTheOffsets) {
  const HitCase& c = GetParam();
  EXPECT_EQ(P::HitTestButton(c.dx, c.dy, P::FaceRadius, P::PlayRadius), c.code);
}

// The disc is tested before the ring's outer edge: radii given the other way round
// leave the distances between them to Play.
TEST(PlayButtonsVer01HitTestRadii, TheInnerDiscComesFirst) {
  EXPECT_EQ(P::HitTestButton(350, 0, 300, 400), P::BtnPlay);
  EXPECT_EQ(P::HitTestButton(401, 0, 300, 400), P::BtnNone);
}

constexpr std::int32_t kI4Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kI4Min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Offsets, PlayButtonsVer01HitTest,
                         ::testing::Values(HitCase{"Centre", 0, 0, P::BtnPlay},
                                           HitCase{"PlayEdge", 375, 0, P::BtnPlay},
                                           HitCase{"JustBeyondPlay", 376, 0, P::BtnNext},
                                           HitCase{"PlayEdgeAbove", 0, -375, P::BtnPlay},
                                           HitCase{"RingEdgeLeft", -690, 0, P::BtnPrevious},
                                           HitCase{"BeyondTheRingLeft", -691, 0, P::BtnNone},
                                           HitCase{"RingEdgeBelow", 0, 690, P::BtnRecord},
                                           HitCase{"BeyondTheRingAbove", 0, -691, P::BtnNone},
                                           HitCase{"DiagonalUpRight", 300, -300, P::BtnStop},
                                           HitCase{"DiagonalDownLeft", -300, 300, P::BtnRecord},
                                           HitCase{"DiagonalUpLeft", -300, -300, P::BtnStop},
                                           HitCase{"DiagonalDownRight", 300, 300, P::BtnRecord},
                                           HitCase{"OffTheDiagonalRight", 301, -300, P::BtnNext},
                                           HitCase{"OffTheDiagonalLeft", -301, 300, P::BtnPrevious},
                                           HitCase{"Above", 0, -500, P::BtnStop},
                                           HitCase{"Below", 0, 500, P::BtnRecord},
                                           HitCase{"LargestInRange", 46340, 0, P::BtnNone},
                                           HitCase{"SquareBeyond32Bits", 46341, 0, P::BtnNone},
                                           HitCase{"SumBeyond32Bits", 32768, 32768, P::BtnNone},
                                           HitCase{"MostNegative", kI4Min, kI4Min, P::BtnNone},
                                           HitCase{"Largest", kI4Max, 0, P::BtnNone}),
                         [](const auto& info) { return std::string(info.param.name); });

// The centre offsets: on the bordered face the centre lies at 907.5 twips, so X = 900 is
// 7.5 twips left of it and X = 915 7.5 right, each rounded to the even 8; on the plain
// face at 750. Offsets that leave 32 bits, or are not numbers, give none.
TEST(RoundButtonCentre, OffsetsRoundTiesToEven) {
  const RoundFace plain = RoundFace::ForBorder(bbNone);
  const RoundFace bordered = RoundFace::ForBorder(2);
  struct Case {
    const RoundFace& face;
    float x, y;
    std::int32_t dx, dy;
  };
  const Case cases[] = {{bordered, 900, 915, -8, 8},      {bordered, 915, 900, 8, -8},
                        {bordered, 907.5f, 907.5f, 0, 0}, {bordered, 906, 909, -2, 2},
                        {plain, 750, 750, 0, 0},          {plain, 742.5f, 757.5f, -8, 8},
                        {plain, 0, 1500, -750, 750}};
  for (const Case& c : cases) {
    const auto offset = OffsetFromCentre(c.face, c.x, c.y);
    ASSERT_TRUE(offset.has_value()) << c.x << ", " << c.y;
    EXPECT_EQ(offset->dx, c.dx) << c.x << ", " << c.y;
    EXPECT_EQ(offset->dy, c.dy) << c.x << ", " << c.y;
  }
  EXPECT_FALSE(OffsetFromCentre(plain, 3e9f, 0));
  EXPECT_FALSE(OffsetFromCentre(plain, 0, -3e9f));
  EXPECT_FALSE(OffsetFromCentre(plain, std::numeric_limits<float>::quiet_NaN(), 0));
  EXPECT_TRUE(OffsetFromCentre(plain, 2147483648.0f, 0)) << "2^31 - 750 still fits";
}

// Through the mouse: X and Y in twips from the top-left corner; the centre lies at 750
// twips on the plain face and at 907.5 on the bordered one, offsets rounded ties to even.
struct PointerCase {
  const char* name;
  std::int32_t btn_border;
  float x, y;  // twips
  std::int16_t code;
};

class PlayButtonsVer01Pointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PlayButtonsVer01Pointer, MovesReportTheButtonUnderIt) {
  const PointerCase& c = GetParam();
  Harness h;
  h.pad.SetBtnBorder(c.btn_border);
  h.host.ClearRecords();
  h.host.MouseMove(kNoButton, 0, c.x, c.y);
  EXPECT_EQ(RaisedEvents(h.host), (std::vector<Raised>{{kMove, {static_cast<double>(c.code)}}}));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, PlayButtonsVer01Pointer,
    ::testing::Values(PointerCase{"PlainPlayEdge", 0, 1125, 750, P::BtnPlay},
                      PointerCase{"PlainBeyondPlay", 0, 1126, 750, P::BtnNext},
                      PointerCase{"PlainRingEdge", 0, 60, 750, P::BtnPrevious},
                      PointerCase{"PlainBeyondTheRing", 0, 59, 750, P::BtnNone},
                      PointerCase{"PlainCorner", 0, 0, 0, P::BtnNone},
                      // The bordered centre is 907.5: X = 1282.5 is 375 twips right of it, X = 1283
                      // is 375.5 and rounds to 376.
                      PointerCase{"BorderedPlayEdge", 1, 1282.5f, 907.5f, P::BtnPlay},
                      PointerCase{"BorderedBeyondPlay", 1, 1283, 907.5f, P::BtnNext},
                      // 400.5 rounds to 400 and -400.5 to -400 (ties to even): on the diagonal.
                      PointerCase{"BorderedTieOnTheDiagonalBelow", 1, 1308, 1307.5f, P::BtnRecord},
                      PointerCase{"BorderedTieOnTheDiagonalAbove", 1, 507, 507.5f, P::BtnStop},
                      PointerCase{"BorderedOffTheDiagonal", 1, 1309, 1307.5f, P::BtnNext},
                      PointerCase{"BorderTwoIsBordered", 2, 1283, 907.5f, P::BtnNext},
                      PointerCase{"BorderMinusOneIsBordered", -1, 1282.5f, 907.5f, P::BtnPlay},
                      // The radii stay 375 and 690 twips on the larger face.
                      PointerCase{"BorderedRingEdge", 1, 217.5f, 907.5f, P::BtnPrevious},
                      PointerCase{"BorderedBeyondTheRing", 1, 216.5f, 907.5f, P::BtnNone}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Presses and releases

struct PressCase {
  const char* name;
  bool bordered;
  ButtonPoint button;
};

class PlayButtonsVer01Press : public ::testing::TestWithParam<PressCase> {};

// A left press on an enabled button shows its pressed look over the face (at (0, 0), or
// at (150, 150) twips on the bordered face) and becomes LastButton; the release, wherever
// it is, raises BtnMouseUp with the code under it and BtnMouseClick with the pressed one,
// and draws the face again.
TEST_P(PlayButtonsVer01Press, ShowsThePressedLookUntilTheRelease) {
  const PressCase& c = GetParam();
  Harness h;
  if (c.bordered) h.pad.SetBtnBorder(bbSingle);
  h.host.ClearRecords();
  const float centre = c.bordered ? kBorderedCentre : kPlainCentre;
  const Surface& s = h.host.surface();

  h.host.MouseDown(kLeft, 0, centre + c.button.dx, centre + c.button.dy);
  EXPECT_EQ(RaisedEvents(h.host), (std::vector<Raised>{{kDown, {1, double(c.button.code)}}}));
  EXPECT_TRUE(h.pad.Pressed());
  EXPECT_EQ(h.pad.LastButton(), c.button.code);
  EXPECT_EQ(h.host.refreshes, 1);
  EXPECT_TRUE(FaceIs(s, PressedFace(s, c.bordered, c.button.code)));
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer) << "a press leaves the pointer alone";

  h.host.ClearRecords();
  h.host.MouseMove(kLeft, 0, -5000, centre);
  EXPECT_EQ(RaisedEvents(h.host), (std::vector<Raised>{{kMove, {P::BtnNone}}}));
  EXPECT_TRUE(FaceIs(s, PressedFace(s, c.bordered, c.button.code))) << "the look stays";

  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, centre, centre);
  EXPECT_EQ(RaisedEvents(h.host),
            (std::vector<Raised>{{kUp, {1, P::BtnPlay}}, {kClick, {1, double(c.button.code)}}}));
  EXPECT_FALSE(h.pad.Pressed());
  EXPECT_EQ(h.host.refreshes, 1);
  EXPECT_TRUE(FaceIs(s, RestFace(s, c.bordered)));
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor) << "released over Play, which is enabled";
  EXPECT_TRUE(h.host.errors.empty());
}

std::vector<PressCase> PressCases() {
  std::vector<PressCase> cases;
  for (const ButtonPoint& b : kButtons) {
    cases.push_back({b.name, false, b});
    cases.push_back({b.name, true, b});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Buttons, PlayButtonsVer01Press, ::testing::ValuesIn(PressCases()),
                         [](const auto& info) {
                           return std::string(info.param.bordered ? "Bordered" : "Plain") +
                                  info.param.name;
                         });

// A press on a disabled button or outside the ring raises BtnMouseDown only; the release
// still raises BtnMouseUp and BtnMouseClick, with the last accepted code (0 on a fresh
// pad), and draws the face again.
TEST(PlayButtonsVer01Press, NotTakenOnADisabledButtonOrOutsideTheRing) {
  for (const ButtonPoint& b : kButtons) {
    SCOPED_TRACE(b.name);
    Harness h;
    SetFlag(h.pad, b.code, VFalse);
    h.host.SetBackColor(0x336699);  // cleared, so that any drawing shows
    h.host.ClearRecords();
    h.host.MouseDown(kLeft, 0, kPlainCentre + b.dx, kPlainCentre + b.dy);
    EXPECT_EQ(RaisedEvents(h.host), (std::vector<Raised>{{kDown, {1, double(b.code)}}}));
    EXPECT_FALSE(h.pad.Pressed());
    EXPECT_EQ(h.pad.LastButton(), P::BtnNone);
    EXPECT_EQ(h.host.refreshes, 0);
    EXPECT_TRUE(FaceIs(h.host.surface(), Face(h.host.surface(), 0x336699))) << "nothing drawn";

    h.host.ClearRecords();
    h.host.MouseUp(kLeft, 0, kPlainCentre + b.dx, kPlainCentre + b.dy);
    EXPECT_EQ(RaisedEvents(h.host),
              (std::vector<Raised>{{kUp, {1, double(b.code)}}, {kClick, {1, P::BtnNone}}}));
    EXPECT_EQ(h.host.refreshes, 1);
    EXPECT_TRUE(FaceIs(h.host.surface(), RestFace(h.host.surface(), false, 0x336699)))
        << "the face drawn over the surface, without Cls";
    EXPECT_EQ(h.host.MousePointer(), kDefaultPointer) << "released over a disabled button";
  }
}

TEST(PlayButtonsVer01Press, OutsideTheRingClicksThePreviousAcceptedButton) {
  Harness h;
  h.host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre - 450);  // Stop
  h.host.MouseUp(kLeft, 0, kPlainCentre, kPlainCentre - 450);
  h.host.ClearRecords();
  h.host.MouseDown(kLeft, 0, 20, 20);  // a corner, outside the ring
  EXPECT_FALSE(h.pad.Pressed());
  EXPECT_EQ(h.host.refreshes, 0);
  h.host.MouseUp(kLeft, 0, 20, 20);
  EXPECT_EQ(RaisedEvents(h.host),
            (std::vector<Raised>{
                {kDown, {1, P::BtnNone}}, {kUp, {1, P::BtnNone}}, {kClick, {1, P::BtnStop}}}));
  EXPECT_EQ(h.pad.LastButton(), P::BtnStop);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
}

// Another mouse button: BtnMouseDown and BtnMouseUp with that button only; no pressed
// look, no click, no drawing and no pointer change.
TEST(PlayButtonsVer01Press, AnotherButtonRaisesOnlyDownAndUp) {
  Harness h;
  h.host.SetMousePointer(kArrowPointer);
  h.host.ClearRecords();
  h.host.MouseDown(kRight, 0, kPlainCentre, kPlainCentre);
  h.host.MouseUp(kRight, 0, kPlainCentre + 450, kPlainCentre);
  EXPECT_EQ(RaisedEvents(h.host),
            (std::vector<Raised>{{kDown, {2, P::BtnPlay}}, {kUp, {2, P::BtnNext}}}));
  EXPECT_FALSE(h.pad.Pressed());
  EXPECT_EQ(h.pad.LastButton(), P::BtnNone);
  EXPECT_EQ(h.host.refreshes, 0);
  EXPECT_EQ(h.host.MousePointer(), kArrowPointer);
}

// A left release during a right-button press still runs the release steps.
TEST(PlayButtonsVer01Press, EveryLeftReleaseEndsThePress) {
  Harness h;
  h.host.MouseDown(kLeft, 0, kPlainCentre + 450, kPlainCentre);  // Next
  h.host.MouseDown(kRight, 0, kPlainCentre, kPlainCentre);
  EXPECT_TRUE(h.pad.Pressed());
  EXPECT_EQ(h.pad.LastButton(), P::BtnNext);
  h.host.MouseUp(kRight, 0, kPlainCentre, kPlainCentre);
  EXPECT_TRUE(h.pad.Pressed()) << "the right release is no left one";
  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, kPlainCentre, kPlainCentre);
  EXPECT_FALSE(h.pad.Pressed());
  EXPECT_EQ(h.host.EventsWithId(kClick).size(), 1u);
}

// ---------------------------------------------------------------------------------------
// Handlers that change the arguments: the pad acts on them as the handler left them.

TEST(PlayButtonsVer01Handler, MouseButtonSetToLeftMakesAnotherButtonsPressAccepted) {
  Harness h;
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kDown) args[0].Set(1);
  };
  h.host.MouseDown(kRight, 0, kPlainCentre, kPlainCentre);
  EXPECT_TRUE(h.pad.Pressed());
  EXPECT_EQ(h.pad.LastButton(), P::BtnPlay);
  EXPECT_TRUE(FaceIs(h.host.surface(), PressedFace(h.host.surface(), false, P::BtnPlay)));
}

TEST(PlayButtonsVer01Handler, MouseButtonChangedInDownRejectsTheLeftPress) {
  Harness h;
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kDown) args[0].Set(2);
  };
  h.host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre);
  EXPECT_FALSE(h.pad.Pressed());
  EXPECT_EQ(h.host.refreshes, 0);
}

// CtlButton changed in BtnMouseDown: the new code's flag decides, its picture shows and
// it becomes LastButton; 0 or a code beyond 5 rejects the press.
TEST(PlayButtonsVer01Handler, CtlButtonChangedInDownDecidesThePress) {
  struct Case {
    std::int16_t set_to;
    VBool stop_flag;
    bool accepted;
  };
  const Case cases[] = {{P::BtnStop, VTrue, true},
                        {P::BtnStop, VFalse, false},
                        {P::BtnNone, VTrue, false},
                        {6, VTrue, false},
                        {-1, VTrue, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set_to);
    Harness h;
    h.pad.SetStopBtnEnable(c.stop_flag);
    h.host.on_event = [&](int id, std::span<const EventArg> args) {
      if (id == kDown) args[1].Set(c.set_to);
    };
    h.host.ClearRecords();
    h.host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre);  // over Play
    EXPECT_EQ(h.pad.Pressed(), c.accepted);
    EXPECT_EQ(h.pad.LastButton(), c.accepted ? P::BtnStop : P::BtnNone);
    EXPECT_EQ(h.host.refreshes, c.accepted ? 1 : 0);
    if (c.accepted) {
      EXPECT_TRUE(FaceIs(h.host.surface(), PressedFace(h.host.surface(), false, P::BtnStop)));
    }
    EXPECT_TRUE(h.host.errors.empty());
  }
}

// CtlButton assigned in BtnMouseClick is LastButton itself: the next click without an
// accepted press reports it.
TEST(PlayButtonsVer01Handler, CtlButtonAssignedInClickChangesLastButton) {
  Harness h;
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kClick && args[1].Get() == P::BtnNone) args[1].Set(P::BtnRecord);
  };
  h.host.MouseUp(kLeft, 0, 20, 20);
  EXPECT_EQ(h.pad.LastButton(), P::BtnRecord);
  h.host.on_event = nullptr;
  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, 20, 20);
  EXPECT_EQ(RaisedEvents(h.host),
            (std::vector<Raised>{{kUp, {1, P::BtnNone}}, {kClick, {1, P::BtnRecord}}}));
}

// MouseButton changed in BtnMouseUp: not the left button, so no click and no drawing, and
// the press stays held; CtlButton changed there chooses the pointer after the release.
TEST(PlayButtonsVer01Handler, ArgumentsChangedInUpDecideTheRelease) {
  Harness h;
  h.host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre);
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kUp) args[0].Set(2);
  };
  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, kPlainCentre, kPlainCentre);
  EXPECT_EQ(RaisedEvents(h.host), (std::vector<Raised>{{kUp, {1, P::BtnPlay}}}))
      << "recorded as the pad raised it";
  EXPECT_TRUE(h.pad.Pressed());
  EXPECT_EQ(h.host.refreshes, 0);

  h.pad.SetNextBtnEnable(VFalse);
  h.host.on_event = [](int id, std::span<const EventArg> args) {
    if (id == kUp) args[1].Set(P::BtnNext);
  };
  h.host.MouseUp(kLeft, 0, kPlainCentre, kPlainCentre);  // over Play, enabled
  EXPECT_FALSE(h.pad.Pressed());
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer) << "the handler's Next is disabled";
}

// The events come before the pad acts: BtnMouseDown's handler sees the pad not yet
// pressed, BtnMouseUp's still pressed.
TEST(PlayButtonsVer01Handler, EventsComeBeforeThePadActs) {
  Harness h;
  std::vector<std::pair<int, bool>> seen;  // event id, pressed then
  h.host.on_event = [&](int id, std::span<const EventArg>) {
    seen.emplace_back(id, h.pad.Pressed());
  };
  h.host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre);
  h.host.MouseUp(kLeft, 0, kPlainCentre, kPlainCentre);
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{kDown, false}, {kUp, true}, {kClick, true}}));
}

// ---------------------------------------------------------------------------------------
// The pointer: the hand over an enabled button, the default pointer elsewhere; during a
// press it keeps the value it had.

TEST(PlayButtonsVer01MousePointer, FollowsTheFlagUnderThePointer) {
  for (const ButtonPoint& b : kButtons) {
    SCOPED_TRACE(b.name);
    Harness h;
    h.host.MouseMove(kNoButton, 0, kPlainCentre + b.dx, kPlainCentre + b.dy);
    EXPECT_EQ(h.host.MousePointer(), kOwnCursor);
    SetFlag(h.pad, b.code, VFalse);
    h.host.MouseMove(kNoButton, 0, kPlainCentre + b.dx, kPlainCentre + b.dy);
    EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
  }
  Harness h;
  h.host.MouseMove(kNoButton, 0, kPlainCentre, kPlainCentre);
  h.host.MouseMove(kNoButton, 0, 10, 10);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer) << "outside the ring";
}

TEST(PlayButtonsVer01MousePointer, StaysDuringAPress) {
  Harness h;
  h.pad.SetRecordBtnEnable(VFalse);
  h.host.MouseMove(kNoButton, 0, kPlainCentre, kPlainCentre);  // the hand over Play
  h.host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre);
  h.host.MouseMove(kLeft, 0, kPlainCentre, kPlainCentre + 450);  // over disabled Record
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor);
  h.host.MouseMove(kLeft, 0, 10, 10);
  EXPECT_EQ(h.host.MousePointer(), kOwnCursor);
  h.host.MouseUp(kLeft, 0, 10, 10);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer) << "released outside the ring";
  h.host.MouseMove(kNoButton, 0, kPlainCentre, kPlainCentre + 450);
  EXPECT_EQ(h.host.MousePointer(), kDefaultPointer);
}

// ---------------------------------------------------------------------------------------
// Sizes and setters

// Any BtnBorder but 0 gives the bordered face, 1815 twips square; the get returns the
// value set.
TEST(PlayButtonsVer01Size, BtnBorderChoosesTheFace) {
  struct Case {
    std::int32_t border;
    bool bordered;
  };
  const Case cases[] = {{2, true}, {0, false}, {-1, true}, {bbSingle, true}, {bbNone, false}};
  Harness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border);
    h.pad.SetBtnBorder(c.border);
    EXPECT_EQ(h.pad.BtnBorder(), c.border);
    const float side = c.bordered ? kBorderedTwips : kPlainTwips;
    EXPECT_EQ(h.host.Width(), side);
    EXPECT_EQ(h.host.Height(), side);
    EXPECT_EQ(h.pad.Face().pixel_height, c.bordered ? 121 : 100);
    EXPECT_EQ(h.pad.Face().picture_inset_y, c.bordered ? 10 : 0);
    EXPECT_TRUE(FaceIs(h.host.surface(), RestFace(h.host.surface(), c.bordered)));
    ASSERT_TRUE(h.host.Picture().has_value());
    EXPECT_EQ(h.host.Picture()->pixels, (c.bordered ? BigPicture() : MainPicture()).pixels);
  }
  EXPECT_TRUE(h.host.events.empty());
  EXPECT_TRUE(h.host.notices.empty());
}

// The container's size request is not kept, and the pad does not redraw for it.
TEST(PlayButtonsVer01Size, ContainerSizingIsUndoneWithoutARedraw) {
  struct Case {
    std::int32_t border;
    float asked_width, asked_height;  // twips
    float side;                       // twips
  };
  const Case cases[] = {{0, 3000, 600, kPlainTwips},
                        {1, 3000, 600, kBorderedTwips},
                        {0, 0, 0, kPlainTwips},
                        {1, 15, 30000, kBorderedTwips},
                        {0, 3000, 3000, kPlainTwips}};
  for (const Case& c : cases) {
    Harness h;
    h.pad.SetBtnBorder(c.border);
    h.host.SetBackColor(0x336699);  // clears the surface: a redraw would show
    h.host.ClearRecords();
    h.host.SetExtent(c.asked_width, c.asked_height);
    EXPECT_EQ(h.host.Width(), c.side) << c.asked_width << " x " << c.asked_height;
    EXPECT_EQ(h.host.Height(), c.side) << c.asked_width << " x " << c.asked_height;
    EXPECT_TRUE(FaceIs(h.host.surface(), Face(h.host.surface(), 0x336699)));
    EXPECT_EQ(h.host.refreshes, 0);
    EXPECT_TRUE(h.host.events.empty());
  }
}

// A request smaller than the face hides part of it only until the pad's own sizing
// undoes the request: the persistent surface shows the face again without a redraw.
TEST(PlayButtonsVer01Size, TheFaceOutlastsASmallerRequest) {
  struct Case {
    std::int32_t border;
    float asked_width, asked_height;  // twips
  };
  const Case cases[] = {{0, 3000, 600}, {1, 0, 0}, {0, 600, 3000}, {1, 15, 15}};
  for (const Case& c : cases) {
    Harness h;
    h.pad.SetBtnBorder(c.border);
    h.host.ClearRecords();
    h.host.SetExtent(c.asked_width, c.asked_height);
    EXPECT_TRUE(FaceIs(h.host.surface(), RestFace(h.host.surface(), c.border != 0)))
        << c.asked_width << " x " << c.asked_height;
    EXPECT_EQ(h.host.refreshes, 0);
  }
}

// Every put stores its value unchanged and redraws the same face, whatever the flags;
// none raises an event, sends a notice or refreshes.
TEST(PlayButtonsVer01Setter, EveryPutRedrawsTheSameFace) {
  const std::function<void(P&)> puts[] = {
      [](P& p) { p.SetPlayBtnEnable(VFalse); },     [](P& p) { p.SetStopBtnEnable(5); },
      [](P& p) { p.SetNextBtnEnable(VFalse); },     [](P& p) { p.SetRecordBtnEnable(VFalse); },
      [](P& p) { p.SetPreviousBtnEnable(VFalse); }, [](P& p) { p.SetBtnBorder(0); },
  };
  Harness h;
  for (const auto& put : puts) {
    h.host.SetBackColor(h.host.BackColor() == 0x336699 ? kButtonFace : 0x336699);
    h.host.ClearRecords();
    put(h.pad);
    EXPECT_TRUE(FaceIs(h.host.surface(), RestFace(h.host.surface(), false, h.host.BackColor())));
    EXPECT_TRUE(h.host.events.empty());
    EXPECT_TRUE(h.host.notices.empty());
    EXPECT_EQ(h.host.refreshes, 0);
  }
  EXPECT_EQ(h.pad.StopBtnEnable(), 5) << "stored unchanged";
  h.host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre - 450);
  EXPECT_TRUE(h.pad.Pressed()) << "a non-zero flag is enabled";
}

// A put during a press redraws the whole face, so the pressed look disappears, but the
// press is held until the release.
TEST(PlayButtonsVer01Setter, APutDuringAPressRedrawsButKeepsThePress) {
  Harness h;
  h.host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre);
  h.pad.SetBtnBorder(bbSingle);
  EXPECT_TRUE(h.pad.Pressed());
  EXPECT_TRUE(FaceIs(h.host.surface(), RestFace(h.host.surface(), true)));
  h.host.ClearRecords();
  h.host.MouseUp(kLeft, 0, 0, 0);
  EXPECT_FALSE(h.pad.Pressed());
  EXPECT_EQ(RaisedEvents(h.host),
            (std::vector<Raised>{{kUp, {1, P::BtnNone}}, {kClick, {1, P::BtnPlay}}}));
}

// ---------------------------------------------------------------------------------------
// The property bag

TEST(PlayButtonsVer01Bag, ANewPadSavesNothingAndAnEmptyBagRestoresIt) {
  Harness h;
  EXPECT_TRUE(h.host.Save().Empty());
  const MemoryPropertyBag empty;
  Harness restored(&empty);
  EXPECT_TRUE(restored.creation_errors.empty());
  EXPECT_EQ(restored.pad.BtnBorder(), 0);
  EXPECT_EQ(restored.pad.PlayBtnEnable(), VTrue);
  EXPECT_EQ(restored.pad.StopBtnEnable(), VTrue);
  EXPECT_EQ(restored.pad.NextBtnEnable(), VTrue);
  EXPECT_EQ(restored.pad.RecordBtnEnable(), VTrue);
  EXPECT_EQ(restored.pad.PreviousBtnEnable(), VTrue);
  EXPECT_EQ(restored.host.Width(), kPlainTwips);
  EXPECT_TRUE(FaceIs(restored.host.surface(), RestFace(restored.host.surface(), false)));
  EXPECT_TRUE(restored.host.Save().Empty());
}

TEST(PlayButtonsVer01Bag, WritesItsKeysInOrderAndRestoresThem) {
  Harness h;
  h.pad.SetPreviousBtnEnable(VFalse);
  h.pad.SetStopBtnEnable(VFalse);
  h.pad.SetRecordBtnEnable(VFalse);
  h.pad.SetNextBtnEnable(VFalse);
  h.pad.SetPlayBtnEnable(VFalse);
  h.pad.SetBtnBorder(-1);
  const MemoryPropertyBag bag = h.host.Save();
  EXPECT_TRUE(BagHolds(bag, {{"StopBtnEnable", VarType::Bool, 0},
                             {"PlayBtnEnable", VarType::Bool, 0},
                             {"RecordBtnEnable", VarType::Bool, 0},
                             {"NextBtnEnable", VarType::Bool, 0},
                             {"PreviousBtnEnable", VarType::Bool, 0},
                             {"BtnBorder", VarType::I4, -1}}));
  Harness restored(&bag);
  EXPECT_EQ(restored.pad.BtnBorder(), -1);
  EXPECT_EQ(restored.pad.PlayBtnEnable(), VFalse);
  EXPECT_EQ(restored.pad.StopBtnEnable(), VFalse);
  EXPECT_EQ(restored.pad.NextBtnEnable(), VFalse);
  EXPECT_EQ(restored.pad.RecordBtnEnable(), VFalse);
  EXPECT_EQ(restored.pad.PreviousBtnEnable(), VFalse);
  EXPECT_EQ(restored.host.Width(), kBorderedTwips);
  EXPECT_EQ(restored.pad.Face().picture_inset_x, 10);
  EXPECT_TRUE(FaceIs(restored.host.surface(), RestFace(restored.host.surface(), true)));
  EXPECT_TRUE(BagHolds(restored.host.Save(), {{"StopBtnEnable", VarType::Bool, 0},
                                              {"PlayBtnEnable", VarType::Bool, 0},
                                              {"RecordBtnEnable", VarType::Bool, 0},
                                              {"NextBtnEnable", VarType::Bool, 0},
                                              {"PreviousBtnEnable", VarType::Bool, 0},
                                              {"BtnBorder", VarType::I4, -1}}));
}

// Values are taken as found: any non-zero flag is True, BtnBorder any 32-bit value; the
// press state and LastButton are never stored.
TEST(PlayButtonsVer01Bag, ReadsValuesAsFound) {
  const MemoryPropertyBag bag = BagOf({{"PlayBtnEnable", Variant::I2(5)},
                                       {"StopBtnEnable", Variant::R8(0)},
                                       {"BtnBorder", Variant::R8(1e9)}});
  Harness h(&bag);
  EXPECT_TRUE(h.creation_errors.empty());
  EXPECT_EQ(h.pad.PlayBtnEnable(), VTrue);
  EXPECT_EQ(h.pad.StopBtnEnable(), VFalse);
  EXPECT_EQ(h.pad.BtnBorder(), 1000000000);
  EXPECT_EQ(h.host.Width(), kBorderedTwips);
  h.host.MouseDown(kLeft, 0, kBorderedCentre, kBorderedCentre);
  EXPECT_TRUE(BagHolds(h.host.Save(), {{"StopBtnEnable", VarType::Bool, 0},
                                       {"BtnBorder", VarType::I4, 1000000000}}));
}

// ---------------------------------------------------------------------------------------
// Pointers beyond the 32-bit range of the hit test's squares count as outside the pad, so
// a release there still ends the press.

TEST(PlayButtonsVer01Limits, AFarPointerIsOutsideThePad) {
  const float far[] = {46341 + kPlainCentre, -1e9f, std::numeric_limits<float>::max(),
                       -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  for (const float x : far) {
    SCOPED_TRACE(x);
    Harness h;
    h.host.MouseDown(kLeft, 0, kPlainCentre, kPlainCentre);
    h.host.ClearRecords();
    h.host.MouseMove(kLeft, 0, x, kPlainCentre);
    h.host.MouseUp(kLeft, 0, x, x);
    EXPECT_EQ(RaisedEvents(h.host),
              (std::vector<Raised>{
                  {kMove, {P::BtnNone}}, {kUp, {1, P::BtnNone}}, {kClick, {1, P::BtnPlay}}}));
    EXPECT_FALSE(h.pad.Pressed());
    EXPECT_TRUE(h.host.errors.empty());
    EXPECT_TRUE(FaceIs(h.host.surface(), RestFace(h.host.surface(), false)));
  }
}

}  // namespace
}  // namespace qbx
