/*
 * Presents one control to COM containers: early- and late-bound calls, events, change notices,
 * timer ticks, mouse input and saved properties pass through here. Invoke finds a member by dispid
 * and a vtable thunk by slot number, and both paths end at the same accessors. Calls into the
 * control run under Guarded, which holds a reference and turns exceptions into HRESULTs. The
 * connection points count their references on the owning object, so one counter decides its
 * lifetime. Puts and change notices set dirty_; a successful load, a save that asks for it and
 * InitNew clear it.
 */
#include "library/ControlObject.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "library/Enumerators.h"
#include "library/Module.h"
#include "library/Persistence.h"
#include "library/Values.h"
#include "library/WinGuid.h"

namespace qbx::lib {
namespace {

// ---- The dual interface's vtable -------------------------------------------------------
//
// Seven entries of IDispatch, then one entry per slot of the interface description. A
// get or put takes one pointer; a method takes none. Every class builds its table from
// the same thunks, so the slots follow the description exactly.

using Thunk = void (*)();
// self is the interface pointer that the caller holds, which is the address of the DualPart inside
// the object. Its vtable pointer comes first, as COM requires, and the owner beside it leads back
// to the whole object.
ControlObject* OwnerOf(void* self) { return static_cast<ControlObject::DualPart*>(self)->owner; }

HRESULT STDMETHODCALLTYPE DualQueryInterface(void* self, REFIID riid, void** ppv) {
  return OwnerOf(self)->QueryInterface(riid, ppv);
}
ULONG STDMETHODCALLTYPE DualAddRef(void* self) { return OwnerOf(self)->AddRef(); }
ULONG STDMETHODCALLTYPE DualRelease(void* self) { return OwnerOf(self)->Release(); }
HRESULT STDMETHODCALLTYPE DualGetTypeInfoCount(void* self, UINT* count) {
  return OwnerOf(self)->GetTypeInfoCount(count);
}
HRESULT STDMETHODCALLTYPE DualGetTypeInfo(void* self, UINT index, LCID lcid, ITypeInfo** info) {
  return OwnerOf(self)->GetTypeInfo(index, lcid, info);
}
HRESULT STDMETHODCALLTYPE DualGetIDsOfNames(void* self, REFIID riid, LPOLESTR* names, UINT count,
                                            LCID lcid, DISPID* ids) {
  return OwnerOf(self)->GetIDsOfNames(riid, names, count, lcid, ids);
}
HRESULT STDMETHODCALLTYPE DualInvoke(void* self, DISPID id, REFIID riid, LCID lcid, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                                     UINT* arg_err) {
  return OwnerOf(self)->Invoke(id, riid, lcid, flags, params, result, excep, arg_err);
}

// N is the slot index, fixed at compile time, since a vtable call carries no number that says
// which entry was used. Thunks with and without an argument are separate because under 32-bit
// stdcall the callee pops its arguments, so a wrong parameter count would unbalance the stack.
template <std::size_t N>
HRESULT STDMETHODCALLTYPE SlotWithValue(void* self, void* arg) {
  return OwnerOf(self)->CallSlot(N, arg);
}
template <std::size_t N>
HRESULT STDMETHODCALLTYPE SlotWithoutValue(void* self) {
  return OwnerOf(self)->CallSlot(N, nullptr);
}

constexpr std::size_t kMaxSlots = 64;

template <std::size_t... I>
std::array<Thunk, kMaxSlots> ValueThunks(std::index_sequence<I...>) {
  return {reinterpret_cast<Thunk>(&SlotWithValue<I>)...};
}
template <std::size_t... I>
std::array<Thunk, kMaxSlots> CallThunks(std::index_sequence<I...>) {
  return {reinterpret_cast<Thunk>(&SlotWithoutValue<I>)...};
}

// Slot i lands at entry 7 + i, so slot 0 is entry 7. This order is the binary contract with
// early-bound callers: inserting or swapping an entry would send their calls to another member.
std::vector<Thunk> BuildVtable(const ControlClass& cls) {
  static const auto kValue = ValueThunks(std::make_index_sequence<kMaxSlots>());
  static const auto kCall = CallThunks(std::make_index_sequence<kMaxSlots>());
  std::vector<Thunk> v = {
      reinterpret_cast<Thunk>(&DualQueryInterface), reinterpret_cast<Thunk>(&DualAddRef),
      reinterpret_cast<Thunk>(&DualRelease),        reinterpret_cast<Thunk>(&DualGetTypeInfoCount),
      reinterpret_cast<Thunk>(&DualGetTypeInfo),    reinterpret_cast<Thunk>(&DualGetIDsOfNames),
      reinterpret_cast<Thunk>(&DualInvoke),
  };
  for (std::size_t i = 0; i < cls.slots.size() && i < kMaxSlots; ++i)
    v.push_back(cls.slots[i].access == Access::Call ? kCall[i] : kValue[i]);
  return v;
}

// cls must refer to an element of ClassTable() itself, not to a copy, because its index comes from
// pointer subtraction. The tables do not change once made, so the address kept in dual_ stays
// valid.
const void* VtableOf(const ControlClass& cls) {
  // One table per class of the class table, made once.
  static const std::vector<std::vector<Thunk>> kTables = [] {
    std::vector<std::vector<Thunk>> t;
    for (const ControlClass& c : ClassTable()) t.push_back(BuildVtable(c));
    return t;
  }();
  return kTables[static_cast<std::size_t>(&cls - ClassTable().data())].data();
}

// The control's own cursor is a resource of the class's resource name.
std::wstring CursorName(const ControlClass& cls) {
  const std::string name = ResourceName(cls);
  return std::wstring(name.begin(), name.end());
}

std::string ProgId(const ControlClass& cls) {
  return std::string(LibraryName) + "." + std::string(cls.name);
}

// Ignores ASCII case: "min" matches "Min", "Mi" fails at the final length check and "Mint" fails
// when i reaches 3. A string_view need not end in a null, so its size is tested before b[i] is
// read.
bool SameName(const wchar_t* a, std::string_view b) {
  std::size_t i = 0;
  for (; a[i] != 0; ++i) {
    if (i >= b.size()) return false;
    wchar_t x = a[i], y = static_cast<wchar_t>(b[i]);
    if (x >= L'a' && x <= L'z') x = static_cast<wchar_t>(x - L'a' + L'A');
    if (y >= L'a' && y <= L'z') y = static_cast<wchar_t>(y - L'a' + L'A');
    if (x != y) return false;
  }
  return i == b.size();
}

// One event argument while the sinks run: the value, and a VARIANT that refers to it.
union ArgumentValue {
  SHORT i2;
  LONG i4;
  float r4;
  double r8;
  VARIANT_BOOL b;
};

}  // namespace

// ---- Connection points -----------------------------------------------------------------

ConnectionPoint::ConnectionPoint(ControlObject& owner, const GUID& iid, bool dispatch_sink)
    : owner_(owner), iid_(iid), dispatch_sink_(dispatch_sink) {}

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG ConnectionPoint::AddRef() { return owner_.AddRef(); }
ULONG ConnectionPoint::Release() { return owner_.Release(); }

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** cpc) {
  if (!cpc) return E_POINTER;
  *cpc = static_cast<IConnectionPointContainer*>(&owner_);
  owner_.AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (cookie) *cookie = 0;
  if (!sink || !cookie) return E_POINTER;
  // The pointer is kept as IUnknown* but is the sink's iid_ or IDispatch interface; FireEvent and
  // NotifyChanged depend on that when they cast it back without another query. The reference that
  // QueryInterface returned belongs to the connection until Unadvise or DisconnectAll.
  IUnknown* target = nullptr;
  if (FAILED(sink->QueryInterface(iid_, reinterpret_cast<void**>(&target))) || !target) {
    target = nullptr;
    // A sink of a dispatch interface may answer only to IDispatch.
    if (!dispatch_sink_ ||
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&target))) || !target)
      return CONNECT_E_CANNOTCONNECT;
  }
  // If the list cannot grow, the reference just taken is given back; the cookie number advances
  // after the insertion, so it is not used up.
  try {
    connections_.push_back({next_cookie_, target});
  } catch (const std::bad_alloc&) {
    target->Release();
    return E_OUTOFMEMORY;
  }
  *cookie = next_cookie_++;
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  auto it = std::find_if(connections_.begin(), connections_.end(),
                         [&](const Connection& c) { return c.cookie == cookie; });
  if (it == connections_.end()) return CONNECT_E_NOCONNECTION;
  IUnknown* sink = it->sink;
  // The entry leaves the list before Release, which may run the sink's own code and come back into
  // this object.
  connections_.erase(it);
  sink->Release();
  return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** e) {
  if (!e) return E_POINTER;
  *e = nullptr;
  std::vector<CONNECTDATA> items;
  for (const Connection& c : connections_) items.push_back({c.sink, c.cookie});
  return MakeConnectionsEnumerator(items, e);
}

// A snapshot with a reference on each sink, so a handler may call Advise or Unadvise while the
// caller loops. The caller must release each pointer. A sink removed meanwhile is still called
// this once, and one added waits for the next event.
std::vector<IUnknown*> ConnectionPoint::Sinks() const {
  std::vector<IUnknown*> sinks;
  for (const Connection& c : connections_) {
    c.sink->AddRef();
    sinks.push_back(c.sink);
  }
  return sinks;
}

void ConnectionPoint::DisconnectAll() {
  std::vector<Connection> gone;
  // The list is emptied first, so a sink that calls Unadvise from its final Release finds no entry
  // and is not released twice.
  gone.swap(connections_);
  for (const Connection& c : gone) c.sink->Release();
}

// ---- The object ------------------------------------------------------------------------

ControlObject::ControlObject(const ControlClass& cls, const BuiltClass& built)
    : dual_{VtableOf(cls), this},
      cls_(cls),
      built_(built),
      accessors_(built.accessors()),
      host_(*this, CursorName(cls)),
      embedding_(*this),
      events_(*this, ToIid(cls.event_iid), true),
      notices_(*this, IID_IPropertyNotifySink, false) {
  // ObjectCreated follows the creation because a constructor that throws does not run the
  // destructor, which holds the matching ObjectDestroyed. Initialize comes after Attach so that
  // host_ already knows the control; an error in it is dropped and the object still comes into
  // being.
  control_ = built.create(host_);
  host_.Attach(control_.get());
  ObjectCreated();
  Guarded([&] {
    control_->Initialize();
    return S_OK;
  });
}

ControlObject::~ControlObject() {
  // Whatever the container still calls while it is let go of must not end this object
  // a second time.
  refs_ = 1 << 30;
  // Outside connections are dropped while control_ still exists for whatever those calls reach;
  // host_ then lets go of the control before it is destroyed.
  embedding_.Detach();
  events_.DisconnectAll();
  notices_.DisconnectAll();
  host_.Attach(nullptr);
  control_.reset();  // its timers stop while the host still stands
  if (typelib_) typelib_->Release();
  ObjectDestroyed();
}

// The extra reference keeps this object alive when an event handler drops the last outside one,
// and exceptions are caught because they must not cross a COM boundary. AfterControl runs after
// failures as well and has to precede Release, which may delete this: from there on just the local
// hr is used. A caller that touches members afterwards needs a reference held elsewhere, such as
// the one Mouse takes.
template <class F>
HRESULT ControlObject::Guarded(F&& f) {
  AddRef();
  HRESULT hr = S_OK;
  try {
    hr = f();
  } catch (const ControlError& e) {
    hr = ReportError(e, ToIid(cls_.iid), ProgId(cls_));
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  } catch (...) {
    hr = ReportFailure(E_UNEXPECTED, L"Unexpected failure in the control", ToIid(cls_.iid),
                       ProgId(cls_));
  }
  embedding_.AfterControl();
  Release();
  return hr;
}

HRESULT ControlObject::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // COM identity requires the same IUnknown pointer from each query, so IUnknown, IDispatch and
  // the class's own interface share the dual part. IPersist is a base of both persistence
  // interfaces, so its cast goes by way of IPersistStreamInit to avoid ambiguity.
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == ToIid(cls_.iid)) {
    *ppv = Dual();
  } else if (riid == IID_IConnectionPointContainer) {
    *ppv = static_cast<IConnectionPointContainer*>(this);
  } else if (riid == IID_IProvideClassInfo || riid == IID_IProvideClassInfo2) {
    *ppv = static_cast<IProvideClassInfo2*>(this);
  } else if (riid == IID_IPersist || riid == IID_IPersistStreamInit) {
    *ppv = static_cast<IPersistStreamInit*>(this);
  } else if (riid == IID_IPersistPropertyBag) {
    *ppv = static_cast<IPersistPropertyBag*>(this);
  } else if (riid == IID_ISupportErrorInfo) {
    *ppv = static_cast<ISupportErrorInfo*>(this);
  } else if (void* part = embedding_.Find(riid)) {
    *ppv = part;
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG ControlObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG ControlObject::Release() {
  const LONG n = InterlockedDecrement(&refs_);
  if (n == 0) delete this;
  return static_cast<ULONG>(n);
}

// Loaded on first use and kept until the destructor; callers borrow the pointer and do not release
// it. REGKIND_NONE loads the library without registering it. A failed load leaves typelib_ null,
// so the next request tries again.
ITypeLib* ControlObject::TypeLib() {
  if (!typelib_) {
    const std::wstring path = ModulePath();
    if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &typelib_))) typelib_ = nullptr;
  }
  return typelib_;
}

// ---- IDispatch ---------------------------------------------------------------------------

HRESULT ControlObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT ControlObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  ITypeLib* lib = TypeLib();
  if (!lib) return TYPE_E_CANTLOADLIBRARY;
  return lib->GetTypeInfoOfGuid(ToIid(cls_.iid), info);
}

// InvokePut and InvokeGet check this besides the accessor, so a property that the description
// lists without a put answers DISP_E_MEMBERNOTFOUND to one, even if its accessor has a put
// function.
bool ControlObject::HasSlot(std::string_view member, Access access) const {
  return std::any_of(cls_.slots.begin(), cls_.slots.end(),
                     [&](const Slot& s) { return s.member == member && s.access == access; });
}

const Accessor* ControlObject::FindAccessor(std::int32_t dispid) const {
  for (const Accessor& a : accessors_)
    if (a.dispid == dispid) return &a;
  return nullptr;
}

HRESULT ControlObject::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (count == 0) return S_OK;
  if (!names || !ids) return E_POINTER;
  // Filled before the search, so a failure leaves no stale ids. With two names of which the first
  // is known, ids becomes {dispid, DISPID_UNKNOWN} and the result is DISP_E_UNKNOWNNAME.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (!names[0]) return DISP_E_UNKNOWNNAME;
  for (const Member& m : cls_.members) {
    if (SameName(names[0], m.name)) {
      ids[0] = m.dispid;
      // Properties and methods have no named parameters.
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT ControlObject::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                              VARIANT* result, EXCEPINFO* excep, UINT* arg_err) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  static DISPPARAMS kNoParams{nullptr, nullptr, 0, 0};
  if (!params) params = &kNoParams;
  if (params->cArgs > 0 && !params->rgvarg) return E_POINTER;
  if (params->cNamedArgs > 0 && !params->rgdispidNamedArgs) return E_POINTER;
  const Member* m = FindMember(cls_, static_cast<std::int32_t>(id));
  const Accessor* a = m ? FindAccessor(m->dispid) : nullptr;
  if (!m || !a) return DISP_E_MEMBERNOTFOUND;
  if (m->type == Type::None) return InvokeMethod(*a, flags, *params, excep);
  // Puts are tested before gets. Late-bound callers often send DISPATCH_METHOD together with
  // DISPATCH_PROPERTYGET because they cannot tell which applies, so either flag reads a property.
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
    return InvokePut(*m, *a, *params, excep, arg_err);
  if (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))
    return InvokeGet(*m, *a, *params, result, excep);
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlObject::InvokeMethod(const Accessor& a, WORD flags, const DISPPARAMS& params,
                                    EXCEPINFO* excep) {
  if (!(flags & DISPATCH_METHOD) || !a.call) return DISP_E_MEMBERNOTFOUND;
  if (params.cArgs != 0) return DISP_E_BADPARAMCOUNT;
  return AsException(Guarded([&] {
                       a.call(*control_);
                       return S_OK;
                     }),
                     excep);
}

HRESULT ControlObject::InvokePut(const Member& m, const Accessor& a, const DISPPARAMS& params,
                                 EXCEPINFO* excep, UINT* arg_err) {
  if (!HasSlot(m.name, Access::Put) || !a.put) return DISP_E_MEMBERNOTFOUND;
  if (params.cArgs != 1) return DISP_E_BADPARAMCOUNT;
  if (params.cNamedArgs > 1 ||
      (params.cNamedArgs == 1 && params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
    return DISP_E_PARAMNOTFOUND;
  double value = 0;
  // The conversion stays outside Guarded so that a bad argument returns its own HRESULT, with
  // arg_err 0 as its index in rgvarg, rather than DISP_E_EXCEPTION.
  const HRESULT hr = FromVariant(m.type, params.rgvarg[0], value);
  if (FAILED(hr)) {
    if (arg_err) *arg_err = 0;
    return hr;
  }
  return AsException(Guarded([&] {
                       a.put(*control_, value);
                       dirty_ = true;
                       return S_OK;
                     }),
                     excep);
}

HRESULT ControlObject::InvokeGet(const Member& m, const Accessor& a, const DISPPARAMS& params,
                                 VARIANT* result, EXCEPINFO* excep) {
  if (!HasSlot(m.name, Access::Get) || !a.get) return DISP_E_MEMBERNOTFOUND;
  if (params.cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  if (params.cArgs != 0) return DISP_E_BADPARAMCOUNT;
  double value = 0;
  // The get runs even when the caller wants no result. The value crosses as a double, which holds
  // a 32-bit integer exactly; result is cleared and written after success, so a failure leaves the
  // caller's VARIANT as it was.
  const HRESULT hr = Guarded([&] {
    value = a.get(*control_);
    return S_OK;
  });
  if (SUCCEEDED(hr) && result) {
    VariantClear(result);
    ToVariant(m.type, value, *result);
  }
  return AsException(hr, excep);
}

// A failure of the control travels in the EXCEPINFO, as late-bound callers expect.
HRESULT ControlObject::AsException(HRESULT hr, EXCEPINFO* excep) {
  if (SUCCEEDED(hr)) return S_OK;
  if (excep) {
    std::memset(excep, 0, sizeof *excep);
    excep->scode = hr;
    IErrorInfo* info = nullptr;
    // GetErrorInfo hands the thread's error object over, so it is released here; the two strings
    // then belong to whoever passed excep. The original HRESULT, E_OUTOFMEMORY for example,
    // survives as scode while the return value becomes DISP_E_EXCEPTION.
    if (GetErrorInfo(0, &info) == S_OK && info) {
      info->GetSource(&excep->bstrSource);
      info->GetDescription(&excep->bstrDescription);
      info->Release();
    }
  }
  return DISP_E_EXCEPTION;
}

// The early-bound counterpart of Invoke: a failure's HRESULT goes straight back to the caller
// instead of into an EXCEPINFO. The member is found by the slot's name, then its accessor by
// dispid.
HRESULT ControlObject::CallSlot(std::size_t index, void* arg) {
  if (index >= cls_.slots.size()) return E_NOTIMPL;
  const Slot& slot = cls_.slots[index];
  const Member* m = FindMember(cls_, slot.member);
  const Accessor* a = m ? FindAccessor(m->dispid) : nullptr;
  if (!m || !a) return E_NOTIMPL;
  switch (slot.access) {
    case Access::Get:
      if (!a->get) return E_NOTIMPL;
      if (!arg) return E_POINTER;
      return Guarded([&] {
        WritePointer(m->type, a->get(*control_), arg);
        return S_OK;
      });
    case Access::Put:
      if (!a->put) return E_NOTIMPL;
      if (!arg) return E_POINTER;
      return Guarded([&] {
        a->put(*control_, ReadPointer(m->type, arg));
        dirty_ = true;
        return S_OK;
      });
    case Access::Call:
      if (!a->call) return E_NOTIMPL;
      return Guarded([&] {
        a->call(*control_);
        return S_OK;
      });
  }
  return E_NOTIMPL;
}

// ---- Events and notices ------------------------------------------------------------------

void ControlObject::FireEvent(int id, std::span<const EventArg> args) {
  // Event ids count from 1, so id 1 is events[0]; an id outside the class's list is dropped
  // silently.
  if (id < 1 || static_cast<std::size_t>(id) > cls_.events.size()) return;
  const Event& event = cls_.events[static_cast<std::size_t>(id) - 1];
  const std::size_t n = args.size();
  // Sized once and not resized later, because the by-reference VARIANTs hold addresses of elements
  // of values.
  std::vector<ArgumentValue> values(n);
  std::vector<VARIANT> variants(n);
  AddRef();
  for (IUnknown* unknown : events_.Sinks()) {
    auto* sink = static_cast<IDispatch*>(unknown);
    // The arguments go in reverse order; each refers to a value that starts as the
    // control's own, unless the event passes it by value.
    for (std::size_t i = 0; i < n; ++i) {
      const bool by_value = i < event.arguments.size() && event.arguments[i].by_value;
      // Read anew for each sink: what the first handler assigned has gone back through Set before
      // the second sink's arguments are prepared.
      WritePointer(TypeOf(args[i].type), args[i].Get(), &values[i]);
      VARIANT& v = variants[n - 1 - i];
      VariantInit(&v);
      const VARTYPE vt = VarTypeOf(TypeOf(args[i].type));
      if (by_value) {
        V_VT(&v) = vt;
        // The members of a VARIANT's data union begin at one address, so copying the 8-byte
        // ArgumentValue over lVal sets whichever member vt names.
        std::memcpy(&v.lVal, &values[i], sizeof values[i]);
      } else {
        V_VT(&v) = static_cast<VARTYPE>(vt | VT_BYREF);
        V_BYREF(&v) = &values[i];
      }
    }
    DISPPARAMS dp{n ? variants.data() : nullptr, nullptr, static_cast<UINT>(n), 0};
    // The sink's HRESULT is ignored, so a handler that fails does not keep the event from the
    // remaining sinks.
    sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &dp, nullptr, nullptr,
                 nullptr);
    // What the handler assigned goes back into the control.
    for (std::size_t i = 0; i < n; ++i) {
      const bool by_value = i < event.arguments.size() && event.arguments[i].by_value;
      if (!by_value) args[i].Set(ReadPointer(TypeOf(args[i].type), &values[i]));
    }
    sink->Release();
  }
  Release();
}

void ControlObject::NotifyChanged(std::string_view name) {
  dirty_ = true;
  const Member* m = FindMember(cls_, name);
  // A name that the class does not list goes out as DISPID_UNKNOWN, which names no single
  // property; dirty_ is set in that case too.
  const DISPID id = m ? m->dispid : DISPID_UNKNOWN;
  AddRef();
  for (IUnknown* unknown : notices_.Sinks()) {
    static_cast<IPropertyNotifySink*>(unknown)->OnChanged(id);
    unknown->Release();
  }
  Release();
}

void ControlObject::RunTimer(Timer& timer) {
  // An error in a tick stops that tick only.
  Guarded([&] {
    timer.Tick();
    return S_OK;
  });
}

void ControlObject::Mouse(WinHost::MouseAction action, std::int16_t button, std::int16_t shift,
                          int px, int py) {
  // Guarded gives up its own reference before ApplyCursor runs; without this second one, a handler
  // that releases the control could leave host_ destroyed by then.
  AddRef();
  Guarded([&] {
    auto x = static_cast<float>(host_.MouseX(px));
    auto y = static_cast<float>(host_.MouseY(py));
    switch (action) {
      case WinHost::MouseAction::Down:
        control_->MouseDown(button, shift, x, y);
        break;
      case WinHost::MouseAction::Move:
        control_->MouseMove(button, shift, x, y);
        break;
      case WinHost::MouseAction::Up:
        control_->MouseUp(button, shift, x, y);
        break;
    }
    return S_OK;
  });
  host_.ApplyCursor();
  Release();
}

HRESULT ControlObject::SizeFromContainer(float width_twips, float height_twips) {
  return Guarded([&] {
    host_.SizeFromContainer(width_twips, height_twips);
    return S_OK;
  });
}

// ---- IConnectionPointContainer, IProvideClassInfo2, ISupportErrorInfo -------------------

HRESULT ControlObject::EnumConnectionPoints(IEnumConnectionPoints** e) {
  if (!e) return E_POINTER;
  *e = nullptr;
  std::vector<IConnectionPoint*> points{&events_, &notices_};
  return MakeConnectionPointsEnumerator(points, e);
}

HRESULT ControlObject::FindConnectionPoint(REFIID riid, IConnectionPoint** cp) {
  if (!cp) return E_POINTER;
  *cp = nullptr;
  if (riid == ToIid(cls_.event_iid)) {
    *cp = &events_;
  } else if (riid == IID_IPropertyNotifySink) {
    *cp = &notices_;
  } else {
    return CONNECT_E_NOCONNECTION;
  }
  (*cp)->AddRef();
  return S_OK;
}

HRESULT ControlObject::GetClassInfo(ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  ITypeLib* lib = TypeLib();
  if (!lib) return TYPE_E_CANTLOADLIBRARY;
  // Asks by clsid for the coclass, which names the source interfaces as well, where GetTypeInfo
  // asks by iid for the class's own interface alone.
  return lib->GetTypeInfoOfGuid(ToIid(cls_.clsid), info);
}

HRESULT ControlObject::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
    *guid = GUID_NULL;
    return E_INVALIDARG;
  }
  *guid = ToIid(cls_.event_iid);
  return S_OK;
}

HRESULT ControlObject::InterfaceSupportsErrorInfo(REFIID riid) {
  // The persistence interfaces are listed because the two Load methods report failures under their
  // IIDs.
  return riid == ToIid(cls_.iid) || riid == IID_IPersistPropertyBag ||
                 riid == IID_IPersistStreamInit
             ? S_OK
             : S_FALSE;
}

// ---- Persistence -------------------------------------------------------------------------

HRESULT ControlObject::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = ToIid(cls_.clsid);
  return S_OK;
}

// S_FALSE passes SUCCEEDED, so a container has to compare the answer with S_OK.
HRESULT ControlObject::IsDirty() { return dirty_ ? S_OK : S_FALSE; }

HRESULT ControlObject::InitNew() {
  HRESULT hr = Guarded([&] {
    control_->InitProperties();
    return S_OK;
  });
  // Cleared after the call, since a change notice sent while the defaults are set would turn
  // dirty_ on again.
  dirty_ = false;
  return hr;
}

// A bag is read twice: first by a fresh control of the same class, which finds every
// value the control reads and whether it converts; only when all of it does is the
// control itself loaded, from exactly what was found. A bad bag leaves it untouched.
HRESULT ControlObject::LoadChecked(const PropertyBag& bag) {
  MemoryPropertyBag found;
  HRESULT hr = Guarded([&] {
    // Declared before trial so that it is destroyed after it: the trial control's host still
    // exists while the control goes, even when a throw leaves this block early.
    ScratchHost scratch;
    std::unique_ptr<Control> trial = built_.create(scratch);
    scratch.Attach(trial.get());
    trial->Initialize();
    RecordingBag recording(bag, found);
    trial->ReadProperties(recording);
    scratch.Attach(nullptr);
    return S_OK;
  });
  if (FAILED(hr)) return hr;
  hr = Guarded([&] {
    control_->ReadProperties(found);
    return S_OK;
  });
  if (SUCCEEDED(hr)) dirty_ = false;
  return hr;
}

HRESULT ControlObject::Load(IPropertyBag* bag, IErrorLog* log) {
  if (!bag) return E_POINTER;
  ContainerBag container(*bag, log);
  HRESULT hr = LoadChecked(container);
  // When the container's bag has recorded a failure, that HRESULT replaces the one from the
  // exception path, so the caller learns what went wrong with the property itself.
  if (FAILED(hr) && container.failure() != S_OK)
    return ReportFailure(container.failure(), L"A property has a value of the wrong type",
                         IID_IPersistPropertyBag, ProgId(cls_));
  return hr;
}

HRESULT ControlObject::SaveTo(PropertyBag& bag) {
  return Guarded([&] {
    control_->WriteProperties(bag);
    return S_OK;
  });
}

HRESULT ControlObject::Save(IPropertyBag* bag, BOOL clear_dirty, BOOL) {
  if (!bag) return E_POINTER;
  ContainerBag container(*bag, nullptr);
  HRESULT hr = SaveTo(container);
  // The control may finish writing although the container refused a value, so the bag's own record
  // is checked before dirty_ can be cleared.
  if (SUCCEEDED(hr) && container.failure() != S_OK) hr = container.failure();
  if (SUCCEEDED(hr) && clear_dirty) dirty_ = false;
  return hr;
}

HRESULT ControlObject::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  MemoryPropertyBag bag;
  // The stream is read into memory first, so a damaged one fails here, before a trial control is
  // made.
  HRESULT hr = ReadStream(*stream, bag);
  if (FAILED(hr))
    return ReportFailure(hr, L"The stream does not hold this control's properties",
                         IID_IPersistStreamInit, ProgId(cls_));
  return LoadChecked(bag);
}

HRESULT ControlObject::Save(IStream* stream, BOOL clear_dirty) {
  if (!stream) return E_POINTER;
  MemoryPropertyBag bag;
  // Writing to memory first means that a control that fails while writing its properties leaves
  // the stream untouched.
  HRESULT hr = SaveTo(bag);
  if (FAILED(hr)) return hr;
  hr = WriteStream(*stream, bag);
  if (SUCCEEDED(hr) && clear_dirty) dirty_ = false;
  return hr;
}

HRESULT ControlObject::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // Measures by a full save into memory, so the size is that of the properties as they are now and
  // a later put may change it. size is not written when the save fails.
  MemoryPropertyBag bag;
  HRESULT hr = SaveTo(bag);
  if (FAILED(hr)) return hr;
  size->QuadPart = StreamSize(bag);
  return S_OK;
}

}  // namespace qbx::lib
