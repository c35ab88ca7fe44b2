/*
 * Keeps a process-wide list of interface tables, searched by IID under one mutex.
 */
#include "platform/com/private_interfaces.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace korvel::com {

namespace {

std::mutex registry_lock;
std::vector<const InterfaceInfo*> registry;  // under registry_lock

// The caller holds registry_lock. Registration needs the search and the insertion under one hold,
// or two threads could both add the same IID.
const InterfaceInfo* find_locked(const IID& iid) {
    auto it = std::find_if(registry.begin(), registry.end(), [&iid](const InterfaceInfo* i) { return i->iid() == iid; });
    return it == registry.end() ? nullptr : *it;
}

}  // namespace

void register_private_interface(const InterfaceInfo& iface) {
    std::lock_guard guard(registry_lock);
    if (!find_locked(iface.iid())) registry.push_back(&iface);
}

const InterfaceInfo* registered_private_interface(const IID& iid) {
    std::lock_guard guard(registry_lock);
    return find_locked(iid);
}

}  // namespace korvel::com
