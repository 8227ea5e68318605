// Saving and restoring controls through a container's property bag and through streams,
// and what a bad bag or stream does.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "library/Classes.h"
#include "tests/windows/WinTestSupport.h"

namespace qbx::wintest {
namespace {

constexpr DISPID kHs1Enabled = 0x68030009;
constexpr DISPID kHs1Value = 0x68030008;
constexpr DISPID kHs1Max = 0x68030007;
constexpr DISPID kHs1Min = 0x68030006;
constexpr DISPID kHs1Speed = 0x68030005;
constexpr DISPID kHs1BorderColor = 0x68030004;
constexpr DISPID kHs1BackColor = 0x68030003;
constexpr DISPID kHs1SliderSize = 0x68030002;
constexpr DISPID kHs1Border = 0x68030001;
constexpr DISPID kHs1Downed = 0x68030000;

Com<IPersistPropertyBag> BagOf(const Com<IDispatch>& d) {
  return d.As<IPersistPropertyBag>(IID_IPersistPropertyBag);
}

double Get(IDispatch* d, DISPID id) {
  VARIANT v;
  if (FAILED(GetProperty(d, id, v))) return NAN;
  VARIANT c;
  VariantInit(&c);
  VariantChangeType(&c, &v, 0, VT_R8);
  return V_R8(&c);
}

// A bag entry's value as a number.
double Get(const VARIANT& v) {
  VARIANT c;
  VariantInit(&c);
  if (FAILED(VariantChangeType(&c, const_cast<VARIANT*>(&v), 0, VT_R8))) return NAN;
  return V_R8(&c);
}

// One entry that a saved bag should hold.
struct Entry {
  const wchar_t* key;
  VARTYPE type;
  double value;
};

// The bag holds exactly these entries, in this order, with these types and values.
void ExpectEntries(const MemoryBag& bag, std::span<const Entry> expected) {
  ASSERT_EQ(bag.entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(Narrow(expected[i].key));
    EXPECT_EQ(bag.entries[i].key, expected[i].key);
    EXPECT_EQ(V_VT(&bag.entries[i].value), expected[i].type);
    EXPECT_EQ(Get(bag.entries[i].value), expected[i].value);
  }
}

// Every property of the class reads the same on both controls (a method is no property).
void ExpectSameProperties(const lib::ControlClass& cls, IDispatch* got, IDispatch* want) {
  for (const lib::Member& m : cls.members) {
    if (m.type != lib::Type::None) {
      EXPECT_EQ(Get(got, m.dispid), Get(want, m.dispid)) << std::string(m.name);
    }
  }
}

VARIANT Text(const wchar_t* s) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = SysAllocString(s);
  return v;
}

// The keys that a new control of a class writes because its new values differ from the
// keys' defaults, in their order; every other new control writes none.
struct NewControlKey {
  const char* control;
  Entry entry;
};
constexpr NewControlKey kNewControlKeys[] = {
    {"VolumeButtonVer01", {L"IndColor", VT_I4, 2}},  // icWinkLime against the key's icLime
    {"StepButtonVer01", {L"Max", VT_I4, 100}},       // against the key's 1000
    {"StepButtonVer01", {L"BtnBorder", VT_I4, 1}},   // against the key's 0
    {"CMU", {L"varPickW", VT_I4, 20}},               // against the key's 25
    {"CMU", {L"varSpeed", VT_R8, 4}},                // against the key's 2
};

TEST(PropertyBag, ANewControlSavesNoKey) {
  for (const lib::BuiltClass& built : lib::BuiltClasses()) {
    SCOPED_TRACE(std::string(built.name));
    Com<IDispatch> d = CreateControl(built.name);
    Com<IPersistPropertyBag> p = BagOf(d);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->InitNew(), S_OK);
    auto* bag = new MemoryBag;
    EXPECT_EQ(p->Save(bag, TRUE, TRUE), S_OK);
    std::vector<Entry> own;
    for (const NewControlKey& k : kNewControlKeys)
      if (built.name == k.control) own.push_back(k.entry);
    ExpectEntries(*bag, own);
    bag->Release();
  }
}

// The knob writes its keys in its order with their types, each only where it differs
// from the key's default; the bag restores them, and a bag without "IndColor" gives the
// steady lime dot.
TEST(PropertyBag, KnobSavesItsKeysInOrder) {
  const lib::ControlClass& cls = *lib::FindClass("VolumeButtonVer01");
  const auto dispid = [&](const char* name) { return lib::FindMember(cls, name)->dispid; };
  Com<IDispatch> d = CreateControl("VolumeButtonVer01");
  ASSERT_EQ(BagOf(d)->InitNew(), S_OK);
  PutProperty(d.get(), dispid("StartPos"), R8(3.14159));
  PutProperty(d.get(), dispid("BtnBorder"), I4(1));
  PutProperty(d.get(), dispid("Speed"), R8(100));
  PutProperty(d.get(), dispid("Min"), I4(-10));
  PutProperty(d.get(), dispid("Max"), I4(90));
  PutProperty(d.get(), dispid("IndColor"), I4(7));
  PutProperty(d.get(), dispid("Enabled"), Bool(false));
  PutProperty(d.get(), dispid("Value"), I4(40));
  ASSERT_TRUE(PumpUntil([&] { return Get(d.get(), dispid("Value")) == 40; }, 5000));

  auto* bag = new MemoryBag;
  ASSERT_EQ(BagOf(d)->Save(bag, TRUE, TRUE), S_OK);
  const Entry expected[] = {
      {L"Enabled", VT_BOOL, 0}, {L"Value", VT_I4, 40},         {L"Max", VT_I4, 90},
      {L"Min", VT_I4, -10},     {L"Speed", VT_R8, 100},        {L"IndColor", VT_I4, 7},
      {L"BtnBorder", VT_I4, 1}, {L"StartPos", VT_R8, 3.14159},
  };
  ExpectEntries(*bag, expected);
  Com<IDispatch> restored = CreateControl("VolumeButtonVer01");
  ASSERT_EQ(BagOf(restored)->Load(bag, nullptr), S_OK);
  ExpectSameProperties(cls, restored.get(), d.get());
  bag->Release();

  auto* empty = new MemoryBag;
  Com<IDispatch> lime = CreateControl("VolumeButtonVer01");
  ASSERT_EQ(BagOf(lime)->Load(empty, nullptr), S_OK);
  EXPECT_EQ(Get(lime.get(), dispid("IndColor")), 1);
  empty->Release();
}

TEST(PropertyBag, SaveWritesTheKeysInOrderWithTheirTypes) {
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  ASSERT_EQ(BagOf(d)->InitNew(), S_OK);
  PutProperty(d.get(), kHs1Max, I4(200));
  PutProperty(d.get(), kHs1Min, I4(10));
  PutProperty(d.get(), kHs1Speed, R8(100));  // the glide ends on its first tick
  PutProperty(d.get(), kHs1BorderColor, I4(0xFF));
  PutProperty(d.get(), kHs1Border, I4(1));
  PutProperty(d.get(), kHs1Enabled, Bool(false));
  PutProperty(d.get(), kHs1Downed, Bool(false));
  PutProperty(d.get(), kHs1BackColor, I4(0x00FF00));
  PutProperty(d.get(), kHs1SliderSize, I4(1));
  PutProperty(d.get(), kHs1Value, I4(150));
  ASSERT_TRUE(PumpUntil([&] { return Get(d.get(), kHs1Value) == 150; }, 5000));

  auto* bag = new MemoryBag;
  ASSERT_EQ(BagOf(d)->Save(bag, TRUE, TRUE), S_OK);
  const Entry expected[] = {
      {L"Value", VT_I4, 150},   {L"Max", VT_I4, 200},         {L"Min", VT_I4, 10},
      {L"Speed", VT_R8, 100},   {L"BorderColor", VT_I4, 255}, {L"Border", VT_I4, 1},
      {L"Enabled", VT_BOOL, 0}, {L"Downed", VT_BOOL, 0},      {L"BkColor", VT_I4, 0x00FF00},
      {L"SSS", VT_I4, 1},
  };
  ExpectEntries(*bag, expected);

  // The same bag restores the same control.
  Com<IDispatch> restored = CreateControl("HorSliderVer01");
  ASSERT_EQ(BagOf(restored)->Load(bag, nullptr), S_OK);
  for (DISPID id : {kHs1Value, kHs1Max, kHs1Min, kHs1Speed, kHs1BorderColor, kHs1Border,
                    kHs1Enabled, kHs1BackColor, kHs1SliderSize})
    EXPECT_EQ(Get(restored.get(), id), Get(d.get(), id)) << std::hex << id;
  bag->Release();
}

// The transport pad writes its flags as Booleans and BtnBorder as a 32-bit integer, each
// only where it differs from its default, in the pad's order; the bag restores them.
TEST(PropertyBag, TransportPadSavesItsFlagsAndBorderInOrder) {
  const lib::ControlClass& cls = *lib::FindClass("PlayButtonsVer01");
  const auto dispid = [&](const char* name) { return lib::FindMember(cls, name)->dispid; };
  Com<IDispatch> d = CreateControl("PlayButtonsVer01");
  ASSERT_EQ(BagOf(d)->InitNew(), S_OK);
  PutProperty(d.get(), dispid("PreviousBtnEnable"), Bool(false));
  PutProperty(d.get(), dispid("BtnBorder"), I4(-1));
  PutProperty(d.get(), dispid("StopBtnEnable"), Bool(false));

  auto* bag = new MemoryBag;
  ASSERT_EQ(BagOf(d)->Save(bag, TRUE, TRUE), S_OK);
  ASSERT_EQ(bag->entries.size(), 3u);
  EXPECT_EQ(bag->entries[0].key, L"StopBtnEnable");
  EXPECT_EQ(V_VT(&bag->entries[0].value), VT_BOOL);
  EXPECT_EQ(V_BOOL(&bag->entries[0].value), VARIANT_FALSE);
  EXPECT_EQ(bag->entries[1].key, L"PreviousBtnEnable");
  EXPECT_EQ(V_VT(&bag->entries[1].value), VT_BOOL);
  EXPECT_EQ(bag->entries[2].key, L"BtnBorder");
  EXPECT_EQ(V_VT(&bag->entries[2].value), VT_I4);
  EXPECT_EQ(V_I4(&bag->entries[2].value), -1);

  Com<IDispatch> restored = CreateControl("PlayButtonsVer01");
  ASSERT_EQ(BagOf(restored)->Load(bag, nullptr), S_OK);
  ExpectSameProperties(cls, restored.get(), d.get());
  EXPECT_EQ(Get(restored.get(), dispid("BtnBorder")), -1);
  EXPECT_EQ(Get(restored.get(), dispid("PlayBtnEnable")), -1);
  bag->Release();
}

// ReadProperties takes the values as found, without the puts' clamps; missing keys take
// their defaults; text that reads as a number is taken as that number.
TEST(PropertyBag, LoadTakesValuesAsFound) {
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  auto* bag = new MemoryBag;
  bag->Put(L"Value", I4(500));  // beyond Max
  bag->Put(L"Speed", R8(250));  // beyond the put's 100
  bag->Put(L"Min", Text(L"-20"));
  bag->Put(L"Enabled", I4(7));
  ASSERT_EQ(BagOf(d)->Load(bag, nullptr), S_OK);
  EXPECT_EQ(Get(d.get(), kHs1Value), 500);
  EXPECT_EQ(Get(d.get(), kHs1Speed), 250);
  EXPECT_EQ(Get(d.get(), kHs1Min), -20);
  EXPECT_EQ(Get(d.get(), kHs1Max), 100);
  EXPECT_EQ(Get(d.get(), kHs1Enabled), -1);
  bag->Release();
}

// A bag with a value of the wrong type, or one that does not fit, leaves the control as
// it was: nothing of it is loaded.
TEST(PropertyBag, ABadBagLeavesTheControlAsItWas) {
  struct Case {
    const wchar_t* key;
    VARIANT value;
    HRESULT expected;
  };
  VARIANT not_a_number = Text(L"many");
  VARIANT null;
  VariantInit(&null);
  V_VT(&null) = VT_NULL;
  const Case cases[] = {
      {L"BorderColor", not_a_number, DISP_E_TYPEMISMATCH},
      {L"SSS", null, DISP_E_TYPEMISMATCH},
      {L"Min", R8(3e9), static_cast<HRESULT>(0x800A0006)},     // overflow
      {L"Border", R8(NAN), static_cast<HRESULT>(0x800A0006)},  // not a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.key));
    Com<IDispatch> d = CreateControl("HorSliderVer01");
    PutProperty(d.get(), kHs1Max, I4(300));
    auto* bag = new MemoryBag;
    bag->Put(L"Value", I4(40));  // read before the bad entry
    bag->Put(L"Max", I4(80));
    bag->Put(c.key, c.value);
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(BagOf(d)->Load(bag, nullptr), c.expected);
    EXPECT_EQ(Get(d.get(), kHs1Value), 0);
    EXPECT_EQ(Get(d.get(), kHs1Max), 300);
    // The caller learns why.
    IErrorInfo* info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    BSTR text = nullptr;
    info->GetDescription(&text);
    EXPECT_GT(SysStringLen(text), 0u);
    SysFreeString(text);
    info->Release();
    bag->Release();
  }
  VariantClear(&not_a_number);
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  Com<ISupportErrorInfo> support = d.As<ISupportErrorInfo>(IID_ISupportErrorInfo);
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IPersistPropertyBag), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(lib::ToIid(lib::FindClass("HorSliderVer01")->iid)),
            S_OK);
  EXPECT_EQ(BagOf(d)->Load(nullptr, nullptr), E_POINTER);
  EXPECT_EQ(BagOf(d)->Save(nullptr, TRUE, TRUE), E_POINTER);
}

// Whatever type a container's bag hands back, the load takes a number, refuses the rest
// and never fails in another way.
TEST(PropertyBag, EveryVariantTypeIsSafe) {
  struct Case {
    VARTYPE vt;
    bool number;  // read as a number (here 3)
  };
  const Case cases[] = {
      {VT_EMPTY, false},  {VT_NULL, false},  {VT_I1, true},        {VT_UI1, true},
      {VT_UI2, true},     {VT_UI4, true},    {VT_I8, true},        {VT_UI8, true},
      {VT_INT, true},     {VT_UINT, true},   {VT_CY, true},        {VT_DATE, true},
      {VT_DECIMAL, true}, {VT_ERROR, false}, {VT_DISPATCH, false}, {VT_UNKNOWN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vt);
    VARIANT three = I4(3), v;
    VariantInit(&v);
    if (c.vt == VT_EMPTY || c.vt == VT_NULL || c.vt == VT_DISPATCH || c.vt == VT_UNKNOWN ||
        c.vt == VT_ERROR) {
      V_VT(&v) = c.vt;  // null pointers, an error code of 0
    } else {
      ASSERT_EQ(VariantChangeType(&v, &three, 0, c.vt), S_OK);
    }
    Com<IDispatch> d = CreateControl("HorSliderVer01");
    auto* bag = new MemoryBag;
    bag->Put(L"Border", v);
    const HRESULT hr = BagOf(d)->Load(bag, nullptr);
    if (c.number) {
      EXPECT_EQ(hr, S_OK);
      EXPECT_EQ(Get(d.get(), kHs1Border), 3);
    } else if (c.vt == VT_EMPTY) {
      EXPECT_EQ(hr, S_OK);  // nothing stored: the default
      EXPECT_EQ(Get(d.get(), kHs1Border), 2);
    } else {
      EXPECT_EQ(hr, DISP_E_TYPEMISMATCH);
      EXPECT_EQ(Get(d.get(), kHs1Border), 2);
    }
    bag->Release();
  }
  // An array is no property value either.
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 2);
  VARIANT a;
  VariantInit(&a);
  V_VT(&a) = VT_ARRAY | VT_I4;
  V_ARRAY(&a) = array;
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  auto* bag = new MemoryBag;
  bag->Put(L"Border", a);
  EXPECT_EQ(BagOf(d)->Load(bag, nullptr), DISP_E_TYPEMISMATCH);
  bag->Release();
  VariantClear(&a);
}

Com<IStream> NewStream() {
  Com<IStream> s;
  CreateStreamOnHGlobal(nullptr, TRUE, s.out());
  return s;
}

void Rewind(IStream* s) {
  LARGE_INTEGER zero{};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
}

// A control of the class restored from bag, and one restored from a stream that d saves,
// both read the same as d.
void ExpectBagAndStreamRestore(const lib::ControlClass& cls, const char* name, IDispatch* d,
                               MemoryBag* bag) {
  Com<IDispatch> restored = CreateControl(name);
  ASSERT_EQ(BagOf(restored)->Load(bag, nullptr), S_OK);
  ExpectSameProperties(cls, restored.get(), d);

  Com<IPersistStreamInit> p;
  ASSERT_EQ(d->QueryInterface(IID_IPersistStreamInit, p.void_out()), S_OK);
  Com<IStream> stream = NewStream();
  ASSERT_EQ(p->Save(stream.get(), TRUE), S_OK);
  Rewind(stream.get());
  Com<IDispatch> streamed = CreateControl(name);
  ASSERT_EQ(streamed.As<IPersistStreamInit>(IID_IPersistStreamInit)->Load(stream.get()), S_OK);
  ExpectSameProperties(cls, streamed.get(), d);
}

TEST(Stream, SaveAndLoadKeepTheProperties) {
  Com<IDispatch> d = CreateControl("VertSliderVer01");
  Com<IPersistStreamInit> p = d.As<IPersistStreamInit>(IID_IPersistStreamInit);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->InitNew(), S_OK);
  EXPECT_EQ(p->IsDirty(), S_FALSE);
  const lib::ControlClass& cls = *lib::FindClass("VertSliderVer01");
  const DISPID max = lib::FindMember(cls, "Max")->dispid;
  const DISPID speed = lib::FindMember(cls, "Speed")->dispid;
  const DISPID back = lib::FindMember(cls, "BackColor")->dispid;
  PutProperty(d.get(), max, I4(-7));
  PutProperty(d.get(), speed, R8(0.1));
  PutProperty(d.get(), back, I4(0x123456));
  EXPECT_EQ(p->IsDirty(), S_OK);
  Com<IStream> stream = NewStream();
  ASSERT_EQ(p->Save(stream.get(), TRUE), S_OK);
  EXPECT_EQ(p->IsDirty(), S_FALSE);
  ULARGE_INTEGER size{};
  ASSERT_EQ(p->GetSizeMax(&size), S_OK);
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  EXPECT_EQ(size.QuadPart, stat.cbSize.QuadPart);
  CLSID clsid{};
  EXPECT_EQ(p->GetClassID(&clsid), S_OK);
  EXPECT_EQ(lib::FromIid(clsid), cls.clsid);

  Rewind(stream.get());
  Com<IDispatch> restored = CreateControl("VertSliderVer01");
  ASSERT_EQ(restored.As<IPersistStreamInit>(IID_IPersistStreamInit)->Load(stream.get()), S_OK);
  EXPECT_EQ(Get(restored.get(), max), -7);
  EXPECT_EQ(Get(restored.get(), speed), 0.1);
  EXPECT_EQ(Get(restored.get(), back), 0x123456);
}

// The transport pad through a stream: what differs from the defaults comes back.
TEST(Stream, TransportPadKeepsItsProperties) {
  const lib::ControlClass& cls = *lib::FindClass("PlayButtonsVer01");
  const DISPID border = lib::FindMember(cls, "BtnBorder")->dispid;
  const DISPID record = lib::FindMember(cls, "RecordBtnEnable")->dispid;
  Com<IDispatch> d = CreateControl("PlayButtonsVer01");
  Com<IPersistStreamInit> p = d.As<IPersistStreamInit>(IID_IPersistStreamInit);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->InitNew(), S_OK);
  PutProperty(d.get(), border, I4(2));
  PutProperty(d.get(), record, Bool(false));
  Com<IStream> stream = NewStream();
  ASSERT_EQ(p->Save(stream.get(), TRUE), S_OK);
  Rewind(stream.get());
  Com<IDispatch> restored = CreateControl("PlayButtonsVer01");
  ASSERT_EQ(restored.As<IPersistStreamInit>(IID_IPersistStreamInit)->Load(stream.get()), S_OK);
  EXPECT_EQ(Get(restored.get(), border), 2);
  EXPECT_EQ(Get(restored.get(), record), 0);
  EXPECT_EQ(Get(restored.get(), lib::FindMember(cls, "NextBtnEnable")->dispid), -1);
}

// The jog wheel writes its keys in its order with their types, "Color" for BackColor; the
// bag and a stream restore them; an empty bag gives the keys' defaults: Max 1000 and the
// wheel alone.
TEST(PropertyBag, JogWheelSavesItsKeysInOrderAndRestores) {
  const lib::ControlClass& cls = *lib::FindClass("StepButtonVer01");
  const auto dispid = [&](const char* name) { return lib::FindMember(cls, name)->dispid; };
  Com<IDispatch> d = CreateControl("StepButtonVer01");
  ASSERT_EQ(BagOf(d)->InitNew(), S_OK);
  PutProperty(d.get(), dispid("BtnBorder"), I4(0));
  PutProperty(d.get(), dispid("Speed"), R8(2.5));
  PutProperty(d.get(), dispid("Min"), I4(-10));
  PutProperty(d.get(), dispid("Max"), I4(90));
  PutProperty(d.get(), dispid("Value"), R8(12.25));
  PutProperty(d.get(), dispid("Enabled"), Bool(false));
  PutProperty(d.get(), dispid("BackColor"), I4(0x336699));

  auto* bag = new MemoryBag;
  ASSERT_EQ(BagOf(d)->Save(bag, TRUE, TRUE), S_OK);
  const Entry expected[] = {
      {L"Color", VT_I4, 0x336699}, {L"Enabled", VT_BOOL, 0}, {L"Value", VT_R8, 12.25},
      {L"Max", VT_I4, 90},         {L"Min", VT_I4, -10},     {L"Speed", VT_R8, 2.5},
  };
  ExpectEntries(*bag, expected);
  ExpectBagAndStreamRestore(cls, "StepButtonVer01", d.get(), bag);
  bag->Release();

  auto* empty = new MemoryBag;
  Com<IDispatch> plain = CreateControl("StepButtonVer01");
  ASSERT_EQ(BagOf(plain)->Load(empty, nullptr), S_OK);
  EXPECT_EQ(Get(plain.get(), dispid("Max")), 1000);
  EXPECT_EQ(Get(plain.get(), dispid("BtnBorder")), 0);
  EXPECT_EQ(Get(plain.get(), dispid("BackColor")), 0x8000000F);
  empty->Release();
}

// The knob through a stream: what differs from the defaults comes back, and the shown
// value comes back without a glide.
TEST(Stream, KnobKeepsItsProperties) {
  const lib::ControlClass& cls = *lib::FindClass("VolumeButtonVer01");
  const auto dispid = [&](const char* name) { return lib::FindMember(cls, name)->dispid; };
  Com<IDispatch> d = CreateControl("VolumeButtonVer01");
  Com<IPersistStreamInit> p = d.As<IPersistStreamInit>(IID_IPersistStreamInit);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->InitNew(), S_OK);
  PutProperty(d.get(), dispid("IndColor"), I4(11));
  PutProperty(d.get(), dispid("StartPos"), R8(2.5));
  PutProperty(d.get(), dispid("Value"), I4(30));
  ASSERT_TRUE(PumpUntil([&] { return Get(d.get(), dispid("Value")) == 30; }, 5000));
  Com<IStream> stream = NewStream();
  ASSERT_EQ(p->Save(stream.get(), TRUE), S_OK);
  Rewind(stream.get());
  Com<IDispatch> restored = CreateControl("VolumeButtonVer01");
  ASSERT_EQ(restored.As<IPersistStreamInit>(IID_IPersistStreamInit)->Load(stream.get()), S_OK);
  EXPECT_EQ(Get(restored.get(), dispid("IndColor")), 11);
  EXPECT_EQ(Get(restored.get(), dispid("StartPos")), 2.5);
  EXPECT_EQ(Get(restored.get(), dispid("Value")), 30);
  EXPECT_EQ(Get(restored.get(), dispid("Max")), 1000);
}

// The level meter bar writes its "var" keys, each only where it differs from its
// default, in its order with their types; bags and streams restore it, and an empty bag
// restores the defaults.
TEST(PropertyBag, LevelMeterSavesItsVarKeysInOrderAndRestores) {
  const lib::ControlClass& cls = *lib::FindClass("AmpBar");
  const auto dispid = [&](const char* name) { return lib::FindMember(cls, name)->dispid; };
  Com<IDispatch> d = CreateControl("AmpBar");
  ASSERT_EQ(BagOf(d)->InitNew(), S_OK);
  PutProperty(d.get(), dispid("Orientation"), I4(1));
  PutProperty(d.get(), dispid("Speed"), R8(100));  // the glide ends on its first tick
  PutProperty(d.get(), dispid("TickWidth"), I4(3));
  PutProperty(d.get(), dispid("TickBackColor"), I4(0x202020));
  PutProperty(d.get(), dispid("Min"), I4(-10));
  PutProperty(d.get(), dispid("Value"), I4(-10));
  ASSERT_TRUE(PumpUntil([&] { return Get(d.get(), dispid("Value")) == -10; }, 5000));

  auto* bag = new MemoryBag;
  ASSERT_EQ(BagOf(d)->Save(bag, TRUE, TRUE), S_OK);
  const Entry expected[] = {
      {L"varVal", VT_I4, -10},   {L"varBkTickColor", VT_I4, 0x202020},
      {L"varTickW", VT_I4, 3},   {L"varMin", VT_I4, -10},
      {L"varSpeed", VT_R8, 100}, {L"varOri", VT_I4, 1},
  };
  ExpectEntries(*bag, expected);
  ExpectBagAndStreamRestore(cls, "AmpBar", d.get(), bag);
  bag->Release();

  auto* empty = new MemoryBag;
  Com<IDispatch> from_empty = CreateControl("AmpBar");
  ASSERT_EQ(BagOf(from_empty)->Load(empty, nullptr), S_OK);
  Com<IDispatch> fresh = CreateControl("AmpBar");
  ASSERT_EQ(BagOf(fresh)->InitNew(), S_OK);
  ExpectSameProperties(cls, from_empty.get(), fresh.get());
  empty->Release();
}

// The lamp writes its "var" keys in its order with their types, each only where it
// differs from the key's default (which differ from a new control's for the core and the
// speed); bags and streams restore it, and a bag without the core and the speed gives the
// keys' 25 and 2.
TEST(PropertyBag, LampSavesItsVarKeysInOrderAndRestores) {
  const lib::ControlClass& cls = *lib::FindClass("CMU");
  const auto dispid = [&](const char* name) { return lib::FindMember(cls, name)->dispid; };
  Com<IDispatch> d = CreateControl("CMU");
  ASSERT_EQ(BagOf(d)->InitNew(), S_OK);
  PutProperty(d.get(), dispid("Speed"), R8(100));  // the glide ends on its first tick
  PutProperty(d.get(), dispid("BackColor"), I4(0x202020));
  PutProperty(d.get(), dispid("Min"), I4(-10));
  PutProperty(d.get(), dispid("ColorTransformPercent"), I4(25));
  PutProperty(d.get(), dispid("Value"), I4(-10));
  ASSERT_TRUE(PumpUntil([&] { return Get(d.get(), dispid("Value")) == -10; }, 5000));

  auto* bag = new MemoryBag;
  ASSERT_EQ(BagOf(d)->Save(bag, TRUE, TRUE), S_OK);
  const Entry expected[] = {
      {L"varVal", VT_I4, -10},
      {L"varBkColor", VT_I4, 0x202020},
      {L"varMin", VT_I4, -10},
      {L"varSpeed", VT_R8, 100},
  };
  ExpectEntries(*bag, expected);
  ExpectBagAndStreamRestore(cls, "CMU", d.get(), bag);
  bag->Release();

  auto* empty = new MemoryBag;
  Com<IDispatch> from_empty = CreateControl("CMU");
  ASSERT_EQ(BagOf(from_empty)->Load(empty, nullptr), S_OK);
  EXPECT_EQ(Get(from_empty.get(), dispid("ColorTransformPercent")), 25);
  EXPECT_EQ(Get(from_empty.get(), dispid("Speed")), 2);
  EXPECT_EQ(Get(from_empty.get(), dispid("Value")), 100);
  EXPECT_EQ(Get(from_empty.get(), dispid("Color")), 0xFF);
  empty->Release();
}

// Streams that do not hold a control's properties: refused, the control untouched.
TEST(Stream, ABadStreamIsRefused) {
  const std::string good_text = "Max = I4 5\n";
  auto header = [](const char* signature, std::uint32_t version, std::uint32_t count) {
    std::string h(signature, 4);
    h.append(reinterpret_cast<const char*>(&version), 4);
    h.append(reinterpret_cast<const char*>(&count), 4);
    return h;
  };
  const std::string cases[] = {
      "",                                          // empty
      "QBX",                                       // cut short
      header("XXXX", 1, 11) + good_text,           // not ours
      header("QBXP", 2, 11) + good_text,           // a later version
      header("QBXP", 1, 40) + good_text,           // shorter than it says
      header("QBXP", 1, 0x7FFFFFFF),               // far too long
      header("QBXP", 1, 9) + "Max = I4\n",         // malformed entry
      header("QBXP", 1, 15) + "Max = R8 1e300\n",  // does not fit
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    Com<IDispatch> d = CreateControl("HorSliderVer01");
    PutProperty(d.get(), kHs1Max, I4(300));
    Com<IStream> stream = NewStream();
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    Rewind(stream.get());
    EXPECT_TRUE(FAILED(d.As<IPersistStreamInit>(IID_IPersistStreamInit)->Load(stream.get())));
    EXPECT_EQ(Get(d.get(), kHs1Max), 300);
  }
  // The well-formed one loads.
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  Com<IStream> stream = NewStream();
  const std::string bytes = header("QBXP", 1, 11) + good_text;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  Rewind(stream.get());
  EXPECT_EQ(d.As<IPersistStreamInit>(IID_IPersistStreamInit)->Load(stream.get()), S_OK);
  EXPECT_EQ(Get(d.get(), kHs1Max), 5);
}

// Every cut and every changed byte of a good stream: each load either succeeds or is
// refused with the control untouched; none brings the process down.
TEST(Stream, EveryCutOrChangedByteIsSafe) {
  Com<IDispatch> source = CreateControl("HorSliderVer01");
  PutProperty(source.get(), kHs1Max, I4(200));
  PutProperty(source.get(), kHs1Speed, R8(7.25));
  PutProperty(source.get(), kHs1Enabled, Bool(false));
  Com<IStream> saved = NewStream();
  ASSERT_EQ(source.As<IPersistStreamInit>(IID_IPersistStreamInit)->Save(saved.get(), TRUE), S_OK);
  STATSTG stat{};
  saved->Stat(&stat, STATFLAG_NONAME);
  std::string good(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
  Rewind(saved.get());
  ULONG got = 0;
  saved->Read(good.data(), static_cast<ULONG>(good.size()), &got);
  ASSERT_EQ(got, good.size());

  std::vector<std::string> variants;
  for (std::size_t n = 0; n < good.size(); ++n) variants.push_back(good.substr(0, n));
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (unsigned char x : {0x01, 0x80, 0xFF}) {
      std::string v = good;
      v[i] = static_cast<char>(v[i] ^ x);
      variants.push_back(v);
    }
  }
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  Com<IPersistStreamInit> p = d.As<IPersistStreamInit>(IID_IPersistStreamInit);
  int loaded = 0;
  for (const std::string& bytes : variants) {
    PutProperty(d.get(), kHs1Max, I4(300));
    Com<IStream> stream = NewStream();
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    Rewind(stream.get());
    if (SUCCEEDED(p->Load(stream.get()))) {
      ++loaded;
    } else {
      EXPECT_EQ(Get(d.get(), kHs1Max), 300);
    }
  }
  EXPECT_GT(loaded, 0);  // some changes still read as properties (another digit, say)
}

}  // namespace
}  // namespace qbx::wintest
