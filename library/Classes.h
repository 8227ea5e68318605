// The control classes that the library can create: each built control's name, how to
// make one on a host object, and its accessors. A class of the class table that is not
// listed here is not available yet.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "common/Automation.h"
#include "common/Host.h"

namespace qbx::lib {

struct BuiltClass {
  std::string_view name;
  std::unique_ptr<Control> (*create)(HostObject& host);
  std::span<const Accessor> (*accessors)();
  // A property whose put, given the value it already has, repaints the whole face and
  // changes nothing else: what the benchmarks time as one full redraw.
  std::string_view repaint;
};

std::span<const BuiltClass> BuiltClasses();
const BuiltClass* FindBuiltClass(std::string_view name);

}  // namespace qbx::lib
