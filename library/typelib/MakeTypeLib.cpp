// The build step that turns the library's interface description into the files that the
// DLL's resources carry:
//
//   qbx-maketypelib <out-dir> <source-dir>
//
// writes <out-dir>/Quorbelantix.tlb (the MSFT type library, through the system's
// ICreateTypeLib2), one 20-byte interface-identifier file per interface resource, and
// <out-dir>/Generated.rc, which names them as resources together with each class's
// toolbox bitmap (library/toolbox/<Control>.bmp) and cursor
// (assets/<Control>/HandCursor.cur, named after the control in capitals) below
// <source-dir>, where they exist.
#include <oaidl.h>
#include <oleauto.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "library/Interfaces.h"
#include "library/WinGuid.h"

namespace qbx::lib {
namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Check(HRESULT hr, const char* what) {
  if (FAILED(hr)) {
    char text[160];
    std::snprintf(text, sizeof text, "%s failed: 0x%08lX", what, static_cast<unsigned long>(hr));
    throw Failure(text);
  }
}

std::wstring Wide(std::string_view s) { return std::wstring(s.begin(), s.end()); }

// A COM pointer that releases what it holds.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  ~Ptr() {
    if (p_) p_->Release();
  }
  Ptr(const Ptr&) = delete;
  Ptr& operator=(const Ptr&) = delete;
  T** out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

constexpr WORD kDualFlags = TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                            TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;  // 0x11D0
constexpr WORD kCoclassFlags = TYPEFLAG_FCONTROL;                              // 0x20
constexpr WORD kEventFlags =
    TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE;  // 0x1090

class Writer {
 public:
  explicit Writer(const std::wstring& path) {
    Check(CreateTypeLib2(SYS_WIN32, path.c_str(), lib_.out()), "CreateTypeLib2");
    Check(LoadTypeLib(L"stdole2.tlb", stdole_.out()), "LoadTypeLib(stdole2.tlb)");
    Check(stdole_->GetTypeInfoOfGuid(IID_IDispatch, dispatch_.out()), "IDispatch");
    ITypeInfo* color = nullptr;
    MEMBERID id = 0;
    USHORT found = 1;
    wchar_t name[] = L"OLE_COLOR";
    Check(stdole_->FindName(name, 0, &color, &id, &found), "OLE_COLOR");
    if (found != 1 || !color) throw Failure("OLE_COLOR not in stdole2.tlb");
    *color_.out() = color;
  }

  void Write() {
    Check(lib_->SetName(const_cast<LPOLESTR>(Wide(LibraryName).c_str())), "SetName");
    Check(lib_->SetGuid(ToIid(Libid)), "SetGuid");
    Check(lib_->SetLcid(TypeLibLocale), "SetLcid");
    Check(lib_->SetVersion(LibraryMajor, LibraryMinor), "SetVersion");
    Check(lib_->SetLibFlags(LIBFLAG_FCONTROL), "SetLibFlags");
    Check(lib_->SetDocString(const_cast<LPOLESTR>(Wide(LibraryName).c_str())), "SetDocString");

    // The type descriptions are created in their final order first, so that each can
    // refer to any other (an interface to an enumeration that stands after it).
    std::vector<ICreateTypeInfo*> interfaces, coclasses, events, enums;
    for (const ControlClass* cls : TypeLibraryOrder()) {
      interfaces.push_back(Create("_" + std::string(cls->name), TKIND_INTERFACE, cls->iid));
      coclasses.push_back(Create(std::string(cls->name), TKIND_COCLASS, cls->clsid));
    }
    for (const ControlClass* cls : TypeLibraryOrder())
      events.push_back(Create("__" + std::string(cls->name), TKIND_DISPATCH, cls->event_iid));
    for (const Enumeration& e : Enumerations())
      enums.push_back(Create(std::string(e.name), TKIND_ENUM, e.guid));
    for (std::size_t i = 0; i < Enumerations().size(); ++i)
      enum_infos_.push_back({Enumerations()[i].type, enums[i]});

    const auto order = TypeLibraryOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
      FillInterface(*order[i], interfaces[i]);
      FillEvents(*order[i], events[i]);
      FillCoclass(coclasses[i], interfaces[i], events[i]);
    }
    for (std::size_t i = 0; i < Enumerations().size(); ++i) FillEnum(Enumerations()[i], enums[i]);

    for (ICreateTypeInfo* ti : created_) Check(ti->LayOut(), "LayOut");
    // LayOut marks a coclass dispatchable; a control's coclass carries only its own flag.
    for (ICreateTypeInfo* ti : coclasses) Check(ti->SetTypeFlags(kCoclassFlags), "SetTypeFlags");
    Check(lib_->SaveAllChanges(), "SaveAllChanges");
    for (ICreateTypeInfo* ti : created_) ti->Release();
    created_.clear();
  }

 private:
  ICreateTypeInfo* Create(const std::string& name, TYPEKIND kind, const Guid& guid) {
    ICreateTypeInfo* ti = nullptr;
    Check(lib_->CreateTypeInfo(const_cast<LPOLESTR>(Wide(name).c_str()), kind, &ti),
          "CreateTypeInfo");
    created_.push_back(ti);
    Check(ti->SetGuid(ToIid(guid)), "SetGuid");
    return ti;
  }

  HREFTYPE RefTo(ICreateTypeInfo* from, ITypeInfo* to) {
    HREFTYPE ref = 0;
    Check(from->AddRefTypeInfo(to, &ref), "AddRefTypeInfo");
    return ref;
  }

  HREFTYPE RefTo(ICreateTypeInfo* from, ICreateTypeInfo* to) {
    Ptr<ITypeInfo> info;
    Check(to->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(info.out())), "ITypeInfo");
    return RefTo(from, info.get());
  }

  // The type description of a value of type t, as seen from the type info `from`.
  TYPEDESC ValueType(ICreateTypeInfo* from, Type t) {
    TYPEDESC d{};
    switch (t) {
      case Type::Bool:
        d.vt = VT_BOOL;
        break;
      case Type::I2:
        d.vt = VT_I2;
        break;
      case Type::I4:
        d.vt = VT_I4;
        break;
      case Type::R4:
        d.vt = VT_R4;
        break;
      case Type::R8:
        d.vt = VT_R8;
        break;
      case Type::Color:
        d.vt = VT_USERDEFINED;
        d.hreftype = RefTo(from, color_.get());
        break;
      case Type::None:
        throw Failure("a value of no type");
      default:
        d.vt = VT_USERDEFINED;
        d.hreftype = RefTo(from, EnumInfo(t));
        break;
    }
    return d;
  }

  ICreateTypeInfo* EnumInfo(Type t) {
    for (auto& [type, info] : enum_infos_)
      if (type == t) return info;
    throw Failure("an enumeration without a description");
  }

  // A parameter that points at a value of type t.
  struct PointerParam {
    TYPEDESC target;
    ELEMDESC elem{};
  };

  void SetNames(ICreateTypeInfo* ti, UINT index, const std::vector<std::wstring>& names) {
    std::vector<LPOLESTR> ptrs;
    for (const std::wstring& n : names) ptrs.push_back(const_cast<LPOLESTR>(n.c_str()));
    Check(ti->SetFuncAndParamNames(index, ptrs.data(), static_cast<UINT>(ptrs.size())),
          "SetFuncAndParamNames");
  }

  void FillInterface(const ControlClass& cls, ICreateTypeInfo* ti) {
    Check(ti->SetTypeFlags(kDualFlags), "SetTypeFlags");
    Check(ti->AddImplType(0, RefTo(ti, dispatch_.get())), "AddImplType");
    UINT index = 0;
    for (const Slot& slot : cls.slots) {
      const Member* m = FindMember(cls, slot.member);
      if (!m) throw Failure("a slot without its member: " + std::string(slot.member));
      FUNCDESC fd{};
      fd.memid = m->dispid;
      fd.funckind = FUNC_PUREVIRTUAL;
      fd.callconv = CC_STDCALL;
      fd.oVft = static_cast<SHORT>((7 + index) * sizeof(void*));
      fd.elemdescFunc.tdesc.vt = VT_HRESULT;
      PointerParam param;
      if (slot.access == Access::Call) {
        fd.invkind = INVOKE_FUNC;
      } else {
        param.target = ValueType(ti, m->type);
        param.elem.tdesc.vt = VT_PTR;
        param.elem.tdesc.lptdesc = &param.target;
        if (slot.access == Access::Get) {
          fd.invkind = INVOKE_PROPERTYGET;
          param.elem.paramdesc.wParamFlags = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
        } else {
          fd.invkind = INVOKE_PROPERTYPUT;
          param.elem.paramdesc.wParamFlags = PARAMFLAG_FIN | PARAMFLAG_FOUT;
        }
        fd.cParams = 1;
        fd.lprgelemdescParam = &param.elem;
      }
      Check(ti->AddFuncDesc(index, &fd), "AddFuncDesc");
      // The parameters of a get and a put are unnamed.
      SetNames(ti, index, {Wide(m->name)});
      ++index;
    }
  }

  void FillEvents(const ControlClass& cls, ICreateTypeInfo* ti) {
    Check(ti->SetTypeFlags(kEventFlags), "SetTypeFlags");
    UINT index = 0;
    for (const Event& e : cls.events) {
      std::vector<PointerParam> params(e.arguments.size());
      std::vector<ELEMDESC> elems(e.arguments.size());
      std::vector<std::wstring> names{Wide(e.name)};
      for (std::size_t i = 0; i < e.arguments.size(); ++i) {
        const EventArgument& a = e.arguments[i];
        params[i].target = ValueType(ti, a.type);
        if (a.by_value) {
          elems[i].tdesc = params[i].target;
          elems[i].paramdesc.wParamFlags = PARAMFLAG_FIN;
        } else {
          elems[i].tdesc.vt = VT_PTR;
          elems[i].tdesc.lptdesc = &params[i].target;
          elems[i].paramdesc.wParamFlags = PARAMFLAG_FIN | PARAMFLAG_FOUT;
        }
        names.push_back(Wide(a.name));
      }
      FUNCDESC fd{};
      fd.memid = static_cast<MEMBERID>(index + 1);
      fd.funckind = FUNC_DISPATCH;
      fd.invkind = INVOKE_FUNC;
      fd.callconv = CC_STDCALL;
      fd.oVft = static_cast<SHORT>(index * sizeof(void*));
      fd.elemdescFunc.tdesc.vt = VT_VOID;
      fd.cParams = static_cast<SHORT>(elems.size());
      fd.lprgelemdescParam = elems.empty() ? nullptr : elems.data();
      Check(ti->AddFuncDesc(index, &fd), "AddFuncDesc");
      SetNames(ti, index, names);
      ++index;
    }
  }

  void FillCoclass(ICreateTypeInfo* ti, ICreateTypeInfo* iface, ICreateTypeInfo* events) {
    Check(ti->SetTypeFlags(kCoclassFlags), "SetTypeFlags");
    Check(ti->AddImplType(0, RefTo(ti, iface)), "AddImplType");
    Check(ti->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT), "SetImplTypeFlags");
    Check(ti->AddImplType(1, RefTo(ti, events)), "AddImplType");
    Check(ti->SetImplTypeFlags(1, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE),
          "SetImplTypeFlags");
  }

  void FillEnum(const Enumeration& e, ICreateTypeInfo* ti) {
    UINT index = 0;
    for (const EnumMember& m : e.members) {
      VARIANT value;
      VariantInit(&value);
      V_VT(&value) = VT_I4;
      V_I4(&value) = m.value;
      VARDESC vd{};
      vd.memid = static_cast<MEMBERID>(0x40000000 + index);
      vd.varkind = VAR_CONST;
      vd.lpvarValue = &value;
      vd.elemdescVar.tdesc.vt = VT_I4;
      Check(ti->AddVarDesc(index, &vd), "AddVarDesc");
      Check(ti->SetVarName(index, const_cast<LPOLESTR>(Wide(m.name).c_str())), "SetVarName");
      ++index;
    }
  }

  Ptr<ICreateTypeLib2> lib_;
  Ptr<ITypeLib> stdole_;
  Ptr<ITypeInfo> dispatch_;
  Ptr<ITypeInfo> color_;
  std::vector<ICreateTypeInfo*> created_;
  std::vector<std::pair<Type, ICreateTypeInfo*>> enum_infos_;
};

// The writer lays out a dispatch interface with a vtable size that counts IDispatch's
// seven entries as well as its own, and the loader then shows those seven among the
// interface's members. The event interfaces keep the size of their own entries, so that
// a loader sees exactly the events. Offsets are those of the MSFT format: the header
// (0x54 bytes, 4 more with a help DLL), the type-info offsets, then the segment
// directory, whose first segment is the table of type-info records (0x64 bytes each).
void StoreDispatchVtableSizes(const std::string& path) {
  std::vector<char> file;
  {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto i32 = [&](std::size_t at) {
    if (at + 4 > file.size()) throw Failure("type library shorter than its header says");
    std::int32_t v;
    std::memcpy(&v, file.data() + at, 4);
    return v;
  };
  constexpr std::size_t kHeaderBytes = 0x54, kRecordBytes = 0x64;
  constexpr std::int32_t kHelpDllFlag = 0x100;
  const std::int32_t count = i32(0x20);
  std::size_t segments = kHeaderBytes + ((i32(0x14) & kHelpDllFlag) ? 4 : 0) + 4u * count;
  const std::size_t table = static_cast<std::size_t>(i32(segments));
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t record = table + i * kRecordBytes;
    const std::int32_t kind = i32(record) & 0xF;
    const std::int32_t flags = i32(record + 0x30);
    if (kind != TKIND_DISPATCH || (flags & TYPEFLAG_FDUAL)) continue;
    const std::uint16_t funcs = static_cast<std::uint16_t>(i32(record + 0x18) & 0xFFFF);
    const std::uint16_t vft = static_cast<std::uint16_t>(funcs * sizeof(void*));
    std::memcpy(file.data() + record + 0x4E, &vft, 2);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  if (!out) throw Failure("cannot write " + path);
}

// The interface-identifier resources: a 32-bit length 16, then the GUID's 16 bytes.
void WriteIidFile(const std::string& path, const Guid& g) {
  const IID iid = ToIid(g);
  const std::uint32_t length = sizeof iid;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&length), sizeof length);
  out.write(reinterpret_cast<const char*>(&iid), sizeof iid);
  if (!out) throw Failure("cannot write " + path);
}

bool FileExists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

void WriteResources(const std::string& dir, const std::string& source) {
  std::ofstream rc(dir + "/Generated.rc", std::ios::trunc);
  rc << "// Generated from the interface description; do not edit.\n"
     << "LANGUAGE 0, 0\n"
     << "1 TYPELIB \"Quorbelantix.tlb\"\n";
  for (const ControlClass& cls : ClassTable()) {
    const std::string name = ResourceName(cls);
    WriteIidFile(dir + "/iid_" + name + ".bin", cls.iid);
    WriteIidFile(dir + "/srciid_" + name + ".bin", cls.event_iid);
    rc << "1 _IID_" << name << " \"iid_" << name << ".bin\"\n";
    rc << "1 _SRCIID_" << name << " \"srciid_" << name << ".bin\"\n";
    const std::string bitmap = source + "/library/toolbox/" + std::string(cls.name) + ".bmp";
    if (FileExists(bitmap)) rc << cls.toolbox_bitmap << " BITMAP \"" << bitmap << "\"\n";
    const std::string cursor = source + "/assets/" + std::string(cls.name) + "/HandCursor.cur";
    if (FileExists(cursor)) rc << name << " CURSOR \"" << cursor << "\"\n";
  }
  if (!rc) throw Failure("cannot write Generated.rc");
}

}  // namespace
}  // namespace qbx::lib

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <out-dir> <source-dir>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  try {
    HRESULT hr = CoInitialize(nullptr);
    if (FAILED(hr)) throw qbx::lib::Failure("CoInitialize failed");
    {
      const std::string tlb = dir + "/Quorbelantix.tlb";
      DeleteFileA(tlb.c_str());
      qbx::lib::Writer writer(std::wstring(tlb.begin(), tlb.end()));
      writer.Write();
      qbx::lib::StoreDispatchVtableSizes(tlb);
    }
    qbx::lib::WriteResources(dir, argv[2]);
    CoUninitialize();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
