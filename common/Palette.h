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

  // The pixels that out holds before its first 64-byte boundary: the lead that lets the
  // wide writes store whole lines of the cache.
  static std::size_t Lead(const Pixel* out);

  // Where the index of pixel `pixel` of `count` lies in the indices that Write reads with
  // this lead: in each whole run of 64 pixels after the lead, pixel 16j + i of the run at
  // its byte 4i + j, so that four pixels are one 32-bit lane; the lead's pixels and those
  // after the last whole run in their own order.
  static std::size_t IndexAt(std::size_t pixel, std::size_t count, std::size_t lead);

  // out[p] = colors[index[IndexAt(p, count, lead)]] for p below count; every index is
  // below color_count, which is at most kMaxColors. Any lead gives the same pixels; the
  // wide writes are fastest with Lead(out).
  static void Write(Pixel* out, const std::uint8_t* index, std::size_t count, std::size_t lead,
                    const Pixel* colors, int color_count);
};

}  // namespace qbx
