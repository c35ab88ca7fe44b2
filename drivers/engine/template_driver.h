#pragma once
// The driver base of the template-family models: TFP_BASE with a model profile and a command
// table. It evaluates the status bits, sets the result texts, offers the raw commands, the status
// command 74 and the status readers, and runs every command method of the table, by its public
// method (run) or by name with lists of inputs and outputs (call_method).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/engine/command_table.h"
#include "drivers/engine/model_profile.h"
#include "link/u_FP_BASE.h"

namespace korvel::engine {

// The answer cut into items as the link cuts it (WS2Strings on the text in `code_page`): each
// separator in turn; no separators: the whole answer as one item; an empty answer: no items.
std::vector<std::string> split_in_code_page(const std::string& answer, const std::vector<std::string>& separators,
                                            uint16_t code_page);

class TemplateDriver : public link::TFP_BASE {
public:
    // The profile and the table must outlive the driver.
    TemplateDriver(int port, int baudrate, const ModelProfile& profile, const CommandTable& table);

    bool Check_Status() override;
    void GET_STBYTE(int n) override;
    void InitStatusTexts() override;

    void SET_ERROR_MESSAGE(int32_t code);
    bool CUSTOM_CMD(int Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR);
    std::u16string CUSTOM_CMD_2(int Cmd, std::string& INPUT_STR);
    int CMD_74_0_0(const std::string& Option, std::string& S0, std::string& S1, std::string& S2, std::string& S3,
                   std::string& S4, std::string& S5);
    int CMD_74_0_1(std::string& S0, std::string& S1, std::string& S2, std::string& S3, std::string& S4,
                   std::string& S5);
    // The option check of CMD_74_0_0, which needs no link: the refusal code, or none.
    static std::optional<int32_t> status_option_failure(const std::string& Option);
    std::string GET_LASTERROR(int LANG_TRGT);
    std::string GET_STATUS_DESCRIPTIONEX(int BYTE_INDEX, int BIT_INDEX, int LANG_TRGT);
    bool GET_BIT_STATE(int BYTE_INDEX, int BIT_INDEX);

    // Any command method by name: the table's methods and the two status methods. `outputs` is
    // resized to the method's outputs. An unknown name or a wrong number of inputs gives -1 with
    // nothing sent.
    int call_method(std::string_view name, const std::vector<std::string>& inputs, std::vector<std::string>& outputs);
    const CommandTable& command_table() const { return table_; }
    const ModelProfile& profile() const { return profile_; }

protected:
    using In = std::reference_wrapper<const std::string>;
    using Out = std::reference_wrapper<std::string>;
    // The body of every public command method: runs the table's method `name`.
    int run(std::string_view name, std::initializer_list<In> inputs, std::initializer_list<Out> outputs);

private:
    class Host;
    int status_command(const std::string* option, std::span<const Out> outputs);
    bool keeps_printer_bytes(int Cmd) const;
    void log(const std::string& text);
    void status_log(const std::string& text);

    const ModelProfile& profile_;
    const CommandTable& table_;
    bool tmpBoRes = false;  // outcome of the last exchange of a command method
};

}  // namespace korvel::engine
