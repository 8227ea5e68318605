// Property bags in tests: a bag made from entries, its keys, and the check that a saved
// bag holds exactly the entries expected.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/PropertyBag.h"

namespace qbx::test_support {

// A bag of key/value entries, stored in the order given.
inline MemoryPropertyBag BagOf(std::initializer_list<std::pair<const char*, Variant>> entries) {
  MemoryPropertyBag bag;
  for (const auto& [key, value] : entries) bag.Store(key, value);
  return bag;
}

// The keys of a bag in their order.
inline std::vector<std::string> KeysOf(const MemoryPropertyBag& bag) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : bag.Entries()) keys.push_back(key);
  return keys;
}

// One entry that a saved bag should hold.
struct BagEntry {
  std::string key;
  VarType type;
  double value;
};

// The bag holds exactly these entries, in this order, with these types and values.
inline ::testing::AssertionResult BagHolds(const MemoryPropertyBag& bag,
                                           const std::vector<BagEntry>& want) {
  if (bag.Entries().size() != want.size())
    return ::testing::AssertionFailure()
           << bag.Entries().size() << " entries, expected " << want.size() << ":\n"
           << bag.ToText();
  bool ok = true;
  std::ostringstream wrong;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const auto& [key, value] = bag.Entries()[i];
    if (key != want[i].key || value.type != want[i].type || value.value != want[i].value) {
      ok = false;
      wrong << "\n  entry " << i << " is " << key << " = " << VarTypeName(value.type) << " "
            << value.value << ", expected " << want[i].key << " = " << VarTypeName(want[i].type)
            << " " << want[i].value;
    }
  }
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the bag differs:" << wrong.str();
}

}  // namespace qbx::test_support
