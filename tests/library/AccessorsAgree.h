// Checks that a control's automation accessors agree with the library's description of
// its default interface: one accessor per member under the member's DISPID, a get exactly
// where the interface has a get slot, a put where it has a put slot, a call for a method.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "common/Automation.h"
#include "library/Interfaces.h"

namespace qbx::testing {

inline std::string DispidText(std::int32_t dispid) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<std::uint32_t>(dispid));
  return text;
}

inline bool HasSlot(const lib::ControlClass& cls, lib::Access access, std::string_view member) {
  return std::ranges::any_of(
      cls.slots, [&](const lib::Slot& s) { return s.access == access && s.member == member; });
}

inline ::testing::AssertionResult AccessorsAgree(const lib::ControlClass& cls,
                                                 std::span<const Accessor> accessors) {
  auto failure = [&cls]() { return ::testing::AssertionFailure() << cls.name << ": "; };
  if (accessors.size() != cls.members.size())
    return failure() << accessors.size() << " accessors for " << cls.members.size() << " members";
  for (const lib::Member& m : cls.members) {
    const auto count = std::ranges::count(accessors, m.dispid, &Accessor::dispid);
    if (count != 1)
      return failure() << count << " accessors for " << m.name << " (" << DispidText(m.dispid)
                       << ")";
    const Accessor& a = *std::ranges::find(accessors, m.dispid, &Accessor::dispid);
    const struct {
      lib::Access access;
      bool present;
      const char* what;
    } parts[] = {{lib::Access::Get, a.get != nullptr, "get"},
                 {lib::Access::Put, a.put != nullptr, "put"},
                 {lib::Access::Call, a.call != nullptr, "call"}};
    for (const auto& part : parts)
      if (part.present != HasSlot(cls, part.access, m.name))
        return failure() << m.name << ": the accessor " << (part.present ? "has" : "lacks") << " a "
                         << part.what << ", the interface "
                         << (part.present ? "has none" : "has one");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qbx::testing
