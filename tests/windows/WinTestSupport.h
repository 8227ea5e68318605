// What the Windows tests share: the library loaded from beside the test program, COM
// pointers, controls made through the class factory, event and notice sinks, an
// in-memory property bag as a container keeps one, and a message pump.
#pragma once

#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library/Interfaces.h"
#include "library/WinGuid.h"

namespace qbx::wintest {

template <class T>
class Com {
 public:
  Com() = default;
  explicit Com(T* p) : p_(p) {}
  Com(const Com& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  Com& operator=(const Com& o) {
    if (this != &o) {
      reset();
      p_ = o.p_;
      if (p_) p_->AddRef();
    }
    return *this;
  }
  ~Com() { reset(); }
  void reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  T** out() {
    reset();
    return &p_;
  }
  void** void_out() { return reinterpret_cast<void**>(out()); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  template <class U>
  Com<U> As(REFIID iid) const {
    Com<U> u;
    if (p_) p_->QueryInterface(iid, u.void_out());
    return u;
  }

 private:
  T* p_ = nullptr;
};

// The library under test, loaded once per test program from the program's own folder.
struct Library {
  HMODULE module = nullptr;
  HRESULT(STDAPICALLTYPE* get_class_object)(REFCLSID, REFIID, void**) = nullptr;
  HRESULT(STDAPICALLTYPE* can_unload_now)() = nullptr;
  std::wstring path;
};
const Library& TheLibrary();
std::wstring ProgramFolder();

// Runs COM for the test program's thread (apartment-threaded, as a container does).
class ComEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
};

// The classes that the library can create so far: those of the library's list of built
// classes.
bool IsBuilt(std::string_view name);

// A new object of the named class through DllGetClassObject and its factory.
Com<IDispatch> CreateControl(std::string_view name);

// Late-bound calls by DISPID.
HRESULT GetProperty(IDispatch* d, DISPID id, VARIANT& result);
HRESULT PutProperty(IDispatch* d, DISPID id, const VARIANT& value);
HRESULT PutPropertyByRef(IDispatch* d, DISPID id, VARIANT& target);
VARIANT I4(LONG v);
VARIANT R8(double v);
VARIANT Bool(bool v);

// Processes every message in the thread's queue, what that processing posts, and the
// paints that are then due; returns when the queue is empty. Timers that are not yet due
// are left for later.
void PumpPending();
// Pumps the thread's messages for ms milliseconds, or until done() answers true.
void PumpFor(DWORD ms);
bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms);

// An event sink: records every event with its arguments' values, and lets a test
// assign through the by-reference arguments.
class EventSink : public IDispatch {
 public:
  struct Call {
    DISPID id;
    std::vector<VARIANT> args;   // copies, in declaration order (by-reference resolved)
    std::vector<VARTYPE> types;  // as passed, VT_BYREF included
  };
  explicit EventSink(const GUID& iid) : iid_(iid) {}
  virtual ~EventSink();
  std::vector<Call> calls;
  // Runs inside each event, with the arguments in declaration order.
  std::function<void(DISPID id, std::vector<VARIANT*>& args)> handler;
  std::size_t Count(DISPID id) const;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO*, UINT*) override;

 private:
  GUID iid_;
  ULONG refs_ = 1;
};

class NoticeSink : public IPropertyNotifySink {
 public:
  virtual ~NoticeSink() = default;
  std::vector<DISPID> changed;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override {
    changed.push_back(id);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }

 private:
  ULONG refs_ = 1;
};

// Connects a sink to the control's connection point for iid; returns the cookie.
DWORD Connect(IDispatch* control, const GUID& iid, IUnknown* sink);
void Disconnect(IDispatch* control, const GUID& iid, DWORD cookie);

// A container's property bag in memory: entries in the order written.
class MemoryBag : public IPropertyBag {
 public:
  virtual ~MemoryBag();
  struct Entry {
    std::wstring key;
    VARIANT value;
  };
  std::vector<Entry> entries;
  void Put(const std::wstring& key, const VARIANT& v);
  const VARIANT* Find(const std::wstring& key) const;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Read(LPCOLESTR key, VARIANT* v, IErrorLog*) override;
  HRESULT STDMETHODCALLTYPE Write(LPCOLESTR key, VARIANT* v) override;

 private:
  ULONG refs_ = 1;
};

std::string Narrow(const std::wstring& s);

}  // namespace qbx::wintest
