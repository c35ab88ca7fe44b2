#pragma once
// The device key of the Kenya printer on COM<com_port> at 115200 baud, with operator 1's
// password, as the tests that drive it over a pseudo-terminal write it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/opos/device_keys.h"
#include "platform/registry/registry.h"

namespace korvel::kestova::test {

inline void write_kenya_device_key(int com_port) {
    const std::string key = opos::device_key_path("KorvelOmbrel_KEN");
    for (const auto& [name, value] : {std::pair{"Communication Type", 1u}, std::pair{"Baudrate", 115200u},
                                      std::pair{"Printer IP Port", 9000u}})
        ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, key, name, value));
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, "RS-232 Port", "COM" + std::to_string(com_port) + ":"));
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, "Printer IP", "0.0.0.0"));
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, "Operator 1", "0000"));
}

}  // namespace korvel::kestova::test
