/*
 * Holds the constant table that turns a class name into what is needed to create and drive that
 * control. Rows are built from the control's type, so a factory and its accessors cannot come from
 * different classes.
 */
#include "library/Classes.h"

#include "buttons/PlayButtonsVer01.h"
#include "buttons/StepButtonVer01.h"
#include "buttons/VolumeButtonVer01.h"
#include "indicators/AmpBar.h"
#include "indicators/CMU.h"
#include "sliders/HorSliderVer01.h"
#include "sliders/HorSliderVer02.h"
#include "sliders/VertSliderVer01.h"
#include "sliders/VertSliderVer02.h"
#include "sliders/VolumeButtonVer02.h"

namespace qbx::lib {
namespace {

// The lambda captures nothing, so it converts to the plain function pointer that BuiltClass stores
// and the table can be constexpr.
template <class C>
constexpr BuiltClass Entry(std::string_view name, std::string_view repaint) {
  return {name,
          [](HostObject& host) -> std::unique_ptr<Control> { return std::make_unique<C>(host); },
          &C::Accessors, repaint};
}

constexpr BuiltClass kBuilt[] = {
    Entry<VolumeButtonVer02>("VolumeButtonVer02", "Min"),
    Entry<VertSliderVer02>("VertSliderVer02", "Border"),
    Entry<HorSliderVer02>("HorSliderVer02", "Border"),
    Entry<VertSliderVer01>("VertSliderVer01", "Border"),
    Entry<HorSliderVer01>("HorSliderVer01", "Border"),
    Entry<PlayButtonsVer01>("PlayButtonsVer01", "BtnBorder"),
    Entry<VolumeButtonVer01>("VolumeButtonVer01", "BtnBorder"),
    Entry<AmpBar>("AmpBar", "BackColor"),
    Entry<StepButtonVer01>("StepButtonVer01", "BtnBorder"),
    Entry<CMU>("CMU", "BackColor"),
};

}  // namespace

std::span<const BuiltClass> BuiltClasses() { return kBuilt; }

// Exact, case-sensitive match; the result points into static storage, and is null for an unlisted
// name.
const BuiltClass* FindBuiltClass(std::string_view name) {
  for (const BuiltClass& c : kBuilt)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace qbx::lib
