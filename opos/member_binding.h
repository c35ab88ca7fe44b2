#pragma once
// Binds a service object's handlers to the interface table, by method-table position: each member
// of its form runs the object's own handler when it gives one, else its method of the same name,
// its arguments taken from the VARIANTs in order, its outputs and its result written back. A
// member without either is a callback or a member legal in another PrinterState, as the table
// says (SOCallback, illegalIn), or one of the members the object lists as not offered
// (notSupported). Any other member binds to nothing: a method spelt otherwise than its member.
// The binding refuses that, and a listed member that is no member of the form or has a method.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/com/variant.h"
#include "platform/opos/fiscal_printer_member_rows.h"
#include "platform/opos/fiscal_printer_members.h"

namespace korvel::opos {

template <class SO>
using MemberHandler = void (*)(SO& so, std::span<com::VARIANT> args);

namespace binding {

// One argument of a method: taken from its VARIANT, and written back when it is an output.
template <class T>
struct Slot;

template <>
struct Slot<int32_t> {
    int32_t value;
    explicit Slot(const com::VARIANT& v) : value(v.vt() == com::VT_I4 ? v.i4() : 0) {}
    int32_t get() const { return value; }
    void put(com::VARIANT&) const {}
};
template <>
struct Slot<bool> {
    bool value;
    explicit Slot(const com::VARIANT& v) : value(v.boolean()) {}
    bool get() const { return value; }
    void put(com::VARIANT&) const {}
};
template <>
struct Slot<int64_t> {
    int64_t value;
    explicit Slot(const com::VARIANT& v) : value(v.cy().int64) {}
    int64_t get() const { return value; }
    void put(com::VARIANT&) const {}
};
template <>
struct Slot<const std::u16string&> {
    const std::u16string& value;
    explicit Slot(const com::VARIANT& v) : value(v.bstr()) {}
    const std::u16string& get() const { return value; }
    void put(com::VARIANT&) const {}
};
template <>
struct Slot<std::u16string_view> : Slot<const std::u16string&> {
    using Slot<const std::u16string&>::Slot;
};
template <>
struct Slot<int32_t&> {
    int32_t value;
    explicit Slot(const com::VARIANT& v) : value(v.vt() == com::VT_I4 ? v.i4() : 0) {}
    int32_t& get() { return value; }
    void put(com::VARIANT& v) const { v = com::VARIANT(value); }
};
template <>
struct Slot<std::u16string&> {
    std::u16string value;
    explicit Slot(const com::VARIANT& v) : value(v.vt() == com::VT_BSTR ? v.bstr() : std::u16string()) {}
    std::u16string& get() { return value; }
    void put(com::VARIANT& v) { v = com::VARIANT(std::move(value)); }
};

template <class SO, class R, class... P, size_t... I>
void call(SO& so, std::span<com::VARIANT> a, R (SO::*method)(P...), std::index_sequence<I...>) {
    std::tuple<Slot<P>...> slots(a[I]...);
    if constexpr (std::is_void_v<R>) {
        (so.*method)(std::get<I>(slots).get()...);
        (std::get<I>(slots).put(a[I]), ...);
    } else {
        R result = (so.*method)(std::get<I>(slots).get()...);
        (std::get<I>(slots).put(a[I]), ...);
        a.back() = com::VARIANT(std::move(result));
    }
}

template <class SO>
struct Method {
    template <class R, class... P>
    static constexpr size_t arity(R (SO::*)(P...)) {
        return sizeof...(P);
    }
};

template <class SO, auto M>
void run_method(SO& so, std::span<com::VARIANT> a) {
    call(so, a, M, std::make_index_sequence<Method<SO>::arity(M)>{});
}

// The method of the member's name, when the service object has a public one.
template <class SO>
MemberHandler<SO> same_name(std::string_view name) {
#define KORVEL_BIND_SAME_NAME(Name, ...) \
    if constexpr (requires { &SO::Name; })  \
        if (name == #Name) return &run_method<SO, &SO::Name>;
    KORVEL_OPOS_FISCAL_PRINTER_MEMBERS(KORVEL_BIND_SAME_NAME)
#undef KORVEL_BIND_SAME_NAME
    return nullptr;
}

template <class SO>
void callback(SO& so, std::span<com::VARIANT>) {
    so.SOCallback();
}
template <class SO>
void not_supported(SO& so, std::span<com::VARIANT> a) {
    a.back() = com::VARIANT(so.notSupported());
}
template <class SO, int32_t State>
void illegal_in(SO& so, std::span<com::VARIANT> a) {
    a.back() = com::VARIANT(so.illegalIn(State));
}

// The table's own answer of a member without a method: a callback's, or that of a member legal in
// another PrinterState; null for any other member.
template <class SO>
MemberHandler<SO> table_refusal(const Member& m) {
    if (m.traits.returns == Returns::Nothing && m.traits.hidden) return &callback<SO>;
    switch (m.traits.legal_state) {
        case 0: return nullptr;
        case FPTR_PS_MONITOR: return &illegal_in<SO, FPTR_PS_MONITOR>;
        case FPTR_PS_FISCAL_RECEIPT: return &illegal_in<SO, FPTR_PS_FISCAL_RECEIPT>;
        case FPTR_PS_FISCAL_DOCUMENT: return &illegal_in<SO, FPTR_PS_FISCAL_DOCUMENT>;
        case FPTR_PS_FIXED_OUTPUT: return &illegal_in<SO, FPTR_PS_FIXED_OUTPUT>;
    }
    throw std::logic_error("no refusal for the PrinterState of " + std::string(m.name));
}

}  // namespace binding

// The handlers of a form's members by method-table position (index 0 = position 1). `refused`
// names the members the object does not offer; own(name) gives the object's handler of a member
// it answers in a way of its own, or null. std::logic_error names a member that binds to nothing.
template <class SO>
std::vector<MemberHandler<SO>> bind_members(Form form, std::span<const std::string_view> refused,
                                            MemberHandler<SO> (*own)(std::string_view name) = nullptr) {
    const auto listed = [&](std::string_view name) {
        return std::find(refused.begin(), refused.end(), name) != refused.end();
    };
    for (std::string_view name : refused)
        if (const Member* m = find_member(name); !m || !m->in(form))
            throw std::logic_error("the member " + std::string(name) +
                                   " listed as not offered is no member of the interface");
    std::vector<MemberHandler<SO>> handlers;
    for (const Member* m : members_of(form)) {
        MemberHandler<SO> h = own ? own(m->name) : nullptr;
        if (!h) h = binding::same_name<SO>(m->name);
        if (h && listed(m->name))
            throw std::logic_error("the member " + std::string(m->name) + " is listed as not offered and has a method");
        if (!h) h = binding::table_refusal<SO>(*m);
        if (!h && listed(m->name)) h = &binding::not_supported<SO>;
        if (!h)
            throw std::logic_error("the member " + std::string(m->name) +
                                   " binds to no method of the same name and is not listed as not offered");
        handlers.push_back(h);
    }
    return handlers;
}

// A service object's members of the interface table: its form, the members it does not offer and
// the handlers of its own, bound on first use (bind_members).
template <class SO>
class ServiceMembers {
public:
    using Handler = MemberHandler<SO>;
    using OwnHandler = Handler (*)(std::string_view name);

    ServiceMembers(Form form, std::span<const std::string_view> not_offered, OwnHandler own = nullptr) :
        form_(form), not_offered_(not_offered), own_(own) {}

    // The type information of the members, in method-table order.
    std::vector<com::MemberInfo> published() const { return published_members(form_); }
    // The handler of the member at a method-table position (1 = the first); null outside the table.
    Handler handler(int position) const {
        std::call_once(bound_, [this] { handlers_ = bind_members<SO>(form_, not_offered_, own_); });
        if (position < 1 || position > static_cast<int>(handlers_.size())) return nullptr;
        return handlers_[position - 1];
    }
    // The members this object does not offer: each answers 106.
    std::span<const std::string_view> not_offered() const { return not_offered_; }

private:
    const Form form_;
    const std::span<const std::string_view> not_offered_;
    const OwnHandler own_;
    mutable std::once_flag bound_;
    mutable std::vector<Handler> handlers_;
};

}  // namespace korvel::opos
