// A headless container holding one level indicator, new or restored, with the ticks of
// its timer and a jump of its shown value; what the indicators' tests share (over the
// faces, bag checks and constants of every control's tests).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/HeadlessHost.h"
#include "common/PropertyBag.h"
#include "tests/support/Bags.h"
#include "tests/support/Cases.h"
#include "tests/support/Controls.h"
#include "tests/support/Faces.h"

namespace qbx::indicator_test {

using namespace qbx::test_support;
using test_support::operator<<;  // the shared cases print as their names

// A headless host that also notes, at each property-change notice, how many refreshes
// had come before it and the surface's version: the order of a glide's notice and its
// redraw (with a Refresh or without).
class NoticeOrderHost : public HeadlessHost {
 public:
  std::vector<int> refreshes_at_notice;
  std::vector<std::uint64_t> versions_at_notice;

 protected:
  void OnPropertyChanged(std::string_view name) override {
    refreshes_at_notice.push_back(refreshes);
    versions_at_notice.push_back(surface().Version());
    HeadlessHost::OnPropertyChanged(name);
  }
};

// A container that has created one indicator of class T: new, or restored from a bag,
// and sized to an extent in twips when one is given. Records of the creation are kept
// apart and then cleared.
template <class T>
class IndicatorHarness {
 public:
  explicit IndicatorHarness(const PropertyBag* bag = nullptr,
                            std::optional<std::pair<float, float>> extent = std::nullopt)
      : control(host.Create<T>(bag, extent)) {
    creation_errors = host.errors;
    host.ClearRecords();
    host.refreshes_at_notice.clear();
    host.versions_at_notice.clear();
  }

  void Ticks(int n) { host.Advance(std::int64_t{n} * T::GlideIntervalMs); }

  // Jumps the shown value to value: Speed 0 for one tick, then Speed back as it was.
  void JumpTo(std::int32_t value) {
    test_support::JumpTo(host, control, value, T::GlideIntervalMs);
    host.refreshes_at_notice.clear();
    host.versions_at_notice.clear();
  }

  NoticeOrderHost host;
  T& control;
  std::vector<ErrorKind> creation_errors;
};

// A put through the interface and what the get then reads.
struct PutCase {
  const char* name;
  std::int32_t dispid;
  double put, stored;
};

// Each put, on a new indicator of class T, stores what its case says, with no error.
template <class T>
void ExpectPutsStore(std::span<const PutCase> cases) {
  for (const PutCase& c : cases) {
    IndicatorHarness<T> h;
    const Accessor* a = FindAccessor(T::Accessors(), c.dispid);
    ASSERT_NE(a, nullptr) << c.name;
    a->put(h.control, c.put);
    EXPECT_EQ(a->get(h.control), c.stored) << c.name;
    EXPECT_TRUE(h.host.errors.empty()) << c.name;
  }
}

}  // namespace qbx::indicator_test
