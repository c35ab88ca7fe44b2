/*
 * Checks the virtual clock, the message pump and the stop flag. Pump and flag are each tried from
 * a second thread as well, which is joined before the result is read, so the plain local variables
 * need no lock.
 */
#include <gtest/gtest.h>

#include "platform/rtl/clock.h"
#include "platform/rtl/events.h"
#include "platform/rtl/stop.h"

#include <thread>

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
        // The virtual clock starts at 1000 ms; the sleep and the advance add 120005.
        EXPECT_EQ(clock().now_ms(), 1000u + 120005u);
    }
    // The system clock is back and monotonic.
    EXPECT_GE(clock().now_ms(), before);
    // The bound is below the two virtual minutes, so virtual time leaking into the system clock
    // would show.
    EXPECT_LT(clock().now_ms() - before, 60000u);
}

TEST(VirtualClock, TickCountWrapsAt32Bits) {
    ScopedVirtualClock vc;
    vc->advance(0xFFFFFFFFull - 1000);  // now 2^32 - 1
    const uint32_t start = GetTickCount();
    // From 2^32 - 1 ten more milliseconds reach 2^32 + 9, which the 32-bit count shows as 9; the
    // unsigned difference is still 10.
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

TEST(MessagePump, RunsOnlyOnTheThreadThatInstalledIt) {
    int runs = 0;
    set_message_pump([&] { ++runs; });
    std::thread([] { process_messages(); }).join();
    process_messages();
    set_message_pump({});
    EXPECT_EQ(runs, 1);
}

TEST(StopFlag, SeenOnlyByTheThreadThatInstalledIt) {
    StopFlag flag;
    EXPECT_FALSE(stop_requested());
    {
        ScopedStopFlag installed(flag);
        EXPECT_FALSE(stop_requested());
        bool seen_elsewhere = true;
        std::thread([&] {
            flag.request();
            seen_elsewhere = stop_requested();
        }).join();
        EXPECT_FALSE(seen_elsewhere);
        EXPECT_TRUE(stop_requested());
        flag.reset();
        EXPECT_FALSE(stop_requested());
        // Raised again, so that the false after the scope proves the flag was uninstalled and not
        // merely lowered.
        flag.request();
    }
    EXPECT_FALSE(stop_requested());
}

}  // namespace
}  // namespace korvel::rtl
