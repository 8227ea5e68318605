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

TEST(Clamps, ValueTestsMaxFirst) {
  EXPECT_EQ(ClampTarget(150, 100, 0), 100);
  EXPECT_EQ(ClampTarget(-5, 100, 0), 0);
  EXPECT_EQ(ClampTarget(50, 100, 200), 200);
}

}  // namespace
}  // namespace qbx
