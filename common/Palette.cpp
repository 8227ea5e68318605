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

// Sixteen indices widened to 32 bits (the zeroing form: the plain one starts from an
// undefined register, which GCC 12 reports as read uninitialized).
__attribute__((target("avx512f"))) inline __m512i Widen(const std::uint8_t* index) {
  return _mm512_maskz_cvtepu8_epi32(0xFFFF,
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(index)));
}

// Sixteen pixels a step: their indices widened to 32 bits pick from the table held in
// two (up to 32 colours) or four registers (up to 64), the index's bit 5 choosing the
// pair.
__attribute__((target("avx512f"))) std::size_t WriteWide(Pixel* out, const std::uint8_t* index,
                                                         std::size_t count, const Pixel* colors,
                                                         int color_count) {
  alignas(64) Pixel table[PaletteWriter::kMaxColors] = {};
  std::copy(colors, colors + color_count, table);
  const __m512i t0 = _mm512_load_si512(table);
  const __m512i t1 = _mm512_load_si512(table + 16);
  std::size_t i = 0;
  if (color_count <= 32) {
    for (; i + 16 <= count; i += 16) {
      const __m512i at = Widen(index + i);
      _mm512_storeu_si512(out + i, _mm512_permutex2var_epi32(t0, at, t1));
    }
    return i;
  }
  const __m512i t2 = _mm512_load_si512(table + 32);
  const __m512i t3 = _mm512_load_si512(table + 48);
  const __m512i upper = _mm512_set1_epi32(32);
  for (; i + 16 <= count; i += 16) {
    const __m512i at = Widen(index + i);
    const __m512i low = _mm512_permutex2var_epi32(t0, at, t1);
    const __m512i high = _mm512_permutex2var_epi32(t2, at, t3);
    _mm512_storeu_si512(out + i,
                        _mm512_mask_mov_epi32(low, _mm512_test_epi32_mask(at, upper), high));
  }
  return i;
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

void PaletteWriter::Write(Pixel* out, const std::uint8_t* index, std::size_t count,
                          const Pixel* colors, int color_count) {
  std::size_t i = 0;
#if QBX_WIDE_PALETTE
  if (Wide()) i = WriteWide(out, index, count, colors, color_count);
#endif
  (void)color_count;
  for (; i < count; ++i) out[i] = colors[index[i]];
}

}  // namespace qbx
