// What the embedding tests share: the library registered as a container finds it, a
// window of Wine's own ActiveX container (the AtlAxWin class of atl.dll) holding a
// control, the pixels a window shows, and mouse messages posted to a window.
//
// Window tests need an X display (tools/test.sh runs the Windows tests under xvfb-run).
// Without one, Wine creates no window and the container reports that as a failure.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/windows/WinTestSupport.h"

namespace qbx::wintest {

// Registers the library (its DllRegisterServer), so that CoCreateInstance and a container
// find its classes by registration name. A test program that calls this must hold the
// "registry" lock, which tests/windows/CMakeLists.txt gives to every program that does.
HRESULT RegisterLibrary();

// Posts a mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...) with its key state (MK_*) and
// a point in the window's client coordinates (pixels; negative outside the left or top
// edge, as Windows reports a captured mouse). PumpPending delivers it.
void PostMouse(HWND window, UINT msg, WPARAM keys, int x, int y);

// A window's client area as it shows on screen, the paints that were due done first.
struct Pixels {
  int width = 0;                   // pixels
  int height = 0;                  // pixels
  std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, row by row from the top
  std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};
// Read from the window's own device context, so windows of other test programs that run
// at the same time on the same display do not show through. With paint_due false, the
// paints that are due are not done first: the pixels are what the window shows now.
Pixels Capture(HWND window, bool paint_due = true);

// Wine's container embeds the control of a registration name in window (any window of
// ours, which the container takes over), restoring it from stream when one is given.
// Returns the control, or an empty pointer with a test failure.
Com<IUnknown> EmbedInWindow(HWND window, const std::wstring& registration_name, IStream* stream);

// A visible top-level window at a fixed place on the screen with, in its client area, a
// window of Wine's ActiveX container class that creates the control of a registration
// name (e.g. L"Quorbelantix.HorSliderVer01") by CoCreateInstance and embeds it.
class AxContainer {
 public:
  static constexpr int kScreenLeft = 32;     // pixels, of the top-level window
  static constexpr int kScreenTop = 32;      // pixels
  static constexpr int kClientWidth = 640;   // pixels, of the top-level's client area
  static constexpr int kClientHeight = 480;  // pixels
  static constexpr COLORREF kBackground = RGB(0xFF, 0x00, 0xFF);  // around the control

  // The container window at (x, y) of the top-level's client area, w by h pixels.
  AxContainer(const std::wstring& registration_name, int x, int y, int w, int h);
  ~AxContainer();
  AxContainer(const AxContainer&) = delete;
  AxContainer& operator=(const AxContainer&) = delete;

  HWND Top() const { return top_; }
  HWND Host() const { return host_; }     // the AtlAxWin window; null if it was not created
  Com<IUnknown> Control() const;          // the embedded control; empty if none
  HWND ControlWindow() const;             // the control's own window, the host's first child
  void Move(int x, int y, int w, int h);  // the host window, in top-level client pixels
  void Destroy();                         // the top-level window and all in it

 private:
  HWND top_ = nullptr;
  HWND host_ = nullptr;
};

}  // namespace qbx::wintest
