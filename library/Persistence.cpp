/*
 * Moves a control's properties between a PropertyBag and two outside forms, the container's
 * IPropertyBag and a byte stream. ContainerBag converts each value on the way and sets failure_
 * before it throws, so a caller that catches BagValueError still has an HRESULT to return.
 * RecordingBag copies what a load finds into a memory bag. The stream functions put a 12-byte
 * header before the bag's text, and reading checks it before using the byte count.
 */
#include "library/Persistence.h"

#include <cstring>
#include <string>

#include "library/Values.h"

namespace qbx::lib {
namespace {

constexpr char kSignature[4] = {'Q', 'B', 'X', 'P'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kMaxTextBytes = 1 << 20;  // far more than any control writes
constexpr std::size_t kHeaderBytes = 12;

// Each char becomes one wchar_t without decoding, so keys must be plain ASCII.
std::wstring Wide(std::string_view s) { return std::wstring(s.begin(), s.end()); }

// A container value as a bag value: numbers and Booleans as they are, and text that
// reads as a number or a Boolean (as text-based bags keep their values). Anything
// else is a value of the wrong type.
std::optional<Variant> FromContainer(const VARIANT& v) {
  switch (V_VT(&v)) {
    case VT_EMPTY:
      return std::nullopt;
    case VT_I2:
      return Variant::I2(V_I2(&v));
    case VT_I4:
      return Variant::I4(V_I4(&v));
    case VT_INT:
      return Variant::I4(V_INT(&v));
    case VT_I1:
      return Variant::I4(V_I1(&v));
    case VT_UI1:
      return Variant::I4(V_UI1(&v));
    case VT_UI2:
      return Variant::I4(V_UI2(&v));
    // Unsigned 32-bit values become R8 because the upper half, such as 4294967295, does not fit
    // I4; a double holds them exactly.
    case VT_UI4:
      return Variant::R8(V_UI4(&v));
    case VT_UINT:
      return Variant::R8(V_UINT(&v));
    case VT_R4:
      return Variant{VarType::R4, V_R4(&v)};
    case VT_R8:
      return Variant::R8(V_R8(&v));
    case VT_BOOL:
      return Variant::Bool(V_BOOL(&v));
    default:
      break;
  }
  VARIANT c;
  VariantInit(&c);
  // The number is tried first: the text "12" becomes R8 12, while "True" fails here and is read as
  // a Boolean below. The invariant locale keeps the decimal point independent of user settings.
  if (SUCCEEDED(VariantChangeTypeEx(&c, const_cast<VARIANT*>(&v), LOCALE_INVARIANT, 0, VT_R8)))
    return Variant::R8(V_R8(&c));
  if (V_VT(&v) == VT_BSTR &&
      SUCCEEDED(VariantChangeTypeEx(&c, const_cast<VARIANT*>(&v), LOCALE_INVARIANT, 0, VT_BOOL)))
    return Variant::Bool(V_BOOL(&c));
  throw BagValueError("a property value of the wrong type");
}

// Read may deliver fewer bytes than asked, so the loop runs until the count is met; a stream that
// ends early is invalid data.
HRESULT ReadExactly(IStream& stream, void* buffer, ULONG bytes) {
  auto* p = static_cast<std::uint8_t*>(buffer);
  while (bytes > 0) {
    ULONG got = 0;
    HRESULT hr = stream.Read(p, bytes, &got);
    if (FAILED(hr)) return hr;
    if (got == 0 || got > bytes) return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    p += got;
    bytes -= got;
  }
  return S_OK;
}

HRESULT WriteExactly(IStream& stream, const void* buffer, ULONG bytes) {
  ULONG written = 0;
  HRESULT hr = stream.Write(buffer, bytes, &written);
  if (FAILED(hr)) return hr;
  return written == bytes ? S_OK : STG_E_MEDIUMFULL;
}

}  // namespace

std::optional<Variant> ContainerBag::Find(std::string_view key) const {
  const std::wstring name = Wide(key);
  VARIANT v;
  VariantInit(&v);
  // A bag that does not hold the key fails the read: the control takes its default.
  if (FAILED(bag_.Read(name.c_str(), &v, log_))) return std::nullopt;
  VARIANT value;
  VariantInit(&value);
  // Follows a by-reference VARIANT to its value, since the cases in FromContainer match direct
  // types only.
  HRESULT hr = VariantCopyInd(&value, &v);
  VariantClear(&v);
  if (FAILED(hr)) {
    failure_ = DISP_E_TYPEMISMATCH;
    throw BagValueError("a property value that cannot be read");
  }
  try {
    std::optional<Variant> result = FromContainer(value);
    VariantClear(&value);
    return result;
  } catch (const BagValueError&) {
    VariantClear(&value);
    failure_ = DISP_E_TYPEMISMATCH;
    throw;
  }
}

void ContainerBag::Store(std::string_view key, const Variant& value) {
  const std::wstring name = Wide(key);
  VARIANT v;
  VariantInit(&v);
  ToVariant(TypeOf(value.type), value.value, v);
  HRESULT hr = bag_.Write(name.c_str(), &v);
  if (FAILED(hr)) {
    failure_ = hr;
    throw BagValueError("the container's bag refused a value");
  }
}

std::optional<Variant> RecordingBag::Find(std::string_view key) const {
  std::optional<Variant> v = source_.Find(key);
  // A missing key is not recorded, and an exception from the source passes through before anything
  // is stored.
  if (v) found_.Store(key, *v);
  return v;
}

HRESULT ReadStream(IStream& stream, MemoryPropertyBag& bag) {
  std::uint8_t header[kHeaderBytes];
  HRESULT hr = ReadExactly(stream, header, sizeof header);
  if (FAILED(hr)) return hr;
  std::uint32_t version = 0, count = 0;
  std::memcpy(&version, header + 4, 4);
  std::memcpy(&count, header + 8, 4);
  // The cap of 1048576 bytes is checked before the text is allocated, so a damaged count cannot
  // demand gigabytes.
  if (std::memcmp(header, kSignature, 4) != 0 || version != kVersion || count > kMaxTextBytes)
    return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  std::string text(count, '\0');
  if (count > 0) {
    hr = ReadExactly(stream, text.data(), count);
    if (FAILED(hr)) return hr;
  }
  try {
    // The bag is assigned only once the text has parsed, so a malformed text leaves it unchanged.
    bag = MemoryPropertyBag::FromText(text);
  } catch (const BagFormatError&) {
    return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  }
  return S_OK;
}

HRESULT WriteStream(IStream& stream, const MemoryPropertyBag& bag) {
  const std::string text = bag.ToText();
  // Tested before the first write, so an oversized bag leaves the stream untouched.
  if (text.size() > kMaxTextBytes) return E_UNEXPECTED;
  std::uint8_t header[kHeaderBytes];
  const auto count = static_cast<std::uint32_t>(text.size());
  std::memcpy(header, kSignature, 4);
  std::memcpy(header + 4, &kVersion, 4);
  std::memcpy(header + 8, &count, 4);
  HRESULT hr = WriteExactly(stream, header, sizeof header);
  if (FAILED(hr)) return hr;
  return count > 0 ? WriteExactly(stream, text.data(), count) : S_OK;
}

std::uint64_t StreamSize(const MemoryPropertyBag& bag) {
  return kHeaderBytes + bag.ToText().size();
}

}  // namespace qbx::lib
