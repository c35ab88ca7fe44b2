/*
 * Gives a member's code access to its call arguments by parameter name. The lookups share at(),
 * which returns a reference into the caller's array, so set and set_result change that array in
 * place. The entry and the array must outlive the object, which copies neither.
 */
#include "automation/member_args.h"

#include <stdexcept>
#include <string>

namespace korvel::automation {

MemberArgs::MemberArgs(const com::MemberInfo& member, std::span<com::VARIANT> values)
    : member_(member), values_(values) {
    if (values.size() != member.params.size())
        throw std::logic_error(member.name + ": " + std::to_string(values.size()) + " values for " +
                               std::to_string(member.params.size()) + " parameters");
}

com::VARIANT& MemberArgs::at(std::string_view param) const {
    // The match is exact, letter case included, and the first parameter of that name wins.
    for (size_t i = 0; i < member_.params.size(); ++i)
        if (member_.params[i].name == param) return values_[i];
    throw std::logic_error(member_.name + " has no parameter " + std::string(param));
}

int32_t MemberArgs::i4(std::string_view param) const { return at(param).i4(); }
uint32_t MemberArgs::ui4(std::string_view param) const { return at(param).ui4(); }
bool MemberArgs::flag(std::string_view param) const { return at(param).bool_value() != 0; }
const com::BSTR& MemberArgs::text(std::string_view param) const { return at(param).bstr(); }
void MemberArgs::set(std::string_view param, com::VARIANT value) { at(param) = std::move(value); }

void MemberArgs::set_result(com::VARIANT value) {
    // The retval is taken to be the last parameter; without one, back() would be an ordinary
    // argument.
    if (!member_.retval()) throw std::logic_error(member_.name + " has no result");
    values_.back() = std::move(value);
}

std::vector<com::BSTR> MemberArgs::input_texts() const {
    // These are copies, so later writes to the arguments do not alter them.
    std::vector<com::BSTR> texts;
    for (size_t i = 0; i < member_.params.size(); ++i)
        if (member_.params[i].dir == com::ParamDir::In) texts.push_back(values_[i].bstr());
    return texts;
}

std::vector<com::VARIANT*> MemberArgs::output_slots() {
    // These point into the caller's array, so a write through them changes the argument itself.
    std::vector<com::VARIANT*> slots;
    for (size_t i = 0; i < member_.params.size(); ++i)
        if (member_.params[i].dir == com::ParamDir::InOut) slots.push_back(&values_[i]);
    return slots;
}

}  // namespace korvel::automation
