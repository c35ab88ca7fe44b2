/*
 * Implements a COM automation object whose members are found through the type information of its
 * class. References are counted through an outer unknown, which is the object's own inner one
 * unless it is aggregated. Late-bound calls and calls by position, on the default and the private
 * interface, meet in run, which binds the arguments, calls the member and turns exceptions into
 * result codes. Events go the other way: a client connects a single sink through the connection
 * point, and fire_event calls it and throws when it fails.
 */
#include "platform/com/auto_object.h"

#include "platform/com/factory.h"
#include "platform/com/invoke_args.h"
#include "platform/rtl/codepage.h"

namespace korvel::com {

namespace {
constexpr uint32_t kSinkCookie = 1;
}

// Without an outer object outer_ points at inner_, so the delegating methods need no separate
// case. The module call is paired with the one in the destructor.
AutoObject::AutoObject(const ClassInfo& cls, IUnknown* outer) : class_(cls), outer_(outer ? outer : &inner_) {
    module().object_created();
}

AutoObject::~AutoObject() { module().object_destroyed(); }

HRESULT AutoObject::Inner::QueryInterface(const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const CoclassInfo& co = *owner_.class_.coclass;
    IUnknown* p = nullptr;
    // IUnknown is answered with Inner itself, not the owner: an aggregating object needs a
    // reference that counts in refs_ instead of coming back to itself.
    if (iid == IID_IUnknown)
        p = this;
    else if (iid == IID_IDispatch || iid == co.default_interface->iid())
        p = static_cast<IDispatch*>(&owner_);
    else if (iid == IID_IConnectionPointContainer && co.source_interface)
        p = static_cast<IConnectionPointContainer*>(&owner_);
    else if (co.private_interface && iid == co.private_interface->iid())
        p = &owner_.private_;
    else
        return E_NOINTERFACE;
    // Counts through the pointer handed out: for the default interface of an aggregated object
    // this reaches the outer object, for IUnknown refs_.
    p->AddRef();
    *out = p;
    return S_OK;
}

ULONG AutoObject::Inner::AddRef() { return ++owner_.refs_; }

ULONG AutoObject::Inner::Release() {
    // Kept in a local because the delete destroys this Inner along with its owner, after which
    // refs_ cannot be read.
    ULONG n = --owner_.refs_;
    if (n == 0) delete &owner_;
    return n;
}

HRESULT AutoObject::QueryInterface(const IID& iid, void** out) { return outer_->QueryInterface(iid, out); }
ULONG AutoObject::AddRef() { return outer_->AddRef(); }
ULONG AutoObject::Release() { return outer_->Release(); }

const InterfaceInfo* AutoObject::type_info() { return class_.coclass->default_interface; }

namespace {

HRESULT id_of_name(const InterfaceInfo& iface, std::u16string_view name, DISPID& id) {
    const MemberInfo* m = iface.by_name(rtl::utf16_to_utf8(name));
    id = m ? m->dispid : DISPID_UNKNOWN;
    return m ? S_OK : DISP_E_UNKNOWNNAME;
}

}  // namespace

HRESULT AutoObject::GetIDsOfNames(std::u16string_view name, DISPID& id) { return id_of_name(*type_info(), name, id); }

// The number of arguments takes part in choosing the member, not the id alone.
HRESULT AutoObject::Invoke(DISPID id, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) {
    return run(type_info()->for_invoke(id, args.size()), args, result, error, true, *type_info());
}

HRESULT AutoObject::call(int position, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) {
    return run(type_info()->by_position(position), args, result, error, false, *type_info());
}

// run catches this: a late-bound caller gets DISP_E_EXCEPTION with E_NOTIMPL in scode, a caller by
// position E_NOTIMPL itself.
void AutoObject::invoke_private_member(const MemberInfo& member, std::span<VARIANT>) {
    throw ComError(E_NOTIMPL, member.name + " is not implemented");
}

const InterfaceInfo* AutoObject::PrivateDispatch::type_info() { return owner_.class_.coclass->private_interface; }

HRESULT AutoObject::PrivateDispatch::GetIDsOfNames(std::u16string_view name, DISPID& id) {
    return id_of_name(*type_info(), name, id);
}

HRESULT AutoObject::PrivateDispatch::Invoke(DISPID id, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) {
    return owner_.run(type_info()->for_invoke(id, args.size()), args, result, error, true, *type_info());
}

HRESULT AutoObject::PrivateDispatch::call(int position, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) {
    return owner_.run(type_info()->by_position(position), args, result, error, false, *type_info());
}

HRESULT AutoObject::run(const MemberInfo* member, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error,
                        bool late_bound, const InterfaceInfo& iface) {
    if (!member) return DISP_E_MEMBERNOTFOUND;
    std::vector<VARIANT> values;
    // A binding failure returns before the member runs and leaves `error` unfilled.
    if (HRESULT hr = bind_arguments(*member, args, values); FAILED(hr)) return hr;
    // The object stays alive through the call even if the member drops the last outside reference.
    ComPtr<IDispatch> keep(this);
    HRESULT hr = S_OK;
    std::string description;
    try {
        // Compares addresses, so `iface` must be the very object type_info() returns; an equal
        // copy would go to the private members.
        if (&iface == type_info())
            invoke_member(*member, values);
        else
            invoke_private_member(*member, values);
    } catch (const ComError& e) {
        // A ComError that carries a success code becomes E_UNEXPECTED; otherwise the FAILED test
        // below would miss the failure.
        hr = FAILED(e.hr()) ? e.hr() : E_UNEXPECTED;
        description = e.what();
    } catch (const std::exception& e) {
        hr = E_UNEXPECTED;
        description = e.what();
    } catch (...) {
        hr = E_UNEXPECTED;
        description = "Unexpected exception";
    }
    // What the member wrote before it failed stays written.
    HRESULT back = return_arguments(*member, args, values, result);
    // The member's own failure outranks a failure to return the arguments, which is reported only
    // when the member succeeded.
    if (FAILED(hr)) {
        if (error) {
            error->scode = hr;
            error->description = rtl::utf8_to_utf16(description);
            error->source = rtl::utf8_to_utf16(class_.prog_id);
            error->iid = iface.iid();
        }
        return late_bound ? DISP_E_EXCEPTION : hr;
    }
    return back;
}

HRESULT AutoObject::FindConnectionPoint(const IID& iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const InterfaceInfo* source = class_.coclass->source_interface;
    if (!source || source->iid() != iid) return CONNECT_E_NOCONNECTION;
    events_.AddRef();
    *out = &events_;
    return S_OK;
}

HRESULT AutoObject::EventPoint::QueryInterface(const IID& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
        AddRef();
        *out = static_cast<IConnectionPoint*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT AutoObject::EventPoint::GetConnectionInterface(IID& iid) {
    // Needs no null test: FindConnectionPoint gives out the point only when the class has a source
    // interface.
    iid = owner_.class_.coclass->source_interface->iid();
    return S_OK;
}

HRESULT AutoObject::EventPoint::Advise(IDispatch* sink, uint32_t& cookie) {
    if (!sink) return E_POINTER;
    // A second sink is refused until Unadvise removes the first, which is why one constant cookie
    // is enough.
    if (owner_.sink_) return CONNECT_E_ADVISELIMIT;
    owner_.sink_ = ComPtr<IDispatch>(sink);
    cookie = kSinkCookie;
    owner_.sink_changed(sink);
    return S_OK;
}

HRESULT AutoObject::EventPoint::Unadvise(uint32_t cookie) {
    if (cookie != kSinkCookie || !owner_.sink_) return CONNECT_E_NOCONNECTION;
    // Cleared before the notification, so sink_changed already finds no sink.
    owner_.sink_.reset();
    owner_.sink_changed(nullptr);
    return S_OK;
}

void AutoObject::fire_event(DISPID id, std::span<VARIANT> args) {
    // The local reference keeps the sink alive if it disconnects itself during the event.
    ComPtr<IDispatch> sink = sink_;
    if (!sink) return;
    ErrorInfo info;
    HRESULT hr = sink->Invoke(id, args, nullptr, &info);
    if (FAILED(hr)) {
        // Unwraps a late-bound failure: DISP_E_EXCEPTION with E_FAIL in scode throws E_FAIL, while
        // a scode of S_OK leaves DISP_E_EXCEPTION.
        HRESULT code = hr == DISP_E_EXCEPTION && FAILED(info.scode) ? info.scode : hr;
        throw ComError(code, info.description.empty() ? "The event sink failed" : rtl::utf16_to_utf8(info.description));
    }
}

}  // namespace korvel::com
