/*
 * Drives one printer model by running named commands from a table through the command engine. A
 * call enters at run or call_method, and the engine works through a Host object that passes each
 * exchange to CUSTOM_CMD and so to the base class's send loop. During the exchange the answer's
 * status bytes are decoded into ERROR_SWITCHES, and Check_Status turns the error bits into text.
 * SET_ERROR_MESSAGE then builds the final last error from the result code and that text, so it has
 * to follow the exchange. Command 74 goes round the engine and leaves the last error to the base
 * class.
 */
#include "pelmora/u_FP_TANSANIA.h"

#include <exception>

#include "drivers/engine/rules.h"
#include "drivers/engine/runner.h"
#include "link/KStrParser.h"
#include "pelmora/log_lines.h"
#include "pelmora/u_FP_TANSANIA_texts.h"
#include "platform/rtl/codepage.h"

namespace korvel::pelmora {

namespace {

constexpr char kClassName[] = "THarvin_TAN_100";
constexpr int kStatusCode = 74;

std::string in_code_page(const char* utf8, uint16_t code_page) {
    return rtl::wide_to_ansi(rtl::utf8_to_utf16(utf8), code_page);
}

// The answer cut at each separator in turn, on its text in code page 1252.
std::vector<std::string> split_answer(const std::string& answer, const std::vector<std::string>& separators) {
    // Splitting works on wide text, so separators and answer are both converted with the same code
    // page and the pieces are converted back. The conversion stops at the first zero byte, so
    // nothing behind one is split.
    link::KStrParser::TStrings wide_separators;
    for (const auto& separator : separators)
        wide_separators.push_back(TFP_BASE::AnsiStringToWideString(separator, kCodePage));
    link::KStrParser::TStrings items;
    link::KStrParser::WS2Strings(TFP_BASE::AnsiStringToWideString(answer, kCodePage), items, wide_separators);
    std::vector<std::string> result;
    result.reserve(items.size());
    for (const auto& item : items) result.push_back(TFP_BASE::WideStringToAnsiString(item, kCodePage));
    return result;
}

}  // namespace

// What the command engine needs of the driver it runs in.
class THarvin_TAN_100::Host final : public engine::CommandHost {
public:
    explicit Host(THarvin_TAN_100& driver) : d_(driver) {}

    // Read from the link at each call, so a flag changed on the connector counts from the next
    // query on.
    engine::Switches switches() const override {
        const TConnector& link = *d_.SERIAL_CONNECTION;
        return {link.WITH_INPCHECK, link.WITH_OUTPCHECK, link.ALWAYS_GET_OUTPUT, link.AUTOCUT_ON};
    }
    size_t max_data_field() const override { return link::frame::kMaxDataField; }
    bool exchange(int code, std::string& data, std::string& answer) override {
        // The outcome is also kept in the driver's tmpBoRes, which status_command sets in the same
        // way.
        d_.tmpBoRes = d_.CUSTOM_CMD(code, data, answer);
        return d_.tmpBoRes;
    }
    std::vector<std::string> split(const std::string& answer, const std::vector<std::string>& separators) override {
        return split_answer(answer, separators);
    }
    // This printer has no read time-out code: a failed exchange is -4 or -5.
    int32_t timeout_error(const engine::Command&) const override { return 0; }
    // The message is composed from the texts the last exchange left in the driver, so no other
    // command may run between the exchange and this call.
    void set_result(int32_t code) override { d_.SET_ERROR_MESSAGE(code); }
    void log(const std::string& text) override { d_.log(text); }
    const std::string& class_name() const override { return class_name_; }

private:
    // A plain reference: a Host must not outlive its driver. run and call_method each create one
    // on the stack for a single command.
    THarvin_TAN_100& d_;
    const std::string class_name_ = kClassName;
};

// A virtual call from the base constructor could not reach this class's override, so the status
// texts are filled here.
THarvin_TAN_100::THarvin_TAN_100(int port, int baudrate) : TFP_BASE(port, baudrate) { InitStatusTexts(); }

const engine::CommandTable& THarvin_TAN_100::command_table() { return tanzania_table(); }

void THarvin_TAN_100::InitStatusTexts() {
    TFP_BASE::InitStatusTexts();
    const auto& texts = tanzania_status_texts();
    // Entry i belongs to byte i / 8 and bit i % 8, so entry 17 is bit 1 of byte 2. The text list
    // is read at the same index and must be at least as long as the table.
    for (size_t i = 0; i < ERROR_SWITCHES.size(); ++i) {
        ERROR_SWITCHES[i].SW_VAL = false;
        ERROR_SWITCHES[i].ERR_MSG = in_code_page(texts[i], 1251);
        ERROR_SWITCHES[i].ERR_MEN = in_code_page(texts[i], kCodePage);
    }
}

void THarvin_TAN_100::GET_STBYTE(int n) {
    if (n < 0 || n > 5) return;
    try {
        // The base clears the byte's eight switches first; the loop below only sets, so without
        // this a bit from an earlier answer would stay on. For n = 2 and bits 0x09, entries 16 and
        // 19 end up true.
        TFP_BASE::GET_STBYTE(n);
        const uint8_t bits = status_byte(n);
        for (int b = 0; b < 8; ++b) {
            if (bits & (1u << b)) ERROR_SWITCHES[static_cast<size_t>(8 * n + b)].SW_VAL = true;
        }
    } catch (const std::exception& e) {
        log_line({}, std::string(kClassName) + ".GET_STBYTE: " + e.what());
    }
}

// Judges the switches that DecodeStatusBytes has just refreshed in the send loop. It does not stop
// at the first error bit, so the message gets one line for each bit that is set.
bool THarvin_TAN_100::Check_Status() {
    bool ok = true;
    FLastErrorMessage.clear();
    FLastErrorMessage_BG.clear();
    try {
        for (int entry : tanzania_error_bits()) {
            const T_SWITCH_VALUE& bit = ERROR_SWITCHES.at(static_cast<size_t>(entry));
            if (!bit.SW_VAL) continue;
            ok = false;
            FLastErrorMessage += bit.ERR_MEN + "\r\n";
            FLastErrorMessage_BG += bit.ERR_MEN + "\r\n";
        }
    } catch (const std::exception& e) {
        log_line({}, std::string(kClassName) + ".Check_Status: " + e.what());
    }
    return ok;
}

// Takes the present error texts as input and replaces them with finished ones. Call it once for
// each exchange: a second call with an exchange failure code would wrap the finished text in the
// lead and heading again.
void THarvin_TAN_100::SET_ERROR_MESSAGE(int32_t code) {
    std::string english, bulgarian;
    try {
        if (is_exchange_failure(code)) {
            const ResultTexts lead = exchange_failure_lead();
            english = in_code_page(lead.english, kCodePage);
            bulgarian = in_code_page(lead.bulgarian, 1251);
            // An empty text means the exchange left no reason, so the user is told to check the
            // link. Otherwise the reason, such as the status lines or the unopened port, follows a
            // heading.
            if (FLastErrorMessage.empty()) {
                english += in_code_page(exchange_failure_check_link().english, kCodePage);
            } else {
                english += in_code_page(exchange_failure_heading().english, kCodePage) + FLastErrorMessage;
            }
            if (FLastErrorMessage_BG.empty()) {
                bulgarian += in_code_page(exchange_failure_check_link().bulgarian, 1251);
            } else {
                bulgarian += in_code_page(exchange_failure_heading().bulgarian, 1251) + FLastErrorMessage_BG;
            }
        } else {
            const ResultTexts texts = tanzania_result_texts(code);
            english = in_code_page(texts.english, kCodePage);
            bulgarian = in_code_page(texts.bulgarian, 1251);
        }
    } catch (const std::exception& e) {
        log(std::string(kClassName) + ".SET_ERROR_MESSAGE:" + e.what());
    }
    // Assigned only now because the old texts were still being read above. The code is stored even
    // when building the texts raised.
    FLastErrorCode = code;
    FLastErrorMessage = std::move(english);
    FLastErrorMessage_BG = std::move(bulgarian);
}

bool THarvin_TAN_100::CUSTOM_CMD(int Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR) {
    try {
        return CUSTOM_CMD_1(Cmd, INPUT_STR, OUTPUT_STR);
    } catch (const std::exception& e) {
        log(std::string("Exception in ") + kClassName + ".CUSTOM_CMD:" + e.what());
    }
    return false;
}

std::u16string THarvin_TAN_100::CUSTOM_CMD_2(int Cmd, std::string& INPUT_STR) {
    std::string answer;
    try {
        // The success flag is not passed on. An empty result can mean a lost answer or one without
        // data, and answer_lost() helps to tell them apart.
        CUSTOM_CMD_1(Cmd, INPUT_STR, answer);
    } catch (const std::exception& e) {
        log(std::string("Exception in ") + kClassName + ".CUSTOM_CMD_2:" + e.what());
    }
    return AnsiStringToWideString(answer, kCodePage);
}

std::string THarvin_TAN_100::GET_LASTERROR(int LANG_TRGT) {
    // The Bulgarian text goes first; both are strings, so the compiler would not notice a swap.
    return link::last_error_text(LANG_TRGT, FLastErrorMessage_BG, FLastErrorMessage);
}

std::string THarvin_TAN_100::GET_STATUS_DESCRIPTIONEX(int BYTE_INDEX, int BIT_INDEX, int LANG_TRGT) {
    return link::status_description(ERROR_SWITCHES, BYTE_INDEX, BIT_INDEX, LANG_TRGT);
}

bool THarvin_TAN_100::GET_BIT_STATE(int BYTE_INDEX, int BIT_INDEX) {
    return link::status_bit_state(ERROR_SWITCHES, BYTE_INDEX, BIT_INDEX);
}

int THarvin_TAN_100::CMD_74_0_0(const std::string& Option, std::string& S0, std::string& S1, std::string& S2,
                                std::string& S3, std::string& S4, std::string& S5) {
    // The address, not the content, says that an option was given: an empty option still goes
    // through the rules, while CMD_74_0_1 passes null and skips them.
    return status_command(&Option, {S0, S1, S2, S3, S4, S5});
}

int THarvin_TAN_100::CMD_74_0_1(std::string& S0, std::string& S1, std::string& S2, std::string& S3, std::string& S4,
                                std::string& S5) {
    return status_command(nullptr, {S0, S1, S2, S3, S4, S5});
}

// Command 74 reads the raw status bytes: its option is always checked, it sets no last error,
// and its status bits never fail it. The printer receives it twice, as every command.
int THarvin_TAN_100::status_command(const std::string* option, std::initializer_list<Out> outputs) {
    static const engine::Rules option_rules = {engine::present(-74001), engine::one_of("W,X", -74002)};
    int code = -1;
    try {
        // Cleared before any check, so a call that fails leaves no values of an earlier one.
        for (const auto& out : outputs) out.get().clear();
        std::string data;
        if (option) {
            // A broken rule returns its own code, -74001 or -74002, before anything is sent.
            if (const auto failed = engine::first_failure(option_rules, *option)) return *failed;
            code = -3;
            data = *option;
        }
        // The code names the step under way, so a failed or raising exchange returns -4 without
        // further handling.
        code = -4;
        std::string answer;
        tmpBoRes = CUSTOM_CMD_1(kStatusCode, data, answer);
        if (tmpBoRes) {
            int n = 0;
            // Written as decimal text in list order, S0 first: a status byte of 0x80 becomes
            // "128".
            for (const auto& out : outputs) out.get() = std::to_string(status_byte(n++));
            code = 0;
        }
    } catch (const std::exception& e) {
        log(std::string(kClassName) + (option ? ".CMD_74_0_0: " : ".CMD_74_0_1: ") + e.what());
    }
    return code;
}

int THarvin_TAN_100::run(std::string_view name, std::initializer_list<In> inputs, std::initializer_list<Out> outputs) {
    Host host(*this);
    if (const engine::Command* command = tanzania_table().find(name)) {
        // The arrays behind the initializer lists live until the caller's full expression ends, so
        // pointers into them hold for the whole command.
        return engine::run_command(*command, engine::InputRefs(inputs.begin(), inputs.size()),
                                   engine::OutputRefs(outputs.begin(), outputs.size()), host);
    }
    log(std::string(kClassName) + "." + std::string(name) + ": no such method in the command table");
    // Sets the last error along with the result, so GET_LASTERROR does not go on reporting an
    // earlier command.
    SET_ERROR_MESSAGE(-1);
    return -1;
}

int THarvin_TAN_100::call_method(std::string_view name, const std::vector<std::string>& inputs,
                                 std::vector<std::string>& outputs) {
    const engine::Command* command = tanzania_table().find(name);
    // Inputs come as a list of free length here, so their number is checked against the table
    // first; on a mismatch outputs is left untouched.
    if (!command || inputs.size() != command->inputs.size()) {
        log(std::string(kClassName) + "." + std::string(name) + ": " +
            (command ? "wrong number of inputs" : "no such method"));
        SET_ERROR_MESSAGE(-1);
        return -1;
    }
    // Sized before the references are taken, since a later resize could move the strings and leave
    // them dangling. A command with two outputs starts with two empty strings.
    outputs.assign(command->outputs.size(), {});
    const std::vector<In> in(inputs.begin(), inputs.end());
    const std::vector<Out> out(outputs.begin(), outputs.end());
    Host host(*this);
    return engine::run_command(*command, in, out, host);
}

}  // namespace korvel::pelmora
