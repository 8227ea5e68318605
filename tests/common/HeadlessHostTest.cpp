// The headless host: the life cycle it runs, the host object's size, colours and events,
// timers on the manual clock, errors at the host boundary, image lists and PNG output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/HeadlessHost.h"
#include "common/Host.h"
#include "common/ImageList.h"
#include "common/Numeric.h"
#include "common/PropertyBag.h"

namespace qbx {
namespace {

constexpr std::int32_t kFastMs = 10;  // interval of the first timer
constexpr std::int32_t kSlowMs = 25;  // interval of the second
constexpr int kEventProbe = 1;

// A small control that logs what the host does to it.
class Probe : public Control {
 public:
  explicit Probe(HostObject& host)
      : Control(host),
        fast(host, kFastMs, [this] { Ticked("fast", on_fast_tick); }),
        slow(host, kSlowMs, [this] { Ticked("slow", on_slow_tick); }) {}

  void Initialize() override { log.push_back("Initialize"); }
  void InitProperties() override { log.push_back("InitProperties"); }
  void ReadProperties(const PropertyBag& bag) override {
    log.push_back("ReadProperties");
    value = ReadI4(bag, "Value", 0);
  }
  void WriteProperties(PropertyBag& bag) override { WriteI4(bag, "Value", value, 0); }
  void Resize() override {
    log.push_back("Resize " + Size());
    if (on_resize) on_resize();
    log.push_back("Resized " + Size());
  }
  void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) override {
    log.push_back("MouseDown " + std::to_string(button) + " " + std::to_string(shift) + " " +
                  std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    RaiseProbe();
  }

  // Raises the probe event with references to fields and one copy; logs when it is done.
  void RaiseProbe() {
    std::int16_t copy = small;
    host_.RaiseEvent(kEventProbe, {EventArg::I4(value), EventArg::Bool(held), EventArg::I2(copy),
                                   EventArg::R8(speed)});
    log.push_back("after raise");
  }

  std::string Size() const {
    return std::to_string(static_cast<int>(host_.Width())) + "x" +
           std::to_string(static_cast<int>(host_.Height()));
  }

  Timer fast;
  Timer slow;
  std::vector<std::string> log;
  std::function<void()> on_resize;
  std::function<void()> on_fast_tick;
  std::function<void()> on_slow_tick;
  std::int32_t value = 0;
  VBool held = VFalse;
  std::int16_t small = 5;
  double speed = 1.5;

 private:
  void Ticked(const char* name, const std::function<void()>& then) {
    log.push_back(std::string(name) + "@" +
                  std::to_string(static_cast<HeadlessHost&>(host_).Now()));
    if (then) then();
  }
};

using Log = std::vector<std::string>;

TEST(HeadlessHostLifeCycle, NewControlInitialisesThenResizes) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  EXPECT_EQ(p.log, (Log{"Initialize", "InitProperties", "Resize 0x0", "Resized 0x0"}));
}

TEST(HeadlessHostLifeCycle, RestoredControlReadsItsBagInsteadOfInitProperties) {
  MemoryPropertyBag bag;
  bag.Store("Value", Variant::I4(42));
  HeadlessHost host;
  Probe& p = host.Create<Probe>(&bag, std::pair{1500.0f, 300.0f});
  EXPECT_EQ(p.log, (Log{"Initialize", "ReadProperties", "Resize 1500x300", "Resized 1500x300"}));
  EXPECT_EQ(p.value, 42);
  const MemoryPropertyBag saved = host.Save();
  EXPECT_EQ(ReadI4(saved, "Value", 0), 42);
}

TEST(HeadlessHostLifeCycle, SetExtentSetsBothSidesBeforeOneResize) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  p.log.clear();
  host.SetExtent(900, 600);
  EXPECT_EQ(p.log, (Log{"Resize 900x600", "Resized 900x600"}));
}

TEST(HeadlessHostSize, APutOfANewSizeRaisesResizeBeforeItReturns) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>(nullptr, std::pair{1500.0f, 1500.0f});
  p.log.clear();
  host.SetWidth(900);
  EXPECT_EQ(p.log, (Log{"Resize 900x1500", "Resized 900x1500"}));
  p.log.clear();
  host.SetHeight(450);
  EXPECT_EQ(p.log, (Log{"Resize 900x450", "Resized 900x450"}));
}

// A put of both sides changes both before one Resize, and the current size raises none;
// the design size changes the size and raises nothing.
TEST(HeadlessHostSize, BothSidesAtOnceRaiseOneResizeAndTheDesignSizeNone) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>(nullptr, std::pair{1500.0f, 1500.0f});
  p.log.clear();
  host.SetSize(900, 450);
  EXPECT_EQ(p.log, (Log{"Resize 900x450", "Resized 900x450"}));
  p.log.clear();
  host.SetSize(900, 450);
  EXPECT_TRUE(p.log.empty());
  host.SetDesignSize(300, 600);
  EXPECT_TRUE(p.log.empty());
  EXPECT_EQ(host.Width(), 300);
  EXPECT_EQ(host.Height(), 600);
  EXPECT_EQ(host.surface().Width(), 20);
}

// The surface is persistent: a container's request that hides part of it, undone by the
// control's own Resize, leaves the pixels as they were when the control drew nothing
// meanwhile; when it drew, what it drew shows and the rest of the uncovered area is the
// background.
TEST(HeadlessHostSize, PixelsHiddenByARequestTheControlUndoesComeBack) {
  constexpr OLE_COLOR kMark = 0x0000FF;  // red
  for (const bool draws : {false, true}) {
    SCOPED_TRACE(draws ? "the control draws in its Resize" : "it does not");
    HeadlessHost host;
    Probe& p = host.Create<Probe>(nullptr, std::pair{150.0f, 150.0f});  // 10 x 10 pixels
    host.FilledBox(0, 0, 135, 135, kMark);
    p.on_resize = [&] {
      host.SetWidth(150);
      host.SetHeight(150);
      if (draws) host.FilledBox(0, 0, 0, 0, 0x00FF00);
    };
    host.SetExtent(45, 300);  // 3 x 20 pixels, then back to 10 x 10
    ASSERT_EQ(host.surface().Width(), 10);
    ASSERT_EQ(host.surface().Height(), 10);
    const Pixel back = host.surface().Resolve(host.BackColor());
    EXPECT_EQ(host.surface().At(9, 9), draws ? back : PixelFromRgb(kMark));
    EXPECT_EQ(host.surface().At(2, 9), PixelFromRgb(kMark)) << "never hidden";
    EXPECT_EQ(host.surface().At(0, 0), draws ? 0x00FF00u : PixelFromRgb(kMark));
  }
}

TEST(HeadlessHostSize, AControlsOwnPutNestsASecondResize) {
  // Like a control that keeps itself square: its Resize cuts the longer side, and the
  // Resize that this raises runs to its end inside the first.
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  p.on_resize = [&] {
    if (host.Width() > host.Height()) host.SetWidth(host.Height());
  };
  p.log.clear();
  host.SetExtent(1500, 900);
  EXPECT_EQ(p.log,
            (Log{"Resize 1500x900", "Resize 900x900", "Resized 900x900", "Resized 900x900"}));
  EXPECT_EQ(host.surface().Width(), 60);
  EXPECT_EQ(host.surface().Height(), 60);
}

TEST(HeadlessHostSize, APutOfTheCurrentSizeRaisesNothing) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>(nullptr, std::pair{1005.0f, 600.0f});
  p.log.clear();
  host.SetWidth(1005);
  host.SetHeight(600);
  host.SetWidth(1000);  // the same whole pixels
  EXPECT_TRUE(p.log.empty()) << p.log.front();
}

TEST(HeadlessHostSize, SizesSnapToWholePixels) {
  struct Case {
    float put;   // twips
    float kept;  // twips
  };
  const Case cases[] = {
      {1000, 1005},    // 66.67 pixels
      {1007, 1005},    // 67.13 pixels
      {1012.5, 1020},  // 67.5 pixels, a tie, goes to 68
      {997.5, 990},    // 66.5 pixels goes to 66
      {15, 15},
      {7, 0},
      {-300, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {1e9f, static_cast<float>(HostObject::MaxPixels * TwipsPerPixel)},
  };
  for (const auto& c : cases) {
    // One side at a time, the other 0 pixels, so that no large surface is made.
    HeadlessHost wide;
    wide.Create<Probe>();
    wide.SetWidth(c.put);
    EXPECT_EQ(wide.Width(), c.kept) << c.put;
    EXPECT_EQ(wide.surface().Width() * TwipsPerPixel, c.kept) << c.put;
    HeadlessHost tall;
    tall.Create<Probe>();
    tall.SetHeight(c.put);
    EXPECT_EQ(tall.Height(), c.kept) << c.put;
    EXPECT_EQ(tall.surface().Height() * TwipsPerPixel, c.kept) << c.put;
  }
}

constexpr OLE_COLOR kInk = 0x0000FF;  // red
constexpr Pixel kInkPixel = 0xFF0000;

bool All(const Surface& s, Pixel p) {
  for (const Pixel q : s.Pixels()) {
    if (q != p) return false;
  }
  return !s.Pixels().empty();
}

TEST(HeadlessHostColour, APutOfANewBackColorClearsTheSurface) {
  HeadlessHost host;
  host.Create<Probe>(nullptr, std::pair{90.0f, 60.0f});
  EXPECT_TRUE(All(host.surface(), host.surface().Resolve(SysButtonFace)));  // the default
  host.FilledBox(0, 0, 30, 30, kInk);
  host.SetBackColor(0x00FF00);
  EXPECT_TRUE(All(host.surface(), 0x00FF00));
  host.FilledBox(0, 0, 30, 30, kInk);
  host.Cls();
  EXPECT_TRUE(All(host.surface(), 0x00FF00));
  host.SetBackColor(SysWindow);
  EXPECT_TRUE(All(host.surface(), 0xFFFFFF));
}

// A host of a real platform passes its own system colours; the control's new surface
// is cleared to that host's button face.
TEST(HeadlessHostColour, SystemColoursComeFromTheResolverItIsGiven) {
  HeadlessHost host([](int index) -> Pixel {
    return index == static_cast<int>(SysButtonFace & 0xFF) ? 0x123456 : 0;
  });
  host.Create<Probe>(nullptr, std::pair{90.0f, 60.0f});
  EXPECT_TRUE(All(host.surface(), 0x123456));
}

TEST(HeadlessHostColour, GrowingFillsTheNewAreaWithBackColor) {
  HeadlessHost host;
  host.Create<Probe>(nullptr, std::pair{30.0f, 15.0f});
  host.SetBackColor(0x00FF00);
  host.FilledBox(0, 0, 15, 0, kInk);
  host.SetExtent(45, 30);
  const Surface& s = host.surface();
  EXPECT_EQ(s.At(0, 0), kInkPixel);
  EXPECT_EQ(s.At(1, 0), kInkPixel);
  EXPECT_EQ(s.At(2, 0), 0x00FF00u);
  EXPECT_EQ(s.At(0, 1), 0x00FF00u);
}

TEST(HeadlessHostColour, CircleTakesItsInsideFromFillColor) {
  HeadlessHost host;
  host.Create<Probe>(nullptr, std::pair{75.0f, 75.0f});
  host.SetBackColor(0);
  host.SetFillColor(0x00FF00);
  host.Circle(37.5, 37.5, 30, kInk);  // centre pixel 2 (2.5 goes to 2), radius 2 pixels
  EXPECT_EQ(host.surface().At(2, 2), 0x00FF00u);
  EXPECT_EQ(host.surface().At(4, 2), kInkPixel);
  EXPECT_EQ(host.surface().At(2, 0), kInkPixel);
}

// Timers: the ticks that the probe logged, in order.
Log Ticks(const Probe& p) {
  Log out;
  for (const auto& entry : p.log) {
    if (entry.find('@') != std::string::npos) out.push_back(entry);
  }
  return out;
}

TEST(HeadlessHostTimer, OffAtCreation) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  EXPECT_FALSE(p.fast.Enabled());
  EXPECT_EQ(p.fast.Interval(), kFastMs);
  host.Advance(100);
  EXPECT_TRUE(Ticks(p).empty());
}

TEST(HeadlessHostTimer, TicksEveryIntervalInCreationOrder) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  p.slow.SetEnabled(true);  // switched on first, but created second
  p.fast.SetEnabled(true);
  host.Advance(50);
  EXPECT_EQ(Ticks(p),
            (Log{"fast@10", "fast@20", "slow@25", "fast@30", "fast@40", "fast@50", "slow@50"}));
  EXPECT_EQ(host.Now(), 50);
}

TEST(HeadlessHostTimer, APutOfTrueOnARunningTimerKeepsItsSchedule) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  p.fast.SetEnabled(true);
  host.Advance(7);
  p.fast.SetEnabled(true);
  host.Advance(14);
  EXPECT_EQ(Ticks(p), (Log{"fast@10", "fast@20"}));
}

TEST(HeadlessHostTimer, APutOfFalseStopsTicksAndTrueStartsAFreshInterval) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  p.fast.SetEnabled(true);
  host.Advance(15);
  p.fast.SetEnabled(false);
  host.Advance(30);
  EXPECT_EQ(Ticks(p), (Log{"fast@10"}));
  p.fast.SetEnabled(true);  // at 45
  host.Advance(20);
  EXPECT_EQ(Ticks(p), (Log{"fast@10", "fast@55", "fast@65"}));
}

TEST(HeadlessHostTimer, ATimerSwitchedOffInItsOwnTickGetsNoMoreTicks) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  int ticks = 0;
  p.on_fast_tick = [&] {
    if (++ticks == 2) p.fast.SetEnabled(false);
  };
  p.fast.SetEnabled(true);
  host.Advance(100);
  EXPECT_EQ(Ticks(p), (Log{"fast@10", "fast@20"}));
}

TEST(HeadlessHostTimer, ATickCanSwitchTheOtherTimer) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  p.on_fast_tick = [&] { p.slow.SetEnabled(false); };
  p.on_slow_tick = [&] { p.fast.SetEnabled(true); };
  p.slow.SetEnabled(true);
  host.Advance(60);
  // The slow tick at 25 starts the fast timer, whose first tick at 35 stops the slow one.
  EXPECT_EQ(Ticks(p), (Log{"slow@25", "fast@35", "fast@45", "fast@55"}));
}

TEST(HeadlessHostTimer, AnErrorInATickIsRecordedAndTheTimerRunsOn) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  p.on_fast_tick = [] { throw ControlError(ErrorKind::Overflow, "tick"); };
  p.fast.SetEnabled(true);
  host.Advance(30);
  EXPECT_EQ(Ticks(p).size(), 3u);
  EXPECT_EQ(host.errors, (std::vector<ErrorKind>(3, ErrorKind::Overflow)));
}

// The manual clock ends at the largest 64-bit millisecond: a step beyond it stops there,
// and a timer whose next tick would lie beyond it ticks no more.
TEST(HeadlessHostTimer, TheClockStopsAtItsEnd) {
  constexpr std::int64_t kEnd = std::numeric_limits<std::int64_t>::max();
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  host.Advance(1);
  host.Advance(kEnd);
  EXPECT_EQ(host.Now(), kEnd);
  host.Advance(kEnd);
  EXPECT_EQ(host.Now(), kEnd);
  p.fast.SetEnabled(true);  // its first tick would come after the end
  host.Advance(100);
  EXPECT_TRUE(Ticks(p).empty());
  EXPECT_EQ(host.Now(), kEnd);
}

TEST(HeadlessHostTimer, ATimerTicksUpToTheEndOfTheClock) {
  constexpr std::int64_t kEnd = std::numeric_limits<std::int64_t>::max();
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  host.Advance(kEnd - 25);
  p.fast.SetEnabled(true);
  host.Advance(1000);
  EXPECT_EQ(Ticks(p),
            (Log{"fast@" + std::to_string(kEnd - 15), "fast@" + std::to_string(kEnd - 5)}));
  EXPECT_EQ(host.Now(), kEnd);
}

TEST(HeadlessHostEvents, RecordsTheValuesAndLetsTheHandlerAssignThroughReferences) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  p.value = 7;
  std::vector<VarType> types;
  host.on_event = [&](int id, std::span<const EventArg> args) {
    EXPECT_EQ(id, kEventProbe);
    for (const EventArg& a : args) types.push_back(a.type);
    args[0].Set(99);
    args[1].Set(1);   // any non-zero value is True, stored as -1
    args[2].Set(12);  // a copy: the probe's field stays
    args[3].Set(2.5);
  };
  p.RaiseProbe();
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0].id, kEventProbe);
  EXPECT_EQ(host.events[0].args, (std::vector<double>{7, 0, 5, 1.5}));
  EXPECT_EQ(types, (std::vector<VarType>{VarType::I4, VarType::Bool, VarType::I2, VarType::R8}));
  EXPECT_EQ(p.value, 99);
  EXPECT_EQ(p.held, VTrue);
  EXPECT_EQ(p.small, 5);
  EXPECT_EQ(p.speed, 2.5);
  EXPECT_EQ(p.log.back(), "after raise");
  EXPECT_EQ(host.EventsWithId(kEventProbe).size(), 1u);
  EXPECT_TRUE(host.EventsWithId(kEventProbe + 1).empty());
}

TEST(HeadlessHostEvents, WithoutAHandlerNothingHappens) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  p.value = 3;
  p.RaiseProbe();
  EXPECT_EQ(p.value, 3);
  EXPECT_EQ(host.events.size(), 1u);
}

TEST(HeadlessHostErrors, AnErrorInAHandlerStopsTheProcedureAndIsRecorded) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  host.on_event = [](int, std::span<const EventArg> args) {
    args[0].Set(-4);
    throw ControlError(ErrorKind::DivisionByZero, "handler");
  };
  p.log.clear();
  host.MouseDown(1, 2, 150, 45);
  EXPECT_EQ(p.log, (Log{"MouseDown 1 2 150 45"}));  // nothing after the raise ran
  EXPECT_EQ(p.value, -4);                           // what the handler stored stays
  EXPECT_EQ(host.errors, (std::vector<ErrorKind>{ErrorKind::DivisionByZero}));
  host.ClearRecords();
  EXPECT_TRUE(host.errors.empty());
  EXPECT_TRUE(host.events.empty());
}

TEST(HeadlessHostErrors, AnErrorInALifeCycleHandlerLeavesTheRestOfTheCycle) {
  struct Failing : Probe {
    using Probe::Probe;
    void InitProperties() override {
      log.push_back("InitProperties");
      throw ControlError(ErrorKind::Overflow, "init");
    }
  };
  HeadlessHost host;
  Failing& f = host.Create<Failing>();
  EXPECT_EQ(f.log, (Log{"Initialize", "InitProperties", "Resize 0x0", "Resized 0x0"}));
  EXPECT_EQ(host.errors, (std::vector<ErrorKind>{ErrorKind::Overflow}));
}

// The host carries one control at a time: a handler that asks for a new one while the
// running control is inside its procedure is refused, and that control goes on.
TEST(HeadlessHostLifeCycle, CreateInsideAHandlerIsRefusedAndTheRunningControlGoesOn) {
  HeadlessHost host;
  Probe& p = host.Create<Probe>();
  int refused = 0;
  host.on_event = [&](int, std::span<const EventArg>) {
    try {
      host.Create<Probe>();
    } catch (const std::logic_error&) {
      ++refused;
    }
  };
  p.log.clear();
  host.MouseDown(1, 0, 150, 45);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(host.control(), &p);
  EXPECT_EQ(p.log, (Log{"MouseDown 1 0 150 45", "after raise"}));
  p.RaiseProbe();  // a control's own event, outside any host call, is a handler too
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(host.control(), &p);

  host.on_event = nullptr;
  Probe& next = host.Create<Probe>();  // outside every handler a new control replaces it
  EXPECT_EQ(host.control(), &next);
}

TEST(HeadlessHostEvents, PropertyChangedAndRefreshAreRecorded) {
  HeadlessHost host;
  host.Create<Probe>();
  host.PropertyChanged("Value");
  host.Refresh();
  host.Refresh();
  EXPECT_EQ(host.notices, (std::vector<std::string>{"Value"}));
  EXPECT_EQ(host.refreshes, 2);
}

TEST(HeadlessHostMouse, ReportsPositionsInTheCurrentScale) {
  HeadlessHost host;
  host.Create<Probe>(nullptr, std::pair{90.0f, 60.0f});
  EXPECT_EQ(host.MouseX(2), 30);
  EXPECT_EQ(host.MouseY(1), 15);
  host.Scale(0, 60, 90, 0);  // y upward from the bottom edge
  EXPECT_EQ(host.MouseY(0), 60);
  EXPECT_EQ(host.MouseY(3), 15);
  EXPECT_EQ(host.MouseY(4), 0);
}

TEST(HeadlessHostPointer, KeepsTheValuePut) {
  HeadlessHost host;
  host.Create<Probe>();
  EXPECT_EQ(host.MousePointer(), MousePointerDefault);
  host.SetMousePointer(MousePointerCustom);
  EXPECT_EQ(host.MousePointer(), 99);
  host.SetMousePointer(MousePointerArrow);
  EXPECT_EQ(host.MousePointer(), 1);
}

TEST(ImageListIndex, OutsideOneToCountIsAnInvalidPictureIndex) {
  ImageList list(0xFF00FF);
  list.Add(qbx::Picture{2, 1, {1, 2}});
  list.Add(qbx::Picture{2, 1, {3, 4}});
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.ListImages(1).Picture().pixels, (std::vector<Pixel>{1, 2}));
  EXPECT_EQ(list.ListImages(2).Picture().pixels, (std::vector<Pixel>{3, 4}));
  for (const std::int32_t bad : {0, 3, -1, std::numeric_limits<std::int32_t>::min()}) {
    try {
      (void)list.ListImages(bad);
      ADD_FAILURE() << "index " << bad << " accepted";
    } catch (const ControlError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::InvalidPictureIndex) << bad;
    }
  }
  EXPECT_THROW(list.Add(qbx::Picture{1, 1, {5}}), std::runtime_error);  // another size
}

TEST(ImageListIndex, AnEmptyListHasNoFirstPicture) {
  const ImageList list(0);
  EXPECT_THROW((void)list.ListImages(1), ControlError);
}

TEST(HeadlessHostPng, WritesTheSurfaceAsAPngFile) {
  HeadlessHost host;
  host.Create<Probe>(nullptr, std::pair{45.0f, 30.0f});  // 3 x 2 pixels
  host.FilledBox(0, 0, 15, 0, kInk);
  const std::string path = ::testing::TempDir() + "headless_host_test.png";
  std::remove(path.c_str());
  ASSERT_TRUE(host.WritePng(path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 33u);
  const std::vector<unsigned char> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
  // The header chunk: width and height, big-endian, after its length and type.
  const auto be32 = [&](std::size_t at) {
    return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
  };
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(be32(16), 3);
  EXPECT_EQ(be32(20), 2);
  std::remove(path.c_str());

  HeadlessHost empty;
  empty.Create<Probe>();
  EXPECT_FALSE(empty.WritePng(path));
}

}  // namespace
}  // namespace qbx
