// Values between the interfaces' types and the accessors' doubles, and the errors that
// cross the interfaces.
#pragma once

#include <oaidl.h>
#include <windows.h>

#include <string_view>

#include "common/Numeric.h"
#include "common/Variant.h"
#include "library/Interfaces.h"

namespace qbx::lib {

// The variant type that carries a value of type t (a colour as unsigned, an enumeration
// as a 32-bit integer), and the type of a value that crosses the control's boundary
// (a bag entry, an event argument). Every conversion below goes by type t, so that one
// table serves the interfaces, the property bags and the events.
VARTYPE VarTypeOf(Type t);
Type TypeOf(VarType t);

// The value of a VARIANT (by value or by reference) as a value of type t: S_OK, or
// DISP_E_TYPEMISMATCH when it does not convert, DISP_E_OVERFLOW when it does not fit.
// Integers round half to even; a colour also takes a 32-bit integer's bits.
HRESULT FromVariant(Type t, const VARIANT& v, double& out);
// A VARIANT of type t holding value.
void ToVariant(Type t, double value, VARIANT& out);

// The argument of a vtable get or put: a pointer to a value of type t.
double ReadPointer(Type t, const void* p);
void WritePointer(Type t, double value, void* p);

// The HRESULT of a control's error, with its IErrorInfo set for the caller.
HRESULT ReportError(const ControlError& e, const GUID& iid, std::string_view source);
// The same for any other failure: a message and an HRESULT.
HRESULT ReportFailure(HRESULT hr, const wchar_t* message, const GUID& iid, std::string_view source);
HRESULT ErrorResult(ErrorKind kind);

}  // namespace qbx::lib
