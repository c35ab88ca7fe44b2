/*
 * Carries the C++ control object's calls to the service object and turns a failed answer into a
 * code with a reason in words. Texts are UTF-8 on the program's side and UTF-16 on the service
 * object's, and Arguments holds the wide copies a call works on. Device has two locks: one
 * serializes calls, the other guards just the last result and its text, so LastError can answer
 * while a call waits for the printer. Close reaches the service object before it takes the call
 * lock. The log handler belongs to the process, not to one control object.
 */
#include "korvel/opos/fiscal_printer_control.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "control_device.h"
#include "platform/opos/reason_log.h"
#include "platform/opos/text_limits.h"
#include "platform/rtl/codepage.h"

namespace korvel::opos {

// The public constants are the ones the service objects answer.
#define KORVEL_SAME(name) static_assert(::name == result_codes::name, #name);
// The comparison is made at compile time: a value that differs between the public header and
// result_codes stops the build and names the constant.
KORVEL_SAME(OPOS_SUCCESS)
KORVEL_SAME(OPOS_E_CLOSED)
KORVEL_SAME(OPOS_E_CLAIMED)
KORVEL_SAME(OPOS_E_NOTCLAIMED)
KORVEL_SAME(OPOS_E_NOSERVICE)
KORVEL_SAME(OPOS_E_DISABLED)
KORVEL_SAME(OPOS_E_ILLEGAL)
KORVEL_SAME(OPOS_E_NOHARDWARE)
KORVEL_SAME(OPOS_E_OFFLINE)
KORVEL_SAME(OPOS_E_NOEXIST)
KORVEL_SAME(OPOS_E_FAILURE)
KORVEL_SAME(OPOS_E_TIMEOUT)
KORVEL_SAME(OPOS_E_EXTENDED)
KORVEL_SAME(OPOS_EFPTR_COVER_OPEN)
KORVEL_SAME(OPOS_EFPTR_JRN_EMPTY)
KORVEL_SAME(OPOS_EFPTR_REC_EMPTY)
KORVEL_SAME(OPOS_EFPTR_WRONG_STATE)
KORVEL_SAME(OPOS_EFPTR_TECHNICAL_ASSISTANCE)
KORVEL_SAME(OPOS_EFPTR_CLOCK_ERROR)
KORVEL_SAME(OPOS_EFPTR_BAD_ITEM_QUANTITY)
KORVEL_SAME(OPOS_EFPTR_BAD_ITEM_DESCRIPTION)
KORVEL_SAME(OPOS_EFPTR_BAD_VAT)
KORVEL_SAME(OPOS_S_CLOSED)
KORVEL_SAME(FPTR_PS_MONITOR)
KORVEL_SAME(FPTR_PS_FISCAL_RECEIPT)
KORVEL_SAME(FPTR_PS_FISCAL_RECEIPT_TOTAL)
KORVEL_SAME(FPTR_PS_FISCAL_RECEIPT_ENDING)
KORVEL_SAME(FPTR_PS_FISCAL_DOCUMENT)
KORVEL_SAME(FPTR_PS_FIXED_OUTPUT)
KORVEL_SAME(FPTR_PS_LOCKED)
KORVEL_SAME(FPTR_PS_NONFISCAL)
KORVEL_SAME(FPTR_RT_CASH_IN)
KORVEL_SAME(FPTR_RT_CASH_OUT)
KORVEL_SAME(FPTR_RT_GENERIC)
KORVEL_SAME(FPTR_RT_SALES)
KORVEL_SAME(FPTR_RT_SERVICE)
KORVEL_SAME(FPTR_RT_SIMPLE_INVOICE)
KORVEL_SAME(FPTR_RT_REFUND)
KORVEL_SAME(FPTR_S_RECEIPT)
KORVEL_SAME(FPTR_RS_RECEIPT)
KORVEL_SAME(FPTR_RS_SLIP)
KORVEL_SAME(FPTR_AT_AMOUNT_DISCOUNT)
KORVEL_SAME(FPTR_AT_AMOUNT_SURCHARGE)
KORVEL_SAME(FPTR_AT_PERCENTAGE_DISCOUNT)
KORVEL_SAME(FPTR_AT_PERCENTAGE_SURCHARGE)
KORVEL_SAME(FPTR_AT_COUPON_AMOUNT_DISCOUNT)
KORVEL_SAME(FPTR_AT_COUPON_PERCENTAGE_DISCOUNT)
#undef KORVEL_SAME

void Arguments::check(std::string_view text) {
    // Must run before the argument is appended, because the list's size is then the zero-based
    // position of this argument: a bad third text records 2. The first refusal is kept and later
    // ones do not overwrite it.
    if (refused_at_ < 0 && !acceptable_text(text)) refused_at_ = static_cast<int>(list_.size());
}

void Arguments::add(std::string_view v) {
    check(v);
    list_.emplace_back(com::BSTR(rtl::utf8_to_utf16(v)));
}

void Arguments::add(Out<std::string> v) {
    check(v.value);
    // The VARIANT and outputs_ both keep this string's address, so texts_ must be a container that
    // leaves its elements in place as it grows, and the strings must live until copy_back has run.
    com::BSTR& wide = texts_.emplace_back(rtl::utf8_to_utf16(v.value));
    list_.push_back(com::VARIANT::by_ref(&wide));
    outputs_.push_back({&v.value, &wide});
}

// Runs after the call: it overwrites the caller's own strings, which outputs_ holds by pointer, so
// these must still exist.
void Arguments::copy_back() {
    for (auto& [text, wide] : outputs_) *text = rtl::utf16_to_utf8(*wide);
}

// Searches the interface table row by row. The generated forwarders pass the DISPID as a number
// taken from the same table, so a miss means that code and table have parted, which is a
// programming error and not a device failure.
const Member& FiscalPrinterControl::Device::application_member(int32_t dispid) {
    for (const Member& m : fiscal_printer_members())
        if (m.dispid == dispid && m.traits.application) return m;
    throw std::logic_error("no application member with DISPID " + std::to_string(dispid));
}

// Code and text change under one lock, so a reader never gets the code of one failure with the
// text of another. The code is handed back so that a caller can record and return in one
// statement.
int32_t FiscalPrinterControl::Device::failed(int32_t code, std::string why) {
    std::lock_guard guard(error_lock);
    last_result = code;
    last_text = std::move(why);
    return code;
}

int32_t FiscalPrinterControl::Device::failed_in_place(int32_t code, const char* why) noexcept {
    std::lock_guard guard(error_lock);
    last_result = code;
    // Assigning within the capacity already held allocates nothing. With room for 30 characters a
    // reason of 30 is stored; one of 31 leaves the text empty and just the code tells of the
    // failure, rather than the reason of an earlier one staying beside it.
    if (std::strlen(why) <= last_text.capacity())
        last_text.assign(why);
    else
        last_text.clear();
    return code;
}

// Success leaves the last error as it was. A reason the printer object holds itself is used alone;
// otherwise the text is put together from the answer, the extended code and the service object's
// words, such as "PrintRecItem answered 114, ResultCodeExtended 207: " and then the reason. The
// note about Close comes in only when the service object gave no reason.
int32_t FiscalPrinterControl::Device::answered(const Member& member, int32_t answer) {
    if (answer == OPOS_SUCCESS) return answer;
    const std::string name(member.name);
    if (!printer.failure().empty()) return failed(answer, name + ": " + printer.failure());
    std::string why = name + " answered " + std::to_string(answer);
    if (answer == OPOS_E_EXTENDED) {
        int32_t extended = 0;
        why += printer.get_number("ResultCodeExtended", extended) == OPOS_SUCCESS
                   ? ", ResultCodeExtended " + std::to_string(extended)
                   : " (ResultCodeExtended unreadable: " + printer.failure() + ")";
    }
    // The service object's own reason, read so that its ResultCode stays as the call left it.
    if (const std::u16string reason = printer.error_string(); !reason.empty())
        why += ": " + rtl::utf16_to_utf8(reason);
    else if (closing)
        why += ": a Close from another thread ended it";
    return failed(answer, why);
}

// The position is a zero-based index into the table row's parameters, as Arguments::check counts
// them. It fits because a generated forwarder passes one argument for each table parameter, in
// table order.
int32_t FiscalPrinterControl::Device::refused_text(const Member& member, int position) {
    return failed(OPOS_E_ILLEGAL, std::string(member.name) + ": " + public_param_name(member.params[position]) +
                                      " is not UTF-8 text of at most " + std::to_string(kMaxTextBytes) + " bytes");
}

// What the C functions need of the object beyond its methods: a refusal of their own.
struct __attribute__((visibility("hidden"))) ControlAccess {
    static int32_t refuse(FiscalPrinterControl& control, int32_t code, std::string why) {
        return control.device_->failed(code, std::move(why));
    }
    static int32_t refuse_in_place(FiscalPrinterControl& control, int32_t code, const char* why) noexcept {
        try {
            return control.device_->failed_in_place(code, why);
        } catch (...) {
            return code;
        }
    }
};

int32_t refuse_call(FiscalPrinterControl& control, int32_t code, std::string why) {
    return ControlAccess::refuse(control, code, std::move(why));
}

// Takes a plain char pointer and ends in failed_in_place, so that a refusal can be recorded
// without building a string when memory is short.
int32_t refuse_call_in_place(FiscalPrinterControl& control, int32_t code, const char* why) noexcept {
    return ControlAccess::refuse_in_place(control, code, why);
}

FiscalPrinterControl::FiscalPrinterControl() : device_(std::make_unique<Device>()) {}
FiscalPrinterControl::~FiscalPrinterControl() = default;

int32_t FiscalPrinterControl::Open(std::string_view device_name) {
    std::lock_guard guard(device_->lock);
    if (!acceptable_name(device_name))
        return device_->failed(OPOS_E_ILLEGAL, "Open: a device name is UTF-8 text of at most " +
                                                   std::to_string(kMaxNameBytes) + " bytes");
    const int32_t answer = device_->printer.Open(device_name);
    if (answer != OPOS_SUCCESS) return device_->failed(answer, "Open: " + device_->printer.open_failure());
    return answer;
}

// Close goes to the service object at once, not behind a call that waits for the printer: the
// service object ends that call's waits and closes after it. The service object is let go under
// the call lock, once the call that waited has returned.
int32_t FiscalPrinterControl::Close() {
    // This reference keeps the service object alive through the close, even if another thread lets
    // go of it meanwhile.
    const com::ComPtr<com::IDispatch> service = device_->printer.service_object();
    if (!service) return device_->failed(OPOS_E_CLOSED, "Close: the device is not open");
    std::string why;
    // Set before the service object is told to close, so that the call it interrupts finds the
    // flag when answered() words its failure. It is cleared under the call lock, after that call
    // has finished.
    device_->closing = true;
    const int32_t answer = FiscalPrinter::close_service(*service, why);
    std::lock_guard guard(device_->lock);
    device_->closing = false;
    if (answer == OPOS_SUCCESS) {
        device_->printer.forget(service);
        return answer;
    }
    if (!why.empty()) return device_->failed(answer, "Close: " + why);
    return device_->answered(*find_member("Close"), answer);
}

int32_t FiscalPrinterControl::SetDeviceEnabled(bool enabled) { return SetNumber("DeviceEnabled", enabled ? 1 : 0); }

int32_t FiscalPrinterControl::GetNumber(std::string_view property, int32_t& value) {
    // An empty optional means that the read was not served directly and has to go through
    // property(). The test is on the optional, not on the code in it: an answer of OPOS_SUCCESS,
    // which is 0, still counts as served.
    if (const std::optional<int32_t> answer = device_->read_at_once(
            "GetNumber", property, PropertyKind::Number,
            [&](com::IDispatch& service, const Property& p, std::string& why) {
                return FiscalPrinter::read_number(service, p, value, why);
            }))
        return *answer;
    return device_->property("GetNumber", property, [&](FiscalPrinter& p) { return p.get_number(property, value); });
}

int32_t FiscalPrinterControl::GetText(std::string_view property, std::string& value) {
    if (const std::optional<int32_t> answer = device_->read_at_once(
            "GetText", property, PropertyKind::Text, [&](com::IDispatch& service, const Property& p, std::string& why) {
                std::u16string wide;
                const int32_t read = FiscalPrinter::read_text(service, p, wide, why);
                // The caller's string changes only after a successful read, on this path and on
                // the one below.
                if (read == OPOS_SUCCESS) value = rtl::utf16_to_utf8(wide);
                return read;
            }))
        return *answer;
    return device_->property("GetText", property, [&](FiscalPrinter& p) {
        std::u16string wide;
        const int32_t answer = p.get_text(property, wide);
        if (answer == OPOS_SUCCESS) value = rtl::utf16_to_utf8(wide);
        return answer;
    });
}

int32_t FiscalPrinterControl::SetNumber(std::string_view property, int32_t value) {
    return device_->property("SetNumber", property, [&](FiscalPrinter& p) { return p.set_number(property, value); });
}

int32_t FiscalPrinterControl::SetText(std::string_view property, std::string_view value) {
    // Checked before the conversion, so an unacceptable value never reaches the service object and
    // the refusal names the property.
    if (!acceptable_text(value)) {
        return device_->failed(OPOS_E_ILLEGAL, "SetText " + std::string(property) + ": the value is not UTF-8 text of at most " +
                                                   std::to_string(kMaxTextBytes) + " bytes");
    }
    return device_->property("SetText", property,
                         [&](FiscalPrinter& p) { return p.set_text(property, rtl::utf8_to_utf16(value)); });
}

int32_t FiscalPrinterControl::LastError(int32_t& result, std::string& text) const {
    std::lock_guard guard(device_->error_lock);
    result = device_->last_result;
    text = device_->last_text;
    return OPOS_SUCCESS;
}

namespace {

std::mutex log_handler_lock;
// The lock guards just this pointer. forward_reason copies it and calls the handler with the lock
// released, so the handler stays alive if SetLogHandler replaces it meanwhile, and a slow handler
// does not hold up other threads.
std::shared_ptr<const FiscalPrinterControl::LogHandler> log_handler;

void forward_reason(const char* source, const char* text, void*) {
    std::shared_ptr<const FiscalPrinterControl::LogHandler> handler;
    {
        std::lock_guard guard(log_handler_lock);
        handler = log_handler;
    }
    if (!handler) return;
    try {
        (*handler)(source, text);
    } catch (...) {
        // The reason came from inside a method: what the program's handler throws stays here.
    }
}

}  // namespace

void FiscalPrinterControl::SetLogHandler(LogHandler handler) {
    // Read before the move below, since a moved-from std::function may be empty or not.
    const bool set = static_cast<bool>(handler);
    {
        std::lock_guard guard(log_handler_lock);
        log_handler = set ? std::make_shared<const LogHandler>(std::move(handler)) : nullptr;
    }
    // The handler is stored before forwarding is switched on, so the first reason finds it. When
    // it is cleared, a reason arriving between the two steps meets a null pointer and is dropped.
    // The C function for setting a handler calls the same set_reason_handler.
    set_reason_handler(set ? forward_reason : nullptr, nullptr);
}

int32_t version(int32_t& major, int32_t& minor, int32_t& patch) {
    // These values are fixed when the library is built, so a program can compare them with the
    // macros of the headers it was compiled against.
    major = KORVEL_FP_VERSION_MAJOR;
    minor = KORVEL_FP_VERSION_MINOR;
    patch = KORVEL_FP_VERSION_PATCH;
    return OPOS_SUCCESS;
}

}  // namespace korvel::opos
