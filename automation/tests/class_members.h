#pragma once
// Each class's interface as its type library declares it. The family's type libraries list their
// entries in much the same order with the same parameters, so a class states its interface as runs
// of the family's entries (family_interface.cpp), the DISPIDs that its positions carry, and the
// entries whose parameters it declares otherwise; one suite checks every class against it.
#include <span>
#include <string_view>
#include <vector>

#include "member_checks.h"

namespace korvel::automation::test {

constexpr com::MemberKind Method = com::MemberKind::Method;
constexpr com::MemberKind Get = com::MemberKind::PropertyGet;
constexpr com::MemberKind Put = com::MemberKind::PropertyPut;

// The family's entries from `first` to `last`, both included, in the family's order.
struct Run {
    std::string_view first;
    std::string_view last;
};

// From `position` on, the DISPIDs count up from `dispid`, one a position.
struct DispidsFrom {
    int position;
    com::DISPID dispid;
};

// An entry whose parameters the class declares otherwise than the family.
struct OwnSignature {
    std::string_view name;
    std::string_view signature;
    com::MemberKind kind = Method;
};

struct InterfaceDeclaration {
    std::span<const Run> runs;
    std::span<const DispidsFrom> dispids;  // the first at position 1
    std::span<const OwnSignature> own_signatures = {};
};

// The entries in position order, each with its place, DISPID, kind and parameters.
std::vector<Declared> declared_entries(const InterfaceDeclaration& declaration);

// The parameters of a family entry as the family declares them (a method's).
std::string_view family_signature(std::string_view name);

extern const InterfaceDeclaration brenna_interface;
extern const InterfaceDeclaration dovrel_interface;
extern const InterfaceDeclaration jostel_interface;
extern const InterfaceDeclaration kalmet_interface;
extern const InterfaceDeclaration kalmetd_interface;
extern const InterfaceDeclaration lisket_interface;
extern const InterfaceDeclaration nostra_interface;
extern const InterfaceDeclaration pyrrel_interface;
extern const InterfaceDeclaration tessaro_interface;

}  // namespace korvel::automation::test
