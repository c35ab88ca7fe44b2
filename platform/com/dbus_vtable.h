#pragma once
// An sd-bus vtable generated from a member table: one method per member of a dual interface,
// one signal per member of an event interface. sd-bus checks the signatures of incoming calls
// against it and writes the introspection data from it.
#include <systemd/sd-bus.h>

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/typeinfo.h"

namespace korvel::com {

class DbusVtable {
public:
    enum class Kind { Methods, Signals };
    DbusVtable(const InterfaceInfo& iface, Kind kind, sd_bus_message_handler_t handler);
    DbusVtable(const DbusVtable&) = delete;
    DbusVtable& operator=(const DbusVtable&) = delete;

    const sd_bus_vtable* table() const { return table_.data(); }
    const MemberInfo* member(const char* dbus_member) const;

private:
    const char* keep(std::string s);

    std::deque<std::string> strings_;
    std::vector<sd_bus_vtable> table_;
    std::unordered_map<std::string, const MemberInfo*> members_;
};

}  // namespace korvel::com
