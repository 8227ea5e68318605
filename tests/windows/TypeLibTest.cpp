// The type library in the DLL's resources, read back by the system's loader: every fact
// of the interface description, and the library's header.
#include <gtest/gtest.h>

#include <string>

#include "tests/windows/WinTestSupport.h"

namespace qbx::wintest {
namespace {

using lib::Access;
using lib::ControlClass;
using lib::Type;

// Loads the type library straight from the DLL, with REGKIND_NONE so that nothing is registered,
// and compares it with the tables in lib. The tests rely on a fixed layout: a dispatch interface
// at each even index and its coclass at the following odd one up to 19, event interfaces from 20,
// enumerations from 30 to 36. Attr and Func hold descriptions borrowed from a type info and hand
// them back on destruction. NameOf, Names and ExpectValueType turn what the loader returns into
// something comparable.
class TypeLib : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes the framework skip the test body, so tests can use lib_ without
    // checking it.
    ASSERT_EQ(LoadTypeLibEx(TheLibrary().path.c_str(), REGKIND_NONE, lib_.out()), S_OK);
  }

  Com<ITypeInfo> Info(UINT index) {
    Com<ITypeInfo> info;
    // ASSERT_EQ needs a function returning void, so a failure is only recorded here and the
    // returned pointer may be null.
    EXPECT_EQ(lib_->GetTypeInfo(index, info.out()), S_OK);
    return info;
  }

  Com<ITypeLib> lib_;
};

// The attributes of a type info, released with it.
class Attr {
 public:
  // The type info is kept as a plain pointer without a reference of its own. It must outlive this
  // object, which is why callers declare the Com pointer first: locals are destroyed in reverse
  // order.
  explicit Attr(ITypeInfo* info) : info_(info) { EXPECT_EQ(info->GetTypeAttr(&a_), S_OK); }
  ~Attr() {
    // Still null when GetTypeAttr failed; there is nothing to release then.
    if (a_) info_->ReleaseTypeAttr(a_);
  }
  const TYPEATTR* operator->() const { return a_; }

 private:
  ITypeInfo* info_;
  TYPEATTR* a_ = nullptr;
};

// Does for one FUNCDESC what Attr does for the attributes, under the same rule: the type info must
// be destroyed later than this object.
class Func {
 public:
  Func(ITypeInfo* info, UINT index) : info_(info) {
    EXPECT_EQ(info->GetFuncDesc(index, &f_), S_OK);
  }
  ~Func() {
    if (f_) info_->ReleaseFuncDesc(f_);
  }
  const FUNCDESC* operator->() const { return f_; }

 private:
  ITypeInfo* info_;
  FUNCDESC* f_ = nullptr;
};

// MEMBERID_NIL asks for the name of the type itself, another id for that member's. A failed lookup
// gives "?", which matches no expected name, so the comparison fails instead of the program.
std::wstring NameOf(ITypeInfo* info, MEMBERID id = MEMBERID_NIL) {
  BSTR name = nullptr;
  if (FAILED(info->GetDocumentation(id, &name, nullptr, nullptr, nullptr))) return L"?";
  std::wstring s = name ? name : L"";
  SysFreeString(name);
  return s;
}

std::wstring Wide(std::string_view s) { return std::wstring(s.begin(), s.end()); }

std::vector<std::wstring> Names(ITypeInfo* info, MEMBERID id) {
  // The function's own name comes first and its parameters follow, so eight entries cover a
  // function with up to seven named parameters.
  BSTR names[8] = {};
  UINT n = 0;
  EXPECT_EQ(info->GetNames(id, names, 8, &n), S_OK);
  std::vector<std::wstring> out;
  for (UINT i = 0; i < n; ++i) {
    out.push_back(names[i]);
    // GetNames passes ownership of each string to the caller, so each is freed once copied.
    SysFreeString(names[i]);
  }
  return out;
}

// The name of the type a user-defined type description refers to.
std::wstring ReferredName(ITypeInfo* info, const TYPEDESC& d) {
  // hreftype shares a union with other members and is valid only for VT_USERDEFINED. It also has
  // meaning only for the type info the description came from, hence the info parameter.
  if (d.vt != VT_USERDEFINED) return L"";
  Com<ITypeInfo> ref;
  if (FAILED(info->GetRefTypeInfo(d.hreftype, ref.out()))) return L"?";
  return NameOf(ref.get());
}

// The type description of a value of type t, as the loader shows it.
void ExpectValueType(ITypeInfo* info, const TYPEDESC& d, Type t) {
  // Plain types are compared by their VARTYPE alone. A color and an enumeration both appear as
  // VT_USERDEFINED, so the name of the referred type tells them apart.
  switch (t) {
    case Type::Bool:
      EXPECT_EQ(d.vt, VT_BOOL);
      break;
    case Type::I2:
      EXPECT_EQ(d.vt, VT_I2);
      break;
    case Type::I4:
      EXPECT_EQ(d.vt, VT_I4);
      break;
    case Type::R4:
      EXPECT_EQ(d.vt, VT_R4);
      break;
    case Type::R8:
      EXPECT_EQ(d.vt, VT_R8);
      break;
    case Type::Color:
      EXPECT_EQ(d.vt, VT_USERDEFINED);
      EXPECT_EQ(ReferredName(info, d), L"OLE_COLOR");
      break;
    case Type::None:
      ADD_FAILURE() << "a value without a type";
      break;
    default:
      // What is left must be an enumeration: the result of FindEnumeration is used without a null
      // check.
      EXPECT_EQ(d.vt, VT_USERDEFINED);
      EXPECT_EQ(ReferredName(info, d), Wide(lib::FindEnumeration(t)->name));
      break;
  }
}

TEST_F(TypeLib, HeaderNameAndHelp) {
  TLIBATTR* a = nullptr;
  ASSERT_EQ(lib_->GetLibAttr(&a), S_OK);
  EXPECT_EQ(lib::FromIid(a->guid), lib::Libid);
  EXPECT_EQ(a->lcid, 0x409u);
  EXPECT_EQ(a->syskind, SYS_WIN32);
  EXPECT_EQ(a->wMajorVerNum, 2);
  EXPECT_EQ(a->wMinorVerNum, 0);
  // LIBFLAG_FHASDISKIMAGE is the loader's own: the library was read from a file.
  EXPECT_EQ(a->wLibFlags & ~LIBFLAG_FHASDISKIMAGE, LIBFLAG_FCONTROL);
  lib_->ReleaseTLibAttr(a);

  BSTR name = nullptr, doc = nullptr, help = nullptr;
  // Index -1 stands for the library itself and not for one of its types.
  ASSERT_EQ(lib_->GetDocumentation(-1, &name, &doc, nullptr, &help), S_OK);
  EXPECT_STREQ(name, L"Quorbelantix");
  EXPECT_STREQ(doc, L"Quorbelantix");
  // A null BSTR and an empty one mean the same, so either is accepted.
  EXPECT_TRUE(help == nullptr || SysStringLen(help) == 0);
  SysFreeString(name);
  SysFreeString(doc);
  SysFreeString(help);
}

TEST_F(TypeLib, ThirtySevenDescriptionsInOrder) {
  ASSERT_EQ(lib_->GetTypeInfoCount(), 37u);
  struct Expected {
    std::wstring name;
    TYPEKIND kind;
    lib::Guid guid;
  };
  std::vector<Expected> expected;
  // Interface and coclass alternate per control, which gives 2 x 10 = 20 entries. With 10 event
  // interfaces and 7 enumerations that makes 37.
  for (const ControlClass* c : lib::TypeLibraryOrder()) {
    expected.push_back({L"_" + Wide(c->name), TKIND_DISPATCH, c->iid});
    expected.push_back({Wide(c->name), TKIND_COCLASS, c->clsid});
  }
  for (const ControlClass* c : lib::TypeLibraryOrder())
    expected.push_back({L"__" + Wide(c->name), TKIND_DISPATCH, c->event_iid});
  for (const lib::Enumeration& e : lib::Enumerations())
    expected.push_back({Wide(e.name), TKIND_ENUM, e.guid});
  ASSERT_EQ(expected.size(), 37u);
  // The expected list is built from the tables, so a change of order there would change it too.
  // These literals pin the first and last entries and the borders between the groups.
  EXPECT_EQ(expected[0].name, L"_PlayButtonsVer01");
  EXPECT_EQ(expected[19].name, L"CMU");
  EXPECT_EQ(expected[20].name, L"__PlayButtonsVer01");
  EXPECT_EQ(expected[30].name, L"ButtonBorder");
  EXPECT_EQ(expected[36].name, L"VolBtnStyle");
  for (UINT i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(Narrow(expected[i].name));
    Com<ITypeInfo> info = Info(i);
    ASSERT_TRUE(info);
    Attr a(info.get());
    EXPECT_EQ(NameOf(info.get()), expected[i].name);
    EXPECT_EQ(a->typekind, expected[i].kind);
    EXPECT_EQ(lib::FromIid(a->guid), expected[i].guid);
  }
}

// Each default interface: dual, hidden, non-extensible, OLE automation, dispatchable,
// deriving from IDispatch, its gets and puts in slot order.
TEST_F(TypeLib, DefaultInterfacesInSlotOrder) {
  UINT index = 0;
  for (const ControlClass* c : lib::TypeLibraryOrder()) {
    SCOPED_TRACE(std::string(c->name));
    Com<ITypeInfo> dispatch = Info(index);
    // Steps over the coclass that follows each interface.
    index += 2;
    {
      Attr a(dispatch.get());
      // 0x1000 dispatchable, 0x80 non-extensible, 0x40 dual and 0x10 hidden. The vtable view
      // checked below adds 0x100, OLE automation.
      EXPECT_EQ(a->wTypeFlags, 0x10D0);  // the dispatch view of a dual interface
    }
    HREFTYPE vtable_ref = 0;
    // For a dual interface, index -1 leads from the dispatch view to the vtable view. Only the
    // latter is an interface deriving from IDispatch with real slot offsets.
    ASSERT_EQ(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &vtable_ref), S_OK);
    Com<ITypeInfo> info;
    ASSERT_EQ(dispatch->GetRefTypeInfo(vtable_ref, info.out()), S_OK);
    Attr a(info.get());
    EXPECT_EQ(a->typekind, TKIND_INTERFACE);
    EXPECT_EQ(a->wTypeFlags, 0x11D0);
    ASSERT_EQ(a->cImplTypes, 1);
    HREFTYPE base = 0;
    ASSERT_EQ(info->GetRefTypeOfImplType(0, &base), S_OK);
    Com<ITypeInfo> base_info;
    ASSERT_EQ(info->GetRefTypeInfo(base, base_info.out()), S_OK);
    EXPECT_EQ(NameOf(base_info.get()), L"IDispatch");
    ASSERT_EQ(a->cFuncs, static_cast<WORD>(c->slots.size()));
    EXPECT_EQ(a->cVars, 0);
    for (UINT i = 0; i < c->slots.size(); ++i) {
      const lib::Slot& slot = c->slots[i];
      const lib::Member& m = *lib::FindMember(*c, slot.member);
      SCOPED_TRACE(std::string(slot.member));
      Func f(info.get(), i);
      EXPECT_EQ(f->memid, m.dispid);
      // Three IUnknown and four IDispatch methods come first, with 4-byte pointers: slot 0 lies at
      // 7 x 4 = 28, slot 1 at 32.
      EXPECT_EQ(f->oVft, static_cast<SHORT>((7 + i) * 4));
      EXPECT_EQ(f->funckind, FUNC_PUREVIRTUAL);
      EXPECT_EQ(f->callconv, CC_STDCALL);
      EXPECT_EQ(f->elemdescFunc.tdesc.vt, VT_HRESULT);
      EXPECT_EQ(Names(info.get(), m.dispid).front(), Wide(m.name));
      switch (slot.access) {
        case Access::Call:
          EXPECT_EQ(f->invkind, INVOKE_FUNC);
          EXPECT_EQ(f->cParams, 0);
          break;
        case Access::Get:
        case Access::Put: {
          EXPECT_EQ(f->invkind,
                    slot.access == Access::Get ? INVOKE_PROPERTYGET : INVOKE_PROPERTYPUT);
          // Asserted and not just expected, because the parameter array is indexed next.
          ASSERT_EQ(f->cParams, 1);
          const ELEMDESC& p = f->lprgelemdescParam[0];
          // A get returns its value through an out pointer marked as the return value. A put takes
          // a pointer as well, marked in and out, so both need the dereference below.
          EXPECT_EQ(p.paramdesc.wParamFlags, slot.access == Access::Get
                                                 ? PARAMFLAG_FOUT | PARAMFLAG_FRETVAL
                                                 : PARAMFLAG_FIN | PARAMFLAG_FOUT);
          ASSERT_EQ(p.tdesc.vt, VT_PTR);
          ExpectValueType(info.get(), *p.tdesc.lptdesc, m.type);
          break;
        }
      }
    }
  }
}

// A few facts written out as the controls' interfaces give them.
TEST_F(TypeLib, HorSliderVer01DownedIsAPutAloneAndStepButtonHasTwoMethods) {
  Com<ITypeInfo> hs;
  ASSERT_EQ(lib_->GetTypeInfoOfGuid(lib::ToIid(lib::FindClass("HorSliderVer01")->iid), hs.out()),
            S_OK);
  HREFTYPE ref = 0;
  ASSERT_EQ(hs->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
  Com<ITypeInfo> vt;
  ASSERT_EQ(hs->GetRefTypeInfo(ref, vt.out()), S_OK);
  Attr a(vt.get());
  ASSERT_EQ(a->cFuncs, 19);
  int downed = 0;
  for (UINT i = 0; i < a->cFuncs; ++i) {
    Func f(vt.get(), i);
    // A get and a put of one property share a member id. Finding the id exactly once, as a put,
    // shows there is no get.
    if (f->memid == 0x68030000) {
      ++downed;
      EXPECT_EQ(f->invkind, INVOKE_PROPERTYPUT);
      EXPECT_EQ(i, 11u);
    }
  }
  EXPECT_EQ(downed, 1);

  Com<ITypeInfo> sb;
  ASSERT_EQ(lib_->GetTypeInfoOfGuid(lib::ToIid(lib::FindClass("StepButtonVer01")->iid), sb.out()),
            S_OK);
  ASSERT_EQ(sb->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
  Com<ITypeInfo> sbv;
  ASSERT_EQ(sb->GetRefTypeInfo(ref, sbv.out()), S_OK);
  Attr sa(sbv.get());
  ASSERT_EQ(sa->cFuncs, 16);
  // The last two of the 16 functions, which is why the count is asserted first.
  Func minus(sbv.get(), 14), plus(sbv.get(), 15);
  EXPECT_EQ(minus->memid, 0x6003000D);
  EXPECT_EQ(plus->memid, 0x6003000E);
  EXPECT_EQ(minus->invkind, INVOKE_FUNC);
  EXPECT_EQ(Names(sbv.get(), 0x6003000D).front(), L"ScrollMinus");
  EXPECT_EQ(Names(sbv.get(), 0x6003000E).front(), L"ScrollPlus");
}

TEST_F(TypeLib, CoclassesAreControlsWithTheirDefaultAndSourceInterfaces) {
  // Coclasses sit at the odd indexes, each right after its interface.
  UINT index = 1;
  for (const ControlClass* c : lib::TypeLibraryOrder()) {
    SCOPED_TRACE(std::string(c->name));
    Com<ITypeInfo> info = Info(index);
    index += 2;
    Attr a(info.get());
    EXPECT_EQ(a->wTypeFlags, TYPEFLAG_FCONTROL);  // not creatable
    ASSERT_EQ(a->cImplTypes, 2);
    const std::wstring names[2] = {L"_" + Wide(c->name), L"__" + Wide(c->name)};
    // Both are defaults, and the source flag alone marks the second as the interface the control
    // calls out on.
    const INT flags[2] = {IMPLTYPEFLAG_FDEFAULT, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE};
    for (UINT i = 0; i < 2; ++i) {
      HREFTYPE ref = 0;
      ASSERT_EQ(info->GetRefTypeOfImplType(i, &ref), S_OK);
      Com<ITypeInfo> impl;
      ASSERT_EQ(info->GetRefTypeInfo(ref, impl.out()), S_OK);
      EXPECT_EQ(NameOf(impl.get()), names[i]);
      INT f = 0;
      ASSERT_EQ(info->GetImplTypeFlags(i, &f), S_OK);
      EXPECT_EQ(f, flags[i]);
    }
  }
}

TEST_F(TypeLib, EventInterfacesArePureDispatchWithNamedArguments) {
  UINT index = 20;
  for (const ControlClass* c : lib::TypeLibraryOrder()) {
    SCOPED_TRACE(std::string(c->name));
    Com<ITypeInfo> info = Info(index++);
    Attr a(info.get());
    EXPECT_EQ(a->typekind, TKIND_DISPATCH);
    // The same flags as the dispatch view above but without 0x40: these interfaces are not dual.
    EXPECT_EQ(a->wTypeFlags, 0x1090);
    ASSERT_EQ(a->cFuncs, static_cast<WORD>(c->events.size()));
    for (UINT i = 0; i < c->events.size(); ++i) {
      const lib::Event& e = c->events[i];
      SCOPED_TRACE(std::string(e.name));
      Func f(info.get(), i);
      // Event ids are their positions counted from 1, so reordering the events table changes the
      // ids that containers see.
      EXPECT_EQ(f->memid, static_cast<MEMBERID>(i + 1));
      EXPECT_EQ(f->funckind, FUNC_DISPATCH);
      EXPECT_EQ(f->invkind, INVOKE_FUNC);
      EXPECT_EQ(f->elemdescFunc.tdesc.vt, VT_VOID);
      ASSERT_EQ(f->cParams, static_cast<SHORT>(e.arguments.size()));
      // Collects the event's name and then its arguments' names, the order GetNames uses, so one
      // comparison at the end covers them all.
      std::vector<std::wstring> names{Wide(e.name)};
      for (UINT k = 0; k < e.arguments.size(); ++k) {
        const lib::EventArgument& arg = e.arguments[k];
        const ELEMDESC& p = f->lprgelemdescParam[k];
        names.push_back(Wide(arg.name));
        // An argument passed by value has its type directly in the description. One passed by
        // reference has it behind VT_PTR and can be changed by the handler.
        if (arg.by_value) {
          EXPECT_EQ(p.paramdesc.wParamFlags, PARAMFLAG_FIN);
          ExpectValueType(info.get(), p.tdesc, arg.type);
        } else {
          EXPECT_EQ(p.paramdesc.wParamFlags, PARAMFLAG_FIN | PARAMFLAG_FOUT);
          ASSERT_EQ(p.tdesc.vt, VT_PTR);
          ExpectValueType(info.get(), *p.tdesc.lptdesc, arg.type);
        }
      }
      EXPECT_EQ(Names(info.get(), f->memid), names);
    }
  }
}

TEST_F(TypeLib, EnumerationsWithTheirMembersInOrder) {
  // Enumerations come after the 20 control entries and the 10 event interfaces.
  UINT index = 30;
  for (const lib::Enumeration& e : lib::Enumerations()) {
    SCOPED_TRACE(std::string(e.name));
    Com<ITypeInfo> info = Info(index++);
    Attr a(info.get());
    EXPECT_EQ(a->wTypeFlags, 0);
    ASSERT_EQ(a->cVars, static_cast<WORD>(e.members.size()));
    for (UINT i = 0; i < e.members.size(); ++i) {
      VARDESC* v = nullptr;
      ASSERT_EQ(info->GetVarDesc(i, &v), S_OK);
      EXPECT_EQ(v->varkind, VAR_CONST);
      EXPECT_EQ(V_VT(v->lpvarValue), VT_I4);
      EXPECT_EQ(V_I4(v->lpvarValue), e.members[i].value);
      EXPECT_EQ(NameOf(info.get(), v->memid), Wide(e.members[i].name));
      // The constant's VARIANT lives inside the description, so it is read before this release.
      info->ReleaseVarDesc(v);
    }
  }
}

TEST_F(TypeLib, ImportsStdole) {
  // OLE_COLOR comes from stdole2.tlb, version 2.0.
  Com<ITypeInfo> hs;
  ASSERT_EQ(lib_->GetTypeInfoOfGuid(lib::ToIid(lib::FindClass("HorSliderVer01")->iid), hs.out()),
            S_OK);
  HREFTYPE ref = 0;
  ASSERT_EQ(hs->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
  Com<ITypeInfo> vt;
  ASSERT_EQ(hs->GetRefTypeInfo(ref, vt.out()), S_OK);
  // The parameter of a get is a pointer, so the reference to OLE_COLOR is found one level down, in
  // lptdesc.
  Func color(vt.get(), 6);  // get BorderColor
  Com<ITypeInfo> ole_color;
  ASSERT_EQ(
      vt->GetRefTypeInfo(color->lprgelemdescParam[0].tdesc.lptdesc->hreftype, ole_color.out()),
      S_OK);
  Com<ITypeLib> container;
  UINT at = 0;
  ASSERT_EQ(ole_color->GetContainingTypeLib(container.out(), &at), S_OK);
  TLIBATTR* a = nullptr;
  ASSERT_EQ(container->GetLibAttr(&a), S_OK);
  // In spite of its prefix, IID_StdOle is the identifier of the stdole library.
  EXPECT_EQ(a->guid, IID_StdOle);
  EXPECT_EQ(a->wMajorVerNum, 2);
  container->ReleaseTLibAttr(a);
}

}  // namespace
}  // namespace qbx::wintest
