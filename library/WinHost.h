// The host object of a control inside the Windows library: system colours from the
// platform, events and property-change notices handed to the COM object that carries
// the control, timers that tick from the creating thread's message loop, and the
// control's window, which shows the persistent surface, takes the mouse and shows the
// pointer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Host.h"

namespace qbx::lib {

class WinHost : public HostObject {
 public:
  enum class MouseAction { Down, Move, Up };

  // What the host hands on.
  class Owner {
   public:
    virtual void FireEvent(int id, std::span<const EventArg> args) = 0;
    virtual void NotifyChanged(std::string_view name) = 0;
    virtual void RunTimer(Timer& timer) = 0;
    // Mouse input on the window, at pixel (px, py) of its client area.
    virtual void Mouse(MouseAction action, std::int16_t button, std::int16_t shift, int px,
                       int py) = 0;

   protected:
    ~Owner() = default;
  };

  // cursor_name names the control's own cursor among the library's resources.
  WinHost(Owner& owner, std::wstring cursor_name);
  ~WinHost() override;

  // The window: a child of parent with its top-left corner at (x, y), as large as the
  // surface, visible. False when it cannot be made.
  bool OpenWindow(HWND parent, int x, int y);
  void CloseWindow();
  HWND Window() const { return window_; }
  void PlaceWindow(int x, int y);
  void ShowWindow(bool visible);
  // Marks the window for repainting when the surface has changed since it was painted.
  void ShowDrawing();
  // Shows the pointer that MousePointer asks for.
  void ApplyCursor() const;
  HCURSOR CurrentCursor() const;
  // Paints the surface into bounds of dc, stretched when bounds differ from its size.
  void PaintSurface(HDC dc, const RECT& bounds) const;

 protected:
  void OnRefresh() override;
  void OnMousePointerChanged() override;
  void OnSizeChanged() override;
  void OnRaiseEvent(int id, std::span<const EventArg> args) override;
  void OnPropertyChanged(std::string_view name) override;
  void OnTimerChanged(Timer& timer) override;
  void OnTimerDestroyed(Timer& timer) override;

 private:
  struct Running {
    UINT_PTR id;
    Timer* timer;
  };
  static LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK ControlWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // A mouse message that brings action; button 0 passes the buttons held.
  void HandleMouse(HWND hwnd, MouseAction action, std::int16_t button, WPARAM wp, LPARAM lp);
  void TimerDue(UINT_PTR id);
  HWND TimerWindow();
  void Stop(std::vector<Running>::iterator it);

  Owner& owner_;
  std::wstring cursor_name_;
  HWND window_ = nullptr;
  std::uint64_t shown_version_ = 0;  // the surface's version that the window shows
  HWND timer_window_ = nullptr;
  std::vector<Running> running_;
  UINT_PTR next_id_ = 1;
};

// A system colour index as a pixel, through the platform's GetSysColor.
Pixel PlatformSystemColor(int index);

}  // namespace qbx::lib
