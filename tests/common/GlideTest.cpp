// The glide rule that every gliding control shares, once for both ways of letting a step
// be taken, and the timer that the component holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/Glide.h"
#include "common/HeadlessHost.h"

namespace qbx {
namespace {

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

using Result = Glide::Result;
using StepWhen = Glide::StepWhen;

// A control that holds nothing but a glide, on a headless host.
class GlideOnly : public Control {
 public:
  explicit GlideOnly(HostObject& host) : Control(host), glide(host, 10, [this] { ++ticks; }) {}
  Glide glide;
  int ticks = 0;
};

struct StepCase {
  const char* name;
  std::int32_t shown, target, max, min;
  double speed;
  Result above_zero;        // the result by the rule of Speed above 0
  Result not_zero;          // the result by the variant of any Speed but 0
  std::int32_t next_shown;  // the same under both, where both results agree
  std::int32_t next_shown_not_zero;
};

constexpr std::int32_t kSame = kMin32;  // next_shown_not_zero: as next_shown

// Each case by both rules: they differ only where a negative Speed meets a reversed range.
const StepCase kCases[] = {
    {"at the target", 50, 50, 100, 0, 2, Result::Ended, Result::Ended, 50, kSame},
    {"one step up", 0, 50, 100, 0, 2, Result::Stepped, Result::Stepped, 2, kSame},
    {"one step down", 50, 0, 100, 0, 2, Result::Stepped, Result::Stepped, 48, kSame},
    {"distance equal to the step", 48, 50, 100, 0, 2, Result::Stepped, Result::Stepped, 50, kSame},
    {"step beyond the distance", 49, 50, 100, 0, 2, Result::Ended, Result::Ended, 50, kSame},
    {"speed 0 jumps", 0, 80, 100, 0, 0, Result::Ended, Result::Ended, 80, kSame},
    {"NaN speed jumps", 0, 80, 100, 0, std::nan(""), Result::Ended, Result::Ended, 80, kSame},
    {"speed 100 covers the range", 0, 100, 100, 0, 100, Result::Stepped, Result::Stepped, 100,
     kSame},
    {"a step of 0.4 stalls", 3, 20, 20, 0, 2, Result::Stepped, Result::Stepped, 3, kSame},
    {"a step of 0.5 from odd", 3, 20, 25, 0, 2, Result::Stepped, Result::Stepped, 4, kSame},
    {"a step of 0.5 from even", 4, 20, 25, 0, 2, Result::Stepped, Result::Stepped, 4, kSame},
    // A speed above 0 so small that the step comes out 0: the step is still at most the
    // distance, so the glide stalls like any step below one half.
    {"a step that comes out 0 stalls", 0, 1, 1, 0, 5e-324, Result::Stepped, Result::Stepped, 0,
     kSame},
    {"empty range ends at once", 10, 7, 7, 7, 2, Result::Ended, Result::Ended, 7, kSame},
    {"reversed range ends at once", 0, 200, 100, 200, 2, Result::Ended, Result::Ended, 200, kSame},
    // A negative Speed (only from a property bag) would step away from the target on a
    // forward range: both rules end the glide instead.
    {"negative speed, forward range", 0, 80, 100, 0, -1, Result::Ended, Result::Ended, 80, kSame},
    // On a reversed range a negative Speed makes a step toward the target, which only the
    // variant takes: (100 - 200) * -2 / 100 = 2.
    {"negative speed, reversed range", 0, 150, 100, 200, -2, Result::Ended, Result::Stepped, 150,
     2},
    {"negative speed, reversed range, down", 150, 0, 100, 200, -2, Result::Ended, Result::Stepped,
     0, 148},
    {"full 32-bit distance", kMin32, kMax32, kMax32, kMin32, 50, Result::Stepped, Result::Stepped,
     static_cast<std::int32_t>(std::int64_t{kMin32} + (std::int64_t{1} << 31)), kSame},
};

TEST(GlideStep, StepsOrEndsAsTheRangeAndSpeedSay) {
  HeadlessHost host;
  for (StepWhen when : {StepWhen::SpeedAboveZero, StepWhen::SpeedNotZero}) {
    for (const StepCase& s : kCases) {
      const bool variant = when == StepWhen::SpeedNotZero;
      SCOPED_TRACE(std::string(s.name) + (variant ? ", Speed not 0" : ", Speed above 0"));
      Glide glide(
          host, 10, [] {}, when);
      glide.shown = s.shown;
      glide.target = s.target;
      glide.speed = s.speed;
      EXPECT_EQ(glide.Step(s.max, s.min), variant ? s.not_zero : s.above_zero);
      const std::int32_t want =
          variant && s.next_shown_not_zero != kSame ? s.next_shown_not_zero : s.next_shown;
      EXPECT_EQ(glide.shown, want);
      EXPECT_EQ(glide.target, s.target);
    }
  }
}

// A whole glide from 0 to 7 and from 0 to 8 with a step of 2: the distance equal to the
// step is still a step, and the next call finds the target reached.
TEST(GlideStep, RunsToTheTargetAndEndsThere) {
  HeadlessHost host;
  Glide glide(host, 10, [] {});
  glide.speed = 2;
  glide.target = 7;
  std::vector<std::int32_t> shown;
  while (glide.Step(100, 0) == Result::Stepped) shown.push_back(glide.shown);
  EXPECT_EQ(shown, (std::vector<std::int32_t>{2, 4, 6}));
  EXPECT_EQ(glide.shown, 7);

  glide.shown = 0;
  glide.target = 8;
  shown.clear();
  while (glide.Step(100, 0) == Result::Stepped) shown.push_back(glide.shown);
  EXPECT_EQ(shown, (std::vector<std::int32_t>{2, 4, 6, 8}));
  EXPECT_EQ(glide.shown, 8);
}

TEST(GlideSpeed, PutHoldsItToZeroToAHundred) {
  HeadlessHost host;
  Glide glide(host, 10, [] {});
  const struct {
    double put, stored;
  } cases[] = {{150, 100}, {100, 100}, {2.5, 2.5}, {0, 0}, {-1, 0}, {std::nan(""), 0}};
  for (const auto& c : cases) {
    glide.PutSpeed(c.put);
    EXPECT_EQ(glide.speed, c.stored) << c.put;
  }
  EXPECT_EQ(Glide::ClampSpeed(250), 100);
}

// Aim sets the target and starts the timer, which then calls the control's handler every
// interval until it is stopped; a step never touches the timer.
TEST(GlideTimer, AimStartsItStopEndsItAndStepLeavesItAlone) {
  HeadlessHost host;
  GlideOnly& c = host.Create<GlideOnly>();
  EXPECT_FALSE(c.glide.timer().Enabled());
  EXPECT_EQ(c.glide.timer().Interval(), 10);
  c.glide.Aim(40);
  EXPECT_EQ(c.glide.target, 40);
  EXPECT_TRUE(c.glide.timer().Enabled());
  host.Advance(30);
  EXPECT_EQ(c.ticks, 3);
  c.glide.shown = 40;
  EXPECT_EQ(c.glide.Step(100, 0), Result::Ended);
  EXPECT_TRUE(c.glide.timer().Enabled()) << "the caller stops the timer";
  c.glide.Stop();
  host.Advance(30);
  EXPECT_EQ(c.ticks, 3);
}

}  // namespace
}  // namespace qbx
