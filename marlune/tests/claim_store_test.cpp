// A claim in a machine store that has grown slow answers within its time-out and names the store,
// whichever of its store reads the store slows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/registry/registry.h"
#include "platform/registry/tests/other_devices.h"
#include "service_fixture.h"
#include "testing/slow_store.h"

namespace korvel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The printer's server fails the first attempt, and the store turns slow just then: the port map
// that the failed attempt is looked at by comes from it. The read stops at the claim's time-out,
// and the claim names the store rather than a printer that was never reached.
TEST_F(ServiceTest, APortMapReadAfterAFailedAttemptEndsTheClaimAtItsTimeOut) {
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    const std::string store = reg::store_file(reg::Root::LocalMachine);
    std::ofstream(store, std::ios::app) << reg::test::other_devices(0, 2000);
    printer->initFailures = 1;
    std::optional<SlowStore> slow;
    printer->afterInit = [&] {
        if (!slow) slow.emplace(store, *clock, 500, SlowStore::kBlock);
    };
    const uint64_t start = clock->now_ms();
    EXPECT_EQ(so.ClaimDevice(5000), 112);
    // The read stops at the first block past the time-out; the clock may be two blocks on by then,
    // as the pipe holds one block ahead of the reader and the store's writer waits with the next.
    EXPECT_LE(clock->now_ms() - start, 5000u + 2 * 500u);
    ASSERT_TRUE(slow);
    slow->finish();
    EXPECT_LT(slow->blocks_sent(), slow->blocks() / 2);
    const std::string said = rtl::utf16_to_utf8(so.ErrorString);
    EXPECT_THAT(said, HasSubstr("KorvelHarvinKL_BGR: reading the device settings from the registry store " + store +
                                " took "));
    EXPECT_THAT(said, HasSubstr("used up the claim's time-out"));
    EXPECT_THAT(said, Not(HasSubstr("switched on")));
    EXPECT_EQ(printer->count("initPrinter"), 1u);
    EXPECT_FALSE(so.Claimed);
}

}  // namespace
}  // namespace korvel::testing
