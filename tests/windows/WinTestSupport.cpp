/*
 * Drives the controls of a DLL through COM for the Windows tests and records what they send back.
 * The first call to TheLibrary loads the DLL; CreateControl then gets objects from its class
 * factory, and the property helpers reach them by DISPID. Connect attaches a sink, whose Invoke
 * copies each event into calls, while the pump functions keep the thread's messages moving.
 * ComEnvironment has to initialise OLE on the thread before controls are made.
 */
#include "tests/windows/WinTestSupport.h"

#include <cstdio>
#include <cstdlib>

#include "library/Classes.h"

namespace qbx::wintest {

std::string Narrow(const std::wstring& s) {
  std::string out;
  for (wchar_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

std::wstring ProgramFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  std::wstring path = buffer;
  // The separator stays in the result, so a file name can be appended directly.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// The static local runs the loader once, on the first call; if the DLL does not load, the whole
// test program ends with exit code 1.
const Library& TheLibrary() {
  static const Library lib = [] {
    Library l;
    l.path = ProgramFolder() + L"Quorbelantix.dll";
    l.module = LoadLibraryW(l.path.c_str());
    if (!l.module) {
      std::fprintf(stderr, "cannot load %s\n", Narrow(l.path).c_str());
      std::exit(1);
    }
    l.get_class_object = reinterpret_cast<decltype(l.get_class_object)>(
        reinterpret_cast<void*>(GetProcAddress(l.module, "DllGetClassObject")));
    l.can_unload_now = reinterpret_cast<decltype(l.can_unload_now)>(
        reinterpret_cast<void*>(GetProcAddress(l.module, "DllCanUnloadNow")));
    return l;
  }();
  return lib;
}

void ComEnvironment::SetUp() { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
void ComEnvironment::TearDown() { OleUninitialize(); }

bool IsBuilt(std::string_view name) { return lib::FindBuiltClass(name) != nullptr; }

// Failure shows only as an empty pointer, so callers test the result before using it.
Com<IDispatch> CreateControl(std::string_view name) {
  const lib::ControlClass* cls = lib::FindClass(name);
  Com<IDispatch> d;
  if (!cls) return d;
  Com<IClassFactory> factory;
  const CLSID clsid = lib::ToIid(cls->clsid);
  if (FAILED(TheLibrary().get_class_object(clsid, IID_IClassFactory, factory.void_out()))) return d;
  factory->CreateInstance(nullptr, IID_IDispatch, d.void_out());
  return d;
}

HRESULT GetProperty(IDispatch* d, DISPID id, VARIANT& result) {
  // Overwrites result without freeing it, so pass a variant that owns nothing and clear it
  // afterwards.
  VariantInit(&result);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                   nullptr);
}

HRESULT PutProperty(IDispatch* d, DISPID id, const VARIANT& value) {
  // A shallow copy: any string or object still belongs to the caller, so arg is not cleared here.
  VARIANT arg = value;
  // Automation expects the new value of a property put to be a named argument with this DISPID.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS p{&arg, &named, 1, 1};
  return d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &p, nullptr, nullptr,
                   nullptr);
}

HRESULT PutPropertyByRef(IDispatch* d, DISPID id, VARIANT& target) {
  VARIANT arg;
  VariantInit(&arg);
  V_VT(&arg) = static_cast<VARTYPE>(V_VT(&target) | VT_BYREF);
  // The value members of a VARIANT's union share one address, so this pointer serves types other
  // than LONG too; a VT_I4 target (3) is passed as 0x4003.
  V_BYREF(&arg) = &target.lVal;
  return PutProperty(d, id, arg);
}

VARIANT I4(LONG v) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_I4;
  V_I4(&x) = v;
  return x;
}
VARIANT R8(double v) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_R8;
  V_R8(&x) = v;
  return x;
}
VARIANT Bool(bool v) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_BOOL;
  // VARIANT_TRUE is -1, not 1.
  V_BOOL(&x) = v ? VARIANT_TRUE : VARIANT_FALSE;
  return x;
}

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpPending();
    // Tested after pumping and before the time check, so even a timeout of 0 pumps and tests once.
    // PumpFor passes an empty function, which must not be called.
    if (done && done()) return true;
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    if (GetTickCount() - start >= timeout_ms) return false;
    // Sleeps until input arrives, but at most 5 ms, so that done is polled even when no messages
    // come.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) { PumpUntil(nullptr, ms); }

// ---- EventSink

EventSink::~EventSink() {
  for (Call& c : calls)
    for (VARIANT& v : c.args) VariantClear(&v);
}

std::size_t EventSink::Count(DISPID id) const {
  std::size_t n = 0;
  for (const Call& c : calls) n += c.id == id ? 1 : 0;
  return n;
}

HRESULT EventSink::QueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == iid_) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG EventSink::Release() {
  const ULONG n = --refs_;
  // The count starts at 1 for the creator, so a sink must be made with new and given up through
  // Release.
  if (n == 0) delete this;
  return n;
}

HRESULT EventSink::GetTypeInfoCount(UINT* n) {
  *n = 0;
  return S_OK;
}
HRESULT EventSink::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT EventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                          UINT*) {
  Call call{id, {}, {}};
  std::vector<VARIANT*> in_order;
  // Automation passes arguments last first: for three, rgvarg[2] is the first declared, so the
  // loop runs from 2 down to 0.
  for (UINT i = params->cArgs; i-- > 0;) {
    VARIANT* v = &params->rgvarg[i];
    in_order.push_back(v);
    call.types.push_back(V_VT(v));
    VARIANT copy;
    VariantInit(&copy);
    VariantCopyInd(&copy, v);
    call.args.push_back(copy);
  }
  // Recorded before the handler runs, so the copies keep the values as passed, whatever the
  // handler assigns. VARIANT has no destructor; the stored bits take over ownership and ~EventSink
  // frees them.
  calls.push_back(call);
  if (handler) handler(id, in_order);
  return S_OK;
}

// ---- NoticeSink

HRESULT NoticeSink::QueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IUnknown || riid == IID_IPropertyNotifySink) {
    *ppv = static_cast<IPropertyNotifySink*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG NoticeSink::Release() {
  const ULONG n = --refs_;
  if (n == 0) delete this;
  return n;
}

DWORD Connect(IDispatch* control, const GUID& iid, IUnknown* sink) {
  Com<IConnectionPointContainer> cpc;
  if (FAILED(control->QueryInterface(IID_IConnectionPointContainer, cpc.void_out()))) return 0;
  Com<IConnectionPoint> cp;
  if (FAILED(cpc->FindConnectionPoint(iid, cp.out()))) return 0;
  DWORD cookie = 0;
  // A cookie of 0 stands for failure at any step; a successful one goes to Disconnect with the
  // same iid.
  if (FAILED(cp->Advise(sink, &cookie))) return 0;
  return cookie;
}

void Disconnect(IDispatch* control, const GUID& iid, DWORD cookie) {
  Com<IConnectionPointContainer> cpc;
  if (FAILED(control->QueryInterface(IID_IConnectionPointContainer, cpc.void_out()))) return;
  Com<IConnectionPoint> cp;
  if (SUCCEEDED(cpc->FindConnectionPoint(iid, cp.out()))) cp->Unadvise(cookie);
}

// ---- MemoryBag

MemoryBag::~MemoryBag() {
  for (Entry& e : entries) VariantClear(&e.value);
}

void MemoryBag::Put(const std::wstring& key, const VARIANT& v) {
  for (Entry& e : entries) {
    if (e.key == key) {
      // Frees the old value and keeps the entry's place in the order.
      VariantCopy(&e.value, const_cast<VARIANT*>(&v));
      return;
    }
  }
  VARIANT copy;
  VariantInit(&copy);
  VariantCopy(&copy, const_cast<VARIANT*>(&v));
  entries.push_back({key, copy});
}

const VARIANT* MemoryBag::Find(const std::wstring& key) const {
  for (const Entry& e : entries)
    if (e.key == key) return &e.value;
  // A found pointer leads into entries, so adding a key may invalidate it.
  return nullptr;
}

HRESULT MemoryBag::QueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IUnknown || riid == IID_IPropertyBag) {
    *ppv = static_cast<IPropertyBag*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG MemoryBag::Release() {
  const ULONG n = --refs_;
  if (n == 0) delete this;
  return n;
}

HRESULT MemoryBag::Read(LPCOLESTR key, VARIANT* v, IErrorLog*) {
  const VARIANT* found = Find(key);
  if (!found) return E_INVALIDARG;
  // The caller's requested type must be read before VariantInit wipes it. VT_EMPTY takes the value
  // as stored; otherwise it is converted, so a stored string "12" read as VT_I4 gives 12.
  const VARTYPE wanted = V_VT(v);
  VariantInit(v);
  if (wanted == VT_EMPTY) return VariantCopy(v, const_cast<VARIANT*>(found));
  return VariantChangeType(v, const_cast<VARIANT*>(found), 0, wanted);
}

HRESULT MemoryBag::Write(LPCOLESTR key, VARIANT* v) {
  Put(key, *v);
  return S_OK;
}

}  // namespace qbx::wintest
