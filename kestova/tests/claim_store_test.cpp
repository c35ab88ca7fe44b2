// A claim in a machine store that has grown slow answers within its time-out and names the store,
// whichever of its store reads the store slows.
#include <fstream>
#include <optional>

#include "platform/registry/tests/other_devices.h"
#include "service_fixture.h"
#include "testing/slow_store.h"

namespace korvel::kestova::test {
namespace {

// The store turns slow once the device settings are read, as the printer's port is opened, and
// the printer does not answer: the port map that the failed attempt is told by comes from the slow
// store. The read stops at the claim's time-out, and the claim names the store.
TEST_F(ServiceTest, APortMapReadAfterAFailedAttemptEndsTheClaimAtItsTimeOut) {
    ASSERT_EQ(open(), OPOS_SUCCESS);
    const std::string store = reg::store_file(reg::Root::LocalMachine);
    std::ofstream(store, std::ios::app) << reg::test::other_devices(0, 2000);
    std::optional<testing::SlowStore> slow;
    fake.prepare = [&](FakeKenyaDriver& d) {
        d.answer(83, {false, ""});
        if (!slow) slow.emplace(store, *clock, 500, testing::SlowStore::kBlock);
    };
    const uint64_t start = clock->now_ms();
    EXPECT_EQ(so->ClaimDevice(5000), OPOS_E_TIMEOUT);
    // The read stops at the first block past the time-out; the clock may be two blocks on by then,
    // as the pipe holds one block ahead of the reader and the store's writer waits with the next.
    EXPECT_LE(clock->now_ms() - start, 5000u + 2 * 500u);
    ASSERT_TRUE(slow);
    slow->finish();
    EXPECT_LT(slow->blocks_sent(), slow->blocks() / 2);
    const std::string said = rtl::utf16_to_utf8(so->ErrorString);
    EXPECT_NE(said.find("KorvelOmbrel_KEN: reading the device settings from the registry store " + store + " took "),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("switched on"), std::string::npos) << said;
    EXPECT_EQ(fake.made.size(), 1u);
}

}  // namespace
}  // namespace korvel::kestova::test
