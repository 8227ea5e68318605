/*
 * Loads the ActiveX container from atl.dll once per process and builds test windows around it,
 * along with the tools to drive and read them. Both ways of embedding a control first consult the
 * same cached table of entry points and report a test failure when it is unusable. Creating,
 * moving and destroying windows each end by pumping pending messages, so a caller sees the settled
 * state. Capturing copies a window's client area into a bitmap in memory and from there into plain
 * numbers.
 */
#include "tests/windows/EmbedSupport.h"

namespace qbx::wintest {
namespace {

// The two entry points of Wine's atl.dll that the container needs.
struct Atl {
  BOOL(WINAPI* win_init)() = nullptr;
  HRESULT(WINAPI* get_control)(HWND, IUnknown**) = nullptr;
  // This entry may be null even when ready is true: only EmbedInWindow needs it and tests it
  // separately, so AxContainer works without it.
  HRESULT(WINAPI* create_control_ex)
  (LPCOLESTR, HWND, IStream*, IUnknown**, IUnknown**, REFIID, IUnknown*) = nullptr;
  bool ready = false;  // the AtlAxWin class is registered
};

template <class F>
F Entry(HMODULE module, const char* name) {
  // A missing export gives null, which callers must test before calling. The step through void*
  // avoids compiler warnings about casting between unrelated function types.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const Atl& TheAtl() {
  static const Atl atl = [] {
    Atl a;
    HMODULE module = LoadLibraryW(L"atl.dll");  // kept loaded: it owns the window class
    if (!module) return a;
    a.win_init = Entry<decltype(a.win_init)>(module, "AtlAxWinInit");
    a.get_control = Entry<decltype(a.get_control)>(module, "AtlAxGetControl");
    a.create_control_ex = Entry<decltype(a.create_control_ex)>(module, "AtlAxCreateControlEx");
    // The order matters: the initialiser is called only after both pointers are known to exist.
    // The result is cached, so a failure is not retried within the process.
    a.ready = a.win_init && a.get_control && a.win_init();
    return a;
  }();
  return atl;
}

constexpr wchar_t kTopClass[] = L"QbxTestContainer";

void RegisterTopClass() {
  static const bool done = [] {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.hbrBackground = CreateSolidBrush(AxContainer::kBackground);  // lives as long as the class
    c.lpszClassName = kTopClass;
    return RegisterClassW(&c) != 0;
  }();
  (void)done;
}

std::string DisplayName() {
  char display[256] = {};
  GetEnvironmentVariableA("DISPLAY", display, sizeof display);
  return display;
}

}  // namespace

HRESULT RegisterLibrary() {
  auto reg = Entry<HRESULT(STDAPICALLTYPE*)()>(TheLibrary().module, "DllRegisterServer");
  return reg ? reg() : E_NOTIMPL;
}

void PostMouse(HWND window, UINT msg, WPARAM keys, int x, int y) {
  // Each coordinate is a signed 16-bit half of lParam.
  const auto half = [](int v) { return static_cast<WORD>(static_cast<SHORT>(v)); };
  PostMessageW(window, msg, keys, MAKELPARAM(half(x), half(y)));
}

Pixels Capture(HWND window, bool paint_due) {
  Pixels out;
  RECT client{};
  if (!window || !GetClientRect(window, &client)) {
    ADD_FAILURE() << "Capture: no window";
    return out;
  }
  // Without RDW_INVALIDATE this only carries out paints already due, in the window and its
  // children; it does not force a fresh one that could hide a missing invalidation.
  if (paint_due) RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  out.width = client.right;
  out.height = client.bottom;
  // An empty client area is not a failure: the result keeps its size and has no pixels.
  if (out.width <= 0 || out.height <= 0) return out;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = out.width;
  info.bmiHeader.biHeight = -out.height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, dib);
  HDC source = GetDC(window);
  const BOOL copied = BitBlt(memory, 0, 0, out.width, out.height, source, 0, 0, SRCCOPY);
  ReleaseDC(window, source);
  // GDI may batch drawing calls, so the copy must be finished before the bitmap's memory is read
  // directly.
  GdiFlush();
  if (copied) {
    // A 32-bit DIB pixel is the bytes blue, green, red, unused: 0x??RRGGBB as a number.
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    // Rows of 32-bit pixels need no padding, so the bitmap is one continuous run of width * height
    // numbers. They are copied because bits belongs to the bitmap, which is deleted below.
    out.rgb.assign(pixel, pixel + static_cast<std::size_t>(out.width) * out.height);
    for (std::uint32_t& p : out.rgb) p &= 0x00FFFFFF;
  } else {
    ADD_FAILURE() << "Capture: BitBlt failed, error " << GetLastError();
    // The size goes back to zero to agree with the empty pixel list.
    out.width = out.height = 0;
  }
  // A bitmap still selected into a device context cannot be deleted, so the old one goes back
  // first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(dib);
  return out;
}

Com<IUnknown> EmbedInWindow(HWND window, const std::wstring& registration_name, IStream* stream) {
  Com<IUnknown> control;
  const Atl& atl = TheAtl();
  if (!atl.ready || !atl.create_control_ex) {
    ADD_FAILURE() << "atl.dll or its AtlAxCreateControlEx is missing";
    return control;
  }
  Com<IUnknown> container;
  const HRESULT hr = atl.create_control_ex(registration_name.c_str(), window, stream,
                                           container.out(), control.out(), IID_NULL, nullptr);
  if (FAILED(hr)) ADD_FAILURE() << "AtlAxCreateControlEx failed: 0x" << std::hex << hr;
  PumpPending();
  return control;
}

AxContainer::AxContainer(const std::wstring& registration_name, int x, int y, int w, int h) {
  const Atl& atl = TheAtl();
  if (!atl.ready) {
    ADD_FAILURE() << "atl.dll or its AtlAxWinInit is missing";
    return;
  }
  RegisterTopClass();
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
  // The rectangle starts as the wanted client area and grows by the frame and caption. Its left
  // and top become negative, so the outer size is the difference of the edges, not right and
  // bottom alone.
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  top_ = CreateWindowExW(0, kTopClass, L"Quorbelantix test container", style, kScreenLeft,
                         kScreenTop, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!top_) {
    ADD_FAILURE() << "cannot create a window with DISPLAY=\"" << DisplayName()
                  << "\": the window tests need an X display (tools/test.sh runs them under "
                     "xvfb-run) and a wine server started with it (the wine_start test stops "
                     "an older one)";
    return;
  }
  // The container creates and embeds the control while it is being created.
  host_ = CreateWindowExW(0, L"AtlAxWin", registration_name.c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, w, h, top_, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  if (!host_) ADD_FAILURE() << "cannot create the AtlAxWin window, error " << GetLastError();
  UpdateWindow(top_);
  PumpPending();
}

AxContainer::~AxContainer() { Destroy(); }

Com<IUnknown> AxContainer::Control() const {
  Com<IUnknown> control;
  // The result code is not looked at: a failed call shows only as an empty pointer for the caller
  // to test.
  if (host_) TheAtl().get_control(host_, control.out());
  return control;
}

HWND AxContainer::ControlWindow() const { return host_ ? GetWindow(host_, GW_CHILD) : nullptr; }

void AxContainer::Move(int x, int y, int w, int h) {
  if (!host_) return;
  MoveWindow(host_, x, y, w, h, TRUE);
  PumpPending();
}

void AxContainer::Destroy() {
  if (!top_) return;
  DestroyWindow(top_);
  // Destroying the top-level window also destroys its child, so both handles are cleared together.
  // This makes a second call, such as the destructor's after an explicit Destroy, do nothing.
  top_ = host_ = nullptr;
  PumpPending();
}

}  // namespace qbx::wintest
