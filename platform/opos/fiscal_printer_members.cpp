/*
 * Builds the interface table into one static list of Member rows and answers from it: a member by
 * name, the members of one form, the type information that form publishes, and the names the
 * public C and C++ forms use. The row macro, the parameter shorthands and the trait starters exist
 * so that the table can be written as short chained rows. The lookups hand out pointers into that
 * one list, and published_members goes through members_of, so both agree on which members a form
 * has and in what order.
 */
#include "platform/opos/fiscal_printer_members.h"

#include "platform/opos/fiscal_printer_member_rows.h"

namespace korvel::opos {

namespace {

using namespace result_codes;

// A parameter starts with the same name and type in both forms, passed in; a row chains in_out()
// or kenya_name() where they differ. The name is kept as a view, so it has to be a literal.
constexpr Param Long(std::string_view name) { return {name, ParamType::Long}; }
constexpr Param Text(std::string_view name) { return {name, ParamType::Text}; }
constexpr Param Currency(std::string_view name) { return {name, ParamType::Currency}; }
constexpr Param Boolean(std::string_view name) { return {name, ParamType::Boolean}; }
constexpr Param Dispatch(std::string_view name) { return {name, ParamType::Dispatch}; }

constexpr Traits app() { return {}; }
constexpr Traits service() {
    Traits t;
    t.application = false;
    return t;
}
// The control object's callbacks into the service object: hidden, answering nothing.
constexpr Traits callback() { return service().hide().no_result(); }

// A row's parameters come in their own parentheses so that their commas do not split the macro's
// arguments; this strips them, and () gives an empty list.
#define KORVEL_UNPAREN(...) __VA_ARGS__
#define KORVEL_ROW(name, dispid, traits, params) Member{#name, dispid, traits, {KORVEL_UNPAREN params}},

com::VARTYPE vartype(ParamType type) {
    switch (type) {
        case ParamType::Long: return com::VT_I4;
        case ParamType::Text: return com::VT_BSTR;
        case ParamType::Currency: return com::VT_CY;
        case ParamType::Boolean: return com::VT_BOOL;
        case ParamType::Dispatch: return com::VT_DISPATCH;
    }
    // Reached only by a value outside the enumerators.
    return com::VT_EMPTY;
}

com::ParamDir param_dir(Direction dir) {
    switch (dir) {
        case Direction::In: return com::ParamDir::In;
        case Direction::InOut: return com::ParamDir::InOut;
        case Direction::Out: return com::ParamDir::Out;
    }
    return com::ParamDir::In;
}

}  // namespace

namespace {

// CamelCase to snake_case: a word starts at a capital after a small letter or digit, and at the
// last capital of a run that a small letter follows (PrintXReport → print_x_report).
std::string snake_case(std::string_view name) {
    std::string out;
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The test on i keeps name[i - 1] in range and a leading capital free of an underscore. In
        // PrintXReport the R follows a capital but precedes a small e, so it starts a word; the O
        // of DirectIO ends the name and does not, giving direct_io.
        if (upper(c) && i > 0 &&
            (lower(name[i - 1]) || digit(name[i - 1]) ||
             (upper(name[i - 1]) && i + 1 < name.size() && lower(name[i + 1]))))
            out += '_';
        out += upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

}  // namespace

std::string public_param_name(const Param& param) {
    if (!param.public_name.empty()) return std::string(param.public_name);
    std::string_view name = param.standard.name;
    // The interface's "p" marks a reference (pData); the public forms say so by their type.
    if (name.size() > 1 && name[0] == 'p' && name[1] >= 'A' && name[1] <= 'Z') name.remove_prefix(1);
    return snake_case(name);
}

std::string c_function_name(const Member& member) {
    return "korvel_fp_" + (member.traits.c_name.empty() ? snake_case(member.name) : std::string(member.traits.c_name));
}

const std::vector<Member>& fiscal_printer_members() {
    static const std::vector<Member> members{KORVEL_OPOS_FISCAL_PRINTER_MEMBERS(KORVEL_ROW)};
    return members;
}

const Member* find_member(std::string_view name) {
    // Compares against members of both forms, so one that only Kestova has is found too.
    for (const Member& m : fiscal_printer_members())
        if (m.name == name) return &m;
    return nullptr;
}

std::vector<const Member*> members_of(Form form) {
    std::vector<const Member*> members;
    for (const Member& m : fiscal_printer_members())
        if (m.in(form)) members.push_back(&m);
    return members;
}

std::vector<com::MemberInfo> published_members(Form form) {
    std::vector<com::MemberInfo> published;
    for (const Member* m : members_of(form)) {
        // The reference holds for this pass only: the next emplace_back may move the elements.
        com::MemberInfo& info = published.emplace_back();
        info.name = m->name;
        info.dispid = m->dispid;
        for (const Param& p : m->params) {
            const ParamForm& f = p.in(form);
            info.params.push_back({std::string(f.name), vartype(f.type), param_dir(f.dir)});
        }
        // The result goes in after the parameters because it must be the last one. A Number is
        // published as VT_I4, just like a result code.
        if (m->traits.returns != Returns::Nothing)
            info.params.push_back(com::retval(m->traits.returns == Returns::Text ? com::VT_BSTR : com::VT_I4,
                                              std::string(m->result_name(form))));
        info.hidden = m->traits.hidden;
        if (info.hidden) info.help = "method " + info.name;
    }
    return published;
}

}  // namespace korvel::opos
