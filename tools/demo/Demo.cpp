// Renders the front panel: every built control in a few telling states (a control
// without scripted states in its new state), side by side in one PNG, and prints the
// property bag that each would save.
//
//   quorbelantix-demo <panel.png>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "buttons/PlayButtonsVer01.h"
#include "buttons/StepButtonVer01.h"
#include "buttons/VolumeButtonVer01.h"
#include "common/HeadlessHost.h"
#include "indicators/AmpBar.h"
#include "indicators/CMU.h"
#include "library/Classes.h"
#include "sliders/HorSliderVer01.h"
#include "sliders/HorSliderVer02.h"
#include "sliders/VertSliderVer01.h"
#include "sliders/VertSliderVer02.h"
#include "sliders/VolumeButtonVer02.h"
#include "tools/demo/Canvas.h"

namespace {

using qbx::AmpBar;
using qbx::CMU;
using qbx::HeadlessHost;
using qbx::HorSliderVer01;
using qbx::HorSliderVer02;
using qbx::PlayButtonsVer01;
using qbx::StepButtonVer01;
using qbx::VertSliderVer01;
using qbx::VertSliderVer02;
using qbx::VolumeButtonVer01;
using qbx::VolumeButtonVer02;
using qbx::demo::Canvas;

struct Tile {
  std::string label;
  std::unique_ptr<HeadlessHost> host;
};

// A control of class T in one state: the script runs on the new control.
template <class T>
Tile Control(std::string label, const std::function<void(HeadlessHost&, T&)>& script) {
  auto host = std::make_unique<HeadlessHost>();
  T& control = host->Create<T>();
  script(*host, control);
  return {std::move(label), std::move(host)};
}

// The wedge in one of its eight styles, glided to value.
Tile Wedge(std::int32_t style, const char* name, std::int32_t value) {
  auto host = std::make_unique<HeadlessHost>();
  VolumeButtonVer02& wedge = host->Create<VolumeButtonVer02>();
  wedge.SetStyle(style);
  wedge.SetValue(value);
  host->Advance(1000);
  return {
      "VolumeButtonVer02 " + std::to_string(style) + " " + name + " at " + std::to_string(value),
      std::move(host)};
}

// The vertical bar slider: new, glided to 75, dragged with the pressed picture, big.
void AddVertSliderVer01(std::vector<Tile>& tiles) {
  using S = VertSliderVer01;
  tiles.push_back(Control<S>("VertSliderVer01 new", [](HeadlessHost&, S&) {}));
  tiles.push_back(Control<S>("Value 75, raised", [](HeadlessHost& h, S& s) {
    s.SetBorder(qbx::abbRaised);
    s.SetValue(75);
    h.Advance(500);
  }));
  tiles.push_back(Control<S>("pressed, dragging", [](HeadlessHost& h, S& s) {
    h.MouseDown(1, 0, 75, 120);
    h.MouseMove(1, 0, 75, 1000);
    h.Advance(150);
    (void)s;
  }));
  tiles.push_back(Control<S>("big thumb at 50", [](HeadlessHost& h, S& s) {
    s.SetSliderSize(qbx::sssBig);
    s.SetValue(50);
    h.Advance(500);
  }));
}

// The grooved sliders: each Border, with the groove showing through the thumb's window.
template <class S>
void AddGroovedSlider(std::vector<Tile>& tiles, const std::string& name) {
  const char* names[] = {" Border 0", " Border 1", " Border 2", " Border 3"};
  for (int border = 0; border < 4; ++border) {
    tiles.push_back(Control<S>(name + names[border], [border](HeadlessHost& h, S& s) {
      s.SetBorderColor(0x0000C0);
      s.SetSliderBackColor(border == 1 ? 0x80FFFF : qbx::SysWindow);
      s.SetBorder(border);
      s.SetValue(30 * border);
      h.Advance(500);
    }));
  }
}

// The first bar slider: new, glided to 50, dragged, big, each Border.
void AddHorSliderVer01(std::vector<Tile>& tiles) {
  using S = HorSliderVer01;
  tiles.push_back(Control<S>("HorSliderVer01 new", [](HeadlessHost&, S&) {}));
  tiles.push_back(Control<S>("Value 50 after its glide", [](HeadlessHost& h, S& s) {
    s.SetValue(50);
    h.Advance(300);
  }));
  tiles.push_back(Control<S>("pressed, dragging", [](HeadlessHost& h, S& s) {
    h.MouseDown(1, 0, 120, 75);
    h.MouseMove(1, 0, 1000, 75);
    h.Advance(150);
    (void)s;
  }));
  tiles.push_back(Control<S>("big thumb at 75", [](HeadlessHost& h, S& s) {
    s.SetSliderSize(qbx::sssBig);
    s.SetValue(75);
    h.Advance(500);
  }));
  const char* names[] = {"Border 0 none", "Border 1 single", "Border 2 lowered", "Border 3 raised"};
  for (int border = 0; border < 4; ++border) {
    tiles.push_back(Control<S>(names[border], [border](HeadlessHost& h, S& s) {
      s.SetBorderColor(0x0000C0);
      s.SetBorder(border);
      s.SetValue(25 * border);
      h.Advance(500);
    }));
  }
}

// The wedge in each of its eight styles.
void AddVolumeButtonVer02(std::vector<Tile>& tiles) {
  const char* styles[] = {"vbsRight", "vbsMirrorRight", "vbsLeft", "vbsMirrorLeft",
                          "vbsTop",   "vbsMirrorTop",   "vbsDown", "vbsMirrorDown"};
  for (std::int32_t style = 0; style < 8; ++style) {
    tiles.push_back(Wedge(style, styles[style], 30 + 10 * style));
  }
}

// The transport pad: plain and bordered, then each button held down (the pressed look
// over the face until the release), the last on the bordered face.
void AddPlayButtonsVer01(std::vector<Tile>& tiles) {
  using P = PlayButtonsVer01;
  tiles.push_back(Control<P>("PlayButtonsVer01 new", [](HeadlessHost&, P&) {}));
  tiles.push_back(Control<P>("BtnBorder 1", [](HeadlessHost&, P& p) { p.SetBtnBorder(1); }));
  struct Held {
    const char* label;
    float x, y;  // twips from the plain face's top-left corner
  };
  const Held held[] = {{"Play held", 750, 750},
                       {"Next held", 1200, 750},
                       {"Record held", 750, 1200},
                       {"Previous held", 300, 750},
                       {"Stop held", 750, 300}};
  for (const Held& h : held) {
    tiles.push_back(
        Control<P>(h.label, [h](HeadlessHost& host, P&) { host.MouseDown(1, 0, h.x, h.y); }));
  }
  tiles.push_back(Control<P>("bordered, Stop held", [](HeadlessHost& host, P& p) {
    p.SetBtnBorder(1);
    const float inset = 10 * 15 + 7.5f;  // twips: the bordered face's centre moves this far
    host.MouseDown(1, 0, 750 + inset, 300 + inset);
  }));
}

// The volume knob: new, glided to several values in several colours and start positions,
// plain and bordered, and held with a blinking colour in its dim and its bright phase.
void AddVolumeButtonVer01(std::vector<Tile>& tiles) {
  using K = VolumeButtonVer01;
  tiles.push_back(Control<K>("VolumeButtonVer01 new", [](HeadlessHost&, K&) {}));
  struct Look {
    const char* label;
    std::int32_t value, ind_color, border;
    double start_pos;  // radians
  };
  const Look looks[] = {
      {"Value 250, icRed", 250, qbx::icRed, 0, K::DefaultStartPos},
      {"Value 500, icYellow", 500, qbx::icYellow, 0, K::DefaultStartPos},
      {"Value 1000, icAqua", 1000, qbx::icAqua, 0, K::DefaultStartPos},
      {"bordered, 750, icBlue", 750, qbx::icBlue, 1, K::DefaultStartPos},
      {"bordered, 0, icWinkFuchsia", 0, qbx::icWinkFuchsia, 1, K::DefaultStartPos},
      {"StartPos 3.14159, 500, icLime", 500, qbx::icLime, 0, 3.14159},
      {"StartPos 6.28318, 300, icWinkRed", 300, qbx::icWinkRed, 1, 6.28318},
  };
  for (const Look& look : looks) {
    tiles.push_back(Control<K>(look.label, [look](HeadlessHost& h, K& k) {
      k.SetBtnBorder(look.border);
      k.SetStartPos(look.start_pos);
      k.SetIndColor(look.ind_color);
      k.SetValue(look.value);
      h.Advance(2000);
    }));
  }
  // Held by the left button at the upper right, icWinkLime: the dot reaches the pointer's
  // 650 after 65 ticks; the blinking shows the bright dot from 150 ms after the press and
  // the dim one from 300, and so on every 150 ms.
  const auto held = [](std::int64_t ms) {
    return [ms](HeadlessHost& h, K&) {
      h.MouseDown(1, 0, 1050, 450);
      h.Advance(ms);
    };
  };
  tiles.push_back(Control<K>("held at the upper right, dim", held(700)));
  tiles.push_back(Control<K>("held at the upper right, bright", held(800)));
}

// The jog wheel: new (on its border disc), alone, a few frames on by ScrollMinus and
// ScrollPlus on both faces, and held and turned from above the centre toward the right.
void AddStepButtonVer01(std::vector<Tile>& tiles) {
  using W = StepButtonVer01;
  tiles.push_back(Control<W>("StepButtonVer01 new", [](HeadlessHost&, W&) {}));
  struct Look {
    const char* label;
    std::int32_t border;
    int scrolls;  // ScrollMinus when positive, ScrollPlus when negative
  };
  const Look looks[] = {
      {"BtnBorder 0, frame 1", 0, 0},         {"BtnBorder 0, ScrollMinus x 2", 0, 2},
      {"BtnBorder 0, ScrollPlus x 3", 0, -3}, {"bordered, ScrollMinus x 4", 1, 4},
      {"bordered, ScrollPlus x 1", 1, -1},
  };
  for (const Look& look : looks) {
    tiles.push_back(Control<W>(look.label, [look](HeadlessHost&, W& w) {
      w.SetBtnBorder(look.border);
      for (int i = 0; i < look.scrolls; ++i) w.ScrollMinus();
      for (int i = 0; i > look.scrolls; --i) w.ScrollPlus();
    }));
  }
  // Pressed straight above the centre and moved 30 degrees clockwise: Value 30, the
  // picture six frames back.
  tiles.push_back(Control<W>("held, turned 30 degrees: Value 30", [](HeadlessHost& h, W&) {
    h.MouseDown(1, 0, 907.5f, 307.5f);
    h.MouseMove(1, 0, 907.5f + 300, 907.5f - 520);
  }));
}

// The level meter bar: new (its peak zone lit), each Border at a rising level, the
// ColorTransform style with a short and a long fade, and both styles vertical.
void AddAmpBar(std::vector<Tile>& tiles) {
  using B = AmpBar;
  tiles.push_back(Control<B>("AmpBar new", [](HeadlessHost&, B&) {}));
  const char* names[] = {"Border 0 none, 40", "Border 1 single, 60", "Border 2 lowered, 80",
                         "Border 3 raised, 100"};
  for (int border = 0; border < 4; ++border) {
    tiles.push_back(Control<B>(names[border], [border](HeadlessHost& h, B& b) {
      b.SetBorderColor(0x00C0C0);
      b.SetBorder(border);
      b.SetValue(40 + 20 * border);
      h.Advance(1000);
    }));
  }
  tiles.push_back(Control<B>("ColorTransform, PickWidth 25",
                             [](HeadlessHost&, B& b) { b.SetStyle(qbx::absColorTransform); }));
  tiles.push_back(Control<B>("ColorTransform, PickWidth 75, 80", [](HeadlessHost& h, B& b) {
    b.SetStyle(qbx::absColorTransform);
    b.SetPickWidth(75);
    b.SetValue(80);
    h.Advance(1000);
  }));
  tiles.push_back(Control<B>("cells 4 + 2, peak 40 %, 90", [](HeadlessHost& h, B& b) {
    b.SetTickWidth(4);
    b.SetTickInterval(2);
    b.SetPickWidth(40);
    b.SetValue(90);
    h.Advance(1000);
  }));
  tiles.push_back(Control<B>("vertical, lowered, 85", [](HeadlessHost& h, B& b) {
    b.SetOrientation(qbx::aboVertical);
    h.SetExtent(20 * 15, 151 * 15);
    b.SetBorder(qbx::abbLowered);
    b.SetValue(85);
    h.Advance(1000);
  }));
  tiles.push_back(Control<B>("vertical ColorTransform, raised", [](HeadlessHost& h, B& b) {
    b.SetStyle(qbx::absColorTransform);
    b.SetOrientation(qbx::aboVertical);
    h.SetExtent(20 * 15, 151 * 15);
    b.SetBorder(qbx::abbRaised);
    b.SetPickWidth(40);
    b.SetValue(90);
    h.Advance(1000);
  }));
}

// The lamp: new (at Max, red on black), gliding down to several values, with cores of
// several sizes, in other colours, and on the button face as a system BackColor.
void AddCMU(std::vector<Tile>& tiles) {
  using L = CMU;
  tiles.push_back(Control<L>("CMU new", [](HeadlessHost&, L&) {}));
  const struct {
    const char* name;
    std::int32_t value;
    std::int16_t core;  // percent
  } states[] = {{"value 75, core 20", 75, 20},   {"value 50, core 20", 50, 20},
                {"value 25, core 20", 25, 20},   {"value 100, core 0", 100, 0},
                {"value 100, core 60", 100, 60}, {"value 60, core 99", 60, 99}};
  for (const auto& st : states) {
    tiles.push_back(Control<L>(st.name, [st](HeadlessHost& h, L& l) {
      l.SetColorTransformPercent(st.core);
      l.SetValue(st.value);
      h.Advance(1000);
    }));
  }
  tiles.push_back(Control<L>("green on dark blue, 80", [](HeadlessHost& h, L& l) {
    l.SetColor(0x00FF40);
    l.SetBackColor(0x401000);
    l.SetValue(80);
    h.Advance(1000);
  }));
  tiles.push_back(Control<L>("on the button face, 90", [](HeadlessHost& h, L& l) {
    l.SetBackColor(qbx::SysButtonFace);
    l.SetValue(90);
    h.Advance(1000);
  }));
  tiles.push_back(Control<L>("yellow, 120 px", [](HeadlessHost& h, L& l) {
    h.SetExtent(120 * 15, 120 * 15);
    l.SetColor(0x00FFFF);
    l.SetColorTransformPercent(35);
  }));
}

// A built control in its new state.
Tile NewControl(const qbx::lib::BuiltClass& built) {
  auto host = std::make_unique<HeadlessHost>();
  host->Create(built.create);
  return {std::string(built.name) + " new", std::move(host)};
}

// The scripted states of the controls that have them.
struct Script {
  std::string_view control;
  void (*add)(std::vector<Tile>& tiles);
};
const Script kScripts[] = {
    {"HorSliderVer01", &AddHorSliderVer01},
    {"PlayButtonsVer01", &AddPlayButtonsVer01},
    {"VolumeButtonVer01", &AddVolumeButtonVer01},
    {"AmpBar", &AddAmpBar},
    {"StepButtonVer01", &AddStepButtonVer01},
    {"CMU", &AddCMU},
    {"VolumeButtonVer02", &AddVolumeButtonVer02},
    {"HorSliderVer02",
     [](std::vector<Tile>& t) { AddGroovedSlider<HorSliderVer02>(t, "HorSliderVer02"); }},
    {"VertSliderVer01", &AddVertSliderVer01},
    {"VertSliderVer02",
     [](std::vector<Tile>& t) { AddGroovedSlider<VertSliderVer02>(t, "VertSliderVer02"); }},
};

// Every built class, in the order of the library's list.
std::vector<Tile> PanelTiles() {
  std::vector<Tile> tiles;
  for (const qbx::lib::BuiltClass& built : qbx::lib::BuiltClasses()) {
    const Script* script = std::ranges::find(kScripts, built.name, &Script::control);
    if (script != std::end(kScripts)) {
      script->add(tiles);
    } else {
      tiles.push_back(NewControl(built));
    }
  }
  return tiles;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <panel.png>\n", argv[0]);
    return 2;
  }
  std::vector<Tile> tiles = PanelTiles();

  constexpr int kMargin = 12, kLabel = 14, kColumnWidth = 230;  // pixels
  constexpr std::size_t kColumns = 2;
  // Each row is as tall as its tallest tile.
  std::vector<int> row_tops{kMargin};
  for (std::size_t first = 0; first < tiles.size(); first += kColumns) {
    int tallest = 0;
    for (std::size_t i = first; i < std::min(first + kColumns, tiles.size()); ++i)
      tallest = std::max(tallest, tiles[i].host->surface().Height());
    row_tops.push_back(row_tops.back() + tallest + kLabel + kMargin);
  }
  Canvas canvas(kMargin + static_cast<int>(kColumns) * kColumnWidth, row_tops.back(), 0xE8E8E8);

  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int left = kMargin + static_cast<int>(i % kColumns) * kColumnWidth;
    const int top = row_tops[i / kColumns];
    canvas.Text(left, top, tiles[i].label, 0x202020);
    canvas.Blit(tiles[i].host->surface(), left, top + kLabel);

    const qbx::MemoryPropertyBag bag = tiles[i].host->Save();
    std::printf(
        "[%s]\n%s\n", tiles[i].label.c_str(),
        bag.Empty() ? "(nothing saved: every property at its default)\n" : bag.ToText().c_str());
  }
  if (!canvas.Save(argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("panel written to %s\n", argv[1]);
  return 0;
}
