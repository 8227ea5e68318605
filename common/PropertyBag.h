// The container's property bag, and the conversions by which a control reads and
// writes its fields through it.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Variant.h"

namespace qbx {

// What a host offers the control for ReadProperties and WriteProperties.
class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  virtual std::optional<Variant> Find(std::string_view key) const = 0;
  virtual void Store(std::string_view key, const Variant& value) = 0;
};

// ReadProperty(key, default), converted to the field's type: integers round half to
// even and throw an overflow error when the value does not fit; a Boolean is true
// (-1) for any non-zero value.
std::int16_t ReadI2(const PropertyBag& bag, std::string_view key, std::int16_t def);
std::int32_t ReadI4(const PropertyBag& bag, std::string_view key, std::int32_t def);
double ReadR8(const PropertyBag& bag, std::string_view key, double def);
VBool ReadBool(const PropertyBag& bag, std::string_view key, VBool def);

// WriteProperty(key, value, default): stores the value with its type unless it equals
// the default as a number (2.0 equals 2). A Boolean is stored as -1 or 0, and that is
// what is compared with the default.
void WriteI2(PropertyBag& bag, std::string_view key, std::int16_t value, std::int16_t def);
void WriteI4(PropertyBag& bag, std::string_view key, std::int32_t value, std::int32_t def);
void WriteR8(PropertyBag& bag, std::string_view key, double value, double def);
void WriteBool(PropertyBag& bag, std::string_view key, VBool value, VBool def);

// A property bag in memory that keeps its entries in the order they were first stored.
// It reads and writes a small text form, one entry a line:
//
//   # comment
//   Value = I4 50
//   Speed = R8 2.5
//   Enabled = Bool -1
//
// An R8 is written in the shortest decimal form that reads back to the same bits; a NaN
// as nan:0x<16 hex digits> with its bits.
class MemoryPropertyBag : public PropertyBag {
 public:
  std::optional<Variant> Find(std::string_view key) const override;
  void Store(std::string_view key, const Variant& value) override;

  const std::vector<std::pair<std::string, Variant>>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

  std::string ToText() const;
  // Parses the text form; a malformed line throws BagFormatError naming the line, and
  // then nothing is loaded.
  static MemoryPropertyBag FromText(std::string_view text);

  // The text form in a file. Load throws BagFormatError for a malformed file (its
  // message names the file and the line) and std::runtime_error when the file cannot be
  // read; Save returns false when the file cannot be written.
  static MemoryPropertyBag Load(const std::string& path);
  bool Save(const std::string& path) const;

 private:
  std::vector<std::pair<std::string, Variant>> entries_;
};

class BagFormatError : public std::runtime_error {
 public:
  BagFormatError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
  BagFormatError(const std::string& file, const BagFormatError& inner)
      : std::runtime_error(file + ": " + inner.what()), line_(inner.line()) {}
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace qbx
