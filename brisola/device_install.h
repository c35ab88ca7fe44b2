#pragma once
// A new device settings key, as an installation makes it: the service object's ProgID as the
// default value, the printer's connection, and the values the service objects need before the
// configurator has run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace korvel::brisola {

enum class InstallResult {
    Done,
    UnknownDevice,
    UnregisteredProgId,
    ForeignProgId,   // the ProgID's class is not the service object of that device
    NoLan,
    MalformedEntry,  // the device path's SERIALCOMM entry is no COM name
    NoFreePort,
    NoJournalFolder,  // the journal download is turned on for a key that names no folder for it
    StoreRefused,
};

// A value of the device key, or of its subkey `subkey` when that is not empty.
struct DeviceValue {
    std::string subkey;
    std::string name;
    reg::Value value;
};

// How the printer is reached; what is not given keeps the value the key has.
struct DeviceConnection {
    // Serial: a COM number, or a device path that the SERIALCOMM map gives a number.
    std::optional<int> com_number;
    std::optional<std::string> device;
    std::optional<uint32_t> baud_rate;
    // LAN: the printer's address as typed, and its TCP port.
    std::optional<std::string> host;
    std::optional<uint32_t> tcp_port;
    // The other values the configurator window sets (operator passwords, the Kenya journal
    // download, receipt messages), written with the key.
    std::vector<DeviceValue> values;
};

// The connection the key holds after add_device_key.
struct InstalledDevice {
    std::string key_name;  // spelled as the service objects expect it
    bool lan = false;      // "Communication Type" is LAN
    int com_number = 0;    // the serial port the key names, 0 when it names none
    bool mapped = false;   // the device path got a new SERIALCOMM entry
    std::vector<std::string> replaced;  // the entries of the key's number that the device path took over
    std::string entry;     // MalformedEntry: the entry's data
    std::string host;      // the LAN printer's address and port
    uint32_t tcp_port = 0;
    // Kenya key: whether its journal is downloaded before each Z report, and into which folder.
    bool journal_device = false;
    bool internal_zreport = false;
    std::string zreports_folder;
};

// The journal download writes each Z report's journal into the key's folder: turned on while the
// key names no folder, every Z report would fail. True for that setting, which is never stored.
bool journal_lacks_folder(bool internal_zreport, std::string_view zreports_folder);

// Creates the key of one of the four device names (any letter case) or gives an existing key
// the ProgID; values that are there already are kept unless the connection sets them. The
// ProgID must name the class of the device's service object, registered in HKEY_CLASSES_ROOT; a
// LAN connection is refused for a device whose service object takes none. A device path that no
// COM number opens gets the key's own number when the map gave that number to another device
// and no other key is on it (the device moved: the old entries go), else the lowest free one.
// The number is chosen and the key and the map are written in one locked change of the store.
// Turning the journal download on for a key that then names no journal folder is refused (its
// every Z report would fail), and nothing is written.
// Throws reg::StoreError for a store that cannot be read.
InstallResult add_device_key(std::string_view device_name, std::string_view prog_id,
                             const DeviceConnection& connection = {}, InstalledDevice* installed = nullptr,
                             const std::string& dev = "/dev");

}  // namespace korvel::brisola
