#pragma once
// Each class's interface as its type library declares it. A class writes its entries as runs of
// the family's order (class_descriptor.h); the tests expand those runs over the family's entries
// as the type libraries declare them (family_interface.cpp), with the entries whose parameters a
// class declares otherwise, and one suite checks every class's interface against them.
#include <span>
#include <string_view>
#include <vector>

#include "member_checks.h"

namespace korvel::automation::test {

constexpr com::MemberKind Method = com::MemberKind::Method;
constexpr com::MemberKind Get = com::MemberKind::PropertyGet;
constexpr com::MemberKind Put = com::MemberKind::PropertyPut;

// An entry whose parameters the class declares otherwise than the family.
struct OwnSignature {
    std::string_view name;
    std::string_view signature;
    com::MemberKind kind = Method;
};

// The entries in position order, each with its place, DISPID, kind and declared parameters.
std::vector<Declared> declared_entries(const MemberLayout& layout, std::span<const OwnSignature> own_signatures);

// The parameters of a family entry as the family declares them (a method's).
std::string_view family_signature(std::string_view name);

// The entries that a class declares otherwise than the family (in its own members test).
extern const std::span<const OwnSignature> jostel_signatures;
extern const std::span<const OwnSignature> kalmet_signatures;
extern const std::span<const OwnSignature> kalmetd_signatures;
extern const std::span<const OwnSignature> lisket_signatures;
extern const std::span<const OwnSignature> nostra_signatures;
extern const std::span<const OwnSignature> pyrrel_signatures;
extern const std::span<const OwnSignature> tessaro_signatures;

}  // namespace korvel::automation::test
