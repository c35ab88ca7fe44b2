#pragma once
// The type library "Sorvik": twelve dual interfaces and their creatable coclasses, each coclass
// with its interface as default, in the order in which the class factories are created.
#include <span>
#include <string_view>

#include "platform/com/typeinfo.h"

namespace korvel::automation {

struct SorvikClass {
    std::string_view coclass;
    com::CLSID clsid;
    std::string_view automation_class;
    std::string_view interface_name;
    com::IID iid;
    int methods;
    std::string_view coclass_help;
    std::string_view interface_help;
};

const com::TypeLibrary& sorvik_library();
// The twelve rows, interface and coclass, in type-library and factory order.
std::span<const SorvikClass> sorvik_classes();
const SorvikClass* find_sorvik_class(std::string_view coclass);

}  // namespace korvel::automation
