#pragma once
// Counts the connections that come to the session bus while it watches: the bus gives each new
// connection a unique name and tells its arrival to whoever listens for NameOwnerChanged.
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <cstddef>

namespace korvel::testing {

class BusConnectionWatch {
public:
    BusConnectionWatch() {
        EXPECT_GE(sd_bus_open_user(&bus_), 0);
        EXPECT_GE(sd_bus_match_signal(bus_, &slot_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                      "org.freedesktop.DBus", "NameOwnerChanged", &BusConnectionWatch::on_change, this),
                  0);
    }
    ~BusConnectionWatch() {
        sd_bus_slot_unref(slot_);
        sd_bus_flush_close_unref(bus_);
    }
    BusConnectionWatch(const BusConnectionWatch&) = delete;
    BusConnectionWatch& operator=(const BusConnectionWatch&) = delete;

    // The connections that came until now: the bus tells of them before it answers a question
    // asked now.
    size_t opened() {
        sd_bus_message* reply = nullptr;
        EXPECT_GE(sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "GetId", nullptr, &reply, ""),
                  0);
        sd_bus_message_unref(reply);
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
        return opened_;
    }

private:
    static int on_change(sd_bus_message* m, void* userdata, sd_bus_error*) {
        const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
        if (sd_bus_message_read(m, "sss", &name, &old_owner, &new_owner) >= 0 && name[0] == ':' && !*old_owner &&
            *new_owner)
            ++static_cast<BusConnectionWatch*>(userdata)->opened_;
        return 0;
    }
    sd_bus* bus_ = nullptr;
    sd_bus_slot* slot_ = nullptr;
    size_t opened_ = 0;
};

}  // namespace korvel::testing
