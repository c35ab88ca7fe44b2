#pragma once
// What one automation class of the template family is, as data: its coclass and identifiers, its
// interface's entries as runs of the family's order with their DISPIDs, the parameter names its type
// library writes otherwise than the driver, and the few ways in which the model classes differ.
// The frame (model_class.h) runs every class from its descriptor; the members that are not plain
// command members are written once for the family (builtin_members.h).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "drivers/engine/command_table.h"
#include "platform/com/typeinfo.h"

namespace korvel::automation {

// The kind of a method-table entry. A property has one DISPID for its get and its put entry.
enum class Entry { Method, PropertyGet, PropertyPut };

// What a command member does when its conversions or its driver call raise (no driver included).
enum class OnFailure {
    MinusOne,        // the result is -1 and the call succeeds
    Raises,          // the call fails with E_UNEXPECTED and error information; the result is not written
    MinusOneRaises,  // the result is -1, then the call fails as with Raises
};

// One entry of the interface: a command method of the driver's table or a built-in member of
// the family, by its name.
struct MemberRow {
    com::DISPID dispid;
    std::string_view name;
    Entry entry = Entry::Method;
    OnFailure on_failure = OnFailure::MinusOne;
};

// The family's type libraries list their entries in much the same order, so a class writes its
// interface as runs of one family order (family_members.cpp) with the DISPIDs its positions carry
// and the shapes of failure of its entries, instead of entry by entry.

// The family's entries from `first` to `last`, both included, in the family's order. A property's
// read and write are two entries of one name: a run starts at its first and ends at its last.
struct MemberRun {
    std::string_view first;
    std::string_view last;
};

// From `position` on (counted from 1), the DISPIDs count up from `dispid`, one a position.
struct DispidsFrom {
    int position;
    com::DISPID dispid;
};

// From the entry of `name` on, the entries fail as `on_failure` says.
struct FailuresFrom {
    std::string_view name;
    OnFailure on_failure;
};

struct MemberLayout {
    std::span<const MemberRun> runs;
    std::span<const DispidsFrom> dispids;         // the first at position 1
    std::span<const FailuresFrom> failures = {};  // before the first, OnFailure::MinusOne
};

// How the interface declares a parameter whose direction differs from the row's.
enum class Declared {
    AsRow,
    In,     // a driver output declared [in]: the driver gets it as its output, the client nothing back
    InOut,  // a driver input declared [in, out]: only read, the client's text comes back unchanged
};

// A parameter that the interface declares otherwise than the driver's row: by another name or
// in another direction. The retval of a command member is the row's parameter "Result".
struct Spelling {
    std::string_view members;         // one member, a family prefix ending in '_', or empty: all members
    std::string_view interface_name;  // the type library's name
    std::string_view driver_name{};   // the row's name; empty: the interface name in other letter case
    Declared declared = Declared::AsRow;
};

inline bool applies_to(const Spelling& s, std::string_view member) {
    if (s.members.empty()) return true;
    return s.members.ends_with('_') ? member.starts_with(s.members) : member == s.members;
}

// A setting that INIT_Ex1 reads with a raw command once the printer has answered its status,
// and writes unless the read succeeded with one field of the answer at the value wanted (a read
// that fails is followed by the write too). The requests are the bytes of the data fields as they
// go on the wire.
struct ConnectionCheck {
    int command;
    std::string_view read_request;
    size_t field;                     // counted from 1, of the answer's fields each closed by ';'
    int32_t wanted;                   // the field's value as an integer
    std::string_view write_request;
};

// Whether INIT_Ex1 opens the port when the server's shared-port default is on (INIT_EX3 opens
// it only when MoreInstances is false, in every class).
enum class InitEx1Open { UnlessShared, Always };

// What CMD_74_0_0 answers before any INIT member.
enum class StatusBeforeInit {
    Fails,         // E_UNEXPECTED, like CMD_74_0_1
    ChecksOption,  // the driver's option check runs (-74001, -74002); a valid option fails
};

struct ClassDescriptor {
    std::string_view coclass;
    com::CLSID clsid;
    std::string_view interface_name;
    com::IID iid;
    MemberLayout members;
    std::span<const Spelling> spellings;
    const engine::CommandTable& (*driver_table)();
    InitEx1Open init_ex1_opens = InitEx1Open::UnlessShared;
    StatusBeforeInit status_before_init = StatusBeforeInit::Fails;
    const ConnectionCheck* connection_check = nullptr;
    // The private interface that the class serves beside its published one (none for most).
    const com::InterfaceInfo& (*private_interface)() = nullptr;
};

}  // namespace korvel::automation
