/*
 * Holds the rules that turn status bits into error codes, as constant tables returned by three
 * functions. An entry names a status byte, a bit and a code; a group puts a gate in front of a
 * list of entries.
 */
#include "legacy/status_rules.h"

#include <array>

namespace korvel::legacy {

namespace {

constexpr StatusBit kS05{0, 5, 1008};

constexpr std::array<StatusBit, 8> kPrinterBits{{
    {0, 4, 4}, {0, 1, 1}, {0, 0, 0}, {1, 4, 14}, {1, 3, 13}, {1, 2, 12}, {1, 1, 11}, {2, 0, 20}}};
// S0.5 stands ahead of the more specific bits so that 1008 comes first; the same bit is also the
// gate of this group.
constexpr std::array<StatusBit, 9> kPrinterBitsWithGeneral{{
    kS05, {0, 4, 4}, {0, 1, 1}, {0, 0, 0}, {1, 4, 14}, {1, 3, 13}, {1, 2, 12}, {1, 1, 11}, {2, 0, 20}}};
constexpr std::array<StatusBit, 4> kMemoryBits{{{4, 4, 44}, {4, 0, 40}, {5, 2, 52}, {5, 0, 50}}};
constexpr std::array<StatusBit, 18> kFlatBits{{
    {0, 5, 1000}, {0, 4, 4},  {0, 2, 1001}, {0, 1, 1},     {0, 0, 0},  {1, 4, 14},
    {1, 3, 1003}, {1, 2, 12}, {1, 1, 11},   {1, 0, 1004},  {2, 2, 1005}, {2, 0, 20},
    {4, 5, 1002}, {4, 4, 44}, {4, 0, 40},   {5, 5, 1006},  {5, 2, 1007}, {5, 0, 50}}};

// The gate {0, 5, 0} carries code 0: in this rule S0.5 opens the group but has no code of its own.
constexpr std::array<StatusGroup, 2> kGeneric{{{true, {0, 5, 0}, kPrinterBits}, {true, {4, 5, 0}, kMemoryBits}}};
constexpr std::array<StatusGroup, 2> kGeneralError{{{true, {0, 5, 0}, kPrinterBitsWithGeneral},
                                                    {true, {4, 5, 0}, kMemoryBits}}};
// With no gate, S4.4 gives 44 here even when S4.5 is clear.
constexpr std::array<StatusGroup, 1> kFlat{{{false, {}, kFlatBits}}};

}  // namespace

StatusRule generic_status_rule() { return kGeneric; }
StatusRule general_error_status_rule() { return kGeneralError; }
StatusRule flat_status_rule() { return kFlat; }

}  // namespace korvel::legacy
