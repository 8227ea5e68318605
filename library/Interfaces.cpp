/*
 * Describes the library's ten controls in constant tables and looks entries up in them. Each
 * control has a list of members (name, DISPID, type), a list of slots that gives the order of the
 * get, put and call entries of its dual interface, and, if it raises any, a list of events. Slots
 * refer to members by name, and kClasses joins the lists with the control's GUIDs. The lookups
 * scan the tables and return pointers into them, so no set-up call has to come first.
 */
#include "library/Interfaces.h"

#include <algorithm>

namespace qbx::lib {

namespace {

using enum Type;

// These three keep the slot lists short. The name is the only link from a slot to its member, so
// it must be spelled exactly as in the member list of the same class; the compiler does not check
// that.
constexpr Slot Get(std::string_view member) { return {Access::Get, member}; }
constexpr Slot Put(std::string_view member) { return {Access::Put, member}; }
constexpr Slot Call(std::string_view member) { return {Access::Call, member}; }

// Arguments shared by several event interfaces, all in-out by reference.
constexpr EventArgument kValueI4[] = {{"Value", I4}};
// The position is in floating point (R4), while the button and shift state are 16-bit integers, as
// in the parameters of ControlObject::Mouse.
constexpr EventArgument kMouse[] = {{"Button", I2}, {"Shift", I2}, {"X", R4}, {"Y", R4}};
constexpr EventArgument kBtn[] = {{"Btn", Bool}};
constexpr EventArgument kMouseButtonBtn[] = {{"MouseButton", I2}, {"Btn", Bool}};

// ValueChange and the three mouse events of the sliders and the wedge.
constexpr Event kSliderEvents[] = {
    {"ValueChange", kValueI4},
    {"MouseDown", kMouse},
    {"MouseMove", kMouse},
    {"MouseUp", kMouse},
};

// CMU ------------------------------------------------------------------------------------
constexpr Member kCmuMembers[] = {
    {"BackColor", 0x68030000, Color},
    {"Color", 0x68030001, Color},
    {"Min", 0x68030002, I4},
    {"Max", 0x68030003, I4},
    {"Value", 0x68030004, I4},
    {"Speed", 0x68030005, R8},
    {"ColorTransformPercent", 0x68030006, I2},
};
// The order of a slot list is binary layout: an early-bound client calls by position, so moving an
// entry sends its calls to another member. IUnknown and IDispatch take the first seven vtable
// entries, which puts the first slot here at index 7, counted from 0. This list runs through the
// members backwards, each get followed by its put.
constexpr Slot kCmuSlots[] = {
    Get("ColorTransformPercent"),
    Put("ColorTransformPercent"),
    Get("Speed"),
    Put("Speed"),
    Get("Value"),
    Put("Value"),
    Get("Max"),
    Put("Max"),
    Get("Min"),
    Put("Min"),
    Get("Color"),
    Put("Color"),
    Get("BackColor"),
    Put("BackColor"),
};

// VolumeButtonVer02 ----------------------------------------------------------------------
constexpr Member kVolumeButtonVer02Members[] = {
    {"Enabled", 0x68030005, Bool}, {"Value", 0x68030004, I4},          {"Max", 0x68030003, I4},
    {"Min", 0x68030002, I4},       {"Style", 0x68030001, VolBtnStyle}, {"Speed", 0x68030000, R8},
};
// Six gets, then six puts in the same order, so a put lies six slots after its get: Value is read
// at slot 1 and written at slot 7.
constexpr Slot kVolumeButtonVer02Slots[] = {
    Get("Enabled"), Get("Value"), Get("Max"), Get("Min"), Get("Style"), Get("Speed"),
    Put("Enabled"), Put("Value"), Put("Max"), Put("Min"), Put("Style"), Put("Speed"),
};

// VertSliderVer02 ------------------------------------------------------------------------
constexpr Member kVertSliderVer02Members[] = {
    {"Enabled", 0x68030008, Bool},
    {"Value", 0x68030007, I4},
    {"Max", 0x68030006, I4},
    {"Min", 0x68030005, I4},
    {"Speed", 0x68030004, R8},
    {"BorderColor", 0x68030003, Color},
    {"BackColor", 0x68030002, Color},
    {"SliderBackColor", 0x68030001, Color},
    {"Border", 0x68030000, AmpBarBorder},
};
// Nine gets, then nine puts, but the puts of Value and Enabled change places. Enabled is read at
// slot 0 and written at slot 10, Value is read at 1 and written at 9; from Max on, a put lies nine
// after its get.
constexpr Slot kVertSliderVer02Slots[] = {
    Get("Enabled"),   Get("Value"),           Get("Max"),
    Get("Min"),       Get("Speed"),           Get("BorderColor"),
    Get("BackColor"), Get("SliderBackColor"), Get("Border"),
    Put("Value"),     Put("Enabled"),         Put("Max"),
    Put("Min"),       Put("Speed"),           Put("BorderColor"),
    Put("BackColor"), Put("SliderBackColor"), Put("Border"),
};

// HorSliderVer02 -------------------------------------------------------------------------
constexpr Member kHorSliderVer02Members[] = {
    {"Enabled", 0x68030008, Bool},
    {"Value", 0x68030007, I4},
    {"Max", 0x68030006, I4},
    {"Min", 0x68030005, I4},
    {"Speed", 0x68030004, R8},
    {"BorderColor", 0x68030003, Color},
    {"BackColor", 0x68030002, Color},
    {"Border", 0x68030001, AmpBarBorder},
    {"SliderBackColor", 0x68030000, Color},
};
// Not the layout of VertSliderVer02: the put of SliderBackColor comes first among the puts, at
// slot 9, which moves Value to 10 and Enabled to 11. Border and SliderBackColor also have each
// other's DISPIDs compared with that class, so the two sliders cannot share their tables.
constexpr Slot kHorSliderVer02Slots[] = {
    Get("Enabled"),
    Get("Value"),
    Get("Max"),
    Get("Min"),
    Get("Speed"),
    Get("BorderColor"),
    Get("BackColor"),
    Get("Border"),
    Get("SliderBackColor"),
    Put("SliderBackColor"),
    Put("Value"),
    Put("Enabled"),
    Put("Max"),
    Put("Min"),
    Put("Speed"),
    Put("BorderColor"),
    Put("BackColor"),
    Put("Border"),
};

// VertSliderVer01 ------------------------------------------------------------------------
constexpr Member kVertSliderVer01Members[] = {
    {"Enabled", 0x68030009, Bool},    {"SliderSize", 0x68030008, SliderSizeStyle},
    {"Downed", 0x68030007, Bool},     {"Value", 0x68030006, I4},
    {"Max", 0x68030005, I4},          {"Min", 0x68030004, I4},
    {"Speed", 0x68030003, R8},        {"BorderColor", 0x68030002, Color},
    {"BackColor", 0x68030001, Color}, {"Border", 0x68030000, AmpBarBorder},
};
// The put of SliderSize stands among the gets, at slot 2, right after its get. The remaining gets
// follow at 3 to 10 and the remaining puts at 11 to 19, with Downed first and Value before
// Enabled.
constexpr Slot kVertSliderVer01Slots[] = {
    Get("Enabled"), Get("SliderSize"), Put("SliderSize"),  Get("Downed"),      Get("Value"),
    Get("Max"),     Get("Min"),        Get("Speed"),       Get("BorderColor"), Get("BackColor"),
    Get("Border"),  Put("Downed"),     Put("Value"),       Put("Enabled"),     Put("Max"),
    Put("Min"),     Put("Speed"),      Put("BorderColor"), Put("BackColor"),   Put("Border"),
};

// HorSliderVer01 (Downed has a put and no get) -------------------------------------------
constexpr Member kHorSliderVer01Members[] = {
    {"Enabled", 0x68030009, Bool},
    {"Value", 0x68030008, I4},
    {"Max", 0x68030007, I4},
    {"Min", 0x68030006, I4},
    {"Speed", 0x68030005, R8},
    {"BorderColor", 0x68030004, Color},
    {"BackColor", 0x68030003, Color},
    {"SliderSize", 0x68030002, SliderSizeStyle},
    {"Border", 0x68030001, AmpBarBorder},
    {"Downed", 0x68030000, Bool},
};
// Ten members give 19 slots instead of 20, because Downed has only its put, at slot 11. An added
// get would shift every later slot. Here the put of Enabled comes second in the list, unlike in
// VertSliderVer01.
constexpr Slot kHorSliderVer01Slots[] = {
    Get("Enabled"), Put("Enabled"),     Get("Value"),     Get("Max"),        Get("Min"),
    Get("Speed"),   Get("BorderColor"), Get("BackColor"), Get("SliderSize"), Put("SliderSize"),
    Get("Border"),  Put("Downed"),      Put("Value"),     Put("Max"),        Put("Min"),
    Put("Speed"),   Put("BorderColor"), Put("BackColor"), Put("Border"),
};

// AmpBar (its event interface declares no events) ----------------------------------------
constexpr Member kAmpBarMembers[] = {
    {"PickWidth", 0x68030000, I4},
    {"BorderColor", 0x68030001, Color},
    {"TickColor", 0x68030002, Color},
    {"TickBackColor", 0x68030003, Color},
    {"BackColor", 0x68030004, Color},
    {"TickWidth", 0x68030005, I4},
    {"TickInterval", 0x68030006, I4},
    {"PickColor", 0x68030007, Color},
    {"Min", 0x68030008, I4},
    {"Max", 0x68030009, I4},
    {"Border", 0x6803000A, AmpBarBorder},
    {"Value", 0x6803000B, I4},
    {"Speed", 0x6803000C, R8},
    {"Orientation", 0x6803000D, AmpBarOrientation},
    {"Style", 0x6803000E, AmpBarStyle},
};
// Gets and puts are mixed, so a slot's kind cannot be worked out from its position. Fourteen gets
// fill slots 0 to 13 and four puts follow; then PickWidth has its get at 18 and its put at 19,
// before the last ten puts.
constexpr Slot kAmpBarSlots[] = {
    Get("Style"),        Get("Orientation"), Get("Speed"),       Get("Value"),
    Get("Border"),       Get("Max"),         Get("Min"),         Get("PickColor"),
    Get("TickInterval"), Get("TickWidth"),   Get("BackColor"),   Get("TickBackColor"),
    Get("TickColor"),    Get("BorderColor"), Put("Orientation"), Put("Speed"),
    Put("Style"),        Put("BorderColor"), Get("PickWidth"),   Put("PickWidth"),
    Put("Value"),        Put("Max"),         Put("Min"),         Put("TickInterval"),
    Put("TickWidth"),    Put("BackColor"),   Put("Border"),      Put("TickBackColor"),
    Put("TickColor"),    Put("PickColor"),
};

// StepButtonVer01: the library's only methods; ValueChange passes its value by value ----
constexpr Member kStepButtonVer01Members[] = {
    {"Enabled", 0x68030007, Bool},    {"BtnBorder", 0x68030006, ButtonBorder},
    {"BackColor", 0x68030004, Color}, {"Max", 0x68030003, I4},
    {"Min", 0x68030002, I4},          {"Speed", 0x68030001, R8},
    {"Value", 0x68030000, R8},        {"ScrollMinus", 0x6003000D, None},
    {"ScrollPlus", 0x6003000E, None},
};
// Seven properties with a get and a put each take slots 0 to 13, and the two methods come last, at
// 14 and 15. The methods have type None in the member list, since they carry no value, and their
// DISPIDs lie in a range apart from the properties'. No member has 0x68030005, so a lookup of that
// number finds nothing.
constexpr Slot kStepButtonVer01Slots[] = {
    Get("Enabled"),   Put("Enabled"),   Get("BtnBorder"),    Get("BackColor"),
    Get("Max"),       Get("Min"),       Get("Speed"),        Get("Value"),
    Put("BtnBorder"), Put("BackColor"), Put("Value"),        Put("Max"),
    Put("Min"),       Put("Speed"),     Call("ScrollMinus"), Call("ScrollPlus"),
};
// The third field is set only here. Value is a double, as the Value property of this class is,
// while the other ValueChange events pass an I4.
constexpr EventArgument kValueR8ByValue[] = {{"Value", R8, true}};
// Unlike the sliders' mouse events, these carry no position and no shift state: MouseClick passes
// only Btn, and the other three pass the mouse button and Btn.
constexpr Event kStepButtonVer01Events[] = {
    {"MouseClick", kBtn},           {"MouseDown", kMouseButtonBtn},   {"MouseUp", kMouseButtonBtn},
    {"MouseMove", kMouseButtonBtn}, {"ValueChange", kValueR8ByValue},
};

// VolumeButtonVer01 ----------------------------------------------------------------------
constexpr Member kVolumeButtonVer01Members[] = {
    {"Enabled", 0x68030008, Bool},
    {"StartPos", 0x68030007, R8},
    {"BtnBorder", 0x68030006, ButtonBorder},
    {"IndColor", 0x68030004, IndColor},
    {"Max", 0x68030003, I4},
    {"Min", 0x68030002, I4},
    {"Speed", 0x68030001, R8},
    {"Value", 0x68030000, I4},
};
// The gets read StartPos before BtnBorder, at slots 2 and 3, but the puts have BtnBorder before
// StartPos, at 9 and 10. The put of Enabled stands apart from the other puts, at slot 1.
constexpr Slot kVolumeButtonVer01Slots[] = {
    Get("Enabled"),  Put("Enabled"),   Get("StartPos"), Get("BtnBorder"),
    Get("IndColor"), Get("Max"),       Get("Min"),      Get("Speed"),
    Get("Value"),    Put("BtnBorder"), Put("StartPos"), Put("IndColor"),
    Put("Value"),    Put("Max"),       Put("Min"),      Put("Speed"),
};
// The same event names as StepButtonVer01, but ValueChange passes an I4 by reference instead of a
// double by value, so the two lists are not interchangeable.
constexpr Event kVolumeButtonVer01Events[] = {
    {"MouseClick", kBtn},           {"MouseDown", kMouseButtonBtn}, {"MouseUp", kMouseButtonBtn},
    {"MouseMove", kMouseButtonBtn}, {"ValueChange", kValueI4},
};

// PlayButtonsVer01 -----------------------------------------------------------------------
constexpr Member kPlayButtonsVer01Members[] = {
    {"BtnBorder", 0x68030006, ButtonBorder}, {"PlayBtnEnable", 0x68030004, Bool},
    {"StopBtnEnable", 0x68030003, Bool},     {"NextBtnEnable", 0x68030002, Bool},
    {"RecordBtnEnable", 0x68030001, Bool},   {"PreviousBtnEnable", 0x68030000, Bool},
};
// A regular list: each put lies six slots after its get. PlayBtnEnable, for example, is read at
// slot 1 and written at slot 7.
constexpr Slot kPlayButtonsVer01Slots[] = {
    Get("BtnBorder"),     Get("PlayBtnEnable"),   Get("StopBtnEnable"),
    Get("NextBtnEnable"), Get("RecordBtnEnable"), Get("PreviousBtnEnable"),
    Put("BtnBorder"),     Put("PlayBtnEnable"),   Put("StopBtnEnable"),
    Put("NextBtnEnable"), Put("RecordBtnEnable"), Put("PreviousBtnEnable"),
};
constexpr EventArgument kMouseButtonCtlButton[] = {{"MouseButton", I2}, {"CtlButton", I2}};
constexpr EventArgument kCtlButton[] = {{"CtlButton", I2}};
// BtnMouseMove passes CtlButton alone, while the other three put MouseButton before it. Code that
// fires these events has to supply arguments to match, in number and in order.
constexpr Event kPlayButtonsVer01Events[] = {
    {"BtnMouseClick", kMouseButtonCtlButton},
    {"BtnMouseDown", kMouseButtonCtlButton},
    {"BtnMouseUp", kMouseButtonCtlButton},
    {"BtnMouseMove", kCtlButton},
};

// The class table, in registration order.
constexpr ControlClass kClasses[] = {
    {"CMU",
     ParseGuid("{2B389A80-5C00-42B4-98AA-9A6ADB96E642}"),
     ParseGuid("{8D8E5A2C-2312-46FD-88D8-EF2CBC3D332E}"),
     ParseGuid("{8233A809-A334-4C21-BE4E-05E25F40F242}"),
     30000,
     kCmuMembers,
     kCmuSlots,
     {}},
    {"VolumeButtonVer02", ParseGuid("{053AAFD6-B237-4D8F-AC4B-BDB3569D6927}"),
     ParseGuid("{FAC34D81-CBC0-474C-9120-20B1044E85A4}"),
     ParseGuid("{F1B1DBC0-D464-4779-8E44-439011D702EA}"), 30001, kVolumeButtonVer02Members,
     kVolumeButtonVer02Slots, kSliderEvents},
    {"VertSliderVer02", ParseGuid("{A298E452-05CD-47B0-9C12-AF135CF250CC}"),
     ParseGuid("{3ECC6DBD-3563-4510-9252-F8F5CF9818B7}"),
     ParseGuid("{5D65A249-F7C8-4A91-9DE3-523E17C8E0A2}"), 30002, kVertSliderVer02Members,
     kVertSliderVer02Slots, kSliderEvents},
    {"HorSliderVer02", ParseGuid("{40B7F4B0-C402-4530-91D2-16326C933925}"),
     ParseGuid("{E92CA03B-1940-4174-9649-4D997E13D3B0}"),
     ParseGuid("{0621F779-FB6E-4162-9BF6-F54F18794152}"), 30003, kHorSliderVer02Members,
     kHorSliderVer02Slots, kSliderEvents},
    {"VertSliderVer01", ParseGuid("{47B00A21-A57C-43D0-B56E-8ED9F80C41B5}"),
     ParseGuid("{ED244D44-ECC2-483E-8BDD-DE3AECAB6D84}"),
     ParseGuid("{3DACA8EF-7866-45EF-B098-A7D5DFB40B56}"), 30004, kVertSliderVer01Members,
     kVertSliderVer01Slots, kSliderEvents},
    {"HorSliderVer01", ParseGuid("{764495F6-FA2B-48AC-84E2-F3180B643A6E}"),
     ParseGuid("{136ED269-D5D2-4D6A-B7D7-1D0893E9EE9E}"),
     ParseGuid("{554C7B0B-EE30-4789-A022-6EC29E222310}"), 30005, kHorSliderVer01Members,
     kHorSliderVer01Slots, kSliderEvents},
    {"AmpBar",
     ParseGuid("{26D818C3-C254-4EAD-BB92-4B27A6BDC9B5}"),
     ParseGuid("{93505FD0-B55D-4518-BD70-27B21369596C}"),
     ParseGuid("{1B5D91D3-65C8-4F9D-8BF3-295386D3851A}"),
     30006,
     kAmpBarMembers,
     kAmpBarSlots,
     {}},
    {"StepButtonVer01", ParseGuid("{935E0CE4-8C65-48D4-A49B-23A907A44B07}"),
     ParseGuid("{2B39A761-E739-4932-8D95-68EA063294E7}"),
     ParseGuid("{F21103A1-83AA-4CE6-88E7-528E538CFDA3}"), 30007, kStepButtonVer01Members,
     kStepButtonVer01Slots, kStepButtonVer01Events},
    {"VolumeButtonVer01", ParseGuid("{A2C9F344-E922-4BD6-8B11-200D683688EB}"),
     ParseGuid("{51285F8E-8D98-46E5-8B68-1B7BC8692CEC}"),
     ParseGuid("{AC28992E-D10E-4673-A215-85C246D3F812}"), 30008, kVolumeButtonVer01Members,
     kVolumeButtonVer01Slots, kVolumeButtonVer01Events},
    {"PlayButtonsVer01", ParseGuid("{BC73BCA5-55DD-4CF0-9F29-E48D38FBF5E3}"),
     ParseGuid("{31526C55-9312-4BDB-B08B-BA3FCA4C9B87}"),
     ParseGuid("{4323AB64-371D-4D2C-B6DB-69A42AA34B13}"), 30009, kPlayButtonsVer01Members,
     kPlayButtonsVer01Slots, kPlayButtonsVer01Events},
};

// Indexes into kClasses, for the type library's order.
enum ClassIndex {
  // The enumerators count from 0 and must follow the rows of kClasses one for one, up to 9 for the
  // last. If two rows there change places and these do not, the code still compiles, but the type
  // library order below names the wrong classes.
  kCmu,
  kVolumeButtonVer02,
  kVertSliderVer02,
  kHorSliderVer02,
  kVertSliderVer01,
  kHorSliderVer01,
  kAmpBar,
  kStepButtonVer01,
  kVolumeButtonVer01,
  kPlayButtonsVer01
};

// Currently the exact reverse of kClasses: the first entry points at row 9 and the last at row 0.
// The entries are pointers to the same rows, not copies, so a class found through either table has
// the same address. A new class needs an entry in both.
constexpr const ControlClass* kTypeLibraryOrder[] = {
    &kClasses[kPlayButtonsVer01],  &kClasses[kVolumeButtonVer01],
    &kClasses[kStepButtonVer01],   &kClasses[kAmpBar],
    &kClasses[kHorSliderVer01],    &kClasses[kVertSliderVer01],
    &kClasses[kHorSliderVer02],    &kClasses[kVertSliderVer02],
    &kClasses[kVolumeButtonVer02], &kClasses[kCmu],
};

// The enumerations, in the type library's order.
constexpr EnumMember kButtonBorder[] = {{"bbNone", 0}, {"bbSingle", 1}};
// The values are not in list order. A plain colour has an odd value and its Wink form the even one
// after it: icAqua is 7 and icWinkAqua is 8. No member has the value 0, so a zeroed variable holds
// none of these colours.
constexpr EnumMember kIndColor[] = {
    {"icLime", 1},       {"icRed", 3},      {"icYellow", 5},    {"icAqua", 7},
    {"icBlue", 9},       {"icFuchsia", 11}, {"icWinkLime", 2},  {"icWinkRed", 4},
    {"icWinkYellow", 6}, {"icWinkAqua", 8}, {"icWinkBlue", 10}, {"icWinkFuchsia", 12},
};
constexpr EnumMember kAmpBarOrientation[] = {{"aboHorisontal", 0}, {"aboVertical", 1}};
constexpr EnumMember kAmpBarStyle[] = {{"absStandart", 0}, {"absColorTransform", 1}};
// Shared by the Border property of AmpBar and of the four slider classes, so a change here reaches
// five controls.
constexpr EnumMember kAmpBarBorder[] = {
    {"abbNone", 0}, {"abbSingle", 1}, {"abbLowered", 2}, {"abbRaised", 3}};
// Only the two Ver01 sliders have a SliderSize property that uses this type.
constexpr EnumMember kSliderSizeStyle[] = {{"sssSmall", 0}, {"sssBig", 1}};
// The even values are the plain styles, and adding 1 gives the mirrored form: vbsLeft is 2 and
// vbsMirrorLeft is 3.
constexpr EnumMember kVolBtnStyle[] = {
    {"vbsRight", 0}, {"vbsMirrorRight", 1}, {"vbsLeft", 2}, {"vbsMirrorLeft", 3},
    {"vbsTop", 4},   {"vbsMirrorTop", 5},   {"vbsDown", 6}, {"vbsMirrorDown", 7},
};

// Each row ties a Type used in the member lists to its name, GUID and values. A new enumerated
// type needs a row here, or FindEnumeration returns null for it, just as it does for plain types
// such as I4 and Color.
constexpr Enumeration kEnumerations[] = {
    {ButtonBorder, "ButtonBorder", ParseGuid("{D22457FA-C84F-4CA1-AB4C-9773A6C4C563}"),
     kButtonBorder},
    {IndColor, "IndColor", ParseGuid("{68547286-D609-4FDB-BB97-087DA71A9180}"), kIndColor},
    {AmpBarOrientation, "AmpBarOrientation", ParseGuid("{2EC8A940-4F0E-41D1-AC3A-2A641637E1E5}"),
     kAmpBarOrientation},
    {AmpBarStyle, "AmpBarStyle", ParseGuid("{AAAD031E-A6AA-4EF1-A1D5-F0DBF0676587}"), kAmpBarStyle},
    {AmpBarBorder, "AmpBarBorder", ParseGuid("{218C6394-E6DF-458F-ABD8-04D1155B8EF6}"),
     kAmpBarBorder},
    {SliderSizeStyle, "SliderSizeStyle", ParseGuid("{CC0B3D7B-A163-4306-8BAF-0D3EE131A195}"),
     kSliderSizeStyle},
    {VolBtnStyle, "VolBtnStyle", ParseGuid("{3EB4E9E8-54E0-4E6E-97D6-9503BCDEBC68}"), kVolBtnStyle},
};

// Returns the address of the first match in the storage behind the span, or null if there is none
// or the span is empty. The result stays valid only as long as that storage does; the tables
// searched here are static, so callers can keep the pointer.
template <class T, class Pred>
const T* FindIn(std::span<const T> items, Pred pred) {
  const auto it = std::ranges::find_if(items, pred);
  return it == items.end() ? nullptr : &*it;
}

}  // namespace

// The three spans view static arrays, so they stay valid for the whole run and copying them costs
// little.
std::span<const ControlClass> ClassTable() { return kClasses; }
std::span<const ControlClass* const> TypeLibraryOrder() { return kTypeLibraryOrder; }
std::span<const Enumeration> Enumerations() { return kEnumerations; }

// The comparison is exact and case matters: "AmpBar" finds its row, while "AMPBAR", the form that
// ResourceName returns, does not.
const ControlClass* FindClass(std::string_view name) {
  return FindIn(ClassTable(), [name](const ControlClass& c) { return c.name == name; });
}

// Only the class ID is compared. The other two GUIDs of a row do not lead to it.
const ControlClass* FindClass(const Guid& clsid) {
  return FindIn(ClassTable(), [&clsid](const ControlClass& c) { return c.clsid == clsid; });
}

// Case matters here too, so "value" does not find "Value".
const Member* FindMember(const ControlClass& cls, std::string_view name) {
  return FindIn(cls.members, [name](const Member& m) { return m.name == name; });
}

// A DISPID means something only together with its class: 0x68030000 is BackColor in CMU but Speed
// in VolumeButtonVer02. A get and a put share one number, so a member found here may still lack
// one of them, as Downed in HorSliderVer01 does; the slot list tells which exist.
const Member* FindMember(const ControlClass& cls, std::int32_t dispid) {
  return FindIn(cls.members, [dispid](const Member& m) { return m.dispid == dispid; });
}

// Null is an ordinary answer here: it means that the type is not an enumeration.
const Enumeration* FindEnumeration(Type type) {
  return FindIn(Enumerations(), [type](const Enumeration& e) { return e.type == type; });
}

// Works on a copy, since the table's name is read-only. Only the letters a to z change, by plain
// arithmetic that does not depend on the locale, and digits stay: "StepButtonVer01" becomes
// "STEPBUTTONVER01".
std::string ResourceName(const ControlClass& cls) {
  std::string name(cls.name);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

}  // namespace qbx::lib
