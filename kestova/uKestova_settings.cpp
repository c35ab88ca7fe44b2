// The device settings key of the Kenya printer: the connection values, the operators, the
// run-time marks and the receipt message texts. Reads never need the right to write.
#include "kestova/uKestova.h"
#include "opos/device_key.h"
#include "opos/device_settings.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

namespace device_key = opos::device_key;
namespace key_value = opos::device_value;

// OpenService takes no other device name than this one (letter case aside), so the key of the
// device name and the fixed key of the Kenya printer are one key.
std::string kenya_key() { return opos::device_key_path(rtl::utf16_to_utf8(kenya_model().device_name)); }

// "COM12:" gives 12: every decimal digit of the text, in order; a text without one fails.
std::optional<int32_t> port_number(const std::u16string& text) {
    // The 64-bit type leaves room for one more digit before the limit test: the value is at most
    // INT32_MAX before each step, so ten times that plus 9 still fits.
    int64_t port = 0;
    bool digits = false;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') continue;
        digits = true;
        port = port * 10 + (c - u'0');
        // 2147483648 fails here at its last digit, before the narrowing cast could change it.
        if (port > INT32_MAX) return std::nullopt;
    }
    // The flag tells a text without digits, which fails, from "COM0", which gives the valid number
    // 0.
    if (!digits) return std::nullopt;
    return static_cast<int32_t>(port);
}

std::optional<int32_t> read_number(const std::string& key, std::string_view name) {
    const std::optional<uint32_t> value = device_key::read_exact_dword(key, name);
    if (!value) return std::nullopt;
    // The stored value is unsigned, and one above INT32_MAX turns negative: 0xFFFFFFFF is returned
    // as -1.
    return static_cast<int32_t>(*value);
}

}  // namespace

// Reads the five values in a fixed order and stops at the first that can't be used, naming it if
// the caller passed a pointer. All five must be present whatever the communication type is, so a
// serial connection needs the IP entries too.
bool TKENOmbrelSO::ReadCommSettings(opos::ConnectionSettings& settings, std::string_view* Unreadable) {
    const std::string key = kenya_key();
    const auto fail = [&](std::string_view name) {
        if (Unreadable) *Unreadable = name;
        return false;
    };
    const auto portText = device_key::read_exact_text(key, key_value::kRs232Port);
    // A missing port text and one that port_number rejects end in the same failure, under the same
    // name.
    const auto port = portText ? port_number(*portText) : std::nullopt;
    if (!port) return fail(key_value::kRs232Port);
    const auto baud = read_number(key, key_value::kBaudrate);
    if (!baud) return fail(key_value::kBaudrate);
    const auto type = read_number(key, key_value::kCommunicationType);
    if (!type) return fail(key_value::kCommunicationType);
    const auto ip = device_key::read_exact_text(key, key_value::kPrinterIP);
    if (!ip) return fail(key_value::kPrinterIP);
    const auto ipPort = read_number(key, key_value::kPrinterIPPort);
    if (!ipPort) return fail(key_value::kPrinterIPPort);
    // The settings are assigned in one go at the end, so a failed read leaves the caller's values
    // whole.
    settings = {*type, *port, *baud, *ip, *ipPort};
    return true;
}

bool TKENOmbrelSO::ReadOperatorSettings(int32_t& Operator, std::u16string& Password, int32_t& Till) {
    const std::string key = kenya_key();
    const auto last = device_key::read_or_first(key, key_value::kLastOperator, key_value::kFirstOperator,
                                                device_key::read_exact_dword);
    if (!last) return false;
    // The name of the password entry is built from the operator number, so the operator has to be
    // read first.
    const auto password = device_key::read_exact_text(key, key_value::operator_password(*last));
    if (!password) return false;
    const auto till = device_key::read_or_first(key, key_value::kLastOPOSID, key_value::kFirstTill,
                                                device_key::read_exact_dword);
    if (!till) return false;
    // The three outputs are filled after the last read has succeeded, so a failure doesn't leave a
    // new operator beside an old password.
    Operator = static_cast<int32_t>(*last);
    Password = *password;
    Till = static_cast<int32_t>(*till);
    return true;
}

bool TKENOmbrelSO::ReadOperatorPassword(int32_t Operator, std::u16string& Password) {
    const auto password = device_key::read_exact_text(kenya_key(), key_value::operator_password(Operator));
    if (!password) return false;
    Password = *password;
    return true;
}

bool TKENOmbrelSO::ReadRecMessage(std::u16string& Text, size_t MaxLength) {
    Text.clear();
    // Having no message type chosen is not an error: the call succeeds with an empty text. Only an
    // entry that can't be read gives false.
    if (MessageType < 1 || MessageType > static_cast<int32_t>(opos::kMessageTypeNames.size())) return true;
    // MessageType counts from 1 and the name table from 0, so type 1 reads the entry named by
    // kMessageTypeNames[0].
    const auto text = device_key::read_exact_text(opos::messages_key_path(kenya_key()),
                                                  opos::kMessageTypeNames[MessageType - 1]);
    if (!text) return false;
    // Text beyond MaxLength is cut off without a sign; a shorter text is kept whole.
    Text = text->substr(0, MaxLength);
    return true;
}

// On failure Value keeps what the caller put there, so the return value has to be checked before
// it is used.
bool TKENOmbrelSO::ReadClaimed(uint32_t& Value) {
    const auto value = device_key::read_exact_dword(kenya_key(), key_value::kClaimed);
    if (!value) return false;
    Value = *value;
    return true;
}

bool TKENOmbrelSO::WriteClaimed(uint32_t Value) {
    return device_key::write_dword(kenya_key(), key_value::kClaimed, Value);
}

bool TKENOmbrelSO::WriteLastOperator(int32_t Operator, int32_t Till) {
    const std::string key = kenya_key();
    // If the operator can't be written, the till isn't tried. If just the till write fails, the
    // new operator stays stored and the result is still false.
    return device_key::write_dword(key, key_value::kLastOperator, static_cast<uint32_t>(Operator)) &&
           device_key::write_dword(key, key_value::kLastOPOSID, static_cast<uint32_t>(Till));
}

// BeginFiscalReceipt writes 1 with the first receipt of a day, and the close_day hook in
// followHooks writes 0.
bool TKENOmbrelSO::WriteDayOpened(uint32_t Value) {
    return device_key::write_dword(kenya_key(), key_value::kDayOpened, Value);
}

}  // namespace korvel::kestova
