#pragma once
// Objects of local servers, seen from the client: a proxy that turns calls by name, DISPID or
// position into typed D-Bus calls of the object's member and connects event sinks to the
// object's signals. Each proxy owns a connection of its own, opened when it is created and closed
// after its release, so it serves any thread, also once the thread that made it has ended; calls
// from two threads at once are made one after the other. Events reach the sink while the call
// that raised them returns, before the caller sees its result. A member call made under a
// CallDeadline (call_deadline.h) fails with RPC_E_TIMEOUT when the deadline passes first.
#include <string>

#include "platform/com/dispatch.h"

namespace korvel::com {

// Asks the factory of a class on the bus for a new object. Negative: the failing HRESULT.
HRESULT create_remote_object(const std::string& bus_name, const CLSID& clsid, ComPtr<IDispatch>& out);

// Whether some process owns the name on the automation bus.
bool bus_name_has_owner(const std::string& bus_name);

}  // namespace korvel::com
