// How a host reaches a control's properties and methods by DISPID. Each control lists
// its accessors once; values cross as doubles (every 16- and 32-bit integer, colour,
// Boolean and float is exact in one) and the host converts them to and from the types
// of the control's interface.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "common/Host.h"

namespace qbx {

struct Accessor {
  std::int32_t dispid = 0;
  double (*get)(Control&) = nullptr;        // null: the property has no get
  void (*put)(Control&, double) = nullptr;  // null: no put
  void (*call)(Control&) = nullptr;         // a method
};

namespace detail {
template <class M>
struct PutArgument;
template <class C, class A>
struct PutArgument<void (C::*)(A)> {
  using type = A;
};

// A double as the put's parameter type. The host checks the range before it puts; a
// caller that does not (a test putting -1 into a colour) still gets a defined value: a
// whole number is taken modulo the integer type's range, anything beyond 64 bits or not a
// number as 0.
template <class A>
A ToParameter(double v) {
  if constexpr (std::is_integral_v<A> && !std::is_same_v<A, bool>) {
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return A{0};
    return static_cast<A>(static_cast<std::int64_t>(v));
  } else {
    return static_cast<A>(v);
  }
}
}  // namespace detail

// A property of control class C with its get and put member functions, e.g.
//   Property<HorSliderVer01, &SliderBase::Value, &SliderBase::SetValue>(DispidValue)
// The host has already checked that the value fits the put's parameter type.
template <class C, auto Get, auto Put>
constexpr Accessor Property(std::int32_t dispid) {
  using A = typename detail::PutArgument<decltype(Put)>::type;
  return {dispid, [](Control& c) { return static_cast<double>((static_cast<C&>(c).*Get)()); },
          [](Control& c, double v) { (static_cast<C&>(c).*Put)(detail::ToParameter<A>(v)); },
          nullptr};
}

template <class C, auto Put>
constexpr Accessor PutOnly(std::int32_t dispid) {
  using A = typename detail::PutArgument<decltype(Put)>::type;
  return {dispid, nullptr,
          [](Control& c, double v) { (static_cast<C&>(c).*Put)(detail::ToParameter<A>(v)); },
          nullptr};
}

template <class C, auto Call>
constexpr Accessor Method(std::int32_t dispid) {
  return {dispid, nullptr, nullptr, [](Control& c) { (static_cast<C&>(c).*Call)(); }};
}

}  // namespace qbx
