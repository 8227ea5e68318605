// The enumerators of a control's connection points and of a point's connections.
#pragma once

#include <ocidl.h>
#include <windows.h>

#include <vector>

namespace qbx::lib {

// Each takes a snapshot of the items (adding its own references) and returns a new
// enumerator with one reference, or an error HRESULT.
HRESULT MakeConnectionsEnumerator(const std::vector<CONNECTDATA>& items, IEnumConnections** out);
HRESULT MakeConnectionPointsEnumerator(const std::vector<IConnectionPoint*>& items,
                                       IEnumConnectionPoints** out);

}  // namespace qbx::lib
