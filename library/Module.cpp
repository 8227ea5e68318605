/*
 * Keeps the module handle, which DllMain stores at process attach, and two atomic counts, objects
 * and locks, that must both be zero before CanUnload returns true.
 */
#include "library/Module.h"

#include <atomic>

namespace qbx::lib {
namespace {

HINSTANCE g_instance = nullptr;
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

}  // namespace

HINSTANCE ModuleInstance() { return g_instance; }

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(g_instance, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the path was cut off, so the buffer doubles, from
    // 260 to 520 characters and on.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void ObjectCreated() { ++g_objects; }
void ObjectDestroyed() { --g_objects; }
void LockModule(bool lock) {
  if (lock) {
    ++g_locks;
  } else if (g_locks > 0) {
    --g_locks;
  }
}
bool CanUnload() { return g_objects == 0 && g_locks == 0; }

}  // namespace qbx::lib

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    qbx::lib::g_instance = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
