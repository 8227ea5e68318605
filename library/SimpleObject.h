// A COM object with one interface besides IUnknown: its reference count, and its place
// among the library's live objects (DllCanUnloadNow waits for it).
#pragma once

#include <unknwn.h>
#include <windows.h>

#include "library/Module.h"

namespace qbx::lib {

template <class I>
class SimpleObject : public I {
 public:
  SimpleObject() { ObjectCreated(); }
  virtual ~SimpleObject() { ObjectDestroyed(); }
  SimpleObject(const SimpleObject&) = delete;
  SimpleObject& operator=(const SimpleObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == __uuidof(I)) {
      *ppv = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

 private:
  LONG refs_ = 1;
};

}  // namespace qbx::lib
