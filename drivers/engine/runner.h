#pragma once
// The runner of the command-method template: clear the outputs, check the inputs, build the data
// field, exchange, split the answer, check the outputs, and hand the result code to the driver.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "drivers/engine/command.h"
#include "platform/rtl/format.h"

namespace korvel::engine {

// The link switches that steer every command method, read at each call.
struct Switches {
    bool WITH_INPCHECK = false;
    bool WITH_OUTPCHECK = true;
    bool ALWAYS_GET_OUTPUT = true;
    bool AUTOCUT_ON = true;
};

// What the runner needs from the driver it runs in: the engine itself knows no link.
class CommandHost {
public:
    virtual ~CommandHost() = default;
    virtual Switches switches() const = 0;
    // How the model's number rules may spell a decimal number beside the common form.
    virtual rtl::DecimalSpelling decimal_spelling() const { return {}; }
    // The longest data field a frame carries; a longer one is refused before anything is sent.
    virtual size_t max_data_field() const = 0;
    // One exchange through the driver's CUSTOM_CMD; true on success. The answer is left in
    // `answer` also after a failure.
    virtual bool exchange(int code, std::string& data, std::string& answer) = 0;
    // The answer cut into items at each separator in turn (WS2Strings on the text in the model's
    // code page); no separators: the whole answer as one item; an empty answer: no items.
    virtual std::vector<std::string> split(const std::string& answer, const std::vector<std::string>& separators) = 0;
    // After a failed exchange of `command`: the link's TIMEOUT_ERROR when the model has that
    // command report it, else 0 (the result is then the usual -5).
    virtual int32_t timeout_error(const Command& command) const = 0;
    // SET_ERROR_MESSAGE with the call's result.
    virtual void set_result(int32_t code) = 0;
    // One line of the driver's log ("<class>.<method>...: message").
    virtual void log(const std::string& text) = 0;
    virtual const std::string& class_name() const = 0;
};

using InputRefs = std::span<const std::reference_wrapper<const std::string>>;
using OutputRefs = std::span<const std::reference_wrapper<std::string>>;

// Runs one call of `command`. The numbers of inputs and outputs must match the command's head
// (otherwise -1, nothing sent). Never throws.
int32_t run_command(const Command& command, InputRefs inputs, OutputRefs outputs, CommandHost& host);

}  // namespace korvel::engine
