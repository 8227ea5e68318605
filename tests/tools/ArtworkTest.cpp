// The artwork that the library carries below assets/: the image-list pictures have the
// size, depth and mask colour that the controls draw with, the cursors are monochrome
// with their hot spot on the hand; the toolbox pictures below library/toolbox/ are
// 16 x 15 24-bit pictures on magenta; and every file is exactly what the artwork program
// paints.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "buttons/PlayButtonsVer01.h"
#include "buttons/RoundButton.h"
#include "buttons/StepButtonVer01.h"
#include "common/Assets.h"
#include "common/ImageList.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::span<const std::uint8_t>;

constexpr qbx::Pixel kMagenta = 0x00FF00FF;  // mask of most image lists
constexpr qbx::Pixel kOlive = 0x00808000;    // mask of VertSliderVer01's small thumbs

std::uint32_t U16(Bytes b, std::size_t at) { return b[at] | (std::uint32_t{b[at + 1]} << 8); }
std::uint32_t U32(Bytes b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
std::int32_t I32(Bytes b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Brightness(qbx::Pixel p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); }

// ---- Thumb pictures ---------------------------------------------------------------

struct PictureCase {
  const char* path;  // below assets/
  int width_px;
  int height_px;
  qbx::Pixel mask;
  bool shaded_down;  // lighter at the top than at the bottom (else at the left than the right)
};

constexpr PictureCase kPictures[] = {
    {"HorSliderVer01/ilMain1.bmp", 16, 10, kMagenta, false},
    {"HorSliderVer01/ilMain2.bmp", 16, 10, kMagenta, false},
    {"HorSliderVer01/ilBig1.bmp", 16, 16, kMagenta, false},
    {"HorSliderVer01/ilBig2.bmp", 16, 16, kMagenta, false},
    {"VertSliderVer01/ilMain1.bmp", 10, 16, kOlive, true},
    {"VertSliderVer01/ilMain2.bmp", 10, 16, kOlive, true},
    {"VertSliderVer01/ilBig1.bmp", 16, 16, kMagenta, true},
    {"VertSliderVer01/ilBig2.bmp", 16, 16, kMagenta, true},
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.path; }

class ThumbPicture : public ::testing::TestWithParam<PictureCase> {
 protected:
  Bytes File() const { return qbx::FindAsset(GetParam().path); }
};

// An uncompressed 8-bit BMP of width x height pixels, rows bottom-up, with a palette.
void ExpectEightBitBmp(Bytes bmp, int width_px, int height_px) {
  constexpr std::size_t kHeadersBytes = 14 + 40;
  ASSERT_GE(bmp.size(), kHeadersBytes);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(U32(bmp, 2), bmp.size());  // file size
  EXPECT_EQ(U32(bmp, 14), 40u);        // BITMAPINFOHEADER
  EXPECT_EQ(I32(bmp, 18), width_px);
  EXPECT_EQ(I32(bmp, 22), height_px);  // positive: rows bottom-up
  EXPECT_EQ(U16(bmp, 28), 8u);         // bits per pixel
  EXPECT_EQ(U32(bmp, 30), 0u);         // BI_RGB, uncompressed
  const std::uint32_t pixel_offset = U32(bmp, 10);
  const std::uint32_t palette_entries = (pixel_offset - kHeadersBytes) / 4;
  EXPECT_GE(palette_entries, 1u);
  EXPECT_LE(palette_entries, 256u);
  const auto stride = static_cast<std::uint32_t>((width_px + 3) / 4 * 4);
  EXPECT_EQ(bmp.size(), pixel_offset + stride * static_cast<std::uint32_t>(height_px));

  const qbx::Picture picture = qbx::DecodeBmp(bmp);
  EXPECT_EQ(picture.width, width_px);
  EXPECT_EQ(picture.height, height_px);
}

TEST_P(ThumbPicture, IsAnUncompressedEightBitBmpOfItsSize) {
  SCOPED_TRACE(GetParam().path);
  ExpectEightBitBmp(File(), GetParam().width_px, GetParam().height_px);
}

TEST_P(ThumbPicture, HoldsNoPixelOfTheMaskColour) {
  const qbx::Picture picture = qbx::DecodeBmp(File());
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      ASSERT_NE(picture.At(x, y), GetParam().mask) << GetParam().path << " at " << x << ", " << y;
}

// Light top and left edges, dark bottom and right edges, and the face lighter on the
// side where its shading starts (the left, or the top of a vertical slider's thumb).
TEST_P(ThumbPicture, IsABlockLitFromTheUpperLeft) {
  const qbx::Picture p = qbx::DecodeBmp(File());
  const int w = p.width, h = p.height;
  for (int x = 1; x < w - 1; ++x)
    EXPECT_GT(Brightness(p.At(x, 0)), Brightness(p.At(x, h - 1))) << "column " << x;
  for (int y = 1; y < h - 1; ++y)
    EXPECT_GT(Brightness(p.At(0, y)), Brightness(p.At(w - 1, y))) << "row " << y;
  long lit = 0, shaded = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int line = GetParam().shaded_down ? y : x;
      const int lines = GetParam().shaded_down ? h : w;
      if (line < lines / 2) lit += Brightness(p.At(x, y));
      if (line >= lines - lines / 2) shaded += Brightness(p.At(x, y));
    }
  EXPECT_GT(lit, shaded);
}

INSTANTIATE_TEST_SUITE_P(BarSliders, ThumbPicture, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                           const fs::path path(info.param.path);
                           return path.parent_path().string() + "_" + path.stem().string();
                         });

// VertSliderVer01's grip: three horizontal ribs, each a light row over a dark one, the
// same all across the rib (black on white in the small thumb).
TEST(VertSliderVer01Grip, IsThreeHorizontalRibs) {
  struct Case {
    const char* path;
    int left, right;  // columns of the ribs
    int first_row;
  };
  const Case cases[] = {{"VertSliderVer01/ilMain1.bmp", 3, 6, 5},
                        {"VertSliderVer01/ilMain2.bmp", 3, 6, 5},
                        {"VertSliderVer01/ilBig1.bmp", 5, 10, 5},
                        {"VertSliderVer01/ilBig2.bmp", 5, 10, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const qbx::Picture p = qbx::DecodeBmp(qbx::FindAsset(c.path));
    for (int rib = 0; rib < 3; ++rib) {
      const int light = c.first_row + 2 * rib, dark = light + 1;
      for (int x = c.left; x <= c.right; ++x) {
        EXPECT_EQ(p.At(x, light), p.At(c.left, c.first_row)) << x << ", " << light;
        EXPECT_EQ(p.At(x, dark), p.At(c.left, c.first_row + 1)) << x << ", " << dark;
      }
    }
    EXPECT_GT(Brightness(p.At(c.left, c.first_row)), Brightness(p.At(c.left, c.first_row + 1)));
  }
  const qbx::Picture small = qbx::DecodeBmp(qbx::FindAsset("VertSliderVer01/ilMain1.bmp"));
  EXPECT_EQ(small.At(3, 5), 0xFFFFFFu);
  EXPECT_EQ(small.At(3, 6), 0x000000u);
}

// ---- The transport pad -------------------------------------------------------------

constexpr qbx::Pixel kWhite = 0x00FFFFFF;  // mask of the pad's lists

struct PadPictureCase {
  const char* path;
  int size_px;  // square
};

constexpr PadPictureCase kPadPictures[] = {
    {"PlayButtonsVer01/ilMain1.bmp", 100}, {"PlayButtonsVer01/ilBig1.bmp", 121},
    {"PlayButtonsVer01/ilDown1.bmp", 100}, {"PlayButtonsVer01/ilDown2.bmp", 100},
    {"PlayButtonsVer01/ilDown3.bmp", 100}, {"PlayButtonsVer01/ilDown4.bmp", 100},
    {"PlayButtonsVer01/ilDown5.bmp", 100},
};

TEST(PadPicture, IsAnUncompressedEightBitBmpOfItsSize) {
  for (const PadPictureCase& c : kPadPictures) {
    SCOPED_TRACE(c.path);
    ExpectEightBitBmp(qbx::FindAsset(c.path), c.size_px, c.size_px);
  }
}

// The button that the pad's hit test finds at the centre of pixel (x, y) of the plain face.
std::int16_t PadButtonAtPixel(int x, int y) {
  const qbx::RoundFace plain = qbx::RoundFace::ForBorder(qbx::bbNone);
  const auto offset = qbx::OffsetFromCentre(plain, x * 15 + 7.5f, y * 15 + 7.5f);
  return qbx::PlayButtonsVer01::HitTestButton(
      offset->dx, offset->dy, qbx::PlayButtonsVer01::FaceRadius, qbx::PlayButtonsVer01::PlayRadius);
}

// The face at rest covers exactly the pixels of the five buttons; pressed picture k
// exactly those of button k, so that it lands where the hit test takes the press, and it
// shows them otherwise than the face does.
TEST(PadPicture, CoversExactlyItsButtons) {
  const qbx::Picture face = qbx::DecodeBmp(qbx::FindAsset("PlayButtonsVer01/ilMain1.bmp"));
  for (int code = 1; code <= 5; ++code) {
    SCOPED_TRACE(code);
    const std::string path = "PlayButtonsVer01/ilDown" + std::to_string(code) + ".bmp";
    const qbx::Picture down = qbx::DecodeBmp(qbx::FindAsset(path));
    int changed = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const std::int16_t button = PadButtonAtPixel(x, y);
        ASSERT_EQ(down.At(x, y) != kWhite, button == code) << x << ", " << y;
        if (code == 1) {
          ASSERT_EQ(face.At(x, y) != kWhite, button != 0) << x << ", " << y;
        }
        if (button == code && down.At(x, y) != face.At(x, y)) ++changed;
      }
    EXPECT_GT(changed, 100) << "the pressed look differs from the face";
  }
}

// The bordered face is the plain one 10 pixels in, inside a ring out to the edge of its
// 121 pixels; its corners are white.
TEST(PadPicture, BorderedFaceIsThePlainOneInsideARing) {
  const qbx::Picture face = qbx::DecodeBmp(qbx::FindAsset("PlayButtonsVer01/ilMain1.bmp"));
  const qbx::Picture big = qbx::DecodeBmp(qbx::FindAsset("PlayButtonsVer01/ilBig1.bmp"));
  for (int y = 0; y < 121; ++y)
    for (int x = 0; x < 121; ++x) {
      const double d = std::hypot(x + 0.5 - 60.5, y + 0.5 - 60.5);  // pixels from the centre
      const int fx = x - 10, fy = y - 10;
      if (fx >= 0 && fy >= 0 && fx < 100 && fy < 100 && face.At(fx, fy) != kWhite) {
        ASSERT_EQ(big.At(x, y), face.At(fx, fy)) << x << ", " << y;
      } else if (d > 60.5) {
        ASSERT_EQ(big.At(x, y), kWhite) << x << ", " << y;
      } else if (d < 60) {
        ASSERT_NE(big.At(x, y), kWhite) << x << ", " << y;
      }
    }
}

// ---- The volume knob ---------------------------------------------------------------

// An uncompressed 4-bit BMP of width x height pixels, rows bottom-up, with a palette of at
// most 16 colours.
void ExpectFourBitBmp(Bytes bmp, int width_px, int height_px) {
  constexpr std::size_t kHeadersBytes = 14 + 40;
  ASSERT_GE(bmp.size(), kHeadersBytes);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(U32(bmp, 2), bmp.size());
  EXPECT_EQ(I32(bmp, 18), width_px);
  EXPECT_EQ(I32(bmp, 22), height_px);
  EXPECT_EQ(U16(bmp, 28), 4u);  // bits per pixel
  EXPECT_EQ(U32(bmp, 30), 0u);  // BI_RGB
  const std::uint32_t pixel_offset = U32(bmp, 10);
  const std::uint32_t palette_entries = (pixel_offset - kHeadersBytes) / 4;
  EXPECT_GE(palette_entries, 1u);
  EXPECT_LE(palette_entries, 16u);
  const auto stride = static_cast<std::uint32_t>((width_px * 4 + 31) / 32 * 4);
  EXPECT_EQ(bmp.size(), pixel_offset + stride * static_cast<std::uint32_t>(height_px));
}

// The faces: 8-bit, the plain one 100 pixels square and the bordered one 121, white exactly
// outside a disc about 99 pixels across (the bordered one outside its ring), grey inside and
// lit from the upper left; the disc covers every place a dot can take.
TEST(KnobPicture, FacesAreGreyDiscsOnWhite) {
  struct Case {
    const char* path;
    int size_px;
    double outer_px;  // the radius of the non-white area round the picture's centre
  };
  const Case cases[] = {{"VolumeButtonVer01/ilMain1.bmp", 100, 49.5},
                        {"VolumeButtonVer01/ilBig1.bmp", 121, 60.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ExpectEightBitBmp(qbx::FindAsset(c.path), c.size_px, c.size_px);
    const qbx::Picture p = qbx::DecodeBmp(qbx::FindAsset(c.path));
    const double centre = c.size_px / 2.0;
    long upper_left = 0, lower_right = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
        ASSERT_EQ(p.At(x, y) == kWhite, d > c.outer_px) << x << ", " << y;
        const qbx::Pixel px = p.At(x, y);
        if (d > 49.5) continue;  // the disc
        EXPECT_EQ((px >> 16) & 0xFF, px & 0xFF) << "grey at " << x << ", " << y;
        EXPECT_EQ((px >> 8) & 0xFF, px & 0xFF) << "grey at " << x << ", " << y;
        if (d < 30) (x + y < c.size_px ? upper_left : lower_right) += Brightness(px);
      }
    EXPECT_GT(upper_left, lower_right);
  }
}

// The dots: 4-bit, 9 x 9, in IndColor order; each a dot of 18 pixels of its colour with 3
// white ones at its upper left and 14 grey (128) ones of shadow at its lower right, 46
// black; dot and shadow span pixels 1 to 7 each way, symmetric about pixel (4, 4); each even
// dot is the odd one before it with every full channel at 128.
TEST(KnobPicture, DotsAreTheTwelveIndicatorColours) {
  constexpr qbx::Pixel kColours[] = {0x00FF00, 0x008000, 0xFF0000, 0x800000, 0xFFFF00, 0x808000,
                                     0x00FFFF, 0x008080, 0x0000FF, 0x000080, 0xFF00FF, 0x800080};
  for (int i = 1; i <= 12; ++i) {
    const std::string path = "VolumeButtonVer01/ilInd" + std::to_string(i) + ".bmp";
    SCOPED_TRACE(path);
    ExpectFourBitBmp(qbx::FindAsset(path), 9, 9);
    const qbx::Picture p = qbx::DecodeBmp(qbx::FindAsset(path));
    int colour = 0, white = 0, grey = 0, black = 0;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        const qbx::Pixel px = p.At(x, y);
        const bool ink = px != 0;
        const bool edge = x == 0 || y == 0 || x == 8 || y == 8;
        EXPECT_FALSE(edge && ink) << x << ", " << y;
        EXPECT_EQ(ink, p.At(8 - x, 8 - y) != 0) << "symmetric at " << x << ", " << y;
        if (px == kColours[i - 1])
          ++colour;
        else if (px == kWhite)
          ++white;
        else if (px == 0x808080)
          ++grey;
        else if (px == 0)
          ++black;
        EXPECT_FALSE(px == kWhite && x + y > 5) << "the highlight at the upper left";
        EXPECT_FALSE(px == 0x808080 && x + y < 8) << "the shadow at the lower right";
      }
    EXPECT_EQ(colour, 18);
    EXPECT_EQ(white, 3);
    EXPECT_EQ(grey, 14);
    EXPECT_EQ(black, 46);
  }
}

// ---- The jog wheel -----------------------------------------------------------------

qbx::Picture WheelFrame(int k) {
  return qbx::DecodeBmp(qbx::FindAsset("StepButtonVer01/ilMain" + std::to_string(k + 1) + ".bmp"));
}

// The border disc: 8-bit, 121 pixels square, white exactly outside the disc that fills it,
// grey inside and lighter toward the lower right.
TEST(WheelPicture, BorderIsAGreyDiscLighterTowardTheLowerRight) {
  ExpectEightBitBmp(qbx::FindAsset("StepButtonVer01/ilBorder1.bmp"), 121, 121);
  const qbx::Picture p = qbx::DecodeBmp(qbx::FindAsset("StepButtonVer01/ilBorder1.bmp"));
  long upper_left = 0, lower_right = 0;
  for (int y = 0; y < 121; ++y)
    for (int x = 0; x < 121; ++x) {
      const double d = std::hypot(x + 0.5 - 60.5, y + 0.5 - 60.5);
      const qbx::Pixel px = p.At(x, y);
      ASSERT_EQ(px == kWhite, d > 60.5) << x << ", " << y;
      if (px == kWhite) continue;
      EXPECT_EQ((px >> 16) & 0xFF, px & 0xFF) << "grey at " << x << ", " << y;
      EXPECT_EQ((px >> 8) & 0xFF, px & 0xFF) << "grey at " << x << ", " << y;
      (x + y < 120 ? upper_left : lower_right) += Brightness(px);
    }
  EXPECT_LT(upper_left, lower_right);
}

// A light pixel of a wheel frame: a grip dot.
bool OnGrip(const qbx::Picture& p, int x, int y) {
  return p.At(x, y) != kWhite && Brightness(p.At(x, y)) > 3 * 220;
}

// The angles of the grip dots' centres, degrees counter-clockwise from the right with y
// upward, each taken modulo the 45 degrees between grips: the eight dots, found by the
// 45-degree sector round the centre that each pixel lies in.
std::vector<double> GripAngles(const qbx::Picture& p, double first_sector_deg) {
  std::vector<double> sx(8), sy(8), n(8);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (!OnGrip(p, x, y)) continue;
      const double dx = x + 0.5 - 50, dy = 50 - (y + 0.5);
      double deg = std::atan2(dy, dx) * 180 / 3.14159265358979323846 - first_sector_deg;
      deg = std::fmod(deg + 720, 360);
      const int g = static_cast<int>(deg / 45) % 8;
      sx[g] += dx;
      sy[g] += dy;
      n[g] += 1;
    }
  std::vector<double> angles;
  for (int g = 0; g < 8; ++g) {
    if (n[g] == 0) continue;
    angles.push_back(std::atan2(sy[g], sx[g]) * 180 / 3.14159265358979323846);
  }
  return angles;
}

// The nine frames: 8-bit, 100 pixels square, white exactly outside a disc about 99 pixels
// across, grey inside with a darker rim and eight light grip dots 45 degrees apart on a
// circle of 33 to 38 pixels radius.
TEST(WheelPicture, FramesAreGreyWheelsWithEightGripDots) {
  for (int k = 0; k < qbx::StepButtonVer01::FrameCount; ++k) {
    SCOPED_TRACE(k);
    ExpectEightBitBmp(qbx::FindAsset("StepButtonVer01/ilMain" + std::to_string(k + 1) + ".bmp"),
                      100, 100);
    const qbx::Picture p = WheelFrame(k);
    long rim = 0, rim_count = 0, middle = 0, middle_count = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const double d = std::hypot(x + 0.5 - 50, y + 0.5 - 50);
        const qbx::Pixel px = p.At(x, y);
        ASSERT_EQ(px == kWhite, d > 49.5) << x << ", " << y;
        if (px == kWhite) continue;
        EXPECT_EQ((px >> 16) & 0xFF, px & 0xFF) << "grey at " << x << ", " << y;
        if (OnGrip(p, x, y)) {
          EXPECT_TRUE(d >= 33 && d <= 38) << "a grip dot at " << d << " pixels";
        } else if (d > 45) {
          rim += Brightness(px), ++rim_count;
        } else if (d < 30) {
          middle += Brightness(px), ++middle_count;
        }
      }
    EXPECT_LT(rim / rim_count, middle / middle_count) << "the rim is darker";
    EXPECT_EQ(GripAngles(p, 0).size(), 8u);
  }
}

// Frame k is frame 0 turned k x 5 degrees counter-clockwise (the way that ScrollMinus and a
// counter-clockwise drag step the wheel): the grip dots have turned that far, and every
// pixel that is no grip dot in either frame is the same in both.
TEST(WheelPicture, FrameKIsTheFirstTurnedFiveKDegreesCounterClockwise) {
  const qbx::Picture first = WheelFrame(0);
  const std::vector<double> at_first = GripAngles(first, 0);
  ASSERT_EQ(at_first.size(), 8u);
  for (int k = 1; k < qbx::StepButtonVer01::FrameCount; ++k) {
    SCOPED_TRACE(k);
    const qbx::Picture p = WheelFrame(k);
    const double turn = k * qbx::StepButtonVer01::FrameDegrees;
    const std::vector<double> now = GripAngles(p, turn);
    ASSERT_EQ(now.size(), 8u);
    for (int g = 0; g < 8; ++g) {
      const double moved = std::remainder(now[g] - at_first[g] - turn, 360.0);
      EXPECT_NEAR(moved, 0, 0.75) << "grip " << g;
    }
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        if (!OnGrip(p, x, y) && !OnGrip(first, x, y)) {
          ASSERT_EQ(p.At(x, y), first.At(x, y)) << x << ", " << y;
        }
      }
  }
}

// ---- The grooved sliders' framed thumbs --------------------------------------------

struct WindowThumbCase {
  const char* path;
  int width_px, height_px;
  int left, top, right, bottom;  // the window, both corners included
  bool marks_beside_rows;        // marked rows above and below (else columns beside it)
};

constexpr WindowThumbCase kWindowThumbs[] = {
    {"HorSliderVer02/ilMain1.bmp", 13, 15, 3, 5, 9, 9, true},
    {"VertSliderVer02/ilMain1.bmp", 15, 13, 5, 3, 9, 9, false},
};

void PrintTo(const WindowThumbCase& c, std::ostream* os) { *os << c.path; }

class WindowThumb : public ::testing::TestWithParam<WindowThumbCase> {
 protected:
  Bytes File() const { return qbx::FindAsset(GetParam().path); }
  qbx::Picture Decoded() const { return qbx::DecodeBmp(File()); }
};

TEST_P(WindowThumb, IsAnUncompressedTwentyFourBitBmpOfItsSize) {
  const Bytes bmp = File();
  const WindowThumbCase& c = GetParam();
  ASSERT_GE(bmp.size(), 54u) << c.path;
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(U32(bmp, 2), bmp.size());
  EXPECT_EQ(U32(bmp, 10), 54u);  // no palette
  EXPECT_EQ(U32(bmp, 14), 40u);
  EXPECT_EQ(I32(bmp, 18), c.width_px);
  EXPECT_EQ(I32(bmp, 22), c.height_px);
  EXPECT_EQ(U16(bmp, 28), 24u);
  EXPECT_EQ(U32(bmp, 30), 0u);
  const auto stride = static_cast<std::uint32_t>((c.width_px * 3 + 3) / 4 * 4);
  EXPECT_EQ(bmp.size(), 54u + stride * c.height_px);
}

TEST_P(WindowThumb, HasTheMaskColourExactlyInItsWindow) {
  const WindowThumbCase& c = GetParam();
  const qbx::Picture p = Decoded();
  ASSERT_EQ(p.width, c.width_px);
  ASSERT_EQ(p.height, c.height_px);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const bool window = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
      EXPECT_EQ(p.At(x, y) == kMagenta, window) << x << ", " << y;
    }
}

// White top row and left column, black right column and bottom row, dark grey just
// inside those, light grey face.
TEST_P(WindowThumb, IsARaisedFrame) {
  const qbx::Picture p = Decoded();
  const int r = p.width - 1, b = p.height - 1;
  for (int x = 0; x < r; ++x) EXPECT_EQ(p.At(x, 0), 0xFFFFFFu) << "top, column " << x;
  for (int y = 0; y < b; ++y) EXPECT_EQ(p.At(0, y), 0xFFFFFFu) << "left, row " << y;
  for (int y = 0; y <= b; ++y) EXPECT_EQ(p.At(r, y), 0x000000u) << "right, row " << y;
  for (int x = 0; x <= r; ++x) EXPECT_EQ(p.At(x, b), 0x000000u) << "bottom, column " << x;
  const qbx::Pixel dark = p.At(r - 1, 1), face = p.At(1, 1);
  for (int y = 1; y < b; ++y) EXPECT_EQ(p.At(r - 1, y), dark) << "inner right, row " << y;
  for (int x = 1; x < r; ++x) EXPECT_EQ(p.At(x, b - 1), dark) << "inner bottom, column " << x;
  EXPECT_GT(Brightness(face), Brightness(dark));
  EXPECT_GT(Brightness(0xFFFFFF), Brightness(face));
  EXPECT_GT(Brightness(dark), 0);
}

// The lines just outside the window's long sides are white with a black centre mark.
TEST_P(WindowThumb, MarksTheWindowsCentreBesideIt) {
  const WindowThumbCase& c = GetParam();
  const qbx::Picture p = Decoded();
  if (c.marks_beside_rows) {
    const int centre = (c.left + c.right) / 2;
    for (const int y : {c.top - 1, c.bottom + 1})
      for (int x = c.left; x <= c.right; ++x)
        EXPECT_EQ(p.At(x, y), x == centre ? 0x000000u : 0xFFFFFFu) << x << ", " << y;
  } else {
    const int centre = (c.top + c.bottom) / 2;
    for (const int x : {c.left - 1, c.right + 1})
      for (int y = c.top; y <= c.bottom; ++y)
        EXPECT_EQ(p.At(x, y), y == centre ? 0x000000u : 0xFFFFFFu) << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(GroovedSliders, WindowThumb, ::testing::ValuesIn(kWindowThumbs),
                         [](const ::testing::TestParamInfo<WindowThumbCase>& info) {
                           return fs::path(info.param.path).parent_path().string();
                         });

// The pressed picture sinks the middle of the block: its outer edge is the normal
// picture's, and its middle half differs.
struct PressedPair {
  const char* normal;
  const char* pressed;
};

constexpr PressedPair kPressedPairs[] = {
    {"HorSliderVer01/ilMain1.bmp", "HorSliderVer01/ilMain2.bmp"},
    {"HorSliderVer01/ilBig1.bmp", "HorSliderVer01/ilBig2.bmp"},
    {"VertSliderVer01/ilMain1.bmp", "VertSliderVer01/ilMain2.bmp"},
    {"VertSliderVer01/ilBig1.bmp", "VertSliderVer01/ilBig2.bmp"},
};

TEST(ThumbPressedPicture, SinksTheMiddleAndKeepsTheEdge) {
  for (const PressedPair& pair : kPressedPairs) {
    SCOPED_TRACE(pair.pressed);
    const qbx::Picture normal = qbx::DecodeBmp(qbx::FindAsset(pair.normal));
    const qbx::Picture pressed = qbx::DecodeBmp(qbx::FindAsset(pair.pressed));
    ASSERT_EQ(normal.width, pressed.width);
    ASSERT_EQ(normal.height, pressed.height);
    const int w = normal.width, h = normal.height;
    int middle_changes = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        const bool middle = x >= w / 4 && x < w - w / 4 && y >= h / 4 && y < h - h / 4;
        if (edge) {
          EXPECT_EQ(normal.At(x, y), pressed.At(x, y)) << x << ", " << y;
        }
        if (middle && normal.At(x, y) != pressed.At(x, y)) ++middle_changes;
      }
    }
    EXPECT_GT(middle_changes, 0);
  }
}

// ---- Toolbox pictures -------------------------------------------------------------

// library/toolbox/<control>.bmp: a 24-bit BMP file whose BITMAPINFOHEADER and pixels,
// 760 bytes, become the control's toolbox bitmap resource.
constexpr const char* kToolboxControls[] = {
    "CMU",
    "VolumeButtonVer02",
    "VertSliderVer02",
    "HorSliderVer02",
    "VertSliderVer01",
    "HorSliderVer01",
    "AmpBar",
    "StepButtonVer01",
    "VolumeButtonVer01",
    "PlayButtonsVer01",
};

constexpr int kToolboxWidthPx = 16;
constexpr int kToolboxHeightPx = 15;
constexpr std::size_t kToolboxFileBytes = 14 + 40 + kToolboxWidthPx * kToolboxHeightPx * 3;
constexpr qbx::Pixel kToolboxBackground = 0x00FF00FF;  // magenta

class ToolboxPicture : public ::testing::TestWithParam<const char*> {
 protected:
  std::vector<std::uint8_t> File() const {
    return ReadFile(fs::path(QBX_SOURCE_DIR) / "library" / "toolbox" /
                    (std::string(GetParam()) + ".bmp"));
  }
};

TEST_P(ToolboxPicture, IsAnUncompressedTwentyFourBitBottomUpBmpOfSixteenByFifteen) {
  const std::vector<std::uint8_t> file = File();
  ASSERT_EQ(file.size(), kToolboxFileBytes);
  const Bytes bmp(file);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(U32(bmp, 2), kToolboxFileBytes);  // file size
  EXPECT_EQ(U32(bmp, 10), 14u + 40u);         // pixels right after the headers: no palette
  EXPECT_EQ(U32(bmp, 14), 40u);               // BITMAPINFOHEADER
  EXPECT_EQ(I32(bmp, 18), kToolboxWidthPx);
  EXPECT_EQ(I32(bmp, 22), kToolboxHeightPx);  // positive: rows bottom-up
  EXPECT_EQ(U16(bmp, 26), 1u);                // planes
  EXPECT_EQ(U16(bmp, 28), 24u);               // bits per pixel
  EXPECT_EQ(U32(bmp, 30), 0u);                // BI_RGB, uncompressed
  EXPECT_EQ(U32(bmp, 46), 0u);                // no colour table
}

// Magenta at the four corners, read straight from the rows (the first row in the file is
// the bottom one), and a figure of other colours in the middle.
TEST_P(ToolboxPicture, StandsOnAMagentaBackground) {
  const std::vector<std::uint8_t> file = File();
  ASSERT_EQ(file.size(), kToolboxFileBytes);
  const auto pixel_at = [&](int x, int row_from_bottom) {
    const std::size_t at = 54 + (static_cast<std::size_t>(row_from_bottom) * kToolboxWidthPx +
                                 static_cast<std::size_t>(x)) *
                                    3;
    return (qbx::Pixel{file[at + 2]} << 16) | (qbx::Pixel{file[at + 1]} << 8) | file[at];
  };
  for (int x : {0, kToolboxWidthPx - 1})
    for (int row : {0, kToolboxHeightPx - 1})
      EXPECT_EQ(pixel_at(x, row), kToolboxBackground) << "corner " << x << ", row " << row;

  const qbx::Picture picture = qbx::DecodeBmp(file);
  ASSERT_EQ(picture.width, kToolboxWidthPx);
  ASSERT_EQ(picture.height, kToolboxHeightPx);
  EXPECT_EQ(picture.At(0, 0), pixel_at(0, kToolboxHeightPx - 1));  // top-left: the last row
  int figure = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.At(x, y) != kToolboxBackground) ++figure;
  EXPECT_GE(figure, kToolboxWidthPx * kToolboxHeightPx / 4);
}

INSTANTIATE_TEST_SUITE_P(Controls, ToolboxPicture, ::testing::ValuesIn(kToolboxControls),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// ---- Cursors ----------------------------------------------------------------------

// A monochrome .cur file read field by field: one 32 x 32 image, its DIB of twice the
// height holding the XOR mask and then the AND mask, rows bottom-up.
class MonochromeCursor {
 public:
  static constexpr int kSizePx = 32;
  static constexpr std::size_t kRowBytes = 4;
  static constexpr std::size_t kMaskBytes = kRowBytes * kSizePx;

  explicit MonochromeCursor(Bytes file) : file_(file) {}

  Bytes File() const { return file_; }
  // Long enough for both masks where the entry puts them.
  bool Complete() const { return file_.size() >= 22 && file_.size() >= AndOffset() + kMaskBytes; }
  std::size_t DibOffset() const { return U32(file_, 18); }
  std::size_t XorOffset() const { return DibOffset() + 40 + 2 * 4; }  // after two colours
  std::size_t AndOffset() const { return XorOffset() + kMaskBytes; }

  bool Transparent(int x, int y) const { return Bit(AndOffset(), x, y); }
  bool White(int x, int y) const { return Bit(XorOffset(), x, y); }

 private:
  bool Bit(std::size_t mask, int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(kSizePx - 1 - y);
    return (file_[mask + row * kRowBytes + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
  }

  Bytes file_;
};

struct CursorCase {
  const char* path;
  int hot_x_px, hot_y_px;
};

constexpr CursorCase kCursors[] = {
    {"HorSliderVer01/HandCursor.cur", 5, 0},   {"VertSliderVer01/HandCursor.cur", 5, 0},
    {"HorSliderVer02/HandCursor.cur", 5, 0},   {"VertSliderVer02/HandCursor.cur", 5, 0},
    {"PlayButtonsVer01/HandCursor.cur", 5, 0}, {"VolumeButtonVer01/HandCursor.cur", 5, 0},
    {"StepButtonVer01/HandCursor.cur", 5, 0},  {"VolumeButtonVer02/HandCursor.cur", 5, 0},
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.path; }

class HandCursor : public ::testing::TestWithParam<CursorCase> {
 protected:
  MonochromeCursor Cursor() const { return MonochromeCursor(qbx::FindAsset(GetParam().path)); }
};

TEST_P(HandCursor, IsOneMonochromeThirtyTwoPixelImageWithItsHotSpot) {
  const Bytes cur = Cursor().File();
  ASSERT_TRUE(Cursor().Complete()) << GetParam().path;
  EXPECT_EQ(U16(cur, 0), 0u);  // reserved
  EXPECT_EQ(U16(cur, 2), 2u);  // a cursor, not an icon
  EXPECT_EQ(U16(cur, 4), 1u);  // one image
  EXPECT_EQ(cur[6], 32);       // width
  EXPECT_EQ(cur[7], 32);       // height
  EXPECT_EQ(U16(cur, 10), static_cast<std::uint32_t>(GetParam().hot_x_px));
  EXPECT_EQ(U16(cur, 12), static_cast<std::uint32_t>(GetParam().hot_y_px));
  const std::uint32_t image_bytes = U32(cur, 14);
  const std::size_t dib = Cursor().DibOffset();
  ASSERT_EQ(dib + image_bytes, cur.size());
  ASSERT_EQ(image_bytes, 40 + 2 * 4 + 2 * MonochromeCursor::kMaskBytes);
  EXPECT_EQ(U32(cur, dib), 40u);             // BITMAPINFOHEADER
  EXPECT_EQ(I32(cur, dib + 4), 32);          // width
  EXPECT_EQ(I32(cur, dib + 8), 64);          // XOR and AND masks
  EXPECT_EQ(U16(cur, dib + 12), 1u);         // planes
  EXPECT_EQ(U16(cur, dib + 14), 1u);         // bits per pixel
  EXPECT_EQ(U32(cur, dib + 16), 0u);         // uncompressed
  EXPECT_EQ(U32(cur, dib + 40), 0u);         // colour 0 black
  EXPECT_EQ(U32(cur, dib + 44), 0xFFFFFFu);  // colour 1 white
}

// The hand lies on the hot spot; round it the cursor is transparent without inverting
// the screen (AND 1 with XOR 0), and it has both a black outline and a white inside.
TEST_P(HandCursor, ShowsAnOpaqueHandOnTheHotSpot) {
  const MonochromeCursor c = Cursor();
  ASSERT_TRUE(c.Complete()) << GetParam().path;
  EXPECT_FALSE(c.Transparent(GetParam().hot_x_px, GetParam().hot_y_px));
  int black = 0, white = 0;
  for (int y = 0; y < MonochromeCursor::kSizePx; ++y) {
    for (int x = 0; x < MonochromeCursor::kSizePx; ++x) {
      if (c.Transparent(x, y)) {
        EXPECT_FALSE(c.White(x, y)) << "inverting pixel at " << x << ", " << y;
      } else {
        ++(c.White(x, y) ? white : black);
      }
    }
  }
  EXPECT_GT(black, 0);
  EXPECT_GT(white, 0);
  EXPECT_TRUE(c.Transparent(0, 0));
  EXPECT_TRUE(c.Transparent(31, 31));
}

INSTANTIATE_TEST_SUITE_P(Controls, HandCursor, ::testing::ValuesIn(kCursors),
                         [](const ::testing::TestParamInfo<CursorCase>& info) {
                           return fs::path(info.param.path).parent_path().string();
                         });

// The horizontal sliders' hands carry left-right arrows, the vertical ones' up-down
// arrows: one mark per direction.
TEST(HandCursorMark, FollowsTheSlidersDirection) {
  const auto bytes = [](const char* path) {
    const Bytes b = qbx::FindAsset(path);
    return std::vector<std::uint8_t>(b.begin(), b.end());
  };
  const auto left_right = bytes("HorSliderVer01/HandCursor.cur");
  const auto up_down = bytes("VertSliderVer01/HandCursor.cur");
  EXPECT_EQ(bytes("HorSliderVer02/HandCursor.cur"), left_right);
  EXPECT_EQ(bytes("VertSliderVer02/HandCursor.cur"), up_down);
  EXPECT_NE(up_down, left_right);
}

// The pointing hand fills only the hand's box (17 x 21 pixels at the top-left corner);
// a hand with a mark also shows it below the hand.
struct MarkCase {
  const char* path;
  bool marked;
};

constexpr MarkCase kMarks[] = {
    {"HorSliderVer01/HandCursor.cur", true},     {"PlayButtonsVer01/HandCursor.cur", false},
    {"VolumeButtonVer01/HandCursor.cur", true},  {"StepButtonVer01/HandCursor.cur", true},
    {"VolumeButtonVer02/HandCursor.cur", false}, {"VertSliderVer01/HandCursor.cur", true},
    {"HorSliderVer02/HandCursor.cur", true},     {"VertSliderVer02/HandCursor.cur", true},
};

TEST(HandCursorMark, ShowsBelowTheHandOnlyWhenTheCursorHasOne) {
  constexpr int kHandWidthPx = 17;
  constexpr int kHandHeightPx = 21;
  for (const MarkCase& m : kMarks) {
    SCOPED_TRACE(m.path);
    const MonochromeCursor c(qbx::FindAsset(m.path));
    ASSERT_TRUE(c.Complete());
    int outside_hand = 0;
    for (int y = 0; y < MonochromeCursor::kSizePx; ++y)
      for (int x = 0; x < MonochromeCursor::kSizePx; ++x)
        if (!c.Transparent(x, y) && (x >= kHandWidthPx || y >= kHandHeightPx)) ++outside_hand;
    EXPECT_EQ(outside_hand > 0, m.marked);
  }
}

// ---- The committed artwork is what the program paints ------------------------------

// The pictures and cursors below root, as paths relative to it, sorted.
std::vector<std::string> ArtworkFiles(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".bmp" || ext == ".cur"))
      files.push_back(fs::relative(entry.path(), root).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "qbx-artwork-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A shell word in double quotes.
std::string Quoted(const std::string& word) {
  std::string quoted = "\"";
  quoted.append(word).append("\"");
  return quoted;
}

// Runs the artwork program on a fresh assets folder and a fresh toolbox folder.
class ArtworkProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(assets_.Path().empty());
    ASSERT_FALSE(toolbox_.Path().empty());
    const std::string command = Quoted(QBX_ARTWORK_TOOL) + " " + Quoted(assets_.Path().string()) +
                                " " + Quoted(toolbox_.Path().string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Every painted file below painted is byte for byte the one below committed, and no
  // file is missing or extra.
  static void ExpectSameFiles(const fs::path& painted, const fs::path& committed) {
    const std::vector<std::string> files = ArtworkFiles(painted);
    ASSERT_EQ(files, ArtworkFiles(committed));
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files)
      EXPECT_EQ(ReadFile(painted / file), ReadFile(committed / file)) << file;
  }

  TemporaryFolder assets_;
  TemporaryFolder toolbox_;
};

TEST_F(ArtworkProgram, PaintsExactlyTheCommittedAndEmbeddedAssets) {
  ExpectSameFiles(assets_.Path(), fs::path(QBX_SOURCE_DIR) / "assets");
  for (const std::string& file : ArtworkFiles(assets_.Path())) {
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> bytes = ReadFile(assets_.Path() / file);
    const Bytes embedded = qbx::FindAsset(file);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), embedded.begin(), embedded.end()));
  }
}

TEST_F(ArtworkProgram, PaintsExactlyTheCommittedToolboxPictures) {
  ExpectSameFiles(toolbox_.Path(), fs::path(QBX_SOURCE_DIR) / "library" / "toolbox");
}

// Without a toolbox folder the program paints the assets alone; more arguments are an
// error.
TEST(ArtworkProgramUsage, TakesAnOptionalToolboxFolderAndNoMore) {
  const TemporaryFolder out;
  ASSERT_FALSE(out.Path().empty());
  const std::string folder = std::string(" ").append(Quoted(out.Path().string()));
  const std::string tool = Quoted(QBX_ARTWORK_TOOL);
  EXPECT_NE(std::system((tool + folder + folder + folder + " 2>/dev/null").c_str()), 0);
  ASSERT_EQ(std::system((tool + folder).c_str()), 0);
  for (const std::string& file : ArtworkFiles(out.Path()))
    EXPECT_NE(fs::path(file).parent_path(), fs::path())
        << file << " lies outside a control's folder";
}

}  // namespace
