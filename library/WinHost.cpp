#include "library/WinHost.h"

#include <algorithm>

#include "library/Module.h"

namespace qbx::lib {
namespace {

constexpr wchar_t kTimerWindowClass[] = L"QuorbelantixTimerWindow";

ATOM RegisterTimerClass(WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = ModuleInstance();
  wc.lpszClassName = kTimerWindowClass;
  return RegisterClassExW(&wc);
}

}  // namespace

Pixel PlatformSystemColor(int index) {
  // A COLORREF keeps red in its low byte, as an RGB OLE_COLOR does.
  return PixelFromRgb(GetSysColor(index));
}

WinHost::WinHost(Owner& owner) : HostObject(&PlatformSystemColor), owner_(owner) {}

WinHost::~WinHost() {
  for (const Running& r : running_) KillTimer(timer_window_, r.id);
  if (timer_window_) DestroyWindow(timer_window_);
}

void WinHost::OnRaiseEvent(int id, std::span<const EventArg> args) { owner_.FireEvent(id, args); }

void WinHost::OnPropertyChanged(std::string_view name) { owner_.NotifyChanged(name); }

// A message-only window of the creating thread receives the WM_TIMER messages.
HWND WinHost::TimerWindow() {
  if (!timer_window_) {
    static const ATOM atom = RegisterTimerClass(&WinHost::TimerWindowProc);
    (void)atom;
    timer_window_ = CreateWindowExW(0, kTimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ModuleInstance(), nullptr);
    if (timer_window_)
      SetWindowLongPtrW(timer_window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  return timer_window_;
}

void WinHost::OnTimerChanged(Timer& timer) {
  auto it = std::find_if(running_.begin(), running_.end(),
                         [&](const Running& r) { return r.timer == &timer; });
  if (!timer.Enabled()) {
    if (it != running_.end()) Stop(it);
    return;
  }
  if (it != running_.end()) return;  // a running timer keeps its interval
  HWND hwnd = TimerWindow();
  if (!hwnd) return;
  const UINT_PTR id = next_id_++;
  const UINT interval = static_cast<UINT>(std::max<std::int32_t>(timer.Interval(), 1));
  if (SetTimer(hwnd, id, interval, nullptr) != 0) running_.push_back({id, &timer});
}

void WinHost::OnTimerDestroyed(Timer& timer) {
  auto it = std::find_if(running_.begin(), running_.end(),
                         [&](const Running& r) { return r.timer == &timer; });
  if (it != running_.end()) Stop(it);
}

void WinHost::Stop(std::vector<Running>::iterator it) {
  KillTimer(timer_window_, it->id);
  running_.erase(it);
}

void WinHost::TimerDue(UINT_PTR id) {
  auto it =
      std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.id == id; });
  // A WM_TIMER already queued when the timer stopped brings no tick.
  if (it == running_.end() || !it->timer->Enabled()) return;
  owner_.RunTimer(*it->timer);
}

LRESULT CALLBACK WinHost::TimerWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) {
    auto* host = reinterpret_cast<WinHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (host) host->TimerDue(static_cast<UINT_PTR>(wp));
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace qbx::lib
