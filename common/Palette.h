// Pixels written from one-byte indices into a small table of colours: a picture whose
// shapes stay while their colours change (a lamp's rings in a glide) is kept as the index
// of the colour of each pixel, and each redraw writes it afresh through a new table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/Picture.h"

namespace qbx {

class PaletteWriter {
 public:
  // The most colours that a table holds.
  static constexpr int kMaxColors = 64;

  // True where the processor writes sixteen pixels from their indices in one step (its
  // 512-bit permutes), and the writer has not been told otherwise: only then is a picture
  // cheaper redrawn through its indices than by the shapes' own runs.
  static bool Wide();
  // Turns the wide writes off (or back on, where the processor has them): the plain
  // loop writes the same pixels.
  static void SetWide(bool wide);

  // out[i] = colors[index[i]] for i below count; every index is below colors, which is at
  // most kMaxColors.
  static void Write(Pixel* out, const std::uint8_t* index, std::size_t count, const Pixel* colors,
                    int color_count);
};

}  // namespace qbx
