// The in-process server's exports, class factories and unload rule.
#include <gtest/gtest.h>

#include "tests/windows/WinTestSupport.h"

namespace qbx::wintest {
namespace {

// Calls the library's exported functions directly, without the registry. The tests go from the
// export table to what DllGetClassObject accepts, then to the objects its factories make, and
// finally to when the library says it can be unloaded. The unload answer depends on everything
// alive in the process, so each test has to release what it obtained before the next one runs.
TEST(Exports, FourUndecoratedNamesAtOrdinalsOneToFour) {
  const Library& lib = TheLibrary();
  const char* names[] = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                         "DllUnregisterServer"};
  for (int ordinal = 1; ordinal <= 4; ++ordinal) {
    FARPROC by_name = GetProcAddress(lib.module, names[ordinal - 1]);
    FARPROC by_ordinal = GetProcAddress(lib.module, MAKEINTRESOURCEA(ordinal));
    EXPECT_NE(by_name, nullptr) << names[ordinal - 1];
    EXPECT_EQ(by_name, by_ordinal) << names[ordinal - 1];
  }
  // The stdcall decoration, with 12 bytes for three arguments, must not leak into the export
  // table.
  EXPECT_EQ(GetProcAddress(lib.module, "_DllGetClassObject@12"), nullptr);
}

TEST(ClassObject, RefusesWhatIsNotAClassOfTheTable) {
  const Library& lib = TheLibrary();
  const lib::ControlClass& hs = *lib::FindClass("HorSliderVer01");
  // Most of these are genuine identifiers of the library or of COM, but none names a class.
  const GUID refused[] = {
      lib::ToIid(lib::Libid),
      lib::ToIid(hs.iid),
      lib::ToIid(hs.event_iid),
      IID_IDispatch,
      GUID_NULL,
      // a CLSID of no class
      {0x764495F6, 0xFA2B, 0x48AC, {0x84, 0xE2, 0xF3, 0x18, 0x0B, 0x64, 0x3A, 0x6F}}};
  for (const GUID& g : refused) {
    // Starts out non-null, so a null afterwards proves that the failing call cleared it.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(lib.get_class_object(g, IID_IClassFactory, &p), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(p, nullptr);
  }
  EXPECT_EQ(lib.get_class_object(lib::ToIid(hs.clsid), IID_IClassFactory, nullptr), E_POINTER);
}

// Every class of the table: a built one gives a factory whose objects answer to the
// default interface and name the event interface as their default source; one not
// built yet is not available.
TEST(ClassObject, EachClassOfTheTable) {
  const Library& lib = TheLibrary();
  for (const lib::ControlClass& cls : lib::ClassTable()) {
    SCOPED_TRACE(std::string(cls.name));
    Com<IClassFactory> factory;
    HRESULT hr = lib.get_class_object(lib::ToIid(cls.clsid), IID_IClassFactory, factory.void_out());
    if (!IsBuilt(cls.name)) {
      EXPECT_EQ(hr, CLASS_E_CLASSNOTAVAILABLE);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    Com<IUnknown> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, lib::ToIid(cls.iid), object.void_out()), S_OK);
    Com<IProvideClassInfo2> info = object.As<IProvideClassInfo2>(IID_IProvideClassInfo2);
    ASSERT_TRUE(info);
    GUID source{};
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(lib::FromIid(source), cls.event_iid);
    Com<ITypeInfo> coclass;
    ASSERT_EQ(info->GetClassInfo(coclass.out()), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(coclass->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_COCLASS);
    EXPECT_EQ(lib::FromIid(attr->guid), cls.clsid);
    // The attributes belong to the type info and go back to the same one that gave them.
    coclass->ReleaseTypeAttr(attr);
    Com<IConnectionPointContainer> cpc =
        object.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
    ASSERT_TRUE(cpc);
    Com<IConnectionPoint> cp;
    EXPECT_EQ(cpc->FindConnectionPoint(lib::ToIid(cls.event_iid), cp.out()), S_OK);
    Com<IUnknown> aggregated;
    // IID_IUnknown is the interface COM demands when an outer object is given, so the refusal is
    // about aggregation and not about the interface asked for.
    EXPECT_EQ(factory->CreateInstance(object.get(), IID_IUnknown, aggregated.void_out()),
              CLASS_E_NOAGGREGATION);
  }
}

TEST(Unload, FollowsObjectsFactoriesAndLocks) {
  const Library& lib = TheLibrary();
  // Holds only if no earlier test left an object, factory or lock behind.
  ASSERT_EQ(lib.can_unload_now(), S_OK);
  const lib::ControlClass& hs = *lib::FindClass("HorSliderVer01");
  Com<IClassFactory> factory;
  ASSERT_EQ(lib.get_class_object(lib::ToIid(hs.clsid), IID_IClassFactory, factory.void_out()),
            S_OK);
  EXPECT_EQ(lib.can_unload_now(), S_FALSE);  // the factory lives

  Com<IDispatch> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, object.void_out()), S_OK);
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  factory.reset();
  EXPECT_EQ(lib.can_unload_now(), S_FALSE);  // an object and a lock
  object.reset();
  EXPECT_EQ(lib.can_unload_now(), S_FALSE);  // the lock
  // The lock belongs to the server and not to the factory that set it, so a new factory can take
  // it off.
  ASSERT_EQ(lib.get_class_object(lib::ToIid(hs.clsid), IID_IClassFactory, factory.void_out()),
            S_OK);
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  factory.reset();
  EXPECT_EQ(lib.can_unload_now(), S_OK);

  // An object's enumerators and connection points count on it too.
  object = CreateControl("HorSliderVer01");
  Com<IConnectionPointContainer> cpc =
      object.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
  Com<IEnumConnectionPoints> points;
  ASSERT_EQ(cpc->EnumConnectionPoints(points.out()), S_OK);
  // With the object and its container interface released, the enumerator alone must keep the
  // library loaded.
  object.reset();
  cpc.reset();
  EXPECT_EQ(lib.can_unload_now(), S_FALSE);
  IConnectionPoint* got[3] = {};
  ULONG n = 0;
  // Three are asked for and two exist, so the call fills two and answers S_FALSE.
  EXPECT_EQ(points->Next(3, got, &n), S_FALSE);
  EXPECT_EQ(n, 2u);
  // Each pointer handed out carries a reference; one left over would spoil the final unload check.
  for (ULONG i = 0; i < n; ++i) got[i]->Release();
  points.reset();
  EXPECT_EQ(lib.can_unload_now(), S_OK);
}

}  // namespace
}  // namespace qbx::wintest
