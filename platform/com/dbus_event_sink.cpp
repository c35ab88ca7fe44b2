/*
 * Turns a call on the sink into one outgoing bus signal. Invoke looks the event up by DISPID and
 * call by position, and emit then binds the arguments and has the mailbox run send, which builds
 * the message from the route. The result and error parameters stay untouched, since a signal
 * brings no answer back.
 */
#include "platform/com/dbus_event_sink.h"

#include <systemd/sd-bus.h>

#include "platform/com/dbus_message.h"
#include "platform/com/invoke_args.h"
#include "platform/rtl/codepage.h"

namespace korvel::com {

HRESULT SignalSink::QueryInterface(const IID& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == route_.events->iid()) {
        AddRef();
        *out = static_cast<IDispatch*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG SignalSink::Release() {
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
}

HRESULT SignalSink::GetIDsOfNames(std::u16string_view name, DISPID& id) {
    const MemberInfo* m = route_.events->by_name(rtl::utf16_to_utf8(name));
    id = m ? m->dispid : DISPID_UNKNOWN;
    return m ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT SignalSink::Invoke(DISPID id, std::span<VARIANT> args, VARIANT*, ErrorInfo*) {
    return emit(route_.events->by_dispid(id), args);
}

HRESULT SignalSink::call(int position, std::span<VARIANT> args, VARIANT*, ErrorInfo*) {
    return emit(route_.events->by_position(position), args);
}

// The detached check comes first, so a detached sink answers RPC_E_DISCONNECTED even for an
// unknown member. S_OK does not tell whether the signal could be built.
HRESULT SignalSink::emit(const MemberInfo* m, std::span<VARIANT> args) {
    if (!attached_) return RPC_E_DISCONNECTED;
    if (!m) return DISP_E_MEMBERNOTFOUND;
    std::vector<VARIANT> values;
    if (HRESULT hr = bind_arguments(*m, args, values); FAILED(hr)) return hr;
    // The lambda borrows m and values from this frame, so it has to run before send_now returns.
    route_.mailbox->send_now([&] { send(*m, values); });
    return S_OK;
}

void SignalSink::send(const MemberInfo& m, const std::vector<VARIANT>& values) const {
    sd_bus_message* sig = nullptr;
    int r = sd_bus_message_new_signal(route_.bus, &sig, route_.path.c_str(), route_.dbus_events.c_str(),
                                      m.name.c_str());
    // Without a destination the bus would broadcast the signal to each connection with a matching
    // rule.
    if (r >= 0) r = sd_bus_message_set_destination(sig, route_.owner.c_str());
    for (size_t i = 0; r >= 0 && i < m.params.size(); ++i)
        if (travels_in(m.params[i].dir)) r = append_value(sig, m.params[i].type, values[i]);
    if (r >= 0) sd_bus_send(route_.bus, sig, nullptr);
    sd_bus_message_unref(sig);
}

}  // namespace korvel::com
