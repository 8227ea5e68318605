// The surface against a plain reference: random primitives (positions on and round every
// edge, fractions and ties, far and endless positions, NaN, user scales flipped either
// way) drawn by the surface and, pixel by pixel, by the placement rule written out here;
// every pixel of the two must agree. Fixed seeds, so a failing case replays. Last, what a
// recorder of the surface hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/Numeric.h"
#include "common/Picture.h"
#include "common/Surface.h"

namespace qbx {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Bounds that the surface holds far positions to (pixels): a point beyond +-2^28 is held
// there, a radius to 2^26, and a line's ends are brought inside +-2^27 along the line.
constexpr std::int64_t kFarOut = std::int64_t{1} << 28;
constexpr std::int64_t kFarRadius = kFarOut / 4;
constexpr double kLineBound = static_cast<double>(kFarOut / 2);

// ---- Random cases ---------------------------------------------------------------------------

// A mt19937 (fully specified) with our own mapping to ranges, so a seed replays anywhere.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  int Int(int lo, int hi) {  // lo..hi
    return lo + static_cast<int>(engine_() % static_cast<std::uint32_t>(hi - lo + 1));
  }
  bool OneIn(int n) { return Int(0, n - 1) == 0; }

 private:
  std::mt19937 engine_;
};

// The scale of a case: the default twips, or user corners (either axis may be flipped).
struct ScaleCase {
  bool user = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Scene {
  int width, height;  // pixels
  ScaleCase scale;

  // Pixel coordinate to the position in the scene's scale that names it.
  double FromX(double px) const {
    return scale.user ? scale.x1 + px * (scale.x2 - scale.x1) / width : px * TwipsPerPixel;
  }
  double FromY(double py) const {
    return scale.user ? scale.y1 + py * (scale.y2 - scale.y1) / height : py * TwipsPerPixel;
  }
  // And the other way: the mapping that the placement rule starts from.
  double ToX(double x) const {
    return scale.user ? (x - scale.x1) * width / (scale.x2 - scale.x1) : x / TwipsPerPixel;
  }
  double ToY(double y) const {
    return scale.user ? (y - scale.y1) * height / (scale.y2 - scale.y1) : y / TwipsPerPixel;
  }
};

Scene RandomScene(Random& rnd) {
  Scene s{rnd.Int(1, 24), rnd.Int(1, 24), {}};
  if (rnd.OneIn(40)) s.width = 0;
  if (rnd.OneIn(40)) s.height = 0;
  if (!rnd.OneIn(3)) return s;
  // Corners of a user scale: a span of whole or odd units, either way round.
  s.scale.user = true;
  const double spans[] = {1, 100, 7.5, 1000, 3};
  const double sx = spans[rnd.Int(0, 4)] * std::max(s.width, 1);
  const double sy = spans[rnd.Int(0, 4)] * std::max(s.height, 1);
  s.scale.x1 = rnd.Int(-50, 50) * 0.5;
  s.scale.y1 = rnd.Int(-50, 50) * 0.5;
  s.scale.x2 = s.scale.x1 + (rnd.OneIn(4) ? -sx : sx);
  s.scale.y2 = s.scale.y1 + (rnd.OneIn(2) ? -sy : sy);
  return s;
}

// The edge that a case straddles, chosen in turn, or none (anywhere near the surface).
enum Edge { kLeft, kRight, kTop, kBottom, kAnywhere, kEdges };

constexpr int kNoEdge = std::numeric_limits<int>::min();

// A pixel coordinate near the surface: whole, half (a tie), or any quarter, round the
// pixel edge_at along this axis, or anywhere near the surface for kNoEdge.
double NearCoordinate(Random& rnd, int size, int edge_at) {
  const int spread = 6;
  const int whole = edge_at == kNoEdge ? rnd.Int(-spread, size + spread) : edge_at + rnd.Int(-3, 3);
  switch (rnd.Int(0, 3)) {
    case 0:
      return whole;
    case 1:
      return whole + 0.5;  // ties go to the even edge
    case 2:
      return whole - 0.5;
    default:
      return whole + rnd.Int(-3, 3) * 0.25 + rnd.Int(0, 1000) * 1e-4;
  }
}

// Occasionally a position that is far, endless or not a number, else near.
double Special(Random& rnd, double near) {
  switch (rnd.Int(0, 60)) {
    case 0:
      return kNaN;
    case 1:
      return kInf;
    case 2:
      return -kInf;
    case 3:
      return 1e12;
    case 4:
      return -1e12;
    case 5:
      return 3e8 * (rnd.OneIn(2) ? 1 : -1);  // just beyond the line bound, in pixels
    case 6:
      return 1e300;
    default:
      return near;
  }
}

// A point in the scene's scale; pixel coordinate px (or a special value) on each axis.
struct Point {
  double x, y;
};

Point RandomPoint(Random& rnd, const Scene& s, Edge edge, bool first) {
  // The first point of a straddling shape lies inside the edge, the other outside it.
  const int w = s.width, h = s.height;
  int ex = kNoEdge, ey = kNoEdge;
  if (edge == kLeft) ex = first ? 2 : -2;
  if (edge == kRight) ex = first ? w - 2 : w + 2;
  if (edge == kTop) ey = first ? 2 : -2;
  if (edge == kBottom) ey = first ? h - 2 : h + 2;
  const double px = NearCoordinate(rnd, w, ex), py = NearCoordinate(rnd, h, ey);
  Point p{s.FromX(px), s.FromY(py)};
  // Often whole twips, as the controls draw at: 637 twips is 42.47 pixels.
  if (rnd.OneIn(2)) p = {std::round(p.x), std::round(p.y)};
  return {Special(rnd, p.x), Special(rnd, p.y)};
}

// ---- The reference: every pixel decided on its own ------------------------------------------

using Pixels = std::vector<Pixel>;

struct Reference {
  const Scene& s;
  Pixels pixels;

  void Set(std::int64_t x, std::int64_t y, Pixel p) {
    if (x >= 0 && y >= 0 && x < s.width && y < s.height)
      pixels[static_cast<std::size_t>(y * s.width + x)] = p;
  }
  static std::int64_t Grid(double p) {
    const double r = RoundHalfEven(p);
    return static_cast<std::int64_t>(std::clamp(r, -double(kFarOut), double(kFarOut)));
  }
  bool GridPoint(Point pt, std::int64_t& gx, std::int64_t& gy) const {
    const double px = s.ToX(pt.x), py = s.ToY(pt.y);
    if (std::isnan(px) || std::isnan(py)) return false;
    gx = Grid(px);
    gy = Grid(py);
    return true;
  }

  void Rect(Point a, Point b, Pixel p, bool filled) {
    std::int64_t ax, ay, bx, by;
    if (!GridPoint(a, ax, ay) || !GridPoint(b, bx, by)) return;
    const auto [x0, x1] = std::minmax(ax, bx);
    const auto [y0, y1] = std::minmax(ay, by);
    for (std::int64_t y = 0; y < s.height; ++y) {
      for (std::int64_t x = 0; x < s.width; ++x) {
        const bool in = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
        if (in && (filled || edge)) Set(x, y, p);
      }
    }
  }

  // A far end moves along the line into the square of the line bound.
  static bool BringIn(double& x1, double& y1, double& x2, double& y2) {
    const auto near = [](double v) { return std::fabs(v) <= kLineBound; };
    if (near(x1) && near(y1) && near(x2) && near(y2)) return true;
    x1 = std::clamp(x1, -1e300, 1e300);
    y1 = std::clamp(y1, -1e300, 1e300);
    x2 = std::clamp(x2, -1e300, 1e300);
    y2 = std::clamp(y2, -1e300, 1e300);
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 + kLineBound, kLineBound - x1, y1 + kLineBound, kLineBound - y1};
    for (int k = 0; k < 4; ++k) {
      if (p[k] == 0) {
        if (q[k] < 0) return false;
        continue;
      }
      const double t = q[k] / p[k];
      if (p[k] < 0) {
        if (t > t1) return false;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return false;
        t1 = std::min(t1, t);
      }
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

  // Step i of n lies at a + i * d / n rounded half away from a: each pixel of the surface
  // is ink when the step that its major coordinate names lands on it.
  void Line(Point a, Point b, Pixel p) {
    double fx1 = s.ToX(a.x), fy1 = s.ToY(a.y), fx2 = s.ToX(b.x), fy2 = s.ToY(b.y);
    if (std::isnan(fx1) || std::isnan(fy1) || std::isnan(fx2) || std::isnan(fy2)) return;
    if (!BringIn(fx1, fy1, fx2, fy2)) return;
    const std::int64_t ax = Grid(fx1), ay = Grid(fy1), dx = Grid(fx2) - ax, dy = Grid(fy2) - ay;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return;
    const auto along = [n](std::int64_t i, std::int64_t d) {
      const std::int64_t q = (2 * i * std::llabs(d) + n) / (2 * n);
      return d < 0 ? -q : q;
    };
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    for (std::int64_t y = 0; y < s.height; ++y) {
      for (std::int64_t x = 0; x < s.width; ++x) {
        const std::int64_t major = x_major ? x - ax : y - ay;
        const std::int64_t i = (x_major ? dx : dy) > 0 ? major : -major;
        if (i < 0 || i >= n) continue;
        if ((x_major ? ay + along(i, dy) : ax + along(i, dx)) == (x_major ? y : x)) Set(x, y, p);
      }
    }
  }

  void Circle(Point c, double radius, Pixel outline, Pixel fill) {
    std::int64_t cx, cy;
    if (!GridPoint(c, cx, cy)) return;
    const double r_px = std::fabs(s.ToX(radius) - s.ToX(0.0));
    if (std::isnan(r_px)) return;
    const std::int64_t r = std::min(Grid(r_px), kFarRadius);
    const auto in = [&](std::int64_t x, std::int64_t y) {
      const std::int64_t dx = x - cx, dy = y - cy;
      return dx * dx + dy * dy <= r * r + r;
    };
    for (std::int64_t y = 0; y < s.height; ++y) {
      for (std::int64_t x = 0; x < s.width; ++x) {
        if (!in(x, y)) continue;
        const bool ring = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
        Set(x, y, ring ? outline : fill);
      }
    }
  }

  void Picture(const qbx::Picture& pic, Point at, bool transparent, Pixel mask) {
    std::int64_t left, top;
    if (!GridPoint(at, left, top)) return;
    for (std::int64_t y = 0; y < s.height; ++y) {
      for (std::int64_t x = 0; x < s.width; ++x) {
        const std::int64_t u = x - left, v = y - top;
        if (u < 0 || v < 0 || u >= pic.width || v >= pic.height) continue;
        const Pixel p = pic.At(static_cast<int>(u), static_cast<int>(v));
        if (!(transparent && p == mask)) Set(x, y, p);
      }
    }
  }
};

// ---- Running the cases ----------------------------------------------------------------------

// A surface of the scene with a background of varied pixels, so that a stray write shows.
Surface Prepared(const Scene& scene, Random& rnd) {
  Surface s;
  s.SetSize(scene.width, scene.height, 0);
  Picture noise{scene.width, scene.height,
                Pixels(static_cast<std::size_t>(scene.width) * scene.height)};
  for (Pixel& p : noise.pixels) p = static_cast<Pixel>(rnd.Int(0, 0xFFFF)) * 0x101;
  s.DrawPicture(noise, 0, 0, false, 0);
  if (scene.scale.user) s.Scale(scene.scale.x1, scene.scale.y1, scene.scale.x2, scene.scale.y2);
  return s;
}

std::string Describe(const Scene& s, const std::string& what) {
  std::ostringstream out;
  out.precision(17);
  out << s.width << "x" << s.height << " px";
  if (s.scale.user)
    out << ", scale (" << s.scale.x1 << ", " << s.scale.y1 << ")-(" << s.scale.x2 << ", "
        << s.scale.y2 << ")";
  out << ": " << what;
  return out.str();
}

std::string P(Point p) {
  std::ostringstream out;
  out.precision(17);
  out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}

constexpr int kCases = 6000;  // per primitive

// Runs kCases of one primitive: draw(rnd, scene, surface, reference) draws one case both
// ways and says what it drew.
template <class Draw>
void CompareCases(std::uint32_t seed, Draw draw) {
  Random rnd(seed);
  for (int i = 0; i < kCases; ++i) {
    const Scene scene = RandomScene(rnd);
    Surface fast = Prepared(scene, rnd);
    Reference ref{scene, fast.Pixels()};
    const Edge edge = static_cast<Edge>(i % kEdges);
    const std::string what = draw(rnd, scene, edge, fast, ref);
    ASSERT_EQ(fast.Pixels(), ref.pixels)
        << "case " << i << ", seed " << seed << ", " << Describe(scene, what);
  }
}

constexpr OLE_COLOR kInk = 0x00C0FF;  // RGB, red in the low byte
const Pixel kInkPixel = PixelFromRgb(kInk);

TEST(SurfaceReference, FilledBoxes) {
  CompareCases(101, [](Random& rnd, const Scene& s, Edge edge, Surface& fast, Reference& ref) {
    const Point a = RandomPoint(rnd, s, edge, true), b = RandomPoint(rnd, s, edge, false);
    fast.FilledBox(a.x, a.y, b.x, b.y, kInk);
    ref.Rect(a, b, kInkPixel, true);
    return "FilledBox " + P(a) + "-" + P(b);
  });
}

TEST(SurfaceReference, Boxes) {
  CompareCases(202, [](Random& rnd, const Scene& s, Edge edge, Surface& fast, Reference& ref) {
    const Point a = RandomPoint(rnd, s, edge, true), b = RandomPoint(rnd, s, edge, false);
    fast.Box(a.x, a.y, b.x, b.y, kInk);
    ref.Rect(a, b, kInkPixel, false);
    return "Box " + P(a) + "-" + P(b);
  });
}

TEST(SurfaceReference, Lines) {
  CompareCases(303, [](Random& rnd, const Scene& s, Edge edge, Surface& fast, Reference& ref) {
    Point a = RandomPoint(rnd, s, edge, true), b = RandomPoint(rnd, s, edge, false);
    // A third of the lines run along a row or a column.
    if (rnd.OneIn(6)) b.y = a.y;
    if (rnd.OneIn(6)) b.x = a.x;
    fast.Line(a.x, a.y, b.x, b.y, kInk);
    ref.Line(a, b, kInkPixel);
    return "Line " + P(a) + "-" + P(b);
  });
}

TEST(SurfaceReference, LongLinesAcrossTheSurface) {
  // Ends up to thousands of pixels away, and far ones: the steps before the surface are
  // skipped, not walked.
  CompareCases(404, [](Random& rnd, const Scene& s, Edge edge, Surface& fast, Reference& ref) {
    const auto far = [&](int size) {
      return size / 2.0 + rnd.Int(-4000, 4000) * (rnd.OneIn(3) ? 1000.0 : 1.0) +
             0.25 * rnd.Int(0, 3);
    };
    Point a = RandomPoint(rnd, s, edge, true);
    const Point b{Special(rnd, s.FromX(far(s.width))), Special(rnd, s.FromY(far(s.height)))};
    if (rnd.OneIn(2)) a = {s.FromX(far(s.width)), s.FromY(far(s.height))};
    fast.Line(a.x, a.y, b.x, b.y, kInk);
    ref.Line(a, b, kInkPixel);
    return "Line " + P(a) + "-" + P(b);
  });
}

TEST(SurfaceReference, Circles) {
  CompareCases(505, [](Random& rnd, const Scene& s, Edge edge, Surface& fast, Reference& ref) {
    const Point c = RandomPoint(rnd, s, edge, rnd.OneIn(2));
    // Radii from nothing to beyond the surface, a few huge (the wide-arithmetic rows).
    double r_px = rnd.Int(0, 14) + rnd.Int(0, 3) * 0.25;
    if (rnd.OneIn(20)) r_px = 40000 + rnd.Int(0, 100);
    const double radius = Special(rnd, s.FromX(r_px) - s.FromX(0));
    // Outline and fill of one colour half the time, as the lamp draws.
    const OLE_COLOR fill = rnd.OneIn(2) ? kInk : 0x20FF40;
    fast.Circle(c.x, c.y, radius, kInk, fill);
    ref.Circle(c, radius, kInkPixel, PixelFromRgb(fill));
    std::ostringstream out;
    out.precision(17);
    out << "Circle " << P(c) << " radius " << radius;
    return out.str();
  });
}

TEST(SurfaceReference, Pictures) {
  CompareCases(606, [](Random& rnd, const Scene& s, Edge edge, Surface& fast, Reference& ref) {
    Picture pic{rnd.Int(1, 20), rnd.Int(1, 20), {}};
    const Pixel mask = 0xFF00FF;
    for (int k = 0; k < pic.width * pic.height; ++k)
      pic.pixels.push_back(rnd.OneIn(3) ? mask : static_cast<Pixel>(rnd.Int(1, 0xFFFF)) << 4);
    // The corner lies inside the edge or out beyond it by up to the picture's size.
    Point at = RandomPoint(rnd, s, edge, rnd.OneIn(2));
    if (edge == kLeft && rnd.OneIn(2)) at.x = s.FromX(-rnd.Int(0, pic.width + 1));
    if (edge == kTop && rnd.OneIn(2)) at.y = s.FromY(-rnd.Int(0, pic.height + 1));
    const bool transparent = rnd.OneIn(2);
    fast.DrawPicture(pic, at.x, at.y, transparent, mask);
    ref.Picture(pic, at, transparent, mask);
    return std::string(transparent ? "transparent" : "opaque") + " picture " +
           std::to_string(pic.width) + "x" + std::to_string(pic.height) + " at " + P(at);
  });
}

// A transparent picture drawn by its opaque runs leaves out the same pixels as one tested
// pixel by pixel: pictures of long runs, short ones or none, clipped at every edge; runs
// found for another mask are not used.
TEST(SurfaceReference, PicturesByTheirOpaqueRuns) {
  CompareCases(909, [](Random& rnd, const Scene& s, Edge edge, Surface& fast, Reference& ref) {
    Picture pic{rnd.Int(1, 40), rnd.Int(1, 20), {}};
    const Pixel mask = 0xFF00FF;
    const int one_in = rnd.Int(1, 40);  // mask pixels: all of them, one in 2, ... one in 40
    for (int k = 0; k < pic.width * pic.height; ++k)
      pic.pixels.push_back(rnd.OneIn(one_in) ? mask : static_cast<Pixel>(rnd.Int(1, 0xFFFF)) << 4);
    Point at = RandomPoint(rnd, s, edge, rnd.OneIn(2));
    if (edge == kLeft && rnd.OneIn(2)) at.x = s.FromX(-rnd.Int(0, pic.width + 1));
    if (edge == kTop && rnd.OneIn(2)) at.y = s.FromY(-rnd.Int(0, pic.height + 1));
    const bool own_mask = !rnd.OneIn(4);
    const qbx::OpaqueRuns runs = qbx::FindOpaqueRuns(pic, own_mask ? mask : 0);
    fast.DrawPicture(pic, at.x, at.y, true, mask, &runs);
    ref.Picture(pic, at, true, mask);
    return std::string(own_mask ? "" : "other mask's ") + "runs of picture " +
           std::to_string(pic.width) + "x" + std::to_string(pic.height) + " at " + P(at);
  });
}

// User scales of TwipsPerPixel twips to the pixel (as the vertical sliders' flipped one):
// corners whole or not, near the origin or far out, either way round, and positions in
// whole twips round the surface (now and then fractions or far ones), for every primitive.
TEST(SurfaceReference, PixelSizedUserScales) {
  Random rnd(808);
  const Picture pic{3, 4, {1, 0xFF00FF, 3, 4, 5, 6, 0xFF00FF, 8, 9, 10, 11, 0xFF00FF}};
  for (int i = 0; i < kCases; ++i) {
    Scene scene{rnd.Int(1, 24), rnd.Int(1, 24), {}};
    const auto corner = [&] {
      constexpr int kFar = 1 << 29;  // twips
      switch (rnd.Int(0, 5)) {
        case 0:
          return double(kFar - rnd.Int(0, 800)) * (rnd.OneIn(2) ? 1 : -1);
        case 1:
          return double(kFar + rnd.Int(1, 800)) * (rnd.OneIn(2) ? 1 : -1);
        case 2:
          return rnd.Int(-400, 400) + 0.5;
        default:
          return double(rnd.Int(-400, 400));
      }
    };
    scene.scale = {true, corner(), corner(), 0, 0};
    scene.scale.x2 = scene.scale.x1 + scene.width * TwipsPerPixel * (rnd.OneIn(2) ? 1 : -1);
    scene.scale.y2 = scene.scale.y1 + scene.height * TwipsPerPixel * (rnd.OneIn(2) ? 1 : -1);
    Surface fast = Prepared(scene, rnd);
    Reference ref{scene, fast.Pixels()};
    const auto point = [&] {
      const auto along = [&](double c1, double c2, int size) {
        if (rnd.OneIn(30)) return rnd.OneIn(2) ? 1e9 : -1e9;
        const double t =
            std::round(c1) + (c2 > c1 ? 1 : -1) * rnd.Int(-60, size * TwipsPerPixel + 60);
        return rnd.OneIn(8) ? t + 0.25 * rnd.Int(1, 3) : t;
      };
      return Point{along(scene.scale.x1, scene.scale.x2, scene.width),
                   along(scene.scale.y1, scene.scale.y2, scene.height)};
    };
    const Point a = point(), b = point();
    std::string what;
    switch (i % 5) {
      case 0:
        fast.Line(a.x, a.y, b.x, b.y, kInk);
        ref.Line(a, b, kInkPixel);
        what = "Line ";
        break;
      case 1:
        fast.Box(a.x, a.y, b.x, b.y, kInk);
        ref.Rect(a, b, kInkPixel, false);
        what = "Box ";
        break;
      case 2:
        fast.FilledBox(a.x, a.y, b.x, b.y, kInk);
        ref.Rect(a, b, kInkPixel, true);
        what = "FilledBox ";
        break;
      case 3:
        fast.DrawPicture(pic, a.x, a.y, i % 2 == 0, 0xFF00FF);
        ref.Picture(pic, a, i % 2 == 0, 0xFF00FF);
        what = "Picture ";
        break;
      default: {
        const double radius = rnd.Int(0, 9) * TwipsPerPixel;  // twips
        fast.Circle(a.x, a.y, radius, kInk, 0x20FF40);
        ref.Circle(a, radius, kInkPixel, PixelFromRgb(0x20FF40));
        what = "Circle ";
        break;
      }
    }
    ASSERT_EQ(fast.Pixels(), ref.pixels)
        << "case " << i << ", " << Describe(scene, what + P(a) + "-" + P(b));
  }
}

TEST(SurfaceReference, ClearFillsEveryPixel) {
  Random rnd(707);
  for (int i = 0; i < 200; ++i) {
    Scene scene{rnd.Int(0, 300), rnd.Int(0, 40), {}};
    Surface s = Prepared(scene, rnd);
    const OLE_COLOR colour = static_cast<OLE_COLOR>(rnd.Int(0, 0xFFFF)) * 0x100 + 7;
    s.Clear(colour);
    EXPECT_EQ(s.Pixels(), Pixels(s.Pixels().size(), PixelFromRgb(colour)))
        << scene.width << "x" << scene.height;
  }
}

// A surface larger than the first-level cache holds its boxes, box outlines, level lines
// and clears and writes them later in bands of rows: sequences of them, mixed with the
// operations that are drawn at once and with reads between, land as drawn one by one.
// Shapes end on, next to and beyond each other's edges, so that bands begin and end
// everywhere; some sequences are longer than the fills that the surface holds.
TEST(SurfaceReference, SequencesOnLargeSurfaces) {
  Random rnd(1010);
  const Picture pic{3, 2, {1, 0xFF00FF, 3, 4, 0xFF00FF, 6}};
  constexpr Pixel kPicMask = 0xFF00FF;
  for (int i = 0; i < 240; ++i) {
    const int shapes[][2] = {{90, 100}, {8, 1100}, {1100, 8}, {15, 600}, {130, 70}, {1, 9000}};
    const auto [w, h] = shapes[i % std::size(shapes)];
    const Scene scene{w, h, {}};
    Surface fast = Prepared(scene, rnd);
    Reference ref{scene, fast.Pixels()};
    // Coordinates from a few shared ones, so that edges meet.
    const int xs[] = {rnd.Int(-3, w + 3), rnd.Int(-3, w + 3), rnd.Int(0, w - 1), 0, w - 1};
    const int ys[] = {rnd.Int(-3, h + 3), rnd.Int(-3, h + 3), rnd.Int(0, h - 1), 0, h - 1};
    const auto point = [&] {
      const double px = xs[rnd.Int(0, 4)] + (rnd.OneIn(8) ? rnd.Int(-1, 1) : 0);
      const double py = ys[rnd.Int(0, 4)] + (rnd.OneIn(8) ? rnd.Int(-1, 1) : 0);
      return Point{scene.FromX(px), scene.FromY(py)};
    };
    std::string what;
    const int ops = rnd.Int(1, 50);
    for (int k = 0; k < ops; ++k) {
      const Pixel colour = static_cast<Pixel>(rnd.Int(1, 0xFFFF)) << 4;
      const OLE_COLOR ole = RgbFromPixel(colour);
      Point a = point(), b = point();
      switch (rnd.Int(0, 9)) {
        case 0:
          if (rnd.OneIn(3)) {
            fast.Clear(ole);
            ref.Rect({scene.FromX(0), scene.FromY(0)}, {scene.FromX(w - 1), scene.FromY(h - 1)},
                     colour, true);
            what += " clear";
          }
          break;
        case 1:
        case 2:
          fast.FilledBox(a.x, a.y, b.x, b.y, ole);
          ref.Rect(a, b, colour, true);
          what += " filled box " + P(a) + "-" + P(b);
          break;
        case 3:
        case 4:
          fast.Box(a.x, a.y, b.x, b.y, ole);
          ref.Rect(a, b, colour, false);
          what += " box " + P(a) + "-" + P(b);
          break;
        case 5:
          b.y = a.y;
          [[fallthrough]];
        case 6:
          if (rnd.OneIn(2)) b.x = a.x;
          fast.Line(a.x, a.y, b.x, b.y, ole);
          ref.Line(a, b, colour);
          what += " line " + P(a) + "-" + P(b);
          break;
        case 7:
          fast.Line(a.x, a.y, b.x, b.y, ole);
          ref.Line(a, b, colour);
          what += " line " + P(a) + "-" + P(b);
          break;
        case 8: {
          const double radius = scene.FromX(rnd.Int(0, 6));
          fast.Circle(a.x, a.y, radius, ole, ole);
          ref.Circle(a, radius, colour, colour);
          what += " circle " + P(a);
          break;
        }
        default: {
          const bool transparent = rnd.OneIn(2);
          fast.DrawPicture(pic, a.x, a.y, transparent, kPicMask);
          ref.Picture(pic, a, transparent, kPicMask);
          what += " picture " + P(a);
          break;
        }
      }
      if (rnd.OneIn(10)) {
        // A read in between writes what is held.
        const int x = rnd.Int(0, w - 1), y = rnd.Int(0, h - 1);
        ASSERT_EQ(fast.At(x, y), ref.pixels[static_cast<std::size_t>(y) * w + x])
            << "case " << i << " at (" << x << ", " << y << ") after" << what;
      }
    }
    ASSERT_EQ(fast.Pixels(), ref.pixels) << "case " << i << ", " << w << "x" << h << ":" << what;
  }
}

// A transparent picture given its runs over a surface whose only held fill is a clear is
// copied with its mask pixels in the clear's colour: pictures as wide as the surface and
// narrower or wider ones, at the corner and cut at every edge, drawn again after a clear
// of another colour and after another picture, land as drawn pixel by pixel.
TEST(SurfaceReference, TransparentPicturesOverAHeldClear) {
  Random rnd(1313);
  constexpr Pixel kMask = 0xFF00FF;
  for (int i = 0; i < 300; ++i) {
    const int shapes[][2] = {{100, 100}, {121, 121}, {90, 100}, {200, 50}, {8, 1100}};
    const auto [w, h] = shapes[i % std::size(shapes)];
    const Scene scene{w, h, {}};
    Surface fast = Prepared(scene, rnd);
    Reference ref{scene, fast.Pixels()};
    const auto picture = [&] {
      const int widths[] = {w, rnd.Int(1, 20), w + 3};
      const int pw = widths[rnd.Int(0, 2)];
      const int ph = rnd.OneIn(2) ? h : rnd.Int(1, h + 2);
      Picture pic{pw, ph, std::vector<Pixel>(static_cast<std::size_t>(pw) * ph)};
      for (Pixel& p : pic.pixels) p = rnd.OneIn(3) ? kMask : static_cast<Pixel>(rnd.Int(0, 0xFFFF));
      return pic;
    };
    const Picture first = picture(), second = picture();
    const OpaqueRuns first_runs = FindOpaqueRuns(first, kMask);
    const OpaqueRuns second_runs = FindOpaqueRuns(second, kMask);
    std::string what;
    for (int k = 0; k < 3; ++k) {
      const bool other = k > 0 && rnd.OneIn(3);
      const Picture& pic = other ? second : first;
      const OpaqueRuns& runs = other ? second_runs : first_runs;
      const Pixel colour = static_cast<Pixel>(rnd.Int(1, 0xFFFF)) << 8;
      fast.Clear(RgbFromPixel(colour));
      ref.Rect({scene.FromX(0), scene.FromY(0)}, {scene.FromX(w - 1), scene.FromY(h - 1)}, colour,
               true);
      const bool corner = rnd.OneIn(2);
      const Point at{scene.FromX(corner ? 0 : rnd.Int(-pic.width - 1, w + 1)),
                     scene.FromY(corner ? 0 : rnd.Int(-pic.height - 1, h + 1))};
      fast.DrawPicture(pic, at.x, at.y, true, kMask, &runs);
      ref.Picture(pic, at, true, kMask);
      what += " " + std::string(other ? "second" : "first") + " " + std::to_string(pic.width) +
              "x" + std::to_string(pic.height) + " at " + P(at);
      ASSERT_EQ(fast.Pixels(), ref.pixels) << "case " << i << ", " << w << "x" << h << ":" << what;
    }
  }
}

}  // namespace
}  // namespace qbx

namespace qbx {
namespace {

constexpr double Tw(double px) { return px * TwipsPerPixel; }

// Writes down what it hears, one line an operation.
class Log : public SurfaceRecorder {
 public:
  std::vector<std::string> lines;
  void Clear(Pixel c) override { Add("clear", {}, c); }
  void Line(int x1, int y1, int x2, int y2, Pixel c) override { Add("line", {x1, y1, x2, y2}, c); }
  void Box(int x1, int y1, int x2, int y2, Pixel c, bool filled) override {
    Add(filled ? "filled box" : "box", {x1, y1, x2, y2}, c);
  }
  void Circle(int cx, int cy, int r, Pixel outline, Pixel fill) override {
    Add("circle", {cx, cy, r}, outline, fill);
  }
  void DrawPicture(const Picture& p, int x, int y, bool transparent, Pixel mask) override {
    Add(transparent ? "transparent picture" : "picture", {p.width, p.height, x, y}, mask);
  }

 private:
  void Add(const std::string& what, std::vector<int> numbers, Pixel a, Pixel b = 0) {
    std::ostringstream out;
    out << what;
    for (const int n : numbers) out << " " << n;
    out << std::hex << " " << a;
    if (b != 0) out << " " << b;
    lines.push_back(out.str());
  }
};

TEST(SurfaceRecorder, HearsEachOperationAsPlacedOnTheGrid) {
  Surface s;
  s.SetSize(6, 4, 0);
  Log log;
  s.SetRecorder(&log);
  const Picture picture{3, 2, Pixels(6, 0x123456)};
  s.Clear(0x0000FF);
  s.Line(0, 637, 652, 652, SysButtonShadow);         // 42.47 and 43.47 pixels: 42 and 43
  s.Box(Tw(4), Tw(3), Tw(1), 0, 0x00FF00);           // corners in order
  s.FilledBox(Tw(1), kNaN, Tw(2), Tw(2), 0x00FF00);  // not a number: nothing drawn or heard
  s.Circle(Tw(2), Tw(2), Tw(3), 0x0000FF, 0xFF0000);
  s.Scale(0, Tw(4), Tw(6), 0);  // the flipped scale: y = 60 twips is the top row
  s.DrawPicture(picture, Tw(1), Tw(4), true, 0xFF00FF);
  s.FilledBox(Tw(-9), Tw(1), Tw(99), Tw(1), 0x0000FF);  // heard before it is clipped
  s.SetRecorder(nullptr);
  s.Clear(0);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "clear ff0000",
                           "line 0 42 43 43 808080",
                           "box 1 0 4 3 ff00",
                           "circle 2 2 3 ff0000 ff",
                           "transparent picture 3 2 1 0 ff00ff",
                           "filled box -9 3 99 3 ff0000",
                       }));
}

}  // namespace
}  // namespace qbx
