/*
 * Moves a control's fields in and out of a property bag, and a bag in and out of text. Numbers
 * travel as a double beside a type tag, and the typed readers and writers convert at the edge.
 * Since writers leave out a value equal to its default, reading it back needs the same default. In
 * text form, FormatValue and ParseNumber are counterparts: a change to what one writes must be
 * matched in what the other accepts.
 */
#include "common/PropertyBag.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "common/Numeric.h"

namespace qbx {

std::int16_t ReadI2(const PropertyBag& bag, std::string_view key, std::int16_t def) {
  const auto v = bag.Find(key);
  return v ? RoundToInt16(v->value) : def;
}

std::int32_t ReadI4(const PropertyBag& bag, std::string_view key, std::int32_t def) {
  const auto v = bag.Find(key);
  return v ? RoundToInt32(v->value) : def;
}

double ReadR8(const PropertyBag& bag, std::string_view key, double def) {
  const auto v = bag.Find(key);
  return v ? v->value : def;
}

VBool ReadBool(const PropertyBag& bag, std::string_view key, VBool def) {
  const auto v = bag.Find(key);
  if (!v) return def;
  return ToVBool(v->value != 0);  // NaN counts as non-zero
}

void WriteI2(PropertyBag& bag, std::string_view key, std::int16_t value, std::int16_t def) {
  if (value != def) bag.Store(key, Variant::I2(value));
}

void WriteI4(PropertyBag& bag, std::string_view key, std::int32_t value, std::int32_t def) {
  if (value != def) bag.Store(key, Variant::I4(value));
}

void WriteR8(PropertyBag& bag, std::string_view key, double value, double def) {
  if (value != def) bag.Store(key, Variant::R8(value));  // a NaN never equals its default
}

void WriteBool(PropertyBag& bag, std::string_view key, VBool value, VBool def) {
  // Compared as stored: any non-zero value is True (-1).
  const Variant stored = Variant::Bool(value);
  if (stored.value != def) bag.Store(key, stored);
}

std::optional<Variant> MemoryPropertyBag::Find(std::string_view key) const {
  for (const auto& [k, v] : entries_) {
    if (k == key) return v;
  }
  return std::nullopt;
}

void MemoryPropertyBag::Store(std::string_view key, const Variant& value) {
  for (auto& [k, v] : entries_) {
    if (k == key) {
      // Overwriting in place keeps the entry's position, and so the order of lines in ToText.
      v = value;
      return;
    }
  }
  entries_.emplace_back(std::string(key), value);
}

namespace {

std::string FormatValue(const Variant& v) {
  char buf[64];
  if (v.type == VarType::R8 || v.type == VarType::R4) {
    // The bits are written out because a plain nan would lose its sign and payload.
    if (std::isnan(v.value)) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, &v.value, sizeof bits);
      char hex[32];
      auto [end, ec] = std::to_chars(hex, hex + sizeof hex, bits, 16);
      std::string digits(hex, end);
      return "nan:0x" + std::string(16 - digits.size(), '0') + digits;
    }
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.value);
    return std::string(buf, end);
  }
  // The integer route matters: as a double, 100000 would print as 1e+05, which ParseNumber refuses
  // for a whole type.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(v.value));
  return std::string(buf, end);
}

std::string_view Trim(std::string_view s) {
  // The carriage return counts as space so that files with CRLF line ends read the same.
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool ValidKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<VarType> ParseType(std::string_view s) {
  // Matching against VarTypeName keeps reading and writing on one spelling; a type missing from
  // this list cannot be read back.
  for (VarType t : {VarType::I2, VarType::I4, VarType::R4, VarType::R8, VarType::Bool}) {
    if (s == VarTypeName(t)) return t;
  }
  return std::nullopt;
}

double ParseNumber(int line, VarType type, std::string_view s) {
  if (type == VarType::R8 || type == VarType::R4) {
    if (s.substr(0, 6) == "nan:0x") {
      const std::string_view hex = s.substr(6);
      std::uint64_t bits = 0;
      auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
      double d = 0;
      std::memcpy(&d, &bits, sizeof d);
      // Exactly 16 digits that form a NaN are required, so 3ff0000000000000, the bits of 1.0, is
      // refused.
      if (ec != std::errc() || p != hex.data() + hex.size() || hex.size() != 16 || !std::isnan(d)) {
        throw BagFormatError(line, "malformed NaN '" + std::string(s) + "'");
      }
      return d;
    }
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The end pointer catches trailing characters, as in 2.5x. from_chars itself accepts the word
    // nan, which is refused here because NaNs must come with their bits; inf passes.
    if (ec != std::errc() || p != s.data() + s.size() || std::isnan(d)) {
      throw BagFormatError(line, "malformed number '" + std::string(s) + "'");
    }
    // An R4 must survive the trip through float: 0.5 does, 0.1 does not. A float 0.1 is written by
    // FormatValue as 0.10000000149011612, which passes.
    if (type == VarType::R4 && std::isfinite(d) &&
        static_cast<double>(static_cast<float>(d)) != d) {
      throw BagFormatError(line, "value '" + std::string(s) + "' is not a 32-bit float");
    }
    return d;
  }
  std::int64_t n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || p != s.data() + s.size()) {
    throw BagFormatError(line, "malformed whole number '" + std::string(s) + "'");
  }
  const auto [lo, hi] = [type]() -> std::pair<std::int64_t, std::int64_t> {
    switch (type) {
      case VarType::I2:
        return {-32768, 32767};
      case VarType::Bool:
        // Stricter than ReadBool: a Bool line holding 1 is out of range here.
        return {-1, 0};
      default:
        return {-2147483648LL, 2147483647LL};
    }
  }();
  if (n < lo || n > hi) {
    throw BagFormatError(
        line, "value " + std::string(s) + " is out of range for " + std::string(VarTypeName(type)));
  }
  return static_cast<double>(n);
}

}  // namespace

std::string MemoryPropertyBag::ToText() const {
  std::string out;
  for (const auto& [k, v] : entries_) {
    out += k;
    out += " = ";
    out += VarTypeName(v.type);
    out += ' ';
    out += FormatValue(v);
    out += '\n';
  }
  return out;
}

MemoryPropertyBag MemoryPropertyBag::FromText(std::string_view text) {
  MemoryPropertyBag bag;
  // The keys read so far, as views into text, so that a repeated key is found at once
  // however long the bag is.
  std::unordered_set<std::string_view> keys;
  int line_no = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so the number in an error matches the file.
    ++line_no;
    const auto nl = text.find('\n');
    std::string_view line = Trim(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (line.empty() || line.front() == '#') continue;

    const auto eq = line.find('=');
    if (eq == std::string_view::npos) throw BagFormatError(line_no, "expected 'key = TYPE value'");
    const std::string_view key = Trim(line.substr(0, eq));
    if (!ValidKey(key)) throw BagFormatError(line_no, "invalid key '" + std::string(key) + "'");
    if (!keys.insert(key).second)
      throw BagFormatError(line_no, "key '" + std::string(key) + "' repeated");

    const std::string_view rest = Trim(line.substr(eq + 1));
    // The rest is already trimmed, so a blank inside it guarantees text after the type; a lone I4
    // is refused here.
    const auto sp = rest.find_first_of(" \t");
    if (sp == std::string_view::npos) throw BagFormatError(line_no, "expected 'TYPE value'");
    const std::string_view type_name = rest.substr(0, sp);
    const auto type = ParseType(type_name);
    if (!type) throw BagFormatError(line_no, "unknown type '" + std::string(type_name) + "'");
    const double value = ParseNumber(line_no, *type, Trim(rest.substr(sp)));
    // Appended directly, not through Store: the key is known to be new, which spares a search of
    // the entries for each line.
    bag.entries_.emplace_back(std::string(key), Variant{*type, value});
  }
  return bag;
}

}  // namespace qbx

namespace qbx {

MemoryPropertyBag MemoryPropertyBag::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return FromText(text.str());
  } catch (const BagFormatError& e) {
    throw BagFormatError(path, e);
  }
}

bool MemoryPropertyBag::Save(const std::string& path) const {
  // Opening truncates, so the old contents are gone even if the writing then fails.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ToText();
  // Buffered output may fail only when flushed, so the state is tested after that. A failed open
  // also ends here as false, since writing to a failed stream does nothing.
  return static_cast<bool>(out.flush());
}

}  // namespace qbx
