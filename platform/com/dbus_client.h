#pragma once
// Objects of local servers, seen from the client: a proxy that turns calls by name, DISPID or
// position into typed D-Bus calls of the object's member and connects event sinks to the
// object's signals. A proxy keeps the connection it was created on (client_connection.h: its
// own, or its holder's), so it serves any thread, also once the thread that made it has ended;
// calls from two threads at once are made one after the other. Events reach the sink while the
// call that raised them returns, before the caller sees its result. Every call's wait ends
// (bus_call.h): a call made under a CallDeadline (call_deadline.h) fails with RPC_E_TIMEOUT when
// the deadline passes first, and so does a call to a server that has stopped answering.
#include <string>

#include "platform/com/dispatch.h"

namespace korvel::com {

// Asks the factory of a class on the bus for a new object. Negative: the failing HRESULT.
HRESULT create_remote_object(const std::string& bus_name, const CLSID& clsid, ComPtr<IDispatch>& out);

// Whether some process owns the name on the automation bus.
bool bus_name_has_owner(const std::string& bus_name);

}  // namespace korvel::com
