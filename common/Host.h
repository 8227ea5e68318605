// The host services that a control relies on: its host object (size, persistent surface,
// drawing, pointer, picture), its timers, raising events and the property-change notice.
// A host (the headless host, the Windows control runtime) derives from HostObject and
// supplies the parts that differ: repainting, the pointer shown, events and timers.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/Picture.h"
#include "common/PropertyBag.h"
#include "common/Surface.h"
#include "common/Types.h"
#include "common/Variant.h"

namespace qbx {

class Control;
class HostObject;

// The host's mouse-pointer values.
enum MousePointerValue : std::int16_t {
  MousePointerDefault = 0,
  MousePointerArrow = 1,
  MousePointerCustom = 99,  // the control's own cursor
};

// A timer child component: Interval in milliseconds (set when the control creates it),
// off at creation; while Enabled, the host calls the tick every Interval. A put of true
// on a running timer leaves it running (the interval does not restart); after a put of
// false no tick comes.
class Timer {
 public:
  Timer(HostObject& host, std::int32_t interval_ms, std::function<void()> tick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::int32_t Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  // Called by the host when the timer is due.
  void Tick() { tick_(); }

 private:
  HostObject& host_;
  std::int32_t interval_;
  bool enabled_ = false;
  std::function<void()> tick_;
};

// The host object of one control.
class HostObject {
 public:
  explicit HostObject(SystemColorResolver resolver = &FixedSystemColor);
  virtual ~HostObject();
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;

  // Size in twips, kept in whole pixels: a put takes the nearest whole pixel (held to
  // 0..MaxPixels). A put that changes the size raises the control's Resize before it
  // returns; a put of the current size raises nothing.
  float Width() const { return static_cast<float>(width_px_ * TwipsPerPixel); }
  float Height() const { return static_cast<float>(height_px_ * TwipsPerPixel); }
  // The same size in whole pixels (0..MaxPixels), as it is kept.
  int WidthInPixels() const { return width_px_; }
  int HeightInPixels() const { return height_px_; }
  void SetWidth(float twips);
  void SetHeight(float twips);
  static constexpr int MaxPixels = 16384;
  // The container sizes the control: both sides change, then Resize is raised once,
  // whether or not the size changed. The surface is persistent: where the container's
  // size hid pixels that the control's Resize uncovers again without drawing anything
  // (a size request that the control undoes), they show as they were.
  void SizeFromContainer(float width_twips, float height_twips);
  // Both sides at once: a change of the size raises the control's Resize once, after
  // both sides have changed; the current size raises nothing.
  void SetSize(float width_twips, float height_twips);
  // The size that the control's form gives the host object before anything sizes it:
  // the size changes and no Resize is raised.
  void SetDesignSize(float width_twips, float height_twips);

  // BackColor: the colour Cls clears to; a put of a new colour also clears the surface.
  OLE_COLOR BackColor() const { return back_color_; }
  void SetBackColor(OLE_COLOR color);
  OLE_COLOR FillColor() const { return fill_color_; }
  void SetFillColor(OLE_COLOR color) { fill_color_ = color; }

  void Cls() { surface_.Clear(back_color_); }
  void Line(double x1, double y1, double x2, double y2, OLE_COLOR color) {  // plain
    surface_.Line(x1, y1, x2, y2, color);
  }
  void Box(double x1, double y1, double x2, double y2, OLE_COLOR color) {  // "B"
    surface_.Box(x1, y1, x2, y2, color);
  }
  void FilledBox(double x1, double y1, double x2, double y2, OLE_COLOR color) {  // "BF"
    surface_.FilledBox(x1, y1, x2, y2, color);
  }
  void Circle(double x, double y, double radius, OLE_COLOR color);  // filled with FillColor
  // Nested discs round (x, y), disc i of radius (inner + i) * unit in colors[i], outline
  // and fill alike: the pixels, and the FillColor, that FillColor = colors[i] and Circle
  // for i from the last disc down to the first leave (Surface::Discs).
  void Discs(double x, double y, int inner, double unit, const std::vector<OLE_COLOR>& colors) {
    surface_.Discs(x, y, inner, unit, colors);
    if (!colors.empty()) fill_color_ = colors.front();
  }
  void Scale(double x1, double y1, double x2, double y2);

  // The device context of the persistent surface, for an image list's Draw.
  Surface& hDC() { return surface_; }
  const Surface& surface() const { return surface_; }

  // Repaints the window from the surface at once.
  void Refresh() {
    surface_.Flush();
    OnRefresh();
  }

  std::int16_t MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(std::int16_t value);

  // The control's own cursor, shown while MousePointer is 99: the bytes of a .cur file
  // that the library carries (set at creation; empty for a control without one).
  void SetOwnCursor(std::span<const std::uint8_t> cur_file) { own_cursor_ = cur_file; }
  std::span<const std::uint8_t> OwnCursor() const { return own_cursor_; }

  // The host object's picture. It is held, and does not change what the surface shows:
  // the controls that set it draw the same picture onto the surface themselves.
  void SetPicture(const qbx::Picture& picture) { picture_ = picture; }
  const std::optional<qbx::Picture>& Picture() const { return picture_; }

  // Raises event id of the control's event interface; the handlers run before it returns.
  void RaiseEvent(int id, std::initializer_list<EventArg> args) {
    OnRaiseEvent(id, std::span<const EventArg>(args.begin(), args.size()));
  }
  void PropertyChanged(std::string_view name) { OnPropertyChanged(name); }

  // Mouse coordinates: a point given in pixels from the top-left corner of the control,
  // in the control's current scale.
  double MouseX(double px) const { return surface_.FromPixelX(px); }
  double MouseY(double py) const { return surface_.FromPixelY(py); }

  // The control that this host object carries (set by the host when it creates it).
  void Attach(Control* control) { control_ = control; }
  Control* control() const { return control_; }

 protected:
  virtual void OnRefresh() {}
  virtual void OnMousePointerChanged() {}
  virtual void OnSizeChanged() {}
  virtual void OnRaiseEvent(int id, std::span<const EventArg> args) = 0;
  virtual void OnPropertyChanged(std::string_view name) = 0;
  // Timers switched on or off.
  virtual void OnTimerChanged(Timer& timer) = 0;
  virtual void OnTimerDestroyed(Timer& timer) = 0;

 private:
  friend class Timer;
  void Resize(int width_px, int height_px, bool raise);
  void RestoreHidden(const qbx::Picture& before, int width_px, int height_px);

  Surface surface_;
  // How much the surface's Version grew by resizes alone, so that what is left of its
  // growth counts the drawing operations.
  std::uint64_t resize_versions_ = 0;
  Control* control_ = nullptr;
  int width_px_ = 0;
  int height_px_ = 0;
  OLE_COLOR back_color_ = SysButtonFace;
  OLE_COLOR fill_color_ = 0;
  std::int16_t mouse_pointer_ = MousePointerDefault;
  std::optional<qbx::Picture> picture_;
  std::span<const std::uint8_t> own_cursor_;
};

// A control: its fields, its handlers of the host's events, its drawing. The host calls
// these; a ControlError thrown inside stops the handler and is caught by the host.
class Control {
 public:
  explicit Control(HostObject& host) : host_(host) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual void Initialize() {}
  virtual void InitProperties() {}
  virtual void ReadProperties(const PropertyBag& /*bag*/) {}
  virtual void WriteProperties(PropertyBag& /*bag*/) {}
  virtual void Resize() {}
  // Button: 1 left, 2 right, 4 middle; Shift: 1 shift, 2 ctrl, 4 alt; X, Y in the
  // current scale. All by reference, as the host passes them.
  virtual void MouseDown(std::int16_t& /*button*/, std::int16_t& /*shift*/, float& /*x*/,
                         float& /*y*/) {}
  virtual void MouseMove(std::int16_t& /*button*/, std::int16_t& /*shift*/, float& /*x*/,
                         float& /*y*/) {}
  virtual void MouseUp(std::int16_t& /*button*/, std::int16_t& /*shift*/, float& /*x*/,
                       float& /*y*/) {}

  HostObject& host() { return host_; }

 protected:
  HostObject& host_;
};

}  // namespace qbx
