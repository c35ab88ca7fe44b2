#pragma once
// Member tables on the wire, so that a client learns the interface of an object in another
// process from the object itself: (name, IID, [(member, DISPID, kind, [(param, VARTYPE, direction)])]).
#include <memory>

#include "platform/com/typeinfo.h"

struct sd_bus_message;

namespace korvel::com {

inline constexpr const char* kInterfaceSignature = "(ssa(siya(sqy)))";

int append_interface(sd_bus_message* m, const InterfaceInfo& iface);
int read_interface(sd_bus_message* m, std::unique_ptr<InterfaceInfo>& iface);

}  // namespace korvel::com
