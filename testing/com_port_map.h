#pragma once
// Points COM n of the machine's serial port map at a simulator's terminal, and at nothing else: the
// terminal of an earlier simulator, since gone and perhaps now another program's, would otherwise
// be found first.
#include <string>
#include <string_view>

#include "platform/registry/registry.h"

namespace korvel::testing {

inline bool map_com_port(int n, const std::string& device) {
    constexpr std::string_view kMap = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
    const std::string com = "COM" + std::to_string(n);
    for (const std::string& earlier : reg::value_names(reg::Root::LocalMachine, kMap))
        if (reg::read_string(reg::Root::LocalMachine, kMap, earlier) == com)
            reg::delete_value(reg::Root::LocalMachine, kMap, earlier);
    return reg::write_string(reg::Root::LocalMachine, kMap, device, com);
}

}  // namespace korvel::testing
