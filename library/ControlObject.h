// One control as a COM object: its default dual interface (a vtable made from the
// interface description, and IDispatch by DISPID), its connection points for the event
// interface and for property-change notices, its class information, and persistence
// to property bags and streams. It carries the control on a WinHost.
#pragma once

#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <memory>
#include <span>
#include <vector>

#include "common/Host.h"
#include "common/PropertyBag.h"
#include "library/Classes.h"
#include "library/Embedding.h"
#include "library/Interfaces.h"
#include "library/WinHost.h"

namespace qbx::lib {

class ControlObject;

// A connection point; its references count on the object that holds it.
class ConnectionPoint : public IConnectionPoint {
 public:
  ConnectionPoint(ControlObject& owner, const GUID& iid, bool dispatch_sink);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** cpc) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** e) override;

  // The connected sinks, each with a reference that the caller releases.
  std::vector<IUnknown*> Sinks() const;
  void DisconnectAll();

 private:
  struct Connection {
    DWORD cookie;
    IUnknown* sink;  // the sink's IDispatch, or its IPropertyNotifySink
  };
  ControlObject& owner_;
  GUID iid_;
  bool dispatch_sink_;  // an event sink may be reached through its IDispatch
  std::vector<Connection> connections_;
  DWORD next_cookie_ = 1;
};

class ControlObject : public IConnectionPointContainer,
                      public IProvideClassInfo2,
                      public IPersistStreamInit,
                      public IPersistPropertyBag,
                      public ISupportErrorInfo,
                      public WinHost::Owner {
 public:
  // Creates the control with its host object and runs Initialize.
  ControlObject(const ControlClass& cls, const BuiltClass& built);
  virtual ~ControlObject();
  ControlObject(const ControlObject&) = delete;
  ControlObject& operator=(const ControlObject&) = delete;

  // The identity and default interface.
  IDispatch* Dual() { return reinterpret_cast<IDispatch*>(&dual_); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch, reached through the dual interface.
  HRESULT GetTypeInfoCount(UINT* count);
  HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info);
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids);
  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, UINT* arg_err);
  // A vtable slot after IDispatch's: arg points at the get's result or the put's value.
  HRESULT CallSlot(std::size_t slot, void* arg);

  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** e) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** cp) override;

  // IProvideClassInfo2
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

  // IPersist, IPersistStreamInit, IPersistPropertyBag
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
  HRESULT STDMETHODCALLTYPE IsDirty() override;
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
  HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT STDMETHODCALLTYPE InitNew() override;
  HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override;
  HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clear_dirty, BOOL save_all) override;

  // ISupportErrorInfo
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

  // WinHost::Owner: what the control sends out, and its timers' ticks.
  void FireEvent(int id, std::span<const EventArg> args) override;
  void NotifyChanged(std::string_view name) override;
  void RunTimer(Timer& timer) override;
  void Mouse(WinHost::MouseAction action, std::int16_t button, std::int16_t shift, int px,
             int py) override;

  // The container sizes the control, in twips; the control's Resize decides.
  HRESULT SizeFromContainer(float width_twips, float height_twips);

  const ControlClass& cls() const { return cls_; }
  Control& control() { return *control_; }
  WinHost& host() { return host_; }

  // The dual interface: a vtable pointer, and the way back to this object.
  struct DualPart {
    const void* vtbl;
    ControlObject* owner;
  };

 private:
  // Runs f on the control: keeps this object alive meanwhile, and turns an error that
  // the control raises into an HRESULT with its IErrorInfo.
  template <class F>
  HRESULT Guarded(F&& f);
  const Accessor* FindAccessor(std::int32_t dispid) const;
  // The three kinds of late-bound call, each after Invoke has found the member.
  HRESULT InvokeMethod(const Accessor& a, WORD flags, const DISPPARAMS& params, EXCEPINFO* excep);
  HRESULT InvokePut(const Member& m, const Accessor& a, const DISPPARAMS& params, EXCEPINFO* excep,
                    UINT* arg_err);
  HRESULT InvokeGet(const Member& m, const Accessor& a, const DISPPARAMS& params, VARIANT* result,
                    EXCEPINFO* excep);
  static HRESULT AsException(HRESULT hr, EXCEPINFO* excep);
  bool HasSlot(std::string_view member, Access access) const;
  HRESULT LoadChecked(const PropertyBag& bag);
  HRESULT SaveTo(PropertyBag& bag);
  ITypeLib* TypeLib();

  DualPart dual_;
  LONG refs_ = 1;
  const ControlClass& cls_;
  const BuiltClass& built_;
  std::span<const Accessor> accessors_;
  WinHost host_;
  std::unique_ptr<Control> control_;
  Embedding embedding_;
  ConnectionPoint events_;
  ConnectionPoint notices_;
  ITypeLib* typelib_ = nullptr;
  bool dirty_ = false;
};

}  // namespace qbx::lib
