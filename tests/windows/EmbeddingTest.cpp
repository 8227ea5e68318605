// The controls inside Wine's own ActiveX container (the AtlAxWin window class of atl.dll):
// in place as windows of the size each control decides, showing the same pixels as the
// portable controls on the headless host with the platform's system colours, driven by
// the mouse, gliding from the container's message loop, restored by the container, and
// let go of completely when the container goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "buttons/PlayButtonsVer01.h"
#include "buttons/StepButtonVer01.h"
#include "buttons/VolumeButtonVer01.h"
#include "common/HeadlessHost.h"
#include "indicators/AmpBar.h"
#include "indicators/CMU.h"
#include "library/Classes.h"
#include "sliders/HorSliderVer01.h"
#include "sliders/HorSliderVer02.h"
#include "sliders/SliderCore.h"
#include "sliders/VertSliderVer01.h"
#include "sliders/VertSliderVer02.h"
#include "sliders/VolumeButtonVer02.h"
#include "tests/support/Controls.h"
#include "tests/windows/EmbedSupport.h"

namespace qbx::wintest {
namespace {

using lib::ControlClass;
using lib::FindClass;
using lib::ToIid;

constexpr DISPID kEventMouseDown = SliderBase::EventMouseDown;
constexpr DISPID kEventMouseMove = SliderBase::EventMouseMove;
constexpr DISPID kEventMouseUp = SliderBase::EventMouseUp;

Pixel PlatformColor(int index) { return PixelFromRgb(GetSysColor(index)); }

// The portable control of class T on a headless host with the platform's colours, sized
// by its container to w x h pixels as Wine's container does, then driven by script.
using Script = std::function<void(HeadlessHost&)>;
using Make = std::unique_ptr<Control> (*)(HostObject& host);
Pixels NativeMade(Make make, int w, int h, const Script& script = {}) {
  HeadlessHost host(&PlatformColor);
  host.Create(
      make, nullptr,
      std::pair{static_cast<float>(w * TwipsPerPixel), static_cast<float>(h * TwipsPerPixel)});
  if (script) script(host);
  return {host.surface().Width(), host.surface().Height(), host.surface().Pixels()};
}

template <class T>
Pixels Native(int w, int h, const Script& script = {}) {
  return NativeMade(
      [](HostObject& host) -> std::unique_ptr<Control> { return std::make_unique<T>(host); }, w, h,
      script);
}

template <class T>
std::vector<Pixel> NativeFace(int w, int h, const Script& script = {}) {
  return Native<T>(w, h, script).rgb;
}

// Where the first pixel of two faces differs, for the failure message.
std::string FirstDifference(const Pixels& shown, const std::vector<Pixel>& native, int width) {
  for (std::size_t i = 0; i < native.size() && i < shown.rgb.size(); ++i) {
    if (shown.rgb[i] != native[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "first at (%d, %d): window %06X, native %06X",
                    static_cast<int>(i) % width, static_cast<int>(i) / width,
                    static_cast<unsigned>(shown.rgb[i]), static_cast<unsigned>(native[i]));
      std::string rows = text;
      for (int y = 0; y < 2; ++y) {
        rows += "\nwindow:";
        for (int x = 0; x < width; ++x) {
          std::snprintf(text, sizeof text, " %06X",
                        static_cast<unsigned>(shown.rgb[y * width + x]));
          rows += text;
        }
        rows += "\nnative:";
        for (int x = 0; x < width; ++x) {
          std::snprintf(text, sizeof text, " %06X", static_cast<unsigned>(native[y * width + x]));
          rows += text;
        }
      }
      return rows;
    }
  }
  return "sizes differ";
}

#define EXPECT_FACE(window, native)                                                       \
  do {                                                                                    \
    const Pixels shown_ = Capture(window);                                                \
    const std::vector<Pixel>& native_ = (native);                                         \
    EXPECT_TRUE(shown_.rgb == native_) << FirstDifference(shown_, native_, shown_.width); \
  } while (0)

LONG GetLong(IDispatch* d, DISPID id) {
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(GetProperty(d, id, v), S_OK);
  VARIANT r;
  VariantInit(&r);
  VariantChangeType(&r, &v, 0, VT_I4);
  VariantClear(&v);
  return V_I4(&r);
}

// What a mouse event carried: Button, Shift, X and Y (twips).
struct MouseArgs {
  DISPID id;
  int button, shift;
  double x, y;
};

MouseArgs ArgsOf(const EventSink::Call& call) {
  MouseArgs m{call.id, 0, 0, 0, 0};
  auto number = [](const VARIANT& v) {
    VARIANT r;
    VariantInit(&r);
    VariantChangeType(&r, const_cast<VARIANT*>(&v), 0, VT_R8);
    return V_R8(&r);
  };
  if (call.args.size() == 4) {
    m.button = static_cast<int>(number(call.args[0]));
    m.shift = static_cast<int>(number(call.args[1]));
    m.x = number(call.args[2]);
    m.y = number(call.args[3]);
  }
  return m;
}

std::vector<MouseArgs> MouseEvents(const EventSink& sink) {
  std::vector<MouseArgs> out;
  for (const EventSink::Call& c : sink.calls)
    if (c.id == kEventMouseDown || c.id == kEventMouseMove || c.id == kEventMouseUp)
      out.push_back(ArgsOf(c));
  return out;
}

void ExpectMouse(const MouseArgs& got, const MouseArgs& want) {
  EXPECT_EQ(got.id, want.id);
  EXPECT_EQ(got.button, want.button) << "event " << want.id;
  EXPECT_EQ(got.shift, want.shift) << "event " << want.id;
  EXPECT_EQ(got.x, want.x) << "event " << want.id;
  EXPECT_EQ(got.y, want.y) << "event " << want.id;
}

class Embedding : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(RegisterLibrary(), S_OK);
    // The real pointer stays far from every test window, so that no move that the window
    // system makes up at its place reaches a control.
    SetCursorPos(1200, 1000);
  }

  // A control in the container, with an event sink connected to it directly (Wine's
  // container connects none).
  struct Embedded {
    std::unique_ptr<AxContainer> container;
    Com<IDispatch> control;
    EventSink* sink = nullptr;
    DWORD cookie = 0;
    GUID events{};
    HWND window = nullptr;
  };

  Embedded Embed(const wchar_t* name, int w, int h) {
    Embedded e;
    e.container = std::make_unique<AxContainer>(std::wstring(L"Quorbelantix.") + name, 0, 0, w, h);
    e.control = e.container->Control().As<IDispatch>(IID_IDispatch);
    e.window = e.container->ControlWindow();
    EXPECT_TRUE(e.control) << "the container holds no control";
    EXPECT_NE(e.window, nullptr) << "the control has no window";
    if (e.control) {
      const ControlClass* cls = FindClass(Narrow(name));
      e.events = ToIid(cls->event_iid);
      e.sink = new EventSink(e.events);
      e.cookie = Connect(e.control.get(), e.events, e.sink);
    }
    return e;
  }

  void Let(Embedded& e) {
    if (e.control && e.cookie) Disconnect(e.control.get(), e.events, e.cookie);
    e.control.reset();
    e.container.reset();
    if (e.sink) e.sink->Release();
    e.sink = nullptr;
  }
};

SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

// ---- In place, at the control's own size, with the native face ----------------------------

TEST_F(Embedding, NewSliderIsInPlaceAtItsOwnSizeWithTheNativeFace) {
  // The container asks for 100 x 40 pixels; the slider keeps the height of its thumb.
  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  ASSERT_NE(e.window, nullptr);
  EXPECT_EQ(GetParent(e.window), e.container->Host());
  const SIZE size = ClientSize(e.window);
  EXPECT_EQ(size.cx, 100);
  EXPECT_EQ(size.cy, 10);
  RECT r{};
  GetWindowRect(e.window, &r);
  EXPECT_EQ(r.right - r.left, 100) << "no frame around the control's window";
  EXPECT_TRUE(IsWindowVisible(e.window));
  EXPECT_FACE(e.window, NativeFace<HorSliderVer01>(100, 40));

  // The container's extent follows the control: 100 x 10 pixels in HIMETRIC.
  Com<IOleObject> ole = e.control.As<IOleObject>(IID_IOleObject);
  ASSERT_TRUE(ole);
  SIZEL extent{};
  EXPECT_EQ(ole->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
  EXPECT_EQ(extent.cx, 2646);
  EXPECT_EQ(extent.cy, 265);
  DWORD misc = 0;
  EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &misc), S_OK);
  EXPECT_EQ(misc, 0x20191u);
  Let(e);
}

// What the view object draws into a device context of the container's is the same face.
TEST_F(Embedding, ViewObjectDrawsTheSameFace) {
  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  Com<IViewObject2> view = e.control.As<IViewObject2>(IID_IViewObject2);
  ASSERT_TRUE(view);
  SIZEL extent{};
  EXPECT_EQ(view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent), S_OK);
  EXPECT_EQ(extent.cx, 2646);

  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, 100, -10, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  const RECTL bounds{0, 0, 100, 10};
  EXPECT_EQ(
      view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0),
      S_OK);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  std::vector<Pixel> drawn(p, p + 100 * 10);
  for (Pixel& px : drawn) px &= 0xFFFFFF;
  EXPECT_TRUE(drawn == NativeFace<HorSliderVer01>(100, 40));
  EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, nullptr, &bounds, nullptr,
                       nullptr, 0),
            E_INVALIDARG);
  EXPECT_EQ(
      view->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0),
      DV_E_DVASPECT);
  EXPECT_EQ(
      view->Draw(DVASPECT_CONTENT, 5, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0),
      DV_E_LINDEX);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
  Let(e);
}

// A container's view sink: counts the view changes it hears of.
class ViewSink : public IAdviseSink {
 public:
  virtual ~ViewSink() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IAdviseSink) return E_NOINTERFACE;
    *ppv = static_cast<IAdviseSink*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = --refs;
    if (n == 0) delete this;
    return n;
  }
  void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override {}
  void STDMETHODCALLTYPE OnViewChange(DWORD aspect, LONG) override {
    if (aspect == DVASPECT_CONTENT) ++changes;
  }
  void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
  void STDMETHODCALLTYPE OnSave() override {}
  void STDMETHODCALLTYPE OnClose() override {}
  ULONG refs = 1;
  int changes = 0;
};

// The view sink hears of each new face, and Close lets go of it.
TEST_F(Embedding, ViewSinkHearsOfNewFacesUntilClose) {
  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  Com<IViewObject2> view = e.control.As<IViewObject2>(IID_IViewObject2);
  ASSERT_TRUE(view);
  auto* sink = new ViewSink;
  ASSERT_EQ(view->SetAdvise(DVASPECT_CONTENT, 0, sink), S_OK);
  EXPECT_EQ(sink->changes, 0);
  ASSERT_EQ(PutProperty(e.control.get(), HorSliderVer01::DispidBorder, I4(abbRaised)), S_OK);
  EXPECT_EQ(sink->changes, 1);
  ASSERT_EQ(PutProperty(e.control.get(), HorSliderVer01::DispidSpeed, R8(5)), S_OK);
  EXPECT_EQ(sink->changes, 1) << "a put that draws nothing changes no view";
  Com<IOleObject> ole = e.control.As<IOleObject>(IID_IOleObject);
  EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_EQ(sink->refs, 1u) << "Close lets go of the view sink";
  sink->Release();
  Let(e);
}

// Every built control in the container asked for 149 x 149 pixels: its window takes the
// size that the control decides and shows the native face; a control with a Value shows
// it once a Value set by the container has glided there from the container's message loop.
// The level meter's cells fill 149 pixels exactly, so no control grows beyond the
// container's window, which would hide what lies beyond it.
TEST_F(Embedding, EveryControlTakesItsOwnSizeAndShowsItsFace) {
  constexpr int kAsk = 149;  // pixels
  for (const lib::BuiltClass& built : lib::BuiltClasses()) {
    const std::string name(built.name);
    SCOPED_TRACE(name);
    const std::wstring wide(name.begin(), name.end());
    Embedded e = Embed(wide.c_str(), kAsk, kAsk);
    if (!e.window) continue;
    const lib::Member* value = lib::FindMember(*FindClass(name), "Value");
    const Pixels native = NativeMade(built.create, kAsk, kAsk, [&](HeadlessHost& host) {
      if (!value) return;
      test_support::FindAccessor(built.accessors(), value->dispid)->put(*host.control(), 40);
      host.Advance(5000);
    });
    const SIZE size = ClientSize(e.window);
    EXPECT_EQ(size.cx, native.width);
    EXPECT_EQ(size.cy, native.height);
    if (value) {
      ASSERT_EQ(PutProperty(e.control.get(), value->dispid, I4(40)), S_OK);
      EXPECT_TRUE(PumpUntil([&] { return GetLong(e.control.get(), value->dispid) == 40; }, 5000));
    }
    PumpFor(50);
    EXPECT_FACE(e.window, native.rgb);
    Let(e);
  }
}

// A new size from the container is a request: the slider takes the width, keeps its
// height, and its window follows.
TEST_F(Embedding, ContainerResizeIsARequest) {
  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  e.container->Move(0, 0, 140, 60);
  PumpPending();
  const SIZE size = ClientSize(e.window);
  EXPECT_EQ(size.cx, 140);
  EXPECT_EQ(size.cy, 10);
  EXPECT_FACE(e.window, NativeFace<HorSliderVer01>(140, 60));
  e.container->Move(0, 0, 20, 60);  // below the slider's least width of 32 pixels
  EXPECT_EQ(ClientSize(e.window).cx, 32);
  // Sized directly, the window keeps the control's size.
  MoveWindow(e.window, 0, 0, 200, 50, TRUE);
  EXPECT_EQ(ClientSize(e.window).cx, 32);
  EXPECT_EQ(ClientSize(e.window).cy, 10);
  Let(e);
}

// ---- The mouse -----------------------------------------------------------------------------

// A left press at the thumb, moves and a release: the events carry the points in twips,
// the shown value glides to the mapped target while the thumb shows pressed, and the
// release leaves the thumb at its new place.
TEST_F(Embedding, DragGlidesAndShowsThePressedThumb) {
  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  ASSERT_NE(e.window, nullptr);
  PostMouse(e.window, WM_LBUTTONDOWN, MK_LBUTTON, 8, 5);
  PumpPending();
  EXPECT_EQ(GetCapture(), e.window) << "the window has the mouse after a press";
  PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 30, 5);
  PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 58, 5);
  // (870 - 120) * 100 / (1500 - 240) = 59.5..., so the target is 60.
  EXPECT_TRUE(
      PumpUntil([&] { return GetLong(e.control.get(), HorSliderVer01::DispidValue) == 60; }, 5000));
  PumpFor(100);
  const Script held = [](HeadlessHost& h) {
    h.MouseDown(1, 0, 120, 75);
    h.MouseMove(1, 0, 450, 75);
    h.MouseMove(1, 0, 870, 75);
    h.Advance(5000);
  };
  EXPECT_FACE(e.window, NativeFace<HorSliderVer01>(100, 40, held));

  PostMouse(e.window, WM_LBUTTONUP, 0, 58, 5);
  PumpPending();
  EXPECT_EQ(GetCapture(), nullptr) << "the mouse is free after the release";
  EXPECT_EQ(GetLong(e.control.get(), HorSliderVer01::DispidValue), 60);
  EXPECT_FACE(e.window, NativeFace<HorSliderVer01>(100, 40, [&](HeadlessHost& h) {
                held(h);
                h.MouseUp(1, 0, 870, 75);
              }));

  // The glide from 0 to 60 in steps of (Max - Min) * Speed / 100 = 2, one per tick, then
  // its end at the target.
  std::vector<LONG> shown;
  for (const EventSink::Call& c : e.sink->calls)
    if (c.id == SliderBase::EventValueChange) shown.push_back(V_I4(&c.args[0]));
  std::vector<LONG> glide;
  for (LONG v = 2; v <= 60; v += 2) glide.push_back(v);
  glide.push_back(60);
  EXPECT_EQ(shown, glide);

  const std::vector<MouseArgs> mouse = MouseEvents(*e.sink);
  ASSERT_EQ(mouse.size(), 4u);
  ExpectMouse(mouse[0], {kEventMouseDown, 1, 0, 120, 75});
  ExpectMouse(mouse[1], {kEventMouseMove, 1, 0, 450, 75});
  ExpectMouse(mouse[2], {kEventMouseMove, 1, 0, 870, 75});
  ExpectMouse(mouse[3], {kEventMouseUp, 1, 0, 870, 75});
  Let(e);
}

// Once pressed, the control follows the pointer outside its window: beyond the right end
// the target is Max.
TEST_F(Embedding, HeldSliderFollowsThePointerOutsideItsWindow) {
  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  ASSERT_NE(e.window, nullptr);
  PostMouse(e.window, WM_LBUTTONDOWN, MK_LBUTTON, 8, 5);
  PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 180, -30);
  EXPECT_TRUE(PumpUntil(
      [&] { return GetLong(e.control.get(), HorSliderVer01::DispidValue) == 100; }, 5000));
  PostMouse(e.window, WM_LBUTTONUP, 0, 180, -30);
  PumpPending();
  const std::vector<MouseArgs> mouse = MouseEvents(*e.sink);
  ASSERT_EQ(mouse.size(), 3u);
  ExpectMouse(mouse[1], {kEventMouseMove, 1, 0, 2700, -450});
  ExpectMouse(mouse[2], {kEventMouseUp, 1, 0, 2700, -450});
  Let(e);
}

// The real pointer, through the system's input queue: once pressed, the slider has the
// mouse, and the moves and the release far outside its window still reach it.
void SendPointer(POINT screen, DWORD flags) {
  // An absolute position counts in 65536ths of the screen, rounded up to land on the pixel.
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = static_cast<LONG>((static_cast<LONGLONG>(screen.x) * 65536 + w - 1) / w);
  in.mi.dy = static_cast<LONG>((static_cast<LONGLONG>(screen.y) * 65536 + h - 1) / h);
  in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
  SendInput(1, &in, sizeof in);
  PumpFor(30);
}

TEST_F(Embedding, RealPointerKeepsTheHeldSliderOutsideItsWindow) {
  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  ASSERT_NE(e.window, nullptr);
  POINT thumb{8, 5}, outside{300, -30};
  ClientToScreen(e.window, &thumb);
  ClientToScreen(e.window, &outside);
  SendPointer(thumb, 0);
  SendPointer(thumb, MOUSEEVENTF_LEFTDOWN);
  EXPECT_EQ(GetCapture(), e.window);
  SendPointer(outside, 0);
  EXPECT_TRUE(PumpUntil(
      [&] { return GetLong(e.control.get(), HorSliderVer01::DispidValue) == 100; }, 5000));
  SendPointer(outside, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(GetCapture(), nullptr);
  SetCursorPos(1200, 1000);
  PumpFor(50);

  const std::vector<MouseArgs> mouse = MouseEvents(*e.sink);
  std::vector<MouseArgs> pressed;  // from the press on
  bool down = false;
  for (const MouseArgs& m : mouse) {
    down = down || m.id == kEventMouseDown;
    if (down) pressed.push_back(m);
  }
  ASSERT_GE(pressed.size(), 3u);
  ExpectMouse(pressed.front(), {kEventMouseDown, 1, 0, 120, 75});
  const auto up = std::find_if(pressed.begin(), pressed.end(),
                               [](const MouseArgs& m) { return m.id == kEventMouseUp; });
  ASSERT_NE(up, pressed.end());
  ExpectMouse(*up, {kEventMouseUp, 1, 0, 4500, -450});
  ExpectMouse(*(up - 1), {kEventMouseMove, 1, 0, 4500, -450});
  Let(e);
}

// Button and Shift are bit sets: 1 left, 2 right, 4 middle; 1 shift, 2 ctrl.
TEST_F(Embedding, ButtonsAndShiftArriveAsTheirBits) {
  struct Case {
    UINT msg;
    WPARAM keys;
    DISPID event;
    int button, shift;
  };
  const Case cases[] = {
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, kEventMouseDown, 2, 1},
      {WM_MBUTTONDOWN, MK_RBUTTON | MK_MBUTTON | MK_CONTROL, kEventMouseDown, 4, 2},
      {WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON, kEventMouseMove, 7, 0},
      {WM_MOUSEMOVE, MK_SHIFT | MK_CONTROL, kEventMouseMove, 0, 3},
      {WM_MBUTTONUP, MK_RBUTTON, kEventMouseUp, 4, 0},
      {WM_RBUTTONUP, MK_SHIFT, kEventMouseUp, 2, 1},
  };
  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  ASSERT_NE(e.window, nullptr);
  for (const Case& c : cases) PostMouse(e.window, c.msg, c.keys, 20, 3);
  PumpPending();
  const std::vector<MouseArgs> mouse = MouseEvents(*e.sink);
  ASSERT_EQ(mouse.size(), std::size(cases));
  for (std::size_t i = 0; i < mouse.size(); ++i)
    ExpectMouse(mouse[i], {cases[i].event, cases[i].button, cases[i].shift, 300, 45});
  Let(e);
}

// The vertical slider measures Y upward from its bottom edge.
TEST_F(Embedding, VerticalSliderMeasuresYUpward) {
  Embedded e = Embed(L"VertSliderVer01", 40, 100);
  ASSERT_NE(e.window, nullptr);
  const SIZE size = ClientSize(e.window);
  PostMouse(e.window, WM_RBUTTONDOWN, MK_RBUTTON, 3, 0);
  PostMouse(e.window, WM_RBUTTONUP, 0, 4, size.cy - 1);
  PumpPending();
  const std::vector<MouseArgs> mouse = MouseEvents(*e.sink);
  ASSERT_EQ(mouse.size(), 2u);
  ExpectMouse(mouse[0], {kEventMouseDown, 2, 0, 45, size.cy * 15.0});
  ExpectMouse(mouse[1], {kEventMouseUp, 2, 0, 60, 15});
  Let(e);
}

// A right press does not drag; a disabled slider takes no press and shows the arrow; an
// enabled one shows its own cursor from the library's resources.
TEST_F(Embedding, RightPressAndDisabledSliderDoNotDrag) {
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  const HCURSOR own = LoadCursorW(TheLibrary().module, L"HORSLIDERVER01");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own, arrow);

  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  ASSERT_NE(e.window, nullptr);
  PostMouse(e.window, WM_MOUSEMOVE, 0, 50, 5);
  PumpPending();
  EXPECT_EQ(GetCursor(), own);

  PostMouse(e.window, WM_RBUTTONDOWN, MK_RBUTTON, 58, 5);
  PostMouse(e.window, WM_MOUSEMOVE, MK_RBUTTON, 80, 5);
  PumpFor(300);
  PostMouse(e.window, WM_RBUTTONUP, 0, 80, 5);
  PumpFor(100);
  EXPECT_EQ(GetLong(e.control.get(), HorSliderVer01::DispidValue), 0);
  EXPECT_EQ(MouseEvents(*e.sink).size(), 4u) << "the events are still raised";
  EXPECT_FACE(e.window, NativeFace<HorSliderVer01>(100, 40));

  ASSERT_EQ(PutProperty(e.control.get(), HorSliderVer01::DispidEnabled, Bool(false)), S_OK);
  PostMouse(e.window, WM_LBUTTONDOWN, MK_LBUTTON, 58, 5);
  PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 80, 5);
  PumpFor(300);
  EXPECT_EQ(GetCursor(), arrow) << "the arrow over a disabled slider";
  PostMouse(e.window, WM_LBUTTONUP, 0, 80, 5);
  PumpFor(100);
  EXPECT_EQ(GetLong(e.control.get(), HorSliderVer01::DispidValue), 0);
  EXPECT_EQ(MouseEvents(*e.sink).size(), 7u) << "a disabled slider still raises its events";
  EXPECT_FACE(e.window, NativeFace<HorSliderVer01>(100, 40));
  Let(e);
}

// MousePointer 0 shows the default pointer, the arrow; 99 the control's own cursor. The
// vertical slider starts at 0 and takes its own cursor at the first move over it.
TEST_F(Embedding, PointerFollowsMousePointer) {
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  const HCURSOR own = LoadCursorW(TheLibrary().module, L"VERTSLIDERVER01");
  ASSERT_NE(own, nullptr);
  Embedded e = Embed(L"VertSliderVer01", 40, 100);
  ASSERT_NE(e.window, nullptr);
  SetCursor(nullptr);
  SendMessageW(e.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(e.window),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), arrow) << "MousePointer 0";
  PostMouse(e.window, WM_MOUSEMOVE, 0, 5, 20);
  PumpPending();
  EXPECT_EQ(GetCursor(), own) << "MousePointer 99 after the first move";
  SetCursor(nullptr);
  SendMessageW(e.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(e.window),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), own) << "the window keeps showing it";
  Let(e);
}

// Refresh repaints at once: a put that redraws and refreshes shows in the window before
// any message is processed.
TEST_F(Embedding, RefreshRepaintsAtOnce) {
  Embedded e = Embed(L"HorSliderVer01", 100, 40);
  ASSERT_NE(e.window, nullptr);
  PumpPending();
  ASSERT_EQ(PutProperty(e.control.get(), HorSliderVer01::DispidBorder, I4(abbSingle)), S_OK);
  const Pixels now = Capture(e.window, false);
  EXPECT_TRUE(now.rgb == NativeFace<HorSliderVer01>(100, 40, [](HeadlessHost& h) {
                static_cast<HorSliderVer01*>(h.control())->SetBorder(abbSingle);
              }));
  Let(e);
}

// ---- The transport pad ---------------------------------------------------------------------

// The pad's events as the sink heard them: each id with its arguments' values.
using PadEvent = std::pair<DISPID, std::vector<double>>;
std::vector<PadEvent> PadEvents(const EventSink& sink) {
  std::vector<PadEvent> out;
  for (const EventSink::Call& call : sink.calls) {
    PadEvent e{call.id, {}};
    for (const VARIANT& v : call.args) {
      VARIANT r;
      VariantInit(&r);
      VariantChangeType(&r, const_cast<VARIANT*>(&v), 0, VT_R8);
      e.second.push_back(V_R8(&r));
    }
    out.push_back(e);
  }
  return out;
}

// A left press on Next, a move off the pad and back over Play, and the release there: the
// four events carry the button codes of the points (the click the pressed one); Next's
// pressed look shows from the press to the release, which draws the face at rest; the
// hand shows after the release over Play, an enabled button.
TEST_F(Embedding, TransportPadPressMoveAndRelease) {
  using P = PlayButtonsVer01;
  Embedded e = Embed(L"PlayButtonsVer01", 121, 121);
  ASSERT_NE(e.window, nullptr);
  EXPECT_EQ(ClientSize(e.window).cx, 100);
  EXPECT_EQ(ClientSize(e.window).cy, 100);
  EXPECT_FACE(e.window, NativeFace<P>(121, 121));

  PostMouse(e.window, WM_LBUTTONDOWN, MK_LBUTTON, 80, 50);  // X 1200, Y 750 twips: Next
  PumpPending();
  EXPECT_EQ(GetCapture(), e.window);
  const Script pressed = [](HeadlessHost& h) { h.MouseDown(1, 0, 1200, 750); };
  EXPECT_FACE(e.window, NativeFace<P>(121, 121, pressed));

  PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 150, 50);  // outside the window
  PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 50, 50);   // the centre: Play
  PumpPending();
  EXPECT_FACE(e.window, NativeFace<P>(121, 121, pressed));  // the pressed look stays

  PostMouse(e.window, WM_LBUTTONUP, 0, 50, 50);
  PumpPending();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FACE(e.window, NativeFace<P>(121, 121, [&](HeadlessHost& h) {
                pressed(h);
                h.MouseUp(1, 0, 750, 750);
              }));
  EXPECT_EQ(PadEvents(*e.sink), (std::vector<PadEvent>{{P::EventBtnMouseDown, {1, P::BtnNext}},
                                                       {P::EventBtnMouseMove, {P::BtnNone}},
                                                       {P::EventBtnMouseMove, {P::BtnPlay}},
                                                       {P::EventBtnMouseUp, {1, P::BtnPlay}},
                                                       {P::EventBtnMouseClick, {1, P::BtnNext}}}));
  const HCURSOR own = LoadCursorW(TheLibrary().module, L"PLAYBUTTONSVER01");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(GetCursor(), own);
  Let(e);
}

// The container's handler assigns through the by-reference arguments: Stop in
// BtnMouseDown presses Stop, whose look shows; a code assigned in BtnMouseClick becomes
// the pad's last button, which the next click reports.
TEST_F(Embedding, TransportPadActsOnTheArgumentsAsTheHandlerLeftThem) {
  using P = PlayButtonsVer01;
  Embedded e = Embed(L"PlayButtonsVer01", 121, 121);
  ASSERT_NE(e.window, nullptr);
  e.sink->handler = [](DISPID id, std::vector<VARIANT*>& args) {
    if (id == P::EventBtnMouseDown) *V_I2REF(args[1]) = P::BtnStop;
    if (id == P::EventBtnMouseClick && *V_I2REF(args[1]) == P::BtnStop)
      *V_I2REF(args[1]) = P::BtnRecord;
  };
  PostMouse(e.window, WM_LBUTTONDOWN, MK_LBUTTON, 50, 50);  // over Play
  PumpPending();
  EXPECT_FACE(e.window, NativeFace<P>(121, 121, [](HeadlessHost& h) {
                h.on_event = [](int id, std::span<const EventArg> args) {
                  if (id == P::EventBtnMouseDown) args[1].Set(P::BtnStop);
                };
                h.MouseDown(1, 0, 750, 750);
              }));
  PostMouse(e.window, WM_LBUTTONUP, 0, 50, 50);
  PostMouse(e.window, WM_LBUTTONUP, 0, 50, 50);
  PumpPending();
  const std::vector<PadEvent> events = PadEvents(*e.sink);
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[2], (PadEvent{P::EventBtnMouseClick, {1, P::BtnStop}}));
  EXPECT_EQ(events[4], (PadEvent{P::EventBtnMouseClick, {1, P::BtnRecord}}));
  Let(e);
}

// ---- The volume knob -----------------------------------------------------------------------

// A drag round the centre of the knob in the container: pressed above the centre, moved to
// the left and on to the upper right, the dot follows the pointer's angle to 650 while the
// held knob blinks its dim and bright green dot; the release shows the dim dot again and
// ends the blinking, and the glide's ticks stop with it.
TEST_F(Embedding, KnobFollowsADragRoundItsCentreAndBlinksWhileHeld) {
  using K = VolumeButtonVer01;
  Embedded e = Embed(L"VolumeButtonVer01", 121, 121);
  ASSERT_NE(e.window, nullptr);
  EXPECT_EQ(ClientSize(e.window).cx, 100);
  EXPECT_EQ(ClientSize(e.window).cy, 100);
  EXPECT_FACE(e.window, NativeFace<K>(121, 121));

  PostMouse(e.window, WM_LBUTTONDOWN, MK_LBUTTON, 50, 20);  // X 750, Y 300: straight up
  PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 20, 50);    // left: 200
  PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 80, 20);    // upper right: 650
  PumpPending();
  EXPECT_EQ(GetCapture(), e.window);
  EXPECT_TRUE(PumpUntil([&] { return GetLong(e.control.get(), K::DispidValue) == 650; }, 5000));
  const Script held = [](HeadlessHost& h) {
    h.MouseDown(1, 0, 750, 300);
    h.MouseMove(1, 0, 300, 750);
    h.MouseMove(1, 0, 1200, 300);
    h.Advance(5000);
  };
  const auto phase = [&](std::int32_t ind_color) {
    return NativeFace<K>(121, 121, [&](HeadlessHost& h) {
      held(h);
      static_cast<K*>(h.control())->SetIndColor(ind_color);
    });
  };
  const std::vector<Pixel> dim = phase(icWinkLime), bright = phase(icLime);
  ASSERT_NE(dim, bright);
  bool seen_dim = false, seen_bright = false;
  std::set<LONG> colours;
  EXPECT_TRUE(PumpUntil(
      [&] {
        const Pixels shown = Capture(e.window);
        seen_dim = seen_dim || shown.rgb == dim;
        seen_bright = seen_bright || shown.rgb == bright;
        colours.insert(GetLong(e.control.get(), K::DispidIndColor));
        return seen_dim && seen_bright && colours.size() == 2;
      },
      5000))
      << "dim seen " << seen_dim << ", bright seen " << seen_bright;
  EXPECT_EQ(colours, (std::set<LONG>{icLime, icWinkLime}));
  const std::size_t ticks = e.sink->Count(K::EventValueChange);
  PumpFor(100);
  EXPECT_GT(e.sink->Count(K::EventValueChange), ticks) << "the held knob's timer runs on";

  PostMouse(e.window, WM_LBUTTONUP, 0, 80, 20);
  PumpPending();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetLong(e.control.get(), K::DispidIndColor), icWinkLime);
  EXPECT_FACE(e.window, NativeFace<K>(121, 121, [&](HeadlessHost& h) {
                held(h);
                h.MouseUp(1, 0, 1200, 300);
              }));
  const std::size_t released = e.sink->Count(K::EventValueChange);
  PumpFor(100);
  EXPECT_EQ(e.sink->Count(K::EventValueChange), released) << "the release stops the glide";
  EXPECT_EQ(GetLong(e.control.get(), K::DispidValue), 650);

  std::vector<PadEvent> mouse;
  for (const PadEvent& event : PadEvents(*e.sink))
    if (event.first != K::EventValueChange) mouse.push_back(event);
  EXPECT_EQ(mouse, (std::vector<PadEvent>{{K::EventMouseDown, {1, -1}},
                                          {K::EventMouseMove, {1, -1}},
                                          {K::EventMouseMove, {1, -1}},
                                          {K::EventMouseMove, {1, -1}},
                                          {K::EventMouseClick, {-1}},
                                          {K::EventMouseUp, {1, 0}}}));
  const HCURSOR own = LoadCursorW(TheLibrary().module, L"VOLUMEBUTTONVER01");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(GetCursor(), own) << "released inside the grab circle";
  Let(e);
}

// ---- The jog wheel --------------------------------------------------------------------------

// A turn of the wheel in the container: pressed above the centre, moved clockwise round it
// and on beyond its window, released there. After each message the window shows the face of
// the portable wheel given the same input, the frames stepping with the pointer; the events
// are the portable wheel's, ValueChange with its value by value. Then ScrollMinus through
// IDispatch and ScrollPlus through the type library's description of the vtable each step
// the picture one frame.
TEST_F(Embedding, JogWheelTurnsWithThePointerAndStepsItsFrames) {
  using W = StepButtonVer01;
  Embedded e = Embed(L"StepButtonVer01", 121, 121);
  ASSERT_NE(e.window, nullptr);
  EXPECT_EQ(ClientSize(e.window).cx, 121);
  EXPECT_EQ(ClientSize(e.window).cy, 121);
  EXPECT_FACE(e.window, NativeFace<W>(121, 121));

  struct Input {
    UINT msg;
    WPARAM keys;
    int x, y;  // client pixels
  };
  const Input inputs[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, 60, 20},  // above the centre: 90 degrees
      {WM_MOUSEMOVE, MK_LBUTTON, 72, 22},    // 72 degrees: Value 18, frame 5
      {WM_MOUSEMOVE, MK_LBUTTON, 85, 30},    // 50 degrees: Value 40, frame 1
      {WM_MOUSEMOVE, MK_LBUTTON, 140, 110},  // beyond the window, 327 degrees: Max, frame 2
      {WM_LBUTTONUP, 0, 140, 110},
  };
  const auto replay = [&](std::size_t count) {
    return [&inputs, count](HeadlessHost& h) {
      for (std::size_t i = 0; i < count; ++i) {
        const Input& in = inputs[i];
        const float x = static_cast<float>(in.x * TwipsPerPixel);
        const float y = static_cast<float>(in.y * TwipsPerPixel);
        const std::int16_t button = (in.keys & MK_LBUTTON) ? 1 : 0;
        if (in.msg == WM_LBUTTONDOWN) h.MouseDown(1, 0, x, y);
        if (in.msg == WM_MOUSEMOVE) h.MouseMove(button, 0, x, y);
        if (in.msg == WM_LBUTTONUP) h.MouseUp(1, 0, x, y);
      }
    };
  };
  std::set<std::vector<Pixel>> faces;
  for (std::size_t i = 0; i < std::size(inputs); ++i) {
    SCOPED_TRACE(i);
    PostMouse(e.window, inputs[i].msg, inputs[i].keys, inputs[i].x, inputs[i].y);
    PumpPending();
    const std::vector<Pixel> native = NativeFace<W>(121, 121, replay(i + 1));
    EXPECT_FACE(e.window, native);
    faces.insert(native);
  }
  EXPECT_EQ(faces.size(), 4u) << "each move shows another frame";
  EXPECT_EQ(GetCapture(), nullptr);

  HeadlessHost native(&PlatformColor);
  native.Create<W>(nullptr, std::pair{1500.0f, 1500.0f});
  native.ClearRecords();
  replay(std::size(inputs))(native);
  std::vector<PadEvent> want;
  for (const auto& event : native.events) want.emplace_back(event.id, event.args);
  EXPECT_EQ(PadEvents(*e.sink), want);
  std::size_t value_changes = 0;
  for (const EventSink::Call& call : e.sink->calls) {
    if (call.id != W::EventValueChange) continue;
    ++value_changes;
    EXPECT_EQ(call.types[0], VT_R8) << "by value";
  }
  EXPECT_EQ(value_changes, 3u);
  VARIANT v;
  ASSERT_EQ(GetProperty(e.control.get(), W::DispidValue, v), S_OK);
  EXPECT_EQ(V_VT(&v), VT_R8);
  EXPECT_EQ(V_R8(&v), 100) << "the clockwise turn raised the value to Max";

  const auto scrolled = [&](int minus, int plus) {
    return NativeFace<W>(121, 121, [&](HeadlessHost& h) {
      replay(std::size(inputs))(h);
      auto& w = *static_cast<W*>(h.control());
      for (int i = 0; i < minus; ++i) w.ScrollMinus();
      for (int i = 0; i < plus; ++i) w.ScrollPlus();
    });
  };
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ASSERT_EQ(e.control->Invoke(W::DispidScrollMinus, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr,
                              nullptr, nullptr),
            S_OK);
  EXPECT_FACE(e.window, scrolled(1, 0));
  Com<ITypeInfo> dispatch;
  ASSERT_EQ(e.control->GetTypeInfo(0, 0, dispatch.out()), S_OK);
  HREFTYPE ref = 0;
  ASSERT_EQ(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
  Com<ITypeInfo> vtable;
  ASSERT_EQ(dispatch->GetRefTypeInfo(ref, vtable.out()), S_OK);
  Com<IUnknown> dual = e.control.As<IUnknown>(ToIid(FindClass("StepButtonVer01")->iid));
  for (int i = 1; i <= 2; ++i) {
    ASSERT_EQ(DispInvoke(dual.get(), vtable.get(), W::DispidScrollPlus, DISPATCH_METHOD, &none,
                         nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_FACE(e.window, scrolled(1, i));
  }
  EXPECT_EQ(e.sink->calls.size(), native.events.size()) << "the methods raise no event";
  Let(e);
}

// The level meter bar in the container: vertical and framed, snapped to whole cells,
// then in the ColorTransform style with its fade, each glided to a new Value from the
// container's message loop; the window shows the native face each time.
TEST_F(Embedding, LevelMeterSnapsGlidesAndShowsBothStyles) {
  Embedded e = Embed(L"AmpBar", 20, 121);
  ASSERT_NE(e.window, nullptr);
  const lib::ControlClass& cls = *FindClass("AmpBar");
  const auto dispid = [&](const char* name) { return lib::FindMember(cls, name)->dispid; };
  ASSERT_EQ(PutProperty(e.control.get(), dispid("Orientation"), I4(1)), S_OK);
  ASSERT_EQ(PutProperty(e.control.get(), dispid("Border"), I4(abbLowered)), S_OK);
  ASSERT_EQ(PutProperty(e.control.get(), dispid("Value"), I4(70)), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return GetLong(e.control.get(), dispid("Value")) == 70; }, 5000));
  PumpFor(50);
  // 119 inner pixels: 39 cells and gaps, one more cell, and the frame: 121 again.
  EXPECT_EQ(ClientSize(e.window).cy, 121);
  const Script vertical = [](HeadlessHost& h) {
    auto& bar = *static_cast<AmpBar*>(h.control());
    bar.SetOrientation(1);
    bar.SetBorder(abbLowered);
    bar.SetValue(70);
    h.Advance(5000);
  };
  EXPECT_FACE(e.window, NativeFace<AmpBar>(20, 121, vertical));
  ASSERT_EQ(PutProperty(e.control.get(), dispid("Style"), I4(1)), S_OK);
  ASSERT_EQ(PutProperty(e.control.get(), dispid("PickWidth"), I4(40)), S_OK);
  ASSERT_EQ(PutProperty(e.control.get(), dispid("Value"), I4(90)), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return GetLong(e.control.get(), dispid("Value")) == 90; }, 5000));
  PumpFor(50);
  EXPECT_FACE(e.window, NativeFace<AmpBar>(20, 121, [&](HeadlessHost& h) {
                vertical(h);
                auto& bar = *static_cast<AmpBar*>(h.control());
                bar.SetStyle(1);
                bar.SetPickWidth(40);
                bar.SetValue(90);
                h.Advance(5000);
              }));
  Let(e);
}

// The lamp in the container: asked for a wider window, it keeps itself square; glided to
// new values and cores from the container's message loop, the window shows the native
// face each time, though the lamp never calls Refresh.
TEST_F(Embedding, LampKeepsItselfSquareAndShowsEachGlidedFace) {
  Embedded e = Embed(L"CMU", 90, 68);
  ASSERT_NE(e.window, nullptr);
  EXPECT_EQ(ClientSize(e.window).cx, 68);
  EXPECT_EQ(ClientSize(e.window).cy, 68);
  ASSERT_EQ(PutProperty(e.control.get(), CMU::DispidValue, I4(30)), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return GetLong(e.control.get(), CMU::DispidValue) == 30; }, 5000));
  PumpFor(50);
  const Script thirty = [](HeadlessHost& h) {
    static_cast<CMU*>(h.control())->SetValue(30);
    h.Advance(5000);
  };
  EXPECT_FACE(e.window, NativeFace<CMU>(90, 68, thirty));
  ASSERT_EQ(PutProperty(e.control.get(), CMU::DispidColorTransformPercent, I4(60)), S_OK);
  VARIANT face;
  VariantInit(&face);
  V_VT(&face) = VT_UI4;
  V_UI4(&face) = SysButtonFace;
  ASSERT_EQ(PutProperty(e.control.get(), CMU::DispidBackColor, face), S_OK);
  PumpFor(50);
  EXPECT_FACE(e.window, NativeFace<CMU>(90, 68, [&](HeadlessHost& h) {
                thirty(h);
                auto& lamp = *static_cast<CMU*>(h.control());
                lamp.SetColorTransformPercent(60);
                lamp.SetBackColor(SysButtonFace);
              }));
  Let(e);
}

// ---- Timers and repaints -------------------------------------------------------------------

// The wedge glides from the container's message loop and never calls Refresh: the window
// still shows each new face.
TEST_F(Embedding, WedgeGlidesAndRepaintsWithoutRefresh) {
  Embedded e = Embed(L"VolumeButtonVer02", 150, 90);
  ASSERT_NE(e.window, nullptr);
  ASSERT_EQ(PutProperty(e.control.get(), VolumeButtonVer02::DispidValue, I4(60)), S_OK);
  EXPECT_TRUE(PumpUntil(
      [&] { return GetLong(e.control.get(), VolumeButtonVer02::DispidValue) == 60; }, 5000));
  PumpFor(100);
  EXPECT_FACE(e.window, NativeFace<VolumeButtonVer02>(150, 90, [](HeadlessHost& h) {
                static_cast<VolumeButtonVer02*>(h.control())->SetValue(60);
                h.Advance(5000);
              }));
  Let(e);
}

// ---- Persistence through the container -----------------------------------------------------

TEST_F(Embedding, ContainerRestoresTheShownValueFromItsStream) {
  Com<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.out()), S_OK);
  LONG shown = 0;
  {
    Embedded e = Embed(L"HorSliderVer01", 100, 40);
    ASSERT_NE(e.window, nullptr);
    PostMouse(e.window, WM_LBUTTONDOWN, MK_LBUTTON, 8, 5);
    PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 58, 5);
    EXPECT_TRUE(PumpUntil(
        [&] { return GetLong(e.control.get(), HorSliderVer01::DispidValue) == 60; }, 5000));
    PostMouse(e.window, WM_LBUTTONUP, 0, 58, 5);
    PumpPending();
    // Saved in the middle of a glide toward 100: the value it shows is what is kept.
    ASSERT_EQ(PutProperty(e.control.get(), HorSliderVer01::DispidValue, I4(100)), S_OK);
    EXPECT_TRUE(PumpUntil(
        [&] { return GetLong(e.control.get(), HorSliderVer01::DispidValue) >= 70; }, 5000));
    shown = GetLong(e.control.get(), HorSliderVer01::DispidValue);
    Com<IPersistStreamInit> persist = e.control.As<IPersistStreamInit>(IID_IPersistStreamInit);
    ASSERT_TRUE(persist);
    ASSERT_EQ(persist->Save(stream.get(), TRUE), S_OK);
    Let(e);
  }
  ASSERT_LT(shown, 100);
  const LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);

  // The container loads the new control from the stream before it places it.
  AxContainer top(L"", 0, 0, 1, 1);
  HWND holder = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 40, top.Top(),
                                nullptr, nullptr, nullptr);
  ASSERT_NE(holder, nullptr);
  Com<IDispatch> restored = EmbedInWindow(holder, L"Quorbelantix.HorSliderVer01", stream.get())
                                .As<IDispatch>(IID_IDispatch);
  ASSERT_TRUE(restored);
  EXPECT_EQ(GetLong(restored.get(), HorSliderVer01::DispidValue), shown);
  HWND window = GetWindow(holder, GW_CHILD);
  ASSERT_NE(window, nullptr);
  // The same drag and glide natively: 2 a tick from 60, one tick every 10 ms.
  EXPECT_FACE(window, NativeFace<HorSliderVer01>(100, 40, [shown](HeadlessHost& h) {
                h.MouseDown(1, 0, 120, 75);
                h.MouseMove(1, 0, 870, 75);
                h.Advance(5000);
                h.MouseUp(1, 0, 870, 75);
                static_cast<HorSliderVer01*>(h.control())->SetValue(100);
                h.Advance((shown - 60) / 2 * 10);
              }));
  PumpFor(100);
  EXPECT_EQ(GetLong(restored.get(), HorSliderVer01::DispidValue), shown)
      << "a restored control does not glide on its own";
  restored.reset();
  top.Destroy();
}

// ---- Letting go ----------------------------------------------------------------------------

TEST_F(Embedding, LibraryCanUnloadAfterTheContainerIsDestroyed) {
  {
    Embedded e = Embed(L"HorSliderVer01", 100, 40);
    ASSERT_NE(e.window, nullptr);
    PostMouse(e.window, WM_LBUTTONDOWN, MK_LBUTTON, 8, 5);
    PostMouse(e.window, WM_MOUSEMOVE, MK_LBUTTON, 58, 5);
    PumpFor(50);  // destroyed while held and gliding
    EXPECT_EQ(TheLibrary().can_unload_now(), S_FALSE);
    Let(e);
  }
  PumpFor(50);
  EXPECT_EQ(TheLibrary().can_unload_now(), S_OK);
}

// A client site of the container without in-place activation.
class PlainSite : public IOleClientSite {
 public:
  virtual ~PlainSite() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IOleClientSite) return E_NOINTERFACE;
    *ppv = static_cast<IOleClientSite*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** m) override {
    if (m) *m = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** c) override {
    if (c) *c = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
  ULONG refs_ = 1;
};

TEST_F(Embedding, ActivationWithoutAnInPlaceSiteFails) {
  Com<IOleObject> ole = CreateControl("HorSliderVer01").As<IOleObject>(IID_IOleObject);
  ASSERT_TRUE(ole);
  RECT pos{0, 0, 100, 10};
  EXPECT_TRUE(FAILED(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, nullptr, &pos)));
  auto* site = new PlainSite;
  EXPECT_EQ(ole->SetClientSite(site), S_OK);
  for (LONG verb : {OLEIVERB_INPLACEACTIVATE, OLEIVERB_SHOW, OLEIVERB_UIACTIVATE})
    EXPECT_TRUE(FAILED(ole->DoVerb(verb, nullptr, site, 0, nullptr, &pos))) << verb;
  Com<IOleInPlaceObject> inplace = ole.As<IOleInPlaceObject>(IID_IOleInPlaceObject);
  HWND window = nullptr;
  EXPECT_TRUE(FAILED(inplace->GetWindow(&window)));
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK) << "a second Close is harmless";
  EXPECT_EQ(ole->SetClientSite(nullptr), S_OK);
  EXPECT_EQ(site->refs_, 1u) << "the control let go of the site";
  site->Release();
}

// The extent is the control's size: a request is taken as the control's Resize decides.
TEST_F(Embedding, ExtentIsTheSizeTheControlDecides) {
  Com<IOleObject> ole = CreateControl("HorSliderVer01").As<IOleObject>(IID_IOleObject);
  ASSERT_TRUE(ole);
  SIZEL asked{5292, 2646};  // 200 x 100 pixels
  EXPECT_EQ(ole->SetExtent(DVASPECT_CONTENT, &asked), S_OK);
  SIZEL extent{};
  EXPECT_EQ(ole->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
  EXPECT_EQ(extent.cx, 5292);
  EXPECT_EQ(extent.cy, 265);  // 10 pixels

  // A rectangle before any window exists is a size request in pixels as well.
  Com<IOleInPlaceObject> inplace = ole.As<IOleInPlaceObject>(IID_IOleInPlaceObject);
  const RECT rect{10, 20, 130, 60};
  EXPECT_EQ(inplace->SetObjectRects(&rect, &rect), S_OK);
  EXPECT_EQ(ole->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
  EXPECT_EQ(extent.cx, 3175);  // 120 pixels
  EXPECT_EQ(extent.cy, 265);
  EXPECT_EQ(inplace->SetObjectRects(nullptr, &rect), E_POINTER);
  EXPECT_EQ(ole->SetExtent(DVASPECT_CONTENT, nullptr), E_POINTER);
  EXPECT_EQ(ole->SetExtent(DVASPECT_ICON, &asked), DV_E_DVASPECT);

  // A request far beyond the largest surface (16384 pixels a side) is held to it, which
  // takes 1 GB for a moment: where the memory is there, the slider keeps that width;
  // where it is not, the request fails and leaves the size as it was. Either way the
  // control still decides the size of the next request.
  SIZEL huge{100000000, 100000000};
  const HRESULT hr = ole->SetExtent(DVASPECT_CONTENT, &huge);
  EXPECT_EQ(ole->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
  if (hr == S_OK) {
    EXPECT_EQ(extent.cx, 433493);  // 16384 pixels
  } else {
    EXPECT_EQ(hr, E_OUTOFMEMORY) << std::hex << hr;
    EXPECT_EQ(extent.cx, 3175);  // 120 pixels, as before
  }
  EXPECT_EQ(extent.cy, 265);
  EXPECT_EQ(ole->SetExtent(DVASPECT_CONTENT, &asked), S_OK);
  EXPECT_EQ(ole->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
  EXPECT_EQ(extent.cx, 5292);
  EXPECT_EQ(extent.cy, 265);
}

}  // namespace
}  // namespace qbx::wintest
