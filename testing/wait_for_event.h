#pragma once
// Waits for something that another thread or process brings about (a connection that the peer
// closed is seen as closed, a server has stopped): polls it until it holds, within a bound that
// only a broken test reaches.
#include <chrono>
#include <functional>
#include <thread>

namespace korvel::testing {

inline bool wait_for_event(const std::function<bool()>& event,
                           std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!event()) {
        if (std::chrono::steady_clock::now() > end) return event();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace korvel::testing
