#pragma once
// One C function's call of the C++ object: the pointers it must have are checked first (a NULL
// one refuses the call with its name in the last error), no exception gets out, and each output
// text becomes a new text the caller frees with korvel_fp_free.
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>

#include "control_device.h"
#include "korvel/opos/fiscal_printer.h"
#include "korvel/opos/fiscal_printer_control.h"

struct korvel_fp {
    korvel::opos::FiscalPrinterControl control;
};

namespace korvel::opos {

// A copy of the text on the C heap, or NULL when memory is short.
inline char* c_text(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

class CCall {
public:
    struct Output {
        char** where;
        const std::string* text;
    };

    explicit CCall(korvel_fp* fp) : fp_(fp) {}

    // A pointer the call cannot do without.
    void need(const char* name, const void* pointer) {
        if (!pointer && !missing_) missing_ = name;
    }

    template <class Body>
    int32_t run(Body&& body, std::initializer_list<Output> outputs = {}) noexcept {
        for (const Output& o : outputs)
            if (o.where) *o.where = nullptr;
        if (!fp_) return OPOS_E_ILLEGAL;
        try {
            if (missing_) return refuse_call(fp_->control, OPOS_E_ILLEGAL, std::string(missing_) + " is NULL");
            const int32_t answer = body(fp_->control);
            for (const Output& o : outputs)
                if (!(*o.where = c_text(*o.text))) return out_of_memory(outputs);
            return answer;
        } catch (const std::bad_alloc&) {
            return out_of_memory(outputs);
        } catch (const std::exception& e) {
            return refused(OPOS_E_FAILURE, e.what());
        } catch (...) {
            return refused(OPOS_E_FAILURE, "an unexpected failure");
        }
    }

private:
    int32_t refused(int32_t code, const char* why) noexcept {
        try {
            return refuse_call(fp_->control, code, why);
        } catch (...) {
            return code;
        }
    }
    int32_t out_of_memory(std::initializer_list<Output> outputs) noexcept {
        for (const Output& o : outputs) {
            std::free(*o.where);
            *o.where = nullptr;
        }
        return refuse_call_in_place(fp_->control, OPOS_E_FAILURE, "memory ran short");
    }

    korvel_fp* fp_;
    const char* missing_ = nullptr;
};

}  // namespace korvel::opos
