/*
 * Runs one brisola command and reports its outcome as text and an exit code. run_shell_command
 * finds the command in a table by its first argument, checks how many arguments follow and calls
 * its function, turning store exceptions into messages. The longest path is --add-device: its
 * options are gathered into one DeviceConnection, which add_device_key applies, and the
 * InstalledDevice it fills supplies the closing line. main asks writes_store and root_refusal
 * first, to decide whether root may go on at all.
 */
#include "brisola/shell_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>

#include "brisola/KStrParser.h"
#include "brisola/baud_rates.h"
#include "brisola/device_install.h"
#include "brisola/known_devices.h"
#include "brisola/port_entries.h"
#include "brisola/serial_map.h"
#include "brisola/tcp_port.h"
#include "platform/com/hresult_text.h"
#include "platform/com/inproc_loader.h"
#include "opos/device_settings.h"
#include "opos/journal_folder.h"
#include "platform/registry/registry.h"
#include "platform/rtl/accounts.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/serial/com_name.h"
#include "platform/serial/serial_port.h"

namespace korvel::brisola {

namespace {

namespace fs = std::filesystem;

// The exit codes of the commands: kWrongUse tells the caller that the arguments have to change,
// kFailed that the request was understood but could not be carried out.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongUse = 2;

constexpr std::string_view kUsage =
    "usage: brisola                       the configurator window (needs a desktop)\n"
    "       brisola --register LIBRARY    register an OPOS service object (libmarlune.so, libkestova.so)\n"
    "       brisola --unregister LIBRARY  remove its registration\n"
    "       brisola --add-device NAME PROGID [--port COMn|DEVICE] [--baud N] [--lan HOST:PORT]\n"
    "                          [--password N TEXT]... [--message TYPE TEXT]...\n"
    "                          [--internal-zreport on|off] [--zreports-folder FOLDER]\n"
    "                                     create the device key NAME served by the class PROGID, or\n"
    "                                     set the values of an existing one, as the window does;\n"
    "                                     --port DEVICE (/dev/ttyUSB0) gives the device a COM number\n"
    "                                     in HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM;\n"
    "                                     --password N TEXT: the password of operator N (1 to 16);\n"
    "                                     --message TYPE TEXT: the receipt message TYPE (\"Cash\", ...)\n"
    "                                     KorvelOmbrel_KEN only: --internal-zreport on downloads and\n"
    "                                     erases the journal before each Z report (internalZReport),\n"
    "                                     into the folder --zreports-folder (ZReportsFolder, absolute)\n"
    "       brisola --remove-port DEVICE  remove the SERIALCOMM entry of DEVICE (one that no device key uses)\n"
    "       brisola --list-ports          the serial ports the window offers\n"
    "       brisola --help                this text\n"
    "NAME is KorvelHarvinKL_BGR, KorvelHarvin_TZA, KorvelHarvin_ZWE or KorvelOmbrel_KEN.\n"
    "KORVEL_REGISTRY_DIR=FOLDER keeps the registry store (HKLM.reg, HKCU.reg) in FOLDER.\n";

std::string machine_store() { return reg::store_file(reg::Root::LocalMachine); }

// The machine store refused, with `detail`; and the fix when the account's new group is not active yet.
std::string store_failure(std::string_view what, const std::string& detail = {}) {
    // `what` completes "cannot be", as "read" or "written" does. `detail` is appended as it
    // stands, so a caller brings its own leading space.
    std::string text = "the machine registry store " + machine_store() + " cannot be " + std::string(what) + detail;
    if (const auto advice = reg::access_advice(reg::Root::LocalMachine)) text += "; " + *advice;
    return text;
}

// Why a registration entry failed, for the HRESULTs that this layer gives.
std::string registration_failure(com::HRESULT hr) {
    // The HRESULT is kept in every sentence, because several codes share one text and the last
    // sentence covers all codes not tested here.
    const std::string code = " (" + com::describe_hresult(hr) + ")";
    if (hr == com::CO_E_DLLNOTFOUND) return "the library does not load" + code;
    if (hr == com::CO_E_ERRORINDLL) return "the library is not an in-process server (no registration entry)" + code;
    if (hr == com::E_ACCESSDENIED || hr == com::E_DISK_FULL || hr == com::STG_E_WRITEFAULT)
        return store_failure("written", code);
    if (hr == com::SELFREG_E_CLASS) return store_failure("read", code);
    return "the library's registration failed" + code;
}

std::string install_failure(InstallResult result, const KnownDevice* device, const std::string& prog_id,
                            const DeviceConnection& connection, const InstalledDevice& installed) {
    switch (result) {
    case InstallResult::Done:
        // Done leaves the switch for the empty text at the end. There is no default case, so a
        // result added to the enum without a sentence of its own would also come out empty.
        break;
    case InstallResult::UnknownDevice:
        return "not a device name of the service objects (KorvelHarvinKL_BGR, KorvelHarvin_TZA, "
               "KorvelHarvin_ZWE, KorvelOmbrel_KEN)";
    case InstallResult::UnregisteredProgId:
        return "no class is registered under that ProgID (register its library first)";
    case InstallResult::ForeignProgId: {
        // This case reads `device`, so it must not be null here; a null device is acceptable only
        // with the results that do not look at it, such as UnknownDevice.
        const ServiceClass& served = device->service();
        return "the class of " + prog_id + " does not serve " + key_name(*device) +
               ", whose service object is registered as " + prog_ids(served) + " (" +
               std::string(served.library) + ")";
    }
    case InstallResult::MalformedEntry:
        return "the " + std::string(kSerialMapKey) + " entry " + connection.device.value_or("") + " is \"" +
               installed.entry + "\": " + serial::not_a_com_name(installed.entry) + "; remove it (brisola --remove-port " +
               connection.device.value_or("") + ") and try again";
    case InstallResult::NoLan:
        return "its service object takes no LAN connection (the window offers it RS-232 only): give --port";
    case InstallResult::NoFreePort:
        return "every COM number from 1 to 255 is taken";
    case InstallResult::NoJournalFolder:
        return "--internal-zreport on needs a folder for the journals, and the key names none: give "
               "--zreports-folder FOLDER (absolute) with it; nothing changed";
    case InstallResult::StoreRefused:
        return store_failure("written");
    }
    return {};
}

// A library that is not where it was named: the build puts the service objects into a module
// folder beside their sources' build folder.
std::string missing_library(const std::string& library) {
    const std::string text = "brisola: " + library + ": no such file";
    const fs::path given(library);
    // For build/libmarlune.so the place looked at is build/module/libmarlune.so. The hint is given
    // only when a regular file is there.
    const fs::path built = given.parent_path() / "module" / given.filename();
    std::error_code ec;
    return fs::is_regular_file(built, ec) ? text + " (the built library is " + built.string() + ")" : text;
}

// The library by its full path, so that dlopen takes that file and no other on its search path.
int run_registration(const std::string& library, bool install, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    const fs::path path = fs::canonical(library, ec);
    // canonical already fails for a missing path, but it accepts a folder, which the second test
    // turns away.
    if (ec || !fs::is_regular_file(path, ec)) {
        err << missing_library(library) << "\n";
        return kFailed;
    }
    const com::HRESULT hr = com::run_inproc_registration(path.string(), install);
    if (com::FAILED(hr)) {
        err << "brisola: " << path.string() << ": " << registration_failure(hr) << "\n";
        return kFailed;
    }
    out << (install ? "registered " : "unregistered ") << path.string() << "\n";
    return kDone;
}

// Sets the text only, so the type stays the one that a new reg::Value starts with.
reg::Value text_value(std::string text) {
    reg::Value v;
    v.text = std::move(text);
    return v;
}

// Declared ahead of its definition because take_value hands it the options that it does not handle
// itself.
bool take_option(const std::string& option, const std::string& v, DeviceConnection& c, std::string& why);

// How many values an option of --add-device takes.
size_t values_of(const std::string& option) { return option == "--password" || option == "--message" ? 2 : 1; }

// The options of --add-device that set a value the window sets; false (with the reason) for a
// value it does not take. The journal folder is kept apart: it is made before the key is written.
bool take_value(const std::string& option, const std::vector<std::string>& v, DeviceConnection& c,
                std::optional<std::string>& folder, std::string& why) {
    namespace value = opos::device_value;
    if (option == "--password") {
        // Text that is no number is refused together with numbers out of range, so
        // operator_password only gets 1 to kOperatorCount.
        const auto n = rtl::str_to_int(v[0]);
        if (!n || *n < 1 || *n > value::kOperatorCount) {
            why = "--password takes an operator number from 1 to " + std::to_string(value::kOperatorCount) +
                  ", not " + v[0];
            return false;
        }
        c.values.push_back({{}, value::operator_password(*n), text_value(v[1])});
        return true;
    }
    if (option == "--message") {
        // The type is compared letter for letter, since it becomes the name of the stored value:
        // "cash" is refused where "Cash" is accepted.
        if (std::find(opos::kMessageTypeNames.begin(), opos::kMessageTypeNames.end(), v[0]) ==
            opos::kMessageTypeNames.end()) {
            why = "--message takes one of the window's message types (\"Cash\", \"Change\", ...), not \"" + v[0] + "\"";
            return false;
        }
        // The limit counts UTF-16 units, not bytes, hence the way through UTF-16 and back. A
        // longer text is cut without a message.
        const std::u16string text = rtl::utf8_to_utf16(v[1]);
        size_t units = std::min(text.size(), opos::kMessageTextUnits);
        // A high surrogate at the end of the cut has lost its other half, so it is dropped too.
        // With a limit of 10 and a character that takes the tenth and eleventh units, units goes
        // from 10 to 9. An uncut text is left alone.
        if (units > 0 && units < text.size() && text[units - 1] >= 0xD800 && text[units - 1] < 0xDC00) --units;
        c.values.push_back({"RecMsgs", v[0], text_value(rtl::utf16_to_utf8(text.substr(0, units)))});
        return true;
    }
    if (option == "--internal-zreport") {
        if (v[0] != "on" && v[0] != "off") {
            why = "--internal-zreport takes on or off, not " + v[0];
            return false;
        }
        // Kept as a number, 1 or 0. "off" is passed on as a value too and not just left out, so
        // that it can switch off a download that an existing key has on.
        reg::Value on;
        on.type = reg::ValueType::DWord;
        on.dword = v[0] == "on" ? 1 : 0;
        c.values.push_back({{}, std::string(value::kInternalZReport), on});
        return true;
    }
    if (option == "--zreports-folder") {
        // Only spaces are trimmed: " /var/z " becomes "/var/z". A text of nothing but spaces finds
        // no first character and becomes empty, which the test for a leading slash then refuses.
        const size_t from = v[0].find_first_not_of(' '), to = v[0].find_last_not_of(' ');
        folder = from == std::string::npos ? std::string() : v[0].substr(from, to - from + 1);
        if (!folder->starts_with("/")) {
            why = "--zreports-folder takes an absolute folder (the service object runs elsewhere), not \"" + v[0] + "\"";
            return false;
        }
        c.values.push_back({{}, std::string(value::kZReportsFolder), text_value(*folder)});
        return true;
    }
    // Whatever is left goes on as a connection option. An unknown name is refused there, so this
    // function needs no error of its own for it.
    return take_option(option, v[0], c, why);
}

// One connection option of --add-device and its value; false (with the reason) for a value it does not take.
bool take_option(const std::string& option, const std::string& v, DeviceConnection& c, std::string& why) {
    if (option == "--port") {
        // The path becomes a value name of the map: one line of plain characters.
        const bool plain = std::none_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        // A path is told from a COM name by its leading slash. The test for control characters
        // compares unsigned values, because a plain char may be signed and the bytes of a UTF-8
        // name would then be negative and count as below 0x20.
        if (v.starts_with("/") && plain) {
            c.device = v;
            return true;
        }
        const auto n = com_number_of(v);
        if (!n) {
            why = "--port takes COM1 to COM255 or a device path such as /dev/ttyUSB0, not " + v;
            return false;
        }
        c.com_number = *n;
        return true;
    }
    if (option == "--baud") {
        // The text has to equal an entry of the list, so "09600" does not pass for "9600". That
        // match is also why the result of str_to_int is used without a test.
        if (std::find(kBaudRates.begin(), kBaudRates.end(), v) != kBaudRates.end()) {
            c.baud_rate = static_cast<uint32_t>(*rtl::str_to_int(v));
            return true;
        }
        why = "--baud takes one of";
        for (const std::string_view rate : kBaudRates) why += " " + std::string(rate);
        why += ", not " + v;
        return false;
    }
    if (option == "--lan") {
        // The last colon divides host and port, so an IPv6 address keeps its own: "[::1]:9100"
        // gives "[::1]" and 9100, and the brackets are then taken off. Without a colon both parts
        // stay empty and the value is refused.
        const size_t colon = v.rfind(':');
        std::string host = colon == std::string::npos ? std::string() : v.substr(0, colon);
        if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
        const auto port = colon == std::string::npos ? std::nullopt : tcp_port_number(v.substr(colon + 1));
        if (host.empty() || !port) {
            why = "--lan takes HOST:PORT, such as 192.168.1.20:9100, not " + v;
            return false;
        }
        c.host = host;
        c.tcp_port = *port;
        return true;
    }
    why = "unknown option " + option;
    return false;
}

// What the key now holds of the Kenya journal download, which a till reads at its next Z report.
std::string journal_text(const InstalledDevice& d) {
    // Devices without the journal download add nothing to the line.
    if (!d.journal_device) return {};
    std::string text = "; journal download before each Z report ";
    text += d.internal_zreport ? "on, into " + d.zreports_folder : "off";
    // A folder is named even while the download is off, because the key still holds it and would
    // use it once the download is switched on.
    if (!d.internal_zreport && !d.zreports_folder.empty()) text += " (folder " + d.zreports_folder + ")";
    return text;
}

std::string connection_text(const InstalledDevice& d, const std::string& device, const std::string& prog_id) {
    std::string text = "device " + d.key_name + " served by " + prog_id;
    if (d.lan) return text + " on LAN " + d.host + ":" + std::to_string(d.tcp_port) + journal_text(d);
    // A COM number of 0 means that the key has no port. That is still a success, since the port
    // can be given by a later --add-device.
    if (d.com_number == 0) return text + ", no serial port yet (give --port or --lan before a claim)" + journal_text(d);
    text += " on COM" + std::to_string(d.com_number);
    // With a path the result reads like "on COM5 (now mapped to /dev/ttyUSB0, in place of
    // /dev/ttyUSB1)". Without one there are no brackets, and the replaced entries follow the
    // number directly.
    if (!device.empty()) text += std::string(d.mapped ? " (now mapped to " : " (") + device;
    for (const std::string& old : d.replaced) text += ", in place of " + old;
    if (!device.empty()) text += ")";
    return text + journal_text(d);
}

// A COM number that opens no device now is taken (an adapter may be plugged in later), with a word.
void note_missing_device(int com_number, std::ostream& err) {
    // The path is asked for after the key was written, so it is the one that the number opens with
    // the new settings. The note does not alter the exit code.
    const std::string device = serial::device_for_com(com_number);
    std::error_code ec;
    if (!fs::exists(device, ec))
        err << "brisola: note: COM" << com_number << " opens " << device
            << ", which does not exist now (brisola --list-ports shows the serial ports; --port DEVICE maps one)\n";
}

int run_add_device(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto wrong_use = [&](const std::string& why) {
        err << "brisola: " << why << "\n" << kUsage;
        return kWrongUse;
    };
    DeviceConnection connection;
    std::optional<std::string> folder;
    bool journal = false;  // a Kenya journal option is given
    // args[1] and args[2] are NAME and PROGID, which the table's minimum of two arguments
    // guarantees, so options start at 3. The step depends on the option: after "--port COM3" i
    // goes from 3 to 5, after a --password with its two values from 3 to 6.
    for (size_t i = 3; i < args.size(); i += values_of(args[i]) + 1) {
        const size_t n = values_of(args[i]);
        // With "--password 3" at the end, i is 3, n is 2 and args has 5 elements, so 5 >= 5 stops
        // the loop before a value is read past the end. An unknown option is taken to need one
        // value.
        if (i + n >= args.size()) return wrong_use(args[i] + (n == 1 ? " needs a value" : " needs two values"));
        journal = journal || args[i] == "--internal-zreport" || args[i] == "--zreports-folder";
        const std::vector<std::string> values(args.begin() + static_cast<long>(i) + 1,
                                              args.begin() + static_cast<long>(i + n) + 1);
        // All options are parsed before anything outside this function is touched, so a wrong
        // value late in the line leaves nothing half done.
        if (std::string why; !take_value(args[i], values, connection, folder, why)) return wrong_use(why);
    }
    if ((connection.com_number || connection.device) && connection.host)
        return wrong_use("--port and --lan exclude each other");
    // An unknown name gives null and is not refused here: the tests below let it through, and the
    // result of add_device_key reports it.
    const KnownDevice* known = device_by_key_name(args[1]);
    if (journal && known && known->family.served_by != opos::ServiceObject::Kestova)
        return wrong_use("--internal-zreport and --zreports-folder are values of KorvelOmbrel_KEN only");
    // The folder is made only for a known name, so a misspelt NAME leaves no stray folder behind.
    if (folder && known && !opos::make_journal_folder(*folder)) {
        err << "brisola: the journal folder " << *folder << " cannot be made or is no folder, nothing changed\n";
        return kFailed;
    }
    std::error_code ec;
    // A path has to exist now, because it would be given a COM number in the map. A plain COM
    // number is not held to this and only gets a note after the install.
    if (connection.device && !fs::exists(*connection.device, ec)) {
        err << "brisola: " << *connection.device << ": no such device, nothing changed "
            << "(brisola --list-ports shows the serial ports there are)\n";
        return kWrongUse;
    }
    const std::string& name = args[1];
    const std::string& prog_id = args[2];
    InstalledDevice installed;
    const InstallResult result = add_device_key(name, prog_id, connection, &installed);
    if (result != InstallResult::Done) {
        err << "brisola: " << name << " " << prog_id << ": "
            << install_failure(result, device_by_key_name(name), prog_id, connection, installed) << "\n";
        // These two results are cured by other options on the command line, so they count as wrong
        // use; the others lie in the store, the registration or the ports.
        return result == InstallResult::NoLan || result == InstallResult::NoJournalFolder ? kWrongUse : kFailed;
    }
    if (connection.com_number) note_missing_device(*connection.com_number, err);
    out << connection_text(installed, connection.device.value_or(std::string()), prog_id) << "\n";
    return kDone;
}

int run_remove_port(const std::string& device, std::ostream& out, std::ostream& err) {
    RemovedPort removed;
    const std::string entry = std::string(kSerialMapKey) + " entry " + device;
    switch (remove_port_entry(device, &removed)) {
    case RemovePortResult::Removed:
        out << "removed the " << entry << " (COM" << removed.com_number << ")\n";
        return kDone;
    case RemovePortResult::NoEntry:
        err << "brisola: no " << entry << " (brisola --list-ports shows the serial ports)\n";
        return kFailed;
    case RemovePortResult::InUse:
        // `removed` is filled for this result as well: it carries the number and the keys that
        // keep the entry in place.
        err << "brisola: the " << entry << " is COM" << removed.com_number << ", the port of";
        for (const std::string& key : removed.keys) err << " " << key;
        err << ": give that key another port first (brisola --add-device NAME PROGID --port DEVICE)\n";
        return kFailed;
    case RemovePortResult::StoreRefused:
        err << "brisola: " << store_failure("written") << "\n";
        return kFailed;
    }
    // Not reached for the listed results; it gives the function a return value on every path.
    return kFailed;
}

// Without the map the serial devices are still listed, without their COM numbers.
int run_list_ports(std::ostream& out, std::ostream& err) {
    std::vector<PortEntry> entries;
    // Only the reading of the COM numbers is guarded. The fallback prints the devices but still
    // returns kFailed, so that a script can tell a list without numbers from a full one.
    try {
        entries = Get_COM_EX();
    } catch (const std::exception& e) {
        err << "brisola: the COM numbers could not be read (" << e.what()
            << "); the serial devices follow without them\n";
        for (const PortEntry& entry : serial_devices()) out << port_list_line(entry) << "\n";
        return kFailed;
    }
    for (const PortEntry& entry : with_fixed_ports(std::move(entries))) out << port_list_line(entry) << "\n";
    return kDone;
}

// One row of the command table. least and most are checked before run is called, so run may index
// the arguments it requires without a test; it gets the whole list, with the option itself at
// index 0. writes decides whether root is held back from the command.
struct Command {
    std::string_view option;
    size_t least, most;  // arguments after the option
    bool writes;
    std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)> run;
};

const std::array<Command, 7>& commands() {
    // Built once, on the first call, so the pointers that command_of returns stay valid. The 7 has
    // to match the number of rows: a row too few would leave an entry with an empty option and no
    // function, and an empty argument would find it.
    static const std::array<Command, 7> table{{
        {"--register", 1, 1, true, [](auto& a, auto& out, auto& err) { return run_registration(a[1], true, out, err); }},
        {"--unregister", 1, 1, true,
         [](auto& a, auto& out, auto& err) { return run_registration(a[1], false, out, err); }},
        {"--add-device", 2, std::numeric_limits<size_t>::max(), true, [](auto& a, auto& out, auto& err) { return run_add_device(a, out, err); }},
        {"--remove-port", 1, 1, true,
         [](auto& a, auto& out, auto& err) { return run_remove_port(a[1], out, err); }},
        {"--list-ports", 0, 0, false, [](auto&, auto& out, auto& err) { return run_list_ports(out, err); }},
        {"--help", 0, 0, false, [](auto&, auto& out, auto&) { return out << kUsage, kDone; }},
        {"-h", 0, 0, false, [](auto&, auto& out, auto&) { return out << kUsage, kDone; }},
    }};
    return table;
}

const Command* command_of(const std::string& option) {
    for (const Command& c : commands())
        if (c.option == option) return &c;
    return nullptr;
}

std::string group_of(const std::string& folder) {
    struct stat st {};
    // A folder that cannot be examined gives the empty text, which root_refusal takes to mean that
    // it does not exist yet.
    if (::stat(folder.c_str(), &st) != 0) return {};
    return rtl::group_name(st.st_gid);
}

}  // namespace

bool is_shell_command(const std::string& first_argument) { return command_of(first_argument) != nullptr; }

bool writes_store(const std::string& first_argument) {
    const Command* command = command_of(first_argument);
    // An argument that is no command counts as writing. main passes the empty text when there are
    // no arguments, so opening the window falls under the root check too.
    return !command || command->writes;
}

int run_shell_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Command* command = args.empty() ? nullptr : command_of(args[0]);
    if (command == nullptr && !args.empty()) return unknown_argument(args[0], err);
    // The option itself is not counted: "--register" alone gives 0, which is below its least of 1,
    // and prints the usage. --add-device has no upper bound here, as run_add_device checks its
    // options one by one.
    if (!command || args.size() - 1 < command->least || args.size() - 1 > command->most) {
        err << kUsage;
        return kWrongUse;
    }
    // Handlers are tried in order, so the write error is caught ahead of the general StoreError;
    // the other way round, a failed write could be reported as a store that cannot be read.
    try {
        return command->run(args, out, err);
    } catch (const reg::StoreWriteError& e) {
        err << "brisola: the registry store cannot be written: " << e.what() << "\n";
        return kFailed;
    } catch (const reg::StoreError& e) {
        err << "brisola: the registry store cannot be read: " << e.what() << "\n";
        return kFailed;
    }
}

int unknown_argument(const std::string& argument, std::ostream& err) {
    err << "brisola: unknown argument " << argument << "\n" << kUsage;
    return kWrongUse;
}

std::optional<std::string> root_refusal(const std::string& machine_store) {
    // An empty optional lets root go on. A variable that is set but empty counts as not set, so it
    // does not lift the refusal.
    if (const char* dir = std::getenv("KORVEL_REGISTRY_DIR"); dir && *dir) return std::nullopt;
    // The group is taken from the folder that holds the store file, since membership in that group
    // is what the advice below is about.
    const std::string folder = fs::path(machine_store).parent_path().string();
    const std::string group = group_of(folder);
    std::string text = "brisola: not to be run as root on the machine registry store " + machine_store +
                       " (a desktop program has no business with root's rights). ";
    if (group.empty())
        text += "Its folder " + folder + " does not exist yet: install first (see the README), then run brisola as a "
                "member of the folder's group";
    else
        text += "Run it as a member of the group " + group + " of " + folder + " (sudo usermod -aG " + group +
                " USER, then log in again)";
    return text + ", or as root with KORVEL_REGISTRY_DIR set to a store folder of its own.";
}

}  // namespace korvel::brisola
