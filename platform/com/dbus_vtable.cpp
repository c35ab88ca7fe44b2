/*
 * Turns an interface's member table into the array sd-bus reads, plus an index from D-Bus name to
 * member. The constructor fills both in one pass, and later calls just read them. The index points
 * into the interface's own member table, so that table must outlive this object.
 */
#include "platform/com/dbus_vtable.h"

#include <cstring>

#include "platform/com/dbus_message.h"

namespace korvel::com {

namespace {
sd_bus_vtable blank(uint8_t type) {
    sd_bus_vtable v;
    std::memset(&v, 0, sizeof v);
    v.type = type;
    return v;
}
}  // namespace

// A deque leaves its elements in place as it grows, so the c_str() pointers already stored in
// table_ stay valid; a growing vector would move short strings together with their characters.
const char* DbusVtable::keep(std::string s) { return strings_.emplace_back(std::move(s)).c_str(); }

DbusVtable::DbusVtable(const InterfaceInfo& iface, Kind kind, sd_bus_message_handler_t handler) {
    sd_bus_vtable start = blank(_SD_BUS_VTABLE_START);
    start.x.start.element_size = sizeof(sd_bus_vtable);
    start.x.start.features = _SD_BUS_VTABLE_PARAM_NAMES;
    start.x.start.vtable_format_reference = &sd_bus_object_vtable_format;
    table_.push_back(start);
    for (const MemberInfo& m : iface.members()) {
        members_.emplace(dbus_member_name(m), &m);
        if (kind == Kind::Methods) {
            sd_bus_vtable v = blank(_SD_BUS_VTABLE_METHOD);
            v.flags = SD_BUS_VTABLE_UNPRIVILEGED;
            v.x.method.member = keep(dbus_member_name(m));
            v.x.method.signature = keep(in_signature(m));
            v.x.method.result = keep(out_signature(m));
            v.x.method.handler = handler;
            // sd-bus reads this as consecutive NUL-terminated names, arguments before results,
            // matching the order of the two signatures.
            v.x.method.names = keep(in_names(m) + out_names(m));
            table_.push_back(v);
        } else {
            sd_bus_vtable v = blank(_SD_BUS_VTABLE_SIGNAL);
            v.x.signal.member = keep(m.name);
            v.x.signal.signature = keep(in_signature(m));
            v.x.signal.names = keep(in_names(m));
            table_.push_back(v);
        }
    }
    table_.push_back(blank(_SD_BUS_VTABLE_END));
}

// A null name is looked up as an empty one, because a std::string must not be built from null.
const MemberInfo* DbusVtable::member(const char* dbus_member) const {
    auto it = members_.find(dbus_member ? dbus_member : "");
    return it == members_.end() ? nullptr : it->second;
}

}  // namespace korvel::com
