// The four exports of the in-process server and the class factory behind
// DllGetClassObject.
#include <ole2.h>
#include <windows.h>

#include <new>

#include "library/Classes.h"
#include "library/ControlObject.h"
#include "library/Interfaces.h"
#include "library/Module.h"
#include "library/Registration.h"
#include "library/SimpleObject.h"
#include "library/WinGuid.h"

namespace qbx::lib {
namespace {

// Both members are references, not copies, so the class entry and the built class must outlive the
// factory. The inherited count starts at one, and that first reference belongs to the code that
// creates the factory.
class ClassFactory : public SimpleObject<IClassFactory> {
 public:
  ClassFactory(const ControlClass& cls, const BuiltClass& built) : cls_(cls), built_(built) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    ControlObject* object = nullptr;
    // No C++ exception may cross a COM call, so a throw during construction becomes an HRESULT
    // while *ppv stays null.
    try {
      object = new ControlObject(cls_, built_);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_UNEXPECTED;
    }
    HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
  }

  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    LockModule(lock != FALSE);
    return S_OK;
  }

 private:
  const ControlClass& cls_;
  const BuiltClass& built_;
};

}  // namespace
}  // namespace qbx::lib

extern "C" {

HRESULT STDAPICALLTYPE DllCanUnloadNow() { return qbx::lib::CanUnload() ? S_OK : S_FALSE; }

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  using namespace qbx::lib;
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  const ControlClass* cls = FindClass(FromIid(clsid));
  // An unknown clsid leaves cls null and skips the second lookup, so the one test of built covers
  // both failures before either pointer is dereferenced.
  const BuiltClass* built = cls ? FindBuiltClass(cls->name) : nullptr;
  if (!built) return CLASS_E_CLASSNOTAVAILABLE;
  ClassFactory* factory = new (std::nothrow) ClassFactory(*cls, *built);
  if (!factory) return E_OUTOFMEMORY;
  // On success the caller's reference comes from QueryInterface, and the Release drops the
  // creating one. If riid is unsupported, that Release takes the count from 1 to 0 and deletes the
  // factory.
  HRESULT hr = factory->QueryInterface(riid, ppv);
  factory->Release();
  return hr;
}

HRESULT STDAPICALLTYPE DllRegisterServer() { return qbx::lib::RegisterServer(); }

HRESULT STDAPICALLTYPE DllUnregisterServer() { return qbx::lib::UnregisterServer(); }

}  // extern "C"
