#pragma once
// The SERIALCOMM entries that the shell commands take away: the entries of a key's own COM
// number when its device moved, and a stale entry that no key uses any more. Each reads the
// machine store through the transaction that changes it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace korvel::brisola {

// n of a COM name or of one with a colon after it ("COM3:"), n from 1 to 255.
std::optional<int> com_number_of(std::string_view text);

// The device paths that the map gives COM number n.
std::vector<std::string> entries_of(const reg::Hive& machine, int com_number);

// The device keys whose "RS-232 Port" is COM n, without the key `except` (any letter case).
std::vector<std::string> keys_on_port(const reg::Hive& machine, int com_number, std::string_view except = {});

enum class RemovePortResult { Removed, NoEntry, InUse, StoreRefused };

struct RemovedPort {
    int com_number = 0;             // the number the entry gave the device
    std::vector<std::string> keys;  // for InUse: the device keys on that number
};

// Removes the entry named `device` from the map, unless a device key is on its COM number, in
// one locked change of the store. Throws reg::StoreError for a store that cannot be read.
RemovePortResult remove_port_entry(const std::string& device, RemovedPort* removed = nullptr);

}  // namespace korvel::brisola
