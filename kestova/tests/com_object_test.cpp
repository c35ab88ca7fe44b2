// The COM face of the service object: the interface as a table, calls through IDispatch, failures
// as HRESULTs, the single event sink, and libkestova.so's registration and activation.
#include <dlfcn.h>

#include <set>
#include <thread>

#include "kestova/uKestova_library.h"
#include "kestova/uKestova_members.h"
#include "kestova/uKestova_object.h"
#include "platform/com/activation.h"
#include "platform/com/invoke_args.h"
#include "platform/rtl/codepage.h"
#include "service_fixture.h"

namespace korvel::kestova::test {
namespace {

using com::ComPtr;
using com::IDispatch;
using com::VARIANT;

// The service objects of these tests run on the driver that fake hands out, so a call travels from
// IDispatch through the member table to the fake without a printer or a registry entry. The
// factory given to each object captures this fixture, so an object must not outlive its test.
class ComObject : public ServiceTest {
protected:
    ComPtr<IDispatch> make_object() {
        auto* object = new KENOmbrelSO(kestova_library().class_info(), nullptr, [this] { return fake.make(); });
        ComPtr<IDispatch> dispatch;
        // The query takes a reference for dispatch before the creator's own reference is released
        // on the next line. In the opposite order the release could destroy the object before
        // anybody else holds it.
        com::query_interface(object->inner_unknown(), com::IID_IDispatch, dispatch);
        object->inner_unknown()->Release();
        return dispatch;
    }
    // Two outcomes come back and both need a check: the HRESULT tells whether the call was carried
    // out, while the service's own result code arrives in result. A call can give S_OK and still
    // hold OPOS_E_EXTENDED in result.
    static com::HRESULT call(IDispatch& object, std::u16string_view name, std::vector<VARIANT> args, VARIANT& result,
                             com::ErrorInfo* error = nullptr) {
        return com::invoke_by_name(object, name, args, &result, error);
    }
};

TEST(MemberTable, TheEightyEightMembersInInterfaceOrder) {
    const com::InterfaceInfo& info = kestova_library().dual();
    ASSERT_EQ(info.members().size(), 88u);
    EXPECT_TRUE(info.dual());
    std::set<com::DISPID> expected;
    // 201 to 291 are 91 numbers, and the three left out bring them to the 88 members asserted
    // above.
    for (com::DISPID id = 201; id <= 291; ++id)
        if (id != 207 && id != 210 && id != 286) expected.insert(id);
    std::set<com::DISPID> seen;
    for (const com::MemberInfo& m : info.members()) {
        // A set drops duplicates, so a dispid used twice would leave seen with fewer than 88
        // entries and fail the comparison below.
        seen.insert(m.dispid);
        EXPECT_NE(kenombrel_members().handler(m.position), nullptr) << m.name;
    }
    EXPECT_EQ(seen, expected);
    // Positions count from 1 and end at 88, unlike the dispids, which start at 201 and have gaps.
    // Handlers are looked up by position, so a member moved in the table would reach another
    // member's handler.
    const std::pair<int, const char*> positions[] = {{1, "CheckHealth"},     {6, "Claim"},        {7, "CloseService"},
                                                     {9, "OpenService"},     {16, "SOProcessID"}, {44, "PrintRecItem"},
                                                     {84, "GetPropertyNumber"}, {88, "SOData"}};
    for (auto [position, name] : positions) {
        // The lookups give a null pointer for something not found, and the ASSERT ends the test
        // before the next line dereferences it.
        ASSERT_NE(info.by_position(position), nullptr) << position;
        EXPECT_EQ(info.by_position(position)->name, name);
    }
    ASSERT_NE(info.by_name("CheckHealth"), nullptr);
    ASSERT_NE(info.by_name("CheckHealth")->retval(), nullptr);
    // Names are compared letter for letter as they stand in the table, so respelling one there
    // fails here.
    EXPECT_EQ(info.by_name("CheckHealth")->retval()->name, "Resilt");
    ASSERT_NE(info.by_name("PrintPeriodicTotalsReport"), nullptr);
    ASSERT_NE(info.by_name("PrintPeriodicTotalsReport")->retval(), nullptr);
    EXPECT_EQ(info.by_name("PrintPeriodicTotalsReport")->retval()->name, "Ressult");
    ASSERT_NE(info.by_name("PrintRecMessage"), nullptr);
    EXPECT_EQ(info.by_name("PrintRecMessage")->params[0].name, "myMessage");
    ASSERT_NE(info.by_name("PrintRecItemRefundVoid"), nullptr);
    // The index starts at 0, so this is the fifth parameter.
    EXPECT_EQ(info.by_name("PrintRecItemRefundVoid")->params[4].type, com::VT_I4) << "UnitAmount as spelled";
    for (const char* name : {"SODataDummy", "SODirectIO", "SOError", "SOOutputComplete", "SOStatusUpdate",
                             "SOProcessID", "SOData"}) {
        ASSERT_NE(info.by_name(name), nullptr) << name;
        EXPECT_TRUE(info.by_name(name)->hidden) << name;
        EXPECT_EQ(info.by_name(name)->help, std::string("method ") + name);
    }
    ASSERT_NE(info.by_name("SetPropertyNumber"), nullptr);
    // A member without a return value gives null here, which is why the checks on other members
    // assert retval() before they use it.
    EXPECT_EQ(info.by_name("SetPropertyNumber")->retval(), nullptr);
    ASSERT_NE(info.by_name("GetPropertyString"), nullptr);
    ASSERT_NE(info.by_name("GetPropertyString")->retval(), nullptr);
    EXPECT_EQ(info.by_name("GetPropertyString")->retval()->type, com::VT_BSTR);

    const com::InterfaceInfo& events = kestova_library().events();
    ASSERT_EQ(events.members().size(), 5u);
    ASSERT_NE(events.by_dispid(205), nullptr);
    EXPECT_EQ(events.by_dispid(205)->name, "DataEvent");
    const com::ClassInfo& cls = kestova_library().class_info();
    EXPECT_EQ(cls.prog_id, "Kestova.KENOmbrelSO");
    // The same class id stands as text in the registration test below; the two have to change
    // together.
    EXPECT_EQ(cls.clsid(), com::make_guid("{166B96A0-92EB-4924-8731-8EFFE881BF6C}"));
    EXPECT_EQ(cls.description(), "FiscalPrinter Object");
}

TEST_F(ComObject, CallsByNameReachTheServiceObject) {
    ComPtr<IDispatch> object = make_object();
    VARIANT result;
    ASSERT_EQ(call(*object, u"OpenService", {VARIANT(u"FiscalPrinter"), VARIANT(kDevice), VARIANT::dispatch(nullptr)},
                   result),
              com::S_OK);
    EXPECT_EQ(result.i4(), OPOS_SUCCESS);
    ASSERT_EQ(call(*object, u"Claim", {VARIANT(1000)}, result), com::S_OK);
    EXPECT_EQ(result.i4(), OPOS_SUCCESS);
    // SetPropertyNumber has no return value, so its outcome is fetched afterwards by reading
    // property 6, which answers with a result code.
    ASSERT_EQ(call(*object, u"SetPropertyNumber", {VARIANT(3), VARIANT(1)}, result), com::S_OK);
    ASSERT_EQ(call(*object, u"GetPropertyNumber", {VARIANT(6)}, result), com::S_OK);
    EXPECT_EQ(result.i4(), OPOS_SUCCESS);

    // Both by-reference variants point at these locals, so the locals have to live until the call
    // has returned.
    int32_t opt = 15;
    com::BSTR data;
    ASSERT_EQ(call(*object, u"GetData", {VARIANT(27), VARIANT::by_ref(&opt), VARIANT::by_ref(&data)}, result), com::S_OK);
    EXPECT_EQ(data, u"3") << "OptArgs reaches the item";

    com::ErrorInfo error;
    // The text "five" cannot be taken as a number. The failure surfaces as DISP_E_EXCEPTION
    // instead of a result code, with the message in the description and the prog id as the source.
    EXPECT_EQ(call(*object, u"PrintReport", {VARIANT(1), VARIANT(u"five"), VARIANT(u"6")}, result, &error),
              com::DISP_E_EXCEPTION);
    EXPECT_NE(error.description.find(u"five"), std::u16string::npos) << "the exception's message";
    EXPECT_EQ(error.source, u"Kestova.KENOmbrelSO");
}

// The control object reads ResultCode right after a property read to learn whether it was
// served; a method of another thread that ends in between answers for its own thread only.
TEST_F(ComObject, AReadsResultIsItsThreadsNotThatOfAnotherThreadsMethod) {
    ComPtr<IDispatch> object = make_object();
    VARIANT result;
    ASSERT_EQ(call(*object, u"OpenService", {VARIANT(u"FiscalPrinter"), VARIANT(kDevice), VARIANT::dispatch(nullptr)},
                   result),
              com::S_OK);
    ASSERT_EQ(call(*object, u"Claim", {VARIANT(1000)}, result), com::S_OK);
    ASSERT_EQ(call(*object, u"SetPropertyNumber", {VARIANT(3), VARIANT(1)}, result), com::S_OK);
    // Joining at once makes the order certain: the other thread's method has ended before the
    // caller goes on, so the test does not depend on timing.
    const auto on_thread = [](auto work) { std::thread(work).join(); };
    VARIANT description, reads_code, methods_code;
    // An ASSERT that fails inside this lambda leaves the lambda alone, not the test. The checks
    // after the join then still run, on variants that may never have been filled.
    std::thread reader([&] {
        ASSERT_EQ(call(*object, u"GetPropertyString", {VARIANT(1000004)}, description), com::S_OK);
        on_thread([&] {
            VARIANT refused;
            ASSERT_EQ(call(*object, u"PrintRecVoid", {VARIANT(u"x")}, refused), com::S_OK);
            EXPECT_EQ(refused.i4(), OPOS_E_EXTENDED) << "no receipt is open";
            // The inner thread asks for the result code itself and sees the failure of its own
            // PrintRecVoid.
            ASSERT_EQ(call(*object, u"GetPropertyNumber", {VARIANT(6)}, methods_code), com::S_OK);
        });
        // This is the thread that read the description, so it still gets success although the
        // failed PrintRecVoid came later on the same object.
        ASSERT_EQ(call(*object, u"GetPropertyNumber", {VARIANT(6)}, reads_code), com::S_OK);
    });
    reader.join();
    EXPECT_EQ(description.bstr(), u"SERVICE_OBJECT_DESCRIPTION");
    EXPECT_EQ(reads_code.i4(), OPOS_SUCCESS);
    EXPECT_EQ(methods_code.i4(), OPOS_E_EXTENDED);
    // The main thread has called methods but read no property before this. It gets the code of the
    // last method on the object, the refused PrintRecVoid, and not that of its own successful
    // calls.
    ASSERT_EQ(call(*object, u"GetPropertyNumber", {VARIANT(6)}, result), com::S_OK);
    EXPECT_EQ(result.i4(), OPOS_E_EXTENDED) << "a thread that read nothing sees the object's last result";
}

TEST_F(ComObject, OneEventSinkAtATime) {
    ComPtr<IDispatch> object = make_object();
    // A second service object stands in as the sink because advise needs nothing more than an
    // IDispatch; no event is fired in this test.
    ComPtr<IDispatch> sink = make_object();
    uint32_t cookie = 0;
    EXPECT_EQ(com::advise(*object, IID_IKENOmbrelSOEvents, sink.get(), cookie), com::S_OK);
    uint32_t second = 0;
    // The refusal holds even for the sink that is already connected: connections are counted, not
    // distinct sinks. The first cookie stays valid and ends the connection below.
    EXPECT_EQ(com::advise(*object, IID_IKENOmbrelSOEvents, sink.get(), second), com::CONNECT_E_ADVISELIMIT);
    EXPECT_EQ(com::unadvise(*object, IID_IKENOmbrelSOEvents, cookie), com::S_OK);
}

TEST_F(ComObject, TheLibraryRegistersAndServesTheClass) {
    // RTLD_NOW resolves the library's functions here, so an unresolved one shows up as a dlopen
    // error with its text and not as a crash at the first call.
    void* library = ::dlopen(KORVEL_KESTOVA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    const auto entry = [&](const char* name) { return reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, name)); };
    ASSERT_EQ(entry("DllRegisterServer")(), com::S_OK);
    const std::string clsid_key = "CLSID\\{166B96A0-92EB-4924-8731-8EFFE881BF6C}";
    EXPECT_EQ(reg::read_string(reg::Root::ClassesRoot, clsid_key, ""), "FiscalPrinter Object");
    EXPECT_EQ(reg::read_string(reg::Root::ClassesRoot, clsid_key + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(reg::read_string(reg::Root::ClassesRoot, clsid_key + "\\ProgID", ""), "Kestova.KENOmbrelSO");

    com::CLSID clsid;
    ASSERT_EQ(com::CLSIDFromProgID("Kestova.KENOmbrelSO", clsid), com::S_OK);
    void* created = nullptr;
    ASSERT_EQ(com::CoCreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER, com::IID_IDispatch, &created), com::S_OK);
    // CoCreateInstance hands over a reference that the caller owns. Adopting it adds no second
    // one, which would keep the object alive after the reset below.
    auto object = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(created));
    VARIANT result;
    // The object has not been opened, yet this property is answered. COFreezeEvents also gets
    // through as a call and reports its refusal in the result.
    ASSERT_EQ(call(*object, u"GetPropertyNumber", {VARIANT(8)}, result), com::S_OK);
    EXPECT_EQ(result.i4(), 1013001);
    ASSERT_EQ(call(*object, u"COFreezeEvents", {VARIANT::boolean(true)}, result), com::S_OK);
    EXPECT_EQ(result.i4(), OPOS_E_ILLEGAL);
    // The object is let go while its class is still registered, before the entries are removed.
    object.reset();

    ASSERT_EQ(entry("DllUnregisterServer")(), com::S_OK);
    EXPECT_FALSE(reg::key_exists(reg::Root::ClassesRoot, clsid_key));
}

// Only these members answer 106 for want of a method: a member of any other name that binds to
// none (a method spelt otherwise) fails the binding, and with it the first call.
TEST(MemberTable, OnlyTheMembersNotOfferedBindToNoMethod) {
    // These 26 of the 88 members have no method behind them; the other 62 must bind to one.
    const std::set<std::string_view> expected{
        "ClearError", "BeginFiscalDocument", "BeginFixedOutput", "BeginInsertion", "BeginItemList", "BeginRemoval",
        "BeginTraining", "EndFixedOutput", "EndInsertion", "EndItemList", "EndRemoval", "EndTraining",
        "PrintPeriodicTotalsReport", "PrintRecNotPaid", "SetStoreFiscalID", "SetVatTable", "SetVatValue",
        "VerifyItem", "SetCurrency", "ResetStatistics", "RetrieveStatistics", "UpdateStatistics",
        "CompareFirmwareVersion", "UpdateFirmware", "PrintRecItemRefund", "PrintRecItemRefundVoid"};
    // Asking for one handler is enough to run the binding of the whole table, which throws if a
    // member outside the list finds no method.
    EXPECT_NO_THROW(kenombrel_members().handler(1));
    const std::span<const std::string_view> listed = kenombrel_members().not_offered();
    // Comparing sets leaves the order of the list free.
    EXPECT_EQ(std::set<std::string_view>(listed.begin(), listed.end()), expected);
}

}  // namespace
}  // namespace korvel::kestova::test
