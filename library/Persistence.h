// The property bags and streams behind a control object's persistence: the container's
// IPropertyBag as a PropertyBag, the recording of what a trial load finds, a host for
// that trial, and the stream form of a control's properties.
#pragma once

#include <ocidl.h>
#include <windows.h>

#include <cstdint>
#include <stdexcept>

#include "common/Host.h"
#include "common/PropertyBag.h"

namespace qbx::lib {

// Thrown when the container's bag holds a value that is not a number or a Boolean, or
// refuses a write; the bag keeps the HRESULT.
struct BagValueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ContainerBag : public PropertyBag {
 public:
  ContainerBag(IPropertyBag& bag, IErrorLog* log) : bag_(bag), log_(log) {}
  std::optional<Variant> Find(std::string_view key) const override;
  void Store(std::string_view key, const Variant& value) override;
  HRESULT failure() const { return failure_; }

 private:
  IPropertyBag& bag_;
  IErrorLog* log_;
  mutable HRESULT failure_ = S_OK;
};

// Reads through to another bag and keeps a copy of every value found.
class RecordingBag : public PropertyBag {
 public:
  RecordingBag(const PropertyBag& source, MemoryPropertyBag& found)
      : source_(source), found_(found) {}
  std::optional<Variant> Find(std::string_view key) const override;
  void Store(std::string_view, const Variant&) override {}

 private:
  const PropertyBag& source_;
  MemoryPropertyBag& found_;
};

// A host object that goes nowhere: no events, notices or timer ticks.
class ScratchHost : public HostObject {
 protected:
  void OnRaiseEvent(int, std::span<const EventArg>) override {}
  void OnPropertyChanged(std::string_view) override {}
  void OnTimerChanged(Timer&) override {}
  void OnTimerDestroyed(Timer&) override {}
};

// The stream form: the signature "QBXP", a 32-bit version (1), a 32-bit byte count,
// then the property bag's text form in that many bytes.
HRESULT ReadStream(IStream& stream, MemoryPropertyBag& bag);
HRESULT WriteStream(IStream& stream, const MemoryPropertyBag& bag);
std::uint64_t StreamSize(const MemoryPropertyBag& bag);

}  // namespace qbx::lib
