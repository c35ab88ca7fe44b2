#pragma once
// The serial ports of the computer for the configurator's port list. A port is listed by its COM
// number (the number that the device key stores and the service objects open): every "COMn" of
// the SERIALCOMM map and of the tty devices that platform/serial numbers, n from 1 to 255, each
// with the device it opens and the device's /dev/serial/by-id name. USB and ACM devices that no
// COM number reaches are listed after them, without a number. The window's list and the lines of
// brisola --list-ports open a port, briefly, to mark one that this account cannot open.
#include <string>
#include <string_view>
#include <vector>

namespace korvel::brisola {

struct PortEntry {
    int number = 0;      // 0: a device without a COM number
    std::string device;  // the device path
    std::string by_id;   // its name under /dev/serial/by-id, empty when it has none
    bool number_unknown = false;  // the map could not be read, so its number (if any) is not known
};

// Throws std::runtime_error "Exception in method "Get_COM_EX":" and the cause when the map
// cannot be read. `dev` is the folder of the USB and ACM devices and of serial/by-id.
std::vector<PortEntry> Get_COM_EX(const std::string& dev = "/dev");

// The list the window offers: the entries of Get_COM_EX; when they hold no COM number, also
// after a failure, the fixed entries COM 1 to COM 28 (without devices) come first.
std::vector<PortEntry> window_port_list(const std::string& dev = "/dev");
std::vector<PortEntry> with_fixed_ports(std::vector<PortEntry> found);

// Every tty serial device of `dev` (ttyS, ttyUSB, ttyACM), with its by-id name, for a list that
// cannot read the map: numbers unknown.
std::vector<PortEntry> serial_devices(const std::string& dev = "/dev");

// "COM 3"
std::string port_entry_text(int number);

// What the list shows beside an entry: the device, its by-id name, and for a device without a
// COM number how it gets one.
std::string port_device_text(const PortEntry& entry);

// Why this account cannot open the device now, as the list marks it: "no access: group dialout"
// (or the device's owner, group and mode when no group grants access), "in use", "not present"
// (a map entry whose device is gone); empty when it can, and for a device that is no terminal.
std::string port_access_mark(const std::string& device);

// One line of brisola --list-ports: the entry, padded to eight characters, the device text and
// the access mark.
std::string port_list_line(const PortEntry& entry);

// The decimal digits of a text, in order ("COM12:" gives "12").
std::string decimal_digits(std::string_view text);

}  // namespace korvel::brisola
