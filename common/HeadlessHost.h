// A host for tests and tools: it creates a control, runs its life cycle, delivers mouse
// input, fires timers from a manual clock, and records what the control sends out.
#pragma once

#include <cstdint>
#include <functional>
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
  // does when it sizes the control (to extent, in twips, when one is given).
  template <typename T>
  T& Create(const PropertyBag* bag = nullptr,
            std::optional<std::pair<float, float>> extent = std::nullopt) {
    auto control = std::make_unique<T>(static_cast<HostObject&>(*this));
    T& ref = *control;
    Adopt(std::move(control), bag, extent);
    return ref;
  }
  // The same, for a control that make creates on this host (a class chosen at run time).
  Control& Create(std::unique_ptr<Control> (*make)(HostObject& host),
                  const PropertyBag* bag = nullptr,
                  std::optional<std::pair<float, float>> extent = std::nullopt) {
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
  // millisecond tick in the order they were created.
  void Advance(std::int64_t ms);
  std::int64_t Now() const { return now_; }

  // WriteProperties into a new bag.
  MemoryPropertyBag Save();

  // Writes the surface as a PNG file; false when it cannot.
  bool WritePng(const std::string& path) const;

  // What the control did.
  std::vector<RaisedEvent> events;
  std::vector<std::string> notices;  // PropertyChanged names
  std::vector<ErrorKind> errors;     // errors that stopped a handler
  int refreshes = 0;
  // Handler of the container: runs inside RaiseEvent and may assign through the args.
  std::function<void(int id, std::span<const EventArg> args)> on_event;

  void ClearRecords();
  // Events with this id, recorded since the last ClearRecords.
  std::vector<RaisedEvent> EventsWithId(int id) const;

  // Runs f as a host boundary: a ControlError is recorded instead of thrown.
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
    std::int64_t due;
  };

  void Adopt(std::unique_ptr<Control> control, const PropertyBag* bag,
             std::optional<std::pair<float, float>> extent);

  std::unique_ptr<Control> owned_;
  std::vector<TimerSlot> timers_;
  std::int64_t now_ = 0;
};

// Writes an RGB picture of the pixels as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<Pixel>& pixels);

}  // namespace qbx
