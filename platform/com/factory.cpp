/*
 * Creates objects through per-class factories and keeps the module's counts of live objects and
 * locks. A request finds its factory by CLSID, and the factory calls the class's create function,
 * then asks the new object for the wanted interface. Exceptions from that function become HRESULTs
 * here.
 */
#include "platform/com/factory.h"

namespace korvel::com {

HRESULT ClassFactory::QueryInterface(const IID& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An aggregated object is handed out only as its inner IUnknown.
    if (outer && (!info_.aggregatable || iid != IID_IUnknown)) return CLASS_E_NOAGGREGATION;
    IUnknown* object = nullptr;
    try {
        object = info_.create(info_, outer);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
    if (!object) return E_UNEXPECTED;
    // QueryInterface takes the caller's reference, and Release then drops the one held since
    // creation. If the interface is missing, that Release is what frees the object.
    HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

HRESULT ClassFactory::LockServer(bool lock) {
    module_.lock(lock);
    return S_OK;
}

ClassFactory& Module::add(ClassInfo info) {
    // The vector holds pointers, so the returned reference stays valid when later additions make
    // it grow.
    factories_.push_back(std::make_unique<ClassFactory>(*this, std::move(info)));
    return *factories_.back();
}

ClassFactory* Module::find(const CLSID& clsid) const {
    for (auto& f : factories_)
        if (f->info().clsid() == clsid) return f.get();
    return nullptr;
}

void Module::object_destroyed() {
    // The decrement is atomic, so when several threads free objects at once, just the one that
    // reaches zero runs the handler. Locks are not looked at here.
    if (--objects_ == 0 && on_last_release_) on_last_release_();
}

void Module::lock(bool on) {
    if (on)
        ++locks_;
    else
        --locks_;
}

Module& module() {
    static Module m;
    return m;
}

}  // namespace korvel::com
