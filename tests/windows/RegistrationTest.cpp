// Self-registration through regsvr32: what it writes, and that unregistering removes
// all of it and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/windows/WinTestSupport.h"

namespace qbx::wintest {
namespace {

// Puts the library through a whole cycle of unregister, register and unregister, with regsvr32 run
// as a separate process against the machine's real registry. ClassesSnapshot flattens the COM
// parts of HKEY_CLASSES_ROOT into a set of strings, so two states can be compared as plain sets.
// The baseline is taken after the first unregister and the second snapshot after the last one, so
// the order of these calls matters. In between, the registry is checked both by reading keys
// directly and through the COM functions a container would use.
std::wstring Wide(std::string_view s) { return std::wstring(s.begin(), s.end()); }

// The text form with braces has 38 characters plus the terminator, so 40 is enough.
std::wstring GuidText(const lib::Guid& g) {
  wchar_t text[40] = {};
  StringFromGUID2(lib::ToIid(g), text, 40);
  return text;
}

// Runs regsvr32 (silently) on the library and returns its exit code.
DWORD RunRegsvr32(const wchar_t* options) {
  // CreateProcessW may write into its command line, hence a mutable string and not a literal. The
  // quotes keep a path with spaces as one argument.
  std::wstring command =
      L"regsvr32.exe " + std::wstring(options) + L" \"" + TheLibrary().path + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return static_cast<DWORD>(-1);
  WaitForSingleObject(pi.hProcess, 60000);
  // Callers compare only with 0, so each failure must give something else: -1 when no process
  // starts or no code can be read, STILL_ACTIVE (259) when it still runs after 60 seconds.
  DWORD code = static_cast<DWORD>(-1);
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

// The default value of a key below HKEY_CLASSES_ROOT (or a named value), if any.
bool ReadValue(const std::wstring& key, const wchar_t* name, std::wstring& value) {
  wchar_t buffer[1024] = {};
  // One character is held back, so the buffer's final zero survives. A longer value, or one that
  // is not REG_SZ, counts as absent.
  DWORD bytes = sizeof buffer - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &bytes) !=
      ERROR_SUCCESS)
    return false;
  value = buffer;
  return true;
}

bool KeyExists(const std::wstring& key) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

// Every key below a root key, as full paths, with every value's name and data.
void Snapshot(HKEY key, const std::wstring& path, std::set<std::wstring>& out) {
  for (DWORD i = 0;; ++i) {
    wchar_t name[512];
    // Both lengths are in and out parameters. They are set afresh for each value, or a short name
    // would leave too small a limit for the next one.
    DWORD name_len = 512;
    BYTE data[2048];
    DWORD data_len = sizeof data;
    DWORD type = 0;
    if (RegEnumValueW(key, i, name, &name_len, nullptr, &type, data, &data_len) != ERROR_SUCCESS)
      break;
    // A threading model entry starts like CLSID\{...}\InprocServer32=ThreadingModel:1:Apartment, 1
    // being REG_SZ. Changed data thus shows up as one entry gone and another added.
    out.insert(path + L"=" + name + L":" + std::to_wstring(type) + L":" +
               std::wstring(reinterpret_cast<wchar_t*>(data), data_len / sizeof(wchar_t)));
  }
  for (DWORD i = 0;; ++i) {
    wchar_t name[512];
    DWORD name_len = 512;
    if (RegEnumKeyExW(key, i, name, &name_len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    const std::wstring sub = path + L"\\" + name;
    // Recorded before the key is opened, so empty keys and keys that refuse access are still
    // noticed.
    out.insert(sub);
    HKEY child = nullptr;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
      Snapshot(child, sub, out);
      RegCloseKey(child);
    }
  }
}

std::set<std::wstring> ClassesSnapshot() {
  std::set<std::wstring> out;
  for (const wchar_t* root : {L"CLSID", L"Interface", L"TypeLib"}) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, root, 0, KEY_READ, &k) == ERROR_SUCCESS) {
      Snapshot(k, root, out);
      RegCloseKey(k);
    }
  }
  // The top-level names (registration names live there).
  for (DWORD i = 0;; ++i) {
    wchar_t name[512];
    DWORD len = 512;
    if (RegEnumKeyExW(HKEY_CLASSES_ROOT, i, name, &len, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    // Only the name is kept and nothing below it is walked. The prefix keeps these entries apart
    // from the paths above.
    out.insert(std::wstring(L"top:") + name);
  }
  return out;
}

TEST(Registration, Regsvr32RegistersEverythingAndUnregistersAllOfIt) {
  ASSERT_EQ(RunRegsvr32(L"/s /u"), 0u);  // start from a clean registry
  const std::set<std::wstring> before = ClassesSnapshot();

  ASSERT_EQ(RunRegsvr32(L"/s"), 0u);
  ASSERT_EQ(RunRegsvr32(L"/s"), 0u);  // twice in a row is harmless
  const std::wstring path = TheLibrary().path;
  for (const lib::ControlClass& cls : lib::ClassTable()) {
    SCOPED_TRACE(std::string(cls.name));
    const std::wstring progid = L"Quorbelantix." + Wide(cls.name);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(progid.c_str(), &clsid), S_OK);
    EXPECT_EQ(lib::FromIid(clsid), cls.clsid);
    const std::wstring key = L"CLSID\\" + GuidText(cls.clsid);
    std::wstring v;
    EXPECT_FALSE(ReadValue(key, nullptr, v)) << "no description";
    ASSERT_TRUE(ReadValue(key + L"\\InprocServer32", nullptr, v));
    // Windows paths ignore case, so the comparison does too.
    EXPECT_EQ(lstrcmpiW(v.c_str(), path.c_str()), 0) << Narrow(v);
    ASSERT_TRUE(ReadValue(key + L"\\InprocServer32", L"ThreadingModel", v));
    EXPECT_EQ(v, L"Apartment");
    ASSERT_TRUE(ReadValue(key + L"\\ProgID", nullptr, v));
    EXPECT_EQ(v, progid);
    EXPECT_TRUE(KeyExists(key + L"\\Control"));
    ASSERT_TRUE(ReadValue(key + L"\\MiscStatus\\1", nullptr, v));
    // Stored as decimal text: 131072 + 401 = 131473. The subkey 1 is DVASPECT_CONTENT, the aspect
    // asked for through OLE below.
    EXPECT_EQ(v, L"131473");  // 0x20191
    ASSERT_TRUE(ReadValue(key + L"\\ToolboxBitmap32", nullptr, v));
    EXPECT_EQ(v, path + L", " + std::to_wstring(cls.toolbox_bitmap));
    ASSERT_TRUE(ReadValue(key + L"\\TypeLib", nullptr, v));
    EXPECT_EQ(v, GuidText(lib::Libid));
    // What a container asks of a registered class.
    DWORD misc = 0;
    EXPECT_EQ(OleRegGetMiscStatus(clsid, DVASPECT_CONTENT, &misc), S_OK);
    EXPECT_EQ(misc, 0x20191u);
  }
  // The type library is found under its LIBID, version 2.0, locale 0.
  BSTR found = nullptr;
  ASSERT_EQ(QueryPathOfRegTypeLib(lib::ToIid(lib::Libid), 2, 0, 0, &found), S_OK);
  EXPECT_EQ(lstrcmpiW(found, path.c_str()), 0);
  SysFreeString(found);
  Com<ITypeLib> loaded;
  EXPECT_EQ(LoadRegTypeLib(lib::ToIid(lib::Libid), 2, 0, 0, loaded.out()), S_OK);
  loaded.reset();
  std::wstring flags;
  EXPECT_TRUE(ReadValue(L"TypeLib\\" + GuidText(lib::Libid) + L"\\2.0\\FLAGS", nullptr, flags));
  // LIBFLAG_FCONTROL as text.
  EXPECT_EQ(flags, L"2");
  // The object of a registered class is made by name through COM itself.
  {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(L"Quorbelantix.HorSliderVer01", &clsid), S_OK);
    Com<IDispatch> d;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, d.void_out()),
              S_OK);
  }

  ASSERT_EQ(RunRegsvr32(L"/s /u"), 0u);
  for (const lib::ControlClass& cls : lib::ClassTable()) {
    CLSID clsid{};
    EXPECT_NE(CLSIDFromProgID(Wide("Quorbelantix." + std::string(cls.name)).c_str(), &clsid), S_OK);
  }
  BSTR none = nullptr;
  EXPECT_NE(QueryPathOfRegTypeLib(lib::ToIid(lib::Libid), 2, 0, 0, &none), S_OK);
  const std::set<std::wstring> after = ClassesSnapshot();
  std::vector<std::wstring> left, removed;
  // Compared in both directions: entries left behind, then entries lost that were there before. A
  // change made by another program between the snapshots counts as well.
  for (const std::wstring& s : after)
    if (!before.count(s)) left.push_back(s);
  for (const std::wstring& s : before)
    if (!after.count(s)) removed.push_back(s);
  // front() on an empty vector is undefined, so the message tests for that first.
  EXPECT_TRUE(left.empty()) << "left behind: " << (left.empty() ? "" : Narrow(left.front()));
  EXPECT_TRUE(removed.empty()) << "removed: " << (removed.empty() ? "" : Narrow(removed.front()));
}

}  // namespace
}  // namespace qbx::wintest
