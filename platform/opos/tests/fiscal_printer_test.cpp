// The control object against a tiny service object served in process.
#include "platform/opos/fiscal_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "fixture/service_environment.h"
#include "fixture/test_service.h"
#include "platform/opos/properties.h"

namespace korvel::opos {
namespace {

using testing::kRefusedDevice;
using testing::kTestServiceProgId;

// Built with the program's globals, so GoogleTest sets it up before the first test; GoogleTest
// also owns the object. Nothing reads the variable, hence the attribute. Each pair is a device
// name and its ProgID. TestPrinter\Inner is listed so that its refusal below cannot be put down to
// a missing entry.
[[maybe_unused]] auto* environment = ::testing::AddGlobalTestEnvironment(
    new testing::ServiceEnvironment({{"TestPrinter", kTestServiceProgId},
                                     {kRefusedDevice, kTestServiceProgId},
                                     {"NoService", "KorvelTest.Missing"},
                                     {"TestPrinter\\Inner", kTestServiceProgId}}));

TEST(FiscalPrinterControl, OpenFindsTheServiceObjectByTheDeviceKey) {
    FiscalPrinter printer;
    EXPECT_EQ(printer.Open("TestPrinter"), OPOS_SUCCESS);
    EXPECT_TRUE(printer.opened());
    // The refused second Open leaves the first in force, as the successful Close after it shows.
    EXPECT_EQ(printer.Open("TestPrinter"), OPOS_E_ILLEGAL) << "already open";
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
    EXPECT_FALSE(printer.opened());
    EXPECT_EQ(printer.Open("TestPrinter"), OPOS_SUCCESS) << "open again after close";
}

// One printer runs through the failures in a row, so a failed Open must leave it closed and ready
// for another try. The table holds parts of the messages, searched for within open_failure().
TEST(FiscalPrinterControl, OpenFailuresSayWhy) {
    struct Case {
        std::string device;
        int32_t answer;
        const char* why;
    };
    // The lookup that failed decides the code: the device key gives OPOS_E_NOEXIST, the class
    // behind its ProgID OPOS_E_NOSERVICE. The service object's own refusal, 107, comes out of Open
    // as the same number.
    const Case cases[] = {
        {"Unknown", OPOS_E_NOEXIST, "no device Unknown: HKEY_LOCAL_MACHINE\\SOFTWARE\\OLEforRetail"},
        {"", OPOS_E_NOEXIST, "\"\" is not a device name"},
        {"TestPrinter\\Inner", OPOS_E_NOEXIST, "is not a device name"},  // one key, not a path
        {"NoService", OPOS_E_NOSERVICE,
         "no class is registered under the ProgID KorvelTest.Missing of device NoService"},
        {kRefusedDevice, 107, "answered 107 to the opening of"},
    };
    FiscalPrinter printer;
    for (const Case& c : cases) {
        EXPECT_EQ(printer.Open(c.device), c.answer) << c.device;
        EXPECT_NE(printer.open_failure().find(c.why), std::string::npos) << printer.open_failure();
        EXPECT_FALSE(printer.opened());
    }
    // A success must also wipe the message of the last failure.
    ASSERT_EQ(printer.Open("TestPrinter"), OPOS_SUCCESS);
    EXPECT_EQ(printer.open_failure(), "");
}

// A store that cannot be read is named as such, not taken for a missing device key.
TEST(FiscalPrinterControl, OpenNamesAStoreThatCannotBeRead) {
    // Copied into a string because the setenv calls below may invalidate the pointer that getenv
    // returns. The variable has to be set by now, as a null pointer cannot make a std::string.
    const std::string own = std::getenv("KORVEL_REGISTRY_DIR");
    const std::filesystem::path broken = own + "/broken";
    std::filesystem::create_directories(broken);
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // Open reads it.
    std::ofstream(broken / "HKLM.reg") << "not a registry\n";
    setenv("KORVEL_REGISTRY_DIR", broken.c_str(), 1);
    FiscalPrinter printer;
    const int32_t answer = printer.Open("TestPrinter");
    // Put back before the checks, since the environment belongs to the whole process and later
    // tests open devices through the good store.
    setenv("KORVEL_REGISTRY_DIR", own.c_str(), 1);
    EXPECT_EQ(answer, OPOS_E_NOEXIST);
    EXPECT_NE(printer.open_failure().find("the registry store " + (broken / "HKLM.reg").string() + " cannot be read"),
              std::string::npos)
        << printer.open_failure();
    // A missing device key gives the same OPOS_E_NOEXIST, so the text alone tells the two cases
    // apart.
    EXPECT_EQ(printer.open_failure().find("no device"), std::string::npos) << printer.open_failure();

    // The device key is there, the user's classes cannot be read: not a missing class either.
    const std::filesystem::path classes_broken = own + "/classes-broken";
    std::filesystem::create_directories(classes_broken);
    // The good HKLM.reg lets Open find the device key and fail at the class lookup instead, hence
    // OPOS_E_NOSERVICE below.
    std::filesystem::copy_file(own + "/HKLM.reg", classes_broken / "HKLM.reg");
    std::ofstream(classes_broken / "HKCU.reg") << "not a registry\n";
    setenv("KORVEL_REGISTRY_DIR", classes_broken.c_str(), 1);
    const int32_t no_class = printer.Open("TestPrinter");
    setenv("KORVEL_REGISTRY_DIR", own.c_str(), 1);
    EXPECT_EQ(no_class, OPOS_E_NOSERVICE);
    EXPECT_NE(printer.open_failure().find("the class of the ProgID " + std::string(kTestServiceProgId) +
                                          " of device TestPrinter cannot be looked up: a registry store cannot be read"),
              std::string::npos)
        << printer.open_failure();
}

// Reads still answer without a service object: State and ResultCode say closed, Claimed is 0 and
// DeviceName empty. Operations, Close included, return OPOS_E_CLOSED and do not throw.
TEST(FiscalPrinterControl, WhileClosed) {
    FiscalPrinter printer;
    EXPECT_EQ(printer.number("State"), OPOS_S_CLOSED);
    EXPECT_EQ(printer.number("ResultCode"), OPOS_E_CLOSED);
    EXPECT_EQ(printer.number("Claimed"), 0);
    EXPECT_EQ(printer.text("DeviceName"), u"");
    EXPECT_EQ(printer.ClaimDevice(1000), OPOS_E_CLOSED);
    EXPECT_EQ(printer.set_DeviceEnabled(true), OPOS_E_CLOSED);
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_E_CLOSED);
    EXPECT_EQ(printer.Close(), OPOS_E_CLOSED);
}

TEST(FiscalPrinterControl, LifecycleAndPropertiesAreForwarded) {
    FiscalPrinter printer;
    ASSERT_EQ(printer.Open("TestPrinter"), OPOS_SUCCESS);
    EXPECT_EQ(printer.ClaimDevice(1000), OPOS_SUCCESS);
    // A negative timeout is refused even though the device was just claimed, and the refusal does
    // not keep the next line from enabling it.
    EXPECT_EQ(printer.ClaimDevice(-5), OPOS_E_ILLEGAL);
    EXPECT_EQ(printer.set_DeviceEnabled(true), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("DeviceEnabled"), 1);
    EXPECT_EQ(printer.number("deviceenabled"), 1) << "names ignore letter case";
    EXPECT_EQ(printer.set_number("MessageType", 30), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("MessageType"), 30);
    EXPECT_EQ(printer.set_text("AdditionalHeader", u"Welcome"), OPOS_SUCCESS);
    EXPECT_EQ(printer.text("AdditionalHeader"), u"Welcome");
    EXPECT_EQ(printer.ReleaseDevice(), OPOS_SUCCESS);

    // A wrong name or kind is a mistake in the calling code, so it throws where a device problem
    // would give a result code.
    EXPECT_THROW(printer.number("NoSuchProperty"), std::invalid_argument);
    EXPECT_THROW(printer.number("DeviceName"), std::invalid_argument) << "a text property";
    EXPECT_THROW(printer.set_text("PrinterState", u"1"), std::invalid_argument);
}

// A read that the service object answers with a value and a ResultCode other than 0 has failed:
// the value must not pass for the property's.
TEST(FiscalPrinterControl, AReadTheServiceObjectRefusesFails) {
    FiscalPrinter printer;
    ASSERT_EQ(printer.Open("TestPrinter"), OPOS_SUCCESS);
    ASSERT_EQ(printer.ClaimDevice(1000), OPOS_SUCCESS);
    struct Case {
        const char* property;
        int32_t answer;
        int32_t result_code;  // what the service object's ResultCode then reads
    };
    // These run before the device is enabled, which is why PrinterState is refused.
    // OPOS_E_DISABLED passes through as the answer, while the OPOS_E_ILLEGAL of CoverOpen comes
    // out as OPOS_E_FAILURE; failure() keeps the service object's own code in both cases.
    const Case cases[] = {
        {"CoverOpen", OPOS_E_FAILURE, OPOS_E_ILLEGAL},
        {"PrinterState", OPOS_E_DISABLED, OPOS_E_DISABLED},
    };
    for (const Case& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(printer.get_number(c.property, value), c.answer) << c.property;
        EXPECT_EQ(value, -1) << c.property << ": no value given";
        EXPECT_NE(printer.failure().find(std::string(c.property) + " with ResultCode " + std::to_string(c.result_code)),
                  std::string::npos)
            << printer.failure();
        // Reading ResultCode is exempt from the rule that a ResultCode other than 0 fails the
        // read; otherwise the reason for a failure could not be fetched.
        int32_t code = 0;
        EXPECT_EQ(printer.get_number("ResultCode", code), OPOS_SUCCESS);
        EXPECT_EQ(code, c.result_code) << "the service object's own ResultCode stays readable";
    }
    EXPECT_EQ(printer.number("Claimed"), 0) << "a read that the service object serves";
    ASSERT_EQ(printer.set_DeviceEnabled(true), OPOS_SUCCESS);
    int32_t state = -1;
    EXPECT_EQ(printer.get_number("PrinterState", state), OPOS_SUCCESS) << "enabled now";
}

TEST(FiscalPrinterControl, MethodsAreForwardedByName) {
    FiscalPrinter printer;
    ASSERT_EQ(printer.Open("TestPrinter"), OPOS_SUCCESS);
    // Currency counts ten-thousandths, so 12500 is 1.25. The text read back below holds the first
    // three arguments and the last; the 2 and the zero amount do not appear in it.
    com::VARIANT item[] = {com::VARIANT(u"Bread"), com::VARIANT::currency({12500}), com::VARIANT(1500),
                           com::VARIANT(2),        com::VARIANT::currency({0}),     com::VARIANT(u"kg")};
    EXPECT_EQ(printer.call("PrintRecItem", item), OPOS_SUCCESS);
    EXPECT_EQ(printer.text("DeviceDescription"), u"Bread|12500|1500|kg");
    EXPECT_EQ(printer.call("PrintRecVoid"), OPOS_E_ILLEGAL) << "a method the service object lacks";
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_E_FAILURE) << "a failing call";
    com::VARIANT too_few[] = {com::VARIANT(u"Bread")};
    EXPECT_EQ(printer.call("PrintRecItem", too_few), OPOS_E_FAILURE);
}

TEST(FiscalPrinterControl, EventsOfTheServiceObjectArrive) {
    FiscalPrinter printer;
    ASSERT_EQ(printer.Open("TestPrinter"), OPOS_SUCCESS);
    // The handler gets the event by reference, and what it writes there is the answer to the
    // service object.
    printer.set_event_handler([](Event& e) {
        if (e.kind == EventKind::DirectIO) {
            e.data += 1;
            e.text += u" seen";
        }
        if (e.kind == EventKind::Error) e.response = 11;
    });

    // The calls below share data, so its value carries over: 2001 goes out with the status event,
    // the DirectIO handler makes it 2002, and the error response leaves 11.
    int32_t data = 2001;
    com::BSTR text = u"drawer";
    com::VARIANT status[] = {com::VARIANT(testing::RaiseStatusUpdate), com::VARIANT::by_ref(&data),
                             com::VARIANT::by_ref(&text)};
    EXPECT_EQ(printer.call("DirectIO", status), OPOS_SUCCESS);
    com::VARIANT direct[] = {com::VARIANT(testing::RaiseDirectIO), com::VARIANT::by_ref(&data),
                             com::VARIANT::by_ref(&text)};
    EXPECT_EQ(printer.call("DirectIO", direct), OPOS_SUCCESS);
    EXPECT_EQ(data, 2002);
    EXPECT_EQ(text, u"drawer seen") << "the handler's answer went back to the service object";
    com::VARIANT error[] = {com::VARIANT(testing::RaiseError), com::VARIANT::by_ref(&data),
                            com::VARIANT::by_ref(&text)};
    EXPECT_EQ(printer.call("DirectIO", error), OPOS_SUCCESS);
    EXPECT_EQ(data, 11);

    // Events are queued in the order raised even with a handler set, and taking them empties the
    // queue.
    auto events = printer.take_events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, EventKind::StatusUpdate);
    EXPECT_EQ(events[0].number, 2001);
    EXPECT_EQ(events[1].kind, EventKind::DirectIO);
    EXPECT_EQ(events[1].number, 7);
    EXPECT_EQ(events[2].kind, EventKind::Error);
    EXPECT_EQ(events[2].number, 114);
    EXPECT_EQ(events[2].data, 208);
    EXPECT_EQ(events[2].locus, 2);
    EXPECT_TRUE(printer.take_events().empty());

    com::VARIANT pid[] = {com::VARIANT(testing::AskProcessId), com::VARIANT::by_ref(&data),
                          com::VARIANT::by_ref(&text)};
    EXPECT_EQ(printer.call("DirectIO", pid), OPOS_SUCCESS);
    EXPECT_EQ(data, getpid());
}

TEST(FiscalPrinterControl, PropertyTableHasUniqueNamesAndIndexes) {
    std::set<std::string> names;
    std::set<int32_t> indexes;
    for (const Property& p : fiscal_printer_properties()) {
        // Names are folded because lookups ignore letter case: two that differ in case alone would
        // be one property. The second member is false when the set already holds the value.
        EXPECT_TRUE(names.insert(com::fold_case(p.name)).second) << p.name;
        EXPECT_TRUE(indexes.insert(p.index).second) << p.name;
        // The index alone tells the kind: text properties start at 1000000, the others stay below.
        EXPECT_EQ(p.kind == PropertyKind::Text, p.index >= 1000000) << p.name;
    }
    ASSERT_NE(find_property("CapXReport"), nullptr);
    // Two fixed values, because a shift of a whole range of indexes would keep them unique and
    // pass the loop above.
    EXPECT_EQ(find_property("CapXReport")->index, 16543);
    ASSERT_NE(find_property("NumVatRates"), nullptr);
    EXPECT_EQ(find_property("NumVatRates")->index, 16019);
}

}  // namespace
}  // namespace korvel::opos
