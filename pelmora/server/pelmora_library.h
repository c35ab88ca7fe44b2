#pragma once
// The type library "Pelmora": the dual interface IPelmora, the events interface IPelmoraEvents
// and the coclass Pelmora. IPelmora's member table is built once from its rows (method-table
// order and DISPIDs), the built-in members' declarations and, for every command member, the head
// of the driver row it calls.
#include <span>
#include <string_view>
#include <vector>

#include "drivers/engine/command_table.h"
#include "platform/com/typeinfo.h"

namespace korvel::pelmora {

inline constexpr com::DISPID DISPID_ON_ERROR = 201;

// One entry of IPelmora, in method-table order.
struct MemberRow {
    com::DISPID dispid;
    std::string_view name;
};
std::span<const MemberRow> ipelmora_rows();

// The members that are not command members, with their parameters as the type library declares them.
std::span<const com::MemberInfo> ipelmora_builtin_members();
bool is_builtin_member(std::string_view name);

// The driver method behind a command member: its own name, but CMD_121_0 calls CMD_121_0_0.
std::string_view driver_method_of(std::string_view member);

// The members over a driver table; throws std::logic_error naming a row that is neither a built-in
// member nor a method of the table.
std::vector<com::MemberInfo> build_ipelmora_members(const engine::CommandTable& table);

const com::TypeLibrary& pelmora_library();
const com::InterfaceInfo& IPelmora_info();
const com::InterfaceInfo& IPelmoraEvents_info();
const com::CoclassInfo& Pelmora_coclass();
// The coclass's private interface, outside the type library, through which the OPOS service
// object reads the status of the last answer in one call: GET_STATUS_BYTES gives the six status
// bytes, bit b of byte n set where GET_BIT_STATE(n, b) answers true, GET_ANSWER_LOST whether
// the last command's answer was lost.
const com::InterfaceInfo& IPrinterStatus_info();

}  // namespace korvel::pelmora
