// Renders the front panel: every control in a few telling states, side by side in one
// PNG, and prints the property bag that each would save.
//
//   quorbelantix-demo <panel.png>
#include <stb/stb_easy_font.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/HeadlessHost.h"
#include "sliders/HorSliderVer01.h"
#include "sliders/VolumeButtonVer02.h"

namespace {

using qbx::HeadlessHost;
using qbx::HorSliderVer01;
using qbx::Pixel;
using qbx::VolumeButtonVer02;

struct Tile {
  std::string label;
  std::unique_ptr<HeadlessHost> host;
};

// A slider in one state: the script runs on the new control.
Tile Slider(std::string label, const std::function<void(HeadlessHost&, HorSliderVer01&)>& script) {
  auto host = std::make_unique<HeadlessHost>();
  HorSliderVer01& slider = host->Create<HorSliderVer01>();
  script(*host, slider);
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

std::vector<Tile> PanelTiles() {
  std::vector<Tile> tiles;
  tiles.push_back(Slider("HorSliderVer01 new", [](HeadlessHost&, HorSliderVer01&) {}));
  tiles.push_back(Slider("Value 50 after its glide", [](HeadlessHost& h, HorSliderVer01& s) {
    s.SetValue(50);
    h.Advance(300);
  }));
  tiles.push_back(Slider("pressed, dragging", [](HeadlessHost& h, HorSliderVer01& s) {
    h.MouseDown(1, 0, 120, 75);
    h.MouseMove(1, 0, 1000, 75);
    h.Advance(150);
    (void)s;
  }));
  tiles.push_back(Slider("big thumb at 75", [](HeadlessHost& h, HorSliderVer01& s) {
    s.SetSliderSize(qbx::sssBig);
    s.SetValue(75);
    h.Advance(500);
  }));
  const char* names[] = {"Border 0 none", "Border 1 single", "Border 2 lowered", "Border 3 raised"};
  for (int border = 0; border < 4; ++border) {
    tiles.push_back(Slider(names[border], [border](HeadlessHost& h, HorSliderVer01& s) {
      s.SetBorderColor(0x0000C0);
      s.SetBorder(border);
      s.SetValue(25 * border);
      h.Advance(500);
    }));
  }
  const char* styles[] = {"vbsRight", "vbsMirrorRight", "vbsLeft", "vbsMirrorLeft",
                          "vbsTop",   "vbsMirrorTop",   "vbsDown", "vbsMirrorDown"};
  for (std::int32_t style = 0; style < 8; ++style) {
    tiles.push_back(Wedge(style, styles[style], 30 + 10 * style));
  }
  return tiles;
}

class Canvas {
 public:
  Canvas(int width, int height, Pixel background)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * height, background) {}

  void Blit(const qbx::Surface& s, int left, int top) {
    for (int y = 0; y < s.Height(); ++y) {
      for (int x = 0; x < s.Width(); ++x) Put(left + x, top + y, s.At(x, y));
    }
  }

  void Text(int left, int top, const std::string& text, Pixel color) {
    static char buffer[60000];
    std::string copy = text;
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof buffer);
    const float* v = reinterpret_cast<const float*>(buffer);
    for (int q = 0; q < quads; ++q, v += 16) {  // 4 vertices of x, y, z, colour
      const int x0 = static_cast<int>(v[0]), y0 = static_cast<int>(v[1]);
      const int x1 = static_cast<int>(v[8]), y1 = static_cast<int>(v[9]);
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) Put(left + x, top + y, color);
      }
    }
  }

  bool Save(const std::string& path) const { return qbx::WritePng(path, width_, height_, pixels_); }

 private:
  void Put(int x, int y, Pixel p) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
      pixels_[static_cast<std::size_t>(y) * width_ + x] = p;
  }

  int width_, height_;
  std::vector<Pixel> pixels_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <panel.png>\n", argv[0]);
    return 2;
  }
  std::vector<Tile> tiles = PanelTiles();

  constexpr int kMargin = 12, kLabel = 14, kColumnWidth = 230;  // pixels
  int row_height = 0;
  for (const Tile& t : tiles) row_height = std::max(row_height, t.host->surface().Height());
  row_height += kLabel + kMargin;
  const int columns = 2;
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  Canvas canvas(kMargin + columns * kColumnWidth, kMargin + rows * row_height, 0xE8E8E8);

  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int left = kMargin + static_cast<int>(i % columns) * kColumnWidth;
    const int top = kMargin + static_cast<int>(i / columns) * row_height;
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
