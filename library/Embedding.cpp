#include "library/Embedding.h"

#include <olectl.h>

#include <cmath>

#include "common/Types.h"
#include "library/ControlObject.h"
#include "library/Interfaces.h"
#include "library/WinGuid.h"

namespace qbx::lib {
namespace {

constexpr double kHimetricPerInch = 2540;
constexpr double kTwipsPerInch = 1440;
constexpr double kPixelsPerInch = kTwipsPerInch / TwipsPerPixel;  // 96

template <class T>
void ReleaseAndClear(T*& p) {
  if (p) {
    T* q = p;
    p = nullptr;
    q->Release();
  }
}

}  // namespace

LONG PixelsToHimetric(int pixels) {
  return static_cast<LONG>(std::lround(pixels * kHimetricPerInch / kPixelsPerInch));
}

float HimetricToTwips(LONG himetric) {
  return static_cast<float>(himetric * kTwipsPerInch / kHimetricPerInch);
}

int HimetricToPixels(LONG himetric) {
  return static_cast<int>(std::lround(himetric * kPixelsPerInch / kHimetricPerInch));
}

Embedding::Embedding(ControlObject& owner) : owner_(owner) {}

Embedding::~Embedding() { Detach(); }

void* Embedding::Find(REFIID riid) {
  if (riid == IID_IOleObject) return static_cast<IOleObject*>(this);
  if (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject)
    return static_cast<IOleInPlaceObject*>(this);
  if (riid == IID_IOleInPlaceActiveObject) return static_cast<IOleInPlaceActiveObject*>(this);
  if (riid == IID_IOleControl) return static_cast<IOleControl*>(this);
  if (riid == IID_IViewObject || riid == IID_IViewObject2) return static_cast<IViewObject2*>(this);
  return nullptr;
}

void Embedding::Detach() {
  InPlaceDeactivate();
  ReleaseAndClear(client_site_);
  ReleaseAndClear(view_sink_);
  ReleaseAndClear(advise_holder_);
}

HRESULT Embedding::QueryInterface(REFIID riid, void** ppv) {
  return owner_.QueryInterface(riid, ppv);
}
ULONG Embedding::AddRef() { return owner_.AddRef(); }
ULONG Embedding::Release() { return owner_.Release(); }

SIZE Embedding::PixelSize() const {
  const Surface& s = owner_.host().surface();
  return {s.Width(), s.Height()};
}

// ---- After the control ran ----------------------------------------------------------------

void Embedding::AfterControl() {
  owner_.host().ShowDrawing();
  TellViewChanged();
  TellSize();
}

void Embedding::TellViewChanged() {
  const std::uint64_t version = owner_.host().surface().Version();
  if (!view_sink_ || version == viewed_version_) return;
  viewed_version_ = version;
  IAdviseSink* sink = view_sink_;
  sink->AddRef();
  if (view_flags_ & ADVF_ONLYONCE) ReleaseAndClear(view_sink_);
  sink->OnViewChange(DVASPECT_CONTENT, -1);
  sink->Release();
}

// The control decides its size; the in-place site hears of each new one, so that the
// container can give the control's window that rectangle.
void Embedding::TellSize() {
  if (!inplace_site_ || telling_) return;
  IOleInPlaceSite* site = inplace_site_;
  site->AddRef();
  telling_ = true;
  // The site may answer with a new rectangle, and the control with a new size; that one
  // is told too, a few times at most.
  for (int round = 0; round < 4 && inplace_site_ == site; ++round) {
    const SIZE size = PixelSize();
    if (size.cx == told_.cx && size.cy == told_.cy) break;
    told_ = size;
    const RECT rect{pos_.left, pos_.top, pos_.left + size.cx, pos_.top + size.cy};
    site->OnPosRectChange(&rect);
  }
  telling_ = false;
  site->Release();
}

// ---- IOleObject -----------------------------------------------------------------------------

HRESULT Embedding::SetClientSite(IOleClientSite* site) {
  if (!site) InPlaceDeactivate();
  if (site) site->AddRef();
  ReleaseAndClear(client_site_);
  client_site_ = site;
  return S_OK;
}

HRESULT Embedding::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = client_site_;
  if (client_site_) client_site_->AddRef();
  return S_OK;
}

HRESULT Embedding::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

HRESULT Embedding::Close(DWORD save_option) {
  owner_.AddRef();
  InPlaceDeactivate();
  if (client_site_ && owner_.IsDirty() == S_OK &&
      (save_option == OLECLOSE_SAVEIFDIRTY || save_option == OLECLOSE_PROMPTSAVE))
    client_site_->SaveObject();
  if (advise_holder_) advise_holder_->SendOnClose();
  ReleaseAndClear(advise_holder_);
  ReleaseAndClear(view_sink_);
  owner_.Release();
  return S_OK;
}

HRESULT Embedding::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

HRESULT Embedding::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (!moniker) return E_POINTER;
  *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT Embedding::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

HRESULT Embedding::GetClipboardData(DWORD, IDataObject** data) {
  if (!data) return E_POINTER;
  *data = nullptr;
  return E_NOTIMPL;
}

HRESULT Embedding::DoVerb(LONG verb, LPMSG, IOleClientSite* active_site, LONG, HWND, LPCRECT pos) {
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
      return Activate(active_site, pos);
    case OLEIVERB_HIDE:
      owner_.host().ShowWindow(false);
      return S_OK;
    case OLEIVERB_DISCARDUNDOSTATE:
      return S_OK;
    default:
      break;
  }
  if (verb > 0) {
    // A verb of its own that the control does not have: the primary verb instead.
    const HRESULT hr = Activate(active_site, pos);
    return FAILED(hr) ? hr : OLEOBJ_S_INVALIDVERB;
  }
  return E_NOTIMPL;  // opening in a window of its own, property pages
}

// In-place activation as a window: the container's in-place site gives the parent window
// and the rectangle; the window takes the control's own size.
HRESULT Embedding::Activate(IOleClientSite* active_site, LPCRECT verb_pos) {
  if (inplace_site_) {
    if (owner_.host().Window()) {
      owner_.host().ShowWindow(true);
      return S_OK;
    }
    InPlaceDeactivate();  // the container destroyed the window's parent
  }
  IOleClientSite* site = client_site_ ? client_site_ : active_site;
  if (!site) return E_UNEXPECTED;
  IOleInPlaceSite* ip = nullptr;
  if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&ip))) || !ip)
    return E_NOINTERFACE;
  owner_.AddRef();
  const HRESULT hr = ActivateIn(ip, verb_pos);
  owner_.Release();
  return hr;
}

// Takes over the reference to ip: kept as the in-place site once the window is open,
// released when the site refuses or no window opens.
HRESULT Embedding::ActivateIn(IOleInPlaceSite* ip, LPCRECT verb_pos) {
  HRESULT hr = ip->CanInPlaceActivate();
  if (hr == S_OK) hr = ip->OnInPlaceActivate();
  if (hr != S_OK) {
    ip->Release();
    return FAILED(hr) ? hr : E_FAIL;
  }
  const RECT pos = SiteRectangle(*ip, verb_pos);
  HWND parent = nullptr;
  if (FAILED(ip->GetWindow(&parent)) || !parent ||
      !owner_.host().OpenWindow(parent, pos.left, pos.top)) {
    ip->OnInPlaceDeactivate();
    ip->Release();
    return E_FAIL;
  }
  inplace_site_ = ip;
  TakeRectangle(pos);
  return S_OK;
}

// The rectangle of the control in its parent window: the site's, or else the verb's.
RECT Embedding::SiteRectangle(IOleInPlaceSite& ip, LPCRECT verb_pos) {
  RECT pos = verb_pos ? *verb_pos : RECT{0, 0, 0, 0};
  IOleInPlaceFrame* frame = nullptr;
  IOleInPlaceUIWindow* doc = nullptr;
  RECT site_pos{}, clip{};
  OLEINPLACEFRAMEINFO info{};
  info.cb = sizeof info;
  if (SUCCEEDED(ip.GetWindowContext(&frame, &doc, &site_pos, &clip, &info))) pos = site_pos;
  ReleaseAndClear(frame);
  ReleaseAndClear(doc);
  return pos;
}

// The rectangle's size is a request (when it has one); the site hears the size taken.
void Embedding::TakeRectangle(const RECT& pos) {
  pos_ = pos;
  const SIZE asked{pos.right - pos.left, pos.bottom - pos.top};
  told_ = PixelSize();
  if (asked.cx > 0 && asked.cy > 0) {
    told_ = asked;
    RequestSize(asked);
  }
  TellSize();
}

HRESULT Embedding::EnumVerbs(IEnumOLEVERB** verbs) {
  if (!verbs) return E_POINTER;
  *verbs = nullptr;
  CLSID clsid;
  owner_.GetClassID(&clsid);
  return OleRegEnumVerbs(clsid, verbs);
}

HRESULT Embedding::Update() { return S_OK; }
HRESULT Embedding::IsUpToDate() { return S_OK; }

HRESULT Embedding::GetUserClassID(CLSID* clsid) { return owner_.GetClassID(clsid); }

HRESULT Embedding::GetUserType(DWORD form, LPOLESTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  CLSID clsid;
  owner_.GetClassID(&clsid);
  return OleRegGetUserType(clsid, form, name);
}

// The container asks for a size; the control's Resize decides what it takes. A container
// repeats its request whenever its own window is sized, so a request like the last one
// changes nothing.
HRESULT Embedding::SetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (size->cx == extent_asked_.cx && size->cy == extent_asked_.cy) return S_OK;
  extent_asked_ = *size;
  return owner_.SizeFromContainer(HimetricToTwips(size->cx), HimetricToTwips(size->cy));
}

HRESULT Embedding::GetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  const SIZE px = PixelSize();
  *size = {PixelsToHimetric(px.cx), PixelsToHimetric(px.cy)};
  return S_OK;
}

HRESULT Embedding::Advise(IAdviseSink* sink, DWORD* connection) {
  if (!sink || !connection) return E_POINTER;
  *connection = 0;
  if (!advise_holder_) {
    const HRESULT hr = CreateOleAdviseHolder(&advise_holder_);
    if (FAILED(hr)) {
      advise_holder_ = nullptr;
      return hr;
    }
  }
  return advise_holder_->Advise(sink, connection);
}

HRESULT Embedding::Unadvise(DWORD connection) {
  if (!advise_holder_) return OLE_E_NOCONNECTION;
  return advise_holder_->Unadvise(connection);
}

HRESULT Embedding::EnumAdvise(IEnumSTATDATA** e) {
  if (!e) return E_POINTER;
  *e = nullptr;
  if (!advise_holder_) return S_OK;
  return advise_holder_->EnumAdvise(e);
}

HRESULT Embedding::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = MiscStatus;
  return S_OK;
}

HRESULT Embedding::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---- In-place object ------------------------------------------------------------------------

HRESULT Embedding::GetWindow(HWND* hwnd) {
  if (!hwnd) return E_POINTER;
  *hwnd = owner_.host().Window();
  return *hwnd ? S_OK : E_FAIL;
}

HRESULT Embedding::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

HRESULT Embedding::InPlaceDeactivate() {
  if (!inplace_site_) return S_OK;
  IOleInPlaceSite* site = inplace_site_;
  inplace_site_ = nullptr;
  owner_.host().CloseWindow();
  site->OnInPlaceDeactivate();
  site->Release();
  return S_OK;
}

HRESULT Embedding::UIDeactivate() { return S_OK; }

// The container places the control. The rectangle's size is a size request too, in
// pixels, unless it is the size that the control has or the one last asked for; the
// window keeps the size that the control decides.
HRESULT Embedding::SetObjectRects(LPCRECT pos, LPCRECT) {
  if (!pos) return E_POINTER;
  pos_ = *pos;
  owner_.host().PlaceWindow(pos->left, pos->top);
  return RequestSize({pos->right - pos->left, pos->bottom - pos->top});
}

HRESULT Embedding::RequestSize(SIZE pixels) {
  const SIZE now = PixelSize();
  if ((pixels.cx == now.cx && pixels.cy == now.cy) ||
      (pixels.cx == rect_asked_.cx && pixels.cy == rect_asked_.cy))
    return S_OK;
  rect_asked_ = pixels;
  return owner_.SizeFromContainer(static_cast<float>(pixels.cx * TwipsPerPixel),
                                  static_cast<float>(pixels.cy * TwipsPerPixel));
}

HRESULT Embedding::ReactivateAndUndo() { return INPLACE_E_NOTUNDOABLE; }
HRESULT Embedding::TranslateAccelerator(LPMSG) { return S_FALSE; }
HRESULT Embedding::OnFrameWindowActivate(BOOL) { return S_OK; }
HRESULT Embedding::OnDocWindowActivate(BOOL) { return S_OK; }
HRESULT Embedding::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
HRESULT Embedding::EnableModeless(BOOL) { return S_OK; }

// ---- IOleControl: no keyboard, no mnemonics, no ambient properties --------------------------

HRESULT Embedding::GetControlInfo(CONTROLINFO* info) {
  if (!info) return E_POINTER;
  info->cb = sizeof *info;
  info->hAccel = nullptr;
  info->cAccel = 0;
  info->dwFlags = 0;
  return S_OK;
}

HRESULT Embedding::OnMnemonic(MSG*) { return E_NOTIMPL; }
HRESULT Embedding::OnAmbientPropertyChange(DISPID) { return S_OK; }

// Events go to the connected sinks whether or not the container has frozen them.
HRESULT Embedding::FreezeEvents(BOOL) { return S_OK; }

// ---- View object ----------------------------------------------------------------------------

HRESULT Embedding::Draw(DWORD aspect, LONG index, void*, DVTARGETDEVICE*, HDC, HDC dc,
                        LPCRECTL bounds, LPCRECTL, WINBOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                        ULONG_PTR) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (index != -1) return DV_E_LINDEX;
  if (!dc || !bounds) return E_INVALIDARG;
  const RECT r{bounds->left, bounds->top, bounds->right, bounds->bottom};
  owner_.host().PaintSurface(dc, r);
  return S_OK;
}

HRESULT Embedding::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) {
  if (!colors) return E_POINTER;
  *colors = nullptr;
  return S_FALSE;  // no palette
}

HRESULT Embedding::Freeze(DWORD, LONG, void*, DWORD* cookie) {
  if (cookie) *cookie = 0;
  return E_NOTIMPL;
}

HRESULT Embedding::Unfreeze(DWORD) { return E_NOTIMPL; }

HRESULT Embedding::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
  if (sink) sink->AddRef();
  ReleaseAndClear(view_sink_);
  view_sink_ = sink;
  view_aspects_ = aspects;
  view_flags_ = flags;
  viewed_version_ = owner_.host().surface().Version();
  if (sink && (flags & ADVF_PRIMEFIRST)) {
    IAdviseSink* s = sink;
    s->AddRef();
    if (flags & ADVF_ONLYONCE) ReleaseAndClear(view_sink_);
    s->OnViewChange(DVASPECT_CONTENT, -1);
    s->Release();
  }
  return S_OK;
}

HRESULT Embedding::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
  if (aspects) *aspects = view_aspects_;
  if (flags) *flags = view_flags_;
  if (sink) {
    *sink = view_sink_;
    if (view_sink_) view_sink_->AddRef();
  }
  return S_OK;
}

HRESULT Embedding::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
  return GetExtent(aspect, size);
}

}  // namespace qbx::lib
