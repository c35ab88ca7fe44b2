#pragma once
// The Fiscal Printer service-object interface as data: every member both service objects
// publish, each once, with its DISPID and parameters, and what Kestova's interface has otherwise
// (a parameter spelled or passed otherwise, a result named otherwise, a member only it has).
// The service objects publish their type information from it and bind their handlers to it
// (member_binding.h); the control object forwards through it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/typeinfo.h"
#include "platform/opos/result_codes.h"

namespace korvel::opos {

// The published interface, as Marlune keeps it, and Kestova's IKENOmbrelSO.
enum class Form : uint8_t { Standard, Kenya };

enum class ParamType : uint8_t { Long, Text, Currency, Boolean, Dispatch };
enum class Direction : uint8_t { In, InOut, Out };

// A copy of a row value with one change: the rows are written as chains of such changes.
template <class T, class Change>
constexpr T changed(T value, Change change) {
    change(value);
    return value;
}

struct ParamForm {
    std::string_view name;
    ParamType type;
    Direction dir;
};

struct Param {
    ParamForm standard;
    ParamForm kenya;
    // The public forms (the C++ class and the C functions): the parameter's name there when the
    // snake_case of the standard name will not do, and whether it is only an output (its value on
    // entry not read) although the interface passes it in and out.
    std::string_view public_name;
    bool public_out = false;

    constexpr Param(std::string_view name, ParamType type)
        : standard{name, type, Direction::In}, kenya{name, type, Direction::In} {}
    constexpr Param in_out() const { return with([](Param& p) { p.standard.dir = p.kenya.dir = Direction::InOut; }); }
    constexpr Param out() const {
        return with([](Param& p) {
            p.standard.dir = p.kenya.dir = Direction::InOut;
            p.public_out = true;
        });
    }
    constexpr Param named(std::string_view name) const { return with([&](Param& p) { p.public_name = name; }); }
    constexpr Param kenya_name(std::string_view name) const { return with([&](Param& p) { p.kenya.name = name; }); }
    constexpr Param kenya_type(ParamType type) const { return with([&](Param& p) { p.kenya.type = type; }); }
    constexpr Param kenya_out() const { return with([](Param& p) { p.kenya.dir = Direction::Out; }); }
    constexpr Param kenya_in() const { return with([](Param& p) { p.kenya.dir = Direction::In; }); }
    constexpr const ParamForm& in(Form form) const { return form == Form::Standard ? standard : kenya; }

private:
    template <class Change>
    constexpr Param with(Change change) const {
        return changed(*this, change);
    }
};

// What the member's last (retval) parameter carries: the OPOS result code, a property's value,
// or nothing.
enum class Returns : uint8_t { Code, Number, Text, Nothing };

struct Traits {
    // Application members are the control object's methods; service members stay behind its
    // Open, Close and property calls.
    bool application = true;
    bool hidden = false;  // the callbacks, with the help string "method <name>"
    bool in_standard = true;  // false: only Kestova has the member
    Returns returns = Returns::Code;
    std::string_view result_name = "pRC";
    std::string_view kenya_result_name = "Result";
    // The PrinterState in which the member would be legal, for a member that both service
    // objects refuse (0: no such state).
    int32_t legal_state = 0;
    // The public forms: what the method does, for the headers; the C function's name when the
    // snake_case of the member's name will not do; whether the control object answers it with a
    // forwarder of its own instead of the generated one.
    std::string_view doc;
    std::string_view c_name;
    bool own_forwarder = false;

    constexpr Traits does(std::string_view text) const { return with([&](Traits& t) { t.doc = text; }); }
    constexpr Traits c_named(std::string_view name) const { return with([&](Traits& t) { t.c_name = name; }); }
    constexpr Traits own() const { return with([](Traits& t) { t.own_forwarder = true; }); }
    constexpr Traits kenya_result(std::string_view name) const { return with([&](Traits& t) { t.kenya_result_name = name; }); }
    constexpr Traits kenya_only() const { return with([](Traits& t) { t.in_standard = false; }); }
    constexpr Traits hide() const { return with([](Traits& t) { t.hidden = true; }); }
    constexpr Traits legal_in(int32_t state) const { return with([&](Traits& t) { t.legal_state = state; }); }
    constexpr Traits result(std::string_view name, Returns returns = Returns::Code) const {
        return with([&](Traits& t) {
            t.result_name = name;
            t.returns = returns;
        });
    }
    constexpr Traits no_result() const { return with([](Traits& t) { t.returns = Returns::Nothing; }); }

private:
    template <class Change>
    constexpr Traits with(Change change) const {
        return changed(*this, change);
    }
};

struct Member {
    std::string_view name;
    int32_t dispid;
    Traits traits;
    std::vector<Param> params;  // before the result

    bool in(Form form) const { return form == Form::Kenya || traits.in_standard; }
    std::string_view result_name(Form form) const {
        return form == Form::Standard ? traits.result_name : traits.kenya_result_name;
    }
};

// A parameter's name in the public forms (pData → data, VatID → vat_id), and a member's C
// function name (PrintRecItem → korvel_fp_print_rec_item).
std::string public_param_name(const Param& param);
std::string c_function_name(const Member& member);

// Every member, in method-table order (the members of both forms).
const std::vector<Member>& fiscal_printer_members();
// The member of that name (letter case kept), or null.
const Member* find_member(std::string_view name);
// The members of one form, in its method-table order.
std::vector<const Member*> members_of(Form form);
// The type information a service object of that form publishes.
std::vector<com::MemberInfo> published_members(Form form);

}  // namespace korvel::opos
