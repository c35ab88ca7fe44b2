#include <gtest/gtest.h>

#include "platform/rtl/clock.h"
#include "platform/rtl/events.h"

namespace korvel::rtl {
namespace {

TEST(VirtualClock, MovesOnlyWhenSleptOnOrAdvanced) {
    const uint64_t before = clock().now_ms();
    {
        ScopedVirtualClock vc;
        const uint32_t start = GetTickCount();
        Sleep(120000);  // two minutes, at once
        EXPECT_EQ(GetTickCount() - start, 120000u);
        vc->advance(5);
        EXPECT_EQ(clock().now_ms(), 1000u + 120005u);
    }
    // The system clock is back and monotonic.
    EXPECT_GE(clock().now_ms(), before);
    EXPECT_LT(clock().now_ms() - before, 60000u);
}

TEST(VirtualClock, TickCountWrapsAt32Bits) {
    ScopedVirtualClock vc;
    vc->advance(0xFFFFFFFFull - 1000);  // now 2^32 - 1
    const uint32_t start = GetTickCount();
    Sleep(10);
    EXPECT_EQ(GetTickCount(), 9u);
    EXPECT_EQ(static_cast<uint32_t>(GetTickCount() - start), 10u);
}

TEST(MessagePump, RunsTheInstalledPumpOnly) {
    process_messages();  // nothing installed: nothing happens
    int runs = 0;
    set_message_pump([&] { ++runs; });
    process_messages();
    process_messages();
    set_message_pump({});
    process_messages();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace korvel::rtl
