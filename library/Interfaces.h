// The one description of the library's classes and interfaces. The type library, the
// vtables and IDispatch of the Windows runtime, the registration and the interface
// resources are all made from these tables, so that they cannot drift apart.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qbx::lib {

// A GUID in its standard layout; written from its registry form "{8-4-4-4-12}".
struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

namespace detail {
constexpr std::uint32_t HexDigit(char c) {
  return c >= '0' && c <= '9'   ? static_cast<std::uint32_t>(c - '0')
         : c >= 'A' && c <= 'F' ? static_cast<std::uint32_t>(c - 'A' + 10)
         : c >= 'a' && c <= 'f' ? static_cast<std::uint32_t>(c - 'a' + 10)
                                : throw "not a hex digit";
}
constexpr std::uint32_t Hex(std::string_view s, std::size_t at, std::size_t digits) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < digits; ++i) v = v * 16 + HexDigit(s[at + i]);
  return v;
}
}  // namespace detail

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"; a malformed text does not compile.
consteval Guid ParseGuid(std::string_view s) {
  if (s.size() != 38 || s[0] != '{' || s[9] != '-' || s[14] != '-' || s[19] != '-' ||
      s[24] != '-' || s[37] != '}')
    throw "not a GUID";
  Guid g;
  g.data1 = detail::Hex(s, 1, 8);
  g.data2 = static_cast<std::uint16_t>(detail::Hex(s, 10, 4));
  g.data3 = static_cast<std::uint16_t>(detail::Hex(s, 15, 4));
  g.data4[0] = static_cast<std::uint8_t>(detail::Hex(s, 20, 2));
  g.data4[1] = static_cast<std::uint8_t>(detail::Hex(s, 22, 2));
  for (int i = 0; i < 6; ++i)
    g.data4[2 + i] = static_cast<std::uint8_t>(detail::Hex(s, 25 + 2 * i, 2));
  return g;
}

// The type of a property, a method's result (None) or an event argument.
enum class Type {
  None,   // a method: no parameter, no result
  Bool,   // VARIANT_BOOL
  I2,     // 16-bit integer
  I4,     // 32-bit integer
  R4,     // 32-bit float
  R8,     // 64-bit float
  Color,  // OLE_COLOR, from stdole2
  // The library's enumerations (32-bit).
  ButtonBorder,
  IndColor,
  AmpBarOrientation,
  AmpBarStyle,
  AmpBarBorder,
  SliderSizeStyle,
  VolBtnStyle,
};

// A property (get and put share its DISPID) or a method of a default interface.
struct Member {
  std::string_view name;
  std::int32_t dispid;
  Type type;  // None for a method
};

// One vtable slot after IDispatch's seven: the get or put of a property, or a method.
enum class Access { Get, Put, Call };
struct Slot {
  Access access;
  std::string_view member;  // the name of a Member of the same interface
};

struct EventArgument {
  std::string_view name;
  Type type;
  bool by_value = false;  // else in-out by reference
};

// An event of an event interface; its DISPID is its position, from 1.
struct Event {
  std::string_view name;
  std::span<const EventArgument> arguments;
};

struct ControlClass {
  std::string_view name;  // e.g. "HorSliderVer01"
  Guid clsid;
  Guid iid;        // the default interface _<name>
  Guid event_iid;  // the event interface __<name>
  int toolbox_bitmap;
  std::span<const Member> members;  // in the order of the control's interface table
  std::span<const Slot> slots;      // vtable order
  std::span<const Event> events;    // DISPID order
};

struct EnumMember {
  std::string_view name;
  std::int32_t value;
};

struct Enumeration {
  Type type;
  std::string_view name;
  Guid guid;
  std::span<const EnumMember> members;  // in the type library's order
};

// The library as a whole.
inline constexpr std::string_view LibraryName = "Quorbelantix";
inline constexpr Guid Libid = ParseGuid("{489F6F86-FA5F-46C1-9154-0BDFE98E2B02}");
inline constexpr std::uint16_t LibraryMajor = 2;
inline constexpr std::uint16_t LibraryMinor = 0;
inline constexpr std::uint32_t TypeLibLocale = 0x409;  // in the type library's header
inline constexpr std::uint32_t MiscStatus = 0x20191;

// The ten classes in registration order (CMU first); toolbox bitmaps follow this order.
std::span<const ControlClass> ClassTable();
// The classes in the type library's order (PlayButtonsVer01 first).
std::span<const ControlClass* const> TypeLibraryOrder();
// The seven enumerations in the type library's order.
std::span<const Enumeration> Enumerations();

const ControlClass* FindClass(std::string_view name);
const ControlClass* FindClass(const Guid& clsid);
const Member* FindMember(const ControlClass& cls, std::string_view name);
const Member* FindMember(const ControlClass& cls, std::int32_t dispid);
const Enumeration* FindEnumeration(Type type);

// The name of a class's resources (its interface identifiers, its cursor): the class's
// name in capitals.
std::string ResourceName(const ControlClass& cls);

}  // namespace qbx::lib
