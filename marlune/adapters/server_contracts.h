#pragma once

// The members of the two printer servers' dual interfaces that the adapters call, with their
// method-table position, DISPID and parameters. The adapters call by position, so these are a
// contract with the servers: the same table drives the calls and the contract tests.

#include <string_view>
#include <vector>

#include "platform/com/typeinfo.h"

namespace korvel::marlune {

struct ServerContract {
    std::string_view coclass;
    com::CLSID clsid;
    std::string_view interface_name;
    com::IID iid;
    int member_count;                      // members of the whole interface
    std::vector<com::MemberInfo> members;  // the ones called, in position order
    std::string_view server_program;       // the executable that serves the class

    // Throws std::logic_error for a member that is not in the contract.
    const com::MemberInfo& member(std::string_view name) const;
};

// Sorvik's CS_BGR_Harvin_KL / ICS_BGR_Harvin_KL.
const ServerContract& sorvik_contract();
// Pelmora's Pelmora / IPelmora.
const ServerContract& pelmora_contract();

// The private interface IPrinterStatus that both servers' classes serve beside the published one:
// GET_STATUS_BYTES gives the six status bytes of the last answer in one call, GET_ANSWER_LOST
// whether the last command's answer was lost (the printer may have carried it out or not).
const com::InterfaceInfo& printer_status_contract();

}  // namespace korvel::marlune
