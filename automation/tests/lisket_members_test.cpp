/*
 * Supplies the signatures of two members through lisket_signatures, a view of the constant array,
 * which has static storage.
 */
#include "automation/CS_BGR_Lisket_KL.h"

#include "class_members.h"

namespace korvel::automation {
namespace {

constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_41_0_0", "() -> long"},
    {"CMD_43_0_1", "(INP_STR, &DATA_VALUE) -> long"},
};

}  // namespace

constexpr std::span<const test::OwnSignature> test::lisket_signatures{kOwnSignatures};

}  // namespace korvel::automation
