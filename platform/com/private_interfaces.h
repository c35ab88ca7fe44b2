#pragma once
// The private interfaces (CoclassInfo::private_interface) that this process calls on objects of
// local servers. A server publishes only its default interface's table, so a client registers
// the table of each private interface it uses, as a proxy's interface is registered on Windows;
// a proxy then answers QueryInterface for its IID with a dispatch of it on the same object.
#include "platform/com/typeinfo.h"

namespace korvel::com {

// The table must live as long as the process. Registering one IID again keeps the first table.
void register_private_interface(const InterfaceInfo& iface);
// Null for an IID that nobody registered.
const InterfaceInfo* registered_private_interface(const IID& iid);

}  // namespace korvel::com
