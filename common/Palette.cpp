#include "common/Palette.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QBX_WIDE_PALETTE 1
#else
#define QBX_WIDE_PALETTE 0
#endif

namespace qbx {

namespace {

#if QBX_WIDE_PALETTE
bool ProcessorHasWide() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}

// The index of the pixels 16j to 16j + 15 of a run of 64, from the run's 64 bytes: byte j
// of each 32-bit lane, shifted down (the zeroing form: the plain one starts from an
// undefined register, which GCC 12 reports as read uninitialized). The permutes read only
// the low bits of each lane, so the bytes above are left.
template <int j>
__attribute__((target("avx512f"))) inline __m512i Lane(__m512i run) {
  return j == 0 ? run : _mm512_maskz_srli_epi32(0xFFFF, run, 8 * j);
}

// Up to 32 colours in two registers: one permute picks sixteen pixels.
template <int j>
__attribute__((target("avx512f"))) inline void Write32(Pixel* out, __m512i run, __m512i t0,
                                                       __m512i t1) {
  _mm512_storeu_si512(out + 16 * j, _mm512_permutex2var_epi32(t0, Lane<j>(run), t1));
}

// Up to 64 in four: bit 5 of the index chooses between the two pairs' picks.
template <int j>
__attribute__((target("avx512f"))) inline void Write64(Pixel* out, __m512i run, const __m512i* t) {
  const __m512i at = Lane<j>(run);
  const __m512i low = _mm512_permutex2var_epi32(t[0], at, t[1]);
  const __m512i high = _mm512_permutex2var_epi32(t[2], at, t[3]);
  const __mmask16 upper = _mm512_test_epi32_mask(at, _mm512_set1_epi32(32));
  _mm512_storeu_si512(out + 16 * j, _mm512_mask_mov_epi32(low, upper, high));
}

// Whole runs of 64 pixels (count of them).
__attribute__((target("avx512f"))) void WriteWide(Pixel* out, const std::uint8_t* index,
                                                  std::size_t count, const Pixel* colors,
                                                  int color_count) {
  alignas(64) Pixel table[PaletteWriter::kMaxColors] = {};
  std::copy(colors, colors + color_count, table);
  const __m512i t[4] = {_mm512_load_si512(table), _mm512_load_si512(table + 16),
                        _mm512_load_si512(table + 32), _mm512_load_si512(table + 48)};
  if (color_count <= 32) {
    for (std::size_t i = 0; i < count; i += 64) {
      const __m512i run = _mm512_loadu_si512(index + i);
      Write32<0>(out + i, run, t[0], t[1]);
      Write32<1>(out + i, run, t[0], t[1]);
      Write32<2>(out + i, run, t[0], t[1]);
      Write32<3>(out + i, run, t[0], t[1]);
    }
  } else {
    for (std::size_t i = 0; i < count; i += 64) {
      const __m512i run = _mm512_loadu_si512(index + i);
      Write64<0>(out + i, run, t);
      Write64<1>(out + i, run, t);
      Write64<2>(out + i, run, t);
      Write64<3>(out + i, run, t);
    }
  }
}
#else
bool ProcessorHasWide() { return false; }
#endif

std::atomic<bool> wide_on{true};

}  // namespace

bool PaletteWriter::Wide() {
  static const bool has = ProcessorHasWide();
  return has && wide_on.load(std::memory_order_relaxed);
}

void PaletteWriter::SetWide(bool wide) { wide_on.store(wide, std::memory_order_relaxed); }

std::size_t PaletteWriter::Lead(const Pixel* out) {
  const auto address = reinterpret_cast<std::uintptr_t>(out);
  return (64 - address % 64) % 64 / sizeof(Pixel);
}

namespace {

// The whole runs of 64 pixels after the lead: where they begin, and how many pixels.
struct Runs {
  std::size_t begin, pixels;
};
Runs RunsOf(std::size_t count, std::size_t lead) {
  const std::size_t begin = std::min(lead, count);
  return {begin, (count - begin) / 64 * 64};
}

}  // namespace

std::size_t PaletteWriter::IndexAt(std::size_t pixel, std::size_t count, std::size_t lead) {
  const Runs runs = RunsOf(count, lead);
  if (pixel < runs.begin || pixel - runs.begin >= runs.pixels) return pixel;
  const std::size_t at = (pixel - runs.begin) % 64;
  return pixel - at + at % 16 * 4 + at / 16;
}

void PaletteWriter::Write(Pixel* out, const std::uint8_t* index, std::size_t count,
                          std::size_t lead, const Pixel* colors, int color_count) {
  const Runs runs = RunsOf(count, lead);
  for (std::size_t i = 0; i < runs.begin; ++i) out[i] = colors[index[i]];
  const std::size_t end = runs.begin + runs.pixels;
  std::size_t i = runs.begin;
#if QBX_WIDE_PALETTE
  if (Wide()) {
    WriteWide(out + i, index + i, runs.pixels, colors, color_count);
    i = end;
  }
#endif
  (void)color_count;
  for (; i < end; i += 64) {
    for (int at = 0; at < 64; ++at) out[i + at] = colors[index[i + at % 16 * 4 + at / 16]];
  }
  for (; i < count; ++i) out[i] = colors[index[i]];
}

}  // namespace qbx
