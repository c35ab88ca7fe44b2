#pragma once
// The arguments of one call, found by the parameter names of the member's table entry, so no
// member keeps argument indexes by hand. A name the entry lacks is a fault of the member table
// (std::logic_error).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"

namespace korvel::automation {

class MemberArgs {
public:
    // One value per parameter of the member, retval included (AutoObject::invoke_member).
    MemberArgs(const com::MemberInfo& member, std::span<com::VARIANT> values);

    const com::MemberInfo& member() const { return member_; }
    // The value of the parameter at `index` in the member's parameter list.
    com::VARIANT& value(size_t index) const { return values_[index]; }
    int32_t i4(std::string_view param) const;
    uint32_t ui4(std::string_view param) const;
    bool flag(std::string_view param) const;  // a VARIANT_BOOL: any value but 0 is true
    const com::BSTR& text(std::string_view param) const;
    void set(std::string_view param, com::VARIANT value);
    void set_result(com::VARIANT value);

    // The [in] texts, and the places of the [in, out] texts, in parameter order.
    std::vector<com::BSTR> input_texts() const;
    std::vector<com::VARIANT*> output_slots();

private:
    com::VARIANT& at(std::string_view param) const;

    const com::MemberInfo& member_;
    std::span<com::VARIANT> values_;
};

}  // namespace korvel::automation
