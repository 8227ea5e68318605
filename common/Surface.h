// The persistent drawing surface of a host object: a raster of 32-bit pixels with the
// host object's coordinate scale. Both hosts (the headless one and the Windows control
// runtime) draw through it, so a control paints the same pixels everywhere.
//
// Coordinates. Until Scale sets others, positions are twips from the top-left corner at
// TwipsPerPixel (15) to the pixel on both axes. Scale(x1, y1, x2, y2) names the top-left
// corner (x1, y1) and the bottom-right corner (x2, y2) of the surface; with y1 > y2, y
// grows upward. The scale stays in force when the surface is resized, so it then
// stretches with it, as scale corners do.
//
// Placement on the pixel grid. A position maps to a pixel coordinate that counts pixel
// edges from the top-left corner: pixel column i spans [i, i + 1). A point names the pixel
// whose upper-left corner it is, so the mapped coordinate is rounded to the nearest whole
// number (ties to even) and that number is the pixel's index. In twips, x = 0 is the left
// column and x = 15 the next; in the flipped scale (0, b*15)-(a*15, 0) of a surface b
// pixels tall, y = b*15 is the top row and y = 15 the bottom row. A position that is not
// a whole pixel lands on the nearer pixel edge: 637 twips is 42.47 pixels, so column 42;
// 652 twips is 43.47 pixels, so column 43.
//
// A plain line from pixel a to pixel b (both placed as above) takes n = max(|bx - ax|,
// |by - ay|) steps; step i, for i from 0 to n - 1, is the pixel at a + i * (b - a) / n on
// each axis, rounded half away from a, so that the longer axis moves one pixel a step and
// b itself is left out.
//
// Drawing is clipped at the edges; positions far beyond them are safe, and a line with a
// far end keeps its direction on the surface. An operation given a position that is not
// a number draws nothing.
//
// Each operation clips once and then writes whole rows of pixels, so that its cost is the
// pixels it writes and a small, fixed amount per call. On a large surface, fills of
// rectangles (boxes, their outlines, level lines, clearing) are held until the pixels are
// read or another kind of operation comes, and then written in one pass down the rows.
#pragma once

#include <cstdint>
#include <vector>

#include "common/Picture.h"
#include "common/Types.h"

namespace qbx {

// An axis on which whole twips map to pixels without dividing: TwipsPerPixel twips to the
// pixel, counted from origin (twips), growing the other way when flipped. The default
// scale's axes are such, and so are a user scale's that keep that many twips to the pixel.
struct TwipsAxis {
  int origin = 0;     // twips
  int direction = 1;  // 1, -1 when flipped, 0 for an axis that only its division maps
};

// The opaque runs of a picture's rows against one mask colour: the columns [begin, end)
// of each run of pixels that differ from it, row by row. Found once for a picture that is
// drawn often, so that its transparent draw copies runs instead of testing each pixel.
struct OpaqueRuns {
  struct Run {
    int begin, end;  // picture columns
  };
  Pixel mask = 0;
  std::vector<int>
      row_first;  // height + 1 entries: row y's runs are [row_first[y], row_first[y + 1])
  std::vector<Run> runs;
  // For a picture at most kBlendWidth pixels wide, each row widened to that many pixels
  // twice: keep, all ones where the surface keeps its pixel (the mask colour and the
  // columns beyond the picture) and zero elsewhere, and ink, the picture's pixels where
  // keep is zero and zero where it is not. Such a row lands as (pixel & keep) | ink, the
  // same stores for every row whatever its runs.
  static constexpr int kBlendWidth = 16;
  std::vector<Pixel> keep, ink;
  // Names the picture and mask these runs were found for (copies share it), so that a
  // surface can keep what it made of them.
  std::uint64_t id = 0;
};
OpaqueRuns FindOpaqueRuns(const Picture& picture, Pixel mask);

// Resolves a system colour index (the nn of 0x800000nn) to a pixel value.
using SystemColorResolver = Pixel (*)(int index);

// The fixed system colour table of the headless host (a classic grey 3-D scheme).
Pixel FixedSystemColor(int index);

// Hears each drawing operation of a surface as placed on the pixel grid (pixel indices
// before clipping, colours resolved), so that a tool can draw the same face by other
// means; what a benchmark compares the surface with.
class SurfaceRecorder {
 public:
  virtual void Clear(Pixel color) = 0;
  // A plain line from (x1, y1) to (x2, y2), the end pixel left out.
  virtual void Line(int x1, int y1, int x2, int y2, Pixel color) = 0;
  // The rectangle from (x1, y1) to (x2, y2), x1 <= x2 and y1 <= y2, both corners included:
  // its outline, or all of it filled.
  virtual void Box(int x1, int y1, int x2, int y2, Pixel color, bool filled) = 0;
  virtual void Circle(int cx, int cy, int radius, Pixel outline, Pixel fill) = 0;
  virtual void DrawPicture(const Picture& picture, int x, int y, bool transparent, Pixel mask) = 0;

 protected:
  ~SurfaceRecorder() = default;
};

class Surface {
 public:
  explicit Surface(SystemColorResolver resolver = &FixedSystemColor);

  int Width() const { return width_; }    // pixels
  int Height() const { return height_; }  // pixels

  // Resizes to width x height pixels (each at least 0), keeping the pixels that still
  // fit at the top left and filling the new area with fill.
  void SetSize(int width, int height, OLE_COLOR fill);

  // The coordinate scale. Scale throws an invalid-call error for corners that span no
  // width or no height (or are not finite).
  void Scale(double x1, double y1, double x2, double y2);
  void ResetScale();
  bool HasUserScale() const { return user_scale_; }
  // Counts the changes of the coordinate scale, so that what was drawn for one scale can
  // be told from what another would draw.
  std::uint64_t ScaleVersion() const { return scale_version_; }

  // Maps a position in current coordinates to pixel coordinates (not rounded), and back.
  double ToPixelX(double x) const {
    return user_scale_ ? (x - x1_) * width_ / (x2_ - x1_) : x / TwipsPerPixel;
  }
  double ToPixelY(double y) const {
    return user_scale_ ? (y - y1_) * height_ / (y2_ - y1_) : y / TwipsPerPixel;
  }
  double FromPixelX(double px) const;
  double FromPixelY(double py) const;

  // Colour of an OLE_COLOR on this surface: an RGB value, or a system colour resolved now.
  // A system colour whose index the resolver does not know resolves to black.
  Pixel Resolve(OLE_COLOR color) const;

  // The drawing operations, in current coordinates. Positions in whole twips on an axis of
  // TwipsPerPixel twips to the pixel (the default scale's) are placed inline, where the
  // caller's constants fold; all others are placed by the scale's division.
  void Clear(OLE_COLOR color);
  // A one-pixel line from (x1, y1) to (x2, y2); the end point is not drawn.
  void Line(double x1, double y1, double x2, double y2, OLE_COLOR color) {
    GridPoint a, b;
    if (TwipsPoint(x1, y1, a) && TwipsPoint(x2, y2, b)) {
      LineAt(a, b, color);
    } else {
      LineMapped(x1, y1, x2, y2, color);
    }
  }
  // The outline of the rectangle with these opposite corners, both corners included.
  void Box(double x1, double y1, double x2, double y2, OLE_COLOR color) {
    GridPoint a, b;
    if (TwipsPoint(x1, y1, a) && TwipsPoint(x2, y2, b)) {
      BoxAt(a, b, color);
    } else {
      BoxMapped(x1, y1, x2, y2, color);
    }
  }
  // That rectangle filled.
  void FilledBox(double x1, double y1, double x2, double y2, OLE_COLOR color) {
    GridPoint a, b;
    if (TwipsPoint(x1, y1, a) && TwipsPoint(x2, y2, b)) {
      FilledBoxAt(a, b, color);
    } else {
      FilledBoxMapped(x1, y1, x2, y2, color);
    }
  }
  // A disc round (x, y): its outline ring in outline, its inside in fill. The radius is
  // measured along the x axis. The disc holds the pixels (cx + dx, cy + dy) with
  // dx*dx + dy*dy <= r*r + r (r the radius in whole pixels, rounded); the outline is the
  // disc's pixels that have a left, right, upper or lower neighbour outside it.
  void Circle(double x, double y, double radius, OLE_COLOR outline, OLE_COLOR fill);
  // Nested discs round (x, y), each filled in one colour, outline and inside alike: disc i
  // has the radius (inner + i) * unit (measured as Circle measures it) and the colour
  // colors[i]. The pixels are those that Circle(x, y, (inner + i) * unit, colors[i],
  // colors[i]) leaves when called for i from the last disc (the largest) down to the first,
  // so that each pixel shows the smallest disc that holds it; each pixel is written once,
  // along the rows. A recorder hears the discs one by one, as those calls.
  void Discs(double x, double y, int inner, double unit, const std::vector<OLE_COLOR>& colors);
  // Paints picture with its top-left corner at (x, y). With transparent set, pixels equal
  // to mask are left out. runs, when given, are the picture's opaque runs (as
  // FindOpaqueRuns finds them); a transparent draw with their mask copies them.
  void DrawPicture(const Picture& picture, double x, double y, bool transparent, Pixel mask,
                   const OpaqueRuns* runs = nullptr) {
    GridPoint at;
    if (TwipsPoint(x, y, at)) {
      PictureAt(picture, at, transparent, mask, runs);
    } else {
      PictureMapped(picture, x, y, transparent, mask, runs);
    }
  }

  // Paints the pixels of picture in columns [x0, x1) and rows [y0, y1) opaque at the same
  // place on the surface (clipped to both), its top-left corner on the surface's top-left
  // pixel whatever the scale: pixels that the surface kept, put back. No drawing of the
  // control's: a recorder does not hear it.
  void PutBack(const Picture& picture, int x0, int y0, int x1, int y1);
  void PutBack(const Picture& picture) { PutBack(picture, 0, 0, picture.width, picture.height); }

  Pixel At(int x, int y) const {
    Flush();
    return pixels_[Index(x, y)];
  }
  // Counts the changes of the pixels: it grows with every drawing operation and resize,
  // so that a window knows when it must be repainted.
  std::uint64_t Version() const { return version_; }
  const std::vector<Pixel>& Pixels() const {
    Flush();
    return pixels_;
  }
  // Writes the pending fills (see below) into the pixels; every way of reading them does.
  void Flush() const;

  // The recorder that hears every drawing operation from now on; null for none.
  void SetRecorder(SurfaceRecorder* recorder) { recorder_ = recorder; }
  bool Recording() const { return recorder_ != nullptr; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  // Long runs of one colour are copied from a block of that colour, kept for the last few
  // colours drawn: the library's copy stores many pixels at a time wherever the processor
  // can, where a loop of single stores cannot.
  class ColorRuns {
   public:
    // Writes color into count pixels from d: a run too long for plain stores.
    void Fill(Pixel* d, std::size_t count, Pixel color);

   private:
    static constexpr int kBlocks = 4;
    const Pixel* Block(Pixel color);

    // Pixels a block. A member, not a constant: a copy of a size with a known small bound
    // is expanded inline into a slow string move instead of calling the library's copy.
    std::size_t length_ = 1024;
    std::vector<Pixel> blocks_;  // kBlocks blocks, made at the first long run
    Pixel colors_[kBlocks] = {};
    bool made_[kBlocks] = {};
    int next_ = 0;  // the block that a new colour takes
    int last_ = 0;  // the block used last
  };

  struct GridPoint {
    int x, y;
  };
  // The pixel index that a whole number of twips names on a twips axis: d / TwipsPerPixel
  // (d the twips from the axis's origin, negated on a flipped axis) is never a tie
  // (TwipsPerPixel is odd), so the nearest index is floor((d + 7) / 15), found without
  // dividing doubles. False for a position that is not a whole number of twips (or beyond
  // +-2^29), and on any other axis.
  static bool WholeTwips(double x, const TwipsAxis& axis, int& grid) {
    static_assert(TwipsPerPixel % 2 == 1);
    constexpr double kMax = 1 << 29;
    if (axis.direction == 0 || !(x >= -kMax && x <= kMax)) return false;
    const int n = static_cast<int>(x);
    if (n != x) return false;
    // d + 7 lies within +-2^30 + 7 (n and the origin within +-2^29); lifted by a multiple
    // of TwipsPerPixel above that, it is positive in 32 unsigned bits, where the floor of
    // the quotient is a plain unsigned division (a multiplication).
    constexpr std::uint32_t kLift = (std::uint32_t{1} << 27) * TwipsPerPixel;
    const std::uint32_t m = static_cast<std::uint32_t>(axis.direction * (n - axis.origin)) +
                            (kLift + TwipsPerPixel / 2);
    grid = static_cast<int>(m / TwipsPerPixel) - (1 << 27);
    return true;
  }
  bool TwipsPoint(double x, double y, GridPoint& at) const {
    return WholeTwips(x, axis_x_, at.x) && WholeTwips(y, axis_y_, at.y);
  }
  // The pixel that a point in current coordinates names; false when the point is not a
  // number.
  bool PixelAt(double x, double y, GridPoint& at) const;
  // The drawing operations with their points placed on the grid (At), and placed by the
  // scale first (Mapped).
  void LineAt(GridPoint a, GridPoint b, OLE_COLOR color);
  void LineMapped(double x1, double y1, double x2, double y2, OLE_COLOR color);
  void BoxAt(GridPoint a, GridPoint b, OLE_COLOR color);
  void BoxMapped(double x1, double y1, double x2, double y2, OLE_COLOR color);
  void FilledBoxAt(GridPoint a, GridPoint b, OLE_COLOR color);
  void FilledBoxMapped(double x1, double y1, double x2, double y2, OLE_COLOR color);
  void PictureAt(const Picture& picture, GridPoint corner, bool transparent, Pixel mask,
                 const OpaqueRuns* runs);
  void PictureMapped(const Picture& picture, double x, double y, bool transparent, Pixel mask,
                     const OpaqueRuns* runs);
  // A rectangle of one colour, clipped to the surface: columns x0 to x1 and rows y0 to y1,
  // all included.
  struct Fill {
    int x0, y0, x1, y1;
    Pixel color;
  };
  // Clips the rectangle between two pixels (both included, in any order) and adds it to
  // the pending fills.
  void FillRect(int x0, int y0, int x1, int y1, Pixel p);
  void WriteRect(const Fill& f) const;
  // Writes a clear held on a small surface (see Clear) before pixels are written directly.
  void Settle() const {
    if (!banded_ && pending_count_ > 0) WritePending();
  }
  // Writes the pending fills band by band: the rows between two fills' top or bottom edges
  // are covered by the same fills, so the first of them is drawn and copied onto the rest.
  void WritePending() const;
  bool Contiguous(const int* cover, int c, int lo, int hi) const;
  void RepeatRows(Pixel* row, int width, int rows) const;
  void FillSpan(Pixel* d, std::size_t count, Pixel color) const;
  void ClipSpan(Pixel* row, int x0, int x1, Pixel color);
  // Where a pass over rows rows from top starts, and its stride (negated for a pass
  // upward). Passes alternate their direction, so that each begins among the rows that the
  // one before touched last, which the cache still holds on a surface larger than it.
  Pixel* PassStart(Pixel* top, int rows, std::ptrdiff_t& stride) const;
  // A transparent picture over a surface that holds only a pending clear: the picture
  // with its mask pixels in the clear's colour is copied opaque, and the clear written
  // only around it, so that each pixel is written once.
  void DrawOverClear(const Picture& picture, const OpaqueRuns& runs, int left, int top, int x0,
                     int y0, int x1, int y1);
  void LineOnGrid(int ax, int ay, int bx, int by, Pixel p);
  void SlopedLine(int ax, int ay, int bx, int by, Pixel p);
  // Writes one row of the discs (half-widths h of the discs from first to n - 1) into line,
  // round column cx, clipped; back, when given, fills the rest of the row.
  void DiscRow(Pixel* line, int cx, const int* h, int first, int n, const Pixel* colors,
               const Pixel* back);
  // Writes the whole surface as the discs round (cx, cy) over a clear to back leave it,
  // from a map of the rings that every pair of pixels shows, kept for the radii, the centre
  // and the size: a redraw that only changes the discs' colours (a lamp's glide) then
  // looks up each pair's colours in a table of the pairs that occur, made afresh from the
  // colours; or, where the palette writer's wide writes serve, writes every pixel from
  // its ring through a table of the rings' colours. The map is made the second time running that
  // the same discs are drawn; false where there is none (yet), or where it would take more memory
  // than it saves time. back_written: the surface shows back already (a clear was written), so only
  // the pixels that the discs reach are written.
  bool DiscFace(int cx, int cy, int n, Pixel back, bool back_written);
  void MakeDiscFace(int cx, int cy, int n);
  // Sets the twips axes after a change of the scale or the size.
  void UpdateAxes();

  SystemColorResolver resolver_;
  SurfaceRecorder* recorder_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  // On a surface larger than the first-level cache, boxes, box sides and level lines are
  // not written at once but held as pending fills until the next operation of another
  // kind, a resize, a read of the pixels or a Flush: a redraw's frames, grooves and bevels
  // then cost about one pass over their rows instead of one pass each. On a smaller one
  // the fills are cheaper written as they come. The pixels are written from const
  // readers, so what the writing touches is mutable.
  static constexpr std::int64_t kBandArea = 8192;  // pixels
  static constexpr int kMaxPending = 32;
  bool banded_ = false;
  mutable Fill pending_[kMaxPending];
  mutable int pending_count_ = 0;
  mutable ColorRuns runs_;
  mutable std::vector<Pixel> pixels_;
  std::uint64_t version_ = 0;
  bool user_scale_ = false;
  std::uint64_t scale_version_ = 0;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  TwipsAxis axis_x_, axis_y_;
  mutable bool last_pass_down_ = true;  // the direction of the last pass over rows
  // What the pixel radii of the last discs drawn were found for: the radius of the first
  // and its unit, the count, the scale and the width that it maps over.
  struct DiscPlace {
    int inner = 0, count = 0;
    double unit = -1;
    std::uint64_t scale = 0;
    int width = -1;
    bool operator==(const DiscPlace&) const = default;
  };
  DiscPlace disc_place_;
  std::vector<int> disc_radii_;     // the pixel radii of the discs last drawn
  std::vector<int> disc_half_;      // scratch: one row's half-widths
  std::vector<Pixel> disc_colors_;  // scratch: their colours
  // The map of DiscFace.
  struct DiscMap {
    std::vector<int> radii;  // pixels; empty for none
    int cx = 0, cy = 0, width = -1, height = -1;
    int draws = 0;      // of these discs running, up to 2
    bool made = false;  // the map below is theirs
    int a_first = 0;    // rows cy +- a for a from a_first up to a_last are mapped
    int a_last = -1;
    int stride = 0;                  // pair ids a mapped row (even)
    std::vector<std::uint16_t> ids;  // per mapped row, per pair of columns: the pair's id
    std::vector<int> reach;  // per mapped row: the groups of four columns [first, last) with
                             // a disc's pixel
    std::vector<int> rings;  // per id: the rings of its two pixels (n: outside)
    // Every group of four pixels that some disc reaches, in the order of the rows: where it
    // lies in its row and in the row as far from the centre on the other side (the same
    // where there is one), and the ids of its two pairs.
    struct Group {
      std::uint32_t to, other;  // pixels from the surface's first
      std::uint16_t first, second;
    };
    std::vector<Group> groups;
    // Likewise the groups of those rows that no disc reaches (their pair ids unused).
    std::vector<Group> back_groups;
    std::vector<Pixel> table;  // scratch: per id its two pixels
    // Where the palette writer's wide writes serve (few enough rings), the map is instead
    // the ring of every pixel of the surface, row after row (n: outside), written through
    // a table of the rings' colours.
    bool wide = false;
    std::size_t lead = 0;  // the palette writer's lead for the surface's pixels
    std::vector<std::uint8_t> index;
  };
  DiscMap disc_map_;
  // Counts the operations up to the last clear, and its colour, so that discs drawn right
  // after a clear that was written at once know what lies round them.
  std::uint64_t clear_version_ = 0;
  Pixel clear_color_ = 0;
  // The operation count of the last discs drawn from their map over a clear; 0 for none.
  std::uint64_t disc_face_version_ = 0;
  // The last picture drawn over a clear, with its mask pixels in the clear's colour.
  struct OverClear {
    std::uint64_t id = 0;  // of the picture's runs; 0 for none
    Pixel color = 0;
    std::vector<Pixel> pixels;
  };
  OverClear over_clear_;
};

}  // namespace qbx
