#include "library/WinHost.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <utility>

#include "library/Module.h"

namespace qbx::lib {
namespace {

constexpr wchar_t kTimerWindowClass[] = L"QuorbelantixTimerWindow";
constexpr wchar_t kControlWindowClass[] = L"QuorbelantixControl";

ATOM RegisterWindowClass(const wchar_t* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = ModuleInstance();
  wc.lpszClassName = name;
  return RegisterClassExW(&wc);
}

// The Shift argument of the mouse events: 1 shift, 2 ctrl, 4 alt.
std::int16_t ShiftOf(WPARAM keys) {
  std::int16_t shift = 0;
  if (keys & MK_SHIFT) shift |= 1;
  if (keys & MK_CONTROL) shift |= 2;
  if (GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

// The buttons held during a move: 1 left, 2 right, 4 middle.
std::int16_t ButtonsOf(WPARAM keys) {
  std::int16_t buttons = 0;
  if (keys & MK_LBUTTON) buttons |= 1;
  if (keys & MK_RBUTTON) buttons |= 2;
  if (keys & MK_MBUTTON) buttons |= 4;
  return buttons;
}

// The mouse messages of the control's window: the action each brings and its button (0:
// the buttons held, as a move passes them).
struct MouseMessage {
  UINT msg;
  WinHost::MouseAction action;
  std::int16_t button;
};
constexpr MouseMessage kMouseMessages[] = {
    {WM_LBUTTONDOWN, WinHost::MouseAction::Down, 1},
    {WM_RBUTTONDOWN, WinHost::MouseAction::Down, 2},
    {WM_MBUTTONDOWN, WinHost::MouseAction::Down, 4},
    {WM_MOUSEMOVE, WinHost::MouseAction::Move, 0},
    {WM_LBUTTONUP, WinHost::MouseAction::Up, 1},
    {WM_RBUTTONUP, WinHost::MouseAction::Up, 2},
    {WM_MBUTTONUP, WinHost::MouseAction::Up, 4},
};

int PointX(LPARAM lp) { return static_cast<short>(LOWORD(lp)); }
int PointY(LPARAM lp) { return static_cast<short>(HIWORD(lp)); }

}  // namespace

// GetSysColor costs more than drawing a short line (a tenth of a microsecond under Wine),
// and every drawing operation resolves its colours. So each colour is asked for at most
// once a millisecond: a changed scheme shows from the next millisecond's drawing on.
// The entries are atomic, as objects of several threads may draw at once.
Pixel PlatformSystemColor(int index) {
  constexpr int kCached = 64;
  constexpr std::uint64_t kKnown = 0x80000000u;  // above the 24 bits of a pixel
  // A COLORREF keeps red in its low byte, as an RGB OLE_COLOR does.
  if (index < 0 || index >= kCached) return PixelFromRgb(GetSysColor(index));
  static std::atomic<std::uint64_t> cache[kCached];  // tick << 32 | kKnown | pixel
  const std::uint64_t tick = GetTickCount();
  const std::uint64_t seen = cache[index].load(std::memory_order_relaxed);
  if ((seen & kKnown) != 0 && (seen >> 32) == tick) return static_cast<Pixel>(seen & 0xFFFFFF);
  const Pixel p = PixelFromRgb(GetSysColor(index));
  cache[index].store(tick << 32 | kKnown | p, std::memory_order_relaxed);
  return p;
}

WinHost::WinHost(Owner& owner, std::wstring cursor_name)
    : HostObject(&PlatformSystemColor), owner_(owner), cursor_name_(std::move(cursor_name)) {}

WinHost::~WinHost() {
  CloseWindow();
  for (const Running& r : running_) KillTimer(timer_window_, r.id);
  if (timer_window_) DestroyWindow(timer_window_);
}

// ---- The control's window ----------------------------------------------------------------

bool WinHost::OpenWindow(HWND parent, int x, int y) {
  if (window_) return true;
  static const ATOM atom = RegisterWindowClass(kControlWindowClass, &WinHost::ControlWindowProc);
  (void)atom;
  window_ = CreateWindowExW(0, kControlWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x,
                            y, surface().Width(), surface().Height(), parent, nullptr,
                            ModuleInstance(), this);
  shown_version_ = surface().Version();
  return window_ != nullptr;
}

void WinHost::CloseWindow() {
  if (!window_) return;
  HWND window = window_;
  window_ = nullptr;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (GetCapture() == window) ReleaseCapture();
  DestroyWindow(window);
}

void WinHost::PlaceWindow(int x, int y) {
  if (window_)
    SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinHost::ShowWindow(bool visible) {
  if (window_) ::ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

void WinHost::ShowDrawing() {
  if (!window_ || shown_version_ == surface().Version()) return;
  shown_version_ = surface().Version();
  InvalidateRect(window_, nullptr, FALSE);
}

void WinHost::OnRefresh() {
  if (!window_) return;
  shown_version_ = surface().Version();
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

void WinHost::OnSizeChanged() {
  if (window_)
    SetWindowPos(window_, nullptr, 0, 0, surface().Width(), surface().Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HCURSOR WinHost::CurrentCursor() const {
  if (MousePointer() == MousePointerCustom) {
    // Loaded once per process, the resource's cursor stays the same handle.
    if (HCURSOR own = LoadCursorW(ModuleInstance(), cursor_name_.c_str())) return own;
  }
  // The default pointer and the arrow are both the system's arrow.
  return LoadCursorA(nullptr, IDC_ARROW);
}

void WinHost::ApplyCursor() const {
  if (window_) SetCursor(CurrentCursor());
}

void WinHost::OnMousePointerChanged() {
  if (!window_) return;
  POINT p{};
  RECT r{};
  const bool over = GetCursorPos(&p) && GetWindowRect(window_, &r) && PtInRect(&r, p) != FALSE;
  if (over || GetCapture() == window_) ApplyCursor();
}

void WinHost::PaintSurface(HDC dc, const RECT& bounds) const {
  const Surface& s = surface();
  if (s.Width() <= 0 || s.Height() <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = s.Width();
  info.bmiHeader.biHeight = -s.Height();  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                0, 0, s.Width(), s.Height(), s.Pixels().data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK WinHost::ControlWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* host = reinterpret_cast<WinHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!host) return DefWindowProcW(hwnd, msg, wp, lp);
  return host->HandleMessage(hwnd, msg, wp, lp);
}

LRESULT WinHost::HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const auto mouse = std::ranges::find(kMouseMessages, msg, &MouseMessage::msg);
  if (mouse != std::end(kMouseMessages)) {
    HandleMouse(hwnd, mouse->action, mouse->button, wp, lp);
    return 0;
  }
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) {
        const RECT all{0, 0, surface().Width(), surface().Height()};
        PaintSurface(dc, all);
        EndPaint(hwnd, &ps);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole window
    case WM_WINDOWPOSCHANGING: {
      // The window is as large as the surface, whoever sizes it.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      pos->cx = surface().Width();
      pos->cy = surface().Height();
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        SetCursor(CurrentCursor());
        return TRUE;
      }
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      if (window_ == hwnd) window_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// After a press the window has the mouse until the last button is up, so moves and the
// release outside it still reach the control. The call to the owner comes last: the
// control's handlers may release the object, and this host with it.
void WinHost::HandleMouse(HWND hwnd, MouseAction action, std::int16_t button, WPARAM wp,
                          LPARAM lp) {
  if (action == MouseAction::Down) SetCapture(hwnd);
  if (action == MouseAction::Up && ButtonsOf(wp) == 0 && GetCapture() == hwnd) ReleaseCapture();
  owner_.Mouse(action, button != 0 ? button : ButtonsOf(wp), ShiftOf(wp), PointX(lp), PointY(lp));
}

// ---- Events, notices and timers ------------------------------------------------------------

void WinHost::OnRaiseEvent(int id, std::span<const EventArg> args) { owner_.FireEvent(id, args); }

void WinHost::OnPropertyChanged(std::string_view name) { owner_.NotifyChanged(name); }

// A message-only window of the creating thread receives the WM_TIMER messages.
HWND WinHost::TimerWindow() {
  if (!timer_window_) {
    static const ATOM atom = RegisterWindowClass(kTimerWindowClass, &WinHost::TimerWindowProc);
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
