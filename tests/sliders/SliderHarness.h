// A headless container holding one slider of any design, and the constants that the
// sliders' tests share; the faces, bag checks and mouse constants of every control's
// tests are in tests/support.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/HeadlessHost.h"
#include "common/PropertyBag.h"
#include "tests/support/Bags.h"
#include "tests/support/Cases.h"
#include "tests/support/Controls.h"
#include "tests/support/Faces.h"

namespace qbx::slider_test {

using namespace qbx::test_support;
using test_support::operator<<;  // the shared cases print as their names

// One tick of tmDelay, milliseconds.
constexpr std::int64_t kTickMs = 10;

// Events of a slider's event interface.
constexpr int kValueChange = 1;
constexpr int kMouseDown = 2;
constexpr int kMouseMove = 3;
constexpr int kMouseUp = 4;

// A container that has created one slider of class T: new, or restored from a bag, and
// sized to an extent in twips when one is given. Records of the creation are cleared.
template <class T>
class SliderHarness {
 public:
  explicit SliderHarness(const PropertyBag* bag = nullptr,
                         std::optional<std::pair<float, float>> extent = std::nullopt)
      : slider(host.Create<T>(bag, extent)) {
    creation_errors = host.errors;
    host.ClearRecords();
  }

  void Ticks(int n) { host.Advance(n * kTickMs); }

  // The values carried by the ValueChange events recorded since the last ClearRecords.
  std::vector<std::int32_t> ValueChanges() const {
    std::vector<std::int32_t> out;
    for (const auto& e : host.EventsWithId(kValueChange))
      out.push_back(static_cast<std::int32_t>(e.args.at(0)));
    return out;
  }

  // Jumps the shown value to value: Speed 0 for one tick, then Speed back as it was.
  void JumpTo(std::int32_t value) { test_support::JumpTo(host, slider, value, kTickMs); }

  HeadlessHost host;
  T& slider;
  std::vector<ErrorKind> creation_errors;
};

}  // namespace qbx::slider_test
