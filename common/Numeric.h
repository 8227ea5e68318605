// Rounding and checked arithmetic. A failed check throws ControlError, which stops the
// control's procedure at that step; the host catches it at its boundary, so what the
// procedure stored before the failure stays stored.
#pragma once

#include <cfloat>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace qbx {

enum class ErrorKind {
  Overflow,             // a 32-bit result out of range
  DivisionByZero,       // a floating division by zero
  InvalidPictureIndex,  // ListImages(i) with i outside 1..count
  InvalidCall,          // a host operation given arguments it cannot take
  OutOfMemory,          // the host could not allocate what the procedure needed
};

class ControlError : public std::runtime_error {
 public:
  ControlError(ErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  ErrorKind kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

// x as a stored double. Where floating expressions are evaluated at a wider precision
// (FLT_EVAL_METHOD not 0: the x87 unit of a 32-bit x86 build), a value handed on inline
// may still carry the extra bits; storing it rounds it to a double, so that every build
// rounds the same value.
inline double AsStoredDouble(double x) {
#if FLT_EVAL_METHOD != 0
  volatile double stored = x;
  return stored;
#else
  return x;
#endif
}

// Nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Inline and without
// floor: the whole part comes from truncation, which is exact below 2^52 (and everything
// from there on is whole already), so is the fraction left over, and neither depends on
// the processor's rounding mode.
inline double RoundHalfEven(double x) {
  x = AsStoredDouble(x);
  constexpr double kWhole = 4503599627370496.0;          // 2^52
  if (!(x < kWhole && x > -kWhole) || x == 0) return x;  // NaN, endless, whole, or a zero
  const std::int64_t t = static_cast<std::int64_t>(x);
  const double frac = x - static_cast<double>(t);
  const double whole = static_cast<double>(t);
  if (frac > 0.5 || (frac == 0.5 && (t & 1) != 0)) return whole + 1;
  if (frac < -0.5 || (frac == -0.5 && (t & 1) != 0)) return whole - 1;
  return whole;
}

// RoundHalfEven into a 32-bit (or 16-bit) integer; out of range or not a number throws
// an overflow error.
std::int32_t RoundToInt32(double x);
std::int16_t RoundToInt16(double x);

// 32-bit integer arithmetic that throws an overflow error instead of wrapping.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedSub(std::int32_t a, std::int32_t b);
std::int32_t CheckedMul(std::int32_t a, std::int32_t b);

// Floating division that throws on a zero divisor.
double CheckedDiv(double a, double b);

}  // namespace qbx
