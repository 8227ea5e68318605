// The procedures that several controls share: the colour split, the smaller of two
// numbers, the circle test, the arcsine and the angle constants built on ApproxPi.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/Numeric.h"
#include "common/Procedures.h"

namespace qbx {
namespace {

// color is unsigned so that a value such as 0x80000010 can stand in the braces, where narrowing it
// to a signed 32-bit number would not compile; the test casts it for the call.
struct SplitCase {
  std::uint32_t color;
  ColorParts parts;  // Red, Green, Blue
};

// Red is the low byte, Green the next, and Blue all that is left above them, sign included.
// 0x80000010 is -2147483632, or 16 + 65536 * -32768; 0xFFFFFFFF is -1, or 255 + 256 * 255 + 65536
// * -1.
TEST(SplitColor, GivesRedGreenBlueInThatOrder) {
  const SplitCase cases[] = {
      {0x000000, {0, 0, 0}},         {0xFFFFFF, {255, 255, 255}},  {0x123456, {0x56, 0x34, 0x12}},
      {0x0000FF, {255, 0, 0}},       {0x00FF00, {0, 255, 0}},      {0xFF0000, {0, 0, 255}},
      {0x80000010, {16, 0, -32768}},  // button shadow, a negative number
      {0x8000000F, {15, 0, -32768}},  // button face
      {0x80000014, {20, 0, -32768}}, {0xFFFFFFFF, {255, 255, -1}}, {0x7FFFFFFF, {255, 255, 32767}},
      {0x01000000, {0, 0, 256}},
  };
  for (const auto& c : cases) {
    const ColorParts p = SplitColor(static_cast<std::int32_t>(c.color));
    EXPECT_EQ(p.Red, c.parts.Red) << std::hex << c.color;
    EXPECT_EQ(p.Green, c.parts.Green) << std::hex << c.color;
    EXPECT_EQ(p.Blue, c.parts.Blue) << std::hex << c.color;
  }
}

TEST(SplitColor, PartsJoinToTheSameRgbColour) {
  // The step adds 3 to Red, 2 to Green and 1 to Blue, with carries, so 255 colours vary all three
  // parts together.
  for (std::int32_t c = 0; c <= 0xFFFFFF; c += 0x010203) {
    const ColorParts p = SplitColor(c);
    ASSERT_EQ(p.Red + 256 * p.Green + 65536 * p.Blue, c);
    ASSERT_EQ(JoinColor(p.Red, p.Green, p.Blue), static_cast<OLE_COLOR>(c));
  }
}

// 255.5 would round to 256 and is held to 255. Numbers far beyond 32 bits are held too, not thrown
// as an overflow, and NaN gives 0.
TEST(ColorPart, RoundsHalfToEvenAndHoldsToAByte) {
  const struct {
    double part;
    std::int32_t expected;
  } cases[] = {{0.5, 0},     {1.5, 2},     {2.5, 2},         {127.5, 128}, {7.49, 7},
               {254.5, 254}, {255.5, 255}, {300, 255},       {-0.5, 0},    {-20, 0},
               {1e300, 255}, {-1e300, 0},  {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(ColorPart(c.part), c.expected) << c.part;
}

// A system colour does not survive a split and a join: 0x8000000F splits into 15, 0 and -32768,
// the negative Blue is held to 0, and 0x00000F comes back.
TEST(JoinColor, HoldsEachPartToAByte) {
  EXPECT_EQ(JoinColor(0x56, 0x34, 0x12), 0x123456u);
  EXPECT_EQ(JoinColor(300, -5, 128), 0x8000FFu);
  EXPECT_EQ(JoinColor(15, 0, -32768), 0x00000Fu);
}

TEST(MinOf, GivesTheSmaller) {
  EXPECT_EQ(MinOf(3, 3), 3);
  EXPECT_EQ(MinOf(-1, 2), -1);
  EXPECT_EQ(MinOf(5, 2), 2);
  EXPECT_EQ(MinOf(std::numeric_limits<std::int32_t>::min(), 0),
            std::numeric_limits<std::int32_t>::min());
}

struct CircleCase {
  std::int32_t dx, dy, radius;
  std::int16_t inside;
};

// At (488, 488) the squares sum to 476288, over 690 squared, 476100; at (487, 488) they sum to
// 475313. A negative radius holds not even its centre, so comparing squares alone would not do. A
// radius of 46341 must not overflow, though its square exceeds 32 bits.
TEST(IsInCircle, CountsTheBoundaryAsInside) {
  // clang-format off
  const CircleCase cases[] = {
      {690, 0, 690, 1},
      {691, 0, 690, 0},
      {-690, 0, 690, 1},
      {0, -690, 690, 1},
      {0, 691, 690, 0},
      {488, 488, 690, 0},  // about 690.14 twips away
      {487, 488, 690, 1},
      {3, 4, 5, 1},
      {1, 1, 1, 0},
      {0, 0, 0, 1},
      {1, 0, 0, 0},
      {0, 0, -1, 0},
      {46340, 0, 46340, 1},  // the largest square that fits
      {46340, 1, 46340, 0},
      {46340, 1, 46341, 1},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(IsInCircle(c.dx, c.dy, c.radius), c.inside)
        << "(" << c.dx << ", " << c.dy << ") radius " << c.radius;
  }
}

// 46341 squared is 2147488281, above the limit of 2147483647. 46340 squared fits, but adding 300
// squared makes 2147485600. The throw comes instead of an answer of "outside", however small the
// radius.
TEST(IsInCircle, OverflowsWhenASquareOrTheSumLeaves32Bits) {
  const CircleCase cases[] = {
      {46341, 0, 690, 0},
      {0, 46341, 690, 0},
      {-46341, 0, 690, 0},
      {0, -46341, 690, 0},
      {46340, 300, 690, 0},  // both squares fit, their sum does not
      {std::numeric_limits<std::int32_t>::min(), 0, 690, 0},
  };
  for (const auto& c : cases) {
    try {
      (void)IsInCircle(c.dx, c.dy, c.radius);
      ADD_FAILURE() << "no overflow at (" << c.dx << ", " << c.dy << ")";
    } catch (const ControlError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Overflow);
    }
  }
}

TEST(ArcSin, ReplacesExactlyOneByNearlyOne) {
  EXPECT_NEAR(ArcSin(1.0), 1.5693821, 1e-7);
  EXPECT_NEAR(ArcSin(-1.0), -1.5693821, 1e-7);
  // The gap is about 0.0014, the square root of 2 * 0.000001, so a plain std::asin at 1 would fail
  // here.
  EXPECT_GT(std::fabs(ArcSin(1.0) - std::asin(1.0)), 1e-3);
  EXPECT_EQ(ArcSin(1.0), ArcSin(0.999999));
  EXPECT_EQ(ArcSin(-1.0), -ArcSin(1.0));
  // Only exactly +-1 is replaced: a value closer to 1 reads a larger angle.
  EXPECT_GT(ArcSin(0.9999999), ArcSin(1.0));
}

TEST(ArcSin, IsTheArcsineElsewhere) {
  EXPECT_NEAR(ArcSin(0.5), 0.5235988, 1e-7);
  for (const double x : {-0.9, -0.5, -0.1, 0.1, 0.5, 0.70710678, 0.9}) {
    EXPECT_NEAR(ArcSin(x), std::asin(x), 1e-14) << x;
  }
  EXPECT_EQ(ArcSin(0.0), 0.0);
}

struct AngleCase {
  const char* name;
  double whole;  // the whole number that multiplies ApproxPi
  double divisor;
  double value;
};

TEST(ApproxPi, DerivesTheAngleConstantsOfTheRoundButtons) {
  const AngleCase cases[] = {
      {"quarter turn", 1, 2, 1.570795},
      {"three quarter turns", 3, 2, 4.712384999999999},
      {"full turn", 2, 1, 6.28318},
      {"StartPos default", 4, 3, 4.188786666666666},
      {"SweepAngle", 5, 3, 5.235983333333333},
      {"GapSplitAngle", 11, 6, 5.759581666666667},
  };
  for (const auto& c : cases) {
    // Compared exactly, so the order counts: multiply first, then divide. Dividing ApproxPi first
    // could round to another last digit.
    EXPECT_EQ(c.whole * ApproxPi / c.divisor, c.value) << c.name;
  }
  // The product 3 * 3.14159 rounds one unit in the last place below 9.42477.
  EXPECT_LT(3 * ApproxPi / 2, 4.712385);
}

}  // namespace
}  // namespace qbx
