// The description's GUIDs as the platform's GUID structure, and back.
#pragma once

#include <windows.h>

#include <cstring>

#include "library/Interfaces.h"

namespace qbx::lib {

inline GUID ToIid(const Guid& g) {
  GUID w;
  w.Data1 = g.data1;
  w.Data2 = g.data2;
  w.Data3 = g.data3;
  std::memcpy(w.Data4, g.data4, sizeof w.Data4);
  return w;
}

inline Guid FromIid(const GUID& w) {
  Guid g;
  g.data1 = w.Data1;
  g.data2 = w.Data2;
  g.data3 = w.Data3;
  std::memcpy(g.data4, w.Data4, sizeof g.data4);
  return g;
}

}  // namespace qbx::lib
