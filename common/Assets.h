// The artwork that the library carries: pictures and cursors embedded at build time from
// the files below assets/, one folder per control.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qbx {

struct AssetEntry {
  std::string_view path;  // below assets/, e.g. "HorSliderVer01/ThumbSmall.bmp"
  const std::uint8_t* data;
  std::size_t size;
};

std::span<const AssetEntry> Assets();

// The bytes of the file at path below assets/; empty when there is none.
std::span<const std::uint8_t> FindAsset(std::string_view path);

// The bytes of the asset that the library must carry; throws std::runtime_error naming
// it when it is missing.
std::span<const std::uint8_t> RequireAsset(std::string_view path);

}  // namespace qbx
