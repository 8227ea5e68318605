// The drawing surface and every built control's full redraw, each against memset of the
// same pixel count measured in the same run. Every benchmark reports its time as a
// multiple of that memset (x_memset); the surface primitives also report operations a
// second. After the run a summary sets each figure beside its goal.
//
//   quorbelantix-bench [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/HeadlessHost.h"
#include "common/Palette.h"
#include "common/Picture.h"
#include "common/Surface.h"
#include "library/Classes.h"
#include "library/Interfaces.h"

namespace {

using Clock = std::chrono::steady_clock;
using qbx::Pixel;

// ---- memset, the baseline -------------------------------------------------------------------

// Nanoseconds of one memset of this many pixels (4 bytes each), measured by the Memset
// benchmark of that count in this run, or here when that benchmark was not run.
std::map<std::int64_t, double> g_memset_ns;

void TimedMemset(std::vector<Pixel>& buffer, int value) {
  std::memset(buffer.data(), value, buffer.size() * sizeof(Pixel));
  benchmark::DoNotOptimize(buffer.data());
  benchmark::ClobberMemory();
}

double MemsetNs(std::int64_t pixels) {
  if (const auto it = g_memset_ns.find(pixels); it != g_memset_ns.end()) return it->second;
  std::vector<Pixel> buffer(static_cast<std::size_t>(pixels));
  double best = 1e300;
  for (int batch = 0; batch < 7; ++batch) {
    const std::int64_t reps = std::max<std::int64_t>(1, 4'000'000 / pixels);
    const auto t0 = Clock::now();
    for (std::int64_t i = 0; i < reps; ++i) TimedMemset(buffer, static_cast<int>(i));
    const std::chrono::duration<double, std::nano> spent = Clock::now() - t0;
    best = std::min(best, spent.count() / static_cast<double>(reps));
  }
  g_memset_ns[pixels] = best;
  return best;
}

void Memset(benchmark::State& state) {
  std::vector<Pixel> buffer(static_cast<std::size_t>(state.range(0)));
  int value = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) TimedMemset(buffer, ++value);
  const std::chrono::duration<double, std::nano> spent = Clock::now() - t0;
  // The best of every run of this count: on a shared machine the quickest run is the one
  // least disturbed.
  const double ns = spent.count() / static_cast<double>(state.iterations());
  const auto it = g_memset_ns.find(state.range(0));
  g_memset_ns[state.range(0)] = it == g_memset_ns.end() ? ns : std::min(it->second, ns);
  state.counters["pixels"] = static_cast<double>(state.range(0));
}

// ---- What each benchmark measured, for the summary ------------------------------------------

struct Figure {
  double ns = 0;      // one operation
  double memset = 0;  // memset of the same pixel count
  std::int64_t pixels = 0;
};
std::map<std::string, Figure> g_figures;

// Times the loop of state round body and records its figures under name.
template <class Body>
void Measure(benchmark::State& state, const std::string& name, std::int64_t pixels, Body body,
             bool per_second) {
  const auto t0 = Clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double, std::nano> spent = Clock::now() - t0;
  const double ns = spent.count() / static_cast<double>(state.iterations());
  const double base = MemsetNs(pixels);
  state.counters["x_memset"] = ns / base;
  state.counters["pixels"] = static_cast<double>(pixels);
  if (per_second) {
    state.counters["ops"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  // As for memset, the quickest run counts (each benchmark runs several times).
  const auto it = g_figures.find(name);
  if (it == g_figures.end() || ns < it->second.ns) g_figures[name] = {ns, base, pixels};
}

// ---- The surface's primitives ---------------------------------------------------------------

constexpr double Tw(int px) { return px * qbx::TwipsPerPixel; }

constexpr qbx::OLE_COLOR kInk = 0x3060C0;
constexpr qbx::OLE_COLOR kFill = 0x80FF80;
constexpr Pixel kMask = 0xFF00FF;

qbx::Surface MakeSurface(int width, int height) {
  qbx::Surface s;
  s.SetSize(width, height, 0);
  return s;
}

// A 16 x 16 picture: a disc of colours on the mask colour, as the thumbs are.
qbx::Picture Thumb() {
  qbx::Picture p{16, 16, std::vector<Pixel>(256)};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int dx = 2 * x - 15, dy = 2 * y - 15;
      p.pixels[static_cast<std::size_t>(y) * 16 + x] =
          dx * dx + dy * dy <= 225 ? static_cast<Pixel>(0x101010 * (x % 8) + y) : kMask;
    }
  }
  return p;
}

struct Primitive {
  const char* name;
  int surface_width, surface_height;  // pixels
  std::int64_t pixels;                // that one operation writes (about)
  void (*draw)(qbx::Surface& s, const qbx::Picture& picture);
};

const Primitive kPrimitives[] = {
    {"FilledBox 1000x1000", 1000, 1000, 1000 * 1000,
     [](qbx::Surface& s, const qbx::Picture&) { s.FilledBox(0, 0, Tw(999), Tw(999), kInk); }},
    {"Line 16 px horizontal", 64, 64, 16,
     [](qbx::Surface& s, const qbx::Picture&) { s.Line(Tw(20), Tw(30), Tw(36), Tw(30), kInk); }},
    {"Line 16 px vertical", 64, 64, 16,
     [](qbx::Surface& s, const qbx::Picture&) { s.Line(Tw(30), Tw(20), Tw(30), Tw(36), kInk); }},
    {"Line 16 px sloped", 64, 64, 16,
     [](qbx::Surface& s, const qbx::Picture&) { s.Line(Tw(20), Tw(20), Tw(36), Tw(27), kInk); }},
    {"Box 16x16", 64, 64, 60,
     [](qbx::Surface& s, const qbx::Picture&) { s.Box(Tw(20), Tw(20), Tw(35), Tw(35), kInk); }},
    {"FilledBox 16x16", 64, 64, 256,
     [](qbx::Surface& s, const qbx::Picture&) {
       s.FilledBox(Tw(20), Tw(20), Tw(35), Tw(35), kInk);
     }},
    {"Picture 16x16 opaque", 64, 64, 256,
     [](qbx::Surface& s, const qbx::Picture& p) {
       s.DrawPicture(p, Tw(20), Tw(20), false, kMask);
     }},
    {"Picture 16x16 transparent", 64, 64, 256,
     [](qbx::Surface& s, const qbx::Picture& p) { s.DrawPicture(p, Tw(20), Tw(20), true, kMask); }},
    {"Circle r 8 outline and fill", 64, 64, 221,
     [](qbx::Surface& s, const qbx::Picture&) { s.Circle(Tw(30), Tw(30), Tw(8), kInk, kFill); }},
    {"Circle r 8 filled", 64, 64, 221,
     [](qbx::Surface& s, const qbx::Picture&) { s.Circle(Tw(30), Tw(30), Tw(8), kInk, kInk); }},
};

void RegisterPrimitives() {
  for (const Primitive& p : kPrimitives) {
    benchmark::RegisterBenchmark(p.name, [&p](benchmark::State& state) {
      qbx::Surface s = MakeSurface(p.surface_width, p.surface_height);
      const qbx::Picture picture = Thumb();
      // The surface holds some fills until its pixels are read: each operation is timed
      // with its pixels written.
      Measure(
          state, p.name, p.pixels,
          [&] {
            p.draw(s, picture);
            s.Flush();
          },
          true);
    });
  }
}

// ---- The controls ---------------------------------------------------------------------------

// A face of a control that its new state does not show: a property put first (the
// style of a control whose styles draw by other means).
struct Variant {
  std::string_view control;
  std::string_view label;
  std::string_view property;
  double value;
};
constexpr Variant kVariants[] = {
    // One line per pixel of its length, against the cells of the new control.
    {"AmpBar", "ColorTransform", "Style", 1},
};

// A built control on the headless host and the put that repaints its whole face.
class Redrawing {
 public:
  explicit Redrawing(const qbx::lib::BuiltClass& built, const Variant* variant = nullptr)
      : control_(host_.Create(built.create)) {
    const qbx::lib::ControlClass* cls = qbx::lib::FindClass(built.name);
    const qbx::lib::Member* member = cls ? qbx::lib::FindMember(*cls, built.repaint) : nullptr;
    const qbx::lib::Member* setup =
        cls && variant ? qbx::lib::FindMember(*cls, variant->property) : nullptr;
    for (const qbx::Accessor& a : built.accessors()) {
      if (member && a.dispid == member->dispid) accessor_ = &a;
      if (setup && a.dispid == setup->dispid && a.put) a.put(control_, variant->value);
    }
  }
  bool Ready() const { return accessor_ && accessor_->get && accessor_->put; }

  // Asks for factor times the default area: along the width, else the height, else both
  // sides; false when the control keeps a size that does not have it.
  bool Grow(int factor) {
    const int w = Width(), h = Height();
    const float tw = host_.Width(), th = host_.Height();
    const std::pair<float, float> asks[] = {
        {tw * factor, th}, {tw, th * factor}, {tw * Root(factor), th * Root(factor)}};
    for (const auto& [aw, ah] : asks) {
      host_.SetExtent(aw, ah);
      if (std::int64_t{Width()} * Height() == std::int64_t{w} * h * factor) return true;
    }
    return false;
  }
  // The put, with its pixels written (a control that does not refresh leaves the surface
  // holding some of them until it is read).
  void Redraw() {
    accessor_->put(control_, accessor_->get(control_));
    host_.surface().Flush();
  }
  int Width() const { return host_.surface().Width(); }
  int Height() const { return host_.surface().Height(); }
  std::int64_t Pixels() const { return std::int64_t{Width()} * Height(); }

 private:
  static float Root(int factor) { return factor == 16 ? 4.0f : factor == 4 ? 2.0f : 1.0f; }

  qbx::HeadlessHost host_;
  qbx::Control& control_;
  const qbx::Accessor* accessor_ = nullptr;
};

// The control whose growth runs measure the cost against the area.
constexpr const char* kGrowing = "HorSliderVer01";
constexpr int kGrowth[] = {1, 4, 16};

std::string RedrawName(std::string_view control, int factor, const Variant* variant = nullptr) {
  std::string name(control);
  if (variant) name.append(" ").append(variant->label);
  name.append(" redraw");
  if (factor != 1) name.append(" x").append(std::to_string(factor));
  return name;
}

void RegisterRedraw(const qbx::lib::BuiltClass& built, int factor,
                    const Variant* variant = nullptr) {
  benchmark::RegisterBenchmark(
      RedrawName(built.name, factor, variant).c_str(),
      [&built, factor, variant](benchmark::State& state) {
        Redrawing r(built, variant);
        if (!r.Ready()) {
          state.SkipWithError("no repaint property");
          return;
        }
        if (factor != 1 && !r.Grow(factor)) {
          state.SkipWithError("the control keeps its size");
          return;
        }
        state.SetLabel(std::to_string(r.Width()) + "x" + std::to_string(r.Height()));
        Measure(
            state, RedrawName(built.name, factor, variant), r.Pixels(), [&] { r.Redraw(); }, false);
      });
}

void RegisterControls() {
  for (const qbx::lib::BuiltClass& built : qbx::lib::BuiltClasses()) {
    for (const int factor : kGrowth) {
      if (factor == 1 || factor == 16 || built.name == kGrowing) RegisterRedraw(built, factor);
    }
    for (const Variant& v : kVariants) {
      if (v.control != built.name) continue;
      for (const int factor : {1, 16}) RegisterRedraw(built, factor, &v);
    }
  }
}

// The knob held by the left button at its centre, its glide at the target: one tick of
// tmSpeed (10 ms of the manual clock) raises ValueChange and repaints the face and the dot,
// as it does every 10 ms for as long as the knob is held.
constexpr const char* kHeldTicking = "VolumeButtonVer01";
constexpr int kTickMs = 10;

std::string HeldTickName() { return std::string(kHeldTicking) + " tmSpeed tick held"; }

void RegisterHeldTick() {
  const qbx::lib::BuiltClass* built = qbx::lib::FindBuiltClass(kHeldTicking);
  if (!built) return;
  benchmark::RegisterBenchmark(HeldTickName().c_str(), [built](benchmark::State& state) {
    qbx::HeadlessHost host;
    host.Create(built->create);
    host.MouseDown(1, 0, host.Width() / 2, host.Height() / 2);
    host.Advance(5000);
    const std::int64_t pixels = std::int64_t{host.surface().Width()} * host.surface().Height();
    state.SetLabel(std::to_string(host.surface().Width()) + "x" +
                   std::to_string(host.surface().Height()));
    Measure(
        state, HeldTickName(), pixels,
        [&] {
          host.Advance(kTickMs);
          host.ClearRecords();  // the recorded ValueChange events
          host.surface().Flush();
        },
        false);
  });
}

// The lamp gliding across a wide range: every 1 ms tick moves the shown value and so mixes
// new ring colours, which no kept face serves; the full redraw of a glide's step.
constexpr const char* kGliding = "CMU";
constexpr int kGlideTicks = 1000;  // ticks from one end of the range to the other

std::string GlideTickName(int factor = 1) {
  std::string name = std::string(kGliding) + " tmDelay tick gliding";
  if (factor != 1) name.append(" x").append(std::to_string(factor));
  return name;
}

// factor: the area in times the design size's (1 or 16), the lamp kept square.
void RegisterGlideTick(int factor) {
  const qbx::lib::BuiltClass* built = qbx::lib::FindBuiltClass(kGliding);
  const qbx::lib::ControlClass* cls = qbx::lib::FindClass(kGliding);
  if (!built || !cls) return;
  benchmark::RegisterBenchmark(
      GlideTickName(factor).c_str(), [built, cls, factor](benchmark::State& state) {
        qbx::HeadlessHost host;
        qbx::Control& control = host.Create(built->create);
        if (factor != 1) {
          const float side = factor == 16 ? 4.0f : 1.0f;
          host.SetExtent(host.Width() * side, host.Height() * side);
        }
        const auto put = [&](const char* name, double v) {
          const qbx::lib::Member* m = qbx::lib::FindMember(*cls, name);
          for (const qbx::Accessor& a : built->accessors())
            if (m && a.dispid == m->dispid && a.put) a.put(control, v);
        };
        constexpr double kTop = 1000000;
        put("Max", kTop);
        put("Value", 0);
        host.Advance(1);  // a step of 4 % of the range: the shown value is at 0 at once
        put("Speed", 100.0 / kGlideTicks);
        put("Value", kTop);
        int ticks = 0;
        bool down = false;
        const std::int64_t pixels = std::int64_t{host.surface().Width()} * host.surface().Height();
        // Whether the processor has the wide writes (they serve lamps of up to 63 discs).
        state.SetLabel(std::to_string(host.surface().Width()) + "x" +
                       std::to_string(host.surface().Height()) +
                       (qbx::PaletteWriter::Wide() ? ", wide writes on" : ", wide writes off"));
        Measure(
            state, GlideTickName(factor), pixels,
            [&] {
              if (++ticks == kGlideTicks) {
                ticks = 0;
                down = !down;
                put("Value", down ? 0 : kTop);
              }
              host.Advance(1);
              host.ClearRecords();  // the notice at each end
              host.surface().Flush();
            },
            false);
      });
}

// ---- The summary ----------------------------------------------------------------------------

const Figure* Find(const std::string& name) {
  const auto it = g_figures.find(name);
  return it == g_figures.end() ? nullptr : &it->second;
}

void Row(const std::string& what, const std::string& figure, const std::string& goal, bool met) {
  std::printf("| %-44s | %-26s | %-22s | %-3s |\n", what.c_str(), figure.c_str(), goal.c_str(),
              met ? "yes" : "NO");
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void PrintSummary() {
  std::printf("\n| %-44s | %-26s | %-22s | met |\n", "what", "figure", "goal");
  std::printf("|%s|%s|%s|-----|\n", std::string(46, '-').c_str(), std::string(28, '-').c_str(),
              std::string(24, '-').c_str());
  if (const Figure* f = Find("FilledBox 1000x1000")) {
    const double speed = f->memset / f->ns;
    Row("FilledBox 1000x1000", Format("%.2f x memset's speed", speed), "at least 0.5 x",
        speed >= 0.5);
  }
  for (const Primitive& p : kPrimitives) {
    const Figure* f = Find(p.name);
    if (!f || p.pixels >= 1000 * 1000) continue;
    const bool slower_goal = std::string(p.name).find("transparent") != std::string::npos ||
                             std::string(p.name).find("Circle") != std::string::npos;
    const double mops = 1e3 / f->ns;
    const double goal = slower_goal ? 5 : 10;
    Row(p.name, Format("%.1f M ops/s", mops), Format("at least %.0f M ops/s", goal), mops >= goal);
  }
  for (const qbx::lib::BuiltClass& built : qbx::lib::BuiltClasses()) {
    std::vector<const Variant*> faces{nullptr};
    for (const Variant& v : kVariants)
      if (v.control == built.name) faces.push_back(&v);
    for (const Variant* variant : faces) {
      for (const int factor : {1, 16}) {
        const std::string name = RedrawName(built.name, factor, variant);
        const Figure* f = Find(name);
        if (!f) continue;
        const double x = f->ns / f->memset;
        const double goal = factor == 1 ? 6 : 3;
        Row(name + " (" + std::to_string(f->pixels) + " px)", Format("%.2f x memset", x),
            Format("at most %.0f x", goal), x <= goal);
      }
    }
  }
  for (const int factor : {1, 16}) {
    const Figure* f = Find(GlideTickName(factor));
    if (!f) continue;
    const double x = f->ns / f->memset;
    const double goal = factor == 1 ? 6 : 3;
    Row(GlideTickName(factor) + " (" + std::to_string(f->pixels) + " px)",
        Format("%.2f x memset", x), Format("at most %.0f x", goal), x <= goal);
  }
  if (const Figure* f = Find(HeldTickName())) {
    const double x = f->ns / f->memset;
    Row(HeldTickName() + " (" + std::to_string(f->pixels) + " px)", Format("%.2f x memset", x),
        "at most 6 x", x <= 6);
  }
  const Figure* small = Find(RedrawName(kGrowing, 1));
  const Figure* large = Find(RedrawName(kGrowing, 16));
  const Figure* middle = Find(RedrawName(kGrowing, 4));
  if (small && middle && large && large->pixels > small->pixels) {
    const double px = static_cast<double>(large->pixels - small->pixels);
    const double slope = (large->ns - small->ns) / px;
    const double memset_slope = (large->memset - small->memset) / px;
    // Linear: the middle run lies on the line through the two others about as closely as
    // memset's own runs do (the caches bend both).
    const auto off_line = [&](double lo, double mid, double hi) {
      const double k = static_cast<double>(middle->pixels - small->pixels) / px;
      return std::abs(mid - (lo + k * (hi - lo))) / mid;
    };
    const double off = off_line(small->ns, middle->ns, large->ns);
    const double memset_off = off_line(small->memset, middle->memset, large->memset);
    Row(std::string(kGrowing) + " cost per pixel (x1 to x16)",
        Format("%.2f x memset's slope", slope / memset_slope), "at most 3 x",
        slope <= 3 * memset_slope);
    Row(std::string(kGrowing) + " x4 off the line of x1 and x16",
        Format("%.0f %%", off * 100) + Format(" (memset %.0f %%)", memset_off * 100), "linear",
        off <= memset_off + 0.1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The baselines first: every pixel count that a benchmark below writes.
  std::vector<std::int64_t> counts;
  for (const Primitive& p : kPrimitives) counts.push_back(p.pixels);
  for (const qbx::lib::BuiltClass& built : qbx::lib::BuiltClasses()) {
    for (const int factor : kGrowth) {
      Redrawing r(built);
      if (r.Ready() && (factor == 1 || r.Grow(factor))) counts.push_back(r.Pixels());
    }
    for (const Variant& v : kVariants) {
      if (v.control != built.name) continue;
      for (const int factor : {1, 16}) {
        Redrawing r(built, &v);
        if (r.Ready() && (factor == 1 || r.Grow(factor))) counts.push_back(r.Pixels());
      }
    }
  }
  std::sort(counts.begin(), counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  benchmark::internal::Benchmark* memset = benchmark::RegisterBenchmark("Memset", Memset);
  for (const std::int64_t n : counts) memset->Arg(n);
  RegisterPrimitives();
  RegisterControls();
  RegisterHeldTick();
  RegisterGlideTick(1);
  RegisterGlideTick(16);
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
