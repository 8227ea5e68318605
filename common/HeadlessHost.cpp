/*
 * Runs one control without a window, on a clock that moves only when Advance is called. Calls into
 * the control go through Guard, which turns control errors and failed allocations into entries in
 * errors and counts the depth that Create checks. Timers register themselves through the
 * OnTimerChanged callback, and Advance reads the due times stored there. Events are recorded first
 * and then passed to the container's handler.
 */
#include "common/HeadlessHost.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "common/StbImage.h"

namespace qbx {

HeadlessHost::HeadlessHost(SystemColorResolver resolver) : HostObject(resolver) {}

// Members are destroyed in reverse order, so without the reset timers_ would go before owned_, and
// each timer's destructor would search a dead list.
HeadlessHost::~HeadlessHost() {
  // The control's timers unregister here, while this host still stands.
  owned_.reset();
}

// Exceptions of other types pass through to the caller, with the depth count still restored.
void HeadlessHost::Guard(const std::function<void()>& f) {
  const InsideControl inside(inside_control_);
  try {
    f();
  } catch (const ControlError& e) {
    errors.push_back(e.kind());
  } catch (const std::bad_alloc&) {
    errors.push_back(ErrorKind::OutOfMemory);
  }
}

void HeadlessHost::RefuseInsideControl() const {
  if (inside_control_ > 0)
    throw std::logic_error("HeadlessHost::Create inside a handler of the running control");
}

void HeadlessHost::Adopt(std::unique_ptr<Control> control, const PropertyBag* bag,
                         std::optional<std::pair<float, float>> extent) {
  // The former control is destroyed here, after the new one was constructed, so for a moment the
  // timers of both are registered.
  owned_ = std::move(control);
  Control* c = owned_.get();
  Attach(c);
  // Each stage has its own Guard: an error in Initialize is recorded and the later stages still
  // run.
  Guard([c] { c->Initialize(); });
  if (bag != nullptr) {
    Guard([c, bag] { c->ReadProperties(*bag); });
  } else {
    Guard([c] { c->InitProperties(); });
  }
  if (extent) {
    SetExtent(extent->first, extent->second);
  } else {
    Guard([c] { c->Resize(); });
  }
}

void HeadlessHost::SetExtent(float width_twips, float height_twips) {
  Guard([&] { SizeFromContainer(width_twips, height_twips); });
}

// The handler takes references to these by-value parameters, so what it assigns to them does not
// reach the caller.
void HeadlessHost::MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
  if (control() == nullptr) return;
  Guard([&] { control()->MouseDown(button, shift, x, y); });
}

void HeadlessHost::MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
  if (control() == nullptr) return;
  Guard([&] { control()->MouseMove(button, shift, x, y); });
}

void HeadlessHost::MouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
  if (control() == nullptr) return;
  Guard([&] { control()->MouseUp(button, shift, x, y); });
}

// A timer's constructor calls this while the timer is off, which fixes its place in the tick
// order. Switching off leaves the old due time, which Advance ignores.
void HeadlessHost::OnTimerChanged(Timer& timer) {
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const TimerSlot& s) { return s.timer == &timer; });
  if (it == timers_.end()) {
    timers_.push_back({&timer, 0});
    it = timers_.end() - 1;
  }
  if (timer.Enabled()) it->due = After(timer.Interval());
}

std::optional<std::int64_t> HeadlessHost::After(std::int64_t ms) const {
  // Compared by subtraction because now_ + ms could overflow.
  if (ms > ClockEnd - now_) return std::nullopt;
  return now_ + ms;
}

void HeadlessHost::OnTimerDestroyed(Timer& timer) {
  std::erase_if(timers_, [&](const TimerSlot& s) { return s.timer == &timer; });
}

// With a 30 ms timer switched on at 0, Advance(100) ticks at 30, 60 and 90 and leaves the clock at
// 100.
void HeadlessHost::Advance(std::int64_t ms) {
  const std::int64_t end = After(std::max<std::int64_t>(ms, 0)).value_or(ClockEnd);
  while (now_ < end) {
    // Jump to the next millisecond at which a timer is due (or to the end).
    std::int64_t next = end;
    for (const TimerSlot& slot : timers_) {
      if (slot.timer->Enabled() && slot.timer->Interval() > 0 && slot.due)
        next = std::min(next, *slot.due);
    }
    // The clock moves at least 1 ms per round. If two timers are due at 30 and the first one's
    // tick calls Advance, the second is still due at 30 and ticks at 31.
    now_ = std::max(next, now_ + 1);
    // A tick may switch timers on or off, or destroy one: walk a copy of the list and
    // look each timer up afresh before it ticks.
    // The list's room is kept between ticks (taken out while it is walked, so that a tick
    // that advances the clock itself walks a list of its own).
    std::vector<Timer*> order = std::move(tick_order_);
    order.clear();
    for (const TimerSlot& slot : timers_) order.push_back(slot.timer);
    for (Timer* t : order) {
      auto it = std::find_if(timers_.begin(), timers_.end(),
                             [t](const TimerSlot& s) { return s.timer == t; });
      if (it == timers_.end() || !t->Enabled() || t->Interval() <= 0 || !it->due || *it->due > now_)
        continue;
      // Set before the tick, which may restart this timer with a new due time, or change timers_
      // and invalidate the iterator.
      it->due = After(t->Interval());
      Guard([t] { t->Tick(); });
    }
    tick_order_ = std::move(order);
  }
}

MemoryPropertyBag HeadlessHost::Save() {
  MemoryPropertyBag bag;
  Guard([&] { control()->WriteProperties(bag); });
  return bag;
}

void HeadlessHost::OnRaiseEvent(int id, std::span<const EventArg> args) {
  // Values are copied before on_event runs, so the record keeps what the control passed even if
  // the handler assigns to an argument.
  RaisedEvent e{id, {}};
  for (const EventArg& a : args) e.args.push_back(a.Get());
  events.push_back(std::move(e));
  const InsideControl inside(inside_control_);
  if (on_event) on_event(id, args);
}

void HeadlessHost::ClearRecords() {
  events.clear();
  notices.clear();
  errors.clear();
  refreshes = 0;
}

std::vector<HeadlessHost::RaisedEvent> HeadlessHost::EventsWithId(int id) const {
  std::vector<RaisedEvent> out;
  for (const auto& e : events) {
    if (e.id == id) out.push_back(e);
  }
  return out;
}

bool HeadlessHost::WritePng(const std::string& path) const {
  return qbx::WritePng(path, surface().Width(), surface().Height(), surface().Pixels());
}

// Expects width * height pixels, row by row. Each is split into red, green and blue from bits 16,
// 8 and 0, so 0x112233 gives the bytes 0x11, 0x22, 0x33.
bool WritePng(const std::string& path, int width, int height, const std::vector<Pixel>& pixels) {
  if (width <= 0 || height <= 0) return false;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    rgb[3 * i] = static_cast<unsigned char>(pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<unsigned char>(pixels[i]);
  }
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace qbx
