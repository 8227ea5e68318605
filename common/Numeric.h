// Rounding and checked arithmetic. A failed check throws ControlError, which stops the
// control's procedure at that step; the host catches it at its boundary, so what the
// procedure stored before the failure stays stored.
#pragma once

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

// Nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double x);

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
