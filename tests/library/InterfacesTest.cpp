/*
 * Checks the library's hand-written description of its controls (class table, members, slots,
 * events, enumerations, GUIDs) against a second copy of the same facts kept here as text. The
 * helpers at the top turn a description into one line, so that a single string comparison covers
 * names, numbers, types and order together, and a failure prints both lines. The parametrised
 * tests use one index for both kFacts and ClassTable(), so the two must stand in the same order.
 * Later tests compare the description with the code that runs: the enumerations in common/Types.h,
 * the accessors of the built controls, and controls created on a headless host. The last test
 * turns AccessorsAgree on spoilt lists, to show that it can fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/HeadlessHost.h"
#include "library/Classes.h"
#include "library/Interfaces.h"
#include "sliders/HorSliderVer01.h"
#include "tests/library/AccessorsAgree.h"

namespace qbx::lib {
namespace {

using qbx::HeadlessHost;
using qbx::testing::AccessorsAgree;
using qbx::testing::DispidText;
using qbx::testing::HasSlot;

// Gives the registry form, braces and upper-case hex included, which the expected texts must match
// letter for letter. The first two bytes of data4 make the fourth group and the other six the
// fifth.
std::string GuidText(const Guid& g) {
  // The text takes 38 characters (32 hex digits, four hyphens, two braces) and a terminating zero,
  // so 40 bytes hold it.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.data1), g.data2, g.data3, g.data4[0], g.data4[1],
                g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

// Gives the name by which the expected texts spell a type.
const char* TypeName(Type t) {
  // Indexed by the enumerator's value, with no range check: the names must follow the order of
  // Type, and a new enumerator needs its name at the same place here.
  static constexpr const char* kNames[] = {
      "None",
      "Bool",
      "I2",
      "I4",
      "R4",
      "R8",
      "Color",
      "ButtonBorder",
      "IndColor",
      "AmpBarOrientation",
      "AmpBarStyle",
      "AmpBarBorder",
      "SliderSizeStyle",
      "VolBtnStyle",
  };
  return kNames[static_cast<int>(t)];
}

// T is deduced from the span itself, and deduction makes no conversions, so a vector must be
// wrapped in a span by the caller. An empty list gives an empty string.
template <class T, class F>
std::string Join(std::span<const T> items, const char* separator, F text) {
  std::string out;
  for (const T& item : items) {
    // The separator goes in front of an item once there is some text, so none trails at the end.
    // An item whose text is empty at the start of the list would get no separator after it.
    if (!out.empty()) out.append(separator);
    out.append(text(item));
  }
  return out;
}

// Each member reads as name, DISPID, type, for example "Value 0x68030004 I4", in the order of the
// description; a member moved within the list therefore fails the comparison as a changed one
// does.
std::string MembersText(const ControlClass& c) {
  return Join(c.members, ", ", [](const Member& m) {
    return std::string(m.name) + " " + DispidText(m.dispid) + " " + TypeName(m.type);
  });
}

// A property's slots read "get Value" or "put Value"; a slot of any other access, such as a
// method's call, is the bare name, as "ScrollMinus" is.
std::string SlotsText(const ControlClass& c) {
  return Join(c.slots, ", ", [](const Slot& s) {
    std::string text = s.access == Access::Get ? "get " : s.access == Access::Put ? "put " : "";
    return text.append(s.member);
  });
}

// Arguments are parted by commas and events by semicolons, so the two levels stay apart in one
// line. An event passing by value shows it on the argument: "ValueChange(Value R8 by value)". An
// argument without that mark is one whose by_value is false.
std::string EventsText(const ControlClass& c) {
  return Join(c.events, "; ", [](const Event& e) {
    return std::string(e.name) + "(" +
           Join(e.arguments, ", ",
                [](const EventArgument& a) {
                  return std::string(a.name) + " " + TypeName(a.type) +
                         (a.by_value ? " by value" : "");
                }) +
           ")";
  });
}

// Each control's interfaces as its documentation gives them, in registration order.
struct ControlFacts {
  const char* name;
  int toolbox_bitmap;
  const char* clsid;
  const char* iid;
  const char* event_iid;
  // The counts are written apart from the texts, so a wrong count points at a lost or added entry
  // before the long strings have to be compared by eye. A property with get and put has two slots
  // and a method one: StepButtonVer01 has 7 properties and 2 methods, so 7 * 2 + 2 = 16 slots for
  // 9 members.
  std::size_t members, slots, events;
  const char* member_text;
  const char* slot_text;
  const char* event_text;
};

// Shared by the five controls whose events are the same: both generations of the vertical and
// horizontal sliders, and VolumeButtonVer02. A change to one control's events needs a text of its
// own there.
constexpr const char* kSliderEventsText =
    "ValueChange(Value I4); MouseDown(Button I2, Shift I2, X R4, Y R4); "
    "MouseMove(Button I2, Shift I2, X R4, Y R4); MouseUp(Button I2, Shift I2, X R4, Y R4)";

// The order is significant at three levels: the controls stand as in ClassTable(), the members and
// the slots as in each class's own lists. Slots follow neither the members' order nor a fixed
// pairing of get and put, so they can't be derived from the member text. DISPIDs may have gaps:
// PlayButtonsVer01 goes from 0x68030004 to 0x68030006.
const ControlFacts kFacts[] = {
    {"CMU", 30000, "{2B389A80-5C00-42B4-98AA-9A6ADB96E642}",
     "{8D8E5A2C-2312-46FD-88D8-EF2CBC3D332E}", "{8233A809-A334-4C21-BE4E-05E25F40F242}", 7, 14, 0,
     "BackColor 0x68030000 Color, Color 0x68030001 Color, Min 0x68030002 I4, Max 0x68030003 I4, "
     "Value 0x68030004 I4, Speed 0x68030005 R8, ColorTransformPercent 0x68030006 I2",
     "get ColorTransformPercent, put ColorTransformPercent, get Speed, put Speed, get Value, put "
     "Value, get Max, put Max, get Min, put Min, get Color, put Color, get BackColor, put "
     "BackColor",
     ""},
    {"VolumeButtonVer02", 30001, "{053AAFD6-B237-4D8F-AC4B-BDB3569D6927}",
     "{FAC34D81-CBC0-474C-9120-20B1044E85A4}", "{F1B1DBC0-D464-4779-8E44-439011D702EA}", 6, 12, 4,
     "Enabled 0x68030005 Bool, Value 0x68030004 I4, Max 0x68030003 I4, Min 0x68030002 I4, Style "
     "0x68030001 VolBtnStyle, Speed 0x68030000 R8",
     "get Enabled, get Value, get Max, get Min, get Style, get Speed, put Enabled, put Value, put "
     "Max, put Min, put Style, put Speed",
     kSliderEventsText},
    {"VertSliderVer02", 30002, "{A298E452-05CD-47B0-9C12-AF135CF250CC}",
     "{3ECC6DBD-3563-4510-9252-F8F5CF9818B7}", "{5D65A249-F7C8-4A91-9DE3-523E17C8E0A2}", 9, 18, 4,
     "Enabled 0x68030008 Bool, Value 0x68030007 I4, Max 0x68030006 I4, Min 0x68030005 I4, Speed "
     "0x68030004 R8, BorderColor 0x68030003 Color, BackColor 0x68030002 Color, SliderBackColor "
     "0x68030001 Color, Border 0x68030000 AmpBarBorder",
     "get Enabled, get Value, get Max, get Min, get Speed, get BorderColor, get BackColor, get "
     "SliderBackColor, get Border, put Value, put Enabled, put Max, put Min, put Speed, put "
     "BorderColor, put BackColor, put SliderBackColor, put Border",
     kSliderEventsText},
    {"HorSliderVer02", 30003, "{40B7F4B0-C402-4530-91D2-16326C933925}",
     "{E92CA03B-1940-4174-9649-4D997E13D3B0}", "{0621F779-FB6E-4162-9BF6-F54F18794152}", 9, 18, 4,
     "Enabled 0x68030008 Bool, Value 0x68030007 I4, Max 0x68030006 I4, Min 0x68030005 I4, Speed "
     "0x68030004 R8, BorderColor 0x68030003 Color, BackColor 0x68030002 Color, Border 0x68030001 "
     "AmpBarBorder, SliderBackColor 0x68030000 Color",
     "get Enabled, get Value, get Max, get Min, get Speed, get BorderColor, get BackColor, get "
     "Border, get SliderBackColor, put SliderBackColor, put Value, put Enabled, put Max, put Min, "
     "put Speed, put BorderColor, put BackColor, put Border",
     kSliderEventsText},
    {"VertSliderVer01", 30004, "{47B00A21-A57C-43D0-B56E-8ED9F80C41B5}",
     "{ED244D44-ECC2-483E-8BDD-DE3AECAB6D84}", "{3DACA8EF-7866-45EF-B098-A7D5DFB40B56}", 10, 20, 4,
     "Enabled 0x68030009 Bool, SliderSize 0x68030008 SliderSizeStyle, Downed 0x68030007 Bool, "
     "Value 0x68030006 I4, Max 0x68030005 I4, Min 0x68030004 I4, Speed 0x68030003 R8, "
     "BorderColor 0x68030002 Color, BackColor 0x68030001 Color, Border 0x68030000 AmpBarBorder",
     "get Enabled, get SliderSize, put SliderSize, get Downed, get Value, get Max, get Min, get "
     "Speed, get BorderColor, get BackColor, get Border, put Downed, put Value, put Enabled, put "
     "Max, put Min, put Speed, put BorderColor, put BackColor, put Border",
     kSliderEventsText},
    {"HorSliderVer01", 30005, "{764495F6-FA2B-48AC-84E2-F3180B643A6E}",
     "{136ED269-D5D2-4D6A-B7D7-1D0893E9EE9E}", "{554C7B0B-EE30-4789-A022-6EC29E222310}", 10, 19, 4,
     "Enabled 0x68030009 Bool, Value 0x68030008 I4, Max 0x68030007 I4, Min 0x68030006 I4, Speed "
     "0x68030005 R8, BorderColor 0x68030004 Color, BackColor 0x68030003 Color, SliderSize "
     "0x68030002 SliderSizeStyle, Border 0x68030001 AmpBarBorder, Downed 0x68030000 Bool",
     "get Enabled, put Enabled, get Value, get Max, get Min, get Speed, get BorderColor, get "
     "BackColor, get SliderSize, put SliderSize, get Border, put Downed, put Value, put Max, put "
     "Min, put Speed, put BorderColor, put BackColor, put Border",
     kSliderEventsText},
    {"AmpBar", 30006, "{26D818C3-C254-4EAD-BB92-4B27A6BDC9B5}",
     "{93505FD0-B55D-4518-BD70-27B21369596C}", "{1B5D91D3-65C8-4F9D-8BF3-295386D3851A}", 15, 30, 0,
     "PickWidth 0x68030000 I4, BorderColor 0x68030001 Color, TickColor 0x68030002 Color, "
     "TickBackColor 0x68030003 Color, BackColor 0x68030004 Color, TickWidth 0x68030005 I4, "
     "TickInterval 0x68030006 I4, PickColor 0x68030007 Color, Min 0x68030008 I4, Max 0x68030009 "
     "I4, Border 0x6803000A AmpBarBorder, Value 0x6803000B I4, Speed 0x6803000C R8, Orientation "
     "0x6803000D AmpBarOrientation, Style 0x6803000E AmpBarStyle",
     "get Style, get Orientation, get Speed, get Value, get Border, get Max, get Min, get "
     "PickColor, get TickInterval, get TickWidth, get BackColor, get TickBackColor, get "
     "TickColor, get BorderColor, put Orientation, put Speed, put Style, put BorderColor, get "
     "PickWidth, put PickWidth, put Value, put Max, put Min, put TickInterval, put TickWidth, put "
     "BackColor, put Border, put TickBackColor, put TickColor, put PickColor",
     ""},
    {"StepButtonVer01", 30007, "{935E0CE4-8C65-48D4-A49B-23A907A44B07}",
     "{2B39A761-E739-4932-8D95-68EA063294E7}", "{F21103A1-83AA-4CE6-88E7-528E538CFDA3}", 9, 16, 5,
     "Enabled 0x68030007 Bool, BtnBorder 0x68030006 ButtonBorder, BackColor 0x68030004 Color, Max "
     "0x68030003 I4, Min 0x68030002 I4, Speed 0x68030001 R8, Value 0x68030000 R8, ScrollMinus "
     "0x6003000D None, ScrollPlus 0x6003000E None",
     "get Enabled, put Enabled, get BtnBorder, get BackColor, get Max, get Min, get Speed, get "
     "Value, put BtnBorder, put BackColor, put Value, put Max, put Min, put Speed, ScrollMinus, "
     "ScrollPlus",
     "MouseClick(Btn Bool); MouseDown(MouseButton I2, Btn Bool); MouseUp(MouseButton I2, Btn "
     "Bool); MouseMove(MouseButton I2, Btn Bool); ValueChange(Value R8 by value)"},
    {"VolumeButtonVer01", 30008, "{A2C9F344-E922-4BD6-8B11-200D683688EB}",
     "{51285F8E-8D98-46E5-8B68-1B7BC8692CEC}", "{AC28992E-D10E-4673-A215-85C246D3F812}", 8, 16, 5,
     "Enabled 0x68030008 Bool, StartPos 0x68030007 R8, BtnBorder 0x68030006 ButtonBorder, "
     "IndColor 0x68030004 IndColor, Max 0x68030003 I4, Min 0x68030002 I4, Speed 0x68030001 R8, "
     "Value 0x68030000 I4",
     "get Enabled, put Enabled, get StartPos, get BtnBorder, get IndColor, get Max, get Min, get "
     "Speed, get Value, put BtnBorder, put StartPos, put IndColor, put Value, put Max, put Min, "
     "put Speed",
     "MouseClick(Btn Bool); MouseDown(MouseButton I2, Btn Bool); MouseUp(MouseButton I2, Btn "
     "Bool); MouseMove(MouseButton I2, Btn Bool); ValueChange(Value I4)"},
    {"PlayButtonsVer01", 30009, "{BC73BCA5-55DD-4CF0-9F29-E48D38FBF5E3}",
     "{31526C55-9312-4BDB-B08B-BA3FCA4C9B87}", "{4323AB64-371D-4D2C-B6DB-69A42AA34B13}", 6, 12, 4,
     "BtnBorder 0x68030006 ButtonBorder, PlayBtnEnable 0x68030004 Bool, StopBtnEnable 0x68030003 "
     "Bool, NextBtnEnable 0x68030002 Bool, RecordBtnEnable 0x68030001 Bool, PreviousBtnEnable "
     "0x68030000 Bool",
     "get BtnBorder, get PlayBtnEnable, get StopBtnEnable, get NextBtnEnable, get "
     "RecordBtnEnable, get PreviousBtnEnable, put BtnBorder, put PlayBtnEnable, put "
     "StopBtnEnable, put NextBtnEnable, put RecordBtnEnable, put PreviousBtnEnable",
     "BtnMouseClick(MouseButton I2, CtlButton I2); BtnMouseDown(MouseButton I2, CtlButton I2); "
     "BtnMouseUp(MouseButton I2, CtlButton I2); BtnMouseMove(CtlButton I2)"},
};

// The parameter is an index, not a name, and picks the expected and the described entry at once.
// If the two lists were ordered differently, each test would compare two different controls, and
// the name check in the registration test would show it.
class ControlDescription : public ::testing::TestWithParam<std::size_t> {
 protected:
  const ControlFacts& facts() const { return kFacts[GetParam()]; }
  const ControlClass& cls() const { return ClassTable()[GetParam()]; }
};

// Comparing the GUIDs as text makes a failure readable, and lets the expected values be written in
// the usual braced form.
TEST_P(ControlDescription, RegistrationEntryIsTheDocumentedOne) {
  EXPECT_EQ(cls().name, facts().name);
  EXPECT_EQ(cls().toolbox_bitmap, facts().toolbox_bitmap);
  EXPECT_EQ(GuidText(cls().clsid), facts().clsid);
  EXPECT_EQ(GuidText(cls().iid), facts().iid);
  EXPECT_EQ(GuidText(cls().event_iid), facts().event_iid);
}

TEST_P(ControlDescription, MembersSlotsAndEventsAreTheDocumentedOnes) {
  EXPECT_EQ(cls().members.size(), facts().members);
  EXPECT_EQ(cls().slots.size(), facts().slots);
  EXPECT_EQ(cls().events.size(), facts().events);
  EXPECT_EQ(MembersText(cls()), facts().member_text);
  EXPECT_EQ(SlotsText(cls()), facts().slot_text);
  EXPECT_EQ(EventsText(cls()), facts().event_text);
}

// Every slot is an accessor of a member of the same interface; a property has one put and
// one get (HorSliderVer01's Downed no get), a method one call and nothing else.
TEST_P(ControlDescription, SlotsAreTheAccessorsOfItsMembers) {
  for (const Slot& s : cls().slots) EXPECT_NE(FindMember(cls(), s.member), nullptr) << s.member;
  for (const Member& m : cls().members) {
    // Counts the slots of one access for this member, rather than looking for one, so that a slot
    // listed twice fails too.
    auto count = [&](Access a) {
      return std::ranges::count_if(
          cls().slots, [&](const Slot& s) { return s.access == a && s.member == m.name; });
    };
    // Type::None is what marks a method: a property has a value type. The same mark is used by the
    // DISPID test and by the search for methods below.
    const bool method = m.type == Type::None;
    const bool put_only = cls().name == "HorSliderVer01" && m.name == "Downed";
    // The condition groups as (method || put_only) ? 0 : 1. For Downed of HorSliderVer01 this
    // expects no get while the next line still expects its put, which is why that class has 19
    // slots for 10 members and not 20.
    EXPECT_EQ(count(Access::Get), method || put_only ? 0 : 1) << m.name;
    EXPECT_EQ(count(Access::Put), method ? 0 : 1) << m.name;
    EXPECT_EQ(count(Access::Call), method ? 1 : 0) << m.name;
  }
}

TEST_P(ControlDescription, DispidsAreDistinctAndPropertiesInTheirRange) {
  std::set<std::int32_t> seen;
  for (const Member& m : cls().members) {
    // insert reports false in second when the DISPID was already in the set, so the member named
    // in the failure is the later one of a pair.
    EXPECT_TRUE(seen.insert(m.dispid).second) << m.name;
    if (m.type != Type::None) {
      // The mask drops the low byte, which numbers the property: 0x6803000E gives 0x68030000.
      // Methods are left out because theirs lie elsewhere; 0x6003000D would give 0x60030000.
      EXPECT_EQ(static_cast<std::uint32_t>(m.dispid) & 0xFFFFFF00u, 0x68030000u) << m.name;
    }
  }
}

TEST_P(ControlDescription, EnumeratedTypesAreTheLibrarysEnumerations) {
  auto check = [](Type t, std::string_view where) {
    // Relies on the order of Type: the plain types come first and the enumerated ones start at
    // ButtonBorder. A plain type added after ButtonBorder would be taken for an enumeration here
    // and fail.
    if (t >= Type::ButtonBorder) {
      EXPECT_NE(FindEnumeration(t), nullptr) << where;
    }
  };
  for (const Member& m : cls().members) check(m.type, m.name);
  for (const Event& e : cls().events)
    for (const EventArgument& a : e.arguments) check(a.type, e.name);
}

TEST_P(ControlDescription, FindsEveryMemberByNameAndDispid) {
  for (const Member& m : cls().members) {
    // Addresses are compared, not contents: the lookup must return the table's own entry, by name
    // and by DISPID alike.
    EXPECT_EQ(FindMember(cls(), m.name), &m);
    EXPECT_EQ(FindMember(cls(), m.dispid), &m);
  }
  EXPECT_EQ(FindClass(cls().name), &cls());
  EXPECT_EQ(FindClass(cls().clsid), &cls());
  // Among a class's three GUIDs only the CLSID identifies it for FindClass; the interface and
  // event GUIDs must find nothing.
  EXPECT_EQ(FindClass(cls().iid), nullptr);
  EXPECT_EQ(FindClass(cls().event_iid), nullptr);
}

// The range comes from kFacts, so a class added to the table alone would get no tests from this
// suite; the size check that follows reports that case. The generator puts the control's name in
// place of the index in the test's name, where GoogleTest accepts only letters, digits and
// underscores and wants each name once.
INSTANTIATE_TEST_SUITE_P(AllControls, ControlDescription,
                         ::testing::Range<std::size_t>(0, std::size(kFacts)),
                         [](const auto& info) { return std::string(kFacts[info.param].name); });

TEST(ClassTable, HoldsTheTenControls) { EXPECT_EQ(ClassTable().size(), std::size(kFacts)); }

// Collects the library's GUID, three for each class and one for each enumeration, then compares
// each pair once.
TEST(ClassTable, EveryGuidIsDistinctAndNoneIsTheLibid) {
  std::vector<Guid> guids = {Libid};
  for (const ControlClass& c : ClassTable())
    guids.insert(guids.end(), {c.clsid, c.iid, c.event_iid});
  for (const Enumeration& e : Enumerations()) guids.push_back(e.guid);
  // 1 + 30 + 7 = 38 GUIDs. The exact number is asserted first, since a shortened list could pass
  // the pairwise check without having covered everything.
  ASSERT_EQ(guids.size(), 1u + 3 * 10 + 7);
  for (std::size_t i = 0; i < guids.size(); ++i)
    for (std::size_t j = i + 1; j < guids.size(); ++j)
      EXPECT_FALSE(guids[i] == guids[j]) << GuidText(guids[i]) << " at " << i << " and " << j;
}

// Checks the fields one by one against the text form of the same GUID. data1 to data3 are held as
// numbers and data4 as bytes in the order they are printed, so the other tests may trust what
// GuidText shows.
TEST(ClassTable, GuidsTakeTheStandardLayout) {
  EXPECT_EQ(Libid.data1, 0x489F6F86u);
  EXPECT_EQ(Libid.data2, 0xFA5Fu);
  EXPECT_EQ(Libid.data3, 0x46C1u);
  const std::uint8_t tail[8] = {0x91, 0x54, 0x0B, 0xDF, 0xE9, 0x8E, 0x2B, 0x02};
  EXPECT_TRUE(std::ranges::equal(Libid.data4, tail));
  EXPECT_EQ(GuidText(Libid), "{489F6F86-FA5F-46C1-9154-0BDFE98E2B02}");
}

TEST(ClassTable, MethodsExistOnlyOnStepButtonVer01) {
  for (const ControlClass& c : ClassTable()) {
    const bool has_method =
        std::ranges::any_of(c.members, [](const Member& m) { return m.type == Type::None; });
    // An equality of two truths, so it fails in both directions: a method on another class, or
    // none left on StepButtonVer01.
    EXPECT_EQ(has_method, c.name == "StepButtonVer01") << c.name;
  }
  const ControlClass& step = *FindClass("StepButtonVer01");
  EXPECT_EQ(FindMember(step, 0x6003000D)->name, "ScrollMinus");
  EXPECT_EQ(FindMember(step, 0x6003000E)->name, "ScrollPlus");
  EXPECT_TRUE(HasSlot(step, Access::Call, "ScrollMinus"));
  EXPECT_TRUE(HasSlot(step, Access::Call, "ScrollPlus"));
}

// Each argument of each event is visited, and by_value must be true exactly for that one event, so
// a flag set elsewhere by mistake fails as well as one missing here.
TEST(ClassTable, OnlyStepButtonVer01sValueChangePassesByValue) {
  for (const ControlClass& c : ClassTable())
    for (const Event& e : c.events)
      for (const EventArgument& a : e.arguments)
        EXPECT_EQ(a.by_value, c.name == "StepButtonVer01" && e.name == "ValueChange")
            << c.name << "." << e.name << "." << a.name;
}

TEST(ClassTable, HorSliderVer01sDownedIsPutOnlyWhileVertSliderVer01sCanBeRead) {
  const ControlClass& hor = *FindClass("HorSliderVer01");
  EXPECT_TRUE(HasSlot(hor, Access::Put, "Downed"));
  EXPECT_FALSE(HasSlot(hor, Access::Get, "Downed"));
  const ControlClass& vert = *FindClass("VertSliderVer01");
  EXPECT_TRUE(HasSlot(vert, Access::Put, "Downed"));
  EXPECT_TRUE(HasSlot(vert, Access::Get, "Downed"));
}

// The same two property names carry each other's DISPIDs in the two classes, so a DISPID taken
// from one slider and used on the other would reach the wrong property: 0x68030000 is
// SliderBackColor on the horizontal one and Border on the vertical one.
TEST(ClassTable, SecondSlidersSwapSliderBackColorAndBorder) {
  const ControlClass& hor = *FindClass("HorSliderVer02");
  const ControlClass& vert = *FindClass("VertSliderVer02");
  EXPECT_EQ(FindMember(hor, "SliderBackColor")->dispid, 0x68030000);
  EXPECT_EQ(FindMember(hor, "Border")->dispid, 0x68030001);
  EXPECT_EQ(FindMember(vert, "SliderBackColor")->dispid, 0x68030001);
  EXPECT_EQ(FindMember(vert, "Border")->dispid, 0x68030000);
  // In the type-library order the two stand swapped as well.
  EXPECT_EQ(hor.members[7].name, "Border");
  EXPECT_EQ(vert.members[7].name, "SliderBackColor");
}

TEST(ClassTable, TypeLibraryOrderIsAPermutationOfTheRegistrationOrder) {
  // This is the registration order of kFacts read backwards, from PlayButtonsVer01 to CMU.
  const char* const expected[] = {"PlayButtonsVer01",  "VolumeButtonVer01",
                                  "StepButtonVer01",   "AmpBar",
                                  "HorSliderVer01",    "VertSliderVer01",
                                  "HorSliderVer02",    "VertSliderVer02",
                                  "VolumeButtonVer02", "CMU"};
  ASSERT_EQ(TypeLibraryOrder().size(), std::size(expected));
  std::set<const ControlClass*> seen;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ControlClass* c = TypeLibraryOrder()[i];
    EXPECT_EQ(c->name, expected[i]);
    // The order must hold pointers to the table's own entries; a copy with the same name would
    // pass the line above and fail here.
    EXPECT_EQ(c, FindClass(expected[i])) << "not an entry of the class table";
    seen.insert(c);
  }
  // With the length, the names and the addresses checked, as many distinct entries as the table
  // has means that none is repeated and none left out.
  EXPECT_EQ(seen.size(), ClassTable().size());
}

TEST(ClassTable, UnknownNamesAndGuidsFindNothing) {
  // Lookup by name is case-sensitive: the class is "CMU". The same goes for members, where
  // "btnborder" does not find BtnBorder.
  EXPECT_EQ(FindClass("cmu"), nullptr);
  EXPECT_EQ(FindClass(""), nullptr);
  EXPECT_EQ(FindClass(LibraryName), nullptr);
  EXPECT_EQ(FindClass(Libid), nullptr);
  EXPECT_EQ(FindClass(Guid{}), nullptr);
  const ControlClass& play = *FindClass("PlayButtonsVer01");
  EXPECT_EQ(FindMember(play, 0x68030005), nullptr);  // the gap in its DISPIDs
  // Other classes have a member of this name, so this also shows that the search stays within the
  // class it is given.
  EXPECT_EQ(FindMember(play, "Enabled"), nullptr);
  EXPECT_EQ(FindMember(play, "btnborder"), nullptr);
  // One past AmpBar's last DISPID, 0x6803000E.
  EXPECT_EQ(FindMember(*FindClass("AmpBar"), 0x6803000F), nullptr);
}

struct EnumerationFacts {
  Type type;
  const char* name;
  const char* guid;
  const char* members;
};

// In the order of Enumerations(), as the test compares by index. Members keep their listed order,
// which need not be that of their values: IndColor gives its odd values 1 to 11 first and then the
// even ones 2 to 12.
const EnumerationFacts kEnumerationFacts[] = {
    {Type::ButtonBorder, "ButtonBorder", "{D22457FA-C84F-4CA1-AB4C-9773A6C4C563}",
     "bbNone=0 bbSingle=1"},
    {Type::IndColor, "IndColor", "{68547286-D609-4FDB-BB97-087DA71A9180}",
     "icLime=1 icRed=3 icYellow=5 icAqua=7 icBlue=9 icFuchsia=11 icWinkLime=2 icWinkRed=4 "
     "icWinkYellow=6 icWinkAqua=8 icWinkBlue=10 icWinkFuchsia=12"},
    {Type::AmpBarOrientation, "AmpBarOrientation", "{2EC8A940-4F0E-41D1-AC3A-2A641637E1E5}",
     "aboHorisontal=0 aboVertical=1"},
    {Type::AmpBarStyle, "AmpBarStyle", "{AAAD031E-A6AA-4EF1-A1D5-F0DBF0676587}",
     "absStandart=0 absColorTransform=1"},
    {Type::AmpBarBorder, "AmpBarBorder", "{218C6394-E6DF-458F-ABD8-04D1155B8EF6}",
     "abbNone=0 abbSingle=1 abbLowered=2 abbRaised=3"},
    {Type::SliderSizeStyle, "SliderSizeStyle", "{CC0B3D7B-A163-4306-8BAF-0D3EE131A195}",
     "sssSmall=0 sssBig=1"},
    {Type::VolBtnStyle, "VolBtnStyle", "{3EB4E9E8-54E0-4E6E-97D6-9503BCDEBC68}",
     "vbsRight=0 vbsMirrorRight=1 vbsLeft=2 vbsMirrorLeft=3 vbsTop=4 vbsMirrorTop=5 vbsDown=6 "
     "vbsMirrorDown=7"},
};

TEST(Enumerations, AreTheSevenInTheTypeLibrarysOrderWithTheirMembers) {
  ASSERT_EQ(Enumerations().size(), std::size(kEnumerationFacts));
  for (std::size_t i = 0; i < std::size(kEnumerationFacts); ++i) {
    const Enumeration& e = Enumerations()[i];
    const EnumerationFacts& f = kEnumerationFacts[i];
    EXPECT_EQ(e.type, f.type) << f.name;
    EXPECT_EQ(e.name, f.name);
    EXPECT_EQ(GuidText(e.guid), f.guid) << f.name;
    EXPECT_EQ(Join(e.members, " ",
                   [](const EnumMember& m) {
                     return std::string(m.name) + "=" + std::to_string(m.value);
                   }),
              f.members);
    // The lookup by type must give the very entry at this index, not an equal one.
    EXPECT_EQ(FindEnumeration(f.type), &e) << f.name;
  }
}

// The enumerations that the controls use (common/Types.h) are the description's, with
// the same members in the same order and the same values: the two are written apart, and
// this reads the header itself, so that neither can change alone.
TEST(Enumerations, AreTheOnesTheControlsUse) {
  // Opens the header in the source tree when the test runs, so the directory built in as
  // QBX_SOURCE_DIR must still be there.
  std::ifstream in(std::filesystem::path(QBX_SOURCE_DIR) / "common" / "Types.h");
  ASSERT_TRUE(in) << "common/Types.h";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Group 1 is the name and group 2 all up to the closing brace, line breaks included. The spacing
  // and the underlying type must be exactly as written here: a described enumeration that is laid
  // out otherwise in the header is not matched, and the maps then differ. A closing brace in a
  // comment inside the body would cut the match short.
  const std::regex enumeration(R"(enum (\w+) : std::int32_t \{([^}]*)\};)");
  // Wants a plain decimal number and a comma after each member, the last one too. A member without
  // them is skipped, and its absence makes the texts differ.
  const std::regex member(R"((\w+) = (-?\d+),)");
  std::map<std::string, std::string> in_header;  // enumeration: "name=value ..."
  for (std::sregex_iterator e(text.begin(), text.end(), enumeration), end; e != end; ++e) {
    // Kept in a named string because the inner iterator holds positions within it for the whole
    // loop; a temporary would be gone after the first statement. The default-made end serves both
    // loops.
    const std::string body = (*e)[2];
    std::vector<std::string> members;
    for (std::sregex_iterator m(body.begin(), body.end(), member); m != end; ++m)
      members.push_back((*m)[1].str() + "=" + (*m)[2].str());
    // The vector is wrapped in a span by hand so that Join can deduce its item type.
    in_header[(*e)[1]] =
        Join(std::span<const std::string>(members), " ", [](const std::string& m) { return m; });
  }
  std::map<std::string, std::string> described;
  for (const Enumeration& e : Enumerations()) {
    described[std::string(e.name)] = Join(e.members, " ", [](const EnumMember& m) {
      return std::string(m.name) + "=" + std::to_string(m.value);
    });
  }
  // The maps are sorted by name, so the order of the enumerations in the header does not matter,
  // while that of the members within each does. An enumeration found on one side only fails as
  // well.
  EXPECT_EQ(in_header, described);
}

TEST(Enumerations, PlainTypesHaveNone) {
  // The other half of the check that types from ButtonBorder on have an enumeration: together they
  // fix where the plain types end.
  for (Type t : {Type::None, Type::Bool, Type::I2, Type::I4, Type::R4, Type::R8, Type::Color})
    EXPECT_EQ(FindEnumeration(t), nullptr) << TypeName(t);
}

// Every class that the library creates is one of the table, and its accessors agree
// with the description of its interface.
TEST(Accessors, OfEveryBuiltControlAgreeWithTheDescription) {
  for (const BuiltClass& b : BuiltClasses()) {
    const ControlClass* cls = FindClass(b.name);
    // An assertion and not an expectation, since the class is dereferenced on the next line. It
    // ends the whole test, so the classes after a failing one are not looked at.
    ASSERT_NE(cls, nullptr) << b.name;
    EXPECT_TRUE(AccessorsAgree(*cls, b.accessors())) << b.name;
    EXPECT_EQ(FindBuiltClass(b.name), &b);
  }
}

// What each built class creates is a working control of that class: it goes through a
// new control's life cycle without an error, draws a face that is not blank, and answers
// every get of its interface and the put that repaints it.
TEST(BuiltClasses, CreateWorkingControls) {
  for (const BuiltClass& b : BuiltClasses()) {
    // Adds the class's name to each failure within this turn of the loop, so the checks below need
    // not repeat it.
    SCOPED_TRACE(std::string(b.name));
    // A new host for each class, so that the errors checked at the end belong to this control
    // alone.
    HeadlessHost host;
    Control& control = host.Create(b.create);
    EXPECT_EQ(host.control(), &control);
    const Surface& face = host.surface();
    // There must be at least one pixel before the top left one is read below.
    ASSERT_GT(face.Width(), 0);
    ASSERT_GT(face.Height(), 0);
    // Counts the pixels equal to the top left one; if that is all of them, the face has a single
    // colour. On a face of 100 pixels a count of 100 is blank, and 99 is enough to pass.
    EXPECT_NE(std::ranges::count(face.Pixels(), face.At(0, 0)),
              static_cast<std::ptrdiff_t>(face.Pixels().size()))
        << "a blank face";
    for (const Accessor& a : b.accessors())
      if (a.get) host.Guard([&] { (void)a.get(control); });
    const Member* repaint = FindMember(*FindClass(b.name), b.repaint);
    ASSERT_NE(repaint, nullptr) << b.repaint;
    // The result of find is dereferenced with no check for the end, so the repainting member must
    // have an accessor; the agreement test above covers that for each built class.
    const Accessor& put = *std::ranges::find(b.accessors(), repaint->dispid, &Accessor::dispid);
    ASSERT_TRUE(put.get && put.put) << b.repaint;
    // Puts back the value just read, so the control is asked to repaint without being given a
    // different value.
    host.Guard([&] { put.put(control, put.get(control)); });
    EXPECT_TRUE(host.errors.empty());
  }
}

// The list of built classes holds exactly the classes of the table whose control has its
// files: a control's header in the folder of its subsystem.
TEST(BuiltClasses, AreTheClassesWhoseControlsHaveTheirFiles) {
  const std::filesystem::path source = QBX_SOURCE_DIR;
  for (const ControlClass& cls : ClassTable()) {
    const std::string header = std::string(cls.name) + ".h";
    constexpr const char* kFolders[] = {"sliders", "indicators", "buttons"};
    const bool has_files = std::ranges::any_of(kFolders, [&](const char* folder) {
      return std::filesystem::exists(source / folder / header);
    });
    // Fails both ways: a header present for a class that is not built, and a built class whose
    // header is in none of the three folders. Only the header's existence is looked at, so adding
    // one makes the class due in the list of built classes.
    EXPECT_EQ(FindBuiltClass(cls.name) != nullptr, has_files) << cls.name;
  }
}

// The check itself catches each kind of disagreement.
TEST(Accessors, CheckRejectsAMissingExtraOrMisplacedAccessor) {
  // Each case below starts from a new copy of the accessors and spoils one thing, so a rejection
  // can only come from that change. HorSliderVer01 suits this because its Downed has no get.
  const ControlClass& cls = *FindClass("HorSliderVer01");
  const std::span<const Accessor> good = HorSliderVer01::Accessors();
  // Returns a reference into the caller's copy, so that assigning through it spoils that copy. The
  // DISPID must be in the list, as the end is not checked for.
  auto find = [](std::vector<Accessor>& list, std::int32_t dispid) -> Accessor& {
    return *std::ranges::find(list, dispid, &Accessor::dispid);
  };
  const Accessor& enabled =
      *std::ranges::find(good, HorSliderVer01::DispidEnabled, &Accessor::dispid);

  // 9 accessors for 10 members: caught by the comparison of sizes, before any member is looked at.
  std::vector<Accessor> missing(good.begin(), good.end() - 1);
  EXPECT_FALSE(AccessorsAgree(cls, missing));

  std::vector<Accessor> duplicated(good.begin(), good.end());
  // Overwriting the last entry keeps the size at 10, so the count for each DISPID has to catch it:
  // two for Enabled. This needs the last accessor to be another member's, or nothing would change.
  duplicated.back() = enabled;
  EXPECT_FALSE(AccessorsAgree(cls, duplicated));

  std::vector<Accessor> readable_downed(good.begin(), good.end());
  // Any get that is not null will do, as the check only asks whether there is one and never calls
  // it.
  find(readable_downed, HorSliderVer01::DispidDowned).get = enabled.get;
  EXPECT_FALSE(AccessorsAgree(cls, readable_downed));

  std::vector<Accessor> read_only(good.begin(), good.end());
  // The reverse case: the interface has a put slot for Value and the accessor lacks it.
  find(read_only, HorSliderVer01::DispidValue).put = nullptr;
  EXPECT_FALSE(AccessorsAgree(cls, read_only));

  std::vector<Accessor> callable(good.begin(), good.end());
  // A property must not be callable; the empty function is there only to be not null.
  find(callable, HorSliderVer01::DispidMax).call = [](Control&) {};
  EXPECT_FALSE(AccessorsAgree(cls, callable));

  std::vector<Accessor> wrong_dispid(good.begin(), good.end());
  // This class's DISPIDs end at 0x68030009, so the new one belongs to no member. The size is still
  // right, but Border is left with no accessor.
  find(wrong_dispid, HorSliderVer01::DispidBorder).dispid = 0x6803000A;
  EXPECT_FALSE(AccessorsAgree(cls, wrong_dispid));
}

}  // namespace
}  // namespace qbx::lib
