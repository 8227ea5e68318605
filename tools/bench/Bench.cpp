// One full redraw and one glide tick of each control, at its default size.
#include <benchmark/benchmark.h>

#include "common/HeadlessHost.h"
#include "sliders/HorSliderVer01.h"
#include "sliders/HorSliderVer02.h"
#include "sliders/VertSliderVer01.h"
#include "sliders/VertSliderVer02.h"
#include "sliders/VolumeButtonVer02.h"

namespace {

template <class Slider>
void SliderRedraw(benchmark::State& state) {
  qbx::HeadlessHost host;
  auto& slider = host.Create<Slider>();
  std::int32_t border = qbx::abbLowered;
  for (auto _ : state) {
    slider.SetBorder(border);  // stores the style and repaints the whole control
  }
}
BENCHMARK(SliderRedraw<qbx::HorSliderVer01>);
BENCHMARK(SliderRedraw<qbx::VertSliderVer01>);
BENCHMARK(SliderRedraw<qbx::HorSliderVer02>);
BENCHMARK(SliderRedraw<qbx::VertSliderVer02>);

template <class Slider>
void SliderGlideTick(benchmark::State& state) {
  qbx::HeadlessHost host;
  auto& slider = host.Create<Slider>();
  // A range of 20 at Speed 2 makes a step of 0.4 that never moves the rounded value, so
  // every tick takes the step path (step, repaint, ValueChange) and the glide never ends.
  slider.SetMax(20);
  slider.SetValue(20);
  for (auto _ : state) {
    host.Advance(qbx::SliderBase::GlideIntervalMs);  // one tick: a step, a repaint, an event
    host.events.clear();
  }
}
BENCHMARK(SliderGlideTick<qbx::HorSliderVer01>);
BENCHMARK(SliderGlideTick<qbx::VertSliderVer01>);
BENCHMARK(SliderGlideTick<qbx::HorSliderVer02>);
BENCHMARK(SliderGlideTick<qbx::VertSliderVer02>);

// The wedge in each of its eight styles (the benchmark's argument).
void VolumeButtonVer02Redraw(benchmark::State& state) {
  qbx::HeadlessHost host;
  auto& wedge = host.Create<qbx::VolumeButtonVer02>();
  wedge.SetStyle(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    wedge.SetMin(0);  // stores the bound and repaints the whole control
  }
}
BENCHMARK(VolumeButtonVer02Redraw)->DenseRange(0, 7);

void VolumeButtonVer02GlideTick(benchmark::State& state) {
  qbx::HeadlessHost host;
  auto& wedge = host.Create<qbx::VolumeButtonVer02>();
  wedge.SetStyle(static_cast<std::int32_t>(state.range(0)));
  // As for the bar slider: a step of 0.4 never moves the rounded value, so every tick
  // steps, repaints and raises ValueChange, and the glide never ends.
  wedge.SetMax(20);
  wedge.SetValue(20);
  for (auto _ : state) {
    host.Advance(qbx::VolumeButtonVer02::GlideIntervalMs);
    host.events.clear();
  }
}
BENCHMARK(VolumeButtonVer02GlideTick)->DenseRange(0, 7);

}  // namespace

BENCHMARK_MAIN();
