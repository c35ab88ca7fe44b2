#pragma once
// Every model class's interface as its type library declares it, one table an interface, entry by
// entry in the order of its method table: position, DISPID, name, kind and parameters. The tables
// are written from the interfaces' own descriptions, apart from the class descriptors, so that a
// DISPID or a place that a descriptor gets wrong shows against them; the tests hold both the type
// information and the D-Bus introspection of the served objects to them.
#include <span>
#include <string_view>

#include "platform/com/typeinfo.h"

namespace korvel::automation::test {

constexpr com::MemberKind Method = com::MemberKind::Method;
constexpr com::MemberKind Get = com::MemberKind::PropertyGet;
constexpr com::MemberKind Put = com::MemberKind::PropertyPut;

// One entry. The parameters are one line in declaration order: an [in] parameter by its name,
// with its type before it unless it is a BSTR ("long CMD"); an [in, out] one with "&" before
// ("&OUTPUT_STR", "&long Count"); the retval's type after "->". Types: text (BSTR), long,
// ulong, uint, ushort, bool (VARIANT_BOOL).
struct Declared {
    int position;
    com::DISPID dispid;
    std::string_view name;
    com::MemberKind kind;
    std::string_view signature;
};

extern const std::span<const Declared> brenna_interface;
extern const std::span<const Declared> dovrel_interface;
extern const std::span<const Declared> harvin_interface;
extern const std::span<const Declared> jostel_interface;
extern const std::span<const Declared> kalmet_interface;
extern const std::span<const Declared> kalmetd_interface;
extern const std::span<const Declared> lisket_interface;
extern const std::span<const Declared> nostra_interface;
extern const std::span<const Declared> pyrrel_interface;
extern const std::span<const Declared> tessaro_interface;

// An entry of the two legacy interfaces, whose parameters have more types: "dir name type, ..."
// with dir in (in), io (in, out), out or ret, and the VARTYPE's name without "VT_".
struct LegacyEntry {
    int position;
    com::DISPID dispid;
    const char* name;
    const char* params;
};

extern const std::span<const LegacyEntry> icssorvik_interface;
extern const std::span<const LegacyEntry> icsfp_kenya_interface;

// The entry of `name` (a method's, or a property's read), or null.
const Declared* find_entry(std::span<const Declared> table, std::string_view name);

}  // namespace korvel::automation::test
