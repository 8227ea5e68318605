/*
 * Computes integer results in a wider type first and narrows them after a range check, so nothing
 * wraps on the way. What does not fit ends in Overflow, which throws.
 */
#include "common/Numeric.h"

#include <cmath>
#include <limits>

namespace qbx {

namespace {

[[noreturn]] void Overflow() { throw ControlError(ErrorKind::Overflow, "overflow"); }

template <typename Int>
Int RoundToInt(double x) {
  // Rounding comes before the range check: for 16 bits, 32767.4 becomes 32767 and fits, while
  // 32767.5 becomes 32768 and overflows.
  const double r = RoundHalfEven(x);
  // The comparisons are false for NaN, which therefore overflows too.
  if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        r <= static_cast<double>(std::numeric_limits<Int>::max()))) {
    Overflow();
  }
  return static_cast<Int>(r);
}

std::int32_t Narrow(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    Overflow();
  }
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t RoundToInt32(double x) { return RoundToInt<std::int32_t>(x); }
std::int16_t RoundToInt16(double x) { return RoundToInt<std::int16_t>(x); }

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  return Narrow(std::int64_t{a} + std::int64_t{b});
}

std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
  return Narrow(std::int64_t{a} - std::int64_t{b});
}

std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
  return Narrow(std::int64_t{a} * std::int64_t{b});
}

double CheckedDiv(double a, double b) {
  // Negative zero compares equal to 0.0 and throws too; a NaN divisor passes and gives NaN.
  if (b == 0.0) throw ControlError(ErrorKind::DivisionByZero, "division by zero");
  return a / b;
}

}  // namespace qbx
