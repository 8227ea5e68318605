// The arithmetic that every slider shares, at the limits of the 32-bit range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "sliders/SliderCore.h"

namespace qbx {
namespace {

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

struct MapCase {
  double pos;  // twips
  std::int32_t max, min;
  std::int32_t expected;
};

TEST(MapPointer, MapsThumbCentreToTheRangeAndClampsTheEnds) {
  // A bar of 1500 twips: the thumb centre runs from 120 to 1380 over a span of 1260.
  const MapCase cases[] = {
      {120, 100, 0, 0},
      {1380, 100, 0, 100},
      {750, 100, 0, 50},
      {-5000, 100, 0, 0},
      {90000, 100, 0, 100},
      {132.6, 100, 0, 1},    // 12.6 * 100 / 1260 = 1.0 exactly
      {126.3, 100, 0, 0},    // 0.5: a tie goes to the even 0
      {138.9, 100, 0, 2},    // 1.5: a tie goes to the even 2
      {750, 100, 200, 200},  // Min above Max: Min wins
      // A range near 2^32 with the pointer far outside: the ends, no overflow.
      {1e9, kMax32, kMin32, kMax32},
      {-1e9, kMax32, kMin32, kMin32},
      {std::nan(""), 100, 0, 0},
  };
  for (const MapCase& c : cases) {
    EXPECT_EQ(MapPointer(c.pos, 120, 1260, c.max, c.min), c.expected) << "pos " << c.pos;
  }
}

TEST(MapPointer, RoundsTiesToEven) {
  // A span of 1000 twips over a range of 100: 10 twips a unit, so these are exact ties.
  EXPECT_EQ(MapPointer(125, 120, 1000, 100, 0), 0);  // 0.5
  EXPECT_EQ(MapPointer(135, 120, 1000, 100, 0), 2);  // 1.5
  EXPECT_EQ(MapPointer(145, 120, 1000, 100, 0), 2);  // 2.5
}

TEST(ThumbPosition, IsTheShareOfTheSpanRoundedToEven) {
  EXPECT_EQ(ThumbPosition(1260, 50, 0, 100), 630);
  EXPECT_EQ(ThumbPosition(1305, 50, 0, 100), 652);  // 652.5 goes to the even 652
  EXPECT_EQ(ThumbPosition(1260, 50, 0, 40), 1575);  // beyond the right end, not clamped
  EXPECT_EQ(ThumbPosition(1260, 7, 7, 7), 0);       // an empty range: the Min end
  EXPECT_EQ(ThumbPosition(1260, kMax32, kMin32, kMax32), 1260);
  EXPECT_EQ(ThumbPosition(1260, kMax32, 0, 1), 1 << 30);  // held far beyond the edge
}

struct GlideCase {
  const char* name;
  std::int32_t shown, target, max, min;
  double speed;
  GlideResult result;
  std::int32_t next_shown;
};

TEST(AdvanceGlide, StepsOrEndsAsTheRangeAndSpeedSay) {
  const GlideCase cases[] = {
      {"at the target", 50, 50, 100, 0, 2, GlideResult::Ended, 50},
      {"one step up", 0, 50, 100, 0, 2, GlideResult::Stepped, 2},
      {"one step down", 50, 0, 100, 0, 2, GlideResult::Stepped, 48},
      {"distance equal to the step", 48, 50, 100, 0, 2, GlideResult::Stepped, 50},
      {"step beyond the distance", 49, 50, 100, 0, 2, GlideResult::Ended, 50},
      {"speed 0 jumps", 0, 80, 100, 0, 0, GlideResult::Ended, 80},
      {"negative speed jumps", 0, 80, 100, 0, -1, GlideResult::Ended, 80},
      {"NaN speed jumps", 0, 80, 100, 0, std::nan(""), GlideResult::Ended, 80},
      {"speed 100 covers the range", 0, 100, 100, 0, 100, GlideResult::Stepped, 100},
      {"a step of 0.4 stalls", 3, 20, 20, 0, 2, GlideResult::Stepped, 3},
      {"a step of 0.5 from odd", 3, 20, 25, 0, 2, GlideResult::Stepped, 4},
      {"a step of 0.5 from even", 4, 20, 25, 0, 2, GlideResult::Stepped, 4},
      // A speed above 0 so small that the step comes out 0: the step is still at most the
      // distance, so the glide stalls like any step below one half.
      {"a step that comes out 0 stalls", 0, 1, 1, 0, 5e-324, GlideResult::Stepped, 0},
      {"empty range ends at once", 10, 7, 7, 7, 2, GlideResult::Ended, 7},
      {"reversed range ends at once", 0, 200, 100, 200, 2, GlideResult::Ended, 200},
      {"full 32-bit distance", kMin32, kMax32, kMax32, kMin32, 50, GlideResult::Stepped,
       static_cast<std::int32_t>(std::int64_t{kMin32} + (std::int64_t{1} << 31))},
  };
  for (const GlideCase& c : cases) {
    std::int32_t shown = c.shown;
    EXPECT_EQ(AdvanceGlide(shown, c.target, c.max, c.min, c.speed), c.result) << c.name;
    EXPECT_EQ(shown, c.next_shown) << c.name;
  }
}

TEST(Clamps, ValueTestsMaxFirstAndSpeedHoldsToItsRange) {
  EXPECT_EQ(ClampTarget(150, 100, 0), 100);
  EXPECT_EQ(ClampTarget(-5, 100, 0), 0);
  EXPECT_EQ(ClampTarget(50, 100, 200), 200);
  EXPECT_EQ(ClampSpeed(150), 100);
  EXPECT_EQ(ClampSpeed(-1), 0);
  EXPECT_EQ(ClampSpeed(std::nan("")), 0);
  EXPECT_EQ(ClampSpeed(2.5), 2.5);
}

}  // namespace
}  // namespace qbx
