// The fixed part of a face copied from a kept layer is the part the control would draw:
// after every change of a property, of the size or of the system colours, each built
// control's face equals the face it draws in full (a surface with a recorder is always
// drawn in full).
#include <gtest/gtest.h>

#include <string>

#include "common/FaceLayer.h"
#include "common/HeadlessHost.h"
#include "library/Classes.h"
#include "library/Interfaces.h"
#include "tests/support/Faces.h"

namespace qbx {
namespace {

// The system colours of a platform whose scheme changes while the controls run, one
// colour at a time.
Pixel g_changed[32] = {};
Pixel SwitchingColor(int index) {
  return FixedSystemColor(index) ^ (index >= 0 && index < 32 ? g_changed[index] : 0);
}

using Quiet = test_support::QuietRecorder;

TEST(FaceLayer, TheKeptPartIsWhatTheControlWouldDraw) {
  const double values[] = {0, 1, 2, 3, -1, 4, 7, 100, 0xFF, 0x00FF00, 0x80000005, 0x8000000F};
  std::uint32_t seed = 2026;
  const auto next = [&](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (const lib::BuiltClass& built : lib::BuiltClasses()) {
    for (Pixel& p : g_changed) p = 0;
    HeadlessHost host(&SwitchingColor);
    Control& control = host.Create(built.create);
    const lib::ControlClass* cls = lib::FindClass(built.name);
    ASSERT_NE(cls, nullptr);
    const lib::Member* repaint = lib::FindMember(*cls, built.repaint);
    ASSERT_NE(repaint, nullptr);
    const Accessor* redraw = nullptr;
    for (const Accessor& a : built.accessors()) {
      if (a.dispid == repaint->dispid) redraw = &a;
    }
    ASSERT_TRUE(redraw && redraw->get && redraw->put);
    const auto accessors = built.accessors();
    std::string what;
    for (int step = 0; step < 3000; ++step) {
      switch (next(8)) {
        case 0:
          host.SetExtent(static_cast<float>(next(60) * TwipsPerPixel),
                         static_cast<float>(next(60) * TwipsPerPixel));
          what += " size";
          break;
        case 1: {
          // The controls' own colours: window, window text, button face, shadow and
          // text, 3-D highlight, dark shadow and light.
          const int used[] = {5, 8, 15, 16, 18, 20, 21, 22};
          const int index = used[next(std::size(used))];
          g_changed[index] ^= 0x102030;
          what += " scheme " + std::to_string(index);
        } break;
        default: {
          const Accessor& a = accessors[next(static_cast<std::uint32_t>(accessors.size()))];
          if (!a.put) continue;
          const double v = values[next(std::size(values))];
          try {
            a.put(control, v);
          } catch (const ControlError&) {
          }
          what += " put " + std::to_string(a.dispid) + "=" + std::to_string(v);
          break;
        }
      }
      // The repaint as the control does it, then in full.
      try {
        redraw->put(control, redraw->get(control));
      } catch (const ControlError&) {
        continue;
      }
      const std::vector<Pixel> copied = host.surface().Pixels();
      Quiet quiet;
      host.hDC().SetRecorder(&quiet);
      redraw->put(control, redraw->get(control));
      host.hDC().SetRecorder(nullptr);
      ASSERT_EQ(copied, host.surface().Pixels()) << built.name << " after" << what;
    }
  }
}

// The layer alone: kept for some inputs at a size and scale, copied back for the same
// ones only.
TEST(FaceLayer, RestoresOnlyForTheSameInputsSizeAndScale) {
  HeadlessHost host;
  host.SetExtent(4 * TwipsPerPixel, 3 * TwipsPerPixel);
  FaceLayer layer;
  const FaceLayer::Inputs inputs{1, 2, 3, 4, 5, 6};
  EXPECT_FALSE(layer.Restore(host, inputs));  // nothing kept yet
  host.hDC().Clear(0x123456);
  host.hDC().Line(0, 15, 45, 15, 0xFF);
  const std::vector<Pixel> drawn = host.surface().Pixels();
  layer.Keep(host, inputs);
  host.hDC().Clear(0);
  ASSERT_TRUE(layer.Restore(host, inputs));
  EXPECT_EQ(host.surface().Pixels(), drawn);

  FaceLayer::Inputs other = inputs;
  other[5] = 7;
  EXPECT_FALSE(layer.Restore(host, other));
  host.hDC().Scale(0, 45, 60, 0);
  EXPECT_FALSE(layer.Restore(host, inputs));  // another scale
  host.hDC().ResetScale();
  host.SetExtent(5 * TwipsPerPixel, 3 * TwipsPerPixel);
  EXPECT_FALSE(layer.Restore(host, inputs));  // another size
  host.SetExtent(4 * TwipsPerPixel, 3 * TwipsPerPixel);
  Quiet quiet;
  host.hDC().SetRecorder(&quiet);
  EXPECT_FALSE(layer.Restore(host, inputs));  // a recorder hears the face in full
}

// A part of the layer: only its columns and rows come back, clipped to the surface, and
// only for the inputs it was kept for.
TEST(FaceLayer, RestoresAPartOnlyWhereItWasAsked) {
  HeadlessHost host;
  host.SetExtent(4 * TwipsPerPixel, 3 * TwipsPerPixel);
  FaceLayer layer;
  const FaceLayer::Inputs inputs{9};
  host.hDC().Clear(0x112233);
  layer.Keep(host, inputs);
  host.hDC().Clear(0x445566);
  FaceLayer::Inputs other = inputs;
  other[15] = 1;
  EXPECT_FALSE(layer.RestorePart(host, other, 0, 0, 4, 3));
  ASSERT_TRUE(layer.RestorePart(host, inputs, 1, 1, 9, 2));  // columns 1 to 3 of row 1
  const Surface& s = host.surface();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool kept = y == 1 && x >= 1;
      EXPECT_EQ(s.At(x, y), s.Resolve(kept ? 0x112233 : 0x445566)) << x << ", " << y;
    }
  }
  EXPECT_TRUE(layer.RestorePart(host, inputs, -5, -5, -1, 2)) << "nothing to copy is no fault";
  EXPECT_EQ(s.At(0, 0), s.Resolve(0x445566));
}

}  // namespace
}  // namespace qbx
