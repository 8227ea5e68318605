#include "common/Surface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <limits>
#include <unordered_map>

#include "common/Numeric.h"
#include "common/Palette.h"

namespace qbx {

namespace {

// Pixel coordinates are held to this range before any integer arithmetic, so that line
// and circle steps fit in 32 bits; everything that far out is clipped anyway.
constexpr int kFarOut = 1 << 28;

// A pixel coordinate (not a NaN) to the nearest whole pixel index, ties to even, held to
// +-kFarOut.
inline int ToGrid(double p) {
  return static_cast<int>(RoundHalfEven(std::clamp(p, -double{kFarOut}, double{kFarOut})));
}

// The axis of a user scale from corner c1 to corner c2 over pixels. Its pixel coordinate
// (t - c1) * pixels / (c2 - c1) is, for whole t and c1 within +-2^29 and fewer than 2^22
// pixels, a quotient of exact operands; with c2 - c1 = +-pixels * TwipsPerPixel it is the
// nearest double to +-(t - c1) / TwipsPerPixel, which is never a tie, so its nearest index
// is the one WholeTwipsToGrid finds.
TwipsAxis AxisOf(double c1, double c2, int pixels) {
  constexpr double kMax = 1 << 29;
  if (pixels <= 0 || pixels >= (1 << 22) || !(c1 >= -kMax && c1 <= kMax) ||
      c1 != static_cast<int>(c1)) {
    return {0, 0};
  }
  const double span = c2 - c1;
  const double unit = static_cast<double>(pixels) * TwipsPerPixel;
  if (span != unit && span != -unit) return {0, 0};
  return {static_cast<int>(c1), span < 0 ? -1 : 1};
}

// Where the C library's wide characters are as wide as a pixel, its wmemset fills 32-bit
// units with the widest stores the processor has, as its memset does bytes; elsewhere
// (16-bit wide characters) long runs are copied from a block of their colour.
constexpr bool kWideFill = sizeof(wchar_t) == sizeof(Pixel);

inline void WideFill(Pixel* d, std::size_t count, Pixel color) {
  if constexpr (kWideFill) {
    std::wmemset(reinterpret_cast<wchar_t*>(d), static_cast<wchar_t>(color), count);
  }
}

// Writes color into count pixels from d, 1 <= count <= 16: two or four stores of four
// pixels, overlapping where they must (three single ones below four), and no loop.
inline void FillShort(Pixel* d, int count, Pixel color) {
  if (count < 4) {
    d[0] = color;
    d[count / 2] = color;
    d[count - 1] = color;
    return;
  }
  const Pixel quad[4] = {color, color, color, color};
  std::memcpy(d, quad, sizeof quad);
  std::memcpy(d + count - 4, quad, sizeof quad);
  if (count > 8) {
    std::memcpy(d + 4, quad, sizeof quad);
    std::memcpy(d + count - 8, quad, sizeof quad);
  }
}

// FillShort for rows pixels down from d, stride pixels apart: the stores that count
// needs are chosen once, not in every row.
inline void FillShortRows(Pixel* d, int rows, std::ptrdiff_t stride, int count, Pixel color) {
  if (count < 4) {
    const int middle = count / 2, last = count - 1;
    for (; rows > 0; --rows, d += stride) {
      d[0] = color;
      d[middle] = color;
      d[last] = color;
    }
    return;
  }
  const Pixel quad[4] = {color, color, color, color};
  const int end = count - 4;
  if (count <= 8) {
    for (; rows > 0; --rows, d += stride) {
      std::memcpy(d, quad, sizeof quad);
      std::memcpy(d + end, quad, sizeof quad);
    }
    return;
  }
  for (; rows > 0; --rows, d += stride) {
    std::memcpy(d, quad, sizeof quad);
    std::memcpy(d + 4, quad, sizeof quad);
    std::memcpy(d + end - 4, quad, sizeof quad);
    std::memcpy(d + end, quad, sizeof quad);
  }
}

// Copies count pixels from s to d, 1 <= count <= 16, in the manner of FillShort.
inline void CopyShort(Pixel* d, const Pixel* s, int count) {
  if (count < 4) {
    d[0] = s[0];
    d[count / 2] = s[count / 2];
    d[count - 1] = s[count - 1];
    return;
  }
  std::memcpy(d, s, 4 * sizeof(Pixel));
  std::memcpy(d + count - 4, s + count - 4, 4 * sizeof(Pixel));
  if (count > 8) {
    std::memcpy(d + 4, s + 4, 4 * sizeof(Pixel));
    std::memcpy(d + count - 8, s + count - 8, 4 * sizeof(Pixel));
  }
}

// Copies count pixels (at least 1) from s to d: rows of up to 16 pixels take a few stores
// each rather than a call of the library's copy.
inline void CopySpan(Pixel* d, const Pixel* s, int count) {
  if (count <= 16) {
    CopyShort(d, s, count);
    return;
  }
  std::memcpy(d, s, static_cast<std::size_t>(count) * sizeof(Pixel));
}

// Writes color into count pixels down a column from d, stride pixels apart. Four stores
// a pass: a loop of one store a pass costs more in its own stepping than in the stores.
inline void FillColumn(Pixel* d, int count, std::ptrdiff_t stride, Pixel color) {
  for (; count >= 4; count -= 4, d += 4 * stride) {
    d[0] = color;
    d[stride] = color;
    d[2 * stride] = color;
    d[3 * stride] = color;
  }
  for (; count > 0; --count, d += stride) *d = color;
}

// Writes color into count pairs of pixels down from d, stride pixels apart.
inline void FillPairs(Pixel* d, int count, std::ptrdiff_t stride, Pixel color) {
  const Pixel pair[2] = {color, color};
  for (; count >= 4; count -= 4, d += 4 * stride) {
    std::memcpy(d, pair, sizeof pair);
    std::memcpy(d + stride, pair, sizeof pair);
    std::memcpy(d + 2 * stride, pair, sizeof pair);
    std::memcpy(d + 3 * stride, pair, sizeof pair);
  }
  for (; count > 0; --count, d += stride) std::memcpy(d, pair, sizeof pair);
}

// The same for two columns, span pixels apart, in one pass over the rows.
inline void FillColumns(Pixel* d, int count, std::ptrdiff_t stride, std::ptrdiff_t span,
                        Pixel color) {
  for (; count >= 4; count -= 4, d += 4 * stride) {
    d[0] = color;
    d[span] = color;
    d[stride] = color;
    d[stride + span] = color;
    d[2 * stride] = color;
    d[2 * stride + span] = color;
    d[3 * stride] = color;
    d[3 * stride + span] = color;
  }
  for (; count > 0; --count, d += stride) {
    d[0] = color;
    d[span] = color;
  }
}

// A line's ends, in pixel coordinates, are brought inside this square round the origin
// by moving them along the line, so that its direction stays when an end lies far out.
// Any surface lies well inside the square.
constexpr double kLineBound = static_cast<double>(kFarOut / 2);

bool WithinLineBound(double p) { return std::fabs(p) <= kLineBound; }

// Cuts the segment (x1, y1)-(x2, y2) to the part inside the square; false when it misses
// the square. Ends inside the square are left exactly as they are; infinite ends count as
// very far ones.
bool ClipToLineBound(double& x1, double& y1, double& x2, double& y2) {
  constexpr double kHuge = 1e300;
  x1 = std::clamp(x1, -kHuge, kHuge);
  y1 = std::clamp(y1, -kHuge, kHuge);
  x2 = std::clamp(x2, -kHuge, kHuge);
  y2 = std::clamp(y2, -kHuge, kHuge);
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  // Keeps the part of the segment where p * t <= q.
  const auto keep = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!keep(-dx, x1 + kLineBound) || !keep(dx, kLineBound - x1) || !keep(-dy, y1 + kLineBound) ||
      !keep(dy, kLineBound - y1)) {
    return false;
  }
  const double sx = x1, sy = y1;
  if (t1 < 1) {
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
  }
  if (t0 > 0) {
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
  }
  return true;
}

constexpr std::uint32_t kClassicSystemColors[] = {
    0xC8D0D4,  // 0 scroll bar
    0xA56E3A,  // 1 desktop
    0x6A240A,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC8D0D4,  // 4 menu
    0xFFFFFF,  // 5 window background
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC8D0D4,  // 10 active border
    0xC8D0D4,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x6A240A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC8D0D4,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC8D0D4,  // 19 inactive caption text
    0xFFFFFF,  // 20 3-D highlight
    0x404040,  // 21 3-D dark shadow
    0xC8D0D4,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background
    0xB5B5B5,  // 25
    0x800000,  // 26 hot-tracked item
    0xF0CAA6,  // 27 active caption gradient
    0xC0C0C0,  // 28 inactive caption gradient
    0xC56A31,  // 29 menu highlight
    0xD8E9EC,  // 30 menu bar
};

}  // namespace

Pixel FixedSystemColor(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kClassicSystemColors))) return 0;
  return PixelFromRgb(kClassicSystemColors[index]);
}

Surface::Surface(SystemColorResolver resolver) : resolver_(resolver) {}

void Surface::SetSize(int width, int height, OLE_COLOR fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  Flush();
  std::vector<Pixel> next(static_cast<std::size_t>(width) * height, Resolve(fill));
  const int keep_w = std::min(width, width_);
  const int keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y) {
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, y)), keep_w,
                next.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width));
  }
  pixels_ = std::move(next);
  ++version_;
  width_ = width;
  height_ = height;
  banded_ = std::int64_t{width} * height >= kBandArea;
  UpdateAxes();
}

void Surface::Scale(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
      x1 == x2 || y1 == y2) {
    throw ControlError(ErrorKind::InvalidCall, "Scale needs two distinct finite corners");
  }
  // A control that sets its scale on every redraw mostly sets the one it has.
  if (user_scale_ && x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
  ++scale_version_;
  user_scale_ = true;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  UpdateAxes();
}

void Surface::ResetScale() {
  if (user_scale_) ++scale_version_;
  user_scale_ = false;
  UpdateAxes();
}

void Surface::UpdateAxes() {
  if (!user_scale_) {
    axis_x_ = axis_y_ = TwipsAxis{};
    return;
  }
  axis_x_ = AxisOf(x1_, x2_, width_);
  axis_y_ = AxisOf(y1_, y2_, height_);
}

double Surface::FromPixelX(double px) const {
  if (!user_scale_) return px * TwipsPerPixel;
  if (width_ == 0) return x1_;
  return x1_ + px * (x2_ - x1_) / width_;
}

double Surface::FromPixelY(double py) const {
  if (!user_scale_) return py * TwipsPerPixel;
  if (height_ == 0) return y1_;
  return y1_ + py * (y2_ - y1_) / height_;
}

inline bool Surface::PixelAt(double x, double y, GridPoint& at) const {
  if (TwipsPoint(x, y, at)) return true;
  const double px = ToPixelX(x), py = ToPixelY(y);
  if (std::isnan(px) || std::isnan(py)) return false;
  at = {ToGrid(px), ToGrid(py)};
  return true;
}

Pixel Surface::Resolve(OLE_COLOR color) const {
  // The whole index, so that a value beyond the table resolves as unknown rather than as
  // the entry of its low byte.
  if (IsSystemColor(color)) return resolver_(static_cast<int>(color & 0x7FFFFFFFu));
  return PixelFromRgb(color & 0xFFFFFF);
}

// A long run (FillSpan fills the short ones itself).
void Surface::ColorRuns::Fill(Pixel* d, std::size_t count, Pixel color) {
  const Pixel* const block = Block(color);
  const std::size_t length = length_;
  while (count > 0) {
    const std::size_t k = std::min(count, length);
    std::memcpy(d, block, k * sizeof(Pixel));
    d += k;
    count -= k;
  }
}

const Pixel* Surface::ColorRuns::Block(Pixel color) {
  if (made_[last_] && colors_[last_] == color) return blocks_.data() + last_ * length_;
  for (int i = 0; i < kBlocks; ++i) {
    if (made_[i] && colors_[i] == color) {
      last_ = i;
      return blocks_.data() + i * length_;
    }
  }
  if (blocks_.empty()) blocks_.resize(kBlocks * length_);
  const int i = next_;
  next_ = (next_ + 1) % kBlocks;
  Pixel* const block = blocks_.data() + i * length_;
  // Seeded, then doubled by copies of what is already there.
  constexpr std::size_t kSeed = 16;  // pixels
  std::fill(block, block + kSeed, color);
  for (std::size_t have = kSeed; have < length_; have *= 2) {
    std::memcpy(block + have, block, std::min(have, length_ - have) * sizeof(Pixel));
  }
  colors_[i] = color;
  made_[i] = true;
  last_ = i;
  return block;
}

// Writes color into count pixels from d, count at least 1.
inline void Surface::FillSpan(Pixel* d, std::size_t count, Pixel color) const {
  constexpr std::size_t kShort = 128;  // pixels that plain stores fill faster than a call
  if (count <= 16) {
    FillShort(d, static_cast<int>(count), color);
  } else if (count <= kShort) {
    for (; count > 16; count -= 16, d += 16) FillShort(d, 16, color);
    FillShort(d, static_cast<int>(count), color);
  } else if constexpr (kWideFill) {
    WideFill(d, count, color);
  } else {
    runs_.Fill(d, count, color);
  }
}

// Writes color into pixels [x0, x1] of row, clipped to the row's width first.
inline void Surface::ClipSpan(Pixel* row, int x0, int x1, Pixel color) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  if (x1 >= x0) FillSpan(row + x0, static_cast<std::size_t>(x1 - x0 + 1), color);
}

inline Pixel* Surface::PassStart(Pixel* top, int rows, std::ptrdiff_t& stride) const {
  if (!banded_) return top;  // a small surface lies in the cache whole
  last_pass_down_ = !last_pass_down_;
  if (last_pass_down_) return top;
  Pixel* const bottom = top + std::ptrdiff_t{rows - 1} * stride;
  stride = -stride;
  return bottom;
}

void Surface::Clear(OLE_COLOR color) {
  // Discs drawn from their map right after the last clear, with nothing since: a redraw of
  // them (a lamp's glide) most likely follows and writes every pixel itself. On a small
  // surface the clear is then held, as a large one holds its fills, not written at once.
  const bool before_discs = !banded_ && !recorder_ && disc_face_version_ != 0 &&
                            version_ == disc_face_version_ && width_ > 0 && height_ > 0;
  ++version_;
  const Pixel p = Resolve(color);
  if (recorder_) recorder_->Clear(p);
  // Whatever is still pending would be covered.
  pending_count_ = 0;
  if (before_discs) {
    pending_[0] = {0, 0, width_ - 1, height_ - 1, p};
    pending_count_ = 1;
  } else {
    FillRect(0, 0, width_ - 1, height_ - 1, p);
  }
  clear_version_ = version_;
  clear_color_ = p;
}

// Clips the rectangle between two pixels (both included, in any order) and adds it to the
// pending fills, writing those first when there is no room left.
void Surface::FillRect(int x0, int y0, int x1, int y1, Pixel p) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1);
  y1 = std::min(y1, height_ - 1);
  if (x0 > x1 || y0 > y1) return;
  if (!banded_) {
    Settle();
    WriteRect({x0, y0, x1, y1, p});
    return;
  }
  if (pending_count_ == kMaxPending) WritePending();
  pending_[pending_count_++] = {x0, y0, x1, y1, p};
}

void Surface::WritePending() const {
  const int n = pending_count_;
  pending_count_ = 0;
  if (n == 1) {
    WriteRect(pending_[0]);
    return;
  }
  // Bands of rows, top down: a band ends where a fill begins or ends, so every row of it
  // is covered by the same fills in the same order.
  const int width = width_;
  Pixel* const base = pixels_.data();
  int top = pending_[0].y0;
  for (int i = 1; i < n; ++i) top = std::min(top, pending_[i].y0);
  constexpr int kNone = std::numeric_limits<int>::max();
  for (int next = kNone; top != kNone; top = next, next = kNone) {
    // The fills over the band, from the last that covers its rows whole (what came before
    // it is covered), and where the band ends.
    int cover[kMaxPending];
    int c = 0;
    for (int i = 0; i < n; ++i) {
      const Fill& f = pending_[i];
      if (f.y0 > top) {
        next = std::min(next, f.y0);
        continue;
      }
      if (f.y1 < top) continue;
      next = std::min(next, f.y1 + 1);
      if (f.x0 == 0 && f.x1 == width - 1) c = 0;
      cover[c++] = i;
    }
    const int rows = next - top;
    if (c == 0) continue;
    if (c == 1) {
      const Fill& f = pending_[cover[0]];
      WriteRect({f.x0, top, f.x1, top + rows - 1, f.color});
      continue;
    }
    // The first of the rows, fill after fill; the others are made like it.
    Pixel* const row = base + std::ptrdiff_t{top} * width;
    int lo = width, hi = -1;
    for (int j = 0; j < c; ++j) {
      const Fill& f = pending_[cover[j]];
      FillSpan(row + f.x0, static_cast<std::size_t>(f.x1 - f.x0 + 1), f.color);
      lo = std::min(lo, f.x0);
      hi = std::max(hi, f.x1);
    }
    if (rows == 1) continue;
    if (lo == 0 && hi == width - 1 && pending_[cover[0]].x0 == 0 &&
        pending_[cover[0]].x1 == width - 1) {
      RepeatRows(row, width, rows);
    } else if (Contiguous(cover, c, lo, hi)) {
      const int count = hi - lo + 1;
      for (int r = 1; r < rows; ++r) {
        CopySpan(row + std::ptrdiff_t{r} * width + lo, row + lo, count);
      }
    } else {
      for (int r = 1; r < rows; ++r) {
        Pixel* const line = row + std::ptrdiff_t{r} * width;
        for (int j = 0; j < c; ++j) {
          const Fill& f = pending_[cover[j]];
          FillSpan(line + f.x0, static_cast<std::size_t>(f.x1 - f.x0 + 1), f.color);
        }
      }
    }
  }
}

// Whether the columns of the fills cover[0..c) together make up [lo, hi] without a gap.
bool Surface::Contiguous(const int* cover, int c, int lo, int hi) const {
  int reach = lo - 1;  // the columns up to reach are covered
  for (bool grew = true; grew && reach < hi;) {
    grew = false;
    for (int j = 0; j < c; ++j) {
      const Fill& f = pending_[cover[j]];
      if (f.x0 <= reach + 1 && f.x1 > reach) {
        reach = f.x1;
        grew = true;
      }
    }
  }
  return reach >= hi;
}

// Copies the first of rows whole rows of width pixels, starting at row, onto the others:
// the rows lie one after another, so each copy doubles what is made, up to a few thousand
// pixels a copy, taken from just before where it goes while the cache still holds them.
void Surface::RepeatRows(Pixel* row, int width, int rows) const {
  constexpr std::size_t kMaxCopy = 4096;  // pixels
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t total = w * static_cast<std::size_t>(rows);
  const std::size_t most = std::max<std::size_t>(w, kMaxCopy / w * w);
  for (std::size_t have = w; have < total;) {
    const std::size_t k = std::min({have, total - have, most});
    std::memcpy(row + have, row + have - k, k * sizeof(Pixel));
    have += k;
  }
}

void Surface::Flush() const {
  if (pending_count_ > 0) WritePending();
}

// The members are read into locals first: a store through the pixel pointer could
// otherwise change them, as far as the compiler knows, and they would be read again for
// every pixel.
inline void Surface::WriteRect(const Fill& f) const {
  const int width = width_;
  const int x0 = f.x0, y0 = f.y0, x1 = f.x1, y1 = f.y1;
  const Pixel p = f.color;
  Pixel* const base = pixels_.data();
  if (x0 == 0 && x1 == width - 1) {  // whole rows: one run
    FillSpan(base + std::ptrdiff_t{y0} * width,
             static_cast<std::size_t>(y1 - y0 + 1) * static_cast<std::size_t>(width), p);
    return;
  }
  // Narrow rows are stored directly; wider ones copy the first row, filled once.
  constexpr int kNarrow = 16;  // pixels
  const int count = x1 - x0 + 1;
  Pixel* const first = base + std::ptrdiff_t{y0} * width + x0;
  if (count == 1) {  // a column
    std::ptrdiff_t stride = width;
    Pixel* const start = PassStart(first, y1 - y0 + 1, stride);
    FillColumn(start, y1 - y0 + 1, stride, p);
    return;
  }
  if (count <= kNarrow) {
    std::ptrdiff_t stride = width;
    Pixel* const start = PassStart(first, y1 - y0 + 1, stride);
    FillShortRows(start, y1 - y0 + 1, stride, count, p);
    return;
  }
  if constexpr (kWideFill) {
    for (int y = y0; y <= y1; ++y) {
      WideFill(base + std::ptrdiff_t{y} * width + x0, static_cast<std::size_t>(count), p);
    }
    return;
  }
  FillSpan(first, static_cast<std::size_t>(count), p);
  for (int y = y0 + 1; y <= y1; ++y) {
    std::memcpy(base + std::ptrdiff_t{y} * width + x0, first,
                static_cast<std::size_t>(count) * sizeof(Pixel));
  }
}

void Surface::LineAt(GridPoint a, GridPoint b, OLE_COLOR color) {
  ++version_;
  // Whole twips on a twips axis lie well inside the line bound.
  const Pixel p = Resolve(color);
  if (recorder_) recorder_->Line(a.x, a.y, b.x, b.y, p);
  LineOnGrid(a.x, a.y, b.x, b.y, p);
}

void Surface::LineMapped(double x1, double y1, double x2, double y2, OLE_COLOR color) {
  ++version_;
  double fx1 = ToPixelX(x1), fy1 = ToPixelY(y1), fx2 = ToPixelX(x2), fy2 = ToPixelY(y2);
  if (std::isnan(fx1) || std::isnan(fy1) || std::isnan(fx2) || std::isnan(fy2)) return;
  const bool near =
      WithinLineBound(fx1) && WithinLineBound(fy1) && WithinLineBound(fx2) && WithinLineBound(fy2);
  if (!near && !ClipToLineBound(fx1, fy1, fx2, fy2)) return;
  const Pixel p = Resolve(color);
  const int ax = ToGrid(fx1), ay = ToGrid(fy1), bx = ToGrid(fx2), by = ToGrid(fy2);
  if (recorder_) recorder_->Line(ax, ay, bx, by, p);
  LineOnGrid(ax, ay, bx, by, p);
}

// The ends lie within +-kLineBound, so every difference below fits in 32 bits.
void Surface::LineOnGrid(int ax, int ay, int bx, int by, Pixel p) {
  Settle();
  const int width = width_, height = height_;
  if (ay == by) {  // a row: from ax toward bx, bx left out
    if (ax == bx) return;
    const int lo = ax < bx ? ax : bx + 1;
    const int hi = ax < bx ? bx - 1 : ax;
    if (banded_) {
      FillRect(lo, ay, hi, ay, p);
      return;
    }
    if (ay >= 0 && ay < height) ClipSpan(pixels_.data() + std::ptrdiff_t{ay} * width, lo, hi, p);
    return;
  }
  if (ax == bx) {  // a column
    const int lo = ay < by ? ay : by + 1;
    const int hi = ay < by ? by - 1 : ay;
    if (banded_) {
      FillRect(ax, lo, ax, hi, p);
      return;
    }
    if (ax < 0 || ax >= width) return;
    const int top = std::max(lo, 0), bottom = std::min(hi, height - 1);
    if (top > bottom) return;
    std::ptrdiff_t stride = width;
    Pixel* const start =
        PassStart(pixels_.data() + std::ptrdiff_t{top} * width + ax, bottom - top + 1, stride);
    FillColumn(start, bottom - top + 1, stride, p);
    return;
  }
  Flush();
  SlopedLine(ax, ay, bx, by, p);
}

// Bresenham's stepping of the placement rule: along the minor axis, step i lies q pixels
// from the start with q = floor((2 i d + n) / (2 n)) (d the minor distance, n the major
// one); q and the remainder are carried from step to step. The steps are clipped once
// on both axes before the first pixel; a start off the surface costs one division.
void Surface::SlopedLine(int ax, int ay, int bx, int by, Pixel p) {
  const int width = width_, height = height_;
  const int dx = bx - ax, dy = by - ay;
  const bool x_major = std::abs(dx) >= std::abs(dy);
  const int n = x_major ? std::abs(dx) : std::abs(dy);  // steps, at most 2^28
  const int d = x_major ? std::abs(dy) : std::abs(dx);  // 0 < d <= n
  const int major_start = x_major ? ax : ay, minor_start = x_major ? ay : ax;
  const int major_dir = (x_major ? dx : dy) > 0 ? 1 : -1;
  const int minor_dir = (x_major ? dy : dx) > 0 ? 1 : -1;
  const int major_limit = x_major ? width : height;
  const int minor_limit = x_major ? height : width;

  // Steps whose major coordinate is on the surface.
  int first = 0, last = n - 1;
  if (major_dir > 0) {
    first = std::max(first, -major_start);
    last = std::min(last, major_limit - 1 - major_start);
  } else {
    first = std::max(first, major_start - (major_limit - 1));
    last = std::min(last, major_start);
  }
  // The minor offsets q that are on the surface.
  const int q_low = std::max(minor_dir > 0 ? -minor_start : minor_start - (minor_limit - 1), 0);
  const int q_high = minor_dir > 0 ? minor_limit - 1 - minor_start : minor_start;
  if (first > last || q_high < q_low) return;

  const std::int64_t two_n = 2 * std::int64_t{n}, two_d = 2 * std::int64_t{d};
  int q = 0;
  std::int64_t rem = n;  // 2 i d + n - 2 n q at the current step
  // The first step with q >= q_low: i >= n (2 q_low - 1) / (2 d); q is then exactly q_low,
  // since q grows by at most one a step.
  std::int64_t minor_first = 0;
  if (q_low > 0) {
    const std::int64_t num = std::int64_t{n} * (2 * std::int64_t{q_low} - 1);
    minor_first = (num + two_d - 1) / two_d;
  }
  if (minor_first >= first) {
    if (minor_first > last) return;
    first = static_cast<int>(minor_first);
    q = q_low;
    rem = two_d * first + n - two_n * q_low;
  } else if (first > 0) {
    const std::int64_t num = two_d * first + n;
    q = static_cast<int>(num / two_n);
    rem = num - two_n * q;
  }
  if (q > q_high) return;

  // From here on 32-bit: the remainder stays below 2 n <= 2^29.
  const int step_2n = static_cast<int>(two_n), step_2d = static_cast<int>(two_d);
  int r = static_cast<int>(rem);
  const std::ptrdiff_t major_step = x_major ? major_dir : std::ptrdiff_t{major_dir} * width;
  const std::ptrdiff_t minor_step = x_major ? std::ptrdiff_t{minor_dir} * width : minor_dir;
  const int major_at = major_start + major_dir * first;
  const int minor_at = minor_start + minor_dir * q;
  std::ptrdiff_t at = x_major ? std::ptrdiff_t{minor_at} * width + major_at
                              : std::ptrdiff_t{major_at} * width + minor_at;
  Pixel* const base = pixels_.data();
  for (int i = first; i <= last; ++i) {
    base[at] = p;
    at += major_step;
    r += step_2d;
    if (r >= step_2n) {
      r -= step_2n;
      if (++q > q_high) break;
      at += minor_step;
    }
  }
}

void Surface::BoxMapped(double x1, double y1, double x2, double y2, OLE_COLOR color) {
  GridPoint a, b;
  if (!PixelAt(x1, y1, a) || !PixelAt(x2, y2, b)) {
    ++version_;
    return;
  }
  BoxAt(a, b, color);
}

void Surface::BoxAt(GridPoint a, GridPoint b, OLE_COLOR color) {
  ++version_;
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
  const Pixel p = Resolve(color);
  if (recorder_) recorder_->Box(a.x, a.y, b.x, b.y, p, false);
  if (banded_) {
    FillRect(a.x, a.y, b.x, a.y, p);
    FillRect(a.x, b.y, b.x, b.y, p);
    if (b.y - a.y < 2) return;
    const int top = std::max(a.y + 1, 0), bottom = std::min(b.y - 1, height_ - 1);
    if (top > bottom) return;
    if (a.x >= 0 && a.x < width_) FillRect(a.x, top, a.x, bottom, p);
    if (b.x != a.x && b.x >= 0 && b.x < width_) FillRect(b.x, top, b.x, bottom, p);
    return;
  }
  // Straight into the pixels, clipped once. Both sides lie within the columns of the
  // rows, so a box whose rows miss the surface's columns shows nothing.
  Settle();
  const int width = width_, height = height_;
  const int lo = std::max(a.x, 0), hi = std::min(b.x, width - 1);
  if (lo > hi) return;
  Pixel* const base = pixels_.data();
  const std::size_t count = static_cast<std::size_t>(hi - lo + 1);
  if (a.y >= 0 && a.y < height) FillSpan(base + std::ptrdiff_t{a.y} * width + lo, count, p);
  if (b.y != a.y && b.y >= 0 && b.y < height) {
    FillSpan(base + std::ptrdiff_t{b.y} * width + lo, count, p);
  }
  if (b.y - a.y < 2) return;
  const int top = std::max(a.y + 1, 0), bottom = std::min(b.y - 1, height - 1);
  if (top > bottom) return;
  const int rows = bottom - top + 1;
  Pixel* const first = base + std::ptrdiff_t{top} * width;
  const bool left = a.x >= 0, right = b.x != a.x && b.x < width;
  if (left && right) {
    if (a.x == 0 && b.x == width - 1) {
      // Sides on the surface's edges: the right pixel of a row and the left one of the
      // next lie side by side, so each pair is one store.
      first[0] = p;
      first[std::ptrdiff_t{rows} * width - 1] = p;
      FillPairs(first + b.x, rows - 1, width, p);
    } else {
      FillColumns(first + a.x, rows, width, b.x - a.x, p);
    }
  } else if (left) {
    FillColumn(first + a.x, rows, width, p);
  } else if (right) {
    FillColumn(first + b.x, rows, width, p);
  }
}

void Surface::FilledBoxMapped(double x1, double y1, double x2, double y2, OLE_COLOR color) {
  GridPoint a, b;
  if (!PixelAt(x1, y1, a) || !PixelAt(x2, y2, b)) {
    ++version_;
    return;
  }
  FilledBoxAt(a, b, color);
}

void Surface::FilledBoxAt(GridPoint a, GridPoint b, OLE_COLOR color) {
  ++version_;
  const Pixel p = Resolve(color);
  if (recorder_) {
    recorder_->Box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                   p, true);
  }
  FillRect(a.x, a.y, b.x, b.y, p);
}

namespace {

// The half-widths of a disc of radius r, row by row: half(dy) is the largest h with
// h * h <= r * r + r - dy * dy, or -1 where the row misses the disc.
std::int64_t SquareRootFloor(std::int64_t room) {
  std::int64_t h = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)));
  while (h * h > room) --h;
  while ((h + 1) * (h + 1) <= room) ++h;
  return h;
}

std::int64_t HalfWidth(std::int64_t r, std::int64_t dy) {
  if (dy < -r || dy > r) return -1;
  return SquareRootFloor(r * r + r - dy * dy);
}

// Rows in order from the top, for a radius below 2^15, where every square fits in 32 bits:
// each half-width starts from the row before's and moves by what the row changes, so a
// whole disc costs no more steps than its rows and its radius.
class HalfWidths {
 public:
  static constexpr int kMaxRadius = (1 << 15) - 1;

  HalfWidths(int r, int dy) : r_(r), dy_(dy) {
    h_ = static_cast<int>(HalfWidth(r, dy));
    h_square_ = h_ < 0 ? 0 : h_ * h_;
  }
  int Half() const { return h_; }
  void Next() {
    ++dy_;
    if (dy_ < -r_ || dy_ > r_) {
      h_ = -1;
      return;
    }
    const int room = r_ * r_ + r_ - dy_ * dy_;
    if (h_ < 0) {
      h_ = 0;
      h_square_ = 0;
    }
    while (h_square_ + 2 * h_ + 1 <= room) h_square_ += 2 * h_++ + 1;
    while (h_square_ > room) h_square_ -= 2 * --h_ + 1;
  }

 private:
  int r_, dy_, h_, h_square_;
};

}  // namespace

void Surface::Circle(double x, double y, double radius, OLE_COLOR outline, OLE_COLOR fill) {
  ++version_;
  GridPoint centre;
  if (!PixelAt(x, y, centre)) return;
  const double r_px = std::fabs(ToPixelX(radius) - ToPixelX(0.0));
  if (std::isnan(r_px)) return;  // an infinite radius is held to the far bound below
  const int r = std::min(ToGrid(r_px), kFarOut / 4);
  const Pixel po = Resolve(outline);
  const Pixel pf = Resolve(fill);
  if (recorder_) recorder_->Circle(centre.x, centre.y, r, po, pf);
  Flush();
  const int width = width_, height = height_;
  const int cx = centre.x, cy = centre.y;
  const int top = std::max(-r, -cy);
  const int bottom = std::min(r, height - 1 - cy);
  if (top > bottom) return;
  // Each row: the outline where a pixel's upper or lower neighbour lies outside the disc
  // (its half-width in the next row is smaller) or at the row's ends, the fill between.
  const auto row = [&](int dy, int h, int above, int below) {
    Pixel* const line = pixels_.data() + std::ptrdiff_t{cy + dy} * width;
    const int inner = std::min({h - 1, above, below});
    if (po == pf || inner < 0) {
      ClipSpan(line, cx - h, cx + h, po);
      return;
    }
    ClipSpan(line, cx - h, cx - inner - 1, po);
    ClipSpan(line, cx - inner, cx + inner, pf);
    ClipSpan(line, cx + inner + 1, cx + h, po);
  };
  // The half-widths of the rows above, at and below the current one.
  int above = 0, here = 0, below = 0;
  if (r <= HalfWidths::kMaxRadius) {
    HalfWidths next(r, top - 1);
    above = next.Half();
    next.Next();
    here = next.Half();
    for (int dy = top; dy <= bottom; ++dy, above = here, here = below) {
      next.Next();
      below = next.Half();
      row(dy, here, above, below);
    }
    return;
  }
  above = static_cast<int>(HalfWidth(r, top - 1));
  here = static_cast<int>(HalfWidth(r, top));
  for (int dy = top; dy <= bottom; ++dy, above = here, here = below) {
    below = static_cast<int>(HalfWidth(r, dy + 1));
    row(dy, here, above, below);
  }
}

namespace {

// The half-widths of one row, a rows from the centre, of the discs of radii[first .. n - 1]
// (each at least a): h[j] is the largest h with h * h <= r * r + r - a * a. They do not
// decrease, so each starts from the one before and steps up, unless it lies far above.
void RowHalves(const int* radii, int first, int n, int a, int* h) {
  const std::int64_t a2 = std::int64_t{a} * a;
  std::int64_t half = 0;
  for (int j = first; j < n; ++j) {
    const std::int64_t r = radii[j];
    const std::int64_t room = r * r + r - a2;
    if (room - half * half > 4 * (half + 1)) {
      half = SquareRootFloor(room);
    } else {
      while ((half + 1) * (half + 1) <= room) ++half;
    }
    h[j - first] = static_cast<int>(half);
  }
}

// Copies the pixels centre[1 .. count] to centre[-1 .. -count], in reverse order.
inline void MirrorLeft(Pixel* centre, int count) {
  const Pixel* right = centre + 1;
  Pixel* left = centre - count;
  for (int i = 0; i < count; ++i) left[i] = right[count - 1 - i];
}

// The first of the discs (radii not decreasing) whose radius is at least a, from start on.
int FirstReaching(const int* radii, int start, int n, int a) {
  while (start < n && radii[start] < a) ++start;
  return start;
}

}  // namespace

void Surface::DiscRow(Pixel* line, int cx, const int* h, int first, int n, const Pixel* colors,
                      const Pixel* back) {
  const int width = width_;
  const int outer = h[n - 1 - first];
  if (back) {
    ClipSpan(line, 0, cx - outer - 1, *back);
    ClipSpan(line, cx + outer + 1, width - 1, *back);
  }
  int inner = h[0];
  if (cx - outer < 0 || cx + outer >= width) {
    ClipSpan(line, cx - inner, cx + inner, colors[first]);
    for (int j = first + 1; j < n; ++j) {
      const int half = h[j - first];
      if (half == inner) continue;
      ClipSpan(line, cx + inner + 1, cx + half, colors[j]);
      ClipSpan(line, cx - half, cx - inner - 1, colors[j]);
      inner = half;
    }
    return;
  }
  // Every disc lies within the row: the right half ring by ring (each a pixel or a few),
  // then the left half as its mirror image.
  Pixel* const centre = line + cx;
  FillSpan(centre, static_cast<std::size_t>(inner + 1), colors[first]);
  for (int j = first + 1; j < n; ++j) {
    const int half = h[j - first];
    const int w = half - inner;
    if (w == 1) {
      centre[half] = colors[j];
    } else if (w > 1) {
      FillSpan(centre + inner + 1, static_cast<std::size_t>(w), colors[j]);
    }
    inner = half;
  }
  MirrorLeft(centre, outer);
}

void Surface::Discs(double x, double y, int inner, double unit,
                    const std::vector<OLE_COLOR>& colors) {
  const int n = static_cast<int>(colors.size());
  const auto radius_of = [&](int i) { return (static_cast<double>(inner) + i) * unit; };
  GridPoint centre;
  if (n == 0) return;
  if (recorder_ || inner < 0 || !(unit >= 0 && unit <= 1e9) || !PixelAt(x, y, centre)) {
    for (int i = n - 1; i >= 0; --i) Circle(x, y, radius_of(i), colors[i], colors[i]);
    return;
  }
  // Nothing drawn since a clear that was written at once: the surface is its colour.
  const bool just_cleared = version_ == clear_version_ && pending_count_ == 0;
  ++version_;
  // The radii as Circle places them (they do not decrease from the first disc on), found
  // again only for other discs or another scale.
  const DiscPlace place{inner, n, unit, scale_version_, width_};
  if (!(place == disc_place_)) {
    disc_place_ = place;
    disc_radii_.resize(static_cast<std::size_t>(n));
    const double zero = ToPixelX(0.0);
    for (int i = 0; i < n; ++i) {
      const double r_px = std::fabs(ToPixelX(radius_of(i)) - zero);
      disc_radii_[i] = std::min(ToGrid(r_px), kFarOut / 4);
    }
  }
  disc_colors_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) disc_colors_[i] = Resolve(colors[i]);
  // A surface that holds only a pending clear: its colour goes round the discs in the same
  // pass, so that each pixel is written once.
  Pixel back = 0;
  const bool cleared = pending_count_ == 1 && pending_[0].x0 == 0 && pending_[0].y0 == 0 &&
                       pending_[0].x1 == width_ - 1 && pending_[0].y1 == height_ - 1;
  if (cleared) {
    back = pending_[0].color;
  } else if (just_cleared) {
    back = clear_color_;
  }
  if ((cleared || just_cleared) && DiscFace(centre.x, centre.y, n, back, just_cleared)) {
    pending_count_ = 0;
    disc_face_version_ = version_;
    return;
  }
  if (cleared) {
    pending_count_ = 0;
  } else {
    Flush();
  }
  const Pixel* const around = cleared ? &back : nullptr;
  const int width = width_, height = height_;
  if (width == 0 || height == 0) return;
  Pixel* const base = pixels_.data();
  const int cx = centre.x, cy = centre.y;
  const int outer = disc_radii_[n - 1];
  if (cleared) {
    // The rows above and below every disc.
    const int above = std::clamp(cy - outer, 0, height);
    const int below = std::clamp(cy + outer + 1, 0, height);
    if (above > 0) FillSpan(base, static_cast<std::size_t>(above) * width, back);
    if (below < height) {
      FillSpan(base + std::ptrdiff_t{below} * width,
               static_cast<std::size_t>(height - below) * width, back);
    }
  }
  // Rows a from the centre, up to the farther edge of the surface.
  const std::int64_t far_edge = std::max<std::int64_t>(cy, std::int64_t{height} - 1 - cy);
  const int rows = static_cast<int>(std::min<std::int64_t>(outer, far_edge)) + 1;
  if (rows <= 0) return;
  // The nearest row of the surface: rows a from the centre below it lie wholly outside.
  std::int64_t nearest = rows;
  if (std::int64_t{height} - 1 - cy >= 0)
    nearest = std::min<std::int64_t>(nearest, std::max(0, -cy));
  if (cy >= 0) nearest = std::min<std::int64_t>(nearest, std::max(0, cy - height + 1));
  int first = 0;
  for (int a = static_cast<int>(nearest); a < rows; ++a) {
    const std::int64_t below = std::int64_t{cy} + a, above = std::int64_t{cy} - a;
    const bool has_below = below >= 0 && below < height;
    const bool has_above = a > 0 && above >= 0 && above < height;
    if (!has_below && !has_above) continue;
    first = FirstReaching(disc_radii_.data(), first, n, a);
    disc_half_.resize(static_cast<std::size_t>(n));
    RowHalves(disc_radii_.data(), first, n, a, disc_half_.data());
    const int* const h = disc_half_.data();
    Pixel* const line = base + (has_below ? below : above) * width;
    DiscRow(line, cx, h, first, n, disc_colors_.data(), around);
    if (has_below && has_above) {
      // The row as far from the centre on the other side is the same.
      const int reach = h[n - 1 - first];
      const int lo = cleared ? 0 : std::max(cx - reach, 0);
      const int hi = cleared ? width - 1 : std::min(cx + reach, width - 1);
      if (hi >= lo) CopySpan(base + above * width + lo, line + lo, hi - lo + 1);
    }
  }
}

bool Surface::DiscFace(int cx, int cy, int n, Pixel back, bool back_written) {
  DiscMap& m = disc_map_;
  const int width = width_, height = height_;
  if (width == 0 || height == 0) return false;
  // The wide writes take up to their table's colours (the discs' and the background) on
  // a surface of up to kMaxIndexed pixels.
  constexpr std::int64_t kMaxIndexed = std::int64_t{1} << 22;
  const bool wide = PaletteWriter::Wide() && n < PaletteWriter::kMaxColors &&
                    std::int64_t{width} * height <= kMaxIndexed;
  // The wide map is laid out for where the pixels lie.
  const std::size_t lead = wide ? PaletteWriter::Lead(pixels_.data()) : 0;
  if (m.radii != disc_radii_ || m.cx != cx || m.cy != cy || m.width != width ||
      m.height != height || m.wide != wide || m.lead != lead) {
    m.wide = wide;
    m.lead = lead;
    m.radii = disc_radii_;
    m.cx = cx;
    m.cy = cy;
    m.width = width;
    m.height = height;
    m.draws = 0;
    m.made = false;
  }
  if (m.draws < 2) ++m.draws;
  if (m.draws < 2) return false;
  if (!m.made) MakeDiscFace(cx, cy, n);
  if (!m.made) return false;
  Pixel* const base = pixels_.data();
  if (m.wide) {
    disc_colors_.push_back(back);
    PaletteWriter::Write(base, m.index.data(), m.index.size(), m.lead, disc_colors_.data(), n + 1);
    disc_colors_.pop_back();
    return true;
  }
  // The two pixels of every pair that occurs, in the colours of this redraw: the discs'
  // colours and the background after them (ring n), so that no pixel is tested.
  const std::size_t pairs = m.rings.size() / 2;
  m.table.resize(2 * pairs);
  Pixel* const table = m.table.data();
  const int* const rings = m.rings.data();
  disc_colors_.push_back(back);
  const Pixel* const colors = disc_colors_.data();
  for (std::size_t i = 0; i < 2 * pairs; ++i) table[i] = colors[rings[i]];
  disc_colors_.pop_back();
  const auto fill = [&](Pixel* d, std::int64_t count) {
    if (count > 0 && !back_written) FillSpan(d, static_cast<std::size_t>(count), back);
  };
  if (m.a_last < m.a_first) {
    fill(base, std::int64_t{width} * height);
    return true;
  }
  // The rows that no disc reaches, above and below the mapped ones.
  const std::int64_t top = std::clamp<std::int64_t>(std::int64_t{cy} - m.a_last, 0, height);
  const std::int64_t bottom = std::clamp<std::int64_t>(std::int64_t{cy} + m.a_last + 1, 0, height);
  fill(base, top * width);
  fill(base + bottom * width, (height - bottom) * width);
  // Each mapped row a is the rows cy + a and cy - a (the same pixels), written four pixels
  // at a time between the first and the last group of four that a disc reaches: where the
  // groups are listed, all in one pass, so that no row's end is a branch to guess.
  for (const DiscMap::Group& g : m.groups) {
    Pixel v[4];
    std::memcpy(v, table + 2 * std::size_t{g.first}, 2 * sizeof(Pixel));
    std::memcpy(v + 2, table + 2 * std::size_t{g.second}, 2 * sizeof(Pixel));
    std::memcpy(base + g.to, v, sizeof v);
    std::memcpy(base + g.other, v, sizeof v);
  }
  // The background round them, and the last pixels of rows whose width is not a multiple
  // of four.
  const int quads = width / 4;
  const bool flat = !m.groups.empty();
  if (flat && width % 4 == 0) {
    if (!back_written) {
      // The background's groups round the discs, listed too: one pass without a row's end.
      Pixel v[4] = {back, back, back, back};
      for (const DiscMap::Group& g : m.back_groups) {
        std::memcpy(base + g.to, v, sizeof v);
        std::memcpy(base + g.other, v, sizeof v);
      }
    }
    return true;
  }
  for (int a = m.a_first; a <= m.a_last; ++a) {
    const std::int64_t below = std::int64_t{cy} + a, above = std::int64_t{cy} - a;
    const bool has_below = below >= 0 && below < height;
    const bool has_above = a > 0 && above >= 0 && above < height;
    if (!has_below && !has_above) continue;
    Pixel* const d1 = base + (has_below ? below : above) * width;
    Pixel* const d2 = base + (has_above ? above : below) * width;
    const std::size_t r = static_cast<std::size_t>(a - m.a_first);
    const std::uint16_t* const ids = m.ids.data() + r * m.stride;
    const int q_lo = m.reach[2 * r], q_hi = m.reach[2 * r + 1];
    const int x_lo = std::min(4 * q_lo, width), x_hi = std::min(4 * q_hi, width);
    fill(d1, x_lo);
    fill(d1 + x_hi, width - x_hi);
    if (d2 != d1) {
      fill(d2, x_lo);
      fill(d2 + x_hi, width - x_hi);
    }
    if (!flat) {
      for (int q = q_lo; q < std::min(q_hi, quads); ++q) {
        Pixel v[4];
        std::memcpy(v, table + 2 * std::size_t{ids[2 * q]}, 2 * sizeof(Pixel));
        std::memcpy(v + 2, table + 2 * std::size_t{ids[2 * q + 1]}, 2 * sizeof(Pixel));
        std::memcpy(d1 + 4 * q, v, sizeof v);
        std::memcpy(d2 + 4 * q, v, sizeof v);
      }
    }
    if (q_hi > quads) {
      // The last pixels of a row whose width is not a multiple of four.
      int x = 4 * quads;
      if (width - x >= 2) {
        std::memcpy(d1 + x, table + 2 * std::size_t{ids[x / 2]}, 2 * sizeof(Pixel));
        std::memcpy(d2 + x, table + 2 * std::size_t{ids[x / 2]}, 2 * sizeof(Pixel));
        x += 2;
      }
      if (x < width) {
        d1[x] = table[2 * std::size_t{ids[x / 2]}];
        d2[x] = table[2 * std::size_t{ids[x / 2]}];
      }
    }
  }
  return true;
}

void Surface::MakeDiscFace(int cx, int cy, int n) {
  DiscMap& m = disc_map_;
  const int width = width_, height = height_;
  const int outer = disc_radii_[n - 1];
  // The rows a from the centre that the surface holds, those beyond the outer disc left out.
  const std::int64_t nearest =
      cy < 0 ? -std::int64_t{cy} : (cy >= height ? std::int64_t{cy} - height + 1 : 0);
  const std::int64_t farthest =
      std::max<std::int64_t>(std::int64_t{cy}, std::int64_t{height} - 1 - cy);
  const std::int64_t last = std::min<std::int64_t>(farthest, outer);
  const int stride = (width + 3) / 4 * 2;
  const std::int64_t rows = last >= nearest ? last - nearest + 1 : 0;
  // No more ids than 16 bits name, and no map larger than the surface itself.
  constexpr std::int64_t kMaxIds = std::int64_t{1} << 16;
  if (n + 1 > kMaxIds || rows * stride > std::int64_t{width} * height + 64) return;
  m.a_first = static_cast<int>(nearest);
  m.a_last = static_cast<int>(last);
  m.stride = stride;
  if (std::int64_t{width} * height > std::numeric_limits<std::int32_t>::max()) return;
  if (m.wide) {
    m.index.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   static_cast<std::uint8_t>(n));
    m.ids.clear();
  } else {
    m.index.clear();
    m.ids.assign(static_cast<std::size_t>(rows * stride), 0);
  }
  m.groups.clear();
  m.back_groups.clear();
  std::vector<std::size_t> group_pairs;  // per group: where its first pair's id is
  m.reach.assign(m.wide ? 0 : static_cast<std::size_t>(rows * 2), 0);
  m.rings.clear();
  std::unordered_map<std::uint64_t, std::uint16_t> known;
  std::vector<int> h(static_cast<std::size_t>(n));
  std::vector<int> row(static_cast<std::size_t>(stride) * 2);
  for (std::int64_t r = 0; r < rows; ++r) {
    const int a = static_cast<int>(nearest + r);
    // Each pixel shows the smallest disc that holds it: the first whose half-width in this
    // row reaches its column; n where none does.
    const int first = FirstReaching(disc_radii_.data(), 0, n, a);
    if (first < n) RowHalves(disc_radii_.data(), first, n, a, h.data());
    const int count = n - first;
    for (int x = 0; x < 2 * stride; ++x) {
      const std::int64_t dx = std::abs(std::int64_t{x} - cx);
      const int* const at = std::lower_bound(h.data(), h.data() + count, dx,
                                             [](int half, std::int64_t d) { return half < d; });
      row[static_cast<std::size_t>(x)] = x >= width ? n : first + static_cast<int>(at - h.data());
    }
    const std::int64_t below = std::int64_t{cy} + a, above = std::int64_t{cy} - a;
    const bool has_below = below >= 0 && below < height;
    const bool has_above = a > 0 && above >= 0 && above < height;
    if (m.wide) {
      // The row's rings, in the rows cy + a and cy - a alike, where the writer reads them.
      const auto put = [&](std::int64_t y) {
        const std::size_t first_pixel = static_cast<std::size_t>(y * width);
        for (int x = 0; x < width; ++x) {
          m.index[PaletteWriter::IndexAt(first_pixel + x, m.index.size(), m.lead)] =
              static_cast<std::uint8_t>(row[static_cast<std::size_t>(x)]);
        }
      };
      if (has_below) put(below);
      if (has_above) put(above);
      continue;
    }
    // The groups of four columns that some disc reaches: from the first to the last.
    int q_lo = stride / 2, q_hi = 0;
    for (int q = 0; q < stride / 2; ++q) {
      const int* const four = row.data() + 4 * static_cast<std::size_t>(q);
      if (std::min({four[0], four[1], four[2], four[3]}) < n) {
        q_lo = std::min(q_lo, q);
        q_hi = q + 1;
      }
    }
    q_lo = std::min(q_lo, q_hi);
    m.reach[2 * static_cast<std::size_t>(r)] = q_lo;
    m.reach[2 * static_cast<std::size_t>(r) + 1] = q_hi;
    const std::int64_t to = (has_below ? below : above) * width;
    const std::int64_t other = (has_above ? above : below) * width;
    if (has_below || has_above) {
      for (int q = 0; q < width / 4; ++q) {
        if (q >= q_lo && q < q_hi) continue;
        m.back_groups.push_back({static_cast<std::uint32_t>(to + 4 * q),
                                 static_cast<std::uint32_t>(other + 4 * q), 0, 0});
      }
      for (int q = q_lo; q < std::min(q_hi, width / 4); ++q) {
        m.groups.push_back({static_cast<std::uint32_t>(to + 4 * q),
                            static_cast<std::uint32_t>(other + 4 * q), 0, 0});
        group_pairs.push_back(static_cast<std::size_t>(r * stride + 2 * q));
      }
    }
    for (int p = 0; p < stride; ++p) {
      const int left = row[2 * static_cast<std::size_t>(p)];
      const int right = row[2 * static_cast<std::size_t>(p) + 1];
      const std::uint64_t key =
          static_cast<std::uint64_t>(left) << 32 | static_cast<std::uint32_t>(right);
      auto it = known.find(key);
      if (it == known.end()) {
        if (known.size() == kMaxIds) return;
        it = known.emplace(key, static_cast<std::uint16_t>(known.size())).first;
        m.rings.push_back(left);
        m.rings.push_back(right);
      }
      m.ids[static_cast<std::size_t>(r * stride + p)] = it->second;
    }
  }
  // A list of groups that the first-level cache would not hold costs more to read than
  // the ends of the rows that it saves: the rows' own ids serve then.
  constexpr std::size_t kMaxGroups = 2048;
  if (m.groups.size() + m.back_groups.size() > kMaxGroups) {
    m.groups.clear();
    m.back_groups.clear();
  }
  for (std::size_t i = 0; i < m.groups.size(); ++i) {
    m.groups[i].first = m.ids[group_pairs[i]];
    m.groups[i].second = m.ids[group_pairs[i] + 1];
  }
  m.made = true;
}

namespace {

// Copies the opaque runs of rows rows of a picture from its row first_row, the part of
// each between the picture's columns cut_low and cut_high: from (the picture's column 0
// of that row, pw pixels a row) to to (where column cut_low lands, stride pixels a row).
void CopyRuns(const OpaqueRuns& runs, int first_row, int rows, int cut_low, int cut_high,
              const Pixel* from, int pw, Pixel* to, int stride) {
  const int* first = runs.row_first.data() + first_row;
  const OpaqueRuns::Run* const all = runs.runs.data();
  for (; rows > 0; --rows, ++first, from += pw, to += stride) {
    for (const OpaqueRuns::Run* r = all + first[0]; r != all + first[1]; ++r) {
      const int begin = std::max(r->begin, cut_low), end = std::min(r->end, cut_high);
      if (begin < end) CopySpan(to + (begin - cut_low), from + begin, end - begin);
    }
  }
}

// Copies rows rows of count pixels from s (pw pixels a row) to d (width pixels a row):
// one copy where both are whole rows one after another.
inline void CopyRect(Pixel* d, int width, const Pixel* s, int pw, int count, int rows) {
  if (count == width && pw == width) {
    std::memcpy(d, s,
                static_cast<std::size_t>(rows) * static_cast<std::size_t>(width) * sizeof(Pixel));
    return;
  }
  for (; rows > 0; --rows, s += pw, d += width) CopySpan(d, s, count);
}

// One widened row of a picture onto the surface: (pixel & keep) | ink for each of the
// row's pixels, a fixed count of them held in a local row so that the compiler turns the
// loop into a few vector operations.
inline void BlendRow(Pixel* d, const Pixel* keep, const Pixel* ink) {
  constexpr int n = OpaqueRuns::kBlendWidth;
  Pixel row[n];
  std::memcpy(row, d, sizeof row);
  for (int i = 0; i < n; ++i) row[i] = (row[i] & keep[i]) | ink[i];
  std::memcpy(d, row, sizeof row);
}

}  // namespace

OpaqueRuns FindOpaqueRuns(const Picture& picture, Pixel mask) {
  static std::atomic<std::uint64_t> last_id{0};
  OpaqueRuns found;
  found.mask = mask;
  found.id = ++last_id;
  const int pw = picture.width, ph = picture.height;
  if (pw <= 0 || ph <= 0 || picture.pixels.size() < static_cast<std::size_t>(pw) * ph) {
    return found;
  }
  found.row_first.reserve(static_cast<std::size_t>(ph) + 1);
  const Pixel* row = picture.pixels.data();
  for (int y = 0; y < ph; ++y, row += pw) {
    found.row_first.push_back(static_cast<int>(found.runs.size()));
    for (int i = 0; i < pw;) {
      if (row[i] == mask) {
        ++i;
        continue;
      }
      const int begin = i;
      while (i < pw && row[i] != mask) ++i;
      found.runs.push_back({begin, i});
    }
  }
  if (pw <= OpaqueRuns::kBlendWidth) {
    const std::size_t cells = static_cast<std::size_t>(ph) * OpaqueRuns::kBlendWidth;
    found.keep.assign(cells, ~Pixel{0});
    found.ink.assign(cells, 0);
    for (int y = 0; y < ph; ++y) {
      for (int x = 0; x < pw; ++x) {
        const Pixel p = picture.pixels[static_cast<std::size_t>(y) * pw + x];
        if (p == mask) continue;
        const std::size_t at = static_cast<std::size_t>(y) * OpaqueRuns::kBlendWidth + x;
        found.keep[at] = 0;
        found.ink[at] = p;
      }
    }
  }
  found.row_first.push_back(static_cast<int>(found.runs.size()));
  return found;
}

void Surface::PictureMapped(const Picture& picture, double x, double y, bool transparent,
                            Pixel mask, const OpaqueRuns* runs) {
  GridPoint corner;
  if (!PixelAt(x, y, corner)) {
    ++version_;
    return;
  }
  PictureAt(picture, corner, transparent, mask, runs);
}

void Surface::PictureAt(const Picture& picture, GridPoint corner, bool transparent, Pixel mask,
                        const OpaqueRuns* runs) {
  ++version_;
  const int pw = picture.width, ph = picture.height;
  if (pw <= 0 || ph <= 0 || picture.pixels.size() < static_cast<std::size_t>(pw) * ph) return;
  if (recorder_) recorder_->DrawPicture(picture, corner.x, corner.y, transparent, mask);
  const int width = width_, height = height_;
  // The part on the surface, in surface pixels: [x0, x1) x [y0, y1).
  const std::int64_t left = corner.x, top = corner.y;
  const int x0 = static_cast<int>(std::max<std::int64_t>(left, 0));
  const int x1 = static_cast<int>(std::min<std::int64_t>(left + pw, width));
  const int y0 = static_cast<int>(std::max<std::int64_t>(top, 0));
  const int y1 = static_cast<int>(std::min<std::int64_t>(top + ph, height));
  if (x0 >= x1 || y0 >= y1) return;
  const bool own_runs = runs != nullptr && runs->mask == mask &&
                        runs->row_first.size() == static_cast<std::size_t>(ph) + 1;
  if (transparent && own_runs && pending_count_ == 1 && pending_[0].x0 == 0 &&
      pending_[0].y0 == 0 && pending_[0].x1 == width - 1 && pending_[0].y1 == height - 1) {
    DrawOverClear(picture, *runs, static_cast<int>(left), static_cast<int>(top), x0, y0, x1, y1);
    return;
  }
  Flush();
  const int count = x1 - x0;
  const Pixel* const src = picture.pixels.data();
  Pixel* const dst = pixels_.data();
  std::ptrdiff_t from = static_cast<std::ptrdiff_t>((y0 - top) * pw + (x0 - left));
  std::ptrdiff_t to = std::ptrdiff_t{y0} * width + x0;
  if (!transparent) {
    CopyRect(dst + to, width, src + from, pw, count, y1 - y0);
    return;
  }
  constexpr int kBlend = OpaqueRuns::kBlendWidth;
  int blended = y0;  // the rows from y0 up to here are drawn
  if (own_runs && runs->keep.size() == static_cast<std::size_t>(ph) * kBlend && left >= 0 &&
      left + pw <= width && 2 * width > kBlend) {
    // Whole rows of the picture, each widened to kBlend pixels: beyond the picture's right
    // edge they run on along the row and into the next, and are written back as they were,
    // so a widened row only has to lie inside the pixels. On a surface narrower than a
    // widened row, neighbouring rows' widened rows overlap, and each would wait for the
    // store of the one before: there every other row is drawn, then the rows between, so
    // that only rows two apart follow each other, and those do not overlap.
    const std::ptrdiff_t room = static_cast<std::ptrdiff_t>(pixels_.size()) - kBlend;
    // The rows whose widened row lies inside the pixels: all of them but near the end.
    std::ptrdiff_t last = y1;
    if (to + std::ptrdiff_t{y1 - 1 - y0} * width > room) {
      last = to > room ? y0 : y0 + (room - to) / width + 1;
    }
    const int step = width >= kBlend ? 1 : 2;
    for (int start = 0; start < step; ++start) {
      const Pixel* keep =
          runs->keep.data() + static_cast<std::ptrdiff_t>(y0 - top + start) * kBlend;
      const Pixel* ink = runs->ink.data() + static_cast<std::ptrdiff_t>(y0 - top + start) * kBlend;
      Pixel* row = dst + to + std::ptrdiff_t{start} * width;
      for (std::ptrdiff_t y = y0 + start; y < last;
           y += step, row += step * width, keep += step * kBlend, ink += step * kBlend) {
        BlendRow(row, keep, ink);
      }
    }
    blended = static_cast<int>(std::max<std::ptrdiff_t>(last, y0));
    if (blended == y1) return;
    from += std::ptrdiff_t{blended - y0} * pw;
    to += std::ptrdiff_t{blended - y0} * width;
  }
  if (own_runs) {
    CopyRuns(*runs, blended - static_cast<int>(top), y1 - blended, static_cast<int>(x0 - left),
             static_cast<int>(x1 - left), src + from - (x0 - left), pw, dst + to, width);
    return;
  }
  for (int py = y0; py < y1; ++py, from += pw, to += width) {
    for (int i = 0; i < count; ++i) {
      const Pixel s = src[from + i];
      dst[to + i] = s == mask ? dst[to + i] : s;
    }
  }
}

void Surface::PutBack(const Picture& picture, int x0, int y0, int x1, int y1) {
  ++version_;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min({x1, picture.width, width_});
  y1 = std::min({y1, picture.height, height_});
  if (x0 >= x1 || y0 >= y1 ||
      picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height)
    return;
  Flush();
  CopyRect(pixels_.data() + std::ptrdiff_t{y0} * width_ + x0, width_,
           picture.pixels.data() + std::ptrdiff_t{y0} * picture.width + x0, picture.width, x1 - x0,
           y1 - y0);
}

// The part [x0, x1) x [y0, y1) of the picture with its top-left corner at (left, top) is
// on the surface; the clear is the one pending fill.
void Surface::DrawOverClear(const Picture& picture, const OpaqueRuns& runs, int left, int top,
                            int x0, int y0, int x1, int y1) {
  const Pixel c = pending_[0].color;
  pending_count_ = 0;
  const int pw = picture.width, ph = picture.height;
  if (over_clear_.id != runs.id || over_clear_.color != c) {
    const std::size_t n = static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph);
    over_clear_.pixels.resize(n);
    const Pixel* const from = picture.pixels.data();
    Pixel* const to = over_clear_.pixels.data();
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i] == runs.mask ? c : from[i];
    over_clear_.id = runs.id;
    over_clear_.color = c;
  }
  const int width = width_, height = height_;
  Pixel* const base = pixels_.data();
  const auto rows = [&](int from, int to) {
    if (to > from) {
      FillSpan(base + std::ptrdiff_t{from} * width,
               static_cast<std::size_t>(to - from) * static_cast<std::size_t>(width), c);
    }
  };
  rows(0, y0);
  rows(y1, height);
  Pixel* const dst = base + std::ptrdiff_t{y0} * width;
  for (int y = y0; y < y1 && (x0 > 0 || x1 < width); ++y) {  // the clear beside the picture
    Pixel* const row = dst + std::ptrdiff_t{y - y0} * width;
    if (x0 > 0) FillSpan(row, static_cast<std::size_t>(x0), c);
    if (x1 < width) FillSpan(row + x1, static_cast<std::size_t>(width - x1), c);
  }
  CopyRect(dst + x0, width, over_clear_.pixels.data() + std::ptrdiff_t{y0 - top} * pw + (x0 - left),
           pw, x1 - x0, y1 - y0);
}

}  // namespace qbx
