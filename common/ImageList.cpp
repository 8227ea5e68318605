/*
 * Turns BMP bytes into pictures and gathers them in lists whose entries share one size.
 * LoadImageList passes each asset through AddBmp, which decodes it and hands it to Add, where the
 * size is checked and the list's mask goes to the new entry. Lookup counts from 1 over a vector
 * that counts from 0.
 */
#include "common/ImageList.h"

#include <stdexcept>
#include <string>

#include "common/Assets.h"
#include "common/Numeric.h"
#include "common/StbImage.h"

namespace qbx {

void ImageList::Add(qbx::Picture picture) {
  // The first picture sets the size for the list; an empty list takes any.
  if (!images_.empty() && (picture.width != images_.front().Picture().width ||
                           picture.height != images_.front().Picture().height)) {
    throw std::runtime_error("image list pictures must all have one size");
  }
  images_.emplace_back(std::move(picture), mask_);
}

void ImageList::AddBmp(std::span<const std::uint8_t> bmp) { Add(DecodeBmp(bmp)); }

const ListImage& ImageList::ListImages(std::int32_t i) const {
  if (i < 1 || i > Count()) {
    throw ControlError(ErrorKind::InvalidPictureIndex,
                       "invalid picture index " + std::to_string(i));
  }
  return images_[static_cast<std::size_t>(i - 1)];
}

Picture DecodeBmp(std::span<const std::uint8_t> bmp) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data =
      stbi_load_from_memory(bmp.data(), static_cast<int>(bmp.size()), &w, &h, &channels, 3);
  if (data == nullptr)
    throw std::runtime_error("not a picture: " + std::string(stbi_failure_reason()));
  Picture pic;
  pic.width = w;
  pic.height = h;
  pic.pixels.resize(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < pic.pixels.size(); ++i) {
    const unsigned char* p = data + 3 * i;
    // Three channels were requested, so the step is three bytes: FF 80 00 becomes 0xFF8000.
    pic.pixels[i] = (Pixel{p[0]} << 16) | (Pixel{p[1]} << 8) | Pixel{p[2]};
  }
  stbi_image_free(data);
  return pic;
}

ImageList LoadImageList(OLE_COLOR mask, std::initializer_list<std::string_view> paths) {
  ImageList list(mask);
  for (std::string_view path : paths) list.AddBmp(RequireAsset(path));
  return list;
}

}  // namespace qbx
