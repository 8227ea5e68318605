// Pixels written through a table of colours: the wide writes give what the plain loop
// gives, for tables of every size up to the most and for counts that are not a multiple
// of the sixteen pixels of a step.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/Palette.h"

namespace qbx {
namespace {

TEST(PaletteWriter, WideWritesAsThePlainLoop) {
  const int color_counts[] = {1, 2, 16, 17, 29, 32, 33, 48, 63, 64};
  const std::size_t counts[] = {0, 1, 15, 16, 17, 31, 4624, 4625};
  std::uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (const int colors : color_counts) {
    std::vector<Pixel> table(static_cast<std::size_t>(colors));
    for (Pixel& p : table) p = next();
    for (const std::size_t count : counts) {
      std::vector<std::uint8_t> index(count);
      for (std::uint8_t& i : index) i = static_cast<std::uint8_t>((next() >> 8) % colors);
      // A pixel past the end that neither way may touch.
      std::vector<Pixel> wide(count + 1, 0xDEADBEEF), plain(count + 1, 0xDEADBEEF);
      PaletteWriter::SetWide(true);
      PaletteWriter::Write(wide.data(), index.data(), count, table.data(), colors);
      PaletteWriter::SetWide(false);
      PaletteWriter::Write(plain.data(), index.data(), count, table.data(), colors);
      PaletteWriter::SetWide(true);
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(plain[i], table[index[i]]);
      EXPECT_EQ(wide, plain) << colors << " colours, " << count << " pixels";
    }
  }
}

}  // namespace
}  // namespace qbx
