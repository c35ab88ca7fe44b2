#pragma once
// What stands behind a FiscalPrinterControl: the control object, the lock that serves one call
// at a time, and the last failure under a lock of its own; the last failure, the reads that need
// no printer and Close never wait behind a call. The generated forwarders call through it by DISPID.
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvel/opos/fiscal_printer_control.h"
#include "platform/com/variant.h"
#include "platform/opos/fiscal_printer.h"
#include "platform/opos/fiscal_printer_members.h"
#include "platform/opos/properties.h"
#include "platform/opos/service_calls.h"

namespace korvel::opos {

// An output (or in/out) argument of a forwarded call.
template <class T>
struct Out {
    T& value;
};
template <class T>
Out<T> out(T& value) {
    return {value};
}

// The VARIANTs of one call, and the outputs to copy back after it. A text that cannot be passed
// refuses the call before anything reaches the service object.
class Arguments {
public:
    void add(int32_t v) { list_.emplace_back(v); }
    void add(int64_t v) { list_.push_back(com::VARIANT::currency({v})); }
    void add(bool v) { list_.push_back(com::VARIANT::boolean(v)); }
    void add(std::string_view v);
    void add(Out<int32_t> v) { list_.push_back(com::VARIANT::by_ref(&v.value)); }
    void add(Out<std::string> v);

    // The position of the first text that cannot be passed, or -1.
    int refused_at() const { return refused_at_; }
    std::span<com::VARIANT> list() { return list_; }
    void copy_back();

private:
    void check(std::string_view text);

    std::vector<com::VARIANT> list_;
    std::deque<com::BSTR> texts_;
    std::vector<std::pair<std::string*, com::BSTR*>> outputs_;
    int refused_at_ = -1;
};

// Inside the library only, although its class is exported.
struct __attribute__((visibility("hidden"))) FiscalPrinterControl::Device {
    mutable std::mutex lock;
    FiscalPrinter printer;
    // A Close from another thread is under way (it may end the call that runs).
    std::atomic<bool> closing{false};
    mutable std::mutex error_lock;
    int32_t last_result = OPOS_SUCCESS;
    std::string last_text;

    // Room for a reason kept when memory has run short.
    Device() { last_text.reserve(kShortReason); }

    // Keeps why a call failed and answers its code.
    int32_t failed(int32_t code, std::string why);
    // The same without allocating, for a reason of at most kShortReason bytes.
    int32_t failed_in_place(int32_t code, const char* why) noexcept;
    static constexpr size_t kShortReason = 128;
    // The service object's answer to a call that reached it, its reason kept when it failed.
    int32_t answered(const Member& member, int32_t answer);
    // The reason of a refused text argument.
    int32_t refused_text(const Member& member, int position);

    // The application member of that DISPID, with the arguments in order.
    template <typename... Args>
    int32_t call(int32_t dispid, Args&&... args) {
        std::lock_guard guard(lock);
        const Member& member = application_member(dispid);
        if (!printer.opened()) return failed(OPOS_E_CLOSED, std::string(member.name) + ": the device is not open");
        Arguments list;
        (list.add(std::forward<Args>(args)), ...);
        if (list.refused_at() >= 0) return refused_text(member, list.refused_at());
        const int32_t answer = printer.call(member.name, list.list());
        list.copy_back();
        return answered(member, answer);
    }

    // A read that needs no printer goes to the service object at once, not behind a call that
    // waits for one; none for any other (another kind, a read that asks the printer, a closed
    // device, a name that is no property), which goes the way of property().
    template <class Read>
    std::optional<int32_t> read_at_once(const char* what, std::string_view name, PropertyKind kind, Read&& read) {
        const Property* p = find_property(name);
        if (!p || p->kind != kind || read_asks_the_printer(p->index)) return std::nullopt;
        const com::ComPtr<com::IDispatch> service = printer.service_object();
        if (!service) return std::nullopt;
        std::string why;
        const int32_t answer = read(*service, *p, why);
        if (answer == OPOS_SUCCESS) return answer;
        return failed(answer, std::string(what) + " " + std::string(name) + ": " + why);
    }

    // A property call: a name that is no property of its kind refuses it with the reason.
    template <class Body>
    int32_t property(const char* what, std::string_view name, Body&& body) {
        std::lock_guard guard(lock);
        const std::string label = std::string(what) + " " + std::string(name);
        try {
            const int32_t answer = body(printer);
            if (answer == OPOS_SUCCESS) return answer;
            if (!printer.failure().empty()) return failed(answer, label + ": " + printer.failure());
            return failed(answer, label + ": the service object answered " + std::to_string(answer));
        } catch (const std::invalid_argument& e) {
            return failed(OPOS_E_ILLEGAL, label + ": " + e.what());
        }
    }

private:
    static const Member& application_member(int32_t dispid);
};

// Records a refusal that the C functions make before the object is called; the second form
// allocates nothing (for a short reason when memory ran short).
int32_t refuse_call(FiscalPrinterControl& control, int32_t code, std::string why);
int32_t refuse_call_in_place(FiscalPrinterControl& control, int32_t code, const char* why) noexcept;

}  // namespace korvel::opos
