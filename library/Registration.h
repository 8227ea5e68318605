// Self-registration: the type library and every class of the class table, together.
#pragma once

#include <windows.h>

namespace qbx::lib {

HRESULT RegisterServer();
HRESULT UnregisterServer();

}  // namespace qbx::lib
