/*
 * Defines test::kalmetd_signatures as a span over a constant array with static storage, so it
 * stays valid.
 */
#include "automation/CS_BGR_Kalmet_D_KL.h"

#include "class_members.h"

namespace korvel::automation {
namespace {

constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_41_0_0", "() -> long"},
    {"CMD_44_0_0", "(TRGT_LINES, Option) -> long"},
};

}  // namespace

constexpr std::span<const test::OwnSignature> test::kalmetd_signatures{kOwnSignatures};

}  // namespace korvel::automation
