#pragma once
// The members of the template family that are not plain command members: the INIT members,
// the raw commands, the error and status texts, the status bit and the status command 74. Each
// is written once, with its parameters as the type library declares them; a class has the ones
// its descriptor lists.
#include <string_view>
#include <vector>

#include "automation/member_args.h"
#include "platform/com/typeinfo.h"

namespace korvel::automation {

class ModelClass;

struct SpecialMember {
    std::string_view name;
    std::vector<com::ParamInfo> params;
    void (*run)(ModelClass& object, MemberArgs& args);
};

// Null for a name that is no special member.
const SpecialMember* find_special_member(std::string_view name);

}  // namespace korvel::automation
