// The DLL's resources: interface identifiers, toolbox bitmaps, version, cursors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/windows/WinTestSupport.h"

namespace qbx::wintest {
namespace {

// Reads resources straight out of the loaded module and compares them with the class table and
// with literal values. ResourceBytes copies raw bytes for the identifier and bitmap checks, where
// the exact layout matters; the bitmaps and cursors also go through the system's loader, and the
// version block through the version functions. Sizes are asserted before any bytes are picked
// apart, since a missing resource comes back as an empty string.
constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

std::string Upper(std::string_view s) {
  std::string u(s);
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char& c : u) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return u;
}

// The bytes of a resource, or none.
std::string ResourceBytes(const char* type, LPCSTR name, WORD language = kNeutral) {
  HMODULE m = TheLibrary().module;
  HRSRC r = FindResourceExA(m, type, name, language);
  if (!r) return {};
  HGLOBAL g = LoadResource(m, r);
  const char* p = static_cast<const char*>(LockResource(g));
  // The size is passed explicitly because the data contains zero bytes. The copy stays valid
  // independently of the module's memory.
  return std::string(p, SizeofResource(m, r));
}

TEST(Resources, InterfaceIdentifiersOfEveryControl) {
  for (const lib::ControlClass& cls : lib::ClassTable()) {
    SCOPED_TRACE(std::string(cls.name));
    const std::pair<std::string, lib::Guid> kinds[] = {
        {"_IID_" + Upper(cls.name), cls.iid},
        {"_SRCIID_" + Upper(cls.name), cls.event_iid},
    };
    for (const auto& [type, guid] : kinds) {
      const std::string bytes = ResourceBytes(type.c_str(), MAKEINTRESOURCEA(1));
      // Four bytes of length, then the 16 bytes of the GUID. The assertion keeps the copies below
      // within the string.
      ASSERT_EQ(bytes.size(), 20u) << type;
      std::uint32_t length = 0;
      std::memcpy(&length, bytes.data(), 4);
      EXPECT_EQ(length, 16u);
      GUID g;
      std::memcpy(&g, bytes.data() + 4, 16);
      EXPECT_EQ(lib::FromIid(g), guid) << type;
    }
  }
  // Written out for one control: the 16 bytes of {136ED269-D5D2-4D6A-B7D7-1D0893E9EE9E}.
  const std::string hs = ResourceBytes("_IID_HORSLIDERVER01", MAKEINTRESOURCEA(1));
  // The first three GUID fields are stored low byte first, so 136ED269 becomes 69 D2 6E 13 and
  // D5D2 becomes D2 D5. The last eight bytes keep their written order.
  const unsigned char expected[20] = {16,   0,    0,    0,    0x69, 0xD2, 0x6E, 0x13, 0xD2, 0xD5,
                                      0x6A, 0x4D, 0xB7, 0xD7, 0x1D, 0x08, 0x93, 0xE9, 0xEE, 0x9E};
  ASSERT_EQ(hs.size(), 20u);
  EXPECT_EQ(std::memcmp(hs.data(), expected, 20), 0);
}

TEST(Resources, ToolboxBitmapsInClassTableOrder) {
  const char* order[] = {"CMU",
                         "VolumeButtonVer02",
                         "VertSliderVer02",
                         "HorSliderVer02",
                         "VertSliderVer01",
                         "HorSliderVer01",
                         "AmpBar",
                         "StepButtonVer01",
                         "VolumeButtonVer01",
                         "PlayButtonsVer01"};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(order[i]);
    // The position in the list gives the identifier: CMU is 30000, PlayButtonsVer01 is 30009.
    EXPECT_EQ(lib::FindClass(order[i])->toolbox_bitmap, 30000 + i);
    const std::string bytes =
        ResourceBytes(MAKEINTRESOURCEA(2) /* RT_BITMAP */, MAKEINTRESOURCEA(30000 + i));
    // A 40-byte header and 15 rows of 48 bytes: 40 + 720 = 760. A row of 16 pixels at 3 bytes is
    // already a multiple of 4, so it has no padding.
    ASSERT_EQ(bytes.size(), 760u);
    BITMAPINFOHEADER h;
    std::memcpy(&h, bytes.data(), sizeof h);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 16);
    EXPECT_EQ(h.biHeight, 15);  // positive: rows bottom-up
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
    // Magenta at the corners: the first pixel is the bottom-left one.
    const auto* px = reinterpret_cast<const unsigned char*>(bytes.data() + 40);
    const int stride = 48;
    // Offsets 0, 45, 672 and 717; the last pixel ends at byte 719, the final one of the 720.
    for (int at : {0, 15 * 3, 14 * stride, 14 * stride + 15 * 3}) {
      EXPECT_EQ(px[at], 0xFF);      // blue
      EXPECT_EQ(px[at + 1], 0x00);  // green
      EXPECT_EQ(px[at + 2], 0xFF);  // red
    }
    // The system's loader takes it as a 16 x 15 bitmap.
    HBITMAP bmp = static_cast<HBITMAP>(
        LoadImageA(TheLibrary().module, MAKEINTRESOURCEA(30000 + i), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bmp, nullptr);
    BITMAP info;
    GetObjectA(bmp, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 15);
    DeleteObject(bmp);
  }
}

TEST(Resources, VersionSaysTheLibraryRegistersItself) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(TheLibrary().module, path, MAX_PATH);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &handle);
  ASSERT_GT(size, 0u);
  std::string data(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data.data()));
  // VerQueryValueW hands out pointers into data, so data has to outlive t.
  struct Translation {
    WORD language, codepage;
  }* t = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&t), &len));
  ASSERT_GE(len, sizeof *t);
  wchar_t key[80];
  // The string table is named by language and code page in hex: 0x409 with 0x4B0 would give
  // 040904b0.
  swprintf(key, 80, L"\\StringFileInfo\\%04x%04x\\OLESelfRegister", t->language, t->codepage);
  void* value = nullptr;
  // Only the presence of the entry counts; its text is not compared.
  EXPECT_TRUE(VerQueryValueW(data.data(), key, &value, &len));
}

// The controls with their own pointer carry a 32 x 32 cursor with the hot spot at (5, 0).
TEST(Resources, CursorsOfTheControlsThatHaveOne) {
  for (const char* name :
       {"HorSliderVer01", "VertSliderVer01", "HorSliderVer02", "VertSliderVer02",
        "VolumeButtonVer02", "PlayButtonsVer01", "VolumeButtonVer01", "StepButtonVer01"}) {
    SCOPED_TRACE(name);
    HCURSOR c = static_cast<HCURSOR>(
        LoadImageA(TheLibrary().module, Upper(name).c_str(), IMAGE_CURSOR, 0, 0, 0));
    ASSERT_NE(c, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(c, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 0u);
    BITMAP mask;
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    // Without a color bitmap the mask holds both halves, one above the other: 2 x 32 = 64 rows.
    EXPECT_EQ(mask.bmHeight, info.hbmColor ? 32 : 64);  // AND and XOR masks in one
    // GetIconInfo creates these bitmaps for the caller, who must delete them apart from the cursor
    // itself.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyCursor(c);
  }
  // The two classes not in the list above must have no cursor group under their names.
  for (const char* name : {"AMPBAR", "CMU"})
    EXPECT_EQ(FindResourceA(TheLibrary().module, name, MAKEINTRESOURCEA(12) /* RT_GROUP_CURSOR */),
              nullptr);
}

}  // namespace
}  // namespace qbx::wintest
