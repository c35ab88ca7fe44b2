#pragma once
// The OPOS device settings keys that the configurator writes and both service objects read (one
// key per device name, platform/opos/device_keys.h): their value names, and the subkey of the
// receipt message texts. Every reader and writer takes the names from here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/opos/device_keys.h"

namespace korvel::opos {

// The subkey of a device key (its path) that holds the receipt message texts, one value per
// message type.
inline std::string messages_key_path(std::string_view device_key) {
    return std::string(device_key).append("\\RecMsgs");
}

// Value names of a device key.
namespace device_value {
inline constexpr std::string_view kCommunicationType = "Communication Type";  // DWORD: 1 RS-232, 2 LAN
inline constexpr std::string_view kRs232Port = "RS-232 Port";                 // "COM3:"
inline constexpr std::string_view kBaudrate = "Baudrate";
inline constexpr std::string_view kPrinterIP = "Printer IP";
inline constexpr std::string_view kPrinterIPPort = "Printer IP Port";
inline constexpr std::string_view kLastOperator = "Last Operator";
inline constexpr std::string_view kLastOPOSID = "Last OPOSID";
inline constexpr std::string_view kClaimed = "Claimed";
inline constexpr std::string_view kDayOpened = "DayOpened";
inline constexpr std::string_view kInternalZReport = "internalZReport";        // Kenya key only
inline constexpr std::string_view kZReportsFolder = "ZReportsFolder";          // Kenya key only

inline constexpr int kOperatorCount = 16;
// The operator and till of a device key that no SetPOSID has written yet: SetPOSID needs an
// enabled device, so without them a new key could never be enabled.
inline constexpr uint32_t kFirstOperator = 1;
inline constexpr uint32_t kFirstTill = 1;
// The password of operator n (1 to 16): "Operator 3".
inline std::string operator_password(int n) { return "Operator " + std::to_string(n); }
}  // namespace device_value

inline constexpr int kCommunicationRs232 = 1;
inline constexpr int kCommunicationLan = 2;

// The five connection values of a device key.
struct ConnectionSettings {
    int32_t communicationType = 0;  // kCommunicationRs232 or kCommunicationLan
    int32_t port = 0;
    int32_t baudRate = 0;
    std::u16string printerIP;
    int32_t ipPort = 0;
};

// The value names under "RecMsgs", by OPOS MessageType 1 to 50.
inline constexpr std::array<std::string_view, 50> kMessageTypeNames{
    "Advance", "Advance Paid", "Amount To Be Paid", "Amount To Be Paid Back", "Card", "Card Number",
    "Card Type", "Cash", "Cashier", "Cash Register Number", "Change", "Cheque", "Client Number",
    "Client Signature", "Counter State", "Credit Card", "Currency", "Currency Value", "Deposit",
    "Deposit Returned", "Dot Line", "Driver Numb", "Empty Line", "Free Text", "Free Text With Day Limit",
    "Given Discount", "Local Credit", "Mileage KM", "Note", "Paid", "Pay In", "Point Granted",
    "Points Bonus", "Points Receipt", "Points Total", "Profited", "Rate", "Register Numb", "Shift Number",
    "State Of An Account", "Subscription", "Table", "Thank YOU For Loyalty", "Transaction Numb",
    "Valid To", "Voucher", "Voucher Paid", "Voucher Value", "With Discount", "Without Uplift",
};

// Texts of "RecMsgs" hold at most this many UTF-16 units.
inline constexpr size_t kMessageTextUnits = 1000;

}  // namespace korvel::opos
