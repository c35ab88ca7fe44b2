/*
 * Writes a member table into a D-Bus message and rebuilds one from it. Both functions walk the
 * same nesting of struct, member array and parameter array, so a change to the layout has to be
 * made in both and in the signatures. Positions do not travel: the InterfaceInfo constructor
 * derives them again from the order of the members.
 */
#include "platform/com/typeinfo_wire.h"

#include <systemd/sd-bus.h>

#include <stdexcept>

namespace korvel::com {

int append_interface(sd_bus_message* m, const InterfaceInfo& iface) {
    // r carries the first error through the rest of the function: once it is negative, each later
    // step is skipped and that error is returned.
    int r = sd_bus_message_open_container(m, 'r', "ssa(siya(sqy))");
    if (r >= 0) r = sd_bus_message_append(m, "ss", iface.name().c_str(), guid_to_string(iface.iid()).c_str());
    if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(siya(sqy))");
    for (const MemberInfo& mi : iface.members()) {
        if (r >= 0) r = sd_bus_message_open_container(m, 'r', "siya(sqy)");
        if (r >= 0) r = sd_bus_message_append(m, "siy", mi.name.c_str(), mi.dispid, static_cast<uint8_t>(mi.kind));
        if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sqy)");
        for (const ParamInfo& p : mi.params)
            if (r >= 0) r = sd_bus_message_append(m, "(sqy)", p.name.c_str(), p.type, static_cast<uint8_t>(p.dir));
        if (r >= 0) r = sd_bus_message_close_container(m);
        // The first close ends the parameter array, this one the member's struct.
        if (r >= 0) r = sd_bus_message_close_container(m);
    }
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
    return r;
}

int read_interface(sd_bus_message* m, std::unique_ptr<InterfaceInfo>& iface) {
    const char *name = nullptr, *iid = nullptr;
    int r = sd_bus_message_enter_container(m, 'r', "ssa(siya(sqy))");
    if (r > 0) r = sd_bus_message_read(m, "ss", &name, &iid);
    if (r > 0) r = sd_bus_message_enter_container(m, 'a', "(siya(sqy))");
    // A result of 0 means there was nothing to read, which is a malformed message here and not a
    // success.
    if (r <= 0) return r < 0 ? r : -EBADMSG;
    std::vector<MemberInfo> members;
    // Entering returns 0 at the end of the array, which ends the loop; a negative result is caught
    // after it.
    while ((r = sd_bus_message_enter_container(m, 'r', "siya(sqy)")) > 0) {
        MemberInfo mi;
        const char* mname = nullptr;
        uint8_t kind = 0;
        if ((r = sd_bus_message_read(m, "siy", &mname, &mi.dispid, &kind)) <= 0) return -EBADMSG;
        // The byte is checked against the last enumerator before the cast, so a kind outside
        // MemberKind is refused.
        if (kind > static_cast<uint8_t>(MemberKind::PropertyPut)) return -EBADMSG;
        mi.name = mname;
        mi.kind = static_cast<MemberKind>(kind);
        if ((r = sd_bus_message_enter_container(m, 'a', "(sqy)")) <= 0) return -EBADMSG;
        const char* pname = nullptr;
        uint16_t vt = 0;
        uint8_t dir = 0;
        while ((r = sd_bus_message_read(m, "(sqy)", &pname, &vt, &dir)) > 0) {
            if (dir > static_cast<uint8_t>(ParamDir::Retval)) return -EBADMSG;
            mi.params.push_back({pname, vt, static_cast<ParamDir>(dir)});
        }
        // Leaves the parameter array and then the member's struct, so that the next turn starts at
        // the next member.
        if (r < 0 || sd_bus_message_exit_container(m) < 0 || sd_bus_message_exit_container(m) < 0) return -EBADMSG;
        members.push_back(std::move(mi));
    }
    if (r < 0 || sd_bus_message_exit_container(m) < 0 || sd_bus_message_exit_container(m) < 0) return -EBADMSG;
    auto id = guid_from_string(iid);
    if (!id) return -EBADMSG;
    try {
        // The constructor applies the table rules to the received members, and a breach becomes
        // -EBADMSG. iface is assigned only when all of it succeeded.
        iface = std::make_unique<InterfaceInfo>(name, *id, std::move(members));
    } catch (const std::logic_error&) {
        return -EBADMSG;
    }
    return 1;
}

}  // namespace korvel::com
