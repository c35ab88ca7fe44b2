#pragma once
// The frame of the two legacy automation classes of sorvik (CSSorvik over TSorvik, CSFP_KENYA
// over TFP_KENYA): each object owns one driver, null until its INIT member; each member of the
// interface is a row of the class's member table, its entry (name, DISPID, parameters) and what
// it runs. A plain member forwards to one driver method: its parameters, in order, are the
// method's parameters, converted by their C++ types (texts as UTF-16, 8-bit texts in the system
// code page, bytes as the low eight bits of a long), the [in, out] ones written back also when
// the driver raises, and the method's Boolean becomes the retval "Result".
// An [in] number that no data field can carry (see refused_number) fails every member alike,
// before the member runs: the Boolean result false and the text in LastErrorMessage.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "automation/sorvik_library.h"
#include "platform/com/auto_object.h"
#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"

namespace korvel::automation::legacy_members {

// 8-bit text of the system code page from and to UTF-16.
std::string system_text(const com::BSTR& text);
com::BSTR from_system_text(const std::string& text);
// An 8-bit text output of the driver as the interface hands it out: widened in the system code
// page, narrowed to code page 1251, widened in the system code page.
com::BSTR text_output(const std::string& text);
// Any integer VARIANT as a number.
int64_t integer(const com::VARIANT& v);

// The refusal text for the first [in] number of a call that no data field can carry (not finite,
// too many digits, a date outside the calendar); nullopt when there is none.
std::optional<std::string> refused_number(const com::MemberInfo& member, std::span<const com::VARIANT> args);

// The no-driver failure of every member that needs a driver.
[[noreturn]] void no_driver();

using Params = std::vector<com::ParamInfo>;
using com::in;
using com::in_out;
using com::out;
using com::retval;

// The parameter types, by the letters the member tables write them with.
constexpr auto L = com::VT_I4;
constexpr auto U1 = com::VT_UI1;
constexpr auto B = com::VT_BOOL;
constexpr auto D = com::VT_R8;
constexpr auto DT = com::VT_DATE;
constexpr auto S = com::VT_BSTR;

// The parameters `names`, all of one type, as [in], [in, out] or [out] parameters.
Params ins(std::initializer_list<const char*> names, com::VARTYPE vt);
Params ios(std::initializer_list<const char*> names, com::VARTYPE vt);
Params outs(std::initializer_list<const char*> names, com::VARTYPE vt);
// The parameter lists one after the other.
Params join(std::initializer_list<Params> parts);

template <class T>
T read_value(const com::VARIANT& v, const com::ParamInfo& p) {
    if constexpr (std::is_same_v<T, bool>) return v.boolean();
    else if constexpr (std::is_same_v<T, double>) return p.type == com::VT_DATE ? v.date() : v.r8();
    else if constexpr (std::is_same_v<T, int64_t>) return v.cy().int64;
    else if constexpr (std::is_same_v<T, com::BSTR>) return v.bstr();
    else if constexpr (std::is_same_v<T, std::string>) return p.dir == com::ParamDir::In ? system_text(v.bstr()) : std::string();
    else return static_cast<T>(integer(v));
}

template <class T>
com::VARIANT to_variant(const T& value, const com::ParamInfo& p) {
    if constexpr (std::is_same_v<T, bool>) return com::VARIANT::boolean(value);
    else if constexpr (std::is_same_v<T, double>) return p.type == com::VT_DATE ? com::VARIANT::date(value) : com::VARIANT(value);
    else if constexpr (std::is_same_v<T, int64_t>) return com::VARIANT::currency({value});
    else if constexpr (std::is_same_v<T, com::BSTR>) return com::VARIANT(value);
    else if constexpr (std::is_same_v<T, std::string>) return com::VARIANT(text_output(value));
    else return com::VARIANT::integer(p.type, static_cast<int64_t>(value));
}

// The arguments of one call by the parameter names of the member's entry.
class Args {
public:
    Args(const com::MemberInfo& member, std::span<com::VARIANT> values);
    const com::VARIANT& operator[](std::string_view param) const;
    int64_t integer(std::string_view param) const;
    double real(std::string_view param) const;   // a double or a date
    bool flag(std::string_view param) const;
    const com::BSTR& text(std::string_view param) const;
    void set(std::string_view param, com::VARIANT value);
    void set_result(com::VARIANT value);

private:
    size_t index(std::string_view param) const;

    const com::MemberInfo& member_;
    std::span<com::VARIANT> values_;
};

template <class Driver>
using Run = std::function<void(std::unique_ptr<Driver>& driver, const com::MemberInfo& member, std::span<com::VARIANT> args)>;

template <class Driver>
struct Member {
    com::MemberInfo entry;
    Run<Driver> run;
};

template <class Driver>
Driver& need(std::unique_ptr<Driver>& driver) {
    if (!driver) no_driver();
    return *driver;
}

// A member that runs `method` of the driver (see the header).
template <class Driver, class R, class... P>
Run<Driver> forward(R (Driver::*method)(P...)) {
    return [method](std::unique_ptr<Driver>& slot, const com::MemberInfo& m, std::span<com::VARIANT> args) {
        Driver& d = need(slot);
        if (m.arg_count() != sizeof...(P)) throw std::logic_error(m.name + ": the driver method takes other parameters");
        [&]<size_t... I>(std::index_sequence<I...>) {
            std::tuple<std::remove_cvref_t<P>...> values{read_value<std::remove_cvref_t<P>>(args[I], m.params[I])...};
            const auto write_back = [&] {
                ((std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>
                      ? void(args[I] = to_variant(std::get<I>(values), m.params[I]))
                      : void()),
                 ...);
            };
            try {
                const R result = (d.*method)(std::get<I>(values)...);
                write_back();
                if (const com::ParamInfo* r = m.retval()) args.back() = to_variant(result, *r);
            } catch (...) {
                write_back();
                throw;
            }
        }(std::index_sequence_for<P...>{});
    };
}

// The member table that `Make` builds, built once.
template <class Driver, std::vector<Member<Driver>> (*Make)()>
std::span<const Member<Driver>> members_once() {
    static const std::vector<Member<Driver>> members = Make();
    return members;
}

// The interface of the type library's class `coclass` over its member table, built once.
template <class Driver, std::span<const Member<Driver>> (*Members)()>
const com::InterfaceInfo& interface_info(std::string_view coclass) {
    static const com::InterfaceInfo info = [coclass] {
        const SorvikClass& entry = *find_sorvik_class(coclass);
        std::vector<com::MemberInfo> entries;
        for (const auto& m : Members()) entries.push_back(m.entry);
        return com::InterfaceInfo(std::string(entry.interface_name), entry.iid, std::move(entries),
                                  com::InterfaceInfo::Kind::Dual, std::string(entry.interface_help));
    }();
    return info;
}

// One legacy automation class: the object, its driver and its member table.
template <class Driver, std::span<const Member<Driver>> (*Members)()>
class LegacyClass final : public com::AutoObject {
public:
    LegacyClass(const com::ClassInfo& cls, com::IUnknown* outer) : com::AutoObject(cls, outer) {}
    // Null until the first INIT member (for tests).
    Driver* driver() const { return FSorvik.get(); }

protected:
    void invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) override {
        const auto members = Members();
        const size_t row = static_cast<size_t>(member.position - 1);
        if (row >= members.size()) throw std::logic_error(member.name + ": no such member");
        // Refused before any member formats it, as the driver refuses other arguments.
        if (const auto refusal = refused_number(member, args)) {
            need(FSorvik).set_LastErrorMessage(*refusal);
            Args(member, args).set_result(com::VARIANT::boolean(false));
            return;
        }
        members[row].run(FSorvik, member, args);
    }

private:
    std::unique_ptr<Driver> FSorvik;
};

}  // namespace korvel::automation::legacy_members
