// The device settings key: the connection values, the operators, the run-time marks and the
// receipt message texts.
#include "marlune/adapters/number_text.h"
#include "marlune/fiscal_printers.h"
#include "opos/device_key.h"
#include "opos/device_settings.h"

namespace korvel::marlune {

namespace {

namespace device_key = opos::device_key;
using opos::device_value::operator_password;
namespace key_value = opos::device_value;

// The port limit counts bytes of ANSI text, the other three count UTF-16 units.
constexpr size_t kPortBytes = 99;
constexpr size_t kPrinterIPUnits = 50;
constexpr size_t kPasswordValueUnits = 100;
// A password value is read with a limit of 100 units, but only its first 19 are kept: one of 25
// characters loses its last 6.
constexpr size_t kPasswordUnits = 19;

// "COM12:" gives 12: the digits of the text, in order.
int32_t port_number(std::string_view text) {
    // Collected as UTF-16 because that is the text handed to read_decimal. A text without digits
    // reaches it as an empty string.
    std::u16string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(static_cast<char16_t>(c));
    return read_decimal(digits);
}

}  // namespace

std::string CFiscalPrinters::deviceKey() const { return device_key::key_path(DeviceName); }

// All five values must be readable whatever the communication type, so a network printer needs its
// serial port and baud rate stored too. The first value that fails ends the reading and is named
// in unreadable, which may be null.
bool CFiscalPrinters::readConnectionSettings(ConnectionSettings& settings, std::string_view* unreadable) {
    const std::string key = deviceKey();
    const auto fail = [&](std::string_view name) {
        if (unreadable) *unreadable = name;
        return false;
    };
    const auto port = device_key::read_ansi_text(key, key_value::kRs232Port, kPortBytes);
    if (!port) return fail(key_value::kRs232Port);
    const auto baud = device_key::read_dword(key, key_value::kBaudrate);
    if (!baud) return fail(key_value::kBaudrate);
    const auto type = device_key::read_dword(key, key_value::kCommunicationType);
    if (!type) return fail(key_value::kCommunicationType);
    auto ip = device_key::read_text(key, key_value::kPrinterIP, kPrinterIPUnits);
    if (!ip) return fail(key_value::kPrinterIP);
    const auto ipPort = device_key::read_dword(key, key_value::kPrinterIPPort);
    if (!ipPort) return fail(key_value::kPrinterIPPort);
    // Assigned only once every read has succeeded, so a failure leaves the caller's settings as
    // they were.
    settings.port = port_number(*port);
    settings.baudRate = static_cast<int32_t>(*baud);
    settings.communicationType = static_cast<int32_t>(*type);
    settings.printerIP = std::move(*ip);
    settings.ipPort = static_cast<int32_t>(*ipPort);
    return true;
}

// Three outcomes: no device key gives true with claimed empty, a readable value gives true with
// claimed set, and a key whose value cannot be read gives false with claimed empty. Callers must
// therefore check claimed even after true.
bool CFiscalPrinters::readClaimed(std::optional<uint32_t>& claimed) {
    const std::string key = deviceKey();
    claimed.reset();
    if (!device_key::exists(key)) return true;
    claimed = device_key::read_dword(key, key_value::kClaimed);
    return claimed.has_value();
}

bool CFiscalPrinters::writeClaimed(uint32_t value) {
    return device_key::write_dword(deviceKey(), key_value::kClaimed, value);
}

// The end-to-end test finds 1 in this value after a fiscal receipt and 0 after PrintZReport.
bool CFiscalPrinters::writeDayOpened(uint32_t value) {
    return device_key::write_dword(deviceKey(), key_value::kDayOpened, value);
}

// On failure the password held before stays in operatorPassword.
bool CFiscalPrinters::readOperatorPassword(int32_t operatorNo) {
    const auto password = device_key::read_text(deviceKey(), operator_password(operatorNo), kPasswordValueUnits);
    if (!password) return false;
    operatorPassword = password->substr(0, kPasswordUnits);
    return true;
}

bool CFiscalPrinters::readOperatorContext() {
    const std::string key = deviceKey();
    const auto lastOperator = device_key::read_or_first(key, key_value::kLastOperator, key_value::kFirstOperator, device_key::read_dword);
    if (!lastOperator) return false;
    // Set at once, because the name of the password value is built from it. The till and password
    // wait until the last read has succeeded, so after false the number may already be new while
    // those two are still the earlier ones.
    operatorNumber = static_cast<int32_t>(*lastOperator);
    const auto password = device_key::read_text(key, operator_password(operatorNumber), kPasswordValueUnits);
    if (!password) return false;
    const auto lastOPOSID = device_key::read_or_first(key, key_value::kLastOPOSID, key_value::kFirstTill, device_key::read_dword);
    if (!lastOPOSID) return false;
    tillNumber = static_cast<int32_t>(*lastOPOSID);
    operatorPassword = password->substr(0, kPasswordUnits);
    return true;
}

// The till is written only if the operator was; false can mean that the operator alone was stored.
// The password is not written back.
bool CFiscalPrinters::writeOperatorContext() {
    const std::string key = deviceKey();
    return device_key::write_dword(key, key_value::kLastOperator, static_cast<uint32_t>(operatorNumber)) &&
           device_key::write_dword(key, key_value::kLastOPOSID, static_cast<uint32_t>(tillNumber));
}

bool CFiscalPrinters::readRecMessage(std::u16string& buffer, size_t size) {
    // MessageType counts from 1, so type 1 takes index 0 of the names. The range check must come
    // before the lookup, and on any failure buffer keeps its content.
    if (MessageType < 1 || MessageType > static_cast<int32_t>(opos::kMessageTypeNames.size())) return false;
    const std::string_view name = opos::kMessageTypeNames[MessageType - 1];
    auto text = device_key::read_text(opos::messages_key_path(deviceKey()), name, size);
    if (!text) return false;
    buffer = std::move(*text);
    return true;
}

}  // namespace korvel::marlune
