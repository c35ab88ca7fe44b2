/*
 * Runs one command from start to finish and reduces its outcome to one result code. A Call object
 * serves a single run and carries the state its stages share: the code so far, the data field and
 * the answer. Stages that can throw set their failure code first and replace it with 0 once they
 * succeed, so an exception or an early return leaves a fitting code behind. Whatever way the body
 * ends, the code goes to the host before it is returned.
 */
#include "drivers/engine/runner.h"

#include <exception>

#include "drivers/engine/answer_split.h"
#include "drivers/engine/data_field.h"
#include "drivers/engine/param_checks.h"

namespace korvel::engine {

namespace {

std::string message_of(const std::exception_ptr& e) {
    try {
        // Rethrowing is how the type behind the pointer is found; a null pointer is not allowed
        // here. The callers pass std::current_exception() from inside a catch block, where it is
        // set.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

class Call {
public:
    Call(const Command& command, InputRefs inputs, OutputRefs outputs, CommandHost& host)
        : command_(command), inputs_(inputs), outputs_(outputs), host_(host) {}

    int32_t run() {
        try {
            body();
        } catch (...) {
            // code_ is left as it was, so it still names the stage that threw: an exception out of
            // the exchange gives -4.
            log("", message_of(std::current_exception()));
        }
        host_.set_result(code_);
        return code_;
    }

private:
    void body() {
        // code_ is still -1 here, and a refused call leaves the caller's outputs uncleared.
        if (inputs_.size() != command_.inputs.size() || outputs_.size() != command_.outputs.size()) {
            log("", "wrong number of arguments");
            return;
        }
        clear_outputs();
        const Switches sw = host_.switches();
        if (sw.WITH_INPCHECK && command_.procedures.check_input &&
            !check(command_.inputs, command_.input_check_order, inputs_)) {
            return;
        }
        if (command_.procedures.construct_input) {
            construct_input(sw.AUTOCUT_ON);
            if (code_ < 0) return;
        }
        // -4 survives when the exchange throws, or when it fails for a command without get_output.
        code_ = -4;
        const bool ok = host_.exchange(command_.code, data_, answer_);
        if (!command_.procedures.get_output) {
            if (ok) code_ = 0;
            return;
        }
        if (ok) {
            get_output();
            // The check overwrites code_, so it must not run after a failed split, whose -2 would
            // be lost.
            if (code_ == 0 && sw.WITH_OUTPCHECK && command_.procedures.check_output) {
                check(command_.outputs, command_.output_check_order, outputs_);
            }
            return;
        }
        // This fills the outputs from what arrived; its code is replaced by -5 on the next line.
        if (sw.ALWAYS_GET_OUTPUT) get_output();
        code_ = -5;
        if (const int32_t timeout = host_.timeout_error(command_); timeout != 0) code_ = timeout;
    }

    void clear_outputs() {
        for (const auto& out : outputs_) out.get().clear();
        data_.clear();
        answer_.clear();
    }

    template <class Param, class Text>
    bool check(const std::vector<Param>& params, const std::vector<size_t>& order,
               std::span<const std::reference_wrapper<Text>> texts) {
        code_ = check_params(params, order, texts, host_.decimal_spelling());
        return code_ == 0;
    }

    // A data field longer than a frame carries stays at -3: nothing of it is sent, whether the
    // inputs were cut or not.
    void construct_input(bool autocut) {
        data_.clear();
        code_ = -3;
        try {
            data_ = build_data_field(command_, inputs_, autocut);
            // A field of exactly the maximum length still passes.
            if (data_.size() > host_.max_data_field()) {
                log(".CONSTRUCT_INPUT", "a data field of " + std::to_string(data_.size()) +
                                            " bytes is refused, a frame carries at most " +
                                            std::to_string(host_.max_data_field()));
                return;
            }
            code_ = 0;
        } catch (...) {
            log(".CONSTRUCT_INPUT", message_of(std::current_exception()));
        }
    }

    void get_output() {
        code_ = -2;
        try {
            split_answer(command_, answer_, outputs_, host_);
            code_ = 0;
        } catch (...) {
            log(".GET_OUTPUT", message_of(std::current_exception()));
        }
    }

    // "<class>.<method><step>: <message>"
    void log(const char* step, const std::string& message) {
        host_.log(host_.class_name() + "." + command_.name + step + ": " + message);
    }

    const Command& command_;
    InputRefs inputs_;
    OutputRefs outputs_;
    CommandHost& host_;
    int32_t code_ = -1;
    std::string data_;
    std::string answer_;
};

}  // namespace

int32_t run_command(const Command& command, InputRefs inputs, OutputRefs outputs, CommandHost& host) {
    return Call(command, inputs, outputs, host).run();
}

}  // namespace korvel::engine
