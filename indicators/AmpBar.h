// AmpBar: the level meter bar. The shown value glides to each value the container sets
// and lights the bar from its start edge (the left edge, or the bottom edge when
// vertical) up to its level: as a row of cells (the Standard style: unlit cells in
// TickBackColor, lit ones in TickColor, lit ones in the peak zone at the far end in
// PickColor) or as one-pixel lines with a fade between TickColor and PickColor (the
// ColorTransform style); a border of one of four kinds lies over the fill. In the
// Standard style the length snaps to whole cells. No events, no mouse input, no cursor.
#pragma once

#include <cstdint>
#include <span>

#include "common/Automation.h"
#include "common/FaceLayer.h"
#include "common/Types.h"
#include "indicators/LevelIndicator.h"

namespace qbx {

class AmpBar : public LevelIndicator {
 public:
  // DISPIDs of _AmpBar, shared by each property's get and put.
  static constexpr std::int32_t DispidPickWidth = 0x68030000;
  static constexpr std::int32_t DispidBorderColor = 0x68030001;
  static constexpr std::int32_t DispidTickColor = 0x68030002;
  static constexpr std::int32_t DispidTickBackColor = 0x68030003;
  static constexpr std::int32_t DispidBackColor = 0x68030004;
  static constexpr std::int32_t DispidTickWidth = 0x68030005;
  static constexpr std::int32_t DispidTickInterval = 0x68030006;
  static constexpr std::int32_t DispidPickColor = 0x68030007;
  static constexpr std::int32_t DispidMin = 0x68030008;
  static constexpr std::int32_t DispidMax = 0x68030009;
  static constexpr std::int32_t DispidBorder = 0x6803000A;
  static constexpr std::int32_t DispidValue = 0x6803000B;
  static constexpr std::int32_t DispidSpeed = 0x6803000C;
  static constexpr std::int32_t DispidOrientation = 0x6803000D;
  static constexpr std::int32_t DispidStyle = 0x6803000E;

  // Interval of tmDelay, milliseconds.
  static constexpr std::int32_t GlideIntervalMs = 10;
  // The size that the control's form gives the host object, twips: 198 x 16 pixels.
  static constexpr int DesignWidth = 2970;
  static constexpr int DesignHeight = 240;

  explicit AmpBar(HostObject& host);

  // The properties of _AmpBar by DISPID, for the host's automation.
  static std::span<const Accessor> Accessors();

  // Value, Max, Min and Speed are the level indicators'. The puts below store, check
  // where they say so, and then redraw or run the Resize handling (which redraws).
  // PickWidth: the peak zone, or the extent of the fade, in percent of the length.
  std::int32_t PickWidth() const { return pick_width_; }
  void SetPickWidth(std::int32_t value);
  // Colours. TickColor and PickColor take only RGB colours (another value keeps the old
  // colour); the other three store any value, system colours too.
  OLE_COLOR BorderColor() const { return border_color_; }
  void SetBorderColor(OLE_COLOR value);
  OLE_COLOR TickColor() const { return tick_color_; }
  void SetTickColor(OLE_COLOR value) { PutRgbColor(tick_color_, value); }
  OLE_COLOR TickBackColor() const { return tick_back_color_; }
  void SetTickBackColor(OLE_COLOR value);
  OLE_COLOR BackColor() const { return back_color_; }
  void SetBackColor(OLE_COLOR value);
  OLE_COLOR PickColor() const { return pick_color_; }
  void SetPickColor(OLE_COLOR value) { PutRgbColor(pick_color_, value); }
  // TickWidth: the length of one cell, pixels; a value below 1 becomes 1. TickInterval:
  // the gap between two cells, pixels; a value below 0 becomes 0. Border: stored as it
  // is (1, 2 and 3 draw a frame; its sign shifts the fill). Each then runs Resize.
  std::int32_t TickWidth() const { return tick_width_; }
  void SetTickWidth(std::int32_t value);
  std::int32_t TickInterval() const { return tick_interval_; }
  void SetTickInterval(std::int32_t value);
  std::int32_t Border() const { return border_; }
  void SetBorder(std::int32_t value);
  // Orientation (0 horizontal, any other value vertical) and Style (0 cells, any other
  // value lines with a fade): stored as they are, then Redraw without a new snap.
  std::int32_t Orientation() const { return orientation_; }
  void SetOrientation(std::int32_t value);
  std::int32_t Style() const { return style_; }
  void SetStyle(std::int32_t value);

  // The size in pixels as Resize last computed it; each redraw gives the host this size.
  std::int32_t PixelWidth() const { return pixel_width_; }
  std::int32_t PixelHeight() const { return pixel_height_; }

  // Initialize does nothing: a new control takes its defaults in InitProperties.
  void InitProperties() override;
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;
  // Computes the size from the host's (in the Standard style the length becomes whole
  // cells with their gaps, one more cell without its gap when TickInterval > 0, and a
  // pixel at each end when Border is not 0), then Redraw, which applies it.
  void Resize() override;

 protected:
  void Redraw() override;

 private:
  struct Bar;

  // PixelWidth and PixelHeight from the host's size, by the rule of Resize.
  void ComputeSize();
  std::int64_t SnapLength(std::int64_t pixels) const;

  void DrawHorizontal() { Repaint(false); }
  void DrawVertical() { Repaint(true); }
  // The whole repaint: the size applied (which may run Resize inside it), the clear, the
  // scale, the fill and the border, then Refresh.
  void Repaint(bool vertical);
  Bar Measure(bool vertical) const;
  void SetScale(const Bar& bar);
  // The fill lit up to level and the border over it.
  void DrawFace(const Bar& bar, std::int64_t level);
  void DrawCells(const Bar& bar, std::int64_t level);
  void DrawCellRun(const Bar& bar, std::int64_t first, std::int64_t last, OLE_COLOR color);
  void DrawLines(const Bar& bar, std::int64_t level);
  void DrawBorder(const Bar& bar);

  // The face kept twice, unlit and lit all along, so that a redraw copies the lit part
  // of the one and the rest of the other.
  bool UsesLayers(const Bar& bar) const;
  FaceLayer::Inputs LayerInputs(const Bar& bar) const;
  void KeepLayers(const Bar& bar, const FaceLayer::Inputs& inputs);
  void PutBackLayers(const Bar& bar, const FaceLayer::Inputs& inputs);
  // The last position that the level lights (-1 for none).
  std::int64_t LitEnd(const Bar& bar) const;

  // The fields, in the order of the control's description.
  std::int32_t pixel_width_ = 0;   // pixels
  std::int32_t pixel_height_ = 0;  // pixels
  OLE_COLOR tick_color_ = 0;
  OLE_COLOR border_color_ = 0;
  std::int32_t border_ = 0;
  OLE_COLOR back_color_ = 0;
  OLE_COLOR pick_color_ = 0;
  OLE_COLOR tick_back_color_ = 0;
  std::int32_t tick_width_ = 0;     // pixels
  std::int32_t tick_interval_ = 0;  // pixels
  std::int32_t pick_width_ = 0;     // percent of the length
  std::int32_t style_ = 0;
  std::int32_t orientation_ = 0;
  FaceLayer unlit_;
  FaceLayer lit_;
};

}  // namespace qbx
