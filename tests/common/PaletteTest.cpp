// Pixels written through a table of colours: the wide writes give what the plain loop
// gives, for tables of every size up to the most, for counts that are not a multiple of
// the 64 pixels of a run and for every lead; each pixel's index where IndexAt places it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/Palette.h"

namespace qbx {
namespace {

// IndexAt places every pixel's index once, whatever the lead.
TEST(PaletteWriter, EveryPixelHasItsOwnIndex) {
  for (const std::size_t lead : {0, 5, 15}) {
    for (const std::size_t count : {0, 1, 10, 64, 79, 100, 4624}) {
      std::vector<int> seen(count, 0);
      for (std::size_t p = 0; p < count; ++p) ++seen.at(PaletteWriter::IndexAt(p, count, lead));
      EXPECT_EQ(seen, std::vector<int>(count, 1)) << count << " pixels, lead " << lead;
    }
  }
  // Pixel 16j + i of a run at its byte 4i + j; the lead and the rest in their own order.
  EXPECT_EQ(PaletteWriter::IndexAt(17, 64, 0), 4u * 1 + 1);
  EXPECT_EQ(PaletteWriter::IndexAt(3 + 16 * 2 + 5, 70, 3), 3u + 4 * 5 + 2);
  EXPECT_EQ(PaletteWriter::IndexAt(2, 70, 3), 2u);
  EXPECT_EQ(PaletteWriter::IndexAt(67, 70, 3), 67u);
  EXPECT_EQ(PaletteWriter::IndexAt(64, 100, 0), 64u);
}

TEST(PaletteWriter, TheLeadReachesALineOfTheCache) {
  alignas(64) Pixel line[32] = {};
  EXPECT_EQ(PaletteWriter::Lead(line), 0u);
  EXPECT_EQ(PaletteWriter::Lead(line + 1), 15u);
  EXPECT_EQ(PaletteWriter::Lead(line + 15), 1u);
}

TEST(PaletteWriter, WideWritesAsThePlainLoop) {
  const int color_counts[] = {1, 2, 16, 17, 29, 32, 33, 48, 63, 64};
  const std::size_t counts[] = {0, 1, 15, 16, 63, 64, 65, 127, 128, 4624, 4625};
  std::uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (const int colors : color_counts) {
    std::vector<Pixel> table(static_cast<std::size_t>(colors));
    for (Pixel& p : table) p = next();
    for (const std::size_t count : counts) {
      for (const std::size_t lead : {0, 7}) {
        std::vector<std::uint8_t> index(count);
        for (std::uint8_t& i : index) i = static_cast<std::uint8_t>((next() >> 8) % colors);
        // A pixel past the end that neither way may touch.
        std::vector<Pixel> wide(count + 1, 0xDEADBEEF), plain(count + 1, 0xDEADBEEF);
        PaletteWriter::SetWide(true);
        PaletteWriter::Write(wide.data(), index.data(), count, lead, table.data(), colors);
        PaletteWriter::SetWide(false);
        PaletteWriter::Write(plain.data(), index.data(), count, lead, table.data(), colors);
        PaletteWriter::SetWide(true);
        for (std::size_t i = 0; i < count; ++i)
          ASSERT_EQ(plain[i], table[index[PaletteWriter::IndexAt(i, count, lead)]]) << i;
        EXPECT_EQ(wide, plain) << colors << " colours, " << count << " pixels, lead " << lead;
      }
    }
  }
}

}  // namespace
}  // namespace qbx
