/*
 * Reads and writes event arguments as doubles: the type tag alone selects the cast of the untyped
 * reference, so it must match the variable behind it.
 */
#include "common/Variant.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Numeric.h"

namespace qbx {

std::string_view VarTypeName(VarType t) {
  switch (t) {
    case VarType::I2:
      return "I2";
    case VarType::I4:
      return "I4";
    case VarType::R4:
      return "R4";
    case VarType::R8:
      return "R8";
    case VarType::Bool:
      return "Bool";
  }
  return "?";
}

double EventArg::Get() const {
  switch (type) {
    // A Boolean shares the 16-bit read, so true comes back as -1, not 1.
    case VarType::I2:
    case VarType::Bool:
      return *static_cast<std::int16_t*>(ref);
    case VarType::I4:
      return *static_cast<std::int32_t*>(ref);
    case VarType::R4:
      return *static_cast<float*>(ref);
    case VarType::R8:
      return *static_cast<double*>(ref);
  }
  return 0;
}

namespace {

template <typename Int>
Int Saturate(double v) {
  // NaN passes through a clamp unchanged, and casting it to an integer is undefined, so it becomes
  // 0 first.
  if (std::isnan(v)) return 0;
  const double r = RoundHalfEven(v);
  // Clamping comes before the cast, which is undefined out of range: 40000 stored as I2 gives
  // 32767.
  return static_cast<Int>(std::clamp(r, static_cast<double>(std::numeric_limits<Int>::min()),
                                     static_cast<double>(std::numeric_limits<Int>::max())));
}

}  // namespace

void EventArg::Set(double v) const {
  switch (type) {
    case VarType::I2:
      *static_cast<std::int16_t*>(ref) = Saturate<std::int16_t>(v);
      break;
    // Tested unrounded: 0.3 stores -1 here but 0 in an integer, and NaN also counts as true.
    case VarType::Bool:
      *static_cast<std::int16_t*>(ref) = v != 0 ? VTrue : VFalse;
      break;
    case VarType::I4:
      *static_cast<std::int32_t*>(ref) = Saturate<std::int32_t>(v);
      break;
    case VarType::R4:
      *static_cast<float*>(ref) = static_cast<float>(v);
      break;
    case VarType::R8:
      *static_cast<double*>(ref) = v;
      break;
  }
}

}  // namespace qbx
