// The embedding tests' own tools: the screen capture gives back exactly what a window
// painted, posted mouse messages arrive with their points, and Wine's ActiveX container
// window is made where it was asked for.
#include <gtest/gtest.h>

#include "tests/windows/EmbedSupport.h"

namespace qbx::wintest {
namespace {

// Checks the embedding helpers against a window whose pixels and messages are known in advance. A
// child window draws a computed pattern and appends the mouse messages it gets to one shared list;
// the tests capture that window or post to it, then compare with the same pattern function or with
// what they sent. The last test compares the container window's class, text, parent and rectangle
// with the request, before and after a move. Messages are posted, so the list is complete only
// once the queue has been pumped.
constexpr int kPatternWidth = 37;   // pixels
constexpr int kPatternHeight = 23;  // pixels

// A different colour in every pixel, with every channel in use.
std::uint32_t PatternAt(int x, int y) {
  // The pattern's size keeps each channel within its byte: red reaches 36 * 7 = 252, green 22 * 11
  // = 242 and blue 36 * 3 + 22 * 5 = 218. At x = 37 red would be 259 and spill into the top byte,
  // which Capture clears, so a wider pattern needs a smaller factor. For example, (2, 3) gives
  // 0x0E2115.
  return static_cast<std::uint32_t>((x * 7) << 16 | (y * 11) << 8 | ((x * 3 + y * 5) & 0xFF));
}

struct Press {
  UINT msg;
  WPARAM keys;
  int x, y;  // pixels
};
std::vector<Press> g_received;

// Paints the pattern from a top-down 32-bit DIB and records the mouse messages it gets.
LRESULT CALLBACK PatternProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      std::vector<std::uint32_t> bits;
      for (int y = 0; y < kPatternHeight; ++y)
        for (int x = 0; x < kPatternWidth; ++x) bits.push_back(PatternAt(x, y));
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = kPatternWidth;
      info.bmiHeader.biHeight = -kPatternHeight;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      SetDIBitsToDevice(dc, 0, 0, kPatternWidth, kPatternHeight, 0, 0, 0, kPatternHeight,
                        bits.data(), &info, DIB_RGB_COLORS);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // LOWORD and HIWORD are unsigned, so the cast to SHORT restores the sign: -5 travels as
      // 0xFFFB and would otherwise be recorded as 65531.
      g_received.push_back(
          {msg, wp, static_cast<SHORT>(LOWORD(lp)), static_cast<SHORT>(HIWORD(lp))});
      return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

HWND PatternWindow(HWND parent, int x, int y) {
  // Registering the same class name again would fail, so the static does it for the first window
  // and later calls reuse the outcome.
  static const bool registered = [] {
    WNDCLASSW c{};
    c.lpfnWndProc = PatternProc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"QbxPattern";
    return RegisterClassW(&c) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindowExW(0, L"QbxPattern", L"", WS_CHILD | WS_VISIBLE, x, y, kPatternWidth,
                         kPatternHeight, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

RECT RectInParent(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  // A null source window means screen coordinates, and the count of 2 converts the RECT's two
  // corners as points.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(ContainerSupport, CaptureGivesTheWindowsPaintedPixels) {
  AxContainer box(L"Quorbelantix.HorSliderVer01", 300, 200, 100, 40);
  ASSERT_TRUE(box.Top());
  constexpr int kLeft = 13, kTop = 17;  // pixels, in the top-level's client area
  HWND pattern = PatternWindow(box.Top(), kLeft, kTop);
  ASSERT_TRUE(pattern);

  const Pixels own = Capture(pattern);
  ASSERT_EQ(own.width, kPatternWidth);
  ASSERT_EQ(own.height, kPatternHeight);
  const Pixels all = Capture(box.Top());
  ASSERT_EQ(all.width, AxContainer::kClientWidth);
  ASSERT_EQ(all.height, AxContainer::kClientHeight);
  for (int y = 0; y < kPatternHeight; ++y) {
    for (int x = 0; x < kPatternWidth; ++x) {
      ASSERT_EQ(own.At(x, y), PatternAt(x, y)) << x << "," << y;
      ASSERT_EQ(all.At(kLeft + x, kTop + y), PatternAt(x, y)) << x << "," << y;
    }
  }
  // Around it, the container's background, as 0x00RRGGBB.
  for (auto [x, y] : {std::pair{kLeft - 1, kTop},
                      {kLeft + kPatternWidth, kTop},
                      {kLeft, kTop - 1},
                      {kLeft, kTop + kPatternHeight}})
    EXPECT_EQ(all.At(x, y), 0xFF00FFu) << x << "," << y;
}

TEST(ContainerSupport, PostedMouseMessagesKeepTheirSignedPoints) {
  AxContainer box(L"Quorbelantix.HorSliderVer01", 300, 200, 100, 40);
  ASSERT_TRUE(box.Top());
  HWND pattern = PatternWindow(box.Top(), 10, 10);
  ASSERT_TRUE(pattern);
  const Press sent[] = {{WM_LBUTTONDOWN, MK_LBUTTON, 3, 4},
                        {WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, -5, 300},
                        {WM_LBUTTONUP, 0, -32768, -1}};
  // The list outlives each test, so anything recorded before the posts has to go, or the indices
  // below would not line up.
  g_received.clear();
  for (const Press& p : sent) PostMouse(pattern, p.msg, p.keys, p.x, p.y);
  PumpPending();
  ASSERT_EQ(g_received.size(), std::size(sent));
  for (std::size_t i = 0; i < std::size(sent); ++i) {
    EXPECT_EQ(g_received[i].msg, sent[i].msg) << i;
    EXPECT_EQ(g_received[i].keys, sent[i].keys) << i;
    EXPECT_EQ(g_received[i].x, sent[i].x) << i;
    EXPECT_EQ(g_received[i].y, sent[i].y) << i;
  }
}

TEST(ContainerSupport, TheAtlContainerWindowIsWhereItWasAskedFor) {
  ASSERT_EQ(RegisterLibrary(), S_OK);
  const std::wstring name = L"Quorbelantix.HorSliderVer01";
  AxContainer box(name, 20, 30, 100, 40);
  ASSERT_TRUE(box.Host());
  wchar_t text[64] = {};
  GetClassNameW(box.Host(), text, 64);
  EXPECT_STREQ(text, L"AtlAxWin");
  GetWindowTextW(box.Host(), text, 64);
  EXPECT_EQ(text, name);
  EXPECT_EQ(GetParent(box.Host()), box.Top());
  RECT r = RectInParent(box.Host());
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, 120);
  EXPECT_EQ(r.bottom, 70);
  box.Move(5, 6, 50, 60);
  r = RectInParent(box.Host());
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right, 55);
  EXPECT_EQ(r.bottom, 66);
  // Destroy sets the stored handle to null, so a copy is kept to ask about the window afterwards.
  const HWND top = box.Top();
  box.Destroy();
  EXPECT_FALSE(IsWindow(top));
}

}  // namespace
}  // namespace qbx::wintest
