// A host for tests and tools: it creates a control, runs its life cycle, delivers mouse
// input, fires timers from a manual clock, and records what the control sends out.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Host.h"
#include "common/Numeric.h"
#include "common/PropertyBag.h"

namespace qbx {

class HeadlessHost : public HostObject {
 public:
  struct RaisedEvent {
    int id;
    std::vector<double> args;  // the argument values as the control passed them
  };

  // System colours resolve through resolver: the fixed classic table unless a host that
  // compares with a platform's own colours passes another.
  explicit HeadlessHost(SystemColorResolver resolver = &FixedSystemColor);
  ~HeadlessHost() override;

  // Creates the control and runs its life cycle: Initialize; InitProperties for a new
  // control, or ReadProperties from bag for a restored one; then Resize, as a container
  // does when it sizes the control (to extent, in twips, when one is given). The new
  // control replaces the one the host carried. Inside a handler (an event of the running
  // control, or any call of the host into it) it throws std::logic_error and changes
  // nothing: the running control's procedure is still under way.
  template <typename T>
  T& Create(const PropertyBag* bag = nullptr,
            std::optional<std::pair<float, float>> extent = std::nullopt) {
    RefuseInsideControl();
    auto control = std::make_unique<T>(static_cast<HostObject&>(*this));
    T& ref = *control;
    Adopt(std::move(control), bag, extent);
    return ref;
  }
  // The same, for a control that make creates on this host (a class chosen at run time).
  Control& Create(std::unique_ptr<Control> (*make)(HostObject& host),
                  const PropertyBag* bag = nullptr,
                  std::optional<std::pair<float, float>> extent = std::nullopt) {
    RefuseInsideControl();
    std::unique_ptr<Control> control = make(*this);
    Control& ref = *control;
    Adopt(std::move(control), bag, extent);
    return ref;
  }

  // The container sizes the control: both sides at once, then one Resize.
  void SetExtent(float width_twips, float height_twips);

  // Mouse input, X and Y in the control's current scale. Returns after the handler.
  void MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
  void MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  void MouseUp(std::int16_t button, std::int16_t shift, float x, float y);

  // Advances the manual clock by ms milliseconds. An enabled timer ticks each time its
  // interval has passed since it was switched on or last ticked; timers due in the same
  // millisecond tick in the order they were created. The clock ends at ClockEnd: a step
  // beyond it stops there, and a tick that would come after it never comes.
  void Advance(std::int64_t ms);
  static constexpr std::int64_t ClockEnd = std::numeric_limits<std::int64_t>::max();
  std::int64_t Now() const { return now_; }

  // WriteProperties into a new bag.
  MemoryPropertyBag Save();

  // Writes the surface as a PNG file; false when it cannot.
  bool WritePng(const std::string& path) const;

  // What the control did.
  std::vector<RaisedEvent> events;
  std::vector<std::string> notices;  // PropertyChanged names
  // Errors that stopped a handler: a ControlError's kind, or OutOfMemory when an
  // allocation failed (a surface too large), which the Windows host reports as
  // E_OUTOFMEMORY.
  std::vector<ErrorKind> errors;
  int refreshes = 0;
  // Handler of the container: runs inside RaiseEvent and may assign through the args.
  std::function<void(int id, std::span<const EventArg> args)> on_event;

  void ClearRecords();
  // Events with this id, recorded since the last ClearRecords.
  std::vector<RaisedEvent> EventsWithId(int id) const;

  // Runs f as a host boundary: a ControlError, or a failed allocation, is recorded
  // instead of thrown.
  void Guard(const std::function<void()>& f);

 protected:
  void OnRefresh() override { ++refreshes; }
  void OnRaiseEvent(int id, std::span<const EventArg> args) override;
  void OnPropertyChanged(std::string_view name) override { notices.emplace_back(name); }
  void OnTimerChanged(Timer& timer) override;
  void OnTimerDestroyed(Timer& timer) override;

 private:
  struct TimerSlot {
    Timer* timer;
    std::optional<std::int64_t> due;  // none: not before the clock's end
  };

  // Counts the host's calls into the control and the events it raises that are under
  // way, for the duration of a call.
  class InsideControl {
   public:
    explicit InsideControl(int& depth) : depth_(depth) { ++depth_; }
    ~InsideControl() { --depth_; }
    InsideControl(const InsideControl&) = delete;
    InsideControl& operator=(const InsideControl&) = delete;

   private:
    int& depth_;
  };
  void RefuseInsideControl() const;
  // The time interval ms after now, or none when that lies beyond the clock's end.
  std::optional<std::int64_t> After(std::int64_t ms) const;
  void Adopt(std::unique_ptr<Control> control, const PropertyBag* bag,
             std::optional<std::pair<float, float>> extent);

  std::unique_ptr<Control> owned_;
  std::vector<TimerSlot> timers_;
  std::vector<Timer*> tick_order_;  // scratch of Advance: the timers in the order they tick
  std::int64_t now_ = 0;
  int inside_control_ = 0;
};

// Writes an RGB picture of the pixels as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<Pixel>& pixels);

}  // namespace qbx
