/*
 * Turns automation calls into calls on a printer driver that exists only between a connect and the
 * next drop. The INIT members just store settings and drop the driver; CONNECT_TO_PRINTER builds a
 * new one from those settings, so an INIT has to come first. invoke_member picks the handler by
 * member name and puts the result into the last argument. The last error lives in the driver while
 * there is one and in own_error_code_ and own_error_message_ otherwise, so whether FHarvin is null
 * decides where an error is written and read.
 */
#include "pelmora/server/uPelmora.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "opos/status_interface/printer_status_interface.h"
#include "pelmora/log_lines.h"
#include "pelmora/server/pelmora_library.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/paths.h"

namespace korvel::pelmora {

namespace {

constexpr int32_t kTanzaniaModel = 7300;
constexpr char kNoDriver[] = "Internal error:[Create base object].";
// Ten seconds, used for both connecting and reading on the TCP link.
constexpr int kTcpTimeoutMs = 10000;

std::string to_1252(const com::BSTR& text) { return TFP_BASE::WideStringToAnsiString(text, kCodePage); }
com::BSTR from_1252(const std::string& text) { return TFP_BASE::AnsiStringToWideString(text, kCodePage); }

// Without leading and trailing blanks and control characters.
std::u16string trimmed(const std::u16string& s) {
    // The range is half open, so a text of blanks alone ends with begin equal to end and gives an
    // empty string. For " A " begin stops at 1 and end at 2, which leaves "A".
    size_t begin = 0, end = s.size();
    while (begin < end && s[begin] <= u' ') ++begin;
    while (end > begin && s[end - 1] <= u' ') --end;
    return s.substr(begin, end - begin);
}

// A TCP port written as decimal digits, 1 to 65535.
int tcp_port(const std::u16string& text) {
    int port = 0;
    for (char16_t c : text) {
        // The range test comes before the multiplication, so the largest value ever multiplied is
        // 65535 and port stays below 655360, with no overflow however long the text is. The -1
        // marks a bad text for the check after the loop.
        if (c < u'0' || c > u'9' || port > 65535) port = -1;
        if (port < 0) break;
        port = port * 10 + (c - u'0');
    }
    // The loop can end on a value that is too large, as with "70000", whose last digit is followed
    // by no further test, so the upper bound is checked again here. "0" and an empty text fail
    // too, while "080" gives 80.
    if (text.empty() || port < 1 || port > 65535)
        throw std::invalid_argument("'" + rtl::utf16_to_utf8(text) + "' is not a valid port number");
    return port;
}

}  // namespace

TPelmora::TPelmora(const com::ClassInfo& cls, com::IUnknown* outer) : AutoObject(cls, outer) {}

TPelmora::~TPelmora() { drop_driver(); }

void TPelmora::log(const std::string& text) const { log_line(rtl::utf16_to_utf8(MY_LOG_FOLDER), text); }

// Does nothing without a driver, so it can be called at any time. The driver's last error goes
// with it, and from then on the getters read the object's own error fields.
void TPelmora::drop_driver() {
    if (!FHarvin) return;
    if (FHarvin->SERIAL_CONNECTION->Active()) FHarvin->SERIAL_CONNECTION->Close();
    FHarvin.reset();
}

void TPelmora::use_documents_folder() { MY_LOG_FOLDER = rtl::utf8_to_utf16(rtl::documents_dir()); }

void TPelmora::set_own_error(int32_t code, const std::string& text) {
    own_error_code_ = code;
    own_error_message_ = text;
}

// Zero or a positive result leaves the last error untouched. Only the code is stored here, so the
// step that failed must have set its text beforehand for the event to carry it.
void TPelmora::report_error(int32_t result) {
    if (result >= 0) return;
    if (FHarvin) {
        FHarvin->set_LastErrorCode(result);
    } else {
        own_error_code_ = result;
    }
    com::VARIANT event_args[] = {com::VARIANT(result), com::VARIANT(GetLastErrorMessage())};
    try {
        fire_event(DISPID_ON_ERROR, event_args);
    } catch (const std::exception& e) {
        // An exception from the event call ends here, so the member still returns its own result.
        log(std::string("TPelmora.ON_ERROR :") + e.what());
    }
}

int32_t TPelmora::GetLastErrorCode() const { return FHarvin ? FHarvin->LastErrorCode() : own_error_code_; }

com::BSTR TPelmora::GetLastErrorMessage() const {
    return from_1252(FHarvin ? FHarvin->LastErrorMessage() : own_error_message_);
}

int32_t TPelmora::INIT_MY_FP(int32_t TRGT_PORT, int32_t TRGT_BAUDRATE, bool SET_DTR_TO, bool SET_RTS_TO,
                             int32_t MODEL_INDX) {
    int32_t result = -1;
    try {
        use_documents_folder();
        MY_PORT = TRGT_PORT;
        MY_BAUDRATE = TRGT_BAUDRATE;
        TO_SET_DTR = SET_DTR_TO;
        TO_SET_RTS = SET_RTS_TO;
        MY_MODEL_INDX = MODEL_INDX;
        // Dropping the driver before the model is checked lets the "Wrong printer model." text
        // below reach the getters, which would otherwise read the old driver's error.
        drop_driver();
        // Goes back to the serial link after an earlier INIT_MY_FP2.
        tcp_ = {};
        result = -2;
        // With no printer chosen, a CONNECT_TO_PRINTER after a wrong model stops at -200 and
        // creates no driver.
        MY_PRINTER = tfp_NONE;
        if (MODEL_INDX == kTanzaniaModel) {
            MY_PRINTER = tfp_TAN_Harvin_100;
            result = 0;
        } else {
            result = -3;
            set_own_error(result, "Wrong printer model.");
        }
    } catch (const std::exception& e) {
        log(std::string("TPelmora.INIT_FHarvin: ") + e.what());
    }
    report_error(result);
    return result;
}

// The TCP/IP settings stay with the object, so that every driver CONNECT_TO_PRINTER creates
// connects to that address and port.
int32_t TPelmora::INIT_MY_FP2(const std::u16string& IP_ADDRESS, const std::u16string& PORT_NUMBER) {
    use_documents_folder();
    // The driver's constructor takes a port and a baud rate even when the link is TCP, so fixed
    // values stand in here.
    MY_PORT = 1;
    MY_BAUDRATE = 115200;
    TO_SET_DTR = false;
    TO_SET_RTS = false;
    MY_MODEL_INDX = kTanzaniaModel;
    drop_driver();
    MY_PRINTER = tfp_TAN_Harvin_100;
    try {
        tcp_ = {true, IP_ADDRESS, tcp_port(PORT_NUMBER)};
    } catch (const std::exception& e) {
        tcp_ = {};
        set_own_error(-2, e.what());
        // ON_ERROR is fired before the exception goes on, so the sink hears of the bad port before
        // the caller does.
        report_error(-2);
        throw;
    }
    return 0;
}

// tmp_Int is a member so that the code survives an exception: connect_steps stores the code of a
// step before running it, and whatever it holds when the exception arrives is reported and
// returned.
int32_t TPelmora::CONNECT_TO_PRINTER() {
    tmp_Int = -1;
    try {
        connect_steps();
    } catch (const std::exception& e) {
        log(std::string("TPelmora.CONNECT_TO_PRINTER :") + e.what());
    }
    report_error(tmp_Int);
    return tmp_Int;
}

// Needs a driver, as the text goes into it. The code reaches the driver later, through
// report_error in CONNECT_TO_PRINTER.
int32_t TPelmora::connect_failure(int32_t code, const std::string& text) {
    tmp_Int = code;
    FHarvin->set_LastErrorMessage(text);
    return tmp_Int;
}

// From the creation of the driver on, a failed step leaves the driver in place, because it holds
// the error text that GetLastErrorMessage returns. The next INIT, connect or close drops it.
int32_t TPelmora::connect_steps() {
    drop_driver();
    tmp_Int = -200;
    if (MY_PRINTER != tfp_TAN_Harvin_100) {
        set_own_error(tmp_Int, kNoDriver);
        return tmp_Int;
    }
    FHarvin = std::make_unique<THarvin_TAN_100>(MY_PORT, MY_BAUDRATE);
    TConnector& link = *FHarvin->SERIAL_CONNECTION;
    const std::string folder = rtl::utf16_to_utf8(MY_LOG_FOLDER);
    if ((tmp_Int = FHarvin->SET_LOG_FOLDER(folder)) < 0)
        return connect_failure(tmp_Int, to_1252(u"Server can not access folder:[" + MY_LOG_FOLDER + u"]."));
    // The TCP client has to exist and have its timeouts before Open. Nagle's algorithm is turned
    // off so that short commands are not held back to be joined with later data.
    if (tcp_.on) {
        link.SERVICE_MODE = false;
        link.BB_MODE = false;
        link.USE_TCP = true;
        link.CREATE_TCP(tcp_.host, tcp_.port);
        if (TFP_TCP* client = link.FP_TCP()) {
            client->TCP_Client.set_nagle(false);
            client->TCP_Client.set_read_timeout(kTcpTimeoutMs);
            client->TCP_Client.set_connect_timeout(kTcpTimeoutMs);
        }
    }
    // The negative code of Open is passed on unchanged; only the text is added.
    if ((tmp_Int = link.Open()) < 0) return connect_failure(tmp_Int, "Server can not open COM port.");
    // Not a failure yet: the code and text are set in advance, so that an exception from SET_DTR
    // is reported as -300. The next step does the same with -400 for SET_RTS.
    connect_failure(-300, "Server can not open COM port:[TO_SET_DTR].");
    link.SET_DTR(TO_SET_DTR);
    connect_failure(-400, "Server can not open COM port:[Set_RTS].");
    link.SET_RTS(TO_SET_RTS);
    if (!link.Active()) return connect_failure(-500, "Server can not open COM port.");
    link.WITH_INPCHECK = false;
    link.WITH_OUTPCHECK = true;
    link.ALWAYS_GET_OUTPUT = true;
    link.AUTOCUT_ON = true;
    // Clears the texts set in advance above; without this a successful connection would still show
    // the Set_RTS message as its last error.
    FHarvin->set_LastErrorCode(0);
    FHarvin->set_LastErrorMessage({});
    MY_INPUT = "X";
    tmp_Int = FHarvin->CMD_74_0_0(MY_INPUT, mS0, mS1, mS2, mS3, mS4, mS5);
    std::string PrinterName, FwRev_FwDate, Chk, ConfigSwitches, Serial;
    // This result replaces that of CMD_74_0_0 and becomes the result of CONNECT_TO_PRINTER.
    tmp_Int = FHarvin->CMD_90_0_0(PrinterName, FwRev_FwDate, Chk, ConfigSwitches, Serial);
    if (tmp_Int != 0 && trimmed(from_1252(PrinterName)).empty())
        FHarvin->set_LastErrorMessage(FHarvin->LastErrorMessage() + "\r\nPrinter can not return diagnostic information.");
    return tmp_Int;
}

// Gives 0 when there was nothing to close. A failure is logged and returned as -1, without
// ON_ERROR.
int32_t TPelmora::CLOSE_CONNECTION() {
    try {
        drop_driver();
        return 0;
    } catch (const std::exception& e) {
        log(std::string("TPelmora.CLOSE_CONNECTION :") + e.what());
    }
    return -1;
}

// Both texts are written back once the driver has answered, whether with true or false; without a
// driver or after an exception they keep the caller's values. Each of these failures is reported
// as -4.
bool TPelmora::CUSTOM_CMD(int32_t CMD, com::BSTR& INPUT_STR, com::BSTR& OUTPUT_STR) {
    bool result = false;
    try {
        std::string input = to_1252(INPUT_STR), output = to_1252(OUTPUT_STR);
        if (FHarvin) {
            result = FHarvin->CUSTOM_CMD(CMD, input, output);
            INPUT_STR = from_1252(input);
            OUTPUT_STR = from_1252(output);
        } else {
            set_own_error(-4, kNoDriver);
        }
    } catch (const std::exception& e) {
        log(std::string("TPelmora.CUSTOM_CMD :") + e.what());
    }
    if (!result) report_error(-4);
    return result;
}

// CMD_74_0_0 (Option, S0 .. S5) and CMD_74_0_1 (S0 .. S5): the six strings change only on success.
int32_t TPelmora::status_member(const com::MemberInfo& member, std::span<com::VARIANT> args) {
    const bool with_option = member.name == "CMD_74_0_0";
    // Skips the Option argument: S0 to S5 are args[1] to args[6] for CMD_74_0_0 and args[0] to
    // args[5] for CMD_74_0_1.
    const size_t first = with_option ? 1 : 0;
    int32_t result = -1;
    try {
        std::string s[6];
        if (!FHarvin) {
            set_own_error(result, kNoDriver);
        } else if (with_option) {
            result = FHarvin->CMD_74_0_0(to_1252(args[0].bstr()), s[0], s[1], s[2], s[3], s[4], s[5]);
        } else {
            result = FHarvin->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]);
        }
        if (result == 0) {
            for (size_t n = 0; n < 6; ++n) args[first + n] = com::VARIANT(from_1252(s[n]));
        }
    } catch (const std::exception& e) {
        log("TPelmora." + member.name + " :" + e.what());
    }
    report_error(result);
    return result;
}

// The command members: the [in] texts to code page 1252, the driver method of the member, every
// [in, out] text written back in every case (empty without a driver), the Integer result.
void TPelmora::command_member(const com::MemberInfo& member, std::span<com::VARIANT> args) {
    std::vector<std::string> inputs, outputs;
    std::vector<size_t> output_args;
    int32_t result = -1;
    try {
        // Stops before the last parameter, which is the result. With parameters in, in-out,
        // in-out, result, inputs gets args[0], output_args becomes 1 and 2, and args[3] takes the
        // result.
        for (size_t i = 0; i + 1 < member.params.size(); ++i) {
            if (member.params[i].dir == com::ParamDir::In) {
                inputs.push_back(to_1252(args[i].bstr()));
            } else {
                output_args.push_back(i);
            }
        }
        outputs.assign(output_args.size(), {});
        if (FHarvin) result = FHarvin->call_method(driver_method_of(member.name), inputs, outputs);
    } catch (const std::exception&) {
        result = -1;
    }
    // After an exception outputs can be shorter than output_args, for example still empty when a
    // conversion failed, hence the size check.
    for (size_t k = 0; k < output_args.size(); ++k)
        args[output_args[k]] = com::VARIANT(k < outputs.size() ? from_1252(outputs[k]) : com::BSTR());
    args.back() = com::VARIANT(result);
}

// A twin is matched to its published member by position, so both interfaces must list their
// members in the same order. The second lambda looks at FHarvin when it is called, not before,
// since the member run by the first may have created or dropped the driver.
void TPelmora::invoke_private_member(const com::MemberInfo& twin, std::span<com::VARIANT> a) {
    const com::MemberInfo& published = *IPelmora_info().by_position(twin.position);
    printer_status::run_twin(
        twin, published, a, [&](std::span<com::VARIANT> args) { invoke_member(published, args); },
        [&] {
            return printer_status::AnswerStatus{
                printer_status::pack_status_bits(
                    [&](int byte, int bit) { return FHarvin && FHarvin->GET_BIT_STATE(byte, bit); }),
                FHarvin && FHarvin->answer_lost(), FHarvin && FHarvin->answer_heard()};
        });
}

// A member with no branch here is taken as a command whose inputs are all texts. One with other
// argument types needs its own branch, since command_member reads each input with bstr().
void TPelmora::invoke_member(const com::MemberInfo& m, std::span<com::VARIANT> a) {
    const std::string& name = m.name;
    if (name == "INIT_MY_FP") {
        a[5] = com::VARIANT(INIT_MY_FP(a[0].i4(), a[1].i4(), a[2].boolean(), a[3].boolean(), a[4].i4()));
    } else if (name == "INIT_MY_FP2") {
        a[2] = com::VARIANT(INIT_MY_FP2(a[0].bstr(), a[1].bstr()));
    } else if (name == "CONNECT_TO_PRINTER") {
        a[0] = com::VARIANT(CONNECT_TO_PRINTER());
    } else if (name == "CLOSE_CONNECTION") {
        a[0] = com::VARIANT(CLOSE_CONNECTION());
    } else if (name == "CMD_74_0_0" || name == "CMD_74_0_1") {
        // status_member puts the six strings into the arguments itself; only the code is left to
        // store.
        a.back() = com::VARIANT(status_member(m, a));
    } else if (name == "CUSTOM_CMD") {
        com::BSTR input = a[1].bstr(), output = a[2].bstr();
        const bool result = CUSTOM_CMD(a[0].i4(), input, output);
        a[1] = com::VARIANT(input);
        a[2] = com::VARIANT(output);
        a[3] = com::VARIANT::boolean(result);
    } else if (name == "GET_BIT_STATE") {
        a[2] = com::VARIANT::boolean(FHarvin && FHarvin->GET_BIT_STATE(a[0].i4(), a[1].i4()));
    } else if (name == "GetLastErrorCode") {
        a[0] = com::VARIANT(GetLastErrorCode());
    } else if (name == "GetLastErrorMessage") {
        a[0] = com::VARIANT(GetLastErrorMessage());
    } else {
        command_member(m, a);
    }
}

}  // namespace korvel::pelmora
