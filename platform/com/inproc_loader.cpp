/*
 * Opens a server library, finds one exported entry by name and calls it, for a class object or for
 * registration. handle_of() keeps the handles in a map under a mutex, and entry_of() turns a
 * missing library or symbol into an HRESULT.
 */
#include "platform/com/inproc_loader.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/com/inproc.h"

namespace korvel::com {

namespace {
// Libraries stay loaded for the life of the process: objects and factories point into them.
void* handle_of(const std::string& library) {
    static std::mutex lock;
    static std::map<std::string, void*> loaded;
    std::lock_guard guard(lock);
    if (auto it = loaded.find(library); it != loaded.end()) return it->second;
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    // A failed load is not kept, so the next call for the same path tries again.
    if (handle) loaded.emplace(library, handle);
    return handle;
}

// An exported function of the library; hr tells why there is none.
void* entry_of(const std::string& library, const char* name, HRESULT& hr) {
    void* handle = handle_of(library);
    if (!handle) {
        hr = CO_E_DLLNOTFOUND;
        return nullptr;
    }
    void* fn = dlsym(handle, name);
    if (!fn) hr = CO_E_ERRORINDLL;
    return fn;
}
}  // namespace

HRESULT get_inproc_class_object(const std::string& library, const CLSID& clsid, IClassFactory** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    HRESULT hr = S_OK;
    auto fn = reinterpret_cast<DllGetClassObjectFn>(entry_of(library, "DllGetClassObject", hr));
    if (!fn) return hr;
    void* p = nullptr;
    hr = fn(&clsid, &IID_IClassFactory, &p);
    // The entry's pointer is passed on only on success; after a failure the caller's pointer stays
    // null, whatever the entry left in p.
    if (SUCCEEDED(hr)) *out = static_cast<IClassFactory*>(p);
    return hr;
}

HRESULT run_inproc_registration(const std::string& library, bool install) {
    HRESULT hr = S_OK;
    using RegistrationFn = HRESULT (*)();
    auto fn =
        reinterpret_cast<RegistrationFn>(entry_of(library, install ? "DllRegisterServer" : "DllUnregisterServer", hr));
    return fn ? fn() : hr;
}

}  // namespace korvel::com
