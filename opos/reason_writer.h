#pragma once
// The reasons a service object gives for a refusal or a failure (the device, the port, what to
// do), written for the person who sets the machine up by one policy for both objects: to the
// object's own log file when it keeps one, and to the program through its log handler or, when
// it asks by KORVEL_OPOS_STDERR=1, its standard error (platform/opos/reason_log.h).
#include <string>
#include <string_view>

namespace korvel::opos {

class ReasonWriter {
public:
    // The object's own log: a reason becomes one line of it.
    using OwnLog = void (*)(const std::string& reason);

    constexpr explicit ReasonWriter(std::string_view source, OwnLog own_log = nullptr) :
        source_(source), own_log_(own_log) {}

    void operator()(std::string_view reason) const;

private:
    std::string_view source_;
    OwnLog own_log_;
};

}  // namespace korvel::opos
