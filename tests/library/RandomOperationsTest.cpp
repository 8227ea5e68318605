// Random operation sequences on every built control, each driven by one seed. A sequence
// creates the control on a headless host and then does random things to it: puts of
// extreme values through its accessors, gets, mouse input far inside and far outside,
// sizes from none to huge, clock advances, handlers that change their arguments or call
// back into the control, saves and loads, and malformed bag texts. After every operation
// it checks what must always hold:
//
// - a save, a load into a new control and a save again give the same bag;
// - a load that fails stops at the value that does not convert: what the control read
//   before it is taken, nothing after it, and the host records the error; a load that
//   does not fail leaves the control as a new control loaded from the same bag;
// - a text that does not parse throws BagFormatError naming a line, and loads nothing;
// - the shown value, the target and the timer follow the control's glide: every tick,
//   every Value, Max, Min and Speed put, every press, move and release and every load;
// - every sequence ends within a bounded time (a watchdog stops the program otherwise);
// - and, under the sanitizers, no report.
//
// Environment: QBX_RANDOM_SEQUENCES sequences per class (default 600), from seed
// QBX_RANDOM_SEED (default 1) on; QBX_RANDOM_SECONDS runs each class for that many
// seconds instead; QBX_RANDOM_WATCHDOG is the seconds one sequence may take (default
// 60). A failure prints its seed and the command that replays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "buttons/StepButtonVer01.h"
#include "buttons/VolumeButtonVer01.h"
#include "common/HeadlessHost.h"
#include "common/Host.h"
#include "common/PropertyBag.h"
#include "indicators/AmpBar.h"
#include "indicators/CMU.h"
#include "library/Classes.h"
#include "library/Interfaces.h"
#include "sliders/HorSliderVer01.h"
#include "sliders/HorSliderVer02.h"
#include "sliders/VertSliderVer01.h"
#include "sliders/VertSliderVer02.h"
#include "sliders/VolumeButtonVer02.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace qbx::lib {

// A class by its name in the test's messages.
void PrintTo(const BuiltClass& built, std::ostream* out) { *out << built.name; }

namespace {

using Clock = std::chrono::steady_clock;

// ---- What each control's glide is --------------------------------------------------------

// The state that the glide rules speak of.
struct GlideState {
  std::int32_t shown, target, max, min;
  double speed;
  bool timer_on, dragging, enabled;
};

template <class C>
GlideState ReadGlide(Control& control) {
  const C& c = dynamic_cast<const C&>(control);
  return {c.Value(), c.TargetValue(),       c.Max(),      c.Min(),
          c.Speed(), c.tmDelay().Enabled(), c.Dragging(), c.Enabled() != 0};
}

// The knob's glide runs under tmSpeed.
GlideState ReadKnobGlide(Control& control) {
  const auto& c = dynamic_cast<const VolumeButtonVer01&>(control);
  return {c.Value(), c.TargetValue(),       c.Max(),      c.Min(),
          c.Speed(), c.tmSpeed().Enabled(), c.Dragging(), c.Enabled() != 0};
}

// A level indicator: no drag, and nothing to enable.
template <class C>
GlideState ReadIndicatorGlide(Control& control) {
  const C& c = dynamic_cast<const C&>(control);
  return {c.Value(), c.TargetValue(),       c.Max(), c.Min(),
          c.Speed(), c.tmDelay().Enabled(), false,   true};
}

// The order of the Value put's two tests.
enum class ValueClamp {
  MaxThenMin,  // above Max becomes Max, then below Min becomes Min: Min wins
  MinThenMax,  // the other way round: Max wins
};

// What the Max and Min puts do besides storing the bound.
enum class BoundsPut {
  StoreOnly,
  // The Max put first lowers a Min equal to Max by one (where it can), and each put then
  // pulls the shown value into its new bound.
  PullShown,
  // A Max below Min becomes Min + 1 and a Min above Max becomes Max - 1 (each the other
  // bound where that does not fit); each put then pulls the shown value into the range,
  // above Max to Max, then below Min to Min.
  StepPast,
};

// Which mouse input needs Enabled.
enum class MouseGate {
  // Every event is raised; a press is taken only while enabled (tested after the event),
  // a left release always ends the drag and the glide.
  PressOnly,
  // While disabled nothing is raised and nothing changes (tested before the event).
  Everything,
  // The control takes no mouse input: nothing is raised and nothing changes.
  Ignored,
};

// Which Speed lets a glide step: above 0, or any but 0 (a negative Speed from a bag then
// steps a reversed range toward its target).
enum class StepRule { SpeedAboveZero, SpeedNotZero };

// What a tick does besides its step and its ValueChange.
enum class TickEnd {
  // The end of a glide stops the timer and sends the "Value" notice; ValueChange comes last.
  StopsAndNotifies,
  // ValueChange comes first; no notice ever; the end stops the timer only when the
  // control is not held.
  SilentWhileHeld,
};

// When the mouse events are raised.
enum class MouseOrder {
  EventFirst,  // before the control acts, with the host's arguments
  ActFirst,    // after the control has acted (its press test, the move's new target)
};

// One entry per built class; a new control joins the test with its entry. Every gliding
// control ticks as ExpectedTick says, and its pointer clamps a target to Max and then to
// Min; the rest differs by family. A control without a glide has no read and no
// ValueChange (0): its glide state reads as all zero, so it must only keep the rules of
// the bags and raise its mouse events. A gliding control without ValueChange has its ticks
// checked from the state after each millisecond.
struct GlideAdapter {
  std::string_view name;
  GlideState (*read)(Control&);  // null: the control has no glide
  ValueClamp value_put;
  BoundsPut bounds_put;
  MouseGate mouse;
  // Event ids: ValueChange (raised by every tick, with the shown value itself), and the
  // three mouse events (raised before the control acts).
  int value_change, mouse_down, mouse_move, mouse_up;
  StepRule step = StepRule::SpeedAboveZero;
  TickEnd tick_end = TickEnd::StopsAndNotifies;
  MouseOrder mouse_order = MouseOrder::EventFirst;
  // For a control without a glide whose mouse handling Enabled gates: its Enabled.
  bool (*enabled)(Control&) = nullptr;
  // An event that a control without a glide raises with its value after a step, and what
  // must hold when it comes (before its handler runs).
  int stepped = 0;
  bool (*stepped_holds)(Control&, double passed) = nullptr;
};

bool WheelEnabled(Control& control) {
  return dynamic_cast<const StepButtonVer01&>(control).Enabled() != VFalse;
}

// A turn's ValueChange passes a copy of the value as the turn's clamp left it: above Max
// to Max, then below Min (or not a number) to Min.
bool WheelTurnClamped(Control& control, double passed) {
  const auto& w = dynamic_cast<const StepButtonVer01&>(control);
  const double v = w.Value();
  const bool clamped = w.Min() <= w.Max() ? v >= w.Min() && v <= w.Max() : v == w.Min();
  return clamped && std::bit_cast<std::uint64_t>(passed) == std::bit_cast<std::uint64_t>(v);
}

constexpr GlideAdapter kAdapters[] = {
    {"HorSliderVer01", &ReadGlide<HorSliderVer01>, ValueClamp::MaxThenMin, BoundsPut::StoreOnly,
     MouseGate::PressOnly, 1, 2, 3, 4},
    {"VertSliderVer01", &ReadGlide<VertSliderVer01>, ValueClamp::MaxThenMin, BoundsPut::StoreOnly,
     MouseGate::PressOnly, 1, 2, 3, 4},
    {"HorSliderVer02", &ReadGlide<HorSliderVer02>, ValueClamp::MaxThenMin, BoundsPut::StoreOnly,
     MouseGate::PressOnly, 1, 2, 3, 4},
    {"VertSliderVer02", &ReadGlide<VertSliderVer02>, ValueClamp::MaxThenMin, BoundsPut::StoreOnly,
     MouseGate::PressOnly, 1, 2, 3, 4},
    {"VolumeButtonVer02", &ReadGlide<VolumeButtonVer02>, ValueClamp::MinThenMax,
     BoundsPut::PullShown, MouseGate::Everything, 1, 2, 3, 4},
    // BtnMouseDown, BtnMouseMove, BtnMouseUp; the clamps and bounds do not apply.
    {"PlayButtonsVer01", nullptr, ValueClamp::MaxThenMin, BoundsPut::StoreOnly,
     MouseGate::PressOnly, 0, 2, 4, 3},
    // MouseClick is 1, ValueChange 5; a press is taken only inside the grab circle.
    {"VolumeButtonVer01", &ReadKnobGlide, ValueClamp::MinThenMax, BoundsPut::PullShown,
     MouseGate::Everything, 5, 2, 4, 3, StepRule::SpeedNotZero, TickEnd::SilentWhileHeld,
     MouseOrder::ActFirst},
    // No events at all.
    {"AmpBar", &ReadIndicatorGlide<AmpBar>, ValueClamp::MaxThenMin, BoundsPut::StepPast,
     MouseGate::Ignored, 0, 0, 0, 0},
    // No glide: only its mouse events, which Enabled gates, and its bags are checked.
    {"StepButtonVer01", nullptr, ValueClamp::MinThenMax, BoundsPut::PullShown,
     MouseGate::Everything, 0, 2, 4, 3, StepRule::SpeedAboveZero, TickEnd::StopsAndNotifies,
     MouseOrder::EventFirst, &WheelEnabled, 5, &WheelTurnClamped},
    {"CMU", &ReadIndicatorGlide<CMU>, ValueClamp::MaxThenMin, BoundsPut::StepPast,
     MouseGate::Ignored, 0, 0, 0, 0},
};

const GlideAdapter* FindAdapter(std::string_view name) {
  for (const GlideAdapter& a : kAdapters)
    if (a.name == name) return &a;
  return nullptr;
}

std::int32_t ClampValuePut(ValueClamp order, std::int32_t v, std::int32_t max, std::int32_t min) {
  std::int32_t t = v;
  if (order == ValueClamp::MaxThenMin) {
    if (t > max) t = max;
    if (t < min) t = min;
  } else {
    if (t < min) t = min;
    if (t > max) t = max;
  }
  return t;
}

// A target set by the pointer: clamped to Max, then to Min.
bool InPointerRange(std::int32_t target, std::int32_t max, std::int32_t min) {
  return min <= max ? target >= min && target <= max : target == min;
}

double ClampedSpeed(double v) {
  if (v > 100) return 100;
  return v >= 0 ? v : 0;
}

struct TickResult {
  std::int32_t shown;
  bool stepped;
};

// One glide tick: at the target the glide ends; a step of (Max - Min) * Speed / 100 no
// larger than the distance moves the shown value by it, rounded half to even (the
// default rounding mode); anything else takes the target and ends the glide. A step that
// points away from the target (an empty or reversed range, or a Speed of the other sign)
// ends the glide at once, the controls' choice at that limit.
TickResult ExpectedTick(const GlideState& s, StepRule rule) {
  if (s.shown == s.target) return {s.target, false};
  const std::int64_t distance = std::abs(std::int64_t{s.target} - s.shown);
  const std::int64_t range = std::int64_t{s.max} - s.min;
  const double step = static_cast<double>(range) * s.speed / 100;
  const bool forward = range > 0 && s.speed > 0;
  const bool toward =
      rule == StepRule::SpeedAboveZero ? forward : forward || (range < 0 && s.speed < 0);
  if (!toward || step > static_cast<double>(distance)) return {s.target, false};
  const double next = s.target > s.shown ? s.shown + step : s.shown - step;
  return {static_cast<std::int32_t>(std::nearbyint(next)), true};
}

// ---- Random choices ---------------------------------------------------------------------

// splitmix64: the same seed gives the same sequence on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }
  double Between(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
  }
  template <class T>
  T Pick(std::initializer_list<T> items) {
    return items.begin()[Below(items.size())];
  }

 private:
  std::uint64_t state_;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kI4Min = std::numeric_limits<std::int32_t>::min();
constexpr double kI4Max = std::numeric_limits<std::int32_t>::max();

double RandomI4(Random& r) {
  switch (r.Below(4)) {
    case 0:
      return r.Pick<double>(
          {kI4Min, kI4Min + 1, -1073741824, -53687092,  -53687091,  -100,  -1, 0,  1,  2,   5,
           7,      10,         20,          25,         40,         49,    50, 80, 99, 100, 101,
           200,    53687091,   53687092,    1073741824, kI4Max - 1, kI4Max});
    case 1:
      return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Next())));
    default:
      return std::floor(r.Between(-300, 300));
  }
}

double RandomI2(Random& r) {
  if (r.OneIn(2)) return r.Pick<double>({-32768, -1, 0, 1, 2, 5, 32767});
  return static_cast<double>(static_cast<std::int16_t>(r.Next()));
}

double RandomR8(Random& r) {
  switch (r.Below(4)) {
    case 0:
      return r.Pick<double>({kNaN,
                             -kNaN,
                             kInf,
                             -kInf,
                             -0.0,
                             0,
                             1e-300,
                             std::numeric_limits<double>::denorm_min(),
                             0.5,
                             1,
                             2,
                             2.5,
                             4,
                             50,
                             99.9,
                             100,
                             100.0001,
                             150,
                             250,
                             -1,
                             -3,
                             1e308,
                             std::numeric_limits<double>::max()});
    case 1:
      return r.Between(0, 0.05);
    default:
      return r.Between(0, 100);
  }
}

double RandomColor(Random& r) {
  if (r.OneIn(2))
    return r.Pick<double>({0, 0xFFFFFF, 0x8000000F, 0x80000005, 0x80000010, 0x80000014, 0x800000FF,
                           0xFFFFFFFF, 0xFF00FF});
  return static_cast<double>(static_cast<std::uint32_t>(r.Next()));
}

double RandomEnum(Random& r) {
  if (r.OneIn(3)) return RandomI4(r);
  return static_cast<double>(static_cast<std::int64_t>(r.Below(11)) - 1);  // -1 to 9
}

// A value of the type of a put's parameter.
double RandomOfType(Random& r, Type type) {
  switch (type) {
    case Type::Bool:
    case Type::I2:
      return RandomI2(r);
    case Type::I4:
      return RandomI4(r);
    case Type::R4:
      return static_cast<float>(r.OneIn(2) ? r.Between(-1e6, 1e6) : RandomR8(r) / 1e300);
    case Type::R8:
      return RandomR8(r);
    case Type::Color:
      return RandomColor(r);
    default:
      return RandomEnum(r);
  }
}

// A mouse coordinate, twips, from far inside to far outside a control of size twips.
float RandomPosition(Random& r, float size) {
  switch (r.Below(4)) {
    case 0:
      return r.Pick<float>({std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            -1e30f, 1e30f, -1e9f, 1e9f, -16777217.0f, 0, 75, 105, 120, 690, 1380});
    default:
      return static_cast<float>(r.Between(-0.5, 1.5) * std::max(size, 1.0f));
  }
}

// A side of a container's size request, twips.
float RandomSide(Random& r) {
  switch (r.Below(5)) {
    case 0:
      return r.Pick<float>({std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), -5, 0, 7, 8, 15, 1e9f,
                            std::numeric_limits<float>::max(), 245760, 250000});
    case 1:
      return static_cast<float>(r.Between(0, 245760));
    default:
      return static_cast<float>(r.Between(0, 3000));
  }
}

std::int16_t RandomButton(Random& r) {
  if (r.OneIn(4)) return static_cast<std::int16_t>(r.Next());
  return r.Pick<std::int16_t>({0, 1, 1, 1, 2, 4, 3, -1});
}

// ---- Bags ----------------------------------------------------------------------------

// Passes a bag on and records the keys asked for, in order.
class RecordingBag : public PropertyBag {
 public:
  explicit RecordingBag(const PropertyBag& inner) : inner_(inner) {}
  std::optional<Variant> Find(std::string_view key) const override {
    keys.emplace_back(key);
    return inner_.Find(key);
  }
  void Store(std::string_view, const Variant&) override {}
  mutable std::vector<std::string> keys;

 private:
  const PropertyBag& inner_;
};

bool SameBag(const MemoryPropertyBag& a, const MemoryPropertyBag& b) {
  if (a.Entries().size() != b.Entries().size()) return false;
  for (std::size_t i = 0; i < a.Entries().size(); ++i) {
    const auto& [ka, va] = a.Entries()[i];
    const auto& [kb, vb] = b.Entries()[i];
    if (ka != kb || va.type != vb.type ||
        std::bit_cast<std::uint64_t>(va.value) != std::bit_cast<std::uint64_t>(vb.value))
      return false;
  }
  return true;
}

std::string Quoted(const MemoryPropertyBag& bag) { return "[\n" + bag.ToText() + "]"; }

Variant RandomVariant(Random& r) {
  switch (r.Below(6)) {
    case 0:
      return Variant::I2(static_cast<std::int16_t>(RandomI2(r)));
    case 1:
      return Variant::Bool(static_cast<VBool>(RandomI2(r)));
    case 2:
      return {VarType::R4, static_cast<float>(r.Between(-1e5, 1e5))};
    case 3:
      return Variant::R8(r.Pick<double>({kNaN, kInf, -kInf, 1e10, 2147483647.5, 2147483648.0,
                                         -2147483648.5, -2147483649.0, 0.5, 1.5, 2.5, -0.0}));
    case 4:
      return Variant::R8(RandomR8(r));
    default:
      return Variant::I4(static_cast<std::int32_t>(RandomI4(r)));
  }
}

// A bag with some of the keys the class reads (and, now and then, one it does not).
MemoryPropertyBag RandomBag(Random& r, const std::vector<std::string>& keys) {
  MemoryPropertyBag bag;
  for (const std::string& key : keys)
    if (r.OneIn(2)) bag.Store(key, RandomVariant(r));
  if (r.OneIn(5)) bag.Store("Unknown", RandomVariant(r));
  return bag;
}

// The text of a bag, broken in a few random places (or, now and then, not at all).
std::string MangledText(Random& r, std::string text) {
  const int changes = static_cast<int>(r.Below(4));
  for (int i = 0; i < changes; ++i) {
    const std::size_t at = text.empty() ? 0 : r.Below(text.size() + 1);
    switch (r.Below(6)) {
      case 0:
        text.insert(
            at, 1,
            r.Pick<char>({'=', ' ', '#', '\n', 'x', '\0', '\xff', '-', '.', 'e', '9', '\t', '\r'}));
        break;
      case 1:
        if (at < text.size()) text.erase(at, 1);
        break;
      case 2: {  // a line repeated: its key then comes twice
        const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const std::size_t end = text.find('\n', from);
        if (end != std::string::npos) text.insert(end + 1, text.substr(from, end + 1 - from));
        break;
      }
      case 3:
        text.resize(at);
        break;
      case 4:
        text.insert(at, r.Pick<const char*>({"I8", "Bool 2", "I2 40000", "R8 nan", "R8 1e999",
                                             "R8 nan:0x7ff0000000000000", "R4 0.1", "I4 1.5", " = ",
                                             "Key = I4 1\n", "Max = I4 7\n"}));
        break;
      default:
        break;
    }
  }
  return text;
}

// ---- One sequence ----------------------------------------------------------------------

class SequenceFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sequence under way, for the watchdog and the sanitizers' report.
std::atomic<std::int64_t> g_started_ms{-1};
std::atomic<std::uint64_t> g_seed{0};
const char* g_class_name = "";

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

std::string Replay(std::string_view name, std::uint64_t seed) {
  return "QBX_RANDOM_SEED=" + std::to_string(seed) +
         " QBX_RANDOM_SEQUENCES=1 <build>/tests/RandomOperationsTest --gtest_filter='*/" +
         std::string(name) + "'";
}

void ReportCurrentSequence() {
  std::fprintf(stderr, "\nRandom operations: %s, sequence seed %llu was under way; replay: %s\n",
               g_class_name, static_cast<unsigned long long>(g_seed.load()),
               Replay(g_class_name, g_seed.load()).c_str());
}

// What the sequences checked, to show that they reach every rule.
struct Tally {
  std::uint64_t ticks = 0, loads = 0, failed_loads = 0, unparsed_texts = 0, refused_creates = 0;
  Tally& operator+=(const Tally& t) {
    ticks += t.ticks;
    loads += t.loads;
    failed_loads += t.failed_loads;
    unparsed_texts += t.unparsed_texts;
    refused_creates += t.refused_creates;
    return *this;
  }
};

class Sequence {
 public:
  Sequence(const BuiltClass& built, const GlideAdapter& adapter, std::uint64_t seed)
      : built_(built), adapter_(adapter), cls_(*FindClass(built.name)), r_(seed) {}

  // Runs the whole sequence; throws SequenceFailure at the first rule broken.
  void Run() {
    Start();
    const int length = 1 + static_cast<int>(r_.Below(48));
    for (int i = 0; i < length; ++i) {
      Step();
      CheckRoundTrip();
    }
  }

  const std::vector<std::string>& Log() const { return log_; }
  std::size_t operations() const { return log_.size(); }
  const Tally& tally() const { return tally_; }

 private:
  Control& control() { return *host_->control(); }
  GlideState Glide() {
    if (adapter_.read) return adapter_.read(control());
    GlideState none{};
    none.enabled = adapter_.enabled && adapter_.enabled(control());
    return none;
  }

  [[noreturn]] void Fail(const std::string& what) { throw SequenceFailure(what); }
  // what: the message, or a function that makes it (only when the check fails).
  template <class M>
  void Expect(bool ok, M&& what) {
    if (ok) return;
    Fail(Message(what));
  }
  static std::string Text(const GlideState& s) {
    return "shown " + std::to_string(s.shown) + " target " + std::to_string(s.target) + " max " +
           std::to_string(s.max) + " min " + std::to_string(s.min) + " speed " +
           std::to_string(s.speed) + (s.timer_on ? " timer on" : " timer off") +
           (s.dragging ? " dragging" : "") + (s.enabled ? "" : " disabled");
  }
  template <class M>
  static std::string Message(M&& what) {
    if constexpr (std::is_invocable_v<M>) {
      return what();
    } else {
      return std::string(what);
    }
  }
  template <class M>
  void ExpectGlide(const GlideState& got, const GlideState& want, M&& after) {
    Expect(
        got.shown == want.shown && got.target == want.target && got.max == want.max &&
            got.min == want.min &&
            std::bit_cast<std::uint64_t>(got.speed) == std::bit_cast<std::uint64_t>(want.speed) &&
            got.timer_on == want.timer_on && got.dragging == want.dragging,
        [&] { return Message(after) + ": " + Text(got) + ", expected " + Text(want); });
  }

  // The keys that the class reads, in its order.
  std::vector<std::string> Keys() {
    HeadlessHost scratch;
    Control& c = scratch.Create(built_.create);
    MemoryPropertyBag empty;
    RecordingBag recording(empty);
    scratch.Guard([&] { c.ReadProperties(recording); });
    return recording.keys;
  }

  // A new control restored from bag, on a host of its own: its save.
  MemoryPropertyBag Restored(const MemoryPropertyBag& bag, bool must_load) {
    HeadlessHost other;
    other.Create(built_.create, &bag);
    if (must_load && !other.errors.empty()) Fail("a new control does not load " + Quoted(bag));
    return other.Save();
  }

  void Start() {
    keys_ = Keys();
    host_ = std::make_unique<HeadlessHost>();
    host_->on_event = [this](int id, std::span<const EventArg> args) { OnEvent(id, args); };
    if (r_.OneIn(3)) {
      const MemoryPropertyBag bag = RandomBag(r_, keys_);
      log_.push_back("create from " + Quoted(bag));
      host_->Create(built_.create, &bag);
    } else {
      log_.push_back("create new");
      host_->Create(built_.create);
    }
    handler_ = Handler::None;
  }

  void Step() {
    switch (r_.Below(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
        return Put();
      case 4:
        return GetAll();
      case 5:
      case 6:
      case 7:
        return Mouse();
      case 8:
        return Size();
      case 9:
      case 10:
      case 11:
        return Advance();
      case 12:
      case 13:
        return ChangeHandler();
      case 14:
        return LoadBag(RandomBag(r_, keys_), "load");
      case 15:
        return LoadText();
      case 16: {
        const MemoryPropertyBag saved = host_->Save();
        return LoadBag(saved, "load its own save");
      }
      case 17: {
        const MemoryPropertyBag saved = host_->Save();
        log_.push_back("recreate from its save " + Quoted(saved));
        host_->Create(built_.create, &saved);
        Expect(SameBag(host_->Save(), saved), "recreated from its save, it saves otherwise");
        return;
      }
      default:
        return Advance();
    }
  }

  // ---- Puts and gets ----

  struct PutChoice {
    const Accessor* accessor;
    const Member* member;
    double value;
  };

  // Every put now and then, and the Value put, which starts a glide, more often.
  PutChoice RandomPut() {
    std::vector<const Accessor*> puts;
    const Accessor* value = nullptr;
    for (const Accessor& a : built_.accessors()) {
      if (a.put) puts.push_back(&a);
      if (a.put && FindMember(cls_, a.dispid)->name == "Value") value = &a;
    }
    const Accessor* a = value && r_.OneIn(3) ? value : puts[r_.Below(puts.size())];
    const Member* m = FindMember(cls_, a->dispid);
    return {a, m, RandomOfType(r_, m->type)};
  }

  void Put() {
    const PutChoice p = RandomPut();
    log_.push_back("put " + std::string(p.member->name) + " = " + std::to_string(p.value));
    const GlideState before = Glide();
    const std::size_t errors = host_->errors.size();
    host_->Guard([&] { p.accessor->put(control(), p.value); });
    if (host_->errors.size() != errors) return;  // stopped where its rules say
    if (!adapter_.read) return;                  // no glide to follow
    GlideState want = before;
    const std::string_view name = p.member->name;
    const bool whole = name == "Value" || name == "Max" || name == "Min";  // 32-bit puts
    const auto v = static_cast<std::int32_t>(whole ? p.value : 0);
    if (name == "Value") {
      want.target = ClampValuePut(adapter_.value_put, v, before.max, before.min);
      want.timer_on = true;
    } else if (name == "Max") {
      if (adapter_.bounds_put == BoundsPut::PullShown) {
        if (want.min == want.max && want.min > kI4Min) --want.min;
        if (v < want.shown) want.shown = v;
      }
      want.max = v;
    } else if (name == "Min") {
      if (adapter_.bounds_put == BoundsPut::PullShown && v > want.shown) want.shown = v;
      want.min = v;
    }
    if (adapter_.bounds_put == BoundsPut::StepPast && (name == "Max" || name == "Min")) {
      if (name == "Max" && v < before.min)
        want.max = before.min < kI4Max ? before.min + 1 : before.min;
      if (name == "Min" && v > before.max)
        want.min = before.max > kI4Min ? before.max - 1 : before.max;
      want.shown = std::max(std::min(want.shown, want.max), want.min);
    } else if (name == "Speed") {
      want.speed = ClampedSpeed(p.value);
    }
    ExpectGlide(Glide(), want, [&] { return "after the put of " + std::string(name); });
  }

  void GetAll() {
    log_.push_back("get every property");
    for (const Accessor& a : built_.accessors())
      if (a.get) host_->Guard([&] { (void)a.get(control()); });
  }

  // ---- Handlers ----

  enum class Handler { None, Arguments, CallBack, Save, Create, Mixed };

  void ChangeHandler() {
    handler_ = r_.Pick<Handler>({Handler::None, Handler::Arguments, Handler::CallBack,
                                 Handler::Save, Handler::Create, Handler::Mixed});
    log_.push_back("handler " + std::to_string(static_cast<int>(handler_)));
  }

  void OnEvent(int id, std::span<const EventArg> args) {
    if (id == adapter_.value_change) CheckTick(args);
    if (adapter_.stepped != 0 && id == adapter_.stepped) {
      Expect(args.size() == 1 && adapter_.stepped_holds(control(), args[0].Get()),
             "a step's event does not pass the value as its clamp leaves it");
    }
    raised_at_ = Glide();
    Handler h = handler_;
    if (h == Handler::Mixed)
      h = r_.Pick<Handler>(
          {Handler::None, Handler::Arguments, Handler::CallBack, Handler::Save, Handler::Create});
    switch (h) {
      case Handler::Arguments:
        for (const EventArg& a : args) {
          if (!r_.OneIn(2)) continue;
          if (a.type == VarType::R4) {
            a.Set(RandomPosition(r_, std::max(host_->Width(), host_->Height())));
          } else if (a.type == VarType::I2) {
            a.Set(RandomButton(r_));
          } else {
            a.Set(r_.OneIn(4) ? RandomR8(r_) : RandomI4(r_));
          }
        }
        break;
      case Handler::CallBack: {
        const PutChoice p = RandomPut();
        p.accessor->put(control(), p.value);
        break;
      }
      case Handler::Save:
        (void)host_->Save();
        break;
      case Handler::Create: {
        Control* running = host_->control();
        bool refused = false;
        try {
          host_->Create(built_.create);
        } catch (const std::logic_error&) {
          refused = true;
        }
        Expect(refused && host_->control() == running, "a handler replaced the running control");
        ++tally_.refused_creates;
        break;
      }
      default:
        break;
    }
    if (id == adapter_.mouse_down || id == adapter_.mouse_move || id == adapter_.mouse_up) {
      if (id == adapter_.mouse_up) released_ = raised_at_;
      if (id == adapter_.mouse_move) moved_ = raised_at_;
      acted_on_ = Glide();
      final_button_ = static_cast<std::int16_t>(args[0].Get());
    }
  }

  // ---- Mouse ----

  void Mouse() {
    const int kind = static_cast<int>(r_.Below(3));
    std::int16_t button = RandomButton(r_);
    std::int16_t shift = static_cast<std::int16_t>(r_.Below(8));
    const float x = RandomPosition(r_, host_->Width());
    const float y = RandomPosition(r_, host_->Height());
    log_.push_back(std::string(kind == 0   ? "down "
                               : kind == 1 ? "move "
                                           : "up ") +
                   std::to_string(button) + " at " + std::to_string(x) + ", " + std::to_string(y));
    const GlideState before = Glide();
    acted_on_.reset();
    released_.reset();
    moved_.reset();
    final_button_ = button;
    const std::size_t errors = host_->errors.size();
    if (kind == 0) host_->MouseDown(button, shift, x, y);
    if (kind == 1) host_->MouseMove(button, shift, x, y);
    if (kind == 2) host_->MouseUp(button, shift, x, y);
    if (host_->errors.size() != errors) return;
    const GlideState got = Glide();
    if (adapter_.mouse == MouseGate::Ignored) {
      Expect(!acted_on_, "a control without mouse input raised a mouse event");
      return ExpectGlide(got, before, "after mouse input");
    }
    const bool gated = adapter_.mouse == MouseGate::Everything;
    if (gated && !before.enabled) {
      Expect(!acted_on_, "a disabled control raised a mouse event");
      GlideState want = before;
      want.enabled = got.enabled;
      return ExpectGlide(got, want, "after mouse input on a disabled control");
    }
    Expect(acted_on_.has_value(), "no mouse event was raised");
    if (!adapter_.read) return;  // no glide to follow
    if (adapter_.mouse_order == MouseOrder::ActFirst) return CheckActedFirst(kind, button, before);
    GlideState want = *acted_on_;
    bool retargets = false;
    if (kind == 0 && final_button_ == 1 && (gated || acted_on_->enabled)) {
      want.dragging = true;
      retargets = true;
    } else if (kind == 1 && acted_on_->dragging) {
      retargets = true;
    } else if (kind == 2 && final_button_ == 1) {
      want.dragging = false;
      want.timer_on = false;
    }
    if (retargets) {
      Expect(InPointerRange(got.target, want.max, want.min),
             [&] { return "the pointer set a target outside the range: " + Text(got); });
      want.target = got.target;
      want.timer_on = true;
    }
    ExpectGlide(got, want, "after the mouse input");
  }

  // A control that raises its events after acting: a left release has ended the hold and
  // stopped the glide by the time MouseUp comes; a move of a held control has aimed it
  // within the range (or, far beyond the 32-bit squares, left the target as it was) by
  // the time MouseMove comes; and nothing of the glide changes after the last event.
  void CheckActedFirst(int kind, std::int16_t button, const GlideState& before) {
    if (kind == 2 && button == 1) {
      Expect(released_ && !released_->dragging && !released_->timer_on,
             "a left release did not end the hold and the glide before MouseUp");
    }
    if (kind != 2 && moved_ && moved_->dragging && moved_->target != before.target) {
      Expect(InPointerRange(moved_->target, moved_->max, moved_->min) ||
                 InPointerRange(moved_->target, moved_->min, moved_->max),
             [&] { return "the pointer set a target outside the range: " + Text(*moved_); });
    }
    ExpectGlide(Glide(), *acted_on_, "after the control's last mouse event");
  }

  // ---- Size and clock ----

  void Size() {
    float w = RandomSide(r_), h = RandomSide(r_);
    // One side may be huge, the other then small: a huge surface only makes the
    // sequences slow.
    if (!(w < 30000)) h = std::min(h, 600.0f);
    if (!(h < 30000)) w = std::min(w, 600.0f);
    log_.push_back("extent " + std::to_string(w) + " x " + std::to_string(h));
    const GlideState before = Glide();
    const std::size_t errors = host_->errors.size();
    host_->SetExtent(w, h);
    if (host_->errors.size() == errors) ExpectGlide(Glide(), before, "after a new extent");
  }

  void Advance() {
    const GlideState before = Glide();
    if (r_.OneIn(40) && !before.timer_on) {
      const std::int64_t ms = r_.Pick<std::int64_t>({HeadlessHost::ClockEnd, 1000000000000, -5});
      log_.push_back("advance " + std::to_string(ms) + " ms");
      ticks_seen_ = 0;
      host_->Advance(ms);
      Expect(ticks_seen_ == 0, "a stopped glide ticked");
      return ExpectGlide(Glide(), before, "after a long advance with the timer off");
    }
    const std::int64_t ms =
        static_cast<std::int64_t>(r_.Below(r_.Pick<std::uint64_t>({60, 300, 1500})));
    log_.push_back("advance " + std::to_string(ms) + " ms, one at a time");
    for (std::int64_t i = 0; i < ms; ++i) {
      tick_from_ = Glide();
      notices_before_ = host_->notices.size();
      errors_before_ = host_->errors.size();
      ticks_seen_ = 0;
      host_->Advance(1);
      const GlideState from = *tick_from_;
      tick_from_.reset();
      if (host_->errors.size() != errors_before_) continue;
      Expect(ticks_seen_ <= 1, "more than one tick in one millisecond");
      if (adapter_.value_change == 0 && adapter_.read) {
        CheckEventlessTick(from);
      } else {
        if (ticks_seen_ == 0) ExpectGlide(Glide(), from, "after a millisecond without a tick");
        if (ticks_seen_ == 1 && timer_after_tick_ && handler_ == Handler::None) {
          Expect(Glide().timer_on == *timer_after_tick_,
                 [&] { return "after a tick from " + Text(from) + " the timer is wrong"; });
        }
      }
      timer_after_tick_.reset();
    }
  }

  // At each ValueChange: the tick that raised it followed the glide rule from the state
  // before that millisecond. Checked before the handler acts.
  void CheckTick(std::span<const EventArg> args) {
    ++ticks_seen_;
    if (!tick_from_) return;
    ++tally_.ticks;
    const GlideState from = *tick_from_;
    Expect(from.timer_on, "a tick came with the timer off");
    const TickResult t = ExpectedTick(from, adapter_.step);
    GlideState want = from;
    want.shown = t.shown;
    const bool silent = adapter_.tick_end == TickEnd::SilentWhileHeld;
    // A silent tick raises ValueChange before it stops the timer.
    want.timer_on = silent || t.stepped;
    if (silent) timer_after_tick_ = t.stepped || from.dragging;
    const GlideState got = Glide();
    ExpectGlide(got, want, [&] { return "at a tick from " + Text(from); });
    Expect(args.size() == 1 && args[0].Get() == got.shown,
           "ValueChange does not pass the shown value");
    const std::size_t notices = host_->notices.size() - notices_before_;
    if (silent) return Expect(notices == 0, "a silent tick sent a notice");
    ExpectNoticeAtTheEnd(t, notices);
  }

  // A tick that stepped sent no notice; the one that ended the glide sent "Value" once.
  void ExpectNoticeAtTheEnd(const TickResult& t, std::size_t notices) {
    Expect(notices == (t.stepped ? 0u : 1u) &&
               (t.stepped || host_->notices.back() == std::string("Value")),
           [&] { return "a tick sent " + std::to_string(notices) + " notices"; });
  }

  // A glide that raises no event: after a millisecond the state is as it was (no tick
  // came, or one that stalled), or as one tick makes it, with the notice at the end of the
  // glide alone.
  void CheckEventlessTick(const GlideState& from) {
    const GlideState got = Glide();
    const std::size_t notices = host_->notices.size() - notices_before_;
    const TickResult t = ExpectedTick(from, adapter_.step);
    GlideState want = from;
    want.shown = t.shown;
    want.timer_on = t.stepped;
    const bool same = got.shown == from.shown && got.timer_on == from.timer_on;
    if (same && notices == 0) return;
    if (!from.timer_on) {
      ExpectGlide(got, from, "after a millisecond with the timer off");
      return;
    }
    ++tally_.ticks;
    ExpectGlide(got, want, [&] { return "at a tick from " + Text(from); });
    ExpectNoticeAtTheEnd(t, notices);
  }

  // ---- Loads ----

  void LoadBag(const MemoryPropertyBag& bag, std::string what) {
    log_.push_back(what + " " + Quoted(bag));
    const MemoryPropertyBag before = host_->Save();
    const GlideState glide_before = Glide();
    RecordingBag recording(bag);
    const std::size_t errors = host_->errors.size();
    host_->Guard([&] { control().ReadProperties(recording); });
    ++tally_.loads;
    const MemoryPropertyBag after = host_->Save();
    const GlideState glide_after = Glide();
    Expect(
        glide_after.target == glide_before.target &&
            glide_after.timer_on == glide_before.timer_on &&
            glide_after.dragging == glide_before.dragging,
        [&] { return "a load changed the target, the timer or the drag: " + Text(glide_after); });
    if (host_->errors.size() == errors) {
      Expect(SameBag(after, Restored(bag, true)), [&] {
        return "loaded into the running control, the bag saves as " + Quoted(after) +
               ", into a new one otherwise";
      });
      return;
    }
    // It failed: the last key read holds the value that does not convert.
    ++tally_.failed_loads;
    Expect(!recording.keys.empty(), "a load failed before it read a key");
    const std::string failing = recording.keys.back();
    const std::optional<Variant> bad = bag.Find(failing);
    Expect(bad && !(std::isfinite(bad->value) && std::abs(bad->value) <= 32767),
           [&] { return "a load failed at \"" + failing + "\", whose value converts"; });
    // What was read before it is taken, and nothing after it.
    std::vector<std::string> read(recording.keys.begin(), recording.keys.end() - 1);
    MemoryPropertyBag expected;
    for (const auto& [key, value] : before.Entries())
      if (std::find(read.begin(), read.end(), key) == read.end()) expected.Store(key, value);
    for (const std::string& key : read)
      if (const auto v = bag.Find(key)) expected.Store(key, *v);
    const MemoryPropertyBag want = Restored(expected, true);
    Expect(SameBag(after, want), [&] {
      return "after a load that failed at \"" + failing + "\" it saves " + Quoted(after) +
             ", expected " + Quoted(want);
    });
  }

  void LoadText() {
    const std::string text = MangledText(r_, RandomBag(r_, keys_).ToText());
    std::optional<MemoryPropertyBag> bag;
    try {
      bag = MemoryPropertyBag::FromText(text);
    } catch (const BagFormatError& e) {
      log_.push_back("load text that does not parse: " + std::string(e.what()));
      ++tally_.unparsed_texts;
      const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
      Expect(e.line() >= 1 && e.line() <= lines, [&] {
        return "a parse error names line " + std::to_string(e.line()) + " of " +
               std::to_string(lines);
      });
      return;  // nothing is loaded
    }
    Expect(SameBag(MemoryPropertyBag::FromText(bag->ToText()), *bag),
           "a bag read from text reads back otherwise from its own text");
    LoadBag(*bag, "load text");
  }

  // ---- After every operation ----

  void CheckRoundTrip() {
    const MemoryPropertyBag saved = host_->Save();
    const MemoryPropertyBag again = Restored(saved, true);
    Expect(SameBag(saved, again), [&] {
      return "saved " + Quoted(saved) + ", loaded into a new control it saves " + Quoted(again);
    });
    Expect(SameBag(MemoryPropertyBag::FromText(saved.ToText()), saved),
           "the text of a save reads back otherwise");
  }

  const BuiltClass& built_;
  const GlideAdapter& adapter_;
  const ControlClass& cls_;
  Random r_;
  std::unique_ptr<HeadlessHost> host_;
  std::vector<std::string> keys_;
  std::vector<std::string> log_;
  Handler handler_ = Handler::None;
  std::optional<GlideState> tick_from_;
  std::size_t notices_before_ = 0;
  std::size_t errors_before_ = 0;
  int ticks_seen_ = 0;
  std::optional<GlideState> acted_on_;
  std::optional<GlideState> raised_at_;  // at the last event, before its handler
  std::optional<GlideState> released_;   // at MouseUp, before its handler
  std::optional<GlideState> moved_;      // at MouseMove, before its handler
  std::optional<bool> timer_after_tick_;
  std::int16_t final_button_ = 0;
  Tally tally_;
};

// ---- The runs ----------------------------------------------------------------------------

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

// Stops the program when one sequence runs longer than the bound, naming its seed.
class Watchdog {
 public:
  explicit Watchdog(std::int64_t limit_ms)
      : thread_([this, limit_ms] {
          while (!stop_.load()) {
            const std::int64_t started = g_started_ms.load();
            if (started >= 0 && NowMs() - started > limit_ms) {
              std::fprintf(stderr, "\nRandom operations: a sequence did not end within %lld ms",
                           static_cast<long long>(limit_ms));
              ReportCurrentSequence();
              std::_Exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
        }) {}
  ~Watchdog() {
    stop_ = true;
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class RandomOperations : public ::testing::TestWithParam<BuiltClass> {};

TEST_P(RandomOperations, KeepEveryRule) {
  const BuiltClass& built = GetParam();
  const GlideAdapter* adapter = FindAdapter(built.name);
  ASSERT_NE(adapter, nullptr) << built.name
                              << " has no entry in this test's table of glide adapters";
  ASSERT_NE(FindClass(built.name), nullptr);
  const std::uint64_t first = EnvNumber("QBX_RANDOM_SEED", 1);
  const std::uint64_t count = EnvNumber("QBX_RANDOM_SEQUENCES", 600);
  const std::uint64_t seconds = EnvNumber("QBX_RANDOM_SECONDS", 0);
  const Watchdog watchdog(static_cast<std::int64_t>(EnvNumber("QBX_RANDOM_WATCHDOG", 60)) * 1000);
  g_class_name = built.name.data();
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(&ReportCurrentSequence);
#endif
  const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
  std::uint64_t sequences = 0, operations = 0, failures = 0;
  Tally tally;
  for (std::uint64_t seed = first;; ++seed) {
    if (seconds > 0 ? Clock::now() >= end : seed - first >= count) break;
    g_seed = seed;
    g_started_ms = NowMs();
    Sequence sequence(built, *adapter, seed);
    try {
      sequence.Run();
    } catch (const std::exception& e) {
      ++failures;
      std::string log;
      for (const std::string& line : sequence.Log()) log += "  " + line + "\n";
      ADD_FAILURE() << built.name << ", sequence seed " << seed << ", operation "
                    << sequence.operations() << ": " << e.what() << "\noperations:\n"
                    << log << "replay: " << Replay(built.name, seed);
      if (failures >= 5) break;
    }
    g_started_ms = -1;
    ++sequences;
    operations += sequence.operations();
    tally += sequence.tally();
  }
  const auto n = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
  std::printf(
      "%s: %llu sequences (seeds %llu to %llu), %llu operations, %llu failures; checked %llu "
      "ticks, %llu loads (%llu failed), %llu texts that do not parse, %llu refused creates\n",
      built.name.data(), n(sequences), n(first), n(first + sequences - 1), n(operations),
      n(failures), n(tally.ticks), n(tally.loads), n(tally.failed_loads), n(tally.unparsed_texts),
      n(tally.refused_creates));
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltClass, RandomOperations, ::testing::ValuesIn(BuiltClasses()),
                         [](const ::testing::TestParamInfo<BuiltClass>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qbx::lib
