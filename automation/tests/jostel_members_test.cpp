/*
 * Defines test::jostel_signatures as a span over a constant array of member names and parameter
 * lists; the array has static storage, so the span stays valid.
 */
#include "automation/CS_BGR_Jostel_KL.h"

#include "class_members.h"

namespace korvel::automation {
namespace {

constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_36_0_0", "(&IPAddr, &SubnetMask, &TCPPort, &DefGateway, &MACAddr) -> long"},
    {"CMD_36_0_1", "(IPAddr, SubnetMask, TCPPort, DefGateway, MACAddr) -> long"},
    {"CMD_43_0_1", "(INP_STR, &DATA_VALUE) -> long"},
};

}  // namespace

constexpr std::span<const test::OwnSignature> test::jostel_signatures{kOwnSignatures};

}  // namespace korvel::automation
