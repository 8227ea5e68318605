#include "indicators/CMU.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#if defined(__SSE2__) && FLT_EVAL_METHOD == 0
#include <emmintrin.h>
#define QBX_SSE2_RINGS 1
#else
#define QBX_SSE2_RINGS 0
#endif

#include "common/Numeric.h"
#include "common/Procedures.h"
#include "common/PropertyBag.h"

namespace qbx {

namespace {

constexpr std::int64_t kTwips = TwipsPerPixel;

// A face of more pixels than this is not kept: a copy of it would cost more memory than
// its redraws would save time.
constexpr std::int64_t kKeptPixels = std::int64_t{1} << 20;

#if QBX_SSE2_RINGS
// Each part of a ring's colour as ColorPart takes it, two rings at a time: held to 0..255
// first (which gives the same part: the bounds are whole), then rounded by adding and
// taking away 1.5 * 2^52, which leaves no fraction: the sum is rounded to the nearest whole
// number, half to even, as every double sum is (the part is small and positive).
constexpr double kRound = 6755399441055744.0;
#endif

}  // namespace

CMU::CMU(HostObject& host) : LevelIndicator(host, GlideIntervalMs) {
  host_.SetDesignSize(DesignWidth, DesignHeight);
}

std::span<const Accessor> CMU::Accessors() {
  using C = CMU;
  static constexpr Accessor kAccessors[] = {
      Property<C, &C::BackColor, &C::SetBackColor>(DispidBackColor),
      Property<C, &C::Color, &C::SetColor>(DispidColor),
      Property<C, &C::Min, &C::SetMin>(DispidMin),
      Property<C, &C::Max, &C::SetMax>(DispidMax),
      Property<C, &C::Value, &C::SetValue>(DispidValue),
      Property<C, &C::Speed, &C::SetSpeed>(DispidSpeed),
      Property<C, &C::ColorTransformPercent, &C::SetColorTransformPercent>(
          DispidColorTransformPercent),
  };
  return kAccessors;
}

// ---- Properties ---------------------------------------------------------------------

void CMU::SetBackColor(OLE_COLOR value) {
  back_color_ = value;
  Redraw();
}

std::int16_t CMU::ColorTransformPercent() const {
  return static_cast<std::int16_t>(
      std::clamp<std::int32_t>(color_transform_percent_, std::numeric_limits<std::int16_t>::min(),
                               std::numeric_limits<std::int16_t>::max()));
}

void CMU::SetColorTransformPercent(std::int16_t value) {
  std::int32_t percent = value;
  if (percent > 100) percent = 100;
  if (percent < 0) percent = 0;
  color_transform_percent_ = percent;
  Redraw();
}

// ---- Life cycle ---------------------------------------------------------------------

void CMU::InitProperties() {
  pixel_width_ = 170;
  pixel_height_ = 170;
  glide_.speed = 4.0;
  max_ = 100;
  min_ = 0;
  glide_.shown = 100;
  color_transform_percent_ = 20;
  color_ = 0xFF;
  back_color_ = 0;
  // No redraw: the host's first Resize draws the new control.
}

// The keys' defaults differ from a new control's for the core (25, not 20) and the speed
// (2, not 4).
void CMU::ReadProperties(const PropertyBag& bag) {
  glide_.shown = ReadI4(bag, "varVal", 100);
  back_color_ = static_cast<OLE_COLOR>(ReadI4(bag, "varBkColor", 0));
  color_ = static_cast<OLE_COLOR>(ReadI4(bag, "varPickColor", 0xFF));
  max_ = ReadI4(bag, "varMax", 100);
  min_ = ReadI4(bag, "varMin", 0);
  color_transform_percent_ = ReadI4(bag, "varPickW", 25);
  glide_.speed = ReadR8(bag, "varSpeed", 2);
  Redraw();
}

void CMU::WriteProperties(PropertyBag& bag) {
  WriteI4(bag, "varVal", glide_.shown, 100);
  WriteI4(bag, "varBkColor", static_cast<std::int32_t>(back_color_), 0);
  WriteI4(bag, "varPickColor", static_cast<std::int32_t>(color_), 0xFF);
  WriteI4(bag, "varMax", max_, 100);
  WriteI4(bag, "varMin", min_, 0);
  WriteI4(bag, "varPickW", color_transform_percent_, 25);
  WriteR8(bag, "varSpeed", glide_.speed, 2);
}

// The longer side is cut to the shorter one. Where that changes the size, the host runs
// Resize again inside, which finds the square and redraws; this pass then redraws once
// more with the fields that the inner one left.
void CMU::Resize() {
  pixel_width_ = host_.WidthInPixels();
  pixel_height_ = host_.HeightInPixels();
  if (pixel_height_ > pixel_width_) {
    host_.SetHeight(static_cast<float>(pixel_width_ * kTwips));
  } else {
    host_.SetWidth(static_cast<float>(pixel_height_ * kTwips));
  }
  Redraw();
}

// ---- Drawing ------------------------------------------------------------------------

// R = round(H / 2 - 1) and C = floor(ColorTransformPercent * H / 200). A core of half the
// height (ColorTransformPercent 100 at an even height) is drawn alone; a negative core
// (only from a property bag) is a core of radius 0.
CMU::Discs CMU::Measure() const {
  const std::int64_t h = pixel_height_;
  const double half = static_cast<double>(h) / 2;
  const std::int64_t rim = static_cast<std::int64_t>(RoundHalfEven(half - 1));
  const std::int64_t core = std::max<std::int64_t>(
      static_cast<std::int64_t>(
          std::floor(static_cast<double>(std::int64_t{color_transform_percent_} * h) / 200)),
      0);
  if (static_cast<double>(core) == half) return {core, core};
  return {rim, core};
}

OLE_COLOR CMU::MixColor(OLE_COLOR c) const {
  return IsRgb(c) ? c : RgbFromPixel(host_.surface().Resolve(c));
}

// The current colour m = Color + (BackColor - Color) * k part by part, k = (Max - shown) /
// (Max - Min) (0 at Max, 1 at Min; an empty range shows BackColor), rounded half to even;
// the ring of radius r takes m + (r - C) * (BackColor - m) / (H / 2 - C), rounded, each part
// held to 0..255.
void CMU::RingColors(const Discs& discs, std::vector<OLE_COLOR>& colors) const {
  colors.clear();
  if (discs.rim < discs.core) return;
  const std::int64_t range = std::int64_t{max_} - min_;
  const double k =
      range == 0 ? 1.0
                 : AsStoredDouble(static_cast<double>(std::int64_t{max_} - glide_.shown) / range);
  const ColorParts c = SplitColor(static_cast<std::int32_t>(MixColor(color_)));
  const ColorParts b = SplitColor(static_cast<std::int32_t>(MixColor(back_color_)));
  const auto current = [k](std::int32_t from, std::int32_t to) {
    return RoundHalfEven(AsStoredDouble(from + AsStoredDouble((std::int64_t{to} - from) * k)));
  };
  const double m[3] = {current(c.Red, b.Red), current(c.Green, b.Green), current(c.Blue, b.Blue)};
  const double back[3] = {static_cast<double>(b.Red), static_cast<double>(b.Green),
                          static_cast<double>(b.Blue)};
  const double span = static_cast<double>(pixel_height_) / 2 - static_cast<double>(discs.core);
  double slope[3] = {0, 0, 0};
  if (span != 0) {
    for (int x = 0; x < 3; ++x) slope[x] = AsStoredDouble((back[x] - m[x]) / span);
  }
  // The parts composed again, as JoinColor composes them (red in the low byte); a part
  // without a slope is m itself in every ring (m + 0 is m).
  const std::size_t count = static_cast<std::size_t>(discs.rim - discs.core + 1);
#if QBX_SSE2_RINGS
  // Two rings at a time.
  colors.resize(count + 1);  // room for the second of the last two
  const __m128d zero = _mm_setzero_pd(), top = _mm_set1_pd(255.0), round = _mm_set1_pd(kRound);
  const auto part = [&](__m128d steps, int x) {
    __m128d v = _mm_add_pd(_mm_set1_pd(m[x]), _mm_mul_pd(steps, _mm_set1_pd(slope[x])));
    v = _mm_min_pd(_mm_max_pd(v, zero), top);  // a part that is not a number to 0
    return _mm_cvttpd_epi32(_mm_sub_pd(_mm_add_pd(v, round), round));
  };
  for (std::size_t i = 0; i < count; i += 2) {
    const __m128d steps = _mm_set_pd(static_cast<double>(i + 1), static_cast<double>(i));
    const __m128i ring = _mm_or_si128(
        part(steps, 0),
        _mm_or_si128(_mm_slli_epi32(part(steps, 1), 8), _mm_slli_epi32(part(steps, 2), 16)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(colors.data() + i), ring);
  }
  colors.resize(count);
#else
  // A ring at a time (where sums are held at a wider precision, the sum above would keep
  // its fraction).
  colors.resize(count);
  OLE_COLOR* const out = colors.data();
  for (std::size_t i = 0; i < count; ++i) {
    const double steps = static_cast<double>(i);  // r - C
    OLE_COLOR ring = 0;
    for (int x = 0; x < 3; ++x)
      ring |=
          static_cast<OLE_COLOR>(ColorPart(AsStoredDouble(m[x] + AsStoredDouble(steps * slope[x]))))
          << (8 * x);
    out[i] = ring;
  }
#endif
}

// The whole repaint: drawn (see DrawDiscs), or copied where the same face is kept.
void CMU::Redraw() {
  const Discs discs = Measure();
  const FaceLayer::Inputs inputs = FaceInputs(discs);
  if (face_.Holds(host_, inputs)) {
    // The same face as kept: its background and its discs, the FillColor as they left it.
    host_.SetBackColor(back_color_);
    face_.Restore(host_, inputs);
    host_.SetFillColor(kept_fill_);
    return;
  }
  const bool again = drawn_ && inputs == last_drawn_;
  last_drawn_ = inputs;
  drawn_ = true;
  DrawDiscs(discs);
  const Surface& s = host_.surface();
  if (again && !s.Recording() && std::int64_t{s.Width()} * s.Height() <= kKeptPixels) {
    face_.Keep(host_, inputs);
    kept_fill_ = host_.FillColor();
  }
}

FaceLayer::Inputs CMU::FaceInputs(const Discs& discs) const {
  const auto word = [](std::int64_t v) { return static_cast<std::uint32_t>(v); };
  // A core beyond the rim draws no disc, whatever its size.
  const std::int64_t core = std::min(discs.core, discs.rim + 1);
  return {host_.surface().Resolve(back_color_),
          MixColor(color_),
          MixColor(back_color_),
          word(max_),
          word(min_),
          word(glide_.shown),
          word(pixel_height_),
          word(core),
          word(core >> 32),
          word(discs.rim),
          word(discs.rim >> 32)};
}

// Clears to BackColor (the host's, unchanged, system colours too), then fills the discs
// from the rim down to the core, each in its ring's colour, round the centre (H * 15 / 2,
// H * 15 / 2) twips. No Refresh and no Scale. With a recorder listening, each disc is the
// FillColor put and the Circle that it stands for; otherwise the discs are drawn a row at a
// time, each of their pixels once.
void CMU::DrawDiscs(const Discs& discs) {
  host_.Cls();
  host_.SetBackColor(back_color_);
  RingColors(discs, colors_);
  if (colors_.empty()) return;
  const double centre = static_cast<float>(static_cast<double>(pixel_height_ * kTwips) / 2);
  const int core = static_cast<int>(discs.core);
  if (!host_.surface().Recording()) {
    host_.Discs(centre, centre, core, static_cast<double>(kTwips), colors_);
    return;
  }
  for (int i = static_cast<int>(colors_.size()) - 1; i >= 0; --i) {
    host_.SetFillColor(colors_[i]);
    host_.Circle(centre, centre, static_cast<float>((core + i) * kTwips), colors_[i]);
  }
}

}  // namespace qbx
