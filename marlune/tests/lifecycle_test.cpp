// Open, claim, enable, release and close, and how adapter results become OPOS results.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>

#include "platform/opos/result_codes.h"
#include "platform/registry/registry.h"
#include "platform/rtl/stop.h"
#include "platform/serial/serial_port.h"
#include "service_fixture.h"

namespace korvel::testing {

using namespace opos::result_codes;

namespace {

using namespace marlune;

// Uses the fixture's object before OpenService has run. Property reads, claims and reports alike
// answer 101, and the empty created list shows that the factory is not asked for an adapter until
// a name is opened.
TEST_F(ServiceTest, AFreshObjectIsClosed) {
    EXPECT_EQ(so.GetPropertyNumber(6), 101);
    EXPECT_EQ(so.ClaimDevice(1000), 101);
    EXPECT_EQ(so.PrintXReport(), 101);
    EXPECT_EQ(so.State, 1);
    EXPECT_TRUE(created.empty());
}

// One device name and what opening it must give. A refused name has answer 104, an empty adapter
// name and an empty description, and the loop derives the expected opened flag from answer being
// 0.
struct OpenCase {
    std::u16string name;
    int32_t answer;
    const char* adapter;  // the device name the adapter was made for, "" none
    std::u16string description;
};

// The lower-case spelling of the Tanzanian name and the name of 100 letters both answer 104, so
// the comparison respects case and an overlong name is simply unknown. Zimbabwe gets an adapter
// under its own name but shares Tanzania's description.
TEST_F(ServiceTest, OpenServiceChoosesTheAdapterAndModelByTheExactDeviceName) {
    const OpenCase cases[] = {
        {kBulgaria, 0, "KorvelHarvinKL_BGR", u"Korvel fiscal printer Harvin KL Bulgaria"},
        {kTanzania, 0, "KorvelHarvin_TZA", u"Korvel fiscal printer Harvin Tanzania"},
        {kZimbabwe, 0, "KorvelHarvin_ZWE", u"Korvel fiscal printer Harvin Tanzania"},
        {u"korvelharvin_tza", 104, "", u""},
        {u"FiscalPrinter", 104, "", u""},
        {std::u16string(100, u'A'), 104, "", u""},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(rtl::utf16_to_utf8(c.name));
        CFiscalPrinters fresh(factory());
        // The list is shared by the cases, because the factory adds to it, so it is emptied to
        // leave just the adapter of this case.
        created.clear();
        EXPECT_EQ(fresh.OpenService(u"", c.name), c.answer);
        EXPECT_EQ(fresh.ResultCode, 101) << "OpenService answers only through its result argument";
        EXPECT_EQ(fresh.opened, c.answer == 0);
        // The first character of c.adapter decides the length of the expected list: for "" it is
        // the terminating zero, which gives an empty list, and for "KorvelHarvin_TZA" it is 'K',
        // which gives a list of that one name.
        EXPECT_EQ(created, std::vector<std::string>(*c.adapter ? 1 : 0, c.adapter));
        EXPECT_EQ(fresh.DeviceDescription, c.description);
    }
    EXPECT_TRUE(printer->calls_of("initPrinter").empty()) << "OpenService does not contact the printer";
}

TEST_F(ServiceTest, AnAdapterThatCannotCreateItsServerGivesNoService) {
    // An entry in results makes the fake printer's operation of that name return the given value.
    // Here the name is known and the adapter is made, but its Open fails, so the caller sees the
    // same 104 as for an unknown name and the server object is still released once.
    printer->results["Open"] = -1;
    EXPECT_EQ(so.OpenService(u"", kBulgaria), 104);
    EXPECT_FALSE(so.opened);
    EXPECT_EQ(so.adapter, nullptr);
    EXPECT_EQ(printer->released, 1);
}

TEST_F(ServiceTest, ASecondOpenServiceReleasesTheFirstAdapterAndItsClaim) {
    enable();
    EXPECT_EQ(so.OpenService(u"", kTanzania), 0);
    EXPECT_EQ(printer->released, 1) << "the first adapter gives up its server object (and port)";
    EXPECT_FALSE(so.Claimed);
    EXPECT_FALSE(so.DeviceEnabled);

    // A second object on the same device name proves that the claim lock is free. Had so kept its
    // claim, this one would run out of its 100 ms instead of answering 0.
    CFiscalPrinters other(factory());
    ASSERT_EQ(other.OpenService(u"", kBulgaria), 0);
    EXPECT_EQ(other.ClaimDevice(100), 0) << "the claim of the first device was given up";

    // Even an OpenService that fails gives up what was open before: the Tanzanian adapter is
    // released, which takes the count from 1 to 2, and the object ends closed rather than staying
    // on the earlier device.
    EXPECT_EQ(so.OpenService(u"", u"Unknown"), 104);
    EXPECT_EQ(printer->released, 2);
    EXPECT_FALSE(so.opened);
}

TEST_F(ServiceTest, TheGuardAnswersClosedThenNotClaimedThenDisabled) {
    const auto check = [&](int32_t expected) {
        // The 99 is a marker no step here would produce, so reading 0 afterwards proves that the
        // guard resets the extended code itself on each refusal.
        so.ResultCodeExtended = 99;
        EXPECT_EQ(so.PrintRecItem(u"Soap", 10000, 1000, 1, 0, u""), expected);
        EXPECT_EQ(so.ResultCode, expected);
        EXPECT_EQ(so.ResultCodeExtended, 0);
    };
    check(101);
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    check(103);
    ASSERT_EQ(so.ClaimDevice(100), 0);
    check(105);
    // The same sale was tried in three states and refused by the guard each time, so nothing may
    // have reached the adapter.
    EXPECT_EQ(printer->count("sell"), 0u);
}

TEST_F(ServiceTest, ClaimDeviceTimeouts) {
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    // Zero and negative values other than -1 are refused as 106 before any connection attempt; -1
    // is the value that waits without a time-out.
    for (int32_t timeout : {0, -2, -1000}) {
        EXPECT_EQ(so.ClaimDevice(timeout), 106) << timeout;
        EXPECT_EQ(so.ResultCode, 106);
    }
    EXPECT_EQ(printer->count("initPrinter"), 0u);

    // A failure set in results lasts until it is erased, unlike initFailures, which makes a given
    // number of attempts fail. The claim therefore keeps trying until its 500 ms are over and
    // answers 112, leaving the object unclaimed.
    printer->results["initPrinter"] = -2;
    const uint64_t start = clock->now_ms();
    EXPECT_EQ(so.ClaimDevice(500), 112);
    EXPECT_GE(clock->now_ms() - start, 500u);
    EXPECT_GE(printer->count("initPrinter"), 1u);
    EXPECT_FALSE(so.Claimed);
    EXPECT_EQ(so.SlipSelection, 1);

    printer->results.erase("initPrinter");
    EXPECT_EQ(so.ClaimDevice(500), 0);
    // The recorded arguments are the connection values of the device key, among them 3 for COM3
    // and 115200 for the baud rate.
    EXPECT_EQ(printer->calls_of("initPrinter").back(), "initPrinter(1,3,115200,0.0.0.0,9000)");
    // The count is taken after the successful claim, so an equal count later means that claiming
    // an object already claimed answers 0 without touching the connection.
    const size_t connects = printer->count("initPrinter");
    EXPECT_EQ(so.ClaimDevice(500), 0);
    EXPECT_EQ(printer->count("initPrinter"), connects) << "a second claim does not reconnect";
}

// The server calls of a claim's connect attempts end by the claim's deadline, each attempt's by
// what is left of it, and the renewal of the server object after a failed attempt half a second
// after it; a claim without a time-out and every other command wait for the printer.
TEST_F(ServiceTest, OnlyTheAttemptsOfAClaimWithATimeOutHaveADeadline) {
    using namespace std::chrono_literals;
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    // One failure gives the shortest run that includes a renewal: attempt, renewal of the server
    // object, second attempt. These are the three entries expected in underDeadline.
    printer->initFailures = 1;
    EXPECT_EQ(so.ClaimDevice(5000), 0);
    // This is a reference, not a copy, so the entries added by the later claim show up in it and
    // the final size covers the whole test.
    const auto& bounded = printer->underDeadline;
    ASSERT_EQ(bounded.size(), 3u);
    EXPECT_EQ(bounded[0].first, "initPrinter");
    EXPECT_EQ(bounded[1].first, "renewServerObject");
    EXPECT_EQ(bounded[2].first, "initPrinter");
    EXPECT_LE(bounded[0].second, 5000ms);
    EXPECT_LE(bounded[1].second, 5500ms);
    EXPECT_GT(bounded[1].second, bounded[0].second) << "the renewal may go past the attempt's deadline";
    // The retry pause is 50 ms, so of 5000 ms at most 4950 are left for the second attempt. The
    // renewal's bound above is likewise 5000 + 500 = 5500.
    EXPECT_LE(bounded[2].second, 4950ms) << "what the first attempt and the retry pause left";
    EXPECT_GT(bounded[2].second, 0ms);

    // Property 3 switches DeviceEnabled. Enabling, a report and a release run here so that the
    // size check further down would notice if one of them had been given a deadline.
    so.SetPropertyNumber(3, 1);
    EXPECT_TRUE(so.DeviceEnabled);
    EXPECT_EQ(so.PrintXReport(), 0);
    EXPECT_EQ(so.ReleaseDevice(), 0);
    // Without a time-out only the first attempt is bounded, so that a silent printer is told at
    // once; the next one waits as long as the printer needs.
    printer->initFailures = 1;
    EXPECT_EQ(so.ClaimDevice(-1), 0);
    // Two attempts for each of the two claims. The list grows just from 3 to 5, by the first
    // attempt and the renewal, because the successful second attempt of the claim with -1 ran
    // without a deadline and is not recorded.
    EXPECT_EQ(printer->count("initPrinter"), 4u);
    EXPECT_EQ(printer->renewed, 2);
    ASSERT_EQ(bounded.size(), 5u) << "nothing but the claims' first attempts had a deadline";
    EXPECT_EQ(bounded[3].first, "initPrinter");
    EXPECT_LE(bounded[3].second, 3000ms);
    EXPECT_EQ(bounded[4].first, "renewServerObject");
}

// A stop request of the claiming thread (whoever cancels the claim raises it) ends a claim
// without a time-out after the attempt it came in, and one raised before leaves the printer
// alone; the claim answers 112.
TEST_F(ServiceTest, AStopRequestEndsAClaimThatWaitsForEver) {
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    rtl::StopFlag stop;
    // Installs the flag for this thread until the end of the scope. The flag is declared first, so
    // it is destroyed after the installation that refers to it.
    const rtl::ScopedStopFlag installed(stop);
    printer->initFailures = 1000;
    // The hook runs after an attempt has been counted, so the request is raised during the third
    // one. With 1000 failures in store the claim could not end by success this early.
    printer->afterInit = [&] {
        if (printer->count("initPrinter") == 3) stop.request();
    };
    EXPECT_EQ(so.ClaimDevice(-1), 112);
    EXPECT_EQ(printer->count("initPrinter"), 3u);
    EXPECT_FALSE(so.Claimed);
    // The flag is still raised, so the next claims, one without and one with a time-out, answer
    // 112 before their first attempt and the count stays at 3.
    EXPECT_EQ(so.ClaimDevice(-1), 112);
    EXPECT_EQ(so.ClaimDevice(5000), 112);
    EXPECT_EQ(printer->count("initPrinter"), 3u) << "raised before the claim: no attempt";
}

TEST_F(ServiceTest, ClaimDeviceForeverRetriesEveryFiftyMilliseconds) {
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    // Three failures and then a success make four attempts with three pauses between them, 3 × 50
    // = 150 ms. The exact comparison works because the test's clock moves by the pauses alone.
    printer->initFailures = 3;
    const uint64_t start = clock->now_ms();
    EXPECT_EQ(so.ClaimDevice(-1), 0);
    EXPECT_EQ(printer->count("initPrinter"), 4u);
    EXPECT_EQ(clock->now_ms() - start, 150u);
    EXPECT_TRUE(so.Claimed);
}

// One device behind COM3 that cannot be opened. The lasting flag selects the timing check: the
// clock must not move at all, or the full 500 ms must pass.
struct PortCase {
    const char* name;
    std::string device;   // what COM3 maps to
    bool lasting;         // the claim ends at once
    std::string reason;   // after "COM3 (device): "
};

// Every reason the port gives is told once per claim, on standard error; one that waiting cannot
// mend ends the claim at once, while a missing or busy device may come back within the time-out.
TEST_F(ServiceTest, APortThatWillNotOpenIsToldOnceAndALastingReasonEndsTheClaimAtOnce) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(root()) / "a-folder";
    const fs::path loop = fs::path(root()) / "a-loop";
    fs::create_directory(folder);
    // The link points to itself, so resolving it never reaches a device.
    fs::create_symlink(loop, loop);
    int master = -1, slave = -1;
    char busy[256] = {};
    ASSERT_EQ(openpty(&master, &slave, busy, nullptr, nullptr), 0);
    // This port keeps the pseudo-terminal open exclusively for the rest of the test; the busy case
    // depends on it staying in scope until the loop is done.
    serial::SerialPort holder;
    ASSERT_TRUE(holder.open(busy));
    const PortCase cases[] = {
        {"not a terminal", "/dev/null", true, "not a terminal, so not a serial port; choose the printer's serial device"},
        {"directory", folder.string(), true, "a directory, not a serial port; choose the printer's serial device"},
        {"symlink loop", loop.string(), true,
         "a loop of symbolic links, which leads to no device; choose the printer's serial device"},
        {"missing", "/dev/korvel-no-such-tty", false,
         "no such device; check that the printer is connected and that this is its port"},
        {"busy", busy, false,
         "in use by another program, which holds it exclusively; close that program or choose another port"},
    };
    const char* const map = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    printer->results["initPrinter"] = -2;
    std::string mapped;
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // In this key the device path is the value's name and COM3 its data. Without removing the
        // previous entry, two devices would map to COM3 and the case might test the wrong one.
        if (!mapped.empty()) reg::delete_value(reg::Root::LocalMachine, map, mapped);
        reg::write_string(reg::Root::LocalMachine, map, c.device, "COM3");
        mapped = c.device;
        const uint64_t start = clock->now_ms();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(so.ClaimDevice(500), 112);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(so.ResultCodeExtended, 0);
        EXPECT_FALSE(so.Claimed);
        if (c.lasting) {
            EXPECT_EQ(clock->now_ms(), start);
        } else {
            EXPECT_GE(clock->now_ms() - start, 500u);
        }
        // Compares the whole output, so it also proves that the reason is told once: the missing
        // and busy cases retry for 500 ms and still print a single line.
        EXPECT_EQ(said, "libmarlune: KorvelHarvinKL_BGR: COM3 (" + c.device + "): " + c.reason + "\n");
    }
    ::close(master);
    ::close(slave);
}

// A port that opens while the printer behind it never answers: at the time-out the claim names
// the device, the port and what to check, with the baud rate of the device key.
TEST_F(ServiceTest, ASilentPrinterIsNamedWhenTheClaimTimesOut) {
    int master = -1, slave = -1;
    char tty[256] = {};
    // A pseudo-terminal stands in for a serial port that can be opened, which takes the claim past
    // the port's own errors to the failing initPrinter.
    ASSERT_EQ(openpty(&master, &slave, tty, nullptr, nullptr), 0);
    reg::write_string(reg::Root::LocalMachine, "HARDWARE\\DEVICEMAP\\SERIALCOMM", tty, "COM3");
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    printer->results["initPrinter"] = -4;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(so.ClaimDevice(300), 112);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "libmarlune: KorvelHarvinKL_BGR: COM3 (" + std::string(tty) +
                  ") does not answer: check that the printer is switched on, its cable, and that it runs at 115200 "
                  "baud\n");
    EXPECT_GT(printer->calls_of("initPrinter").size(), 1u) << "the claim tried until its time-out";

    // Without a time-out the claim says at once, and once, what it waits for.
    printer->results.erase("initPrinter");
    // Four failures and then a success: the claim succeeds on its fifth attempt, yet the notice
    // must appear once and not after each failure.
    printer->initFailures = 4;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(so.ClaimDevice(-1), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "libmarlune: KorvelHarvinKL_BGR: COM3 (" + std::string(tty) +
                        ") does not answer: check that the printer is switched on, its cable, and that it runs at "
                        "115200 baud; the claim has no time-out (-1) and waits until this is mended\n");
    ::close(master);
    ::close(slave);
}

// No retry brings a value that the device key lacks: the claim ends at once and says which.
TEST_F(ServiceTest, AMissingConnectionValueEndsTheClaimAtOnceAndIsNamed) {
    for (const char* name : {"RS-232 Port", "Baudrate", "Communication Type", "Printer IP", "Printer IP Port"}) {
        // Both kinds of claim must end at once. Waiting for ever with -1 would be pointless here,
        // since another attempt reads the same incomplete key.
        for (const int32_t timeout : {300, -1}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(timeout));
            // Restores the value removed in the previous round, so that exactly one is missing
            // each time. The network values are required too, although the fixture's key connects
            // through COM3.
            write_device_key(kBulgaria);
            reg::delete_value(reg::Root::LocalMachine, device_key(kBulgaria), name);
            CFiscalPrinters fresh(factory());
            ASSERT_EQ(fresh.OpenService(u"", kBulgaria), 0);
            const uint64_t start = clock->now_ms();
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(fresh.ClaimDevice(timeout), 112);
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(clock->now_ms(), start);
            EXPECT_FALSE(fresh.Claimed);
            EXPECT_NE(said.find("libmarlune: KorvelHarvinKL_BGR: the device key HKEY_LOCAL_MACHINE\\SOFTWARE\\"
                                "OLEforRetail\\ServiceOPOS\\FiscalPrinter\\KorvelHarvinKL_BGR has no value \"" +
                                std::string(name) + "\""),
                      std::string::npos)
                << said;
        }
    }
    // Ten claims have failed, five names with two time-outs each, and not one got as far as the
    // printer: the key is checked before connecting.
    EXPECT_EQ(printer->count("initPrinter"), 0u);
}

// A key as brisola --add-device leaves it: no SetPOSID has run, so no last operator and till.
TEST_F(ServiceTest, AKeyWithoutSetPosIdIsEnabledWithTheFirstOperatorAndTill) {
    for (const char* name : {"Last Operator", "Last OPOSID"})
        reg::delete_value(reg::Root::LocalMachine, device_key(kBulgaria), name);
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    ASSERT_EQ(so.ClaimDevice(100), 0);
    so.SetPropertyNumber(3, 1);
    EXPECT_EQ(so.ResultCode, 0);
    EXPECT_TRUE(so.DeviceEnabled);
    // Operator and till both fall back to 1. The fixture's full key gives till 7, so the till
    // shows that the default was used.
    EXPECT_EQ(so.operatorNumber, 1);
    EXPECT_EQ(so.tillNumber, 1);
}

TEST_F(ServiceTest, EnablingRunsTheInitialisationOnce) {
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    // Enabling needs a claim: on an object that is open but unclaimed it answers 103 through
    // ResultCode and starts no initialisation.
    so.SetPropertyNumber(3, 1);
    EXPECT_EQ(so.ResultCode, 103);
    ASSERT_EQ(so.ClaimDevice(100), 0);
    so.SetPropertyNumber(3, 1);
    // Setting an enabled device to enabled again changes nothing. getRecInfo serves as the
    // counter, being read once for each initialisation: 1 after both calls, and 2 after a disable
    // and a new enable.
    so.SetPropertyNumber(3, 1);
    EXPECT_EQ(so.ResultCode, 0);
    EXPECT_EQ(printer->count("getRecInfo"), 1u);
    so.SetPropertyNumber(3, 0);
    EXPECT_FALSE(so.DeviceEnabled);
    so.SetPropertyNumber(3, 1);
    EXPECT_EQ(printer->count("getRecInfo"), 2u);
}

// What differs between the devices after enabling; the values that are equal for them are checked
// directly in the test.
struct EnableCase {
    std::u16string device;
    int32_t currency;
    int32_t country;
    bool adoptsOpenReceipt;
};

TEST_F(ServiceTest, TheEnableInitialisationPerDevice) {
    // The fake reports an open receipt to each device. The Tanzanian and Zimbabwean models take it
    // over into receiptOpened, while the Bulgarian one leaves the flag false.
    printer->receiptKind = 1;
    printer->printerState = 3;
    printer->flags.recNearEnd = 1;
    printer->trainingMode = true;
    for (const EnableCase& c : {EnableCase{kBulgaria, 2, 128, false}, EnableCase{kTanzania, 200, 0x40000000, true},
                                EnableCase{kZimbabwe, 200, 0x40000000, true}}) {
        SCOPED_TRACE(rtl::utf16_to_utf8(c.device));
        // A fresh object for each device, so that the values checked come from its own
        // initialisation and not from the device before.
        CFiscalPrinters fresh(factory());
        enable(fresh, c.device);
        EXPECT_EQ(fresh.ActualCurrency, c.currency);
        EXPECT_EQ(fresh.CountryCode, c.country);
        EXPECT_EQ(fresh.receiptOpened, c.adoptsOpenReceipt);
        EXPECT_EQ(fresh.PrinterState, 3);
        EXPECT_EQ(fresh.AmountDecimalPlaces, 2);
        EXPECT_EQ(fresh.vatRates[0], 180000);
        EXPECT_EQ(fresh.RemainingFiscalMemory, 1500);
        EXPECT_TRUE(fresh.RecNearEnd);
        EXPECT_TRUE(fresh.TrainingModeActive);
        EXPECT_EQ(fresh.operatorNumber, 1);
        EXPECT_EQ(fresh.operatorPassword, u"0001");
        EXPECT_EQ(fresh.tillNumber, 7);
        EXPECT_EQ(fresh.FiscalReceiptType, 4);
        EXPECT_EQ(fresh.TotalizerType, 2);
        EXPECT_EQ(fresh.DateType, 4);
    }
}

// Enabling fails as a whole if one of its reads fails: the object stays claimed but disabled,
// answers 107, and gives the same reason in ErrorString as on standard error, where a prefix and a
// line end are added.
TEST_F(ServiceTest, AFailedEnableInitialisationAnswersNoHardwareAndSaysWhichReadFailed) {
    const std::string device = "KorvelHarvinKL_BGR: the device was not enabled: ";
    const std::string check = "; check that the printer is switched on, its cable and its paper, then enable it again";
    const struct {
        const char* failing;  // the adapter operation that fails, or none: the key lacks the password
        std::string reason;
    } cases[] = {
        {"getDayOpened", device + "the printer did not answer the read of whether the day is opened" + check},
        {"getRecInfo", device + "the printer did not answer the read of its receipt information" + check},
        {"getFMFreeRecs", device + "the printer did not answer the read of its free fiscal memory records" + check},
        {nullptr, device + "the device key HKEY_LOCAL_MACHINE\\" + device_key(kBulgaria) +
                      " lacks the operator (its last operator, that operator's password or the till); run SetPOSID "
                      "or set them in the key, then enable it again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        printer->results.clear();
        // The case without an operation deletes the password from the device key, and the key is
        // not written back between cases, so it has to stay the last one.
        if (c.failing)
            printer->results[c.failing] = -4;
        else
            reg::delete_value(reg::Root::LocalMachine, device_key(kBulgaria), "Operator 1");
        CFiscalPrinters fresh(factory());
        ASSERT_EQ(fresh.OpenService(u"", kBulgaria), 0);
        ASSERT_EQ(fresh.ClaimDevice(100), 0);
        ::testing::internal::CaptureStderr();
        fresh.SetPropertyNumber(3, 1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "libmarlune: " + c.reason + "\n");
        EXPECT_EQ(fresh.ResultCode, 107);
        EXPECT_FALSE(fresh.DeviceEnabled);
        EXPECT_EQ(rtl::utf16_to_utf8(fresh.ErrorString), c.reason);
    }
}

// What the adapter returns and what the printer reports next to it, followed by the three values
// an application then sees: result code, extended code and printer state.
struct ResultCase {
    const char* what;
    int32_t adapterResult;
    int32_t status;
    bool connected;
    StatusFlags flags;
    int32_t answer;
    int32_t extended;
    int32_t printerState;
};

// The return value alone does not decide the answer. The same -4 becomes 108 when the printer is
// gone and 114 when it is connected, and an open cover gives 114 with 201 even without a
// connection. A success stays 0 but can still carry 203 for missing paper.
TEST_F(ServiceTest, AdapterResultsBecomeOposResults) {
    const ResultCase cases[] = {
        {"success", 0, 0, true, {}, 0, 0, 1},
        {"success with the paper out", 0, 203, true, {.recEmpty = 1}, 0, 203, 1},
        {"command failed, printer gone", -4, 0, false, {}, 108, 0, 1},
        {"command with outputs failed, printer gone", -5, 0, false, {}, 108, 0, 1},
        {"command failed, printer there", -4, 0, true, {}, 114, 0, 1},
        {"cover open wins over offline", -4, 201, false, {.coverOpen = 1}, 114, 201, 1},
        {"journal and receipt: the last flag wins", -12, 0, true, {.jrnEmpty = 1, .recEmpty = 1}, 114, 203, 1},
        {"adapter refuses as illegal", 106, 0, true, {}, 106, 0, 1},
        {"status bits tell illegal", -12, 106, true, {}, 106, 0, 1},
        {"clock error", -12, 209, true, {}, 114, 209, 1},
        {"technical assistance locks", -12, 208, true, {}, 114, 208, 8},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.what);
        CFiscalPrinters fresh(factory());
        // Results, flags and status of the previous case are cleared before enabling, because the
        // initialisation talks to the same fake printer and has to succeed.
        printer->results.clear();
        printer->flags = {};
        printer->status = 0;
        enable(fresh);
        // The case is set up only after enable(), so that it affects the report and not the reads
        // of the initialisation.
        printer->results["xReport"] = c.adapterResult;
        printer->status = c.status;
        printer->connected = c.connected;
        printer->flags = c.flags;
        EXPECT_EQ(fresh.PrintXReport(), c.answer);
        EXPECT_EQ(fresh.ResultCode, c.answer);
        EXPECT_EQ(fresh.ResultCodeExtended, c.extended);
        EXPECT_EQ(fresh.PrinterState, c.printerState);
        // The flags reach the properties whatever the result was: RecEmpty is also true in the
        // case where the report succeeds with the paper out.
        EXPECT_EQ(fresh.RecEmpty, c.flags.recEmpty == 1);
        EXPECT_EQ(fresh.CoverOpen, c.flags.coverOpen == 1);
    }
}

TEST_F(ServiceTest, TheLockedStateAnswersEveryFiscalMethodUntilEndFiscalDocument) {
    enable();
    printer->results["xReport"] = -12;
    printer->status = 208;
    ASSERT_EQ(so.PrintXReport(), 114);
    ASSERT_EQ(so.PrinterState, 8);
    // Drops the calls made by enabling and by the failed report, so that the empty list checked
    // below covers the locked period alone.
    printer->calls.clear();

    EXPECT_EQ(so.PrintRecItem(u"Soap", 10000, 1000, 1, 0, u""), 114);
    EXPECT_EQ(so.ResultCodeExtended, 208);
    EXPECT_EQ(so.ResetPrinter(), 114);
    EXPECT_EQ(so.ResultCodeExtended, 208);
    EXPECT_EQ(so.notSupported(), 114);
    EXPECT_TRUE(printer->calls.empty()) << "no adapter operation runs while locked";

    // The printer is healthy again, but that does not lift the lock by itself. EndFiscalDocument
    // does, moving the state from 8 to 1 although its own answer is 106, and then the report runs.
    printer->status = 0;
    printer->results.clear();
    EXPECT_EQ(so.EndFiscalDocument(), 106);
    EXPECT_EQ(so.PrinterState, 1);
    EXPECT_EQ(so.ErrorLevel, 1);
    EXPECT_EQ(so.PrintXReport(), 0);
}

TEST_F(ServiceTest, ReEnablingReadsThePrinterStateAgain) {
    enable();
    // Sets the locked state by hand while the fake printer reports 1. Switching off and on must
    // replace it, so the state is not carried over from before the disable.
    so.PrinterState = 8;
    so.SetPropertyNumber(3, 0);
    so.SetPropertyNumber(3, 1);
    EXPECT_EQ(so.PrinterState, 1);
}

TEST_F(ServiceTest, ReleaseDeviceDropsClaimAndEnableAndWritesClaimedZero) {
    // Claimed starts at 1, so the 0 read back at the end must have been written and cannot be a
    // value that was there all along.
    reg::write_dword(reg::Root::LocalMachine, device_key(kBulgaria), "Claimed", 1);
    enable();
    EXPECT_EQ(so.ReleaseDevice(), 0);
    EXPECT_FALSE(so.Claimed);
    EXPECT_FALSE(so.DeviceEnabled);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, device_key(kBulgaria), "Claimed"), 0u);
    EXPECT_EQ(so.ReleaseDevice(), 0) << "not claimed";
    // After the release both the claim and the enable are gone; the answer is 103 and not 105
    // because the guard tests the claim first.
    EXPECT_EQ(so.PrintXReport(), 103);
}

TEST_F(ServiceTest, ReleaseAndCloseAnswerIllegalWhenClaimedCannotBeWritten) {
    enable();
    // From here on writes to the registry fail. The claim itself is given up all the same, so a
    // caller that gets 106 from ReleaseDevice no longer holds the device.
    lock_registry();
    EXPECT_EQ(so.ReleaseDevice(), 106);
    EXPECT_FALSE(so.Claimed);
    EXPECT_TRUE(so.DeviceEnabled) << "the enable stays as it was";

    // Claiming works although Claimed cannot be written. Close then fails differently from
    // ReleaseDevice: it switches DeviceEnabled off but leaves the object open.
    ASSERT_EQ(so.ClaimDevice(100), 0);
    EXPECT_EQ(so.Close(), 106);
    EXPECT_TRUE(so.opened);
    EXPECT_FALSE(so.DeviceEnabled);
}

TEST_F(ServiceTest, CloseKeepsTheAdapterUntilTheObjectGoes) {
    enable();
    EXPECT_EQ(so.Close(), 0);
    EXPECT_FALSE(so.opened);
    // Close ends the service for the caller, so a claim answers 101, but the server object is held
    // until the destructor runs; the count goes from 0 to 1 with the reset.
    EXPECT_EQ(printer->released, 0);
    EXPECT_NE(so.adapter, nullptr);
    EXPECT_EQ(so.ClaimDevice(100), 101);
    object.reset();
    EXPECT_EQ(printer->released, 1);
}

TEST_F(ServiceTest, ClearOutputReportsWhoHoldsTheClaim) {
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    // Without a claim of its own, the object judges by the registry value: 0 means that nobody
    // holds the device (103), 1 that another one does (102). The value does not prevent the claim
    // that follows, and the object's own claim then gives 0.
    reg::write_dword(reg::Root::LocalMachine, device_key(kBulgaria), "Claimed", 0);
    EXPECT_EQ(so.ClearOutput(), 103);
    reg::write_dword(reg::Root::LocalMachine, device_key(kBulgaria), "Claimed", 1);
    EXPECT_EQ(so.ClearOutput(), 102);
    ASSERT_EQ(so.ClaimDevice(100), 0);
    EXPECT_EQ(so.ClearOutput(), 0);

    CFiscalPrinters other(factory());
    ASSERT_EQ(other.OpenService(u"", kBulgaria), 0);
    // The value says that nobody holds the device, yet the answer is 102 because so still has the
    // claim lock. Either sign of a foreign claim is enough.
    reg::write_dword(reg::Root::LocalMachine, device_key(kBulgaria), "Claimed", 0);
    EXPECT_EQ(other.ClearOutput(), 102) << "the claim lock of the first object";

    reg::delete_key(reg::Root::LocalMachine, device_key(kBulgaria));
    EXPECT_EQ(so.ClearOutput(), 0) << "a missing key is no read failure";
}

TEST_F(ServiceTest, CheckHealthAndTheCallbacks) {
    EXPECT_EQ(so.CheckHealth(1), 101);
    enable();
    EXPECT_EQ(so.CheckHealth(1), 0);
    // The adapter's own answer is passed on as the result, here 106 after a 0 from the same
    // enabled object.
    printer->results["checkHealth"] = 106;
    EXPECT_EQ(so.CheckHealth(3), 106);
    EXPECT_EQ(so.COFreezeEvents(true), 106);
    EXPECT_FALSE(so.FreezeEvents);
    // ResultCode is still 106 from the call before; setting it to 0 first proves that the callback
    // writes it. SOProcessID shows why this matters, as it returns 0 while leaving 106 in
    // ResultCode.
    so.ResultCode = 0;
    so.SOCallback();
    EXPECT_EQ(so.ResultCode, 106);
    so.ResultCode = 0;
    EXPECT_EQ(so.SOProcessID(), 0);
    EXPECT_EQ(so.ResultCode, 106);
}

}  // namespace
}  // namespace korvel::testing
