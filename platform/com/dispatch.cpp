/*
 * Client-side helpers over the raw interfaces: a call by member name, and the connecting and
 * disconnecting of event sinks. Both sink functions go from object to container to connection
 * point through one shared lookup, and hold the point just for the call.
 */
#include "platform/com/dispatch.h"

namespace korvel::com {

HRESULT invoke_by_name(IDispatch& object, std::u16string_view name, std::span<VARIANT> args, VARIANT* result,
                       ErrorInfo* error) {
    DISPID id = DISPID_UNKNOWN;
    // A failed lookup returns before Invoke, so error is left as the caller passed it.
    if (HRESULT hr = object.GetIDsOfNames(name, id); FAILED(hr)) return hr;
    return object.Invoke(id, args, result, error);
}

namespace {
HRESULT find_point(IUnknown& object, const IID& events, ComPtr<IConnectionPoint>& point) {
    ComPtr<IConnectionPointContainer> container;
    // Whatever code QueryInterface fails with, the caller sees CONNECT_E_NOCONNECTION; a failure
    // of FindConnectionPoint below keeps its own code.
    if (HRESULT hr = query_interface(&object, IID_IConnectionPointContainer, container); FAILED(hr))
        return CONNECT_E_NOCONNECTION;
    IConnectionPoint* p = nullptr;
    HRESULT hr = container->FindConnectionPoint(events, &p);
    point = ComPtr<IConnectionPoint>::adopt(p);
    return hr;
}
}  // namespace

HRESULT advise(IUnknown& object, const IID& events, IDispatch* sink, uint32_t& cookie) {
    ComPtr<IConnectionPoint> point;
    if (HRESULT hr = find_point(object, events, point); FAILED(hr)) return hr;
    return point->Advise(sink, cookie);
}

// Looks the point up afresh, so events must be the IID that was given to advise() along with the
// cookie it returned.
HRESULT unadvise(IUnknown& object, const IID& events, uint32_t cookie) {
    ComPtr<IConnectionPoint> point;
    if (HRESULT hr = find_point(object, events, point); FAILED(hr)) return hr;
    return point->Unadvise(cookie);
}

}  // namespace korvel::com
