#include "common/Host.h"

#include <algorithm>
#include <cmath>

#include "common/Numeric.h"

namespace qbx {

Timer::Timer(HostObject& host, std::int32_t interval_ms, std::function<void()> tick)
    : host_(host), interval_(interval_ms), tick_(std::move(tick)) {
  host_.OnTimerChanged(*this);
}

Timer::~Timer() { host_.OnTimerDestroyed(*this); }

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  host_.OnTimerChanged(*this);
}

HostObject::HostObject(SystemColorResolver resolver) : surface_(resolver) {}

HostObject::~HostObject() = default;

namespace {

int TwipsToPixels(float twips) {
  if (std::isnan(twips)) return 0;
  const double px = RoundHalfEven(static_cast<double>(twips) / TwipsPerPixel);
  return static_cast<int>(std::clamp(px, 0.0, static_cast<double>(HostObject::MaxPixels)));
}

}  // namespace

void HostObject::SetWidth(float twips) { Resize(TwipsToPixels(twips), height_px_, true); }

void HostObject::SetHeight(float twips) { Resize(width_px_, TwipsToPixels(twips), true); }

void HostObject::SetSize(float width_twips, float height_twips) {
  Resize(TwipsToPixels(width_twips), TwipsToPixels(height_twips), true);
}

void HostObject::SetDesignSize(float width_twips, float height_twips) {
  Resize(TwipsToPixels(width_twips), TwipsToPixels(height_twips), false);
}

void HostObject::SizeFromContainer(float width_twips, float height_twips) {
  const int width_px = TwipsToPixels(width_twips), height_px = TwipsToPixels(height_twips);
  // What a smaller request hides, kept until the control has decided its size.
  std::optional<qbx::Picture> hidden;
  if (width_px < width_px_ || height_px < height_px_)
    hidden = qbx::Picture{width_px_, height_px_, surface_.Pixels()};
  const std::uint64_t drawn_before = surface_.Version() - resize_versions_;
  // Both sides change before the one Resize that a container's sizing raises.
  Resize(width_px, height_px, false);
  if (control_ != nullptr) control_->Resize();
  // A control that drew meanwhile shows what it drew; one that did not, what it had.
  if (hidden && surface_.Version() - resize_versions_ == drawn_before)
    RestoreHidden(*hidden, width_px, height_px);
}

// Puts back the pixels of the surface as it was that the request of width_px x height_px
// hid and the control's own size shows again; they cover no drawing of the control's.
void HostObject::RestoreHidden(const qbx::Picture& before, int width_px, int height_px) {
  if (width_px >= width_px_ && height_px >= height_px_) return;  // nothing came back
  const std::uint64_t version = surface_.Version();
  surface_.PutBack(before);
  // A restoration is no drawing of the control's.
  resize_versions_ += surface_.Version() - version;
}

// The size changes only once the surface has it, so a surface that cannot grow (no
// memory) leaves the size as it was.
void HostObject::Resize(int width_px, int height_px, bool raise) {
  if (width_px == width_px_ && height_px == height_px_) return;
  const std::uint64_t version = surface_.Version();
  surface_.SetSize(width_px, height_px, back_color_);
  resize_versions_ += surface_.Version() - version;
  width_px_ = width_px;
  height_px_ = height_px;
  OnSizeChanged();
  if (raise && control_ != nullptr) control_->Resize();
}

void HostObject::SetBackColor(OLE_COLOR color) {
  if (color == back_color_) return;
  back_color_ = color;
  surface_.Clear(color);
}

void HostObject::Circle(double x, double y, double radius, OLE_COLOR color) {
  surface_.Circle(x, y, radius, color, fill_color_);
}

void HostObject::Scale(double x1, double y1, double x2, double y2) {
  surface_.Scale(x1, y1, x2, y2);
}

void HostObject::SetMousePointer(std::int16_t value) {
  mouse_pointer_ = value;
  OnMousePointerChanged();
}

}  // namespace qbx
