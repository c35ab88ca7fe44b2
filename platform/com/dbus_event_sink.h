#pragma once
// The event sink a local server connects for its client: each event becomes a signal on the
// object's path, addressed to the object's owner. The object raises its events on its worker;
// the sink sends each signal at once under the connection lock, so it leaves before the reply of
// the call that raised it.
#include <atomic>
#include <string>

#include "platform/com/bus_mailbox.h"
#include "platform/com/dispatch.h"

struct sd_bus;

namespace korvel::com {

class SignalSink final : public IDispatch {
public:
    struct Route {
        sd_bus* bus;  // used under the mailbox's connection lock only
        BusMailbox* mailbox;
        std::string path, owner, dbus_events;
        const InterfaceInfo* events;
    };
    explicit SignalSink(Route route) : route_(std::move(route)) {}
    // Later events fail with RPC_E_DISCONNECTED.
    void detach() { attached_ = false; }

    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override;
    const InterfaceInfo* type_info() override { return route_.events; }
    HRESULT GetIDsOfNames(std::u16string_view name, DISPID& id) override;
    HRESULT Invoke(DISPID id, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override;
    HRESULT call(int position, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override;

private:
    HRESULT emit(const MemberInfo* m, std::span<VARIANT> args);
    void send(const MemberInfo& m, const std::vector<VARIANT>& values) const;  // connection locked

    const Route route_;
    std::atomic<bool> attached_{true};
    std::atomic<ULONG> refs_{0};
};

}  // namespace korvel::com
