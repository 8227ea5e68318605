// The part of a control's face that is the same from one redraw to the next (the clear
// and the groove, frame or ramp under the thumb): drawn once for the inputs it depends on,
// kept as pixels, and copied back by the redraws that follow with the same inputs, so
// that a glide's redraw costs one copy of the face and its thumb.
//
// The inputs are what the kept drawing depends on besides the surface's size and scale:
// its colours resolved to pixels (a system colour that changes is a new input), styles,
// flags. A surface with a recorder is always drawn in full, so that it hears every
// operation of the face.
#pragma once

#include <array>
#include <cstdint>

#include "common/Host.h"
#include "common/Picture.h"

namespace qbx {

class FaceLayer {
 public:
  using Inputs = std::array<std::uint32_t, 16>;

  // Clears the host's surface and draws the fixed part of the face with draw, or copies
  // that part as it was kept for the same inputs.
  template <class DrawFixed>
  void Draw(HostObject& host, const Inputs& inputs, DrawFixed draw) {
    if (Restore(host, inputs)) return;
    host.Cls();
    draw();
    Keep(host, inputs);
  }

  // Copies the kept layer onto the host's surface when it was kept for these inputs at
  // the surface's size and scale, and returns true; false (changing nothing) otherwise.
  bool Restore(HostObject& host, const Inputs& inputs) const;
  // The same for the pixels in columns [x0, x1) and rows [y0, y1) alone.
  bool RestorePart(HostObject& host, const Inputs& inputs, int x0, int y0, int x1, int y1) const;
  // Whether the layer was kept for these inputs at the surface's size and scale (and the
  // surface has no recorder, which hears every face drawn in full).
  bool Holds(const HostObject& host, const Inputs& inputs) const;
  // Keeps the surface's pixels as the layer for these inputs.
  void Keep(HostObject& host, const Inputs& inputs);

 private:
  struct Key {
    Inputs inputs{};
    int width = 0, height = 0;  // pixels
    std::uint64_t scale = 0;    // the surface's scale version
    bool operator==(const Key&) const = default;
  };
  static Key KeyOf(const HostObject& host, const Inputs& inputs);

  bool kept_ = false;
  Key key_;
  Picture pixels_;
};

}  // namespace qbx
