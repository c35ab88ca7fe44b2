/*
 * Runs the interface members that are more than a plain driver command: making and opening a
 * connection, raw commands, error and status texts, and the link properties. A member or property
 * is found by its name; its function then reads the arguments by parameter name and hands the
 * result back through MemberArgs. The INIT members make the driver through new_driver, and the
 * other members reach it through connected_driver, so an INIT member has to come first. Members
 * differ in failure: some let an exception pass to their caller, others turn it into a fixed or
 * empty text and succeed.
 */
#include "automation/builtin_members.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "automation/model_class.h"
#include "automation/server_settings.h"
#include "automation/text_conversion.h"
#include "link/uErrLog.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace korvel::automation {

namespace {

using com::BSTR;
using com::in;
using com::in_out;
using com::retval;
using com::VARIANT;
using com::VT_BOOL;
using com::VT_BSTR;
using com::VT_I4;
using com::VT_UI4;

// The result of get_lasterror and get_status_descriptionex when anything in them raises.
constexpr char16_t kInternalError[] = u"Internal error!";

// Field `n` (from 1) of a text of fields each closed by `separator`; empty when fewer are closed.
std::string closed_field(const std::string& text, size_t n, char separator) {
    size_t start = 0;
    // For n = 2 in "5;1;" the first pass ends at index 1 and moves start to 2, the second ends at
    // index 3 and returns "1". In "5;1" the second field is not closed, so the result is empty.
    for (size_t k = 1;; ++k) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos) return {};
        if (k == n) return text.substr(start, end - start);
        start = end + 1;
    }
}

// The class's connection check: the status, the read of the setting and, unless the read
// succeeded with the field at the value wanted, the write. Each outcome goes to the driver's log.
void check_connection(ModelClass& o, engine::TemplateDriver& driver, const ConnectionCheck& check) {
    const std::string lead = "T" + std::string(o.descriptor().coclass) + ".INIT_Ex1: ";
    auto note = [&](const std::string& text) { link::WriteLogLine(driver.LOG_FOLDER, lead + text); };
    std::string s0, s1, s2, s3, s4, s5;
    // Without a status answer neither the read nor the write is tried, and INIT_Ex1 still
    // succeeds.
    if (driver.CMD_74_0_1(s0, s1, s2, s3, s4, s5) != 0) {
        note("no status answer; the setting is not read");
        return;
    }
    const std::string command = std::to_string(check.command);
    // The outcome of the read, which opens the log line of either ending below. It starts as the
    // failure text and is replaced only once an answer has come.
    std::string which = "reading the setting with command " + command + " failed";
    bool as_wanted = false;
    try {
        std::string request(check.read_request);
        std::string answer;
        if (driver.CUSTOM_CMD(check.command, request, answer)) {
            const std::string field = closed_field(answer, check.field, ';');
            which = "field " + std::to_string(check.field) + " \"" + field + "\"";
            // An empty field or one that is no integer gives no value, which differs from the
            // wanted one, so the write follows.
            as_wanted = rtl::str_to_int(field) == check.wanted;
        }
    } catch (const std::exception& e) {
        // The exception is kept for the log only: a read that raises must not stop the write
        // below.
        which += ": " + std::string(e.what());
    }
    if (as_wanted) {
        note(which + " is as wanted; nothing is written");
        return;
    }
    bool written = false;
    try {
        std::string request(check.write_request);
        std::string answer;
        written = driver.CUSTOM_CMD(check.command, request, answer);
    } catch (const std::exception& e) {
        // A failed write is logged and goes no further, so the connection stays usable for the
        // client.
        note(which + ": writing the setting failed: " + e.what());
        return;
    }
    note(which + (written ? ": the setting is written" : ": writing the setting failed"));
}

// Makes a driver for the serial port, opens its link where the class and the shared-port default
// allow it, then runs the class's connection check if it has one. The check talks to the device,
// so it has to come after the opening.
void init_ex1(ModelClass& o, MemberArgs& a) {
    engine::TemplateDriver& driver = o.new_driver(a.i4("Port"), a.i4("BoudRate"));
    link::TConnector& link = *driver.SERIAL_CONNECTION;
    link.BB_MODE = BBModeDefault;
    // A port that does not open shows in the result of the first command.
    if (!link.BB_MODE || o.descriptor().init_ex1_opens == InitEx1Open::Always) link.Open();
    if (const ConnectionCheck* check = o.descriptor().connection_check) check_connection(o, driver, *check);
}

// Unlike INIT_Ex1, this takes sharing from the client's MoreInstances and asks neither the server
// default nor the descriptor. It runs no connection check either.
void init_ex3(ModelClass& o, MemberArgs& a) {
    link::TConnector& link = *o.new_driver(a.i4("Port"), a.i4("BoudRate")).SERIAL_CONNECTION;
    link.INIT_TIMEOUTS(a.ui4("ReadIntervalTimeout"), a.ui4("ReadTotalTimeoutMultiplier"),
                       a.ui4("ReadTotalTimeoutConstant"), a.ui4("WriteTotalTimeoutMultiplier"),
                       a.ui4("WriteTotalTimeoutConstant"));
    link.set_REPEAT_COUNT(a.i4("REPEAT_COUNT"));
    link.BB_MODE = a.flag("MoreInstances");
    link.WITH_INPCHECK = a.flag("WithInputCheck");
    link.WITH_OUTPCHECK = a.flag("WithOutpCheck");
    link.ALWAYS_GET_OUTPUT = a.flag("AlwaysGetOutput");
    link.AUTOCUT_ON = a.flag("AutoCutText");
    // The opening comes last, so that the timeouts and flags above are already set on the link
    // when the port opens.
    if (!link.BB_MODE) link.Open();
}

// A TCP port number: a decimal integer from 1 to 65535.
int tcp_port(const BSTR& text) {
    const std::string digits = rtl::utf16_to_utf8(text);
    const auto port = rtl::str_to_int(digits);
    // Text that is no integer and a number out of range get messages of their own: "abc" ends
    // here, "0" and "65536" at the next test.
    if (!port) throw std::invalid_argument("'" + digits + "' is not a valid integer value");
    if (*port < 1 || *port > 65535)
        throw std::invalid_argument("'" + digits + "' is not a TCP port number (1 to 65535)");
    return *port;
}

// The serial number from the diagnostic command 90, empty when it failed.
BSTR serial_number(engine::TemplateDriver& driver) {
    constexpr std::string_view kDiagnostic = "CMD_90_0_0";
    // The command is looked up first because its row is needed below to tell which output is
    // which.
    const engine::Command* command = driver.command_table().find(kDiagnostic);
    if (!command) return {};
    std::vector<std::string> outputs;
    if (driver.call_method(kDiagnostic, {}, outputs) != 0) return {};
    // The output texts stand in the order of the row's outputs, so the index of the name "Serial"
    // picks the text. The second bound covers a driver that returns fewer texts than the row
    // declares.
    for (size_t i = 0; i < command->outputs.size() && i < outputs.size(); ++i)
        if (command->outputs[i].name == "Serial") return to_wide(outputs[i]);
    return {};
}

// Makes a driver, switches its link from serial to TCP/IP, opens it and returns the device's
// serial number. An empty result means either that the link did not open or that no serial number
// could be read.
void init_ex2(ModelClass& o, MemberArgs& a) {
    constexpr int kTcpTimeoutMs = 10000;
    // Set before anything can raise, so the client gets an empty text rather than an unset result.
    a.set_result(VARIANT(BSTR{}));
    // The serial values are not used on TCP/IP.
    engine::TemplateDriver& driver = o.new_driver(1, 115200);
    link::TConnector& link = *driver.SERIAL_CONNECTION;
    link.SERVICE_MODE = false;
    link.BB_MODE = false;
    link.WITH_INPCHECK = false;
    link.WITH_OUTPCHECK = true;
    link.ALWAYS_GET_OUTPUT = true;
    link.AUTOCUT_ON = true;
    link.COMUNICATION_TYPE = link::ct_TCPIP;

    // The port text is checked only here, after new_driver: a bad port number raises when the new
    // driver is already made.
    link.CREATE_TCP(a.text("IP_ADDRESS"), tcp_port(a.text("PORT_NUMBER")));
    if (!link.FP_TCP()) throw std::runtime_error("The TCP client could not be created.");
    tcp::TcpClient& client = link.FP_TCP()->TCP_Client;
    // With Nagle's algorithm off, short requests go out at once instead of waiting to be joined
    // with later data.
    client.set_nagle(false);
    client.set_read_timeout(kTcpTimeoutMs);
    client.set_connect_timeout(kTcpTimeoutMs);
    // A negative result of Open does not raise: the call succeeds with the empty text set at the
    // start.
    if (link.Open() >= 0) a.set_result(VARIANT(serial_number(driver)));
}

void custom_cmd(ModelClass& o, MemberArgs& a) {
    a.set_result(VARIANT::boolean(false));
    // This conversion stands outside the try block: if it raises, OUTPUT_STR is left as it was.
    std::string input = to_ansi(a.text("INPUT_STR"));
    std::string output;
    // OUTPUT_STR gets the output also when the call raises.
    bool ok = false;
    try {
        ok = o.connected_driver().CUSTOM_CMD(a.i4("CMD"), input, output);
    } catch (...) {
        // Writes what the driver had put into the output before it raised, then passes the
        // exception on; the result stays false.
        a.set("OUTPUT_STR", VARIANT(to_wide(output)));
        throw;
    }
    a.set("OUTPUT_STR", VARIANT(to_wide(output)));
    a.set_result(VARIANT::boolean(ok));
}

// INPUT_STR is declared in and out but never written: the caller gets its text back.
void custom_cmd_2(ModelClass& o, MemberArgs& a) {
    BSTR answer;
    // Fetching the driver and converting the input are inside the try block too, so a failure in
    // either gives an empty answer and a successful call. The client cannot tell this from a
    // command that answered nothing.
    try {
        std::string input = to_ansi(a.text("INPUT_STR"));
        answer = o.connected_driver().CUSTOM_CMD_2(a.i4("CMD"), input);
    } catch (...) {
        answer.clear();
    }
    a.set_result(VARIANT(std::move(answer)));
}

void get_lasterror(ModelClass& o, MemberArgs& a) {
    BSTR text = kInternalError;
    // The driver is fetched inside the try block, so a call that comes too early gets the fixed
    // text rather than a failure.
    try {
        text = to_wide(o.connected_driver().GET_LASTERROR(a.i4("LANG_TRGT")));
    } catch (...) {
        text = kInternalError;
    }
    a.set_result(VARIANT(std::move(text)));
}

// The driver answers an empty text for a bit outside bytes 0 to 5 and bits 0 to 7.
void get_status_descriptionex(ModelClass& o, MemberArgs& a) {
    BSTR text = kInternalError;
    try {
        text = to_wide(o.connected_driver().GET_STATUS_DESCRIPTIONEX(a.i4("BYTE_INDEX"), a.i4("BIT_INDEX"),
                                                                     a.i4("LANG_TRGT")));
    } catch (...) {
        text = kInternalError;
    }
    a.set_result(VARIANT(std::move(text)));
}

// The state of the bit in the last answer; false outside bytes 0 to 5 and bits 0 to 7.
void get_bit_state(ModelClass& o, MemberArgs& a) {
    // There is no try block here: an exception passes to the caller, since false would look like a
    // bit that is not set.
    a.set_result(VARIANT::boolean(o.connected_driver().GET_BIT_STATE(a.i4("BYTE_INDEX"), a.i4("BIT_INDEX"))));
}

// The Bulgarian text of the bit, read from the driver's table; empty outside bytes 0 to 5 and
// bits 0 to 7.
void get_status_description(ModelClass& o, MemberArgs& a) {
    const engine::TemplateDriver& driver = o.connected_driver();
    const int32_t byte = a.i4("BYTE_INDEX");
    const int32_t bit = a.i4("BIT_INDEX");
    BSTR text;
    // The table holds eight entries a byte: byte 2, bit 3 is entry 19, and byte 5, bit 7 is entry
    // 47. The range test must come before the cast, which would turn a negative index into a huge
    // one.
    if (byte >= 0 && byte <= 5 && bit >= 0 && bit <= 7)
        text = to_wide(driver.ERROR_SWITCHES[static_cast<size_t>(8 * byte + bit)].ERR_MSG);
    a.set_result(VARIANT(std::move(text)));
}

// The status command 74: the command-member steps, but a failure raises instead of giving -1
// (after the result -1 where the class's member table says so).
void status_command(ModelClass& o, MemberArgs& a) {
    // Positions count from 1 and the rows from 0, so position 163 is row 162.
    const OnFailure row = o.member_rows()[static_cast<size_t>(a.member().position - 1)].on_failure;
    // A row left at the default MinusOne is run as Raises.
    o.run_command(a, row == OnFailure::MinusOneRaises ? row : OnFailure::Raises);
}

// CMD_74_0_0 before any INIT member: in the classes that say so, the driver's option check
// runs, which needs no link.
void status_command_with_option(ModelClass& o, MemberArgs& a) {
    // Once a driver exists this test is skipped and the command runs as usual.
    if (!o.model_driver() && o.descriptor().status_before_init == StatusBeforeInit::ChecksOption) {
        if (const auto refused = engine::TemplateDriver::status_option_failure(to_ansi(a.text("Option")))) {
            // A refused option still writes S0 to S5, as empty texts, and the call succeeds with
            // the option's error code as its result.
            for (com::VARIANT* slot : a.output_slots()) *slot = VARIANT(BSTR{});
            a.set_result(VARIANT(*refused));
            return;
        }
    }
    status_command(o, a);
}

// The order here is the order of the parameters in the interface: Option where there is one, S0 to
// S5, then the result.
std::vector<com::ParamInfo> status_params(bool with_option) {
    std::vector<com::ParamInfo> params;
    if (with_option) params.push_back(in("Option"));
    for (const char* name : {"S0", "S1", "S2", "S3", "S4", "S5"}) params.push_back(in_out(name));
    params.push_back(retval(VT_I4));
    return params;
}

// Gives 13 parameters. init_ex3 asks for them by these names and types, so a change here needs the
// same change there.
std::vector<com::ParamInfo> init_ex3_params() {
    std::vector<com::ParamInfo> params{in("Port", VT_I4), in("BoudRate", VT_I4)};
    for (const char* name : {"ReadIntervalTimeout", "ReadTotalTimeoutMultiplier", "ReadTotalTimeoutConstant",
                             "WriteTotalTimeoutMultiplier", "WriteTotalTimeoutConstant"})
        params.push_back(in(name, VT_UI4));
    params.push_back(in("REPEAT_COUNT", VT_I4));
    for (const char* name : {"MoreInstances", "WithInputCheck", "WithOutpCheck", "AlwaysGetOutput", "AutoCutText"})
        params.push_back(in(name, VT_BOOL));
    return params;
}

// Built on the first call and not changed afterwards, so the pointers that find_builtin_member
// returns stay valid. The parameter names are the keys by which the functions read their
// arguments.
const std::vector<BuiltinMember>& builtin_members() {
    static const std::vector<BuiltinMember> members{
        {"INIT_Ex1", {in("Port", VT_I4), in("BoudRate", VT_I4)}, &init_ex1},
        {"INIT_EX2", {in("IP_ADDRESS"), in("PORT_NUMBER"), retval(VT_BSTR)}, &init_ex2},
        {"INIT_EX3", init_ex3_params(), &init_ex3},
        {"CUSTOM_CMD", {in("CMD", VT_I4), in("INPUT_STR"), in_out("OUTPUT_STR"), retval(VT_BOOL)}, &custom_cmd},
        {"CUSTOM_CMD_2", {in("CMD", VT_I4), in_out("INPUT_STR"), retval(VT_BSTR)}, &custom_cmd_2},
        {"GET_LASTERROR", {in("LANG_TRGT", VT_I4), retval(VT_BSTR)}, &get_lasterror},
        {"GET_STATUS_DESCRIPTIONEX",
         {in("BYTE_INDEX", VT_I4), in("BIT_INDEX", VT_I4), in("LANG_TRGT", VT_I4), retval(VT_BSTR)},
         &get_status_descriptionex},
        {"GET_BIT_STATE", {in("BYTE_INDEX", VT_I4), in("BIT_INDEX", VT_I4), retval(VT_BOOL)}, &get_bit_state},
        {"GET_STATUS_DESCRIPTION", {in("BYTE_INDEX", VT_I4), in("BIT_INDEX", VT_I4), retval(VT_BSTR)},
         &get_status_description},
        {"CMD_74_0_0", status_params(true), &status_command_with_option},
        {"CMD_74_0_1", status_params(false), &status_command},
    };
    return members;
}

// The link settings as properties, effective from the next command; a new driver starts again
// from the link's defaults.
constexpr uint32_t kMinByteWait = 100;
constexpr uint32_t kMaxByteWait = 120000;
constexpr int32_t kMinRepeats = 2;
constexpr int32_t kMaxRepeats = 8;

link::TConnector& connection(ModelClass& o) { return *o.connected_driver().SERIAL_CONNECTION; }

void get_byte_wait(ModelClass& o, MemberArgs& a) {
    a.set_result(VARIANT::integer(com::VT_UINT, connection(o).EXIT_BYTIMEVAR));
}

void put_byte_wait(ModelClass& o, MemberArgs& a) {
    // A value out of range is moved to the nearest limit without an error: 50 becomes 100 and
    // 500000 becomes 120000. Reading the property back shows the value in force.
    connection(o).EXIT_BYTIMEVAR = std::clamp(a.ui4("Value"), kMinByteWait, kMaxByteWait);
}

void get_repeats(ModelClass& o, MemberArgs& a) { a.set_result(VARIANT(connection(o).REPEAT_COUNT())); }

void put_repeats(ModelClass& o, MemberArgs& a) {
    // Limited in the same silent way: 1 becomes 2 and 20 becomes 8.
    connection(o).set_REPEAT_COUNT(std::clamp(a.i4("Value"), kMinRepeats, kMaxRepeats));
}

void get_code_page(ModelClass& o, MemberArgs& a) {
    a.set_result(VARIANT::integer(com::VT_UI2, connection(o).codePage));
}

// The type in each row must agree with the type that its read function puts into the result.
constexpr BuiltinProperty kProperties[] = {
    {"defaultTimeOut", com::VT_UINT, &get_byte_wait, &put_byte_wait},
    {"repeatCount", VT_I4, &get_repeats, &put_repeats},
    {"codePage", com::VT_UI2, &get_code_page, nullptr},
};

}  // namespace

// Names are compared with their letter case: "INIT_Ex1" is found, "INIT_EX1" is not.
const BuiltinMember* find_builtin_member(std::string_view name) {
    for (const BuiltinMember& m : builtin_members())
        if (m.name == name) return &m;
    return nullptr;
}

const BuiltinProperty* find_builtin_property(std::string_view name) {
    for (const BuiltinProperty& p : kProperties)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace korvel::automation
