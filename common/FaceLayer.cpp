/*
 * Keeps one drawn layer and reuses it only while its key still matches. Keep replaces both key and
 * pixels, so alternating between two sets of inputs redraws each time; both restore calls go
 * through Holds before they touch the surface.
 */
#include "common/FaceLayer.h"

namespace qbx {

FaceLayer::Key FaceLayer::KeyOf(const HostObject& host, const Inputs& inputs) {
  const Surface& s = host.surface();
  return {inputs, s.Width(), s.Height(), s.ScaleVersion()};
}

bool FaceLayer::Holds(const HostObject& host, const Inputs& inputs) const {
  // A default key is all zeros and could equal that of an empty surface, so kept_ is tested first.
  return kept_ && !host.surface().Recording() && KeyOf(host, inputs) == key_;
}

bool FaceLayer::Restore(HostObject& host, const Inputs& inputs) const {
  if (!Holds(host, inputs)) return false;
  host.hDC().PutBack(pixels_);
  return true;
}

bool FaceLayer::RestorePart(HostObject& host, const Inputs& inputs, int x0, int y0, int x1,
                            int y1) const {
  if (!Holds(host, inputs)) return false;
  host.hDC().PutBack(pixels_, x0, y0, x1, y1);
  return true;
}

void FaceLayer::Keep(HostObject& host, const Inputs& inputs) {
  const Surface& s = host.surface();
  key_ = KeyOf(host, inputs);
  pixels_.width = s.Width();
  pixels_.height = s.Height();
  pixels_.pixels.assign(s.Pixels().begin(), s.Pixels().end());
  kept_ = true;
}

}  // namespace qbx
