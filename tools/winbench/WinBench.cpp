// The library's repaint against GDI drawing the same face, in one Windows process: for
// each face, memset of its pixels, GDI drawing the face into a 32-bit DIB section, and
// the library's repaint through IDispatch (the put, by DISPID, of the property that
// repaints the whole face, given the value it has, on an object from the class factory).
//
// The face that GDI draws is the one the control draws: the portable control repaints
// once on a headless host whose surface records each operation as placed on the pixel
// grid, and GDI replays the recording with its own primitives (pens and brushes,
// LineTo, FrameRect, FillRect, Ellipse, BitBlt and TransparentBlt from memory DCs that
// hold the pictures), as a container author drawing with GDI would.
//
//   quorbelantix-winbench   (beside Quorbelantix.dll; tools/winbench.sh runs it under Wine)
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/HeadlessHost.h"
#include "common/Surface.h"
#include "library/Classes.h"
#include "library/Interfaces.h"
#include "library/WinGuid.h"

namespace {

using qbx::Pixel;

// A pixel read after each memset, so that none is left out.
volatile Pixel g_seen;

// ---- Timing ---------------------------------------------------------------------------------

double Now() {
  static const double tick = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1e6 / static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * tick;  // microseconds
}

// Microseconds of one run of f: the best of several batches of about 20 ms each, so that
// what else the machine does weighs as little as it can.
template <class F>
double Time(F f) {
  for (int i = 0; i < 50; ++i) f();  // warm
  int reps = 1;
  for (;;) {
    const double t0 = Now();
    for (int i = 0; i < reps; ++i) f();
    if (Now() - t0 >= 20000 || reps >= (1 << 24)) break;
    reps *= 2;
  }
  double best = 1e300;
  for (int batch = 0; batch < 9; ++batch) {
    const double t0 = Now();
    for (int i = 0; i < reps; ++i) f();
    best = std::min(best, (Now() - t0) / reps);
  }
  return best;
}

// ---- The recording and its replay with GDI --------------------------------------------------

struct Op {
  enum Kind { Clear, Line, Box, FilledBox, Circle, Picture } kind;
  int a = 0, b = 0, c = 0, d = 0;
  Pixel color = 0, fill = 0;
  const qbx::Picture* picture = nullptr;
  bool transparent = false;
};

class Recording : public qbx::SurfaceRecorder {
 public:
  std::vector<Op> ops;

  void Clear(Pixel color) override { ops.push_back({Op::Clear, 0, 0, 0, 0, color}); }
  void Line(int x1, int y1, int x2, int y2, Pixel color) override {
    ops.push_back({Op::Line, x1, y1, x2, y2, color});
  }
  void Box(int x1, int y1, int x2, int y2, Pixel color, bool filled) override {
    ops.push_back({filled ? Op::FilledBox : Op::Box, x1, y1, x2, y2, color});
  }
  void Circle(int cx, int cy, int radius, Pixel outline, Pixel fill) override {
    ops.push_back({Op::Circle, cx, cy, radius, 0, outline, fill});
  }
  void DrawPicture(const qbx::Picture& picture, int x, int y, bool transparent,
                   Pixel mask) override {
    ops.push_back({Op::Picture, x, y, 0, 0, mask, 0, &picture, transparent});
  }
};

// A 32-bit top-down DIB section selected into a memory DC.
class Dib {
 public:
  Dib(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~Dib() {
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;
  bool Ready() const { return bitmap_ != nullptr; }
  HDC dc() const { return dc_; }
  Pixel* bits() const { return static_cast<Pixel*>(bits_); }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

COLORREF Ref(Pixel p) { return qbx::RgbFromPixel(p); }

// The recording's pictures, each in a memory DC of its own, made before the timing.
class GdiFace {
 public:
  GdiFace(const Recording& recording, int width, int height)
      : ops_(recording.ops), width_(width), height_(height), target_(width, height) {
    for (const Op& op : ops_) {
      if (op.kind != Op::Picture || pictures_.count(op.picture)) continue;
      auto dib = std::make_unique<Dib>(op.picture->width, op.picture->height);
      if (dib->Ready())
        std::copy(op.picture->pixels.begin(), op.picture->pixels.end(), dib->bits());
      pictures_[op.picture] = std::move(dib);
    }
    SelectObject(target_.dc(), GetStockObject(DC_PEN));
    SelectObject(target_.dc(), GetStockObject(DC_BRUSH));
  }
  bool Ready() const { return target_.Ready(); }

  void Draw() const {
    const HDC dc = target_.dc();
    const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (const Op& op : ops_) {
      switch (op.kind) {
        case Op::Clear: {
          const RECT all{0, 0, width_, height_};
          SetDCBrushColor(dc, Ref(op.color));
          FillRect(dc, &all, brush);
          break;
        }
        case Op::Line:
          SetDCPenColor(dc, Ref(op.color));
          MoveToEx(dc, op.a, op.b, nullptr);
          LineTo(dc, op.c, op.d);
          break;
        case Op::Box:
        case Op::FilledBox: {
          const RECT r{op.a, op.b, op.c + 1, op.d + 1};
          SetDCBrushColor(dc, Ref(op.color));
          if (op.kind == Op::Box) {
            FrameRect(dc, &r, brush);
          } else {
            FillRect(dc, &r, brush);
          }
          break;
        }
        case Op::Circle:
          SetDCPenColor(dc, Ref(op.color));
          SetDCBrushColor(dc, Ref(op.fill));
          Ellipse(dc, op.a - op.c, op.b - op.c, op.a + op.c + 1, op.b + op.c + 1);
          break;
        case Op::Picture: {
          const HDC from = pictures_.at(op.picture)->dc();
          const int w = op.picture->width, h = op.picture->height;
          if (op.transparent) {
            TransparentBlt(dc, op.a, op.b, w, h, from, 0, 0, w, h, Ref(op.color));
          } else {
            BitBlt(dc, op.a, op.b, w, h, from, 0, 0, SRCCOPY);
          }
          break;
        }
      }
    }
    GdiFlush();
  }

 private:
  std::vector<Op> ops_;
  int width_, height_;
  Dib target_;
  std::map<const qbx::Picture*, std::unique_ptr<Dib>> pictures_;
};

// ---- The library through COM ----------------------------------------------------------------

template <class T>
void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

LONG PixelsToHimetric(int px) { return static_cast<LONG>((px * 2540 + 48) / 96); }
int HimetricToPixels(LONG him) { return static_cast<int>((him * 96 + 1270) / 2540); }

// A new object of the class, initialised as new, at width_factor times its default width.
struct LibraryFace {
  IDispatch* dispatch = nullptr;
  DISPID repaint = DISPID_UNKNOWN;
  VARIANT value{};
  int width = 0, height = 0;
  std::string failure;

  LibraryFace(GetClassObjectFn get_class_object, const qbx::lib::BuiltClass& built,
              int width_factor) {
    VariantInit(&value);
    const qbx::lib::ControlClass* cls = qbx::lib::FindClass(built.name);
    const qbx::lib::Member* member = cls ? qbx::lib::FindMember(*cls, built.repaint) : nullptr;
    if (!member) {
      failure = "no repaint property";
      return;
    }
    repaint = member->dispid;
    IClassFactory* factory = nullptr;
    const GUID clsid = qbx::lib::ToIid(cls->clsid);
    if (FAILED(get_class_object(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory))) ||
        FAILED(
            factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
      Release(factory);
      failure = "no object from the class factory";
      return;
    }
    Release(factory);
    IPersistStreamInit* persist = nullptr;
    if (SUCCEEDED(
            dispatch->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)))) {
      persist->InitNew();
      Release(persist);
    }
    IOleObject* ole = nullptr;
    if (FAILED(dispatch->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)))) {
      failure = "no IOleObject";
      return;
    }
    // The container asks for the control's own extent (times the factor), and the
    // control decides what it takes: a control that snaps its size snaps it here.
    SIZEL extent{};
    ole->GetExtent(DVASPECT_CONTENT, &extent);
    SIZEL wider{PixelsToHimetric(HimetricToPixels(extent.cx) * width_factor), extent.cy};
    ole->SetExtent(DVASPECT_CONTENT, &wider);
    ole->GetExtent(DVASPECT_CONTENT, &extent);
    Release(ole);
    width = HimetricToPixels(extent.cx);
    height = HimetricToPixels(extent.cy);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (FAILED(dispatch->Invoke(repaint, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                &value, nullptr, nullptr)))
      failure = "the repaint property has no get";
  }
  ~LibraryFace() {
    VariantClear(&value);
    Release(dispatch);
  }
  LibraryFace(const LibraryFace&) = delete;
  LibraryFace& operator=(const LibraryFace&) = delete;

  bool Repaint() {
    VARIANT arg = value;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &named, 1, 1};
    return SUCCEEDED(dispatch->Invoke(repaint, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                      &params, nullptr, nullptr, nullptr));
  }
};

Pixel PlatformColor(int index) { return qbx::PixelFromRgb(GetSysColor(index)); }

// The same control on the headless host at the same size, its repaint recorded. The
// recording points at the control's pictures, so the control stays while it is used.
class HeadlessFace {
 public:
  HeadlessFace(const qbx::lib::BuiltClass& built, int width, int height)
      : host_(&PlatformColor), control_(host_.Create(built.create)) {
    host_.SetExtent(static_cast<float>(width * qbx::TwipsPerPixel),
                    static_cast<float>(height * qbx::TwipsPerPixel));
    const qbx::lib::ControlClass* cls = qbx::lib::FindClass(built.name);
    const qbx::lib::Member* member = cls ? qbx::lib::FindMember(*cls, built.repaint) : nullptr;
    for (const qbx::Accessor& a : built.accessors()) {
      if (!member || a.dispid != member->dispid || !a.get || !a.put) continue;
      const double v = a.get(control_);
      host_.hDC().SetRecorder(&recording_);
      host_.Guard([&] { a.put(control_, v); });
      host_.hDC().SetRecorder(nullptr);
    }
  }
  const Recording& recording() const { return recording_; }
  bool SameSize(int width, int height) const {
    return host_.surface().Width() == width && host_.surface().Height() == height;
  }

 private:
  qbx::HeadlessHost host_;
  qbx::Control& control_;
  Recording recording_;
};

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dll = path;
  dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + L"Quorbelantix.dll";
  const HMODULE module = LoadLibraryW(dll.c_str());
  const auto get_class_object = reinterpret_cast<GetClassObjectFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  if (!get_class_object) {
    std::printf("cannot load Quorbelantix.dll beside the program\n");
    return 1;
  }

  struct Case {
    const qbx::lib::BuiltClass* built;
    int factor;
  };
  std::vector<Case> cases;
  for (const qbx::lib::BuiltClass& built : qbx::lib::BuiltClasses()) {
    if (built.name == "HorSliderVer01") {
      for (const int factor : {1, 4, 16}) cases.push_back({&built, factor});
    } else {
      cases.push_back({&built, 1});
    }
  }

  std::printf("%-26s %7s %12s %12s %12s %10s %10s\n", "face", "pixels", "library us", "GDI us",
              "memset us", "lib/memset", "lib/GDI");
  int status = 0;
  for (const Case& c : cases) {
    LibraryFace face(get_class_object, *c.built, c.factor);
    if (!face.failure.empty() || !face.Repaint()) {
      std::printf("%-26s %s\n", std::string(c.built->name).c_str(),
                  face.failure.empty() ? "repaint failed" : face.failure.c_str());
      status = 1;
      continue;
    }
    const HeadlessFace portable(*c.built, face.width, face.height);
    if (!portable.SameSize(face.width, face.height)) status = 1;
    const GdiFace gdi(portable.recording(), face.width, face.height);
    const std::size_t pixels = static_cast<std::size_t>(face.width) * face.height;
    std::vector<Pixel> buffer(pixels);
    int fill = 0;
    const double memset_us = Time([&] {
      std::memset(buffer.data(), ++fill, pixels * sizeof(Pixel));
      g_seen = buffer[static_cast<std::size_t>(fill) % pixels];
    });
    const double gdi_us = gdi.Ready() ? Time([&] { gdi.Draw(); }) : 0;
    const double library_us = Time([&] { face.Repaint(); });
    const std::string name = std::string(c.built->name) + " " + std::to_string(face.width) + "x" +
                             std::to_string(face.height);
    std::printf("%-26s %7u %12.2f %12.2f %12.3f %10.1f %10.2f\n", name.c_str(),
                static_cast<unsigned>(pixels), library_us, gdi_us, memset_us,
                library_us / memset_us, gdi_us > 0 ? library_us / gdi_us : 0.0);
  }
  CoUninitialize();
  return status;
}
