/*
 * Writes and removes the HKEY_CLASSES_ROOT entries through which COM finds the type library, the
 * classes and their interfaces. RegisterServer passes one Writer through all steps; it goes on
 * after an error and keeps the first, which is checked once after the type library and once after
 * the classes. UnregisterServer walks the same class table and deletes the same top-level paths,
 * so a new top-level path in one function needs its counterpart in the other.
 */
#include "library/Registration.h"

#include <objbase.h>
#include <olectl.h>

#include <string>

#include "library/Interfaces.h"
#include "library/Module.h"
#include "library/WinGuid.h"

namespace qbx::lib {
namespace {

// The standard proxies: of OLE Automation interfaces (dual) and of dispatch interfaces.
constexpr wchar_t kAutomationProxy[] = L"{00020424-0000-0000-C000-000000000046}";
constexpr wchar_t kDispatchProxy[] = L"{00020420-0000-0000-C000-000000000046}";

std::wstring Wide(std::string_view s) { return std::wstring(s.begin(), s.end()); }

// The braced form takes 38 characters plus the terminator, so 40 is enough.
std::wstring GuidText(const Guid& g) {
  const GUID w = ToIid(g);
  wchar_t text[40] = {};
  StringFromGUID2(w, text, 40);
  return text;
}

std::wstring VersionText() {
  return std::to_wstring(LibraryMajor) + L"." + std::to_wstring(LibraryMinor);
}

// Writes the key below HKEY_CLASSES_ROOT and, where given, its default value and one
// named value. Keeps the first failure.
class Writer {
 public:
  // A null value leaves the key's default value alone, and missing parents of the path are created
  // too. When name is given, named_value must not be null, because Set measures it with wcslen.
  void Key(const std::wstring& path, const wchar_t* value = nullptr, const wchar_t* name = nullptr,
           const wchar_t* named_value = nullptr) {
    HKEY key = nullptr;
    LONG r = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                             &key, nullptr);
    if (r == ERROR_SUCCESS) {
      if (value) r = Set(key, nullptr, value);
      if (r == ERROR_SUCCESS && name) r = Set(key, name, named_value);
      RegCloseKey(key);
    }
    if (r != ERROR_SUCCESS && result_ == S_OK) result_ = HRESULT_FROM_WIN32(r);
  }
  HRESULT result() const { return result_; }

 private:
  static LONG Set(HKEY key, const wchar_t* name, const wchar_t* value) {
    // REG_SZ data is sized in bytes including the terminator: the text "2" takes (1 + 1) * 2 = 4.
    const DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
  }
  HRESULT result_ = S_OK;
};

void RegisterInterface(Writer& w, const Guid& iid, const std::wstring& name, const wchar_t* proxy,
                       const std::wstring& libid) {
  const std::wstring key = L"Interface\\" + GuidText(iid);
  w.Key(key, name.c_str());
  w.Key(key + L"\\ProxyStubClsid", proxy);
  w.Key(key + L"\\ProxyStubClsid32", proxy);
  w.Key(key + L"\\TypeLib", libid.c_str(), L"Version", VersionText().c_str());
}

LONG DeleteTree(const std::wstring& path) {
  LONG r = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
  if (r == ERROR_SUCCESS) r = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
  // A key that is already gone counts as deleted, so unregistering twice still succeeds.
  return r == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : r;
}

// Values count as well as subkeys. A key that cannot be opened gives false, and the caller then
// tries to delete it.
bool HasSubkeys(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  DWORD subkeys = 0, values = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  return subkeys > 0 || values > 0;
}

}  // namespace

HRESULT RegisterServer() {
  const std::wstring path = ModulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  const std::wstring libid = GuidText(Libid);
  const std::wstring version = VersionText();
  Writer w;

  // The type library: version 2.0, locale 0, this DLL, no help file.
  const std::wstring lib = L"TypeLib\\" + libid + L"\\" + version;
  w.Key(lib, Wide(LibraryName).c_str());
  w.Key(lib + L"\\0\\win32", path.c_str());
  w.Key(lib + L"\\FLAGS", L"2");
  w.Key(lib + L"\\HELPDIR", L"");
  // Returning here gives a type library failure its own code; any error found after the loop
  // therefore comes from a class or interface key.
  if (w.result() != S_OK) return SELFREG_E_TYPELIB;

  for (const ControlClass& cls : ClassTable()) {
    const std::wstring name = Wide(cls.name);
    const std::wstring progid = Wide(LibraryName) + L"." + name;
    const std::wstring clsid = GuidText(cls.clsid);
    const std::wstring key = L"CLSID\\" + clsid;
    const std::wstring bitmap = path + L", " + std::to_wstring(cls.toolbox_bitmap);
    w.Key(key);
    w.Key(key + L"\\InprocServer32", path.c_str(), L"ThreadingModel", L"Apartment");
    w.Key(key + L"\\ProgID", progid.c_str());
    w.Key(key + L"\\Control");
    w.Key(key + L"\\MiscStatus", L"0");
    // Subkey 1 is the content aspect and overrides the default of 0 above. The flags are written
    // in decimal, so 0x20191 becomes "131473".
    w.Key(key + L"\\MiscStatus\\1", std::to_wstring(MiscStatus).c_str());
    w.Key(key + L"\\ToolboxBitmap32", bitmap.c_str());
    w.Key(key + L"\\TypeLib", libid.c_str());
    w.Key(key + L"\\Version", version.c_str());
    w.Key(progid + L"\\CLSID", clsid.c_str());
    RegisterInterface(w, cls.iid, L"_" + name, kAutomationProxy, libid);
    RegisterInterface(w, cls.event_iid, L"__" + name, kDispatchProxy, libid);
  }
  return w.result() == S_OK ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterServer() {
  LONG r = ERROR_SUCCESS;
  // A failed deletion does not stop the others; the caller gets the first error.
  auto keep_first = [&r](LONG x) {
    if (r == ERROR_SUCCESS) r = x;
  };
  for (const ControlClass& cls : ClassTable()) {
    keep_first(DeleteTree(L"CLSID\\" + GuidText(cls.clsid)));
    keep_first(DeleteTree(Wide(LibraryName) + L"." + Wide(cls.name)));
    keep_first(DeleteTree(L"Interface\\" + GuidText(cls.iid)));
    keep_first(DeleteTree(L"Interface\\" + GuidText(cls.event_iid)));
  }
  const std::wstring lib = L"TypeLib\\" + GuidText(Libid);
  // This version's key must go before HasSubkeys looks, or it would itself count as another
  // version and keep the library's key in place.
  keep_first(DeleteTree(lib + L"\\" + VersionText()));
  // The library's key goes too, unless another version is registered below it.
  if (!HasSubkeys(lib)) keep_first(DeleteTree(lib));
  return r == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(r);
}

}  // namespace qbx::lib
