#include "common/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "common/Numeric.h"

namespace qbx {

namespace {

// Pixel coordinates are held to this range before any integer arithmetic, so that line
// and circle steps cannot overflow; everything that far out is clipped anyway.
constexpr std::int64_t kFarOut = std::int64_t{1} << 28;

// A pixel coordinate (not a NaN) to a whole pixel index, held to +-kFarOut.
std::int64_t ToGrid(double p) {
  const double r = RoundHalfEven(p);
  if (r < -static_cast<double>(kFarOut)) return -kFarOut;
  if (r > static_cast<double>(kFarOut)) return kFarOut;
  return static_cast<std::int64_t>(r);
}

bool AnyNaN(std::initializer_list<double> values) {
  return std::any_of(values.begin(), values.end(), [](double v) { return std::isnan(v); });
}

// A line's ends, in pixel coordinates, are brought inside this square round the origin
// by moving them along the line, so that its direction stays when an end lies far out.
// Any surface lies well inside the square.
constexpr double kLineBound = static_cast<double>(kFarOut / 2);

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
}

void Surface::Scale(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
      x1 == x2 || y1 == y2) {
    throw ControlError(ErrorKind::InvalidCall, "Scale needs two distinct finite corners");
  }
  user_scale_ = true;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
}

void Surface::ResetScale() { user_scale_ = false; }

double Surface::ToPixelX(double x) const {
  if (!user_scale_) return x / TwipsPerPixel;
  return (x - x1_) * width_ / (x2_ - x1_);
}

double Surface::ToPixelY(double y) const {
  if (!user_scale_) return y / TwipsPerPixel;
  return (y - y1_) * height_ / (y2_ - y1_);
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

std::optional<Surface::GridPoint> Surface::PixelAt(double x, double y) const {
  const double px = ToPixelX(x), py = ToPixelY(y);
  if (std::isnan(px) || std::isnan(py)) return std::nullopt;
  return GridPoint{ToGrid(px), ToGrid(py)};
}

Pixel Surface::Resolve(OLE_COLOR color) const {
  // The whole index, so that a value beyond the table resolves as unknown rather than as
  // the entry of its low byte.
  if (IsSystemColor(color)) return resolver_(static_cast<int>(color & 0x7FFFFFFFu));
  return PixelFromRgb(color & 0xFFFFFF);
}

void Surface::Clear(OLE_COLOR color) {
  ++version_;
  std::fill(pixels_.begin(), pixels_.end(), Resolve(color));
}

void Surface::FillRect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                       Pixel p) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max<std::int64_t>(x0, 0);
  y0 = std::max<std::int64_t>(y0, 0);
  x1 = std::min<std::int64_t>(x1, width_ - 1);
  y1 = std::min<std::int64_t>(y1, height_ - 1);
  for (std::int64_t y = y0; y <= y1; ++y) {
    for (std::int64_t x = x0; x <= x1; ++x) {
      pixels_[Index(static_cast<int>(x), static_cast<int>(y))] = p;
    }
  }
}

void Surface::Line(double x1, double y1, double x2, double y2, OLE_COLOR color) {
  ++version_;
  double fx1 = ToPixelX(x1), fy1 = ToPixelY(y1), fx2 = ToPixelX(x2), fy2 = ToPixelY(y2);
  if (AnyNaN({fx1, fy1, fx2, fy2})) return;
  if (!ClipToLineBound(fx1, fy1, fx2, fy2)) return;
  const std::int64_t ax = ToGrid(fx1), ay = ToGrid(fy1);
  const std::int64_t bx = ToGrid(fx2), by = ToGrid(fy2);
  const std::int64_t dx = bx - ax, dy = by - ay;
  const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  if (n == 0) return;  // the only point is the end point, which a line leaves out
  const Pixel p = Resolve(color);
  // Step i lies at start + i * (d / n) on each axis, rounded half away from the start;
  // the major axis moves one pixel a step. Only the steps whose major coordinate is on
  // the surface are visited.
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t start = x_major ? ax : ay;
  const std::int64_t dir = (x_major ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t limit = x_major ? width_ : height_;
  std::int64_t first = 0, last = n - 1;
  if (dir > 0) {
    first = std::max<std::int64_t>(first, -start);
    last = std::min<std::int64_t>(last, limit - 1 - start);
  } else {
    first = std::max<std::int64_t>(first, start - (limit - 1));
    last = std::min<std::int64_t>(last, start);
  }
  const auto along = [n](std::int64_t i, std::int64_t d) {
    const std::int64_t num = 2 * i * std::llabs(d) + n;
    const std::int64_t q = num / (2 * n);
    return d < 0 ? -q : q;
  };
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t x = ax + along(i, dx);
    const std::int64_t y = ay + along(i, dy);
    if (Inside(x, y)) pixels_[Index(static_cast<int>(x), static_cast<int>(y))] = p;
  }
}

void Surface::Box(double x1, double y1, double x2, double y2, OLE_COLOR color) {
  ++version_;
  const auto a = PixelAt(x1, y1), b = PixelAt(x2, y2);
  if (!a || !b) return;
  std::int64_t ax = a->x, ay = a->y, bx = b->x, by = b->y;
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  const Pixel p = Resolve(color);
  FillRect(ax, ay, bx, ay, p);
  FillRect(ax, by, bx, by, p);
  FillRect(ax, ay, ax, by, p);
  FillRect(bx, ay, bx, by, p);
}

void Surface::FilledBox(double x1, double y1, double x2, double y2, OLE_COLOR color) {
  ++version_;
  const auto a = PixelAt(x1, y1), b = PixelAt(x2, y2);
  if (!a || !b) return;
  FillRect(a->x, a->y, b->x, b->y, Resolve(color));
}

void Surface::Circle(double x, double y, double radius, OLE_COLOR outline, OLE_COLOR fill) {
  ++version_;
  const auto centre = PixelAt(x, y);
  if (!centre) return;
  const std::int64_t cx = centre->x, cy = centre->y;
  const double r_px = std::fabs(ToPixelX(radius) - ToPixelX(0.0));
  if (std::isnan(r_px)) return;  // an infinite radius is held to the far bound below
  const std::int64_t r = std::min<std::int64_t>(ToGrid(r_px), kFarOut / 4);
  const Pixel po = Resolve(outline);
  const Pixel pf = Resolve(fill);
  // Half-width of the disc in row dy, or -1 where the row misses it.
  const auto half = [r](std::int64_t dy) -> std::int64_t {
    if (dy < -r || dy > r) return -1;
    const std::int64_t room = r * r + r - dy * dy;
    std::int64_t h = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)));
    while (h * h > room) --h;
    while ((h + 1) * (h + 1) <= room) ++h;
    return h;
  };
  const std::int64_t top = std::max<std::int64_t>(-r, -cy);
  const std::int64_t bottom = std::min<std::int64_t>(r, height_ - 1 - cy);
  for (std::int64_t dy = top; dy <= bottom; ++dy) {
    const std::int64_t h = half(dy);
    const std::int64_t inner = std::min({h - 1, half(dy - 1), half(dy + 1)});
    const std::int64_t py = cy + dy;
    for (std::int64_t dx = std::max(-h, -cx); dx <= std::min(h, width_ - 1 - cx); ++dx) {
      const std::int64_t adx = dx < 0 ? -dx : dx;
      pixels_[Index(static_cast<int>(cx + dx), static_cast<int>(py))] = adx <= inner ? pf : po;
    }
  }
}

void Surface::DrawPicture(const Picture& picture, double x, double y, bool transparent,
                          Pixel mask) {
  ++version_;
  const auto corner = PixelAt(x, y);
  if (!corner) return;
  const std::int64_t left = corner->x, top = corner->y;
  for (int row = 0; row < picture.height; ++row) {
    const std::int64_t py = top + row;
    if (py < 0 || py >= height_) continue;
    for (int col = 0; col < picture.width; ++col) {
      const std::int64_t px = left + col;
      if (px < 0 || px >= width_) continue;
      const Pixel p = picture.At(col, row);
      if (transparent && p == mask) continue;
      pixels_[Index(static_cast<int>(px), static_cast<int>(py))] = p;
    }
  }
}

}  // namespace qbx
