// The device life cycle of the service object and the result codes of its state machine.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/rtl/codepage.h"
#include "platform/registry/tests/other_devices.h"
#include "service_fixture.h"
#include "testing/slow_store.h"

namespace korvel::kestova::test {
namespace {

namespace fs = std::filesystem;

using Lifecycle = ServiceTest;

// The name the kernel gives this program's process.
std::string this_program() {
    // The kernel keeps at most 15 characters of a program's name here, and a longer one is cut.
    // Reading it from the same place gives the test the cut form too. getline drops the newline at
    // the end, which would spoil the exact comparison in TheClaimIsExclusive.
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The calls go to one object with no Close between them, which shows that an accepted open does
// not block the next one and that a refused open still stores the name it was given in DeviceName.
TEST_F(Lifecycle, OpenServiceTakesOnlyTheKenyaDeviceName) {
    EXPECT_EQ(so->OpenService(u"FiscalPrinter", u"korvelombrel_ken"), OPOS_SUCCESS) << "the name's case is ignored";
    EXPECT_EQ(so->GetPropertyString(1000003), u"korvelombrel_ken") << "and kept as it was given";
    EXPECT_EQ(so->OpenService(u"fiscalprinter", kDevice), OPOS_E_ILLEGAL) << "the class's case is not";
    EXPECT_EQ(so->OpenService(u"FiscalPrinter", u"KorvelHarvin_TZA"), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->DeviceName, u"KorvelHarvin_TZA");
    EXPECT_EQ(fake.made.size(), 0u) << "opening touches no printer";
}

// The checks follow the order in which a claim can be refused: first the closed object, then the
// time-out, and only then is a driver made. Each refusal must leave fake.made empty, so the single
// entry after the good claim belongs to that claim.
TEST_F(Lifecycle, ClaimDeviceAnswers) {
    EXPECT_EQ(so->ClaimDevice(1000), OPOS_E_CLOSED);
    EXPECT_EQ(fake.made.size(), 0u);
    ASSERT_EQ(open(), OPOS_SUCCESS);
    // 0 and -2 are the neighbours of -1, the one value below 1 that a claim accepts, so a check
    // written as "not negative" or "at least -1" would be caught.
    for (int32_t timeout : {0, -2}) {
        EXPECT_EQ(so->ClaimDevice(timeout), OPOS_E_ILLEGAL);
        EXPECT_EQ(so->ResultCode, OPOS_E_ILLEGAL);
        EXPECT_EQ(rtl::utf16_to_utf8(so->ErrorString),
                  "KorvelOmbrel_KEN: ClaimDevice was given the time-out " + std::to_string(timeout) +
                      "; give it the milliseconds to wait for the printer (more than 0), or -1 to wait until it "
                      "answers");
    }
    EXPECT_EQ(so->Claim(1000), OPOS_SUCCESS);
    // Each driver made adds its COM port and baud rate to fake.made, so this pair shows that both
    // settings travelled from the device key to the driver.
    EXPECT_EQ(fake.made.back(), std::make_pair(3, 115200));
    EXPECT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS) << "claimed: at once";
    EXPECT_EQ(fake.made.size(), 1u);
    EXPECT_EQ(registry_dword("Claimed"), 0u) << "a claim writes no registry value";
}

// A machine store so large that reading the device settings takes the whole time-out: the
// claim ends at its time-out with the store as its reason, and the printer is not tried.
TEST_F(Lifecycle, AStoreReadThatUsesUpTheTimeOutIsTheClaimsReason) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    {
        // The slow store takes 6000 ms against a time-out of 5000, so the time is used up before a
        // driver can be made. The message must give the full 6000 ms: here the read runs to its
        // end and is judged afterwards, unlike in
        // AStoreTooSlowForTheTimeOutEndsTheClaimAtTheTimeOut.
        testing::SlowStore store(reg::store_file(reg::Root::LocalMachine), *clock, 6000);
        EXPECT_EQ(so->ClaimDevice(5000), OPOS_E_TIMEOUT);
    }
    EXPECT_EQ(fake.made.size(), 0u);
    EXPECT_NE(rtl::utf16_to_utf8(so->ErrorString)
                  .find("KorvelOmbrel_KEN: reading the device settings from the registry store " +
                        reg::store_file(reg::Root::LocalMachine) + " took 6000 ms"),
              std::string::npos)
        << rtl::utf16_to_utf8(so->ErrorString);
}

// Without a time-out the claim tells at once what it waits for: its first attempt ends within
// seconds however long the driver would wait, the later ones wait as long as the printer needs.
TEST_F(Lifecycle, AClaimWithoutTimeOutBoundsItsFirstAttemptOnly) {
    std::vector<rtl::WaitLimit> limits;
    // The fixture's own preparation is kept because the third driver needs it to answer normally.
    // The first two drivers refuse every command and note the wait limit in force at that moment,
    // so two entries in limits mean two failed attempts of one command each.
    const auto prepare = fake.prepare;
    fake.prepare = [&, prepare](FakeKenyaDriver& d) {
        if (limits.size() == 2) return prepare(d);
        d.handler = [&limits, &d](int32_t, const std::string&) {
            limits.push_back(d.wait_limit);
            return Reply{false, ""};
        };
    };
    ASSERT_EQ(open(), OPOS_SUCCESS);
    const uint64_t start = clock->now_ms();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(so->ClaimDevice(-1), OPOS_SUCCESS);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(limits.size(), 2u);
    ASSERT_TRUE(limits[0].has_value());
    // A wait limit is a point on the clock and not a duration, hence the subtraction of the start
    // time. An empty limit, as the second attempt has, means that the driver may wait without end.
    EXPECT_LE(*limits[0] - start, opos::kFirstAttemptOfAClaimWithoutTimeOutMs);
    EXPECT_FALSE(limits[1].has_value());
    EXPECT_NE(said.find("does not answer: check that the printer is switched on"), std::string::npos) << said;
    EXPECT_NE(said.find("; the claim has no time-out (-1) and waits until this is mended"), std::string::npos) << said;
}

// A store so large that it takes longer to read than the claim's time-out: the read stops at the
// time-out, and the claim answers there with the store as its reason.
TEST_F(Lifecycle, AStoreTooSlowForTheTimeOutEndsTheClaimAtTheTimeOut) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    const std::string store = reg::store_file(reg::Root::LocalMachine);
    // Appending keeps the device key that the fixture wrote, and the other devices only add bulk.
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the slow store takes over the file.
    std::ofstream(store, std::ios::app) << reg::test::other_devices(0, 2000);
    {
        testing::SlowStore paced(store, *clock, 500, testing::SlowStore::kBlock);
        EXPECT_EQ(so->ClaimDevice(5000), OPOS_E_TIMEOUT);
        paced.finish();
        // Fewer than half of the blocks sent proves that the read was broken off. A read that went
        // to its end and was then found too late would give the same result code.
        EXPECT_LT(paced.blocks_sent(), paced.blocks() / 2);
    }
    EXPECT_EQ(fake.made.size(), 0u);
    const std::string said = rtl::utf16_to_utf8(so->ErrorString);
    EXPECT_NE(said.find("KorvelOmbrel_KEN: reading the device settings from the registry store " + store + " took "),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("used up the claim's time-out"), std::string::npos) << said;
}

TEST_F(Lifecycle, APrinterThatDoesNotAnswerIsRetriedUntilTheTimeOut) {
    // Command 83 is the question a claim puts to the printer. Refusing it in prepare, and not on
    // one driver, makes every attempt fail, since each attempt makes a driver of its own.
    fake.prepare = [](FakeKenyaDriver& d) { d.answer(83, {false, ""}); };
    ASSERT_EQ(open(), OPOS_SUCCESS);
    const uint64_t start = clock->now_ms();
    EXPECT_EQ(so->ClaimDevice(1000), OPOS_E_TIMEOUT);
    EXPECT_GE(clock->now_ms() - start, 1000u);
    // 1000 ms at one attempt per 50 ms gives 20, so a failed attempt itself takes no time on the
    // test's clock.
    EXPECT_EQ(fake.made.size(), 20u) << "one attempt every 50 ms";
    EXPECT_EQ(fake.live, 0) << "no port stays open after a failed attempt";
}

// A port that waiting cannot mend (here a directory) answers at once; one that is missing or busy is
// tried to the deadline.
TEST_F(Lifecycle, APortThatWillNotOpenForGoodEndsTheClaimAtOnce) {
    // Both passes end in the same result code, so the difference has to show in the number of
    // attempts and in the time used. fake.made is emptied first because it would otherwise carry
    // the count of the first pass into the second.
    for (const bool for_good : {true, false}) {
        fake.made.clear();
        fake.prepare = [for_good](FakeKenyaDriver& d) {
            d.opens = false;
            // The failure comes from the real classification of errno values, so the test covers
            // which errors count as lasting: EISDIR ends the claim after one attempt, ENOENT is
            // tried 20 times.
            d.failure = serial::classify_open_error("/dev/ttyS2", for_good ? EISDIR : ENOENT);
        };
        ASSERT_EQ(open(), OPOS_SUCCESS);
        const uint64_t start = clock->now_ms();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(so->ClaimDevice(1000), OPOS_E_TIMEOUT);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  for_good ? "libkestova: KorvelOmbrel_KEN: /dev/ttyS2: a directory, not a serial port; choose the "
                             "printer's serial device\n"
                           : "libkestova: KorvelOmbrel_KEN: /dev/ttyS2: no such device; check that the printer is "
                             "connected and that this is its port\n")
            << "the reason once per claim, naming the device";
        EXPECT_EQ(so->ResultCode, OPOS_E_TIMEOUT);
        EXPECT_EQ(so->ResultCodeExtended, 0);
        EXPECT_EQ(fake.made.size(), for_good ? 1u : 20u) << for_good;
        // One comparison serves both passes: the lasting error must end before 1000 ms have gone
        // by, the other one must use them up.
        EXPECT_EQ(clock->now_ms() - start >= 1000u, !for_good);
        EXPECT_FALSE(so->Claimed);
    }
}

// One way to spoil the device key, with the answer the claim must give to it.
struct ConfigurationError {
    const char* name;
    std::function<void()> spoil;
    int32_t result;
    const char* unreadable;  // the value the claim names, or null

    // GoogleTest finds this function by the argument's type and prints the row's name with it;
    // without it, a failure would show the raw bytes of the struct.
    friend void PrintTo(const ConfigurationError& e, std::ostream* out) { *out << e.name; }
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one ServiceTest already has.
class ClaimConfiguration : public ServiceTest, public ::testing::WithParamInterface<ConfigurationError> {};

TEST_P(ClaimConfiguration, FailsAtOnce) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    // The key is spoiled after a successful open, so the failure also proves that these settings
    // are read at the claim and not kept from the open.
    GetParam().spoil();
    const uint64_t start = clock->now_ms();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(so->ClaimDevice(5000), GetParam().result);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(clock->now_ms(), start) << "no retries";
    EXPECT_EQ(fake.made.size(), 0u) << "no port touched";
    // Only rows whose value cannot be read name one. A missing value, one of the wrong type and a
    // port without a number are all reported as "has no value".
    if (GetParam().unreadable) {
        EXPECT_NE(said.find("libkestova: KorvelOmbrel_KEN: the device key HKEY_LOCAL_MACHINE\\" + std::string(kKey) +
                            " has no value \"" +
                            GetParam().unreadable + "\""),
                  std::string::npos)
            << said;
    }
}

// The results fall into two groups: a value that is readable but not supported, such as 14400
// baud, gives OPOS_E_ILLEGAL, while one that yields no usable setting gives OPOS_E_FAILURE.
const ConfigurationError kConfigurationErrors[] = {
    {"Lan", [] { dword("Communication Type", 2); }, OPOS_E_ILLEGAL, nullptr},
    {"UnsupportedBaudRate", [] { dword("Baudrate", 14400); }, OPOS_E_ILLEGAL, nullptr},
    {"MissingBaudRate", [] { reg::delete_value(reg::Root::LocalMachine, kKey, "Baudrate"); }, OPOS_E_FAILURE,
     "Baudrate"},
    {"BaudRateAsText", [] { text("Baudrate", "115200"); }, OPOS_E_FAILURE, "Baudrate"},
    {"PortWithoutDigits", [] { text("RS-232 Port", "COM:"); }, OPOS_E_FAILURE, "RS-232 Port"},
    {"MissingPort", [] { reg::delete_value(reg::Root::LocalMachine, kKey, "RS-232 Port"); }, OPOS_E_FAILURE,
     "RS-232 Port"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Kenya, ClaimConfiguration, ::testing::ValuesIn(kConfigurationErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, AClaimAfterAReleaseWorks) {
    ready();
    EXPECT_EQ(so->ReleaseDevice(), OPOS_SUCCESS);
    EXPECT_EQ(fake.live, 0) << "the adapter and its port are given up";
    EXPECT_EQ(registry_dword("Claimed"), 0u);
    EXPECT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS);
    EXPECT_EQ(fake.made.size(), 2u);
    // Property 3 switches DeviceEnabled. A release ends the enabled state as well, so the new
    // claim has to be followed by a new enable before a report can be printed. The setter's
    // outcome is read from ResultCode.
    so->SetPropertyNumber(3, 1);
    EXPECT_EQ(so->ResultCode, OPOS_SUCCESS);
    EXPECT_EQ(so->PrintXReport(), OPOS_SUCCESS);
}

TEST_F(Lifecycle, TheClaimIsExclusive) {
    ready();
    // The second object shares the fake but takes part in the claim on its own, which shows that
    // the claim belongs to one object and not to the whole process.
    TKENOmbrelSO other([this] { return fake.make(); });
    ASSERT_EQ(other.OpenService(u"FiscalPrinter", kDevice), OPOS_SUCCESS);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(other.ClaimDevice(200), OPOS_E_TIMEOUT) << "another object of this process";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "libkestova: KorvelOmbrel_KEN: claimed by process " + std::to_string(::getpid()) + " (" + this_program() +
                  "); this claim waits for it to be released until its time-out\n")
        << "once for the whole claim";
    // This object holds no claim itself, yet the answer is OPOS_E_CLAIMED and not
    // OPOS_E_NOTCLAIMED, because another object holds the device.
    EXPECT_EQ(other.ClearOutput(), OPOS_E_CLAIMED);
    ASSERT_EQ(so->ReleaseDevice(), OPOS_SUCCESS);
    EXPECT_EQ(other.ClaimDevice(200), OPOS_SUCCESS);
}

TEST_F(Lifecycle, ASecondProcessCannotClaim) {
    ready();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child builds its own adapter and service object and leaves the inherited ones alone. It
    // ends with _exit, which runs no destructors or exit handlers, so the copy of the parent's
    // claim is not released from here and the test program does not report twice. Its verdict
    // travels in the exit status, as a failed expectation in the child would not reach the parent.
    if (child == 0) {
        FakeAdapter own;
        TKENOmbrelSO second([&own] { return own.make(); });
        second.OpenService(u"FiscalPrinter", kDevice);
        ::_exit(second.ClaimDevice(200) == OPOS_E_TIMEOUT ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(Lifecycle, ReleaseAndCloseGiveEverythingBackWhenTheRegistryRefuses) {
    ready();
    const auto store = reg::store_file(reg::Root::LocalMachine);
    // A store that can only be read makes the registry write of the release fail, while the claim
    // before it and the settings stay readable.
    fs::permissions(store, fs::perms::owner_read);
    EXPECT_EQ(so->ReleaseDevice(), OPOS_E_ILLEGAL) << "the refused write is reported";
    EXPECT_FALSE(so->Claimed);
    EXPECT_EQ(fake.live, 0) << "the port is closed";
    EXPECT_FALSE(opos::ClaimLock::held_by_anyone("KorvelOmbrel_KEN"));
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS);
    fs::permissions(store, fs::perms::owner_read);
    // Close and ReleaseDevice report the same refused write differently: ReleaseDevice returns the
    // error, Close returns success and leaves the error in ResultCode.
    EXPECT_EQ(so->Close(), OPOS_SUCCESS);
    EXPECT_FALSE(so->bOpen);
    EXPECT_EQ(so->ResultCode, OPOS_E_ILLEGAL) << "the refused write is reported";
    EXPECT_EQ(fake.live, 0);
    EXPECT_FALSE(opos::ClaimLock::held_by_anyone("KorvelOmbrel_KEN"));
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Lifecycle, Enabling) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    so->SetPropertyNumber(3, 1);
    EXPECT_EQ(so->ResultCode, OPOS_E_NOTCLAIMED);
    ASSERT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS);
    so->SetPropertyNumber(3, 1);
    EXPECT_EQ(so->ResultCode, OPOS_SUCCESS);
    EXPECT_EQ(so->GetPropertyNumber(16020), FPTR_PS_MONITOR);
    EXPECT_EQ(so->GetPropertyNumber(16025), 1500);
    EXPECT_EQ(so->GetPropertyNumber(16001), 2);
    EXPECT_EQ(so->lOperatorNumber, 1);
    // Till 7 comes from the device key: AKeyWithoutOperatorIsEnabledWithTheFirstOperatorAndTill
    // removes "Last OPOSID" and gets till 1 instead.
    EXPECT_EQ(so->lOpPlace, 7);
    EXPECT_EQ(so->strOpPwd, u"0000");
    so->SetPropertyNumber(3, 0);
    EXPECT_FALSE(so->DeviceEnabled);
}

TEST_F(Lifecycle, AFailedPrinterReadLeavesTheDeviceDisabled) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    ASSERT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS);
    fp().answer(65, {false, ""});
    so->SetPropertyNumber(3, 1);
    EXPECT_FALSE(so->DeviceEnabled);
    EXPECT_EQ(so->ResultCode, OPOS_E_FAILURE);
    // Command 74 tells a refused command from a dead line. While it is answered, the failed read
    // of 65 gives OPOS_E_FAILURE; now that both fail, the same enable gives OPOS_E_OFFLINE.
    fp().answer(74, {false, ""});
    so->SetPropertyNumber(3, 1);
    EXPECT_EQ(so->ResultCode, OPOS_E_OFFLINE) << "a printer that does not answer at all";
}

// Another model's printer on the port answers the claim's question but takes no Kenya read (a
// syntax error): the enable says so, in ErrorString and in the log, and so for every failed read.
TEST_F(Lifecycle, AFailedEnableSaysWhichReadFailedAndWhatToCheck) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    ASSERT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS);
    // 0x81 is 0x80 with bit 0 set. This bit alone turns the OPOS_E_FAILURE of a plain failed read
    // into OPOS_E_ILLEGAL and the advice about another model.
    fp().answer(65, {false, "", {0x81, 0x80, 0x80, 0x80, 0x86, 0x92}});  // S0.0: syntax error
    ::testing::internal::CaptureStderr();
    so->SetPropertyNumber(3, 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(so->ResultCode, OPOS_E_ILLEGAL);
    EXPECT_FALSE(so->DeviceEnabled);
    const std::string why = rtl::utf16_to_utf8(so->ErrorString);
    EXPECT_EQ(why,
              "KorvelOmbrel_KEN: the device was not enabled: the printer on COM3 answered the read of the day's "
              "totals as no Kenya printer does: check that the printer on that port is the Kenya printer and not "
              "another model; then enable it again");
    EXPECT_EQ(said, "libkestova: " + why + "\n");

    // The day's totals must succeed now, or the enable would stop there again and never come to
    // the read of the open receipt, command 76.
    fp().answer(65, {true, "0,0,0,0,0,0"});
    fp().answer(74, {false, ""});
    fp().answer(76, {false, ""});
    so->SetPropertyNumber(3, 1);
    EXPECT_EQ(so->ResultCode, OPOS_E_OFFLINE);
    EXPECT_NE(rtl::utf16_to_utf8(so->ErrorString).find("stopped answering during the read of the open receipt"),
              std::string::npos)
        << rtl::utf16_to_utf8(so->ErrorString);
}

// A key that no SetPOSID has written yet works with operator 1 at till 1 until one does.
TEST_F(Lifecycle, AKeyWithoutOperatorIsEnabledWithTheFirstOperatorAndTill) {
    reg::delete_value(reg::Root::LocalMachine, kKey, "Last Operator");
    reg::delete_value(reg::Root::LocalMachine, kKey, "Last OPOSID");
    ASSERT_EQ(open(), OPOS_SUCCESS);
    ASSERT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS);
    so->SetPropertyNumber(3, 1);
    EXPECT_TRUE(so->DeviceEnabled);
    EXPECT_EQ(so->ResultCode, OPOS_SUCCESS);
    EXPECT_EQ(so->lOperatorNumber, 1);
    EXPECT_EQ(so->lOpPlace, 1);
    EXPECT_EQ(so->GetPropertyNumber(16036), 2) << "the steps after the operator ran";
    // The till comes first and the operator second: "12" ends up in "Last OPOSID" and "3" in "Last
    // Operator".
    EXPECT_EQ(so->SetPOSID(u"12", u"3"), OPOS_SUCCESS);
    EXPECT_EQ(registry_dword("Last Operator"), 3u);
    EXPECT_EQ(registry_dword("Last OPOSID"), 12u);
}

TEST_F(Lifecycle, ClearOutput) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    EXPECT_EQ(so->ClearOutput(), OPOS_E_NOTCLAIMED);
    // For an object without the claim, the registry value decides as well: 0 gives
    // OPOS_E_NOTCLAIMED, 1 gives OPOS_E_CLAIMED although nobody holds the device, and a missing
    // value gives OPOS_E_ILLEGAL.
    dword("Claimed", 1);
    EXPECT_EQ(so->ClearOutput(), OPOS_E_CLAIMED);
    reg::delete_value(reg::Root::LocalMachine, kKey, "Claimed");
    EXPECT_EQ(so->ClearOutput(), OPOS_E_ILLEGAL) << "no value to read";
    dword("Claimed", 0);
    ASSERT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS);
    EXPECT_EQ(so->ClearOutput(), OPOS_SUCCESS);
}

TEST_F(Lifecycle, CallbacksAndFreezeAnswerIllegal) {
    EXPECT_EQ(so->COFreezeEvents(true), OPOS_E_ILLEGAL) << "even closed";
    // The call before has left OPOS_E_ILLEGAL in ResultCode, so without this reset the next check
    // would pass even if SOCallback did nothing.
    so->ResultCode = 0;
    so->SOCallback();
    EXPECT_EQ(so->ResultCode, OPOS_E_ILLEGAL);
    so->ResultCode = 0;
    EXPECT_EQ(so->SOProcessID(), 0);
    EXPECT_EQ(so->ResultCode, OPOS_E_ILLEGAL);
}

using ResultCodes = ServiceTest;

// Each step removes one obstacle and meets the next: closed, not claimed, disabled. The last call
// shows that the guard comes before the answer of an unsupported method.
TEST_F(ResultCodes, TheGuardInOrder) {
    EXPECT_EQ(so->PrintXReport(), OPOS_E_CLOSED);
    ASSERT_EQ(open(), OPOS_SUCCESS);
    EXPECT_EQ(so->PrintXReport(), OPOS_E_NOTCLAIMED);
    ASSERT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS);
    EXPECT_EQ(so->notSupported(), OPOS_E_DISABLED) << "BeginRemoval on a disabled device";
    EXPECT_EQ(so->ResultCodeExtended, 0);
}

TEST_F(ResultCodes, ASensorAlarmKeepsTheCodeAskedForWithItsExtendedCode) {
    ready();
    // 0xA0 is 0x80 with bit 5 set, in the second status byte: the open cover. It is put both in
    // the driver's state and in every answer, so the alarm stands whichever of them is looked at,
    // while the commands themselves succeed.
    fp().status = {0x80, 0xA0, 0x80, 0x80, 0x86, 0x92};
    fp().handler = [](int32_t, const std::string&) { return Reply{true, "", {0x80, 0xA0, 0x80, 0x80, 0x86, 0x92}}; };
    EXPECT_EQ(so->PrintXReport(), OPOS_SUCCESS);
    EXPECT_EQ(so->ResultCode, OPOS_SUCCESS);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_COVER_OPEN);
    EXPECT_TRUE(so->CoverOpen);
}

TEST_F(ResultCodes, AdapterFailures) {
    ready();
    // Command 69 prints the report and keeps failing through the whole test; what changes is
    // whether 74 is answered and which status bits come with the refusal.
    fp().answer(69, {false, ""});
    EXPECT_EQ(so->PrintXReport(), OPOS_E_EXTENDED) << "a printer that answers, but not this command";
    EXPECT_EQ(so->ResultCodeExtended, 0);

    fp().answer(74, {false, ""});
    EXPECT_EQ(so->PrintXReport(), OPOS_E_OFFLINE);
    EXPECT_EQ(so->ResultCode, OPOS_E_OFFLINE);
    EXPECT_NE(so->ErrorString.find(u"the printer stopped answering"), std::u16string::npos)
        << "the program can read why";

    // The printer has to answer 74 again, or the result would stay OPOS_E_OFFLINE and the status
    // bits would not count. In the last byte, 0x93 is 0x92 with bit 0 set.
    fp().answer(74, {true, ""});
    fp().answer(69, {false, "", {0x80, 0x80, 0x80, 0x80, 0x86, 0x93}});
    EXPECT_EQ(so->PrintXReport(), OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_TECHNICAL_ASSISTANCE) << "S5.0: fiscal memory read-only";
    EXPECT_EQ(so->PrinterState, FPTR_PS_LOCKED);
    EXPECT_EQ(so->PrintXReport(), OPOS_E_EXTENDED) << "locked";
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_TECHNICAL_ASSISTANCE);
    // The call is refused and still has an effect: it takes PrinterState from locked back to
    // monitor.
    EXPECT_EQ(so->EndFiscalDocument(), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->PrinterState, FPTR_PS_MONITOR);
}

}  // namespace
}  // namespace korvel::kestova::test
