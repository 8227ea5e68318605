// The controls as automation objects: defaults through IDispatch and through the
// vtable, a glide that runs from the message loop, events with by-reference arguments,
// property-change notices, and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/windows/WinTestSupport.h"

namespace qbx::wintest {

// _HorSliderVer01 as an early-bound caller declares it, in the interface's slot order.
// Outside the anonymous namespace: the compiler must not take it for a type that no
// object of this program can have.
struct IHorSliderVer01 : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(LONG* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Max(LONG* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Min(LONG* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Speed(double* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SliderSize(LONG* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SliderSize(LONG* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Border(LONG* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Downed(VARIANT_BOOL* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Value(LONG* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Max(LONG* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Min(LONG* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Speed(double* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Border(LONG* v) = 0;
};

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

constexpr DISPID kValueChange = 1;
constexpr DISPID kMouseDown = 2;

// An event sink and a property-change sink connected to a control for one test, and
// disconnected and released at its end.
struct Listening {
  Listening(IDispatch* control, const GUID& event_iid)
      : control(control),
        events(event_iid),
        sink(new EventSink(event_iid)),
        notices(new NoticeSink),
        sink_cookie(Connect(control, event_iid, sink)),
        notice_cookie(Connect(control, IID_IPropertyNotifySink, notices)) {}
  ~Listening() {
    Disconnect(control, events, sink_cookie);
    Disconnect(control, IID_IPropertyNotifySink, notice_cookie);
    sink->Release();
    notices->Release();
  }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

  IDispatch* control;
  GUID events;
  EventSink* sink;
  NoticeSink* notices;
  DWORD sink_cookie, notice_cookie;
};

double Number(const VARIANT& v) {
  VARIANT c;
  VariantInit(&c);
  if (FAILED(VariantChangeType(&c, const_cast<VARIANT*>(&v), 0, VT_R8))) return NAN;
  return V_R8(&c);
}

struct DefaultCase {
  const char* control;
  const char* property;
  VARTYPE type;
  double value;
};

// What a new control of each class answers, as the controls' fields give it.
constexpr DefaultCase kDefaults[] = {
    {"HorSliderVer01", "Enabled", VT_BOOL, -1},
    {"HorSliderVer01", "Value", VT_I4, 0},
    {"HorSliderVer01", "Max", VT_I4, 100},
    {"HorSliderVer01", "Min", VT_I4, 0},
    {"HorSliderVer01", "Speed", VT_R8, 2},
    {"HorSliderVer01", "BorderColor", VT_UI4, 0},
    {"HorSliderVer01", "BackColor", VT_UI4, 0x8000000F},
    {"HorSliderVer01", "SliderSize", VT_I4, 0},
    {"HorSliderVer01", "Border", VT_I4, 2},
    {"VertSliderVer01", "Enabled", VT_BOOL, -1},
    {"VertSliderVer01", "SliderSize", VT_I4, 0},
    {"VertSliderVer01", "Downed", VT_BOOL, -1},
    {"VertSliderVer01", "Value", VT_I4, 0},
    {"VertSliderVer01", "Max", VT_I4, 100},
    {"VertSliderVer01", "Min", VT_I4, 0},
    {"VertSliderVer01", "Speed", VT_R8, 2},
    {"VertSliderVer01", "BorderColor", VT_UI4, 0},
    {"VertSliderVer01", "BackColor", VT_UI4, 0x8000000F},
    {"VertSliderVer01", "Border", VT_I4, 2},
    {"HorSliderVer02", "Enabled", VT_BOOL, -1},
    {"HorSliderVer02", "Value", VT_I4, 0},
    {"HorSliderVer02", "Max", VT_I4, 100},
    {"HorSliderVer02", "Min", VT_I4, 0},
    {"HorSliderVer02", "Speed", VT_R8, 2},
    {"HorSliderVer02", "BorderColor", VT_UI4, 0},
    {"HorSliderVer02", "BackColor", VT_UI4, 0x8000000F},
    {"HorSliderVer02", "Border", VT_I4, 2},
    {"HorSliderVer02", "SliderBackColor", VT_UI4, 0x80000005},
    {"VertSliderVer02", "Enabled", VT_BOOL, -1},
    {"VertSliderVer02", "Value", VT_I4, 0},
    {"VertSliderVer02", "Max", VT_I4, 100},
    {"VertSliderVer02", "Min", VT_I4, 0},
    {"VertSliderVer02", "Speed", VT_R8, 2},
    {"VertSliderVer02", "BorderColor", VT_UI4, 0},
    {"VertSliderVer02", "BackColor", VT_UI4, 0x8000000F},
    {"VertSliderVer02", "SliderBackColor", VT_UI4, 0x80000005},
    {"VertSliderVer02", "Border", VT_I4, 2},
    {"VolumeButtonVer02", "Enabled", VT_BOOL, -1},
    {"VolumeButtonVer02", "Value", VT_I4, 0},
    {"VolumeButtonVer02", "Max", VT_I4, 100},
    {"VolumeButtonVer02", "Min", VT_I4, 0},
    {"VolumeButtonVer02", "Style", VT_I4, 0},
    {"VolumeButtonVer02", "Speed", VT_R8, 2},
    {"PlayButtonsVer01", "BtnBorder", VT_I4, 0},
    {"PlayButtonsVer01", "PlayBtnEnable", VT_BOOL, -1},
    {"PlayButtonsVer01", "StopBtnEnable", VT_BOOL, -1},
    {"PlayButtonsVer01", "NextBtnEnable", VT_BOOL, -1},
    {"PlayButtonsVer01", "RecordBtnEnable", VT_BOOL, -1},
    {"PlayButtonsVer01", "PreviousBtnEnable", VT_BOOL, -1},
    {"VolumeButtonVer01", "Enabled", VT_BOOL, -1},
    {"VolumeButtonVer01", "StartPos", VT_R8, 4.188786666666666},
    {"VolumeButtonVer01", "BtnBorder", VT_I4, 0},
    {"VolumeButtonVer01", "IndColor", VT_I4, 2},
    {"VolumeButtonVer01", "Max", VT_I4, 1000},
    {"VolumeButtonVer01", "Min", VT_I4, 0},
    {"VolumeButtonVer01", "Speed", VT_R8, 1},
    {"VolumeButtonVer01", "Value", VT_I4, 0},
    {"AmpBar", "Style", VT_I4, 0},
    {"AmpBar", "Orientation", VT_I4, 0},
    {"AmpBar", "Speed", VT_R8, 2},
    {"AmpBar", "Value", VT_I4, 100},
    {"AmpBar", "Border", VT_I4, 0},
    {"AmpBar", "Max", VT_I4, 100},
    {"AmpBar", "Min", VT_I4, 0},
    {"AmpBar", "PickColor", VT_UI4, 0xFF},
    {"AmpBar", "TickInterval", VT_I4, 1},
    {"AmpBar", "TickWidth", VT_I4, 2},
    {"AmpBar", "BackColor", VT_UI4, 0},
    {"AmpBar", "TickBackColor", VT_UI4, 0x80000010},
    {"AmpBar", "TickColor", VT_UI4, 0xFFFF00},
    {"AmpBar", "BorderColor", VT_UI4, 0},
    {"AmpBar", "PickWidth", VT_I4, 25},
    {"StepButtonVer01", "Enabled", VT_BOOL, -1},
    {"StepButtonVer01", "BtnBorder", VT_I4, 1},
    {"StepButtonVer01", "BackColor", VT_UI4, 0x8000000F},
    {"StepButtonVer01", "Max", VT_I4, 100},
    {"StepButtonVer01", "Min", VT_I4, 0},
    {"StepButtonVer01", "Speed", VT_R8, 1},
    {"StepButtonVer01", "Value", VT_R8, 0},
    {"CMU", "ColorTransformPercent", VT_I2, 20},
    {"CMU", "Speed", VT_R8, 4},
    {"CMU", "Value", VT_I4, 100},
    {"CMU", "Max", VT_I4, 100},
    {"CMU", "Min", VT_I4, 0},
    {"CMU", "Color", VT_UI4, 0xFF},
    {"CMU", "BackColor", VT_UI4, 0},
};

// A new control, as its container makes it: created, then InitNew.
Com<IDispatch> NewControl(const char* name) {
  Com<IDispatch> d = CreateControl(name);
  Com<IPersistStreamInit> persist =
      d ? d.As<IPersistStreamInit>(IID_IPersistStreamInit) : Com<IPersistStreamInit>();
  if (!persist || persist->InitNew() != S_OK) return {};
  return d;
}

TEST(Automation, DefaultsOfEveryBuiltControlThroughIDispatch) {
  for (const DefaultCase& c : kDefaults) {
    SCOPED_TRACE(std::string(c.control) + "." + c.property);
    Com<IDispatch> d = NewControl(c.control);
    ASSERT_TRUE(d);
    // The name leads to the DISPID of the interface description.
    std::wstring name(c.property, c.property + strlen(c.property));
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    ASSERT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, lib::FindMember(*lib::FindClass(c.control), c.property)->dispid);
    VARIANT v;
    ASSERT_EQ(GetProperty(d.get(), id, v), S_OK);
    EXPECT_EQ(V_VT(&v), c.type);
    EXPECT_EQ(Number(v), c.value);
  }
}

// The transport pad and the level meter bar do not run their InitProperties from
// Initialize: until InitNew (or a load), every property reads 0 (the pad's five flags
// False).
TEST(Automation, PropertiesAreZeroBeforeInitNewWhereInitializeSetsNothing) {
  for (const char* name : {"PlayButtonsVer01", "AmpBar"}) {
    SCOPED_TRACE(name);
    const lib::ControlClass& cls = *lib::FindClass(name);
    Com<IDispatch> d = CreateControl(name);
    ASSERT_TRUE(d);
    for (const lib::Member& m : cls.members) {
      SCOPED_TRACE(std::string(m.name));
      VARIANT v;
      ASSERT_EQ(GetProperty(d.get(), m.dispid, v), S_OK);
      EXPECT_EQ(Number(v), 0);
    }
  }
}

// The level indicators glide from the message loop without an event (the level meter
// bar under its 10 ms timer, the lamp under its 1 ms one): the put only sets the target,
// and the end of the glide sends one notice of Value.
TEST(Automation, LevelIndicatorsGlideWithoutEventsAndEndWithTheirNotice) {
  struct Case {
    const char* control;
    LONG target;
  };
  for (const Case& c : {Case{"AmpBar", 40}, Case{"CMU", 10}}) {
    SCOPED_TRACE(c.control);
    Com<IDispatch> d = NewControl(c.control);
    ASSERT_TRUE(d);
    const lib::ControlClass& cls = *lib::FindClass(c.control);
    const DISPID value = lib::FindMember(cls, "Value")->dispid;
    Listening listening(d.get(), lib::ToIid(cls.event_iid));
    ASSERT_NE(listening.sink_cookie, 0u);
    ASSERT_NE(listening.notice_cookie, 0u);
    ASSERT_EQ(PutProperty(d.get(), value, I4(c.target)), S_OK);
    VARIANT v;
    GetProperty(d.get(), value, v);
    EXPECT_EQ(V_I4(&v), 100) << "the put only sets the target";
    ASSERT_TRUE(PumpUntil([&] { return !listening.notices->changed.empty(); }, 10000));
    PumpFor(100);
    GetProperty(d.get(), value, v);
    EXPECT_EQ(V_I4(&v), c.target);
    EXPECT_EQ(listening.notices->changed, std::vector<DISPID>{value});
    EXPECT_TRUE(listening.sink->calls.empty());
  }
}

// The lamp's core crosses the interface as a 16-bit integer, held to 0..100 by the put.
TEST(Automation, LampCoreIsA16BitIntegerHeldByItsPut) {
  Com<IDispatch> d = NewControl("CMU");
  ASSERT_TRUE(d);
  const DISPID core = lib::FindMember(*lib::FindClass("CMU"), "ColorTransformPercent")->dispid;
  ASSERT_EQ(PutProperty(d.get(), core, I4(150)), S_OK);
  VARIANT v;
  ASSERT_EQ(GetProperty(d.get(), core, v), S_OK);
  EXPECT_EQ(V_VT(&v), VT_I2);
  EXPECT_EQ(V_I2(&v), 100);
}

TEST(Automation, HorSliderVer01ThroughTheVtable) {
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  Com<IHorSliderVer01> s = d.As<IHorSliderVer01>(lib::ToIid(lib::FindClass("HorSliderVer01")->iid));
  ASSERT_TRUE(s);
  VARIANT_BOOL enabled = 0;
  LONG value = -1, max = 0, min = -1, size = -1, border = 0;
  double speed = 0;
  OLE_COLOR border_color = 1, back_color = 0;
  ASSERT_EQ(s->get_Enabled(&enabled), S_OK);
  ASSERT_EQ(s->get_Value(&value), S_OK);
  ASSERT_EQ(s->get_Max(&max), S_OK);
  ASSERT_EQ(s->get_Min(&min), S_OK);
  ASSERT_EQ(s->get_Speed(&speed), S_OK);
  ASSERT_EQ(s->get_BorderColor(&border_color), S_OK);
  ASSERT_EQ(s->get_BackColor(&back_color), S_OK);
  ASSERT_EQ(s->get_SliderSize(&size), S_OK);
  ASSERT_EQ(s->get_Border(&border), S_OK);
  EXPECT_EQ(enabled, VARIANT_TRUE);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(max, 100);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(speed, 2.0);
  EXPECT_EQ(border_color, 0u);
  EXPECT_EQ(back_color, 0x8000000Fu);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(border, 2);

  // Puts take their value by reference and the gets see it.
  LONG new_max = 400;
  double new_speed = 250;  // the Speed put holds it to 100
  OLE_COLOR red = 0x0000FF;
  ASSERT_EQ(s->put_Max(&new_max), S_OK);
  ASSERT_EQ(s->put_Speed(&new_speed), S_OK);
  ASSERT_EQ(s->put_BackColor(&red), S_OK);
  s->get_Max(&max);
  s->get_Speed(&speed);
  s->get_BackColor(&back_color);
  EXPECT_EQ(max, 400);
  EXPECT_EQ(speed, 100.0);
  EXPECT_EQ(back_color, 0x0000FFu);
  double negative = -3;
  s->put_Speed(&negative);
  s->get_Speed(&speed);
  EXPECT_EQ(speed, 0.0);
  EXPECT_EQ(s->get_Value(nullptr), E_POINTER);
  // Downed is a put alone: the late-bound get does not exist.
  VARIANT_BOOL downed = VARIANT_FALSE;
  EXPECT_EQ(s->put_Downed(&downed), S_OK);
  VARIANT v;
  EXPECT_EQ(GetProperty(d.get(), kHs1Downed, v), DISP_E_MEMBERNOTFOUND);
}

TEST(Automation, LateBoundPutsConvertAndCheckTheirArgument) {
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  VARIANT v;
  EXPECT_EQ(PutProperty(d.get(), kHs1Speed, R8(250)), S_OK);
  GetProperty(d.get(), kHs1Speed, v);
  EXPECT_EQ(V_R8(&v), 100.0);
  EXPECT_EQ(PutProperty(d.get(), kHs1Speed, R8(NAN)), S_OK);
  GetProperty(d.get(), kHs1Speed, v);
  EXPECT_EQ(V_R8(&v), 0.0);
  // Integers round half to even; colours keep a negative 32-bit integer's bits.
  EXPECT_EQ(PutProperty(d.get(), kHs1Max, R8(2.5)), S_OK);
  GetProperty(d.get(), kHs1Max, v);
  EXPECT_EQ(V_I4(&v), 2);
  EXPECT_EQ(PutProperty(d.get(), kHs1BorderColor, I4(static_cast<LONG>(0x80000010))), S_OK);
  GetProperty(d.get(), kHs1BorderColor, v);
  EXPECT_EQ(V_UI4(&v), 0x80000010u);
  // A value by reference is read through its reference.
  VARIANT target = I4(77);
  EXPECT_EQ(PutPropertyByRef(d.get(), kHs1Min, target), S_OK);
  GetProperty(d.get(), kHs1Min, v);
  EXPECT_EQ(V_I4(&v), 77);
  // What does not fit or convert is refused and changes nothing.
  EXPECT_EQ(PutProperty(d.get(), kHs1Max, R8(3e9)), DISP_E_OVERFLOW);
  VARIANT text;
  VariantInit(&text);
  V_VT(&text) = VT_BSTR;
  V_BSTR(&text) = SysAllocString(L"not a number");
  EXPECT_EQ(PutProperty(d.get(), kHs1Max, text), DISP_E_TYPEMISMATCH);
  VariantClear(&text);
  GetProperty(d.get(), kHs1Max, v);
  EXPECT_EQ(V_I4(&v), 2);
  // Calls that name nothing of the interface, or pass the wrong arguments.
  EXPECT_EQ(GetProperty(d.get(), 0x68030055, v), DISP_E_MEMBERNOTFOUND);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(d->Invoke(kHs1Max, IID_NULL, 0, DISPATCH_PROPERTYPUT, &none, nullptr, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(d->Invoke(kHs1Max, IID_IDispatch, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
  wchar_t unknown[] = L"NoSuchProperty";
  LPOLESTR names[] = {unknown};
  DISPID id = 0;
  EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

// Value = 50 glides from 0 by 2 a tick: 25 steps and the end, each with its
// ValueChange, then one notice of Value; all from the thread's message loop.
TEST(Automation, GlideRunsFromTheMessageLoop) {
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  const GUID events = lib::ToIid(lib::FindClass("HorSliderVer01")->event_iid);
  Listening listening(d.get(), events);
  ASSERT_NE(listening.sink_cookie, 0u);
  ASSERT_NE(listening.notice_cookie, 0u);
  EventSink* sink = listening.sink;
  NoticeSink* notices = listening.notices;
  ASSERT_EQ(PutProperty(d.get(), kHs1Value, I4(50)), S_OK);
  VARIANT v;
  GetProperty(d.get(), kHs1Value, v);
  EXPECT_EQ(V_I4(&v), 0) << "the put only sets the target";
  ASSERT_TRUE(PumpUntil([&] { return !notices->changed.empty(); }, 10000));
  PumpFor(100);  // nothing comes after the end
  ASSERT_EQ(sink->Count(kValueChange), 26u);
  for (std::size_t i = 0; i < sink->calls.size(); ++i) {
    const EventSink::Call& call = sink->calls[i];
    EXPECT_EQ(call.id, kValueChange);
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(call.types[0], VT_I4 | VT_BYREF);
    EXPECT_EQ(V_I4(&call.args[0]), std::min<LONG>(2 * static_cast<LONG>(i + 1), 50));
  }
  EXPECT_EQ(notices->changed, std::vector<DISPID>{kHs1Value});
  GetProperty(d.get(), kHs1Value, v);
  EXPECT_EQ(V_I4(&v), 50);
}

// The knob's glide from the message loop: Value = 500 takes 50 steps of 10 and one tick
// more at the target, each with its ValueChange (id 5), and never a notice.
TEST(Automation, KnobGlidesWithoutANotice) {
  const lib::ControlClass& cls = *lib::FindClass("VolumeButtonVer01");
  const DISPID value = lib::FindMember(cls, "Value")->dispid;
  Com<IDispatch> d = NewControl("VolumeButtonVer01");
  ASSERT_TRUE(d);
  const GUID events = lib::ToIid(cls.event_iid);
  Listening listening(d.get(), events);
  ASSERT_NE(listening.sink_cookie, 0u);
  ASSERT_NE(listening.notice_cookie, 0u);
  EventSink* sink = listening.sink;
  NoticeSink* notices = listening.notices;
  ASSERT_EQ(PutProperty(d.get(), value, I4(500)), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return sink->Count(5) >= 51; }, 10000));
  PumpFor(100);  // the timer has stopped
  ASSERT_EQ(sink->Count(5), 51u);
  for (std::size_t i = 0; i < sink->calls.size(); ++i) {
    EXPECT_EQ(sink->calls[i].types[0], VT_I4 | VT_BYREF);
    EXPECT_EQ(V_I4(&sink->calls[i].args[0]), std::min<LONG>(10 * static_cast<LONG>(i + 1), 500));
  }
  EXPECT_TRUE(notices->changed.empty());
}

// A ValueChange handler that assigns to its argument changes the shown value; two
// sinks both hear each event.
TEST(Automation, ASinkThatAssignsChangesTheValue) {
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  const GUID events = lib::ToIid(lib::FindClass("HorSliderVer01")->event_iid);
  auto* sink = new EventSink(events);
  auto* other = new EventSink(events);
  sink->handler = [](DISPID id, std::vector<VARIANT*>& args) {
    if (id == kValueChange && *V_I4REF(args[0]) == 2) *V_I4REF(args[0]) = 40;
  };
  Connect(d.get(), events, sink);
  Connect(d.get(), events, other);
  ASSERT_EQ(PutProperty(d.get(), kHs1Value, I4(50)), S_OK);
  // 2 became 40; then 42, 44, 46, 48, 50 and the end: 7 events.
  ASSERT_TRUE(PumpUntil([&] { return sink->Count(kValueChange) >= 7; }, 10000));
  PumpFor(100);
  EXPECT_EQ(sink->Count(kValueChange), 7u);
  VARIANT v;
  GetProperty(d.get(), kHs1Value, v);
  EXPECT_EQ(V_I4(&v), 50);
  ASSERT_EQ(other->calls.size(), sink->calls.size());
  EXPECT_EQ(V_I4(&other->calls[0].args[0]), 40) << "the second sink sees the assignment";
  EXPECT_EQ(V_I4(&other->calls[1].args[0]), 42);
  sink->Release();
  other->Release();
}

// Connection points: Advise refuses what is no sink and a wrong cookie; enumeration
// lists the connections.
TEST(Automation, ConnectionPoints) {
  Com<IDispatch> d = CreateControl("VolumeButtonVer02");
  const GUID events = lib::ToIid(lib::FindClass("VolumeButtonVer02")->event_iid);
  Com<IConnectionPointContainer> cpc =
      d.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
  Com<IConnectionPoint> cp;
  ASSERT_EQ(cpc->FindConnectionPoint(events, cp.out()), S_OK);
  Com<IConnectionPoint> none;
  EXPECT_EQ(cpc->FindConnectionPoint(IID_IDispatch, none.out()), CONNECT_E_NOCONNECTION);
  IID iid{};
  EXPECT_EQ(cp->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, events);
  DWORD cookie = 0;
  auto* notices = new NoticeSink;  // no IDispatch: not an event sink
  EXPECT_EQ(cp->Advise(notices, &cookie), CONNECT_E_CANNOTCONNECT);
  notices->Release();
  EXPECT_EQ(cp->Advise(nullptr, &cookie), E_POINTER);
  auto* sink = new EventSink(events);
  ASSERT_EQ(cp->Advise(sink, &cookie), S_OK);
  Com<IEnumConnections> list;
  ASSERT_EQ(cp->EnumConnections(list.out()), S_OK);
  CONNECTDATA data[2] = {};
  ULONG n = 0;
  EXPECT_EQ(list->Next(2, data, &n), S_FALSE);
  ASSERT_EQ(n, 1u);
  EXPECT_EQ(data[0].dwCookie, cookie);
  data[0].pUnk->Release();
  EXPECT_EQ(cp->Unadvise(cookie + 1), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(cp->Unadvise(cookie), S_OK);
  EXPECT_EQ(cp->Unadvise(cookie), CONNECT_E_NOCONNECTION);
  sink->Release();
}

// The system's own dispatcher, driven by the type library, calls each control's vtable
// and gets what the control's IDispatch answers: the type library and the vtables agree,
// slot for slot, for every class the library creates.
TEST(Automation, TheTypeLibraryDescribesTheVtableOfEveryBuiltControl) {
  for (const lib::ControlClass& cls : lib::ClassTable()) {
    if (!IsBuilt(cls.name)) continue;
    SCOPED_TRACE(std::string(cls.name));
    Com<IDispatch> d = CreateControl(cls.name);
    Com<IUnknown> dual = d.As<IUnknown>(lib::ToIid(cls.iid));
    Com<ITypeInfo> dispatch;
    ASSERT_EQ(d->GetTypeInfo(0, 0, dispatch.out()), S_OK);
    HREFTYPE ref = 0;
    ASSERT_EQ(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
    Com<ITypeInfo> vtable;
    ASSERT_EQ(dispatch->GetRefTypeInfo(ref, vtable.out()), S_OK);
    for (const lib::Slot& slot : cls.slots) {
      const lib::Member& m = *lib::FindMember(cls, slot.member);
      SCOPED_TRACE(std::string(m.name));
      if (slot.access == lib::Access::Get) {
        VARIANT by_table, by_dispatch;
        VariantInit(&by_table);
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        ASSERT_EQ(DispInvoke(dual.get(), vtable.get(), m.dispid, DISPATCH_PROPERTYGET, &none,
                             &by_table, nullptr, nullptr),
                  S_OK);
        ASSERT_EQ(GetProperty(d.get(), m.dispid, by_dispatch), S_OK);
        EXPECT_EQ(Number(by_table), Number(by_dispatch));
      } else if (slot.access == lib::Access::Put && m.name != "Value") {
        // A value of the property's type (by reference, so exactly that type) that no
        // control holds at creation.
        VARIANT value = m.type == lib::Type::Bool ? Bool(false)
                        : m.type == lib::Type::R8 ? R8(1.5)
                                                  : I4(1);
        if (m.type == lib::Type::I2) {
          V_VT(&value) = VT_I2;
          V_I2(&value) = 1;
        }
        if (m.type == lib::Type::Color) {
          V_VT(&value) = VT_UI4;
          V_UI4(&value) = 0x123456;
        }
        VARIANT arg;
        VariantInit(&arg);
        V_VT(&arg) = static_cast<VARTYPE>(V_VT(&value) | VT_BYREF);
        V_BYREF(&arg) = &value.lVal;
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS p{&arg, &named, 1, 1};
        ASSERT_EQ(DispInvoke(dual.get(), vtable.get(), m.dispid, DISPATCH_PROPERTYPUT, &p, nullptr,
                             nullptr, nullptr),
                  S_OK);
        VARIANT now;
        if (GetProperty(d.get(), m.dispid, now) == S_OK) {
          EXPECT_EQ(Number(now), Number(value));
        }
      } else if (slot.access == lib::Access::Call) {
        // A method: no arguments, no result, through the vtable and through IDispatch.
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        EXPECT_EQ(DispInvoke(dual.get(), vtable.get(), m.dispid, DISPATCH_METHOD, &none, nullptr,
                             nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(
            d->Invoke(m.dispid, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            S_OK);
      }
    }
  }
}

// A sink that releases the last reference to the control inside an event does not
// bring the control down under itself.
TEST(Automation, ASinkMayReleaseTheControlInsideAnEvent) {
  Com<IDispatch> d = CreateControl("HorSliderVer01");
  const GUID events = lib::ToIid(lib::FindClass("HorSliderVer01")->event_iid);
  auto* sink = new EventSink(events);
  IDispatch* raw = d.get();
  raw->AddRef();
  d.reset();
  bool released = false;
  sink->handler = [&](DISPID, std::vector<VARIANT*>&) {
    if (!released) {
      released = true;
      raw->Release();
    }
  };
  Connect(raw, events, sink);
  PutProperty(raw, kHs1Value, I4(10));
  ASSERT_TRUE(PumpUntil([&] { return released; }, 5000));
  PumpFor(200);  // the object is gone and its timer with it
  EXPECT_EQ(TheLibrary().can_unload_now(), S_OK);
  sink->Release();
}

}  // namespace
}  // namespace qbx::wintest
