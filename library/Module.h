// The DLL itself: its instance and path, and the counts that decide whether it may be
// unloaded (live objects of the library and class-factory locks).
#pragma once

#include <windows.h>

#include <string>

namespace qbx::lib {

HINSTANCE ModuleInstance();
std::wstring ModulePath();

void ObjectCreated();
void ObjectDestroyed();
void LockModule(bool lock);
bool CanUnload();

}  // namespace qbx::lib
