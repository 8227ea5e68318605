// The host object of a control inside the Windows library: system colours from the
// platform, events and property-change notices handed to the COM object that carries
// the control, and timers that tick from the creating thread's message loop.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>
#include <vector>

#include "common/Host.h"

namespace qbx::lib {

class WinHost : public HostObject {
 public:
  // What the host hands on.
  class Owner {
   public:
    virtual void FireEvent(int id, std::span<const EventArg> args) = 0;
    virtual void NotifyChanged(std::string_view name) = 0;
    virtual void RunTimer(Timer& timer) = 0;

   protected:
    ~Owner() = default;
  };

  explicit WinHost(Owner& owner);
  ~WinHost() override;

 protected:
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
  void TimerDue(UINT_PTR id);
  HWND TimerWindow();
  void Stop(std::vector<Running>::iterator it);

  Owner& owner_;
  HWND timer_window_ = nullptr;
  std::vector<Running> running_;
  UINT_PTR next_id_ = 1;
};

// A system colour index as a pixel, through the platform's GetSysColor.
Pixel PlatformSystemColor(int index);

}  // namespace qbx::lib
