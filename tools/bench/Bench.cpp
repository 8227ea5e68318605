// One full redraw and one glide tick of each control, at its default size.
#include <benchmark/benchmark.h>

#include "common/HeadlessHost.h"
#include "sliders/HorSliderVer01.h"

namespace {

void HorSliderVer01Redraw(benchmark::State& state) {
  qbx::HeadlessHost host;
  auto& slider = host.Create<qbx::HorSliderVer01>();
  std::int32_t border = qbx::abbLowered;
  for (auto _ : state) {
    slider.SetBorder(border);  // stores the style and repaints the whole control
  }
}
BENCHMARK(HorSliderVer01Redraw);

void HorSliderVer01GlideTick(benchmark::State& state) {
  qbx::HeadlessHost host;
  auto& slider = host.Create<qbx::HorSliderVer01>();
  // A range of 20 at Speed 2 makes a step of 0.4 that never moves the rounded value, so
  // every tick takes the step path (step, repaint, ValueChange) and the glide never ends.
  slider.SetMax(20);
  slider.SetValue(20);
  for (auto _ : state) {
    host.Advance(qbx::SliderBase::GlideIntervalMs);  // one tick: a step, a repaint, an event
    host.events.clear();
  }
}
BENCHMARK(HorSliderVer01GlideTick);

}  // namespace

BENCHMARK_MAIN();
