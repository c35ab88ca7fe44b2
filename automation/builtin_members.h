#pragma once
// The members of the template family that are not plain command members: the INIT members,
// the raw commands, the error and status texts, the status bit, the status command 74 and the
// properties of the link. Each is written once, with its parameters as the type library
// declares them; a class has the ones its descriptor lists.
#include <string_view>
#include <vector>

#include "automation/member_args.h"
#include "platform/com/typeinfo.h"

namespace korvel::automation {

class ModelClass;

struct BuiltinMember {
    std::string_view name;
    std::vector<com::ParamInfo> params;
    void (*run)(ModelClass& object, MemberArgs& args);
};

// Null for a name that is no built-in member.
const BuiltinMember* find_builtin_member(std::string_view name);

// A property of the printer link that a class may publish: its type, its read and its write
// (null: read-only). The write takes the value as the parameter "Value", the read returns it.
struct BuiltinProperty {
    std::string_view name;
    com::VARTYPE type;
    void (*get)(ModelClass& object, MemberArgs& args);
    void (*put)(ModelClass& object, MemberArgs& args);
};

// Null for a name that is no built-in property.
const BuiltinProperty* find_builtin_property(std::string_view name);

}  // namespace korvel::automation
