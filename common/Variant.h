// The values that cross the control's boundary: property-bag entries and event
// arguments, each with its variant type.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/Types.h"

namespace qbx {

enum class VarType {
  I2,    // 16-bit integer
  I4,    // 32-bit integer
  R4,    // 32-bit float
  R8,    // 64-bit float
  Bool,  // 16-bit Boolean, -1 true, 0 false
};

std::string_view VarTypeName(VarType t);

// A property-bag value. Every value of the four types is held exactly in a double.
struct Variant {
  VarType type = VarType::I4;
  double value = 0;

  static Variant I2(std::int16_t v) { return {VarType::I2, static_cast<double>(v)}; }
  static Variant I4(std::int32_t v) { return {VarType::I4, static_cast<double>(v)}; }
  static Variant R8(double v) { return {VarType::R8, v}; }
  static Variant Bool(VBool v) { return {VarType::Bool, v != 0 ? -1.0 : 0.0}; }
};

// An event argument: a reference to one of the control's variables or fields, which a
// handler may assign through. A by-value argument refers to a copy that the control
// does not read back.
struct EventArg {
  VarType type;
  void* ref;

  static EventArg I2(std::int16_t& v) { return {VarType::I2, &v}; }
  static EventArg I4(std::int32_t& v) { return {VarType::I4, &v}; }
  static EventArg R4(float& v) { return {VarType::R4, &v}; }
  static EventArg R8(double& v) { return {VarType::R8, &v}; }
  static EventArg Bool(VBool& v) { return {VarType::Bool, &v}; }

  // The current value as a number, and an assignment through the reference (converted
  // to the argument's type: integers round half to even and saturate; Booleans take -1
  // for any non-zero value).
  double Get() const;
  void Set(double v) const;
};

}  // namespace qbx
