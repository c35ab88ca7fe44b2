/*
 * Ties the command runner to the link: a small Host adapter, made for one call, gives the runner
 * the switches, the exchange, the splitting and the result reporting of the driver. Table commands
 * go through run or call_method into run_command, and from there back through CUSTOM_CMD; command
 * 74 takes a separate path that reads the status bytes directly. Status bits are decoded into
 * ERROR_SWITCHES, judged by Check_Status, and the messages it collects are used by
 * SET_ERROR_MESSAGE when an exchange has failed. What differs between models comes from the
 * profile and the table.
 */
#include "drivers/engine/template_driver.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "drivers/engine/runner.h"
#include "link/KStrParser.h"
#include "link/uErrLog.h"
#include "platform/rtl/codepage.h"

namespace korvel::engine {

namespace {

constexpr int kStatusCommand = 74;
constexpr size_t kStatusOutputs = 6;

// Compares the low byte alone, so code 330 (256 + 74) counts as 74.
bool listed(const std::vector<uint8_t>& codes, int code) {
    return std::find(codes.begin(), codes.end(), static_cast<uint8_t>(code & 0xFF)) != codes.end();
}

}  // namespace

std::vector<std::string> split_in_code_page(const std::string& answer, const std::vector<std::string>& separators,
                                            uint16_t code_page) {
    using link::TFP_BASE;
    if (rtl::byte_per_character(code_page)) {
        // The pieces of the text in UTF-16 are those of its bytes.
        std::vector<std::string> items;
        link::KStrParser::split_8bit_text(answer, items, separators);
        return items;
    }
    // In the other code pages a character can take more than one byte, and a separator's byte
    // could turn up inside one. Splitting the wide text avoids this; the separators need the same
    // conversion to be comparable.
    link::KStrParser::TStrings wide_separators;
    for (const auto& separator : separators)
        wide_separators.push_back(TFP_BASE::AnsiStringToWideString(separator, code_page));
    link::KStrParser::TStrings items;
    link::KStrParser::WS2Strings(TFP_BASE::AnsiStringToWideString(answer, code_page), items, wide_separators);
    std::vector<std::string> result;
    result.reserve(items.size());
    for (const auto& item : items) result.push_back(TFP_BASE::WideStringToAnsiString(item, code_page));
    return result;
}

// Being nested, it can reach the driver's private members. It holds a plain reference and is
// created on the stack for one call.
class TemplateDriver::Host : public CommandHost {
public:
    explicit Host(TemplateDriver& driver) : d_(driver) {}

    Switches switches() const override {
        const auto& link = *d_.SERIAL_CONNECTION;
        // The values are matched by position with the fields of Switches. They are plain bools, so
        // a changed order there would compile and silently swap their meaning.
        return {link.WITH_INPCHECK, link.WITH_OUTPCHECK, link.ALWAYS_GET_OUTPUT, link.AUTOCUT_ON};
    }
    rtl::DecimalSpelling decimal_spelling() const override { return d_.profile_.decimal_spelling; }
    size_t max_data_field() const override { return link::TFP_BASE::MAX_FRAME_DATA; }
    bool exchange(int code, std::string& data, std::string& answer) override {
        // Going through CUSTOM_CMD means that the answer has had its printer characters converted,
        // where the command calls for it, before the runner splits it.
        d_.tmpBoRes = d_.CUSTOM_CMD(code, data, answer);
        return d_.tmpBoRes;
    }
    std::vector<std::string> split(const std::string& answer, const std::vector<std::string>& separators) override {
        return split_in_code_page(answer, separators, d_.profile_.code_page);
    }
    int32_t timeout_error(const Command& command) const override {
        const auto& methods = d_.profile_.timeout_reporting_methods;
        // A method that is not listed yields 0, which makes the runner keep its usual -5.
        if (std::find(methods.begin(), methods.end(), command.name) == methods.end()) return 0;
        return d_.SERIAL_CONNECTION->TIMEOUT_ERROR;
    }
    void set_result(int32_t code) override { d_.SET_ERROR_MESSAGE(code); }
    void log(const std::string& text) override { d_.log(text); }
    const std::string& class_name() const override { return d_.profile_.class_name; }

private:
    TemplateDriver& d_;
};

TemplateDriver::TemplateDriver(int port, int baudrate, const ModelProfile& profile, const CommandTable& table)
    : TFP_BASE(port, baudrate), profile_(profile), table_(table) {
    secret_commands = {profile.secret_requests, profile.secret_answers};
    SERIAL_CONNECTION->codePage = profile.code_page;
    // Called in the constructor body because it reads profile_, which is set only after the base
    // is constructed; a call from the base constructor would not reach this override.
    InitStatusTexts();
}

void TemplateDriver::InitStatusTexts() {
    // The base goes first, so that the model's texts replace whatever it sets. The profile needs a
    // status_bits entry for each element of ERROR_SWITCHES.
    TFP_BASE::InitStatusTexts();
    for (size_t i = 0; i < ERROR_SWITCHES.size(); ++i) {
        ERROR_SWITCHES[i].ERR_MEN = profile_.status_bits[i].english;
        ERROR_SWITCHES[i].ERR_MSG = profile_.status_bits[i].bulgarian;
    }
}

void TemplateDriver::GET_STBYTE(int n) {
    if (n < 0 || n > 5) return;
    try {
        // The base's clearing of the byte's eight bits and the setting of those that are on, in one pass.
        const uint8_t bits = status_byte(n);
        // Entries are numbered eight to a byte with the lowest bit first: byte 2, bit 3 is entry
        // 19.
        for (int b = 0; b < 8; ++b) ERROR_SWITCHES[static_cast<size_t>(8 * n + b)].SW_VAL = (bits >> b) & 1u;
    } catch (const std::exception& e) {
        status_log(profile_.class_name + ".GET_STBYTE: " + e.what());
    }
}

bool TemplateDriver::Check_Status() {
    // Clearing first matters beyond this method: empty messages tell SET_ERROR_MESSAGE that no
    // error bit was found.
    FLastErrorMessage.clear();
    FLastErrorMessage_BG.clear();
    bool ok = true;
    try {
        for (int entry : profile_.error_bits) {
            const auto& bit = ERROR_SWITCHES.at(static_cast<size_t>(entry));
            if (!bit.SW_VAL) continue;
            ok = false;
            FLastErrorMessage += bit.ERR_MEN + "\r\n";
            FLastErrorMessage_BG += bit.ERR_MSG + "\r\n";
        }
    } catch (const std::exception& e) {
        status_log(profile_.class_name + ".Check_Status: " + e.what());
    }
    return ok;
}

void TemplateDriver::SET_ERROR_MESSAGE(int32_t code) {
    // Set outside the try block, so the code is recorded even when composing the texts throws.
    set_LastErrorCode(code);
    try {
        Texts texts;
        const auto& failure_codes = profile_.exchange_failure_codes;
        // The failure codes are tried before result_texts, so a code found in both gets the
        // composed text: the lead, then the status messages, or the advice to check the link when
        // there are none.
        if (std::find(failure_codes.begin(), failure_codes.end(), code) != failure_codes.end()) {
            const auto& f = profile_.exchange_failure;
            texts.bulgarian =
                f.lead.bulgarian + (LastErrorMessage_BG().empty() ? f.check_link.bulgarian
                                                                  : f.status_heading.bulgarian + LastErrorMessage_BG());
            texts.english =
                f.lead.english +
                (LastErrorMessage().empty() ? f.check_link.english : f.status_heading.english + LastErrorMessage());
        } else if (auto it = profile_.result_texts.find(code); it != profile_.result_texts.end()) {
            texts = it->second;
        } else {
            texts = profile_.unknown_result;
        }
        // Has to follow the composing above, which still reads the old messages as the status part
        // of the new text.
        set_LastErrorMessage(std::move(texts.english));
        set_LastErrorMessage_BG(std::move(texts.bulgarian));
    } catch (const std::exception& e) {
        log(profile_.class_name + ".SET_ERROR_MESSAGE:" + e.what());
    }
}

bool TemplateDriver::CUSTOM_CMD(int Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR) {
    bool result = false;
    try {
        result = CUSTOM_CMD_1(Cmd, INPUT_STR, OUTPUT_STR);
        // Converts after a failed exchange too, as long as there is an answer; the result was
        // stored before, so an exception here does not change it.
        if (!OUTPUT_STR.empty() && !keeps_printer_bytes(Cmd))
            OUTPUT_STR = link::KStrParser::PrinterCharsToCP1251(OUTPUT_STR);
    } catch (const std::exception& e) {
        log("Exception in " + profile_.class_name + ".CUSTOM_CMD:" + e.what());
    }
    return result;
}

std::u16string TemplateDriver::CUSTOM_CMD_2(int Cmd, std::string& INPUT_STR) {
    std::string answer;
    try {
        const bool ok = CUSTOM_CMD_1(Cmd, INPUT_STR, answer);
        // Unlike CUSTOM_CMD this converts after success only. The caller gets no success flag: a
        // failed exchange returns whatever answer there is, and an exception returns an empty
        // text.
        if (ok && !answer.empty() && !keeps_printer_bytes(Cmd)) answer = link::KStrParser::PrinterCharsToCP1251(answer);
        return AnsiStringToWideString(answer, profile_.code_page);
    } catch (const std::exception& e) {
        log("Exception in " + profile_.class_name + ".CUSTOM_CMD_2:" + e.what());
    }
    return {};
}

int TemplateDriver::CMD_74_0_0(const std::string& Option, std::string& S0, std::string& S1, std::string& S2,
                               std::string& S3, std::string& S4, std::string& S5) {
    const Out outputs[] = {S0, S1, S2, S3, S4, S5};
    return status_command(&Option, outputs);
}

int TemplateDriver::CMD_74_0_1(std::string& S0, std::string& S1, std::string& S2, std::string& S3, std::string& S4,
                               std::string& S5) {
    const Out outputs[] = {S0, S1, S2, S3, S4, S5};
    return status_command(nullptr, outputs);
}

std::optional<int32_t> TemplateDriver::status_option_failure(const std::string& Option) {
    // The order decides the code: a missing option is refused with -74001 before the list is
    // consulted, and one outside the list with -74002.
    static const Rules option_rules = {present(-74001), one_of("W,X", -74002)};
    return first_failure(option_rules, Option);
}

// Command 74 reads the raw status bytes: its option is always checked, it sets no error texts,
// and the base never judges its status bits.
int TemplateDriver::status_command(const std::string* option, std::span<const Out> outputs) {
    const char* method = option ? ".CMD_74_0_0" : ".CMD_74_0_1";
    int code = -1;
    try {
        for (const auto& out : outputs) out.get().clear();
        std::string data;
        if (option) {
            // Returns before the exchange, with the outputs already cleared.
            if (auto failed = status_option_failure(*option)) return *failed;
            code = -3;
            data = *option;
        }
        code = -4;
        std::string answer;
        // Calls CUSTOM_CMD_1 directly, so no characters are converted. The answer text is dropped,
        // since the outputs are read from the status bytes afterwards.
        tmpBoRes = CUSTOM_CMD_1(kStatusCommand, data, answer);
        if (tmpBoRes) {
            // Output n receives status byte n as decimal text: a byte with just its top bit on
            // gives "128".
            for (size_t n = 0; n < outputs.size(); ++n)
                outputs[n].get() = std::to_string(status_byte(static_cast<int>(n)));
            code = 0;
        }
    } catch (const std::exception& e) {
        log(profile_.class_name + method + ": " + e.what());
    }
    return code;
}

std::string TemplateDriver::GET_LASTERROR(int LANG_TRGT) {
    try {
        return link::last_error_text(LANG_TRGT, LastErrorMessage_BG(), LastErrorMessage());
    } catch (const std::exception& e) {
        log("Exception in " + profile_.class_name + ".GET_LASTERROR:" + e.what());
    }
    return {};
}

std::string TemplateDriver::GET_STATUS_DESCRIPTIONEX(int BYTE_INDEX, int BIT_INDEX, int LANG_TRGT) {
    return link::status_description(ERROR_SWITCHES, BYTE_INDEX, BIT_INDEX, LANG_TRGT);
}

bool TemplateDriver::GET_BIT_STATE(int BYTE_INDEX, int BIT_INDEX) {
    return link::status_bit_state(ERROR_SWITCHES, BYTE_INDEX, BIT_INDEX);
}

int TemplateDriver::run(std::string_view name, std::initializer_list<In> inputs, std::initializer_list<Out> outputs) {
    Host host(*this);
    if (const Command* command = table_.find(name)) {
        // The spans point into the initializer lists, which live until the caller's full
        // expression ends, long enough for this call.
        return run_command(*command, InputRefs(inputs.begin(), inputs.size()),
                           OutputRefs(outputs.begin(), outputs.size()), host);
    }
    log(profile_.class_name + "." + std::string(name) + ": no such method in the command table");
    // Needed here because run_command, which otherwise reports the result, is not reached.
    SET_ERROR_MESSAGE(-1);
    return -1;
}

int TemplateDriver::call_method(std::string_view name, const std::vector<std::string>& inputs,
                                std::vector<std::string>& outputs) {
    // The two status methods are handled before the table lookup, so they need no entry there.
    const bool status_with_option = name == "CMD_74_0_0";
    if (status_with_option || name == "CMD_74_0_1") {
        // Returns without a log line or new error texts, in keeping with command 74 setting none.
        if (inputs.size() != (status_with_option ? 1u : 0u)) return -1;
        outputs.assign(kStatusOutputs, {});
        const std::vector<Out> refs(outputs.begin(), outputs.end());
        return status_command(status_with_option ? &inputs[0] : nullptr, refs);
    }
    const Command* command = table_.find(name);
    // Tested before the outputs are resized, so a refused call leaves the caller's list as it was.
    if (!command || inputs.size() != command->inputs.size()) {
        log(profile_.class_name + "." + std::string(name) + ": " +
            (command ? "wrong number of inputs" : "no such method"));
        SET_ERROR_MESSAGE(-1);
        return -1;
    }
    // Must come before the references are taken, as resizing could move the strings. It also makes
    // the number of outputs match what run_command expects.
    outputs.assign(command->outputs.size(), {});
    const std::vector<In> in(inputs.begin(), inputs.end());
    const std::vector<Out> out(outputs.begin(), outputs.end());
    Host host(*this);
    return run_command(*command, in, out, host);
}

// The command's byte on the wire decides: a code above 255 whose low byte is a kept command is
// that command to the printer.
bool TemplateDriver::keeps_printer_bytes(int Cmd) const { return listed(profile_.printer_byte_answers, Cmd); }

void TemplateDriver::log(const std::string& text) { link::WriteLogLine(LOG_FOLDER, text); }

void TemplateDriver::status_log(const std::string& text) {
    // The profile chooses where status failures are logged; other errors go to the driver's log
    // folder regardless.
    if (profile_.status_log == StatusLog::Executable) {
        link::WriteExeLogLine(text);
    } else {
        log(text);
    }
}

}  // namespace korvel::engine
