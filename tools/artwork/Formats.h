// The file formats that the artwork is delivered in, written byte by byte: the
// uncompressed 8-bit and 4-bit paletted BMPs of the image lists, the uncompressed 24-bit BMP of the
// toolbox pictures and the monochrome Windows cursor (.cur). Every field is little-endian.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "common/Picture.h"

namespace qbx::artwork {

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v)); }
inline void PutU16(Bytes& out, std::uint32_t v) {
  PutU8(out, v);
  PutU8(out, v >> 8);
}
inline void PutU32(Bytes& out, std::uint32_t v) {
  PutU16(out, v);
  PutU16(out, v >> 16);
}

constexpr std::uint32_t kBmpFileHeaderBytes = 14;
constexpr std::uint32_t kBmpInfoHeaderBytes = 40;  // BITMAPINFOHEADER
constexpr std::uint32_t kPaletteEntryBytes = 4;    // blue, green, red, reserved
constexpr std::uint32_t kMaxPaletteEntries = 256;  // 8 bits per pixel

// Bytes of one row of a DIB: width pixels of bit_count bits, padded to 4 bytes.
constexpr std::uint32_t DibStride(std::uint32_t width_px, std::uint32_t bit_count) {
  return (width_px * bit_count + 31) / 32 * 4;
}

// BITMAPINFOHEADER of an uncompressed (BI_RGB) DIB; height_rows counts every row that
// follows, bottom-up.
inline void PutInfoHeader(Bytes& out, std::uint32_t width_px, std::uint32_t height_rows,
                          std::uint32_t bit_count, std::uint32_t image_bytes,
                          std::uint32_t colours_used) {
  PutU32(out, kBmpInfoHeaderBytes);
  PutU32(out, width_px);
  PutU32(out, height_rows);
  PutU16(out, 1);  // planes
  PutU16(out, bit_count);
  PutU32(out, 0);  // BI_RGB
  PutU32(out, image_bytes);
  PutU32(out, 0);  // horizontal resolution, pixels per metre: unspecified
  PutU32(out, 0);  // vertical resolution: unspecified
  PutU32(out, colours_used);
  PutU32(out, 0);  // every colour is important
}

// BITMAPFILEHEADER: "BM", the file size, the offset of the pixels from the file's start.
inline void PutFileHeader(Bytes& out, std::uint32_t pixel_offset, std::uint32_t image_bytes) {
  PutU8(out, 'B');
  PutU8(out, 'M');
  PutU32(out, pixel_offset + image_bytes);  // file size
  PutU32(out, 0);                           // reserved
  PutU32(out, pixel_offset);
}

inline void PutPaletteEntry(Bytes& out, Pixel p) {
  PutU8(out, p);        // blue
  PutU8(out, p >> 8);   // green
  PutU8(out, p >> 16);  // red
  PutU8(out, 0);
}

// The distinct colours of a picture in ascending order: its palette.
inline std::vector<Pixel> PaletteOf(const Picture& picture) {
  std::vector<Pixel> palette = picture.pixels;
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  if (palette.size() > kMaxPaletteEntries)
    throw std::runtime_error("a picture of more than 256 colours has no 8-bit palette");
  return palette;
}

// An uncompressed paletted BMP of the picture, bit_count 8 or 4 bits a pixel: file header,
// BITMAPINFOHEADER, a palette of the picture's own colours, then the rows bottom-up, each
// padded to 4 bytes; at 4 bits the left pixel of each pair lies in the byte's high half.
inline Bytes EncodePaletted(const Picture& picture, std::uint32_t bit_count) {
  const std::vector<Pixel> palette = PaletteOf(picture);
  if (palette.size() > (std::size_t{1} << bit_count))
    throw std::runtime_error("the picture has more colours than its palette holds");
  const auto width = static_cast<std::uint32_t>(picture.width);
  const auto height = static_cast<std::uint32_t>(picture.height);
  const std::uint32_t stride = DibStride(width, bit_count);
  const auto colours = static_cast<std::uint32_t>(palette.size());
  const std::uint32_t pixel_offset =
      kBmpFileHeaderBytes + kBmpInfoHeaderBytes + colours * kPaletteEntryBytes;
  const std::uint32_t image_bytes = stride * height;
  const std::uint32_t per_byte = 8 / bit_count;

  Bytes out;
  PutFileHeader(out, pixel_offset, image_bytes);
  PutInfoHeader(out, width, height, bit_count, image_bytes, colours);
  for (Pixel p : palette) PutPaletteEntry(out, p);
  for (int y = picture.height - 1; y >= 0; --y) {
    for (std::uint32_t byte = 0; byte < stride; ++byte) {
      std::uint32_t bits = 0;
      for (std::uint32_t i = 0; i < per_byte; ++i) {
        const std::uint32_t x = byte * per_byte + i;
        std::uint32_t index = 0;
        if (x < width) {
          const Pixel p = picture.At(static_cast<int>(x), y);
          index = static_cast<std::uint32_t>(std::lower_bound(palette.begin(), palette.end(), p) -
                                             palette.begin());
        }
        bits |= index << (8 - bit_count * (i + 1));
      }
      PutU8(out, bits);
    }
  }
  return out;
}

inline Bytes EncodeBmp8(const Picture& picture) { return EncodePaletted(picture, 8); }
inline Bytes EncodeBmp4(const Picture& picture) { return EncodePaletted(picture, 4); }

// An uncompressed 24-bit BMP of the picture: file header, BITMAPINFOHEADER (no palette),
// then the rows bottom-up, each pixel blue, green, red, each row padded to 4 bytes.
inline Bytes EncodeBmp24(const Picture& picture) {
  const auto width = static_cast<std::uint32_t>(picture.width);
  const auto height = static_cast<std::uint32_t>(picture.height);
  const std::uint32_t stride = DibStride(width, 24);
  constexpr std::uint32_t kPixelOffset = kBmpFileHeaderBytes + kBmpInfoHeaderBytes;
  const std::uint32_t image_bytes = stride * height;

  Bytes out;
  PutFileHeader(out, kPixelOffset, image_bytes);
  PutInfoHeader(out, width, height, 24, image_bytes, 0);
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const Pixel p = picture.At(x, y);
      PutU8(out, p);        // blue
      PutU8(out, p >> 8);   // green
      PutU8(out, p >> 16);  // red
    }
    for (std::uint32_t pad = 3 * width; pad < stride; ++pad) PutU8(out, 0);
  }
  return out;
}

// A monochrome cursor picture: each pixel black, white or transparent.
enum class Ink : std::uint8_t { Transparent, Black, White };

struct CursorImage {
  static constexpr int kSizePx = 32;
  std::array<Ink, kSizePx * kSizePx> pixels{};  // row by row from the top, all transparent
  int hot_x = 0;                                // hot spot, pixels from the top-left corner
  int hot_y = 0;

  static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kSizePx && y < kSizePx; }
  Ink At(int x, int y) const { return Inside(x, y) ? pixels[Index(x, y)] : Ink::Transparent; }
  void Set(int x, int y, Ink ink) {
    if (Inside(x, y)) pixels[Index(x, y)] = ink;
  }

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * kSizePx + x; }
};

// One row of a 1-bit mask, leftmost pixel in the top bit, padded to 4 bytes.
template <typename Bit>
void PutMaskRow(Bytes& out, const CursorImage& image, int y, Bit bit) {
  const std::uint32_t stride = DibStride(CursorImage::kSizePx, 1);
  for (std::uint32_t byte = 0; byte < stride; ++byte) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 8; ++i) {
      const int x = static_cast<int>(byte) * 8 + i;
      if (x < CursorImage::kSizePx && bit(image.At(x, y))) bits |= 0x80u >> i;
    }
    PutU8(out, bits);
  }
}

// A Windows .cur file with one monochrome image: ICONDIR (type 2, one entry), the
// ICONDIRENTRY with the hot spot, then the DIB: BITMAPINFOHEADER of twice the height,
// the two-colour palette (black, white), the XOR mask and the AND mask, rows bottom-up.
// Black is XOR 0 AND 0, white XOR 1 AND 0, transparent XOR 0 AND 1.
inline Bytes EncodeCursor(const CursorImage& image) {
  constexpr std::uint32_t kIconDirBytes = 6;
  constexpr std::uint32_t kIconDirEntryBytes = 16;
  constexpr std::uint32_t kCursorType = 2;
  constexpr auto kSize = static_cast<std::uint32_t>(CursorImage::kSizePx);
  const std::uint32_t mask_bytes = DibStride(kSize, 1) * kSize;
  const std::uint32_t dib_bytes = kBmpInfoHeaderBytes + 2 * kPaletteEntryBytes + 2 * mask_bytes;

  Bytes out;
  PutU16(out, 0);  // reserved
  PutU16(out, kCursorType);
  PutU16(out, 1);  // one image
  PutU8(out, kSize);
  PutU8(out, kSize);
  PutU8(out, 2);  // colours
  PutU8(out, 0);  // reserved
  PutU16(out, static_cast<std::uint32_t>(image.hot_x));
  PutU16(out, static_cast<std::uint32_t>(image.hot_y));
  PutU32(out, dib_bytes);
  PutU32(out, kIconDirBytes + kIconDirEntryBytes);  // where the DIB starts
  PutInfoHeader(out, kSize, 2 * kSize, 1, 2 * mask_bytes, 2);
  PutPaletteEntry(out, 0x000000);
  PutPaletteEntry(out, 0xFFFFFF);
  for (int y = CursorImage::kSizePx - 1; y >= 0; --y)
    PutMaskRow(out, image, y, [](Ink ink) { return ink == Ink::White; });
  for (int y = CursorImage::kSizePx - 1; y >= 0; --y)
    PutMaskRow(out, image, y, [](Ink ink) { return ink == Ink::Transparent; });
  return out;
}

}  // namespace qbx::artwork
