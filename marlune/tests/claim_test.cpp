// ClaimDevice is exclusive across processes and objects: a claim held elsewhere is waited for
// until the time-out, and it goes with ReleaseDevice, Close and the end of its process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "opos/claim_lock.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/other_devices.h"
#include "service_fixture.h"
#include "testing/claim_holder.h"
#include "testing/slow_store.h"

namespace korvel::testing {
namespace {

using namespace marlune;

// The name the kernel gives this program's processes (and so the holder's, a fork of it).
std::string this_program() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// A virtual clock that lets the holder go at its n-th sleep.
class ReleasingClock : public rtl::VirtualClock {
public:
    ReleasingClock(ClaimHolder& holder, int at) : holder_(holder), at_(at) {}
    void sleep_ms(uint32_t ms) override {
        VirtualClock::sleep_ms(ms);
        if (++sleeps == at_) holder_.let_go();
    }
    int sleeps = 0;

private:
    ClaimHolder& holder_;
    int at_;
};

TEST_F(ServiceTest, ATimeOutThatIsNoTimeOutIsRefusedWithItsReason) {
    for (const char16_t* device : {kBulgaria, kTanzania}) {
        ASSERT_EQ(so.OpenService(u"", device), 0);
        for (int32_t timeout : {0, -2}) {
            EXPECT_EQ(so.ClaimDevice(timeout), 106);
            const std::string said = rtl::utf16_to_utf8(so.ErrorString);
            EXPECT_THAT(said, ::testing::HasSubstr(rtl::utf16_to_utf8(device) + ": ClaimDevice was given the time-out " +
                                                   std::to_string(timeout)));
            EXPECT_THAT(said, ::testing::HasSubstr("or -1 to wait until it answers"));
        }
    }
    EXPECT_EQ(printer->count("initPrinter"), 0u);
}

// A machine store so large that reading the device settings takes the whole time-out: the
// claim ends at its time-out with the store as its reason, and never blames the printer.
TEST_F(ServiceTest, AStoreReadThatUsesUpTheTimeOutIsTheClaimsReason) {
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    printer->results["initPrinter"] = -2;
    const auto bytes = std::filesystem::file_size(reg::store_file(reg::Root::LocalMachine));
    {
        SlowStore store(reg::store_file(reg::Root::LocalMachine), *clock, 6000);
        EXPECT_EQ(so.ClaimDevice(5000), 112);
    }
    EXPECT_EQ(printer->count("initPrinter"), 0u);
    EXPECT_THAT(rtl::utf16_to_utf8(so.ErrorString),
                ::testing::HasSubstr("KorvelHarvinKL_BGR: reading the device settings from the registry store " +
                                     reg::store_file(reg::Root::LocalMachine) + " took 6000 ms"));
    EXPECT_THAT(rtl::utf16_to_utf8(so.ErrorString),
                ::testing::HasSubstr("used up the claim's time-out (a file of " + std::to_string(bytes) + " bytes"));
    EXPECT_FALSE(so.Claimed);
    EXPECT_FALSE(opos::ClaimLock::held_by_anyone("KorvelHarvinKL_BGR"));
}

// A store so large that it takes longer to read than the claim's time-out: the read stops at the
// time-out, and the claim answers there with the store as its reason, never blaming the printer.
TEST_F(ServiceTest, AStoreTooSlowForTheTimeOutEndsTheClaimAtTheTimeOut) {
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    const std::string store = reg::store_file(reg::Root::LocalMachine);
    std::ofstream(store, std::ios::app) << reg::test::other_devices(0, 2000);
    {
        SlowStore paced(store, *clock, 500, SlowStore::kBlock);
        EXPECT_EQ(so.ClaimDevice(5000), 112);
        paced.finish();
        EXPECT_LT(paced.blocks_sent(), paced.blocks() / 2);
    }
    EXPECT_EQ(printer->count("initPrinter"), 0u);
    const std::string said = rtl::utf16_to_utf8(so.ErrorString);
    EXPECT_THAT(said, ::testing::HasSubstr("KorvelHarvinKL_BGR: reading the device settings from the registry store " +
                                           store + " took "));
    EXPECT_THAT(said, ::testing::HasSubstr("used up the claim's time-out"));
    EXPECT_THAT(said, ::testing::Not(::testing::HasSubstr("switched on")));
    EXPECT_FALSE(so.Claimed);
}

TEST_F(ServiceTest, AClaimOfAnotherProcessIsWaitedForUntilTheTimeout) {
    ClaimHolder holder("KorvelHarvinKL_BGR");
    ASSERT_TRUE(holder.held());
    reg::write_dword(reg::Root::LocalMachine, device_key(kBulgaria), "Claimed", 0);
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(so.ClaimDevice(500), 112);
    // Said once for the whole claim, with the holder as the kernel knows it (a fork of this program).
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::MatchesRegex("libmarlune: KorvelHarvinKL_BGR: claimed by process [0-9]+ \\(" +
                                        this_program() +
                                        "\\); this claim waits for it to be released until its time-out\n"));
    EXPECT_FALSE(so.Claimed);
    EXPECT_EQ(printer->count("initPrinter"), 0u) << "the printer is not touched while another holds it";
    EXPECT_EQ(so.ClearOutput(), 102);

    // Without a time-out the claim waits for the holder, and says so once.
    ReleasingClock releasing(holder, 3);
    rtl::set_clock(&releasing);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(so.ClaimDevice(-1), 0);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::MatchesRegex("libmarlune: KorvelHarvinKL_BGR: claimed by process [0-9]+ \\(" +
                                        this_program() +
                                        "\\); this claim waits for it to be released \\(it has no time-out\\)\n"));
    rtl::set_clock(&*clock);
    EXPECT_EQ(releasing.sleeps, 3);
    EXPECT_TRUE(so.Claimed);
}

TEST_F(ServiceTest, AClaimEndsWithItsProcess) {
    ClaimHolder holder("KorvelHarvin_TZA");
    ASSERT_TRUE(holder.held());
    ASSERT_EQ(so.OpenService(u"", kTanzania), 0);
    ASSERT_EQ(so.ClaimDevice(100), 112);
    holder.die();
    EXPECT_EQ(so.ClaimDevice(100), 0);
}

TEST_F(ServiceTest, AClaimHeldHereKeepsOtherProcessesOutUntilReleaseOrClose) {
    enable();
    {
        ClaimHolder holder("KorvelHarvinKL_BGR");
        EXPECT_FALSE(holder.held());
    }
    ASSERT_EQ(so.ReleaseDevice(), 0);
    {
        ClaimHolder holder("KorvelHarvinKL_BGR");
        EXPECT_TRUE(holder.held());
    }
    ASSERT_EQ(so.ClaimDevice(100), 0);
    ASSERT_EQ(so.Close(), 0);
    ClaimHolder holder("KorvelHarvinKL_BGR");
    EXPECT_TRUE(holder.held());
}

TEST_F(ServiceTest, TwoObjectsOfOneProcessExcludeEachOther) {
    enable();
    CFiscalPrinters other(factory());
    ASSERT_EQ(other.OpenService(u"", kBulgaria), 0);
    EXPECT_EQ(other.ClaimDevice(200), 112);
    ASSERT_EQ(so.ReleaseDevice(), 0);
    EXPECT_EQ(other.ClaimDevice(200), 0);

    CFiscalPrinters third(factory());
    ASSERT_EQ(third.OpenService(u"", kTanzania), 0);
    EXPECT_EQ(third.ClaimDevice(200), 0) << "each device name has a claim of its own";
}

}  // namespace
}  // namespace korvel::testing
