/*
 * Carries calls of an automation object to the printer driver it holds. Each INIT member drops the
 * driver in use and builds a new one; the other members reach it through connected_driver(), so an
 * INIT member has to come first. Calls by member name enter at invoke_member(), which looks in the
 * table of special handlers and hands any other name to forward_command(). Texts are converted to
 * the 8-bit code page for the driver and its 8-bit outputs are widened again. Some members let an
 * exception pass to the caller, others turn it into a fixed result.
 */
#include "automation/cs_bgr_harvin_kl.h"

#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "automation/server_settings.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace korvel::automation {

namespace {

using com::BSTR;
using com::VARIANT;
using link::TFP_BASE;

constexpr uint16_t kCodePage = 1251;
constexpr char16_t kInternalError[] = u"Internal error!";
constexpr int kStatusBytes = 6;
constexpr int kBitsPerByte = 8;

std::string to_ansi(const BSTR& text) { return TFP_BASE::WideStringToAnsiString(text, kCodePage); }
BSTR to_wide(const std::string& text) { return TFP_BASE::AnsiStringToWideString(text, kCodePage); }
// VARIANT_TRUE is -1, not 1, so a C++ bool must be mapped and not just cast.
com::VARIANT_BOOL to_variant_bool(bool b) { return b ? com::VARIANT_TRUE : com::VARIANT_FALSE; }

// Writes 8-bit outputs back to the caller's texts when it goes out of scope, so they are set
// also when the driver call raised.
class WriteBack {
public:
    // Holds views only: both ranges must outlive the object, and texts needs at least as many
    // elements as targets, because the loop in the destructor counts the targets.
    WriteBack(std::span<BSTR> targets, std::span<const std::string> texts) : targets_(targets), texts_(texts) {}
    ~WriteBack() {
        for (size_t i = 0; i < targets_.size(); ++i) targets_[i] = to_wide(texts_[i]);
    }
    WriteBack(const WriteBack&) = delete;
    WriteBack& operator=(const WriteBack&) = delete;

private:
    std::span<BSTR> targets_;
    std::span<const std::string> texts_;
};

// Accepts bytes 0 to 5 and bits 0 to 7. GET_BIT_STATE turns the pair into a flat index, so this
// check keeps that index within 0 to 47.
bool status_bit_exists(int32_t byte_index, int32_t bit_index) {
    return byte_index >= 0 && byte_index < kStatusBytes && bit_index >= 0 && bit_index < kBitsPerByte;
}

}  // namespace

TCS_BGR_Harvin_KL::TCS_BGR_Harvin_KL(const com::ClassInfo& cls, com::IUnknown* outer) : AutoObject(cls, outer) {}

TCS_BGR_Harvin_KL::~TCS_BGR_Harvin_KL() {
    // An exception leaving a destructor would end the process. If Close() throws, FHarvin_KL still
    // holds the driver and frees it as a member right after this body.
    try {
        drop_driver();
    } catch (...) {
        // the port closes with the driver in any case
    }
}

// Does nothing without a driver. When Close() throws, the move below is not reached, so the old
// driver stays in the field and the calling INIT member ends with that exception.
void TCS_BGR_Harvin_KL::drop_driver() {
    if (!FHarvin_KL) return;
    if (FHarvin_KL->SERIAL_CONNECTION->Active()) FHarvin_KL->SERIAL_CONNECTION->Close();
    // The field is empty before the old driver (and with it its link) is freed.
    std::unique_ptr<harvin::THarvin_BGR_KL> old = std::move(FHarvin_KL);
}

// The null check for the members that need a driver. Whether the caller of a member sees this
// exception depends on that member: GET_BIT_STATE passes it on, GET_LASTERROR answers with
// kInternalError instead.
harvin::THarvin_BGR_KL& TCS_BGR_Harvin_KL::connected_driver() const {
    if (!FHarvin_KL) throw std::runtime_error("No printer connection: call INIT_Ex1, INIT_EX2 or INIT_EX3 first.");
    return *FHarvin_KL;
}

void TCS_BGR_Harvin_KL::INIT_Ex1(int32_t Port, int32_t BoudRate) {
    drop_driver();
    FHarvin_KL = std::make_unique<harvin::THarvin_BGR_KL>(Port, BoudRate);
    link::TConnector& link = *FHarvin_KL->SERIAL_CONNECTION;
    // Must be set before the test below: with BB_MODE on, the port is not opened here.
    link.BB_MODE = BBModeDefault;
    // A port that does not open shows in the result of the first command.
    if (!link.BB_MODE) link.Open();
}

// Works like INIT_Ex1, but the caller chooses the timeouts, the repeat count and the switches. All
// of them are set before Open(), so they already hold while the port is opened.
void TCS_BGR_Harvin_KL::INIT_EX3(int32_t Port, int32_t BoudRate, uint32_t ReadIntervalTimeout,
                                 uint32_t ReadTotalTimeoutMultiplier, uint32_t ReadTotalTimeoutConstant,
                                 uint32_t WriteTotalTimeoutMultiplier, uint32_t WriteTotalTimeoutConstant,
                                 int32_t REPEAT_COUNT, com::VARIANT_BOOL MoreInstances,
                                 com::VARIANT_BOOL WithInputCheck, com::VARIANT_BOOL WithOutpCheck,
                                 com::VARIANT_BOOL AlwaysGetOutput, com::VARIANT_BOOL AutoCutText) {
    drop_driver();
    FHarvin_KL = std::make_unique<harvin::THarvin_BGR_KL>(Port, BoudRate);
    link::TConnector& link = *FHarvin_KL->SERIAL_CONNECTION;
    link.INIT_TIMEOUTS(ReadIntervalTimeout, ReadTotalTimeoutMultiplier, ReadTotalTimeoutConstant,
                       WriteTotalTimeoutMultiplier, WriteTotalTimeoutConstant);
    link.set_REPEAT_COUNT(REPEAT_COUNT);
    // Compared with 0 and not with VARIANT_TRUE, so a client that passes 1 for true is understood
    // as well as one that passes -1.
    link.BB_MODE = MoreInstances != 0;
    link.WITH_INPCHECK = WithInputCheck != 0;
    link.WITH_OUTPCHECK = WithOutpCheck != 0;
    link.ALWAYS_GET_OUTPUT = AlwaysGetOutput != 0;
    link.AUTOCUT_ON = AutoCutText != 0;
    if (!link.BB_MODE) link.Open();
}

// Connects over TCP/IP and returns the printer's serial number. The result stays empty when Open()
// gives a negative value or the identification command does not return 0; a bad port number or a
// missing TCP client raises instead.
BSTR TCS_BGR_Harvin_KL::INIT_EX2(const BSTR& IP_ADDRESS, const BSTR& PORT_NUMBER) {
    constexpr int kTcpTimeoutMs = 10000;
    BSTR result;
    drop_driver();
    // The serial values are not used on TCP/IP.
    FHarvin_KL = std::make_unique<harvin::THarvin_BGR_KL>(1, 115200);
    link::TConnector& link = *FHarvin_KL->SERIAL_CONNECTION;
    link.SERVICE_MODE = false;
    link.BB_MODE = false;
    link.WITH_INPCHECK = false;
    link.WITH_OUTPCHECK = true;
    link.ALWAYS_GET_OUTPUT = true;
    link.AUTOCUT_ON = true;
    link.COMUNICATION_TYPE = link::ct_TCPIP;

    // The whole connection depends on this number, so text that does not parse ends the call
    // before a TCP client is created.
    const auto port = rtl::str_to_int(rtl::utf16_to_utf8(PORT_NUMBER));
    if (!port) throw std::invalid_argument("'" + rtl::utf16_to_utf8(PORT_NUMBER) + "' is not a valid integer value");
    link.CREATE_TCP(IP_ADDRESS, *port);
    if (!link.FP_TCP()) throw std::runtime_error("The TCP client could not be created.");
    tcp::TcpClient& client = link.FP_TCP()->TCP_Client;
    // With Nagle's algorithm off, short command packets go out at once and do not wait to be
    // merged with later data.
    client.set_nagle(false);
    client.set_read_timeout(kTcpTimeoutMs);
    client.set_connect_timeout(kTcpTimeoutMs);

    if (link.Open() >= 0) {
        // The command fills eight texts; only Serial is used, the rest are there to satisfy its
        // signature.
        std::string PrinterName, FwRev, FwDate, FwTime, Chk, Sw, Serial, FM;
        if (FHarvin_KL->CMD_90_0_0(PrinterName, FwRev, FwDate, FwTime, Chk, Sw, Serial, FM) == 0)
            result = to_wide(Serial);
    }
    return result;
}

com::VARIANT_BOOL TCS_BGR_Harvin_KL::CUSTOM_CMD(int32_t CMD, const BSTR& INPUT_STR, BSTR& OUTPUT_STR) {
    std::string input = to_ansi(INPUT_STR);
    std::string output;
    // Declared after output, so it is destroyed first and still finds the text alive. It also runs
    // when connected_driver() throws, but not when the conversion of INPUT_STR above does.
    const WriteBack write_back{{&OUTPUT_STR, 1}, {&output, 1}};
    return to_variant_bool(connected_driver().CUSTOM_CMD(CMD, input, output));
}

// Never raises: any failure, a missing driver included, gives an empty text. The driver works on a
// local copy, so INPUT_STR keeps its value, and its answer is returned without a conversion here.
BSTR TCS_BGR_Harvin_KL::CUSTOM_CMD_2(int32_t CMD, BSTR& INPUT_STR) {
    try {
        std::string input = to_ansi(INPUT_STR);
        return connected_driver().CUSTOM_CMD_2(CMD, input);
    } catch (...) {
        return {};
    }
}

BSTR TCS_BGR_Harvin_KL::GET_LASTERROR(int32_t LANG_TRGT) {
    try {
        return to_wide(connected_driver().GET_LASTERROR(LANG_TRGT));
    } catch (...) {
        return kInternalError;
    }
}

// The driver is asked for before the indexes are checked, so a missing connection gives
// kInternalError even for a bad index, while a bad index on a live driver gives an empty text.
BSTR TCS_BGR_Harvin_KL::GET_STATUS_DESCRIPTIONEX(int32_t BYTE_INDEX, int32_t BIT_INDEX, int32_t LANG_TRGT) {
    try {
        harvin::THarvin_BGR_KL& driver = connected_driver();
        if (!status_bit_exists(BYTE_INDEX, BIT_INDEX)) return {};
        return to_wide(driver.GET_STATUS_DESCRIPTIONEX(BYTE_INDEX, BIT_INDEX, LANG_TRGT));
    } catch (...) {
        return kInternalError;
    }
}

com::VARIANT_BOOL TCS_BGR_Harvin_KL::GET_BIT_STATE(int32_t BYTE_INDEX, int32_t BIT_INDEX) {
    const harvin::THarvin_BGR_KL& driver = connected_driver();
    if (!status_bit_exists(BYTE_INDEX, BIT_INDEX)) return com::VARIANT_FALSE;
    // The switches lie byte after byte: byte 2, bit 3 is entry 8 * 2 + 3 = 19, and the last one,
    // byte 5, bit 7, is 47.
    return to_variant_bool(driver.ERROR_SWITCHES[kBitsPerByte * BYTE_INDEX + BIT_INDEX].SW_VAL);
}

int32_t TCS_BGR_Harvin_KL::CMD_74_0_0(const BSTR& Option, std::span<BSTR, 6> S) {
    std::array<std::string, 6> s;
    // Set up before Option is converted, so all six outputs are written back even if that
    // conversion or the driver lookup throws.
    const WriteBack write_back{S, s};
    const std::string option = to_ansi(Option);
    return connected_driver().CMD_74_0_0(option, s[0], s[1], s[2], s[3], s[4], s[5]);
}

int32_t TCS_BGR_Harvin_KL::CMD_74_0_1(std::span<BSTR, 6> S) {
    std::array<std::string, 6> s;
    const WriteBack write_back{S, s};
    return connected_driver().CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]);
}

int32_t TCS_BGR_Harvin_KL::forward_command(std::string_view name, std::span<const BSTR> inputs,
                                           std::span<BSTR> outputs) {
    int32_t result = -1;
    // Lives outside the try block so that texts the driver delivered before an exception still
    // reach the outputs.
    std::vector<std::string> out;
    try {
        std::vector<std::string> in;
        in.reserve(inputs.size());
        for (const BSTR& text : inputs) in.push_back(to_ansi(text));
        result = connected_driver().call_method(name, in, out);
    } catch (...) {
        result = -1;
    }
    // Runs over the caller's outputs, not the driver's: with three outputs and two texts
    // delivered, the third becomes empty, and surplus texts are dropped.
    for (size_t i = 0; i < outputs.size(); ++i) outputs[i] = i < out.size() ? to_wide(out[i]) : BSTR{};
    return result;
}

namespace {

// The texts of a run of in-out arguments, written back to them when it goes out of scope, so a
// member that raises still hands back what it wrote.
class TextArgs {
public:
    // Works on copies of the argument texts. The arguments keep their old values until the
    // destructor moves the copies back.
    explicit TextArgs(std::span<VARIANT> args) : args_(args) {
        for (const VARIANT& arg : args) texts_.push_back(arg.bstr());
    }
    ~TextArgs() {
        for (size_t i = 0; i < args_.size(); ++i) args_[i] = VARIANT(std::move(texts_[i]));
    }
    TextArgs(const TextArgs&) = delete;
    TextArgs& operator=(const TextArgs&) = delete;
    // Needs an object built over at least six arguments; the fixed-size span does not check this.
    std::span<BSTR, 6> six() { return std::span<BSTR, 6>(texts_.data(), 6); }
    BSTR& operator[](size_t i) { return texts_[i]; }

private:
    std::span<VARIANT> args_;
    std::vector<BSTR> texts_;
};

VARIANT boolean(com::VARIANT_BOOL b) { return VARIANT::boolean(b != 0); }

using Handler = void (*)(TCS_BGR_Harvin_KL&, std::span<VARIANT>);

// The special members, unpacking their arguments in the order of the member table.
const std::unordered_map<std::string_view, Handler>& special_handlers() {
    // Built on the first call and kept. The keys are views of string literals, which live as long
    // as the program.
    static const std::unordered_map<std::string_view, Handler> handlers{
        {"INIT_Ex1", [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) { o.INIT_Ex1(a[0].i4(), a[1].i4()); }},
        {"INIT_EX2",
         [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) { a[2] = VARIANT(o.INIT_EX2(a[0].bstr(), a[1].bstr())); }},
        {"INIT_EX3",
         [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) {
             o.INIT_EX3(a[0].i4(), a[1].i4(), a[2].ui4(), a[3].ui4(), a[4].ui4(), a[5].ui4(), a[6].ui4(), a[7].i4(),
                        a[8].bool_value(), a[9].bool_value(), a[10].bool_value(), a[11].bool_value(),
                        a[12].bool_value());
         }},
        {"CUSTOM_CMD",
         [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) {
             // The inner lambda limits the life of output: a[2] is written back when it returns or
             // throws, and a[3] is set only after a normal return.
             const com::VARIANT_BOOL r = [&] {
                 TextArgs output(a.subspan(2, 1));
                 return o.CUSTOM_CMD(a[0].i4(), a[1].bstr(), output[0]);
             }();
             a[3] = boolean(r);
         }},
        {"CUSTOM_CMD_2",
         [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) {
             // A copy is passed because the member takes a non-const reference; a[1] itself is
             // left as it was.
             BSTR input = a[1].bstr();
             a[2] = VARIANT(o.CUSTOM_CMD_2(a[0].i4(), input));
         }},
        {"GET_LASTERROR",
         [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) { a[1] = VARIANT(o.GET_LASTERROR(a[0].i4())); }},
        {"GET_STATUS_DESCRIPTIONEX",
         [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) {
             a[3] = VARIANT(o.GET_STATUS_DESCRIPTIONEX(a[0].i4(), a[1].i4(), a[2].i4()));
         }},
        {"GET_BIT_STATE",
         [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) { a[2] = boolean(o.GET_BIT_STATE(a[0].i4(), a[1].i4())); }},
        {"CMD_74_0_0",
         [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) {
             const int32_t r = [&] {
                 // Covers a[1] to a[6]; a[0] is the option and a[7] takes the result. CMD_74_0_1
                 // has no option, so there everything sits one place lower.
                 TextArgs s(a.subspan(1, 6));
                 return o.CMD_74_0_0(a[0].bstr(), s.six());
             }();
             a[7] = VARIANT(r);
         }},
        {"CMD_74_0_1",
         [](TCS_BGR_Harvin_KL& o, std::span<VARIANT> a) {
             const int32_t r = [&] {
                 TextArgs s(a.subspan(0, 6));
                 return o.CMD_74_0_1(s.six());
             }();
             a[6] = VARIANT(r);
         }},
    };
    return handlers;
}

}  // namespace

// Expects args to match member.params index by index, with the result in the last place. A special
// handler may raise; for a command member, forward_command() turns a failed driver call into -1.
void TCS_BGR_Harvin_KL::invoke_member(const com::MemberInfo& member, std::span<VARIANT> args) {
    const auto& handlers = special_handlers();
    if (const auto special = handlers.find(member.name); special != handlers.end()) return special->second(*this, args);

    // A command member: [in] texts, then [in, out] texts, then the Integer result.
    std::vector<BSTR> inputs;
    // Remembers where each output belongs. For parameters In, InOut, InOut, Retval it holds 1 and
    // 2, inputs gets the text of argument 0, and the result goes to argument 3.
    std::vector<size_t> output_args;
    for (size_t i = 0; i < member.params.size(); ++i) {
        if (member.params[i].dir == com::ParamDir::In) inputs.push_back(args[i].bstr());
        if (member.params[i].dir == com::ParamDir::InOut) output_args.push_back(i);
    }
    // Starts with empty texts: what the caller passed in an in-out argument is not sent to the
    // driver.
    std::vector<BSTR> outputs(output_args.size());
    const int32_t result = forward_command(member.name, inputs, outputs);
    for (size_t k = 0; k < output_args.size(); ++k) args[output_args[k]] = VARIANT(std::move(outputs[k]));
    args.back() = VARIANT(result);
}

}  // namespace korvel::automation
