// Rounding to whole numbers (ties to even) and the checked 32-bit arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/Numeric.h"

namespace qbx {
namespace {

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// The tests compare in and out with exact equality, under which 0.0 equals -0.0, so a row such as
// -0.5 to 0 passes whichever zero comes back.
struct RoundCase {
  double in;
  double out;
};

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  // Ties appear on both sides of zero and with both an even and an odd whole part, so rounding
  // half up (2.5 to 3) or half away from zero (-2.5 to -3) fails here. The last row lies beyond 32
  // bits: this function returns a double and has no range limit.
  const RoundCase cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {127.5, 128},  // a fade part
      {42.5, 42},    // a level
      {25.5, 26},    // a level
      {652.5, 652},  // a twip position
      {247.5, 248},  // a fade part
      {7.5, 8},      // a fade part
      {-2147483648.5, -2147483648.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << "in " << c.in;
  }
}

TEST(RoundHalfEven, NonTiesGoToTheNearest) {
  // Two rows rule out the shortcut floor(x + 0.5). The sum 0.49999999999999994 + 0.5 rounds to 1.0
  // in double, giving 1 instead of 0, and 2^52 + 1 + 0.5 rounds to 2^52 + 2, changing a number
  // that was already whole.
  const RoundCase cases[] = {
      {0.49999999999999994, 0},  // the largest double below one half
      {0.5000000000000001, 1},
      {2.5000000000000004, 3},
      {-2.5000000000000004, -3},
      {-0.49999999999999994, 0},
      {129.36, 129},
      {134.4, 134},
      {-1e-300, 0},
      {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1, already whole
      {-7.0, -7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << "in " << c.in;
  }
}

TEST(RoundHalfEven, PassesNonFiniteValuesThrough) {
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
  // NaN compares unequal even to itself, so this needs isnan rather than EXPECT_EQ.
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

struct ToIntCase {
  double in;
  bool overflows;
  // Read only when overflows is false; the overflowing rows hold a filler 0.
  std::int32_t out;
};

TEST(RoundToInt32, FitsOrOverflowsAtTheLimits) {
  // The rows on either side of each limit require rounding before the range check: a check of the
  // raw input would refuse -2147483648.5, which rounds to a value that fits.
  const ToIntCase cases[] = {
      {2147483647.4, false, kMax32},
      {2147483647.5, true, 0},  // the tie goes to 2147483648, which does not fit
      {2147483648.0, true, 0},
      {-2147483648.5, false, kMin32},  // the tie goes to -2147483648, which fits
      {-2147483648.6, true, 0},
      {-2147483649.0, true, 0},
      {2.5, false, 2},
      {3.5, false, 4},
      {-3.5, false, -4},
      {std::numeric_limits<double>::infinity(), true, 0},
      {-std::numeric_limits<double>::infinity(), true, 0},
      {std::nan(""), true, 0},
  };
  for (const auto& c : cases) {
    // A try block instead of EXPECT_THROW, because the kind of the error is checked as well as its
    // type.
    if (c.overflows) {
      try {
        (void)RoundToInt32(c.in);
        ADD_FAILURE() << "no overflow for " << c.in;
      } catch (const ControlError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Overflow) << "in " << c.in;
      }
    } else {
      EXPECT_EQ(RoundToInt32(c.in), c.out) << "in " << c.in;
    }
  }
}

TEST(RoundToInt16, FitsOrOverflowsAtTheLimits) {
  EXPECT_EQ(RoundToInt16(32767.4), 32767);
  EXPECT_EQ(RoundToInt16(-32768.5), -32768);
  EXPECT_EQ(RoundToInt16(127.5), 128);
  // 32767 is odd, so this tie goes up to 32768 and no longer fits, while -32768.5 above goes to
  // the even -32768 and does.
  EXPECT_THROW((void)RoundToInt16(32767.5), ControlError);
  EXPECT_THROW((void)RoundToInt16(-32768.6), ControlError);
  EXPECT_THROW((void)RoundToInt16(std::nan("")), ControlError);
}

enum class Op { Add, Sub, Mul };

struct CheckedCase {
  Op op;
  // Operand order matters for Sub, which computes a - b.
  std::int32_t a;
  std::int32_t b;
  bool overflows;
  std::int32_t out;
};

std::int32_t Apply(Op op, std::int32_t a, std::int32_t b) {
  switch (op) {
    case Op::Add:
      return CheckedAdd(a, b);
    case Op::Sub:
      return CheckedSub(a, b);
    case Op::Mul:
      return CheckedMul(a, b);
  }
  // Not reached for the three enumerators, since each case returns.
  return 0;
}

TEST(CheckedArithmetic, ThrowsOverflowOutsideThe32BitRange) {
  // The Mul rows sit right at the edge: 46341 * 46341 is 2147488281, past the maximum of
  // 2147483647, and 143165577 * 15 is 2147483655. The range is lopsided, so -65536 * 32768 fits as
  // the minimum while 65536 * 32768 is one too large.
  const CheckedCase cases[] = {
      {Op::Add, kMax32, 0, false, kMax32},
      {Op::Add, kMax32, 1, true, 0},
      {Op::Add, kMin32, -1, true, 0},
      {Op::Add, kMin32, kMax32, false, -1},
      {Op::Add, kMax32 - 5, 5, false, kMax32},
      {Op::Sub, kMin32, 1, true, 0},
      {Op::Sub, kMin32, 0, false, kMin32},
      {Op::Sub, 0, kMin32, true, 0},  // 2147483648
      {Op::Sub, -1, kMin32, false, kMax32},
      {Op::Sub, kMax32, -1, true, 0},
      {Op::Mul, 46340, 46340, false, 2147395600},
      {Op::Mul, 46341, 46341, true, 0},
      {Op::Mul, kMin32, -1, true, 0},
      {Op::Mul, kMin32, 1, false, kMin32},
      {Op::Mul, -65536, 32768, false, kMin32},
      {Op::Mul, 65536, 32768, true, 0},
      {Op::Mul, 143165576, 15, false, 2147483640},  // a pixel count times 15 twips
      {Op::Mul, 143165577, 15, true, 0},
      {Op::Mul, 143165577, -15, true, 0},
      {Op::Mul, 143165576, 0, false, 0},
  };
  for (const auto& c : cases) {
    // Names the row in each failure message below, which would otherwise not tell which operands
    // were in use; op prints as its number, 0 for Add to 2 for Mul.
    SCOPED_TRACE(::testing::Message()
                 << "op " << static_cast<int>(c.op) << " a " << c.a << " b " << c.b);
    if (c.overflows) {
      try {
        (void)Apply(c.op, c.a, c.b);
        ADD_FAILURE() << "no overflow";
      } catch (const ControlError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Overflow);
      }
    } else {
      EXPECT_EQ(Apply(c.op, c.a, c.b), c.out);
    }
  }
}

TEST(CheckedDiv, ThrowsDivisionByZeroForEitherZero) {
  // The two zeros compare equal but differ in sign; plain IEEE division by them would give
  // infinities of opposite sign and throw nothing.
  for (const double zero : {0.0, -0.0}) {
    try {
      (void)CheckedDiv(1.0, zero);
      ADD_FAILURE() << "no error for divisor " << zero;
    } catch (const ControlError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::DivisionByZero);
    }
  }
  // Plain division would give NaN here, so a zero dividend must not get past the divisor check.
  EXPECT_THROW((void)CheckedDiv(0.0, 0.0), ControlError);
}

TEST(CheckedDiv, DividesOtherwise) {
  EXPECT_EQ(CheckedDiv(7560.0, 2520.0), 3.0);
  EXPECT_EQ(CheckedDiv(-255.0, 84.0), -255.0 / 84.0);
  // The true quotient, 1e310, is beyond the largest double, so both sides are infinity: a quotient
  // that overflows is returned, not reported as an error.
  EXPECT_EQ(CheckedDiv(1.0, 1e-310), 1.0 / 1e-310);  // a subnormal divisor is not zero
}

}  // namespace
}  // namespace qbx
