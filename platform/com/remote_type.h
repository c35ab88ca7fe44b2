#pragma once
// The member tables of a local server's class as its objects publish them. They are fetched once
// per server process and class and shared by every proxy of that class, whichever thread made it;
// only those of the server that serves a class now are kept.
#include <systemd/sd-bus.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/typeinfo.h"

namespace korvel::com {

struct RemoteType {
    std::string prog_id, library, dbus_interface, dbus_events;
    std::unique_ptr<InterfaceInfo> iface, events;
    std::vector<std::string> member_names;  // the D-Bus name of each member of iface, in its order

    const std::string& member_name(const MemberInfo& m) const {
        return member_names[static_cast<size_t>(&m - iface->members().data())];
    }
};

// The tables of the class of the object at `path` of server `peer`, asked of the object over
// `bus` (the connection that owns it) when no object of that server and class asked before.
// Null with hr set when the object does not answer.
std::shared_ptr<const RemoteType> remote_type(sd_bus* bus, const std::string& peer, const std::string& path,
                                              const CLSID& clsid, HRESULT& hr);

// How many classes' tables are kept.
size_t remote_type_entries();

}  // namespace korvel::com
