/*
 * Checks activation inside the test's own process: lookup by class id and program id, the errors
 * of a missing class and of an unreadable store, aggregation, and the library's unload and
 * per-user install entry points. The tests rely on the registrations and the loaded library that
 * the global environment sets up, and share both, so each has to put back what it changes and drop
 * the references it takes.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "com_env.h"
#include "platform/com/hresult_text.h"
#include "platform/registry/registry.h"

namespace korvel::testing {
namespace {

using namespace com;

// RTLD_NOLOAD loads nothing: it yields a handle only if the library is already in the process,
// else null. Each handle obtained adds a reference, which the caller gives back with dlclose.
void* test_library_handle() { return dlopen(KORVEL_TEST_INPROC, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD); }

TEST(Activation, ByClsidByProgIdAndByVersionIndependentProgId) {
    void* p = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_InprocWidget, nullptr, CLSCTX_INPROC_SERVER, widget_interface().iid(), &p), S_OK);
    ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(p)).reset();
    EXPECT_TRUE(create(kInprocIndependentProgId));
    EXPECT_TRUE(create("{5B8E1C61-3D0A-4F5E-9C11-2B7C9E0A4D01}"));

    ComPtr<IDispatch> none;
    EXPECT_EQ(create_object("KorvelTest.Missing", none), CO_E_CLASSSTRING);
    EXPECT_EQ(create_object("{5B8E1C61-3D0A-4F5E-9C11-2B7C9E0A4DFF}", none), REGDB_E_CLASSNOTREG);
    // This class is registered as a server program, so a request limited to in-process servers
    // finds nothing to load.
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &p), REGDB_E_CLASSNOTREG);
}

// A store that cannot be read is told apart from a class that is not registered.
TEST(Activation, AnUnreadableStoreIsNoMissingClass) {
    const std::string store = reg::store_file(reg::Root::LocalMachine);
    std::ifstream in(store, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The temporary stream closes at the end of the statement, so the broken text is in the file
    // before the lookups below.
    std::ofstream(store, std::ios::trunc) << "not a registry file\n";
    CLSID clsid;
    const HRESULT by_prog_id = CLSIDFromProgID(kInprocIndependentProgId, clsid);
    void* p = nullptr;
    const HRESULT by_clsid = CoCreateInstance(CLSID_InprocWidget, nullptr, CLSCTX_ALL, IID_IDispatch, &p);
    // Both results are already held in variables, so the store is whole again before anything is
    // checked; later tests need its registrations.
    std::ofstream(store, std::ios::trunc | std::ios::binary) << kept;
    EXPECT_EQ(by_prog_id, REGDB_E_READREGDB);
    EXPECT_EQ(by_clsid, REGDB_E_READREGDB);
    EXPECT_EQ(describe_hresult(REGDB_E_READREGDB), "0x80040150 REGDB_E_READREGDB (Could not read key from registry)");
}

// An outer object that aggregates the in-process widget.
class Outer final : public IUnknown {
public:
    // Answers for IUnknown itself and passes every other interface to the inner object, so inner
    // must be set before such a request.
    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (iid == IID_IUnknown) {
            *out = this;
            AddRef();
            return S_OK;
        }
        return inner->QueryInterface(iid, out);
    }
    ULONG AddRef() override { return ++refs; }
    // Only counts and never deletes: the object lives on the test's stack.
    ULONG Release() override { return --refs; }
    IUnknown* inner = nullptr;
    ULONG refs = 1;
};

TEST(Activation, AnAggregatedObjectDelegatesItsIdentityToTheOuterObject) {
    Outer outer;
    void* p = nullptr;
    // An aggregating caller must ask for IUnknown first, since only that pointer gives it control
    // over the inner object; asking for IDispatch is refused.
    EXPECT_EQ(CoCreateInstance(CLSID_InprocWidget, &outer, CLSCTX_ALL, IID_IDispatch, &p), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, &outer, CLSCTX_LOCAL_SERVER, IID_IUnknown, &p), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(CoCreateInstance(CLSID_InprocWidget, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, &p), S_OK);
    outer.inner = static_cast<IUnknown*>(p);

    IDispatch* dispatch = nullptr;
    ASSERT_EQ(outer.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    EXPECT_EQ(outer.refs, 2u) << "the inner interface counts on the outer object";
    void* identity = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(IID_IUnknown, &identity), S_OK);
    EXPECT_EQ(identity, static_cast<IUnknown*>(&outer));
    // Gives back the reference taken with identity. The count goes 1, 2 with dispatch, 3 with
    // identity, 2 here, and 1 once dispatch is released.
    outer.Release();
    VARIANT args[] = {VARIANT(u"aggregated")}, result;
    EXPECT_EQ(dispatch->call(1, args, &result, nullptr), S_OK);
    EXPECT_EQ(result.bstr(), u"aggregated");
    dispatch->Release();
    EXPECT_EQ(outer.refs, 1u);
    // The inner IUnknown keeps its own count, apart from the outer one, and goes last, after the
    // interface obtained through it.
    outer.inner->Release();
}

TEST(InprocServer, CanUnloadOnlyWithoutLiveObjects) {
    auto object = create(kInprocProgId);
    void* lib = test_library_handle();
    ASSERT_NE(lib, nullptr);
    auto can_unload = reinterpret_cast<HRESULT (*)()>(dlsym(lib, "DllCanUnloadNow"));
    ASSERT_NE(can_unload, nullptr);
    // S_FALSE is a success code as well, so the exact value is compared; FAILED could not tell the
    // two answers apart.
    EXPECT_EQ(can_unload(), S_FALSE);
    object.reset();
    EXPECT_EQ(can_unload(), S_OK);
    dlclose(lib);
}

TEST(InprocServer, DllInstallWithUserRegistersForTheUserOnly) {
    void* lib = test_library_handle();
    ASSERT_NE(lib, nullptr);
    auto install = reinterpret_cast<HRESULT (*)(int, const char16_t*)>(dlsym(lib, "DllInstall"));
    ASSERT_NE(install, nullptr);
    const std::string key = "Software\\Classes\\CLSID\\{5B8E1C61-3D0A-4F5E-9C11-2B7C9E0A4D02}\\InprocServer32";
    ASSERT_EQ(install(1, u"user"), S_OK);
    EXPECT_EQ(reg::read_string(reg::Root::CurrentUser, key, ""), KORVEL_TEST_INPROC);
    // The first argument 0 uninstalls; the capitals show that the word is matched in any case.
    ASSERT_EQ(install(0, u"USER"), S_OK);
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, key));
    // The machine-wide entry written by the environment's DllRegisterServer call must outlive the
    // removal for the user.
    EXPECT_TRUE(reg::key_exists(reg::Root::LocalMachine, key));
    dlclose(lib);
}

}  // namespace
}  // namespace korvel::testing
