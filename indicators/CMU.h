// CMU: the round indicator lamp, a disc of concentric filled circles. Its core shows a
// colour mixed from Color and BackColor by the place of the shown value between Min and
// Max (Color at Max, BackColor at Min); the rings round the core fade from that colour
// toward BackColor at the rim. ColorTransformPercent sets the radius of the core in
// percent of the lamp's radius. The shown value glides to each value the container sets
// under a 1 ms timer. The control keeps itself square. No events, no mouse input, no
// cursor.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/Automation.h"
#include "common/FaceLayer.h"
#include "common/Types.h"
#include "indicators/LevelIndicator.h"

namespace qbx {

class CMU : public LevelIndicator {
 public:
  // DISPIDs of _CMU, shared by each property's get and put.
  static constexpr std::int32_t DispidBackColor = 0x68030000;
  static constexpr std::int32_t DispidColor = 0x68030001;
  static constexpr std::int32_t DispidMin = 0x68030002;
  static constexpr std::int32_t DispidMax = 0x68030003;
  static constexpr std::int32_t DispidValue = 0x68030004;
  static constexpr std::int32_t DispidSpeed = 0x68030005;
  static constexpr std::int32_t DispidColorTransformPercent = 0x68030006;

  // Interval of tmDelay, milliseconds.
  static constexpr std::int32_t GlideIntervalMs = 1;
  // The size that the control's form gives the host object, twips: 68 x 68 pixels.
  static constexpr int DesignWidth = 1020;
  static constexpr int DesignHeight = 1020;

  explicit CMU(HostObject& host);

  // The properties of _CMU by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  // Value, Max, Min and Speed are the level indicators'. The puts below store, check
  // where they say so, and then redraw.
  // BackColor: the background, and the lamp's colour at Min and toward the rim; any value
  // is stored, system colours too.
  OLE_COLOR BackColor() const { return back_color_; }
  void SetBackColor(OLE_COLOR value);
  // Color: the lamp's colour at Max; only an RGB colour is taken.
  OLE_COLOR Color() const { return color_; }
  void SetColor(OLE_COLOR value) { PutRgbColor(color_, value); }
  // ColorTransformPercent: the radius of the core in percent of the lamp's radius, held to
  // 0..100 by the put. The field is 32 bits wide; the get gives it narrowed to 16 bits, a
  // value beyond them (only from a property bag) held to the nearest 16-bit one.
  std::int16_t ColorTransformPercent() const;
  void SetColorTransformPercent(std::int16_t value);

  // The size in pixels as Resize last computed it; the drawing takes the centre and the
  // radii from PixelHeight.
  std::int32_t PixelWidth() const { return pixel_width_; }
  std::int32_t PixelHeight() const { return pixel_height_; }

  // The discs that a redraw at these fields draws: radii from Rim down to Core (none when
  // Rim < Core), in pixels.
  struct Discs {
    std::int64_t rim;   // R = round(H / 2 - 1)
    std::int64_t core;  // C = floor(ColorTransformPercent * H / 200), at least 0
  };
  Discs Measure() const;

  // Initialize runs InitProperties, so a new control's values are in place before a
  // property bag is read.
  void Initialize() override { InitProperties(); }
  void InitProperties() override;
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;
  // Cuts the longer side to the shorter one, then Redraw.
  void Resize() override;

 protected:
  void Redraw() override;

 private:
  // The whole repaint, disc by disc where a recorder listens.
  void DrawDiscs(const Discs& discs);
  // The colours of the discs from the core (index 0) out to the rim.
  void RingColors(const Discs& discs, std::vector<OLE_COLOR>& colors) const;
  // A colour as the mix splits it: any other than an RGB one (a system colour, or a value
  // with a high byte) resolved first to the RGB value that the surface shows for it.
  OLE_COLOR MixColor(OLE_COLOR c) const;
  // What the face depends on besides the surface's size and scale: the background as it
  // resolves, the two colours as they mix, the bounds, the shown value and the discs.
  FaceLayer::Inputs FaceInputs(const Discs& discs) const;

  // The fields, in the order of the control's description.
  std::int32_t pixel_width_ = 0;   // pixels
  std::int32_t pixel_height_ = 0;  // pixels
  OLE_COLOR back_color_ = 0;
  OLE_COLOR color_ = 0;
  std::int32_t color_transform_percent_ = 0;  // percent of the lamp's radius
  std::vector<OLE_COLOR> colors_;             // scratch: the discs' colours of a redraw
  // The face as pixels, kept once the same face is drawn twice running (a stalled glide
  // redraws it every tick), so that from then on a redraw copies it. A glide that moves
  // draws a new face at every tick and keeps none.
  FaceLayer face_;
  OLE_COLOR kept_fill_ = 0;  // the FillColor that the kept face's discs left
  FaceLayer::Inputs last_drawn_{};
  bool drawn_ = false;
};

}  // namespace qbx
