// The COM face of the service object: the member table, calls through IDispatch, the
// boundary that keeps failures inside, and libmarlune.so's registration and activation.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

#include <set>

#include "marlune/fiscal_printers_members.h"
#include "marlune/fiscal_printers_object.h"
#include "marlune/marlune_library.h"
#include "platform/com/activation.h"
#include "platform/com/invoke_args.h"
#include "platform/opos/property_indexes.h"
#include "platform/registry/registry.h"
#include "service_fixture.h"

namespace korvel::testing {
namespace {

using namespace marlune;
using com::ComPtr;
using com::IDispatch;
using com::VARIANT;

// A late-bound call by name; the HRESULT must be S_OK. The retval, or empty without one.
VARIANT call(IDispatch& object, std::u16string_view name, std::vector<VARIANT> args = {}) {
    VARIANT result;
    com::ErrorInfo error;
    EXPECT_EQ(com::invoke_by_name(object, name, args, &result, &error), com::S_OK) << rtl::utf16_to_utf8(name);
    return result;
}

class ComObjectTest : public ServiceTest {
protected:
    ComPtr<IDispatch> make_object() {
        auto* object = new FiscalPrintersObject(marlune_library().class_info(), nullptr, factory());
        ComPtr<IDispatch> dispatch;
        com::query_interface(object->inner_unknown(), com::IID_IDispatch, dispatch);
        object->inner_unknown()->Release();
        return dispatch;
    }

    // A call with empty arguments of the member's types.
    static VARIANT call_with_empty_arguments(IDispatch& object, const std::string& name) {
        const com::MemberInfo* member = marlune_library().dual().by_name(name);
        std::vector<VARIANT> args;
        for (const com::ParamInfo& p : member->params)
            if (p.dir != com::ParamDir::Retval) args.push_back(com::empty_of(p.type));
        return call(object, rtl::utf8_to_utf16(name), std::move(args));
    }
    static void open_claim_enable(IDispatch& object) {
        EXPECT_EQ(call(object, u"OpenService", {VARIANT(u"FiscalPrinter"), VARIANT(u"KorvelHarvinKL_BGR"),
                                                 VARIANT::dispatch(nullptr)})
                      .i4(),
                  0);
        EXPECT_EQ(call(object, u"ClaimDevice", {VARIANT(1000)}).i4(), 0);
        call(object, u"SetPropertyNumber", {VARIANT(3), VARIANT(1)});
        EXPECT_EQ(call(object, u"GetPropertyNumber", {VARIANT(6)}).i4(), 0);
    }
};

TEST_F(ComObjectTest, TheMemberTableHoldsTheEightyFiveMethods) {
    const com::InterfaceInfo& info = marlune_library().dual();
    ASSERT_EQ(info.members().size(), 85u);
    std::set<com::DISPID> dispids;
    for (const com::MemberInfo& m : info.members()) {
        EXPECT_NE(fiscal_printers_members().handler(m.position), nullptr) << m.name;
        dispids.insert(m.dispid);
        if (m.name.rfind("SO", 0) == 0) {
            EXPECT_TRUE(m.hidden) << m.name;
        }
    }
    EXPECT_EQ(dispids.size(), 85u);
    EXPECT_EQ(fiscal_printers_members().handler(86), nullptr);
    for (const char* name : {"OpenService", "ClaimDevice", "ClearOutput", "ReleaseDevice", "Close", "CheckHealth",
                             "COFreezeEvents", "DirectIO", "SODataDummy", "SOProcessID", "GetPropertyNumber",
                             "SetPropertyString", "PrintRecItemRefundVoid", "EndFiscalDocument"})
        EXPECT_NE(info.by_name(name), nullptr) << name;
    const com::ClassInfo& cls = marlune_library().class_info();
    EXPECT_EQ(cls.prog_id, "Korvel.Fendra.1");
    EXPECT_EQ(cls.version_independent_prog_id, "Korvel.Fendra");
    EXPECT_EQ(cls.class_name(), "FiscalPrinters");
    EXPECT_EQ(cls.library->name, "MarluneLib");
    EXPECT_TRUE(cls.aggregatable);
}

// The event interface that control objects connect to, with its four events in order; the
// class raises none of them.
TEST_F(ComObjectTest, TheEventInterfaceHoldsTheFourEvents) {
    const com::InterfaceInfo& events = marlune_library().events();
    EXPECT_EQ(events.name(), "_IFiscalPrintersEvents");
    EXPECT_FALSE(events.dual());
    std::vector<std::string> names;
    for (const com::MemberInfo& m : events.members()) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"DirectIOEvent", "ErrorEvent", "OutputCompleteEvent",
                                                "StatusUpdateEvent"}));
    EXPECT_EQ(marlune_library().class_info().coclass->source_interface, &events);
}

TEST_F(ComObjectTest, AReceiptThroughDispatch) {
    ComPtr<IDispatch> object = make_object();
    open_claim_enable(*object);
    EXPECT_EQ(call(*object, u"BeginFiscalReceipt", {VARIANT::boolean(true)}).i4(), 0);
    EXPECT_EQ(call(*object, u"PrintRecItem",
                   {VARIANT(u"Soap"), VARIANT::currency({120000}), VARIANT(3000), VARIANT(2),
                    VARIANT::currency({0}), VARIANT(u"pcs")})
                  .i4(),
              0);
    EXPECT_EQ(printer->calls_of("sell"), std::vector<std::string>{"sell(Soap,2,40000,3000,pcs)"});

    com::BSTR data = u"before";
    int32_t optArgs = 0;
    EXPECT_EQ(call(*object, u"GetData", {VARIANT(7), VARIANT::by_ref(&optArgs), VARIANT::by_ref(&data)}).i4(), 0);
    EXPECT_EQ(data, u"42");
    EXPECT_EQ(call(*object, u"GetPropertyString", {VARIANT(1000003)}).bstr(), u"KorvelHarvinKL_BGR");
    EXPECT_EQ(call(*object, u"SOProcessID").i4(), 0);
}

TEST_F(ComObjectTest, AFailureInsideTheAdapterBecomesTheOfflineResult) {
    ComPtr<IDispatch> object = make_object();
    open_claim_enable(*object);
    printer->throws = true;
    EXPECT_EQ(call(*object, u"PrintXReport").i4(), 108);
    EXPECT_EQ(call(*object, u"GetPropertyNumber", {VARIANT(6)}).i4(), 108);
    EXPECT_EQ(call(*object, u"GetPropertyNumber", {VARIANT(16005)}).i4(), 0);
    com::BSTR data = u"before";
    int32_t optArgs = 0;
    EXPECT_EQ(call(*object, u"GetData", {VARIANT(2), VARIANT::by_ref(&optArgs), VARIANT::by_ref(&data)}).i4(), 108);
    printer->throws = false;
    EXPECT_EQ(call(*object, u"PrintXReport").i4(), 0);
}

// A read that cannot be served answers its refusal in the ResultCode that its thread reads next,
// also when another thread's call has just succeeded.
TEST_F(ComObjectTest, ARefusedReadIsNotMadeGoodByAnotherThreadsSuccess) {
    ComPtr<IDispatch> object = make_object();
    EXPECT_EQ(call(*object, u"OpenService", {VARIANT(u"FiscalPrinter"), VARIANT(u"KorvelHarvinKL_BGR"),
                                              VARIANT::dispatch(nullptr)})
                  .i4(),
              0);
    EXPECT_EQ(call(*object, u"ClaimDevice", {VARIANT(1000)}).i4(), 0);
    VARIANT header, reads_code, other_code;
    std::thread reader([&] {
        header = call(*object, u"GetPropertyString", {VARIANT(opos::property_indexes::PIDXFptr_AdditionalHeader)});
        std::thread([&] { other_code = call(*object, u"ClaimDevice", {VARIANT(1000)}); }).join();
        reads_code = call(*object, u"GetPropertyNumber", {VARIANT(6)});
    });
    reader.join();
    EXPECT_EQ(header.bstr(), u"[Error]");
    EXPECT_EQ(other_code.i4(), 0);
    EXPECT_EQ(reads_code.i4(), 105) << "the device is not enabled";
}

struct CheckCase {
    const char* member;
    int32_t answer;
    int32_t extended;
};

TEST_F(ComObjectTest, TheMembersThatOnlyCheck) {
    ComPtr<IDispatch> object = make_object();
    open_claim_enable(*object);
    const CheckCase cases[] = {
        {"ClearError", 106, 0},
        {"BeginTraining", 106, 0},
        {"SetVatTable", 106, 0},
        {"PrintRecItemRefund", 106, 0},
        {"CompareFirmwareVersion", 106, 0},
        {"BeginInsertion", 106, 0},
        {"BeginItemList", 106, 0},
        {"PrintRecNotPaid", 106, 0},
        {"PrintPowerLossReport", 106, 0},
        {"PrintRecItemFuel", 114, 207},
        {"PrintRecSubtotalAdjustVoid", 114, 207},
        {"PrintFiscalDocumentLine", 114, 207},
        {"PrintFixedOutput", 114, 207},
        {"COFreezeEvents", 106, 0},
    };
    for (const CheckCase& c : cases) {
        EXPECT_EQ(call_with_empty_arguments(*object, c.member).i4(), c.answer) << c.member;
        EXPECT_EQ(call(*object, u"GetPropertyNumber", {VARIANT(7)}).i4(), c.extended) << c.member;
    }
    EXPECT_EQ(call(*object, u"BeginFiscalReceipt", {VARIANT::boolean(false)}).i4(), 0);
    EXPECT_EQ(call_with_empty_arguments(*object, "PrintRecItemFuel").i4(), 106);
    EXPECT_EQ(call_with_empty_arguments(*object, "PrintPowerLossReport").i4(), 114);
    EXPECT_TRUE(printer->calls_of("sell").empty());
}

class LibraryTest : public ServiceTest {
protected:
    void SetUp() override {
        library = dlopen(KORVEL_MARLUNE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
    }
    template <class F>
    F entry(const char* name) {
        return reinterpret_cast<F>(dlsym(library, name));
    }
    void* library = nullptr;
};

TEST_F(LibraryTest, RegistersItselfAndIsCreatedByProgId) {
    using Entry = com::HRESULT (*)();
    ASSERT_EQ(entry<Entry>("DllRegisterServer")(), com::S_OK);
    const std::string clsid = com::guid_to_string(CLSID_FiscalPrinters);
    EXPECT_EQ(reg::read_string(reg::Root::ClassesRoot, "Korvel.Fendra.1\\Clsid", ""), clsid);
    EXPECT_EQ(reg::read_string(reg::Root::ClassesRoot, "CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel"),
              "Apartment");

    ComPtr<IDispatch> object;
    ASSERT_EQ(com::create_object("Korvel.Fendra", object), com::S_OK);
    EXPECT_EQ(entry<Entry>("DllCanUnloadNow")(), com::S_FALSE);
    EXPECT_EQ(call(*object, u"GetPropertyNumber", {VARIANT(8)}).i4(), 1013001);
    EXPECT_EQ(call(*object, u"OpenService", {VARIANT(u""), VARIANT(u"NoSuchDevice"), VARIANT::dispatch(nullptr)}).i4(),
              104);
    EXPECT_EQ(call(*object, u"OpenService", {VARIANT(u""), VARIANT(u"KorvelHarvinKL_BGR"), VARIANT::dispatch(nullptr)})
                  .i4(),
              104)
        << "without a registered Sorvik the adapter cannot create its server object";
    object.reset();
    EXPECT_EQ(entry<Entry>("DllCanUnloadNow")(), com::S_OK);

    ASSERT_EQ(entry<Entry>("DllUnregisterServer")(), com::S_OK);
    EXPECT_FALSE(reg::key_exists(reg::Root::ClassesRoot, "Korvel.Fendra.1"));
}

// Only these members answer 106 for want of a method: a member of any other name that binds to
// none (a method spelt otherwise) fails the binding, and with it the first call.
TEST(MemberTable, OnlyTheMembersNotOfferedBindToNoMethod) {
    const std::set<std::string_view> expected{
        "ClearError", "BeginFiscalDocument", "BeginFixedOutput", "BeginRemoval", "BeginTraining", "EndFixedOutput",
        "EndInsertion", "EndItemList", "EndRemoval", "EndTraining", "PrintPeriodicTotalsReport", "SetStoreFiscalID",
        "SetVatTable", "SetVatValue", "VerifyItem", "SetCurrency", "ResetStatistics", "RetrieveStatistics",
        "UpdateStatistics", "CompareFirmwareVersion", "UpdateFirmware", "PrintRecItemRefund",
        "PrintRecItemRefundVoid"};
    EXPECT_NO_THROW(fiscal_printers_members().handler(1));
    const std::span<const std::string_view> listed = fiscal_printers_members().not_offered();
    EXPECT_EQ(std::set<std::string_view>(listed.begin(), listed.end()), expected);
}

}  // namespace
}  // namespace korvel::testing
