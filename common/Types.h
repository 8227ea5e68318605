// Shared types of the controls: colours, 16-bit Booleans and the enumerations that
// several controls use.
#pragma once

#include <cstdint>

namespace qbx {

// A 32-bit colour: RGB with red in the low byte (0 to 0xFFFFFF), or a system colour
// 0x800000nn with nn the system colour index.
using OLE_COLOR = std::uint32_t;

constexpr OLE_COLOR SysButtonFace = 0x8000000F;    // COLOR_BTNFACE
constexpr OLE_COLOR SysWindow = 0x80000005;        // COLOR_WINDOW
constexpr OLE_COLOR SysButtonShadow = 0x80000010;  // COLOR_BTNSHADOW
constexpr OLE_COLOR Sys3DHighlight = 0x80000014;   // COLOR_BTNHIGHLIGHT

constexpr bool IsSystemColor(OLE_COLOR c) { return (c & 0x80000000u) != 0; }

// Booleans on the interfaces and in the property bag are 16-bit: true is -1, false 0.
// A non-zero value counts as true.
using VBool = std::int16_t;
constexpr VBool VTrue = -1;
constexpr VBool VFalse = 0;
constexpr VBool ToVBool(bool b) { return b ? VTrue : VFalse; }

// Enumerations shared by several controls. Fields of these types are stored as
// 32-bit integers, unchanged whatever their value; each control reads them as it says.
// The library's interface description lists them again for the type library; a test
// reads this header and holds the two alike, member for member.
enum AmpBarBorder : std::int32_t {
  abbNone = 0,
  abbSingle = 1,
  abbLowered = 2,
  abbRaised = 3,
};

enum SliderSizeStyle : std::int32_t {
  sssSmall = 0,
  sssBig = 1,
};

enum ButtonBorder : std::int32_t {
  bbNone = 0,
  bbSingle = 1,
};

enum AmpBarOrientation : std::int32_t {
  aboHorisontal = 0,
  aboVertical = 1,
};

enum AmpBarStyle : std::int32_t {
  absStandart = 0,
  absColorTransform = 1,
};

enum IndColor : std::int32_t {
  icLime = 1,
  icRed = 3,
  icYellow = 5,
  icAqua = 7,
  icBlue = 9,
  icFuchsia = 11,
  icWinkLime = 2,
  icWinkRed = 4,
  icWinkYellow = 6,
  icWinkAqua = 8,
  icWinkBlue = 10,
  icWinkFuchsia = 12,
};

enum VolBtnStyle : std::int32_t {
  vbsRight = 0,
  vbsMirrorRight = 1,
  vbsLeft = 2,
  vbsMirrorLeft = 3,
  vbsTop = 4,
  vbsMirrorTop = 5,
  vbsDown = 6,
  vbsMirrorDown = 7,
};

// Twips per pixel, fixed whatever the screen's resolution.
constexpr int TwipsPerPixel = 15;

}  // namespace qbx
