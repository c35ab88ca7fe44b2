#pragma once
// Type information as data: the stand-in for a type library. One member table per interface
// serves dispatch by DISPID and by name, the position order (the method table of early
// binding), the D-Bus signatures and introspection.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/types.h"

namespace korvel::com {

enum class ParamDir { In, InOut, Out, Retval };

struct ParamInfo {
    std::string name;
    VARTYPE type = VT_BSTR;
    ParamDir dir = ParamDir::In;
};

// What a method-table entry is: a method, or the read or the write of a property. The two entries
// of one property share its name and its DISPID; the read takes no argument and returns the
// value, the write takes the value as its one argument.
enum class MemberKind { Method, PropertyGet, PropertyPut };

struct MemberInfo {
    std::string name;
    MemberKind kind = MemberKind::Method;
    int position = 0;  // 1 = the first method after IUnknown and IDispatch
    DISPID dispid = 0;
    std::vector<ParamInfo> params;  // in declaration order; a retval is the last
    bool hidden = false;
    std::string help;

    const ParamInfo* retval() const;
    size_t arg_count() const;  // parameters a caller passes: all but the retval
};

// A member of a table; its position comes from its place in the table.
inline MemberInfo member(std::string name, DISPID dispid, std::vector<ParamInfo> params) {
    MemberInfo m;
    m.name = std::move(name);
    m.dispid = dispid;
    m.params = std::move(params);
    return m;
}

inline ParamInfo in(std::string name, VARTYPE type = VT_BSTR) { return {std::move(name), type, ParamDir::In}; }
inline ParamInfo in_out(std::string name, VARTYPE type = VT_BSTR) { return {std::move(name), type, ParamDir::InOut}; }
inline ParamInfo out(std::string name, VARTYPE type = VT_BSTR) { return {std::move(name), type, ParamDir::Out}; }
inline ParamInfo retval(VARTYPE type, std::string name = "Result") { return {std::move(name), type, ParamDir::Retval}; }

// The name of the member's D-Bus method: a property's entries are the pair "get_<name>" and
// "put_<name>", every other member keeps its name.
std::string dbus_member_name(const MemberInfo& m);

// The members are given in position order; positions are filled in from that order. The
// constructor refuses (std::logic_error) duplicate DISPIDs, names equal but for letter case,
// a retval that is not last, and more than one retval; only the read and the write entry of one
// property share a name and a DISPID.
class InterfaceInfo {
public:
    enum class Kind { Dual, DispInterface };

    InterfaceInfo(std::string name, IID iid, std::vector<MemberInfo> members, Kind kind = Kind::Dual,
                  std::string help = {});
    InterfaceInfo(const InterfaceInfo&) = delete;
    InterfaceInfo& operator=(const InterfaceInfo&) = delete;

    const std::string& name() const { return name_; }
    const IID& iid() const { return iid_; }
    Kind kind() const { return kind_; }
    bool dual() const { return kind_ == Kind::Dual; }
    const std::string& help() const { return help_; }
    const std::vector<MemberInfo>& members() const { return members_; }

    const MemberInfo* by_dispid(DISPID id) const;  // a property's read entry where it has one
    // The entry a late-bound call of `id` with `arg_count` arguments reaches: the write of a
    // property when it passes one argument and the property has a write entry, else by_dispid.
    const MemberInfo* for_invoke(DISPID id, size_t arg_count) const;
    const MemberInfo* by_name(std::string_view name) const;  // letter case ignored
    const MemberInfo* by_position(int position) const;

private:
    std::string name_;
    IID iid_;
    Kind kind_;
    std::string help_;
    std::vector<MemberInfo> members_;
    std::unordered_map<DISPID, size_t> by_dispid_;
    std::unordered_map<DISPID, size_t> property_puts_;
    std::unordered_map<std::string, size_t> by_folded_name_;
};

struct CoclassInfo {
    std::string name;
    CLSID clsid;
    const InterfaceInfo* default_interface = nullptr;
    const InterfaceInfo* source_interface = nullptr;  // events; none for most classes
    std::string help;
    // A dual interface that the objects serve beside the default one for clients of our own: it
    // is in no type library, registration or documentation, and the object's QueryInterface
    // answers its IID. None for most classes.
    const InterfaceInfo* private_interface = nullptr;
};

struct TypeLibrary {
    std::string name;
    GUID libid;
    uint16_t major = 1;
    uint16_t minor = 0;
    std::string help;
    uint32_t lcid = 0;
};

std::string fold_case(std::string_view name);  // ASCII letters to lower case
bool same_name(std::string_view a, std::string_view b);

}  // namespace korvel::com
