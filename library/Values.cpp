/*
 * Moves values between VARIANTs, raw typed pointers and the double used as the common form in
 * between, and turns control errors into HRESULTs with error information. A double holds every
 * 16-bit and 32-bit integer exactly, so integers and colours survive the trip. VarTypeOf picks the
 * variant type for both VARIANT directions, while the pointer functions choose the storage width
 * from the same Type.
 */
#include "library/Values.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace qbx::lib {
namespace {

// A VARIANT by reference (also a VARIANT inside a VARIANT) as the VARIANT it refers to.
HRESULT Dereference(const VARIANT& v, VARIANT& out) {
  // VariantCopyInd clears its destination first, so out must already be a valid VARIANT.
  VariantInit(&out);
  return VariantCopyInd(&out, const_cast<VARIANT*>(&v));
}

// Each char becomes one wchar_t with no code page applied, which suits ASCII text.
std::wstring Wide(std::string_view s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

VARTYPE VarTypeOf(Type t) {
  switch (t) {
    case Type::Bool:
      return VT_BOOL;
    case Type::I2:
      return VT_I2;
    case Type::R4:
      return VT_R4;
    case Type::R8:
      return VT_R8;
    case Type::Color:
      return VT_UI4;
    default:
      return VT_I4;  // I4 and the enumerations
  }
}

Type TypeOf(VarType t) {
  switch (t) {
    case VarType::I2:
      return Type::I2;
    case VarType::R4:
      return Type::R4;
    case VarType::R8:
      return Type::R8;
    case VarType::Bool:
      return Type::Bool;
    case VarType::I4:
      break;
  }
  return Type::I4;
}

HRESULT FromVariant(Type t, const VARIANT& in, double& out) {
  VARIANT v;
  HRESULT hr = Dereference(in, v);
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  // A colour given as a signed 32-bit integer keeps its bits (0x8000000F is negative).
  if (t == Type::Color && V_VT(&v) == VT_I4) {
    // The cast to unsigned comes before the widening: 0x8000000F is -2147483633 as a LONG and
    // becomes 2147483663. The general conversion to VT_UI4 would reject the negative number as an
    // overflow.
    out = static_cast<double>(static_cast<std::uint32_t>(V_I4(&v)));
    VariantClear(&v);
    return S_OK;
  }
  VARIANT c;
  VariantInit(&c);
  // The invariant locale makes a string such as "1.5" convert alike under any user's regional
  // settings.
  hr = VariantChangeTypeEx(&c, &v, LOCALE_INVARIANT, 0, VarTypeOf(t));
  VariantClear(&v);
  // Overflow stays distinct, as for 40000 asked for as I2; other failures merge into a type
  // mismatch.
  if (hr == DISP_E_OVERFLOW) return hr;
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  switch (V_VT(&c)) {
    case VT_BOOL:
      // True is -1, the numeric value of VARIANT_TRUE, so WritePointer can store it with a plain
      // cast.
      out = V_BOOL(&c) != 0 ? -1.0 : 0.0;
      break;
    case VT_I2:
      out = V_I2(&c);
      break;
    case VT_I4:
      out = V_I4(&c);
      break;
    case VT_UI4:
      out = V_UI4(&c);
      break;
    case VT_R4:
      out = V_R4(&c);
      break;
    case VT_R8:
      out = V_R8(&c);
      break;
    default:
      VariantClear(&c);
      return DISP_E_TYPEMISMATCH;
  }
  VariantClear(&c);
  return S_OK;
}

// Overwrites out without clearing it, so out must not own a string or an interface. The integer
// casts drop any fraction (2.7 gives 2) and need a value within the target's range.
void ToVariant(Type t, double value, VARIANT& out) {
  VariantInit(&out);
  V_VT(&out) = VarTypeOf(t);
  switch (V_VT(&out)) {
    case VT_BOOL:
      V_BOOL(&out) = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_I2:
      V_I2(&out) = static_cast<SHORT>(value);
      break;
    case VT_UI4:
      V_UI4(&out) = static_cast<ULONG>(value);
      break;
    case VT_R4:
      V_R4(&out) = static_cast<float>(value);
      break;
    case VT_R8:
      V_R8(&out) = value;
      break;
    default:
      V_I4(&out) = static_cast<LONG>(value);
      break;
  }
}

// The pointer is not checked: it must be non-null and refer to storage of t's width, 2 bytes for
// Bool and I2, 8 for R8 and 4 for the rest.
double ReadPointer(Type t, const void* p) {
  switch (t) {
    case Type::Bool:
      return *static_cast<const VARIANT_BOOL*>(p);
    case Type::I2:
      return *static_cast<const SHORT*>(p);
    case Type::R4:
      return *static_cast<const float*>(p);
    case Type::R8:
      return *static_cast<const double*>(p);
    case Type::Color:
      return *static_cast<const std::uint32_t*>(p);
    default:
      return *static_cast<const LONG*>(p);
  }
}

void WritePointer(Type t, double value, void* p) {
  switch (t) {
    // Unlike ToVariant, this does not normalise: the value is expected to be -1 or 0 already, as
    // FromVariant delivers it.
    case Type::Bool:
      *static_cast<VARIANT_BOOL*>(p) = static_cast<VARIANT_BOOL>(value);
      break;
    case Type::I2:
      *static_cast<SHORT*>(p) = static_cast<SHORT>(value);
      break;
    case Type::R4:
      *static_cast<float*>(p) = static_cast<float>(value);
      break;
    case Type::R8:
      *static_cast<double*>(p) = value;
      break;
    case Type::Color:
      *static_cast<std::uint32_t*>(p) = static_cast<std::uint32_t>(value);
      break;
    default:
      *static_cast<LONG*>(p) = static_cast<LONG>(value);
      break;
  }
}

// The low word holds the error number under the control facility, so 0x800A000B carries 11.
HRESULT ErrorResult(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Overflow:
      return static_cast<HRESULT>(0x800A0006);
    case ErrorKind::DivisionByZero:
      return static_cast<HRESULT>(0x800A000B);
    case ErrorKind::InvalidPictureIndex:
      return static_cast<HRESULT>(0x800A0009);
    case ErrorKind::InvalidCall:
      return static_cast<HRESULT>(0x800A0005);
    case ErrorKind::OutOfMemory:
      return E_OUTOFMEMORY;
  }
  return E_FAIL;
}

HRESULT ReportFailure(HRESULT hr, const wchar_t* message, const GUID& iid,
                      std::string_view source) {
  ICreateErrorInfo* create = nullptr;
  // Error information is best effort: if it cannot be created, the caller still gets hr unchanged.
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    const std::wstring src = Wide(source);
    create->SetGUID(iid);
    create->SetSource(const_cast<LPOLESTR>(src.c_str()));
    create->SetDescription(const_cast<LPOLESTR>(message));
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
      // SetErrorInfo keeps its own reference for the calling thread, so both local references are
      // released afterwards.
      SetErrorInfo(0, info);
      info->Release();
    }
    create->Release();
  }
  return hr;
}

HRESULT ReportError(const ControlError& e, const GUID& iid, std::string_view source) {
  const std::string what = e.what();
  const std::wstring message(what.begin(), what.end());
  return ReportFailure(ErrorResult(e.kind()), message.c_str(), iid, source);
}

}  // namespace qbx::lib
