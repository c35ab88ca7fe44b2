#pragma once
// A member's parameters as one line: "(long CMD, INPUT_STR, &OUTPUT_STR) -> bool". [in]
// parameters carry their type unless BSTR, [in, out] BSTR parameters a "&", the retval follows
// "->".
#include <string>

#include "platform/com/typeinfo.h"

namespace korvel::automation::test {

inline std::string signature(const com::MemberInfo& m) {
    auto type_name = [](com::VARTYPE t) -> std::string {
        switch (t) {
            case com::VT_BSTR: return "text";
            case com::VT_I4: return "long";
            case com::VT_UI4: return "ulong";
            case com::VT_UINT: return "uint";
            case com::VT_UI2: return "ushort";
            case com::VT_BOOL: return "bool";
            default: return "vt" + std::to_string(t);
        }
    };
    std::string s = "(";
    std::string result;
    for (const auto& p : m.params) {
        if (p.dir == com::ParamDir::Retval) {
            result = " -> " + type_name(p.type);
            continue;
        }
        if (s.size() > 1) s += ", ";
        if (p.dir == com::ParamDir::InOut) s += p.type == com::VT_BSTR ? "&" : "&" + type_name(p.type) + " ";
        else if (p.type != com::VT_BSTR) s += type_name(p.type) + " ";
        if (p.dir == com::ParamDir::Out) s += "out ";
        s += p.name;
    }
    return s + ")" + result;
}

}  // namespace korvel::automation::test
