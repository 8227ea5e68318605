// An image list: pictures of one size with one mask colour, numbered from 1.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "common/Picture.h"
#include "common/Surface.h"
#include "common/Types.h"

namespace qbx {

class ListImage {
 public:
  explicit ListImage(qbx::Picture picture, Pixel mask)
      : picture_(std::move(picture)), mask_(mask), runs_(FindOpaqueRuns(picture_, mask)) {}

  const qbx::Picture& Picture() const { return picture_; }

  // Paints the picture with its top-left corner at (x, y) in the surface's current
  // coordinates: style 0 every pixel, style 1 (any non-zero style) all but the pixels of
  // the list's mask colour.
  void Draw(Surface& hdc, double x, double y, int style) const {
    hdc.DrawPicture(picture_, x, y, style != 0, mask_, &runs_);
  }

 private:
  qbx::Picture picture_;
  Pixel mask_;
  OpaqueRuns runs_;  // of picture_ against mask_
};

class ImageList {
 public:
  // mask is an RGB colour (red in the low byte).
  explicit ImageList(OLE_COLOR mask) : mask_(PixelFromRgb(mask & 0xFFFFFF)) {}

  // Adds a picture decoded from a BMP file's bytes; throws std::runtime_error when the
  // bytes are no picture or its size differs from the pictures already held.
  void AddBmp(std::span<const std::uint8_t> bmp);
  void Add(qbx::Picture picture);

  // The i-th picture, i from 1; outside 1..Count() an invalid-picture-index error.
  const ListImage& ListImages(std::int32_t i) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(images_.size()); }
  Pixel Mask() const { return mask_; }

 private:
  Pixel mask_;
  std::vector<ListImage> images_;
};

// A list of the pictures in the BMP files at these paths below assets/, with one mask.
ImageList LoadImageList(OLE_COLOR mask, std::initializer_list<std::string_view> paths);

// Decodes a BMP file's bytes into a picture; throws std::runtime_error when it cannot.
Picture DecodeBmp(std::span<const std::uint8_t> bmp);

}  // namespace qbx
