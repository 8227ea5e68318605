/*
 * Finds embedded files by scanning the asset table for an exact path, and returns views, not
 * copies.
 */
#include "common/Assets.h"

#include <stdexcept>
#include <string>

namespace qbx {

std::span<const std::uint8_t> FindAsset(std::string_view path) {
  for (const AssetEntry& e : Assets()) {
    if (e.path == path) return {e.data, e.size};
  }
  return {};
}

std::span<const std::uint8_t> RequireAsset(std::string_view path) {
  auto bytes = FindAsset(path);
  // An entry of size zero also throws.
  if (bytes.empty()) throw std::runtime_error("missing asset " + std::string(path));
  return bytes;
}

}  // namespace qbx
