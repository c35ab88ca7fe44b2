#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/com/inproc.h"

namespace korvel::com {

namespace {
// Libraries stay loaded for the life of the process: objects and factories point into them.
DllGetClassObjectFn entry_of(const std::string& library, HRESULT& hr) {
    static std::mutex lock;
    static std::map<std::string, DllGetClassObjectFn> loaded;
    std::lock_guard guard(lock);
    if (auto it = loaded.find(library); it != loaded.end()) return it->second;
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        hr = CO_E_DLLNOTFOUND;
        return nullptr;
    }
    auto fn = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    if (!fn) {
        hr = CO_E_ERRORINDLL;
        return nullptr;
    }
    loaded.emplace(library, fn);
    return fn;
}
}  // namespace

HRESULT get_inproc_class_object(const std::string& library, const CLSID& clsid, IClassFactory** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    HRESULT hr = S_OK;
    DllGetClassObjectFn fn = entry_of(library, hr);
    if (!fn) return hr;
    void* p = nullptr;
    hr = fn(&clsid, &IID_IClassFactory, &p);
    if (SUCCEEDED(hr)) *out = static_cast<IClassFactory*>(p);
    return hr;
}

}  // namespace korvel::com
