// The controls in a real container: every built control embedded by Wine's ActiveX
// container window (AtlAxWin) in one top-level window, in a few states set up through
// automation (a control without scripted states in its new state), one of them dragged
// with the mouse and one captured while held pressed. The screenshot of the
// real windows goes beside the same controls rendered by the portable headless host (with
// the platform's system colours, the same property puts and the same mouse script) into
// one PNG, and each tile is told equal or not, pixel for pixel.
//
//   quorbelantix-winedemo <wine-panel.png>
//
// Exits with 1 when a control cannot be made or any tile differs.
#include <ocidl.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/HeadlessHost.h"
#include "common/Types.h"
#include "library/Classes.h"
#include "library/Interfaces.h"
#include "tools/demo/Canvas.h"

namespace {

using qbx::HeadlessHost;
using qbx::Pixel;
using qbx::demo::Canvas;
using qbx::lib::ControlClass;

// ---- The tiles ------------------------------------------------------------------------------

// A property put through automation, by the property's name (every value here is whole).
struct Put {
  const char* property;
  std::int64_t value;
};

// One step of a mouse script on the control's own window, at a pixel of it. Settle lets
// the glides run to their end.
struct Gesture {
  enum Kind { Press, Move, Release, Settle } kind;
  int px = 0;  // pixels from the window's left edge
  int py = 0;  // pixels from its top edge
};

struct TileSpec {
  std::string control;  // the class name
  std::string label;
  int ask_width;   // pixels: the size of the container window, which the control is asked
  int ask_height;  // to take; the control decides what it takes
  std::vector<Put> puts;
  bool new_row = false;  // the tile starts a row of the panel
  std::vector<Gesture> before_capture = {};
  std::vector<Gesture> after_capture = {};
};

constexpr std::int64_t kSettleMs = 1500;  // ample for any glide at 10 ms a step
constexpr std::int64_t kRed = 0x0000C0;   // OLE_COLOR, red in the low byte
constexpr std::int64_t kPaleYellow = 0x80FFFF;
constexpr std::int64_t kSysWindow = qbx::SysWindow;
constexpr std::int64_t kSysButtonFace = qbx::SysButtonFace;

Gesture At(Gesture::Kind kind, int px, int py) { return {kind, px, py}; }
const Gesture kSettle{Gesture::Settle};

// A tile without a mouse script.
TileSpec Still(std::string control, std::string label, int ask_width, int ask_height,
               std::vector<Put> puts, bool new_row = false) {
  return {std::move(control), std::move(label), ask_width, ask_height,
          std::move(puts),    new_row,          {},        {}};
}

void AddHorSliderVer01(std::vector<TileSpec>& tiles) {
  const char* c = "HorSliderVer01";
  tiles.push_back(Still(c, "HorSliderVer01 new (asked 100x40)", 100, 40, {}, true));
  tiles.push_back(Still(c, "Value 50 after its glide", 200, 20, {{"Value", 50}}));
  tiles.push_back(
      Still(c, "SliderSize big, Value 75", 200, 20, {{"SliderSize", 1}, {"Value", 75}}));
  const char* borders[] = {"Border 1 single", "Border 2 lowered", "Border 3 raised"};
  for (int border = 1; border <= 3; ++border) {
    tiles.push_back(
        Still(c, std::string(borders[border - 1]) + ", Value " + std::to_string(25 * border), 200,
              20, {{"BorderColor", kRed}, {"Border", border}, {"Value", 25 * border}}));
  }
  // The drag: pressed at 20 px, moved to 160 px, released once the thumb is there.
  TileSpec drag = Still(c, "dragged from 20 to 160 px", 200, 20, {});
  drag.before_capture = {At(Gesture::Press, 20, 5),
                         At(Gesture::Move, 60, 5),
                         At(Gesture::Move, 110, 6),
                         At(Gesture::Move, 160, 5),
                         kSettle,
                         At(Gesture::Release, 160, 5),
                         kSettle};
  tiles.push_back(drag);
  // Held: the picture shows the pressed thumb; the release comes after the capture.
  TileSpec held = Still(c, "held at 140 px (pressed thumb)", 200, 20, {});
  held.before_capture = {At(Gesture::Press, 30, 5), At(Gesture::Move, 140, 4), kSettle};
  held.after_capture = {At(Gesture::Release, 140, 4), kSettle};
  tiles.push_back(held);
}

// The grooved sliders' tiles: each Border, the groove showing through the thumb's window.
std::vector<Put> GroovedPuts(int border) {
  return {{"BorderColor", kRed},
          {"SliderBackColor", border == 1 ? kPaleYellow : kSysWindow},
          {"Border", border},
          {"Value", 30 * border}};
}

void AddHorSliderVer02(std::vector<TileSpec>& tiles) {
  for (int border = 0; border < 4; ++border) {
    tiles.push_back(Still("HorSliderVer02",
                          "HorSliderVer02 Border " + std::to_string(border) + ", Value " +
                              std::to_string(30 * border),
                          200, 20, GroovedPuts(border), border == 0));
  }
}

void AddVertSliderVer01(std::vector<TileSpec>& tiles) {
  const char* c = "VertSliderVer01";
  tiles.push_back(Still(c, "VertSlider01 new", 40, 100, {}, true));
  tiles.push_back(Still(c, "75, raised", 40, 150, {{"Border", 3}, {"Value", 75}}));
  tiles.push_back(Still(c, "big thumb, 50", 40, 150, {{"SliderSize", 1}, {"Value", 50}}));
}

void AddVertSliderVer02(std::vector<TileSpec>& tiles) {
  for (int border = 0; border < 4; ++border)
    tiles.push_back(Still("VertSliderVer02", "VertSlider02 B" + std::to_string(border), 40, 150,
                          GroovedPuts(border)));
}

// The wedge in each of its eight Styles, asked for more room than it takes.
void AddWedges(std::vector<TileSpec>& tiles) {
  const char* styles[] = {"vbsRight", "vbsMirrorRight", "vbsLeft", "vbsMirrorLeft",
                          "vbsTop",   "vbsMirrorTop",   "vbsDown", "vbsMirrorDown"};
  for (int style = 0; style < 8; ++style) {
    const int value = 30 + 10 * style;
    tiles.push_back(Still("VolumeButtonVer02",
                          std::string(styles[style]) + " " + std::to_string(value), 60, 60,
                          {{"Style", style}, {"Value", value}}, style == 0));
  }
}

// The transport pad, asked for the bordered face's room: plain and bordered, then each
// button held down (its pressed look over the face; the release comes after the
// capture), the last on the bordered face.
void AddPlayButtonsVer01(std::vector<TileSpec>& tiles) {
  const char* c = "PlayButtonsVer01";
  constexpr int kAsk = 121;  // pixels
  tiles.push_back(Still(c, "PlayButtonsVer01 new", kAsk, kAsk, {}, true));
  tiles.push_back(Still(c, "BtnBorder 1", kAsk, kAsk, {{"BtnBorder", 1}}));
  struct Held {
    const char* label;
    int px, py;  // the pixel pressed
    bool bordered;
  };
  const Held held[] = {{"Play held", 50, 50, false},   {"Next held", 80, 50, false},
                       {"Record held", 50, 80, false}, {"Previous held", 20, 50, false},
                       {"Stop held", 50, 20, false},   {"bordered, Record held", 60, 95, true}};
  for (const Held& h : held) {
    TileSpec tile = Still(c, h.label, kAsk, kAsk, {{"BtnBorder", h.bordered ? 1 : 0}});
    tile.before_capture = {At(Gesture::Press, h.px, h.py)};
    tile.after_capture = {At(Gesture::Release, h.px, h.py)};
    tiles.push_back(tile);
  }
}

// The volume knob, asked for the bordered face's room: new, at several values, colours
// and start positions, plain and bordered, then dragged round its centre and held (in a
// steady colour: a blinking one would show the phase of the moment of the capture).
void AddVolumeButtonVer01(std::vector<TileSpec>& tiles) {
  const char* c = "VolumeButtonVer01";
  constexpr int kAsk = 121;  // pixels
  tiles.push_back(Still(c, "VolumeButtonVer01 new", kAsk, kAsk, {}, true));
  tiles.push_back(Still(c, "Value 250, icRed", kAsk, kAsk, {{"IndColor", 3}, {"Value", 250}}));
  tiles.push_back(Still(c, "Value 1000, icAqua", kAsk, kAsk, {{"IndColor", 7}, {"Value", 1000}}));
  tiles.push_back(Still(c, "bordered, 750, icBlue", kAsk, kAsk,
                        {{"BtnBorder", 1}, {"IndColor", 9}, {"Value", 750}}));
  tiles.push_back(Still(c, "StartPos 3, 500, icFuchsia", kAsk, kAsk,
                        {{"StartPos", 3}, {"IndColor", 11}, {"Value", 500}}));
  TileSpec held = Still(c, "held at the upper right, icYellow", kAsk, kAsk, {{"IndColor", 5}});
  held.before_capture = {At(Gesture::Press, 50, 20), At(Gesture::Move, 20, 50),
                         At(Gesture::Move, 80, 20), kSettle};
  held.after_capture = {At(Gesture::Release, 80, 20), kSettle};
  tiles.push_back(held);
  TileSpec bordered =
      Still(c, "bordered, held low right", kAsk, kAsk, {{"BtnBorder", 1}, {"IndColor", 1}});
  bordered.before_capture = {At(Gesture::Press, 60, 60), At(Gesture::Move, 100, 100), kSettle};
  bordered.after_capture = {At(Gesture::Release, 100, 100), kSettle};
  tiles.push_back(bordered);
}

// The jog wheel, asked for the bordered face's room: new (on its border disc), alone, with
// another BackColor round the disc, and turned by drags on both faces, held at the capture
// (each turn shows another frame).
void AddStepButtonVer01(std::vector<TileSpec>& tiles) {
  const char* c = "StepButtonVer01";
  constexpr int kAsk = 121;  // pixels
  tiles.push_back(Still(c, "StepButtonVer01 new", kAsk, kAsk, {}, true));
  tiles.push_back(Still(c, "BtnBorder 0", kAsk, kAsk, {{"BtnBorder", 0}}));
  tiles.push_back(Still(c, "BackColor pale yellow", kAsk, kAsk, {{"BackColor", kPaleYellow}}));
  TileSpec turned = Still(c, "turned 40 degrees clockwise", kAsk, kAsk, {});
  turned.before_capture = {At(Gesture::Press, 60, 20), At(Gesture::Move, 85, 30), kSettle};
  turned.after_capture = {At(Gesture::Release, 85, 30), kSettle};
  tiles.push_back(turned);
  TileSpec plain =
      Still(c, "BtnBorder 0, Value 50, turned back", kAsk, kAsk, {{"BtnBorder", 0}, {"Value", 50}});
  plain.before_capture = {At(Gesture::Press, 50, 20), At(Gesture::Move, 25, 30),
                          At(Gesture::Move, 20, 50), kSettle};
  plain.after_capture = {At(Gesture::Release, 20, 50), kSettle};
  tiles.push_back(plain);
}

// The level meter bar, asked for sizes that its cells fill exactly: new (its peak zone
// lit), each Border at a rising level, the ColorTransform style with a short and a long
// fade, and both styles vertical. A Border put snaps the length again, one cell longer
// than the container's window, so the framed bars take their Border in the
// ColorTransform style, which keeps the length, and then go back to cells.
void AddAmpBar(std::vector<TileSpec>& tiles) {
  const char* c = "AmpBar";
  tiles.push_back(Still(c, "AmpBar new", 200, 16, {}, true));
  for (int border = 1; border <= 3; ++border) {
    const int value = 40 + 20 * border;
    tiles.push_back(Still(c, "Border " + std::to_string(border) + ", " + std::to_string(value), 200,
                          16,
                          {{"Style", 1},
                           {"BorderColor", 0x00C0C0},
                           {"Border", border},
                           {"Style", 0},
                           {"Value", value}}));
  }
  tiles.push_back(Still(c, "ColorTransform, PickWidth 25", 200, 16, {{"Style", 1}}));
  tiles.push_back(Still(c, "ColorTransform, PickWidth 75, 80", 200, 16,
                        {{"Style", 1}, {"PickWidth", 75}, {"Value", 80}}));
  tiles.push_back(Still(c, "vertical, lowered, 85", 20, 100,
                        {{"Orientation", 1}, {"Border", 2}, {"Value", 85}}));
  tiles.push_back(
      Still(c, "vertical lines, raised", 20, 100,
            {{"Style", 1}, {"Orientation", 1}, {"Border", 3}, {"PickWidth", 40}, {"Value", 90}}));
}

// The lamp, asked for its design size and for wider windows that it cuts to squares: new,
// gliding to several values with cores of several sizes, in other colours, and on the
// button face as a system BackColor.
void AddCMU(std::vector<TileSpec>& tiles) {
  const char* c = "CMU";
  tiles.push_back(Still(c, "CMU new", 68, 68, {}, true));
  tiles.push_back(Still(c, "50, core 20", 68, 68, {{"Value", 50}}));
  tiles.push_back(Still(c, "100, core 0", 68, 68, {{"ColorTransformPercent", 0}}));
  tiles.push_back(Still(c, "75, core 60", 90, 68, {{"ColorTransformPercent", 60}, {"Value", 75}}));
  tiles.push_back(Still(c, "green on dark blue, 80", 68, 68,
                        {{"Color", 0x00FF40}, {"BackColor", 0x401000}, {"Value", 80}}));
  tiles.push_back(
      Still(c, "button face, 90", 68, 68, {{"BackColor", kSysButtonFace}, {"Value", 90}}));
}

// The scripted tiles of the controls that have them.
struct Script {
  std::string_view control;
  void (*add)(std::vector<TileSpec>& tiles);
};
const Script kScripts[] = {
    {"HorSliderVer01", &AddHorSliderVer01},
    {"HorSliderVer02", &AddHorSliderVer02},
    {"VertSliderVer01", &AddVertSliderVer01},
    {"VertSliderVer02", &AddVertSliderVer02},
    {"VolumeButtonVer02", &AddWedges},
    {"PlayButtonsVer01", &AddPlayButtonsVer01},
    {"VolumeButtonVer01", &AddVolumeButtonVer01},
    {"AmpBar", &AddAmpBar},
    {"StepButtonVer01", &AddStepButtonVer01},
    {"CMU", &AddCMU},
};

// A built control without scripted tiles: new, in a container window of this size
// (pixels), which it may take or not.
constexpr int kNewAsk = 121;

// Every built class, in the order of the library's list, each starting a row.
std::vector<TileSpec> Tiles() {
  std::vector<TileSpec> tiles;
  for (const qbx::lib::BuiltClass& built : qbx::lib::BuiltClasses()) {
    const std::size_t first = tiles.size();
    const Script* script = std::ranges::find(kScripts, built.name, &Script::control);
    if (script != std::end(kScripts)) {
      script->add(tiles);
    } else {
      tiles.push_back(
          Still(std::string(built.name), std::string(built.name) + " new", kNewAsk, kNewAsk, {}));
    }
    if (tiles.size() > first) tiles[first].new_row = true;
  }
  return tiles;
}

// ---- Layout: cells in rows, a label above each control --------------------------------------

constexpr int kMargin = 12;       // pixels round the panel
constexpr int kLabel = 16;        // pixels above each control for its label
constexpr int kGap = 12;          // pixels below each row
constexpr int kNarrow = 60;       // pixels: a control asked at most this wide has a narrow cell
constexpr int kWideCell = 230;    // pixels
constexpr int kNarrowCell = 115;  // pixels
constexpr int kPanelWidth = 2 * kMargin + 4 * kWideCell;  // pixels
constexpr Pixel kBackground = 0xE8E8E8;
constexpr Pixel kInk = 0x202020;

struct Cell {
  int left, top;  // pixels: the label's corner; the control sits kLabel below it
};

struct Layout {
  std::vector<Cell> cells;
  int width = kPanelWidth;
  int height = 0;
};

Layout LayOut(const std::vector<TileSpec>& tiles) {
  Layout layout;
  int x = kMargin, y = kMargin, row_height = 0;
  for (const TileSpec& t : tiles) {
    const int width = t.ask_width > kNarrow ? kWideCell : kNarrowCell;
    if ((t.new_row && x > kMargin) || x + width > kPanelWidth - kMargin) {
      y += row_height;
      x = kMargin;
      row_height = 0;
    }
    layout.cells.push_back({x, y});
    x += width;
    row_height = std::max(row_height, kLabel + t.ask_height + kGap);
  }
  layout.height = y + row_height + kMargin - kGap;
  return layout;
}

// ---- Wine's container -----------------------------------------------------------------------

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::wstring ProgramFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  std::wstring path = buffer;
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Pumps the thread's messages for ms milliseconds: the controls' timers tick from here.
void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (GetTickCount() - start >= ms) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

// The labels that the top-level window paints.
struct Label {
  RECT rect;
  std::wstring text;
};
std::vector<Label> g_labels;

LRESULT CALLBACK PanelWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, qbx::RgbFromPixel(kInk));
    for (Label& l : g_labels)
      DrawTextW(dc, l.text.c_str(), -1, &l.rect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND OpenPanelWindow(const Layout& layout) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &PanelWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = CreateSolidBrush(qbx::RgbFromPixel(kBackground));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = L"QuorbelantixWineDemo";
  if (!RegisterClassExW(&wc)) return nullptr;
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  RECT frame{0, 0, layout.width, layout.height};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Quorbelantix in AtlAxWin", kStyle, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              wc.hInstance, nullptr);
  if (hwnd) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
  }
  return hwnd;
}

using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);
using ServerFn = HRESULT(STDAPICALLTYPE*)();

template <class F>
F Export(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// One tile in the container: the container window, the control's own window in it, and
// the control's automation interface.
struct RealTile {
  HWND container = nullptr;
  HWND window = nullptr;
  IDispatch* dispatch = nullptr;
  std::string failure;  // why the tile could not be set up, empty when it was
};

VARIANT ValueOf(qbx::lib::Type type, std::int64_t value) {
  using qbx::lib::Type;
  VARIANT v;
  VariantInit(&v);
  switch (type) {
    case Type::Bool:
      V_VT(&v) = VT_BOOL;
      V_BOOL(&v) = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case Type::I2:
      V_VT(&v) = VT_I2;
      V_I2(&v) = static_cast<SHORT>(value);
      break;
    case Type::R4:
    case Type::R8:
      V_VT(&v) = VT_R8;
      V_R8(&v) = static_cast<double>(value);
      break;
    case Type::Color:  // its bits as a signed 32-bit integer, as a caller passes a Long
      V_VT(&v) = VT_I4;
      V_I4(&v) = static_cast<LONG>(static_cast<std::uint32_t>(value));
      break;
    default:
      V_VT(&v) = VT_I4;
      V_I4(&v) = static_cast<LONG>(value);
      break;
  }
  return v;
}

// The put through IDispatch: the DISPID by name, then DISPATCH_PROPERTYPUT.
std::string PutThroughDispatch(IDispatch* d, const ControlClass& cls, const Put& put) {
  const qbx::lib::Member* member = qbx::lib::FindMember(cls, put.property);
  if (!member) return std::string("no property ") + put.property;
  std::wstring name = Wide(put.property);
  LPOLESTR names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(d->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)) ||
      id != member->dispid)
    return std::string("GetIDsOfNames(") + put.property + ") failed";
  VARIANT value = ValueOf(member->type, put.value);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &named, 1, 1};
  const HRESULT hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params,
                               nullptr, nullptr, nullptr);
  if (FAILED(hr)) return std::string("put ") + put.property + " failed";
  return {};
}

RealTile Embed(HWND panel, AtlAxGetControlFn get_control, const TileSpec& spec, const Cell& cell) {
  RealTile tile;
  const std::wstring progid = L"Quorbelantix." + Wide(spec.control);
  tile.container = CreateWindowExW(0, L"AtlAxWin", progid.c_str(), WS_CHILD | WS_VISIBLE, cell.left,
                                   cell.top + kLabel, spec.ask_width, spec.ask_height, panel,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!tile.container) {
    tile.failure = "no AtlAxWin window";
    return tile;
  }
  IUnknown* unknown = nullptr;
  if (FAILED(get_control(tile.container, &unknown)) || !unknown) {
    tile.failure = "AtlAxWin made no control";
    return tile;
  }
  unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&tile.dispatch));
  unknown->Release();
  tile.window = GetWindow(tile.container, GW_CHILD);
  if (!tile.dispatch || !tile.window) {
    tile.failure = "the control has no IDispatch or no window";
    return tile;
  }
  const ControlClass& cls = *qbx::lib::FindClass(spec.control);
  for (const Put& put : spec.puts) {
    tile.failure = PutThroughDispatch(tile.dispatch, cls, put);
    if (!tile.failure.empty()) break;
  }
  return tile;
}

// The gesture as the mouse would bring it. The pointer is put on the same spot first, so
// that any move that the system makes up on its own lands there too.
void Perform(HWND window, const Gesture& g) {
  if (g.kind == Gesture::Settle) {
    PumpFor(kSettleMs);
    return;
  }
  POINT screen{g.px, g.py};
  ClientToScreen(window, &screen);
  SetCursorPos(screen.x, screen.y);
  const LPARAM at = MAKELPARAM(g.px, g.py);
  switch (g.kind) {
    case Gesture::Press:
      PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
      break;
    case Gesture::Move:
      PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, at);
      break;
    default:
      PostMessageW(window, WM_LBUTTONUP, 0, at);
      break;
  }
  PumpFor(20);
}

// The pixels of a window's client area, width x height from its top-left corner, read
// through its device context into a 32-bit DIB section.
std::vector<Pixel> Capture(HWND window, int width, int height) {
  std::vector<Pixel> out(static_cast<std::size_t>(width) * height, 0);
  HDC source = GetDC(window);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib && bits) {
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = p[i] & 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(dib);
  }
  DeleteDC(memory);
  ReleaseDC(window, source);
  return out;
}

SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// ---- The portable render --------------------------------------------------------------------

// The system colours of the platform the program runs on, as the library's host uses them.
Pixel PlatformSystemColor(int index) { return qbx::PixelFromRgb(GetSysColor(index)); }

const qbx::Accessor* FindAccessor(const qbx::lib::BuiltClass& built, std::int32_t dispid) {
  for (const qbx::Accessor& a : built.accessors())
    if (a.dispid == dispid) return &a;
  return nullptr;
}

// The tile's control on a headless host: the container's life cycle and size request, the
// puts through the class's accessors by DISPID, the glides, then the mouse script up to
// the capture, with X and Y at the pixel in the control's scale.
std::unique_ptr<HeadlessHost> RenderPortable(const TileSpec& spec) {
  const qbx::lib::BuiltClass& built = *qbx::lib::FindBuiltClass(spec.control);
  const ControlClass& cls = *qbx::lib::FindClass(spec.control);
  auto host = std::make_unique<HeadlessHost>(&PlatformSystemColor);
  const std::pair<float, float> extent{static_cast<float>(spec.ask_width * qbx::TwipsPerPixel),
                                       static_cast<float>(spec.ask_height * qbx::TwipsPerPixel)};
  qbx::Control& control = host->Create(built.create, nullptr, extent);
  for (const Put& put : spec.puts) {
    const qbx::lib::Member* member = qbx::lib::FindMember(cls, put.property);
    const qbx::Accessor* a = member ? FindAccessor(built, member->dispid) : nullptr;
    if (a && a->put) host->Guard([&] { a->put(control, static_cast<double>(put.value)); });
  }
  host->Advance(kSettleMs);
  for (const Gesture& g : spec.before_capture) {
    const auto x = static_cast<float>(host->MouseX(g.px));
    const auto y = static_cast<float>(host->MouseY(g.py));
    switch (g.kind) {
      case Gesture::Press:
        host->MouseDown(1, 0, x, y);
        break;
      case Gesture::Move:
        host->MouseMove(1, 0, x, y);
        break;
      case Gesture::Release:
        host->MouseUp(1, 0, x, y);
        break;
      case Gesture::Settle:
        host->Advance(kSettleMs);
        break;
    }
  }
  return host;
}

// ---- Comparing and composing ----------------------------------------------------------------

struct Verdict {
  bool equal = false;
  std::string text;
};

Verdict Compare(const std::vector<Pixel>& real, SIZE real_size, const qbx::Surface& portable) {
  char text[200];
  if (real.empty()) return {false, "outside the panel"};
  if (real_size.cx != portable.Width() || real_size.cy != portable.Height()) {
    std::snprintf(text, sizeof text, "window %ldx%ld, portable %dx%d", real_size.cx, real_size.cy,
                  portable.Width(), portable.Height());
    return {false, text};
  }
  int differing = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < portable.Height(); ++y) {
    for (int x = 0; x < portable.Width(); ++x) {
      const Pixel r = real[static_cast<std::size_t>(y) * real_size.cx + x];
      if (r == (portable.At(x, y) & 0xFFFFFF)) continue;
      if (differing++ == 0) first_x = x, first_y = y;
    }
  }
  if (differing == 0) {
    std::snprintf(text, sizeof text, "%ldx%ld equal", real_size.cx, real_size.cy);
    return {true, text};
  }
  std::snprintf(text, sizeof text, "%ldx%ld, %d pixels differ, the first at (%d, %d): %06X vs %06X",
                real_size.cx, real_size.cy, differing, first_x, first_y,
                real[static_cast<std::size_t>(first_y) * real_size.cx + first_x],
                portable.At(first_x, first_y) & 0xFFFFFF);
  return {false, text};
}

// The pixels of a rectangle of a larger picture; empty when it does not lie inside.
std::vector<Pixel> Crop(const std::vector<Pixel>& all, SIZE all_size, POINT at, SIZE size) {
  std::vector<Pixel> out;
  if (at.x < 0 || at.y < 0 || at.x + size.cx > all_size.cx || at.y + size.cy > all_size.cy)
    return out;
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x)
      out.push_back(all[static_cast<std::size_t>(at.y + y) * all_size.cx + at.x + x]);
  }
  return out;
}

struct Outcome {
  std::string label;
  Cell cell;
  POINT offset;  // the control's window in the panel's client area, pixels
  std::unique_ptr<HeadlessHost> portable;
  Verdict verdict;
};

constexpr Pixel kSame = 0x107010;     // a label of a tile that shows the same pixels
constexpr Pixel kDiffers = 0xD00000;  // one that does not

// The screenshot on the left, the portable render laid out alike on the right.
bool WritePanel(const std::string& path, const Layout& layout, const std::vector<Pixel>& shot,
                const std::vector<Outcome>& outcomes) {
  constexpr int kHeader = 22;  // pixels above both halves for their titles
  constexpr int kDivider = 4;  // pixels between the halves
  const int right = layout.width + kDivider;
  Canvas canvas(2 * layout.width + kDivider, kHeader + layout.height, 0xFFFFFF);
  canvas.Text(kMargin, 8, "Wine's AtlAxWin container: the windows' pixels", kInk);
  canvas.Text(right + kMargin, 8, "The portable controls on the headless host:", kInk);
  canvas.Text(right + kMargin + 260, 8, "same pixels", kSame);
  canvas.Text(right + kMargin + 330, 8, "differs", kDiffers);
  canvas.Blit(shot, layout.width, layout.height, 0, kHeader);
  Canvas half(layout.width, layout.height, kBackground);
  for (const Outcome& o : outcomes) {
    half.Text(o.cell.left, o.cell.top + 2, o.label, o.verdict.equal ? kSame : kDiffers);
    half.Blit(o.portable->surface(), o.offset.x, o.offset.y);
  }
  canvas.Blit(half.Pixels(), half.Width(), half.Height(), right, kHeader);
  return canvas.Save(path);
}

// ---- The run --------------------------------------------------------------------------------

// Every tile embedded in the panel, its puts made.
std::vector<RealTile> EmbedAll(HWND panel, AtlAxGetControlFn get_control,
                               const std::vector<TileSpec>& specs, const Layout& layout) {
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const Cell& c = layout.cells[i];
    g_labels.push_back({{c.left, c.top, c.left + kWideCell, c.top + kLabel}, Wide(specs[i].label)});
  }
  std::vector<RealTile> real;
  for (std::size_t i = 0; i < specs.size(); ++i)
    real.push_back(Embed(panel, get_control, specs[i], layout.cells[i]));
  InvalidateRect(panel, nullptr, TRUE);
  return real;
}

// The mouse scripts, tile after tile.
void RunScripts(const std::vector<TileSpec>& specs, const std::vector<RealTile>& real,
                std::vector<Gesture> TileSpec::*script) {
  for (std::size_t i = 0; i < specs.size(); ++i) {
    if (!real[i].window) continue;
    for (const Gesture& g : specs[i].*script) Perform(real[i].window, g);
  }
}

// Each tile's portable render, compared with the control's window: with what its own
// device context shows, and with its rectangle of the panel's capture.
std::vector<Outcome> Judge(HWND panel, const std::vector<TileSpec>& specs,
                           const std::vector<RealTile>& real, const Layout& layout,
                           const std::vector<Pixel>& shot) {
  std::vector<Outcome> outcomes;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const Cell& cell = layout.cells[i];
    Outcome o{specs[i].label, cell, {cell.left, cell.top + kLabel}, RenderPortable(specs[i]), {}};
    const RealTile& t = real[i];
    if (!t.failure.empty()) {
      o.verdict = {false, t.failure};
    } else {
      POINT at{0, 0};
      MapWindowPoints(t.window, panel, &at, 1);
      o.offset = at;
      const SIZE size = ClientSize(t.window);
      const qbx::Surface& portable = o.portable->surface();
      o.verdict = Compare(Capture(t.window, size.cx, size.cy), size, portable);
      const Verdict in_panel =
          Compare(Crop(shot, {layout.width, layout.height}, at, size), size, portable);
      if (o.verdict.equal && !in_panel.equal)
        o.verdict = {false, "in the panel's capture: " + in_panel.text};
    }
    std::printf("%-8s %s %s: %s\n", o.verdict.equal ? "equal" : "DIFFERS", specs[i].control.c_str(),
                specs[i].label.c_str(), o.verdict.text.c_str());
    outcomes.push_back(std::move(o));
  }
  return outcomes;
}

// The panel in Wine's container, then the comparison and the PNG; 0 when every tile
// shows the same pixels as its portable render.
int ShowPanel(const std::string& png_path) {
  HMODULE atl = LoadLibraryW(L"atl.dll");
  auto init = Export<AtlAxWinInitFn>(atl, "AtlAxWinInit");
  auto get_control = Export<AtlAxGetControlFn>(atl, "AtlAxGetControl");
  if (!init || !get_control || !init()) {
    std::fprintf(stderr, "no AtlAxWin container in atl.dll\n");
    return 1;
  }
  const std::vector<TileSpec> specs = Tiles();
  const Layout layout = LayOut(specs);
  HWND panel = OpenPanelWindow(layout);
  if (!panel) return 1;
  std::vector<RealTile> real = EmbedAll(panel, get_control, specs, layout);
  PumpFor(kSettleMs);  // the glides of the puts
  RunScripts(specs, real, &TileSpec::before_capture);
  RedrawWindow(panel, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(200);

  const SIZE panel_size = ClientSize(panel);
  bool all_equal = panel_size.cx == layout.width && panel_size.cy == layout.height;
  if (!all_equal)
    std::printf("the panel's client area is %ldx%ld, not %dx%d\n", panel_size.cx, panel_size.cy,
                layout.width, layout.height);
  const std::vector<Pixel> shot = Capture(panel, layout.width, layout.height);
  const std::vector<Outcome> outcomes = Judge(panel, specs, real, layout, shot);
  for (const Outcome& o : outcomes) all_equal = all_equal && o.verdict.equal;
  RunScripts(specs, real, &TileSpec::after_capture);

  for (RealTile& t : real)
    if (t.dispatch) t.dispatch->Release();
  DestroyWindow(panel);
  PumpFor(50);
  if (!WritePanel(png_path, layout, shot, outcomes)) {
    std::fprintf(stderr, "cannot write %s\n", png_path.c_str());
    return 1;
  }
  std::printf("%s: %s\n", png_path.c_str(),
              all_equal ? "every tile shows the same pixels in Wine and in the portable render"
                        : "some tiles differ");
  return all_equal ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <wine-panel.png>\n", argv[0]);
    return 2;
  }
  // The library beside this program, registered while the demo runs so that the container
  // finds its classes by name.
  HMODULE library = LoadLibraryW((ProgramFolder() + L"Quorbelantix.dll").c_str());
  auto register_server = Export<ServerFn>(library, "DllRegisterServer");
  auto unregister_server = Export<ServerFn>(library, "DllUnregisterServer");
  if (!register_server || !unregister_server || FAILED(register_server())) {
    std::fprintf(stderr, "cannot register Quorbelantix.dll\n");
    return 1;
  }
  int status = 1;
  if (SUCCEEDED(OleInitialize(nullptr))) {
    status = ShowPanel(argv[1]);
    OleUninitialize();
  }
  unregister_server();
  return status;
}
