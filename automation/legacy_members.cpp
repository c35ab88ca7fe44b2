/*
 * Supplies the parts of the legacy class frame that need no driver type: text and number
 * conversion, access to call arguments by name, and the builders for parameter lists. A call
 * passes through refused_number first; only then does the member's row run, reading its inputs
 * through system_text and integer and handing texts back through text_output. Args works directly
 * on the caller's array of values.
 */
#include "automation/legacy_members.h"

#include <charconv>

#include "legacy/amount_text.h"
#include "legacy/date_time.h"
#include "link/KStrParser.h"
#include "platform/rtl/codepage.h"

namespace korvel::automation::legacy_members {

std::string system_text(const com::BSTR& text) { return link::KStrParser::WideStringToAnsiString(text, rtl::CP_ACP); }

com::BSTR from_system_text(const std::string& text) { return link::KStrParser::AnsiStringToWideString(text, rtl::CP_ACP); }

com::BSTR text_output(const std::string& text) {
    // The middle step goes through code page 1251 while both widenings use the system code page,
    // so a plain from_system_text is no substitute where the two pages differ.
    return from_system_text(link::KStrParser::WideStringTo_BGAnsiStr(from_system_text(text)));
}

int64_t integer(const com::VARIANT& v) {
    // Widening to 64 bits keeps an unsigned 4294967295 from turning into -1. Narrowing is left to
    // read_value, where 300 read as an unsigned byte becomes 44.
    switch (v.vt()) {
        case com::VT_I1: return v.i1();
        case com::VT_I2: return v.i2();
        case com::VT_UI1: return v.ui1();
        case com::VT_UI4: case com::VT_UINT: return v.ui4();
        default: return v.i4();
    }
}

Args::Args(const com::MemberInfo& member, std::span<com::VARIANT> values) : member_(member), values_(values) {
    // The count includes the retval, which set_result relies on when it writes to the last value.
    if (values.size() != member.params.size()) throw std::logic_error(member.name + ": wrong number of values");
}

size_t Args::index(std::string_view param) const {
    for (size_t i = 0; i < member_.params.size(); ++i)
        if (member_.params[i].name == param) return i;
    throw std::logic_error(member_.name + " has no parameter " + std::string(param));
}

const com::VARIANT& Args::operator[](std::string_view param) const { return values_[index(param)]; }
int64_t Args::integer(std::string_view param) const { return legacy_members::integer((*this)[param]); }
double Args::real(std::string_view param) const {
    const com::VARIANT& v = (*this)[param];
    return v.vt() == com::VT_DATE ? v.date() : v.r8();
}
bool Args::flag(std::string_view param) const { return (*this)[param].boolean(); }
const com::BSTR& Args::text(std::string_view param) const { return (*this)[param].bstr(); }
void Args::set(std::string_view param, com::VARIANT value) { values_[index(param)] = std::move(value); }
void Args::set_result(com::VARIANT value) {
    // Without this check the result would overwrite the last ordinary argument.
    if (!member_.retval()) throw std::logic_error(member_.name + " has no result");
    values_.back() = std::move(value);
}

namespace {

std::string cannot_write(const com::ParamInfo& p, double value, const char* as) {
    char text[32];
    // to_chars writes no terminating zero, hence the explicit end. The shortest form of a double
    // takes at most 24 characters, so 32 suffice; 1e30 appears as "1e+30".
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return "The " + p.name + " " + std::string(text, end) + " cannot be written as " + as + ".";
}

}  // namespace

std::optional<std::string> refused_number(const com::MemberInfo& member, std::span<const com::VARIANT> args) {
    for (size_t i = 0; i < member.params.size() && i < args.size(); ++i) {
        const com::ParamInfo& p = member.params[i];
        // Only pure inputs are tested; the first one refused, in parameter order, supplies the
        // message.
        if (p.dir != com::ParamDir::In) continue;
        if (p.type == com::VT_R8 && !legacy::fits_a_number_field(args[i].r8())) return cannot_write(p, args[i].r8(), "a number");
        if (p.type == com::VT_DATE && !legacy::is_calendar_date(args[i].date())) return cannot_write(p, args[i].date(), "a date");
    }
    return std::nullopt;
}

Params ins(std::initializer_list<const char*> names, com::VARTYPE vt) {
    Params p;
    for (const char* n : names) p.push_back(com::in(n, vt));
    return p;
}

Params ios(std::initializer_list<const char*> names, com::VARTYPE vt) {
    Params p;
    for (const char* n : names) p.push_back(com::in_out(n, vt));
    return p;
}

Params outs(std::initializer_list<const char*> names, com::VARTYPE vt) {
    Params p;
    for (const char* n : names) p.push_back(com::out(n, vt));
    return p;
}

// Order matters: forward pairs parameters with the driver method's by position, and a retval must
// come last.
Params join(std::initializer_list<Params> parts) {
    Params p;
    for (const Params& part : parts) p.insert(p.end(), part.begin(), part.end());
    return p;
}

void no_driver() {
    throw std::runtime_error("There is no printer driver yet: call Init or INIT_Ex1 first.");
}

}  // namespace korvel::automation::legacy_members
