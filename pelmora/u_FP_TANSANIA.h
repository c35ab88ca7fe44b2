#pragma once
// THarvin_TAN_100: the driver of the Tanzania model of the Harvin printer, on Pelmora's own base.
// Every command method is one row of its command table (rows/<topic>.cpp), run by the command
// engine; the build writes the public methods from the rows (u_FP_TANSANIA_methods.inc). Texts
// are 8-bit in code page 1252 both ways, without any character shift.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/engine/command_table.h"
#include "pelmora/u_FP_BASE.h"

namespace korvel::pelmora {

inline constexpr uint16_t kCodePage = 1252;

class THarvin_TAN_100 : public TFP_BASE {
public:
    // A driver on serial port `port` at `baudrate`; nothing is opened or sent.
    THarvin_TAN_100(int port, int baudrate);

    bool Check_Status() override;
    void GET_STBYTE(int n) override;
    void InitStatusTexts() override;

    bool CUSTOM_CMD(int Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR);
    std::u16string CUSTOM_CMD_2(int Cmd, std::string& INPUT_STR);
    std::string GET_LASTERROR(int LANG_TRGT);
    // Byte 0 to 5 and bit 0 to 7; any other index has no text.
    std::string GET_STATUS_DESCRIPTIONEX(int BYTE_INDEX, int BIT_INDEX, int LANG_TRGT);
    // Byte 0 to 5 and bit 0 to 7; any other index is false.
    bool GET_BIT_STATE(int BYTE_INDEX, int BIT_INDEX);

    // The status command 74: with the option "W" or "X", or without data. They set no last error.
    int CMD_74_0_0(const std::string& Option, std::string& S0, std::string& S1, std::string& S2, std::string& S3,
                   std::string& S4, std::string& S5);
    int CMD_74_0_1(std::string& S0, std::string& S1, std::string& S2, std::string& S3, std::string& S4,
                   std::string& S5);

    // Any command method of the table by name; `outputs` is resized to the method's outputs. An
    // unknown name or a wrong number of inputs gives -1 with nothing sent.
    int call_method(std::string_view name, const std::vector<std::string>& inputs, std::vector<std::string>& outputs);
    static const engine::CommandTable& command_table();

    bool tmpBoRes = false;  // outcome of the last exchange of a command method

#include "u_FP_TANSANIA_methods.inc"

protected:
    using In = std::reference_wrapper<const std::string>;
    using Out = std::reference_wrapper<std::string>;
    // The body of every public command method.
    int run(std::string_view name, std::initializer_list<In> inputs, std::initializer_list<Out> outputs);

private:
    class Host;
    void SET_ERROR_MESSAGE(int32_t code);
    int status_command(const std::string* option, std::initializer_list<Out> outputs);
};

// The command table of the driver, built from every rows/<topic>.cpp.
const engine::CommandTable& tanzania_table();

}  // namespace korvel::pelmora
