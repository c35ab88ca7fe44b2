#pragma once
// The member table of ICS_BGR_Harvin_KL: 221 members in method-table order, DISPID 200 +
// position. The command members take their parameters from the driver method of the same name
// (inputs as [in] BSTR, outputs as [in, out] BSTR*, the Integer result as the retval); the
// special members are declared here by hand.
#include <span>
#include <string_view>

#include "drivers/engine/command_table.h"
#include "platform/com/typeinfo.h"

namespace korvel::automation {

constexpr com::IID IID_ICS_BGR_Harvin_KL = com::make_guid("{70F60E9D-F86E-4DA1-A6E9-52D6E6AFE0D2}");
constexpr com::DISPID kFirstHarvinDispid = 201;

// Member names in position order (position 1 first).
std::span<const std::string_view> harvin_member_names();

// Builds the table from the driver's command table; throws std::logic_error when a command
// member has no driver method.
std::vector<com::MemberInfo> harvin_members(const engine::CommandTable& driver_table);

// The interface over the Harvin driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Harvin_KL_info();

}  // namespace korvel::automation
