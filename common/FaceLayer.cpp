#include "common/FaceLayer.h"

namespace qbx {

FaceLayer::Key FaceLayer::KeyOf(const HostObject& host, const Inputs& inputs) {
  const Surface& s = host.surface();
  return {inputs, s.Width(), s.Height(), s.ScaleVersion()};
}

bool FaceLayer::Restore(HostObject& host, const Inputs& inputs) const {
  if (!kept_ || host.surface().Recording() || !(KeyOf(host, inputs) == key_)) return false;
  host.hDC().PutBack(pixels_);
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
