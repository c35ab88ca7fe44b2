// The device settings key: the connection values, the operators, the run-time marks and the
// receipt message texts.
#include <array>

#include "marlune/adapters/number_text.h"
#include "marlune/device_key.h"
#include "marlune/fiscal_printers.h"

namespace korvel::marlune {

namespace {

constexpr size_t kPortBytes = 99;
constexpr size_t kPrinterIPUnits = 50;
constexpr size_t kPasswordValueUnits = 100;
constexpr size_t kPasswordUnits = 19;

// The receipt message texts under "RecMsgs", by MessageType 1 to 50.
constexpr std::array<std::string_view, 50> kMessageTypeNames{
    "Advance", "Advance Paid", "Amount To Be Paid", "Amount To Be Paid Back", "Card", "Card Number",
    "Card Type", "Cash", "Cashier", "Cash Register Number", "Change", "Cheque", "Client Number",
    "Client Signature", "Counter State", "Credit Card", "Currency", "Currency Value", "Deposit",
    "Deposit Returned", "Dot Line", "Driver Numb", "Empty Line", "Free Text", "Free Text With Day Limit",
    "Given Discount", "Local Credit", "Mileage KM", "Note", "Paid", "Pay In", "Point Granted",
    "Points Bonus", "Points Receipt", "Points Total", "Profited", "Rate", "Register Numb", "Shift Number",
    "State Of An Account", "Subscription", "Table", "Thank YOU For Loyalty", "Transaction Numb",
    "Valid To", "Voucher", "Voucher Paid", "Voucher Value", "With Discount", "Without Uplift",
};

std::string operator_value_name(int32_t operatorNo) { return "Operator " + std::to_string(operatorNo); }

// "COM12:" gives 12: the digits of the text, in order.
int32_t port_number(std::string_view text) {
    std::u16string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(static_cast<char16_t>(c));
    return read_decimal(digits);
}

}  // namespace

std::string CFiscalPrinters::deviceKey() const { return device_key::key_path(DeviceName); }

bool CFiscalPrinters::readConnectionSettings(ConnectionSettings& settings) {
    const std::string key = deviceKey();
    const auto port = device_key::read_ansi_text(key, "RS-232 Port", kPortBytes);
    if (!port) return false;
    const auto baud = device_key::read_dword(key, "Baudrate");
    if (!baud) return false;
    const auto type = device_key::read_dword(key, "Communication Type");
    if (!type) return false;
    auto ip = device_key::read_text(key, "Printer IP", kPrinterIPUnits);
    if (!ip) return false;
    const auto ipPort = device_key::read_dword(key, "Printer IP Port");
    if (!ipPort) return false;
    settings.port = port_number(*port);
    settings.baudRate = static_cast<int32_t>(*baud);
    settings.communicationType = static_cast<int32_t>(*type);
    settings.printerIP = std::move(*ip);
    settings.ipPort = static_cast<int32_t>(*ipPort);
    return true;
}

bool CFiscalPrinters::readClaimed(std::optional<uint32_t>& claimed) {
    const std::string key = deviceKey();
    claimed.reset();
    if (!device_key::exists(key)) return true;
    claimed = device_key::read_dword(key, "Claimed");
    return claimed.has_value();
}

bool CFiscalPrinters::writeClaimed(uint32_t value) { return device_key::write_dword(deviceKey(), "Claimed", value); }

bool CFiscalPrinters::writeDayOpened(uint32_t value) {
    return device_key::write_dword(deviceKey(), "DayOpened", value);
}

bool CFiscalPrinters::readOperatorPassword(int32_t operatorNo) {
    const auto password = device_key::read_text(deviceKey(), operator_value_name(operatorNo), kPasswordValueUnits);
    if (!password) return false;
    operatorPassword = password->substr(0, kPasswordUnits);
    return true;
}

bool CFiscalPrinters::readOperatorContext() {
    const std::string key = deviceKey();
    const auto lastOperator = device_key::read_dword(key, "Last Operator");
    if (!lastOperator) return false;
    operatorNumber = static_cast<int32_t>(*lastOperator);
    const auto password = device_key::read_text(key, operator_value_name(operatorNumber), kPasswordValueUnits);
    if (!password) return false;
    const auto lastOPOSID = device_key::read_dword(key, "Last OPOSID");
    if (!lastOPOSID) return false;
    tillNumber = static_cast<int32_t>(*lastOPOSID);
    operatorPassword = password->substr(0, kPasswordUnits);
    return true;
}

bool CFiscalPrinters::writeOperatorContext() {
    const std::string key = deviceKey();
    return device_key::write_dword(key, "Last Operator", static_cast<uint32_t>(operatorNumber)) &&
           device_key::write_dword(key, "Last OPOSID", static_cast<uint32_t>(tillNumber));
}

bool CFiscalPrinters::readRecMessage(std::u16string& buffer, size_t size) {
    if (MessageType < 1 || MessageType > static_cast<int32_t>(kMessageTypeNames.size())) return false;
    auto text = device_key::read_text(deviceKey() + "\\RecMsgs", kMessageTypeNames[MessageType - 1], size);
    if (!text) return false;
    buffer = std::move(*text);
    return true;
}

}  // namespace korvel::marlune
