// The cases of parameterised tests. A case with a name prints as that name, so that the
// full name of each test, which lists the printed parameter, reads well and is the same
// in every build (without this, the test framework prints a case as its raw bytes, its
// pointers among them). A test file brings the printer in for its own cases with
//   using test_support::operator<<;
#pragma once

#include <concepts>
#include <ostream>
#include <string_view>

namespace qbx::test_support {

template <class Case>
requires requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string_view>;
}
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << std::string_view(c.name); }

}  // namespace qbx::test_support
