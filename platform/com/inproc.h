#pragma once
// In-process servers: shared libraries that export DllGetClassObject, DllCanUnloadNow,
// DllRegisterServer, DllUnregisterServer and DllInstall for the classes of their module.
// A library defines them with KORVEL_COM_INPROC_SERVER_EXPORTS() in one of its sources.
#include "platform/com/factory.h"
#include "platform/com/registration.h"

namespace korvel::com {

using DllGetClassObjectFn = HRESULT (*)(const CLSID* clsid, const IID* iid, void** out);

namespace inproc {
HRESULT get_class_object(const CLSID& clsid, const IID& iid, void** out);
HRESULT can_unload_now();  // S_OK when no object and no lock is alive, else S_FALSE
HRESULT register_server(Scope scope = Scope::Machine);
HRESULT unregister_server(Scope scope = Scope::Machine);
// install true registers, false unregisters; the command line "user" (any case) means for the
// current user only, as "regsvr32 /i:user" asks.
HRESULT install(bool install, const char16_t* cmd_line);
std::string library_path();  // of the shared library this code is linked into
}  // namespace inproc

// Loads (once; it stays loaded) the library named by InprocServer32 and asks it for a class object.
HRESULT get_inproc_class_object(const std::string& library, const CLSID& clsid, IClassFactory** out);

}  // namespace korvel::com

#define KORVEL_COM_EXPORT extern "C" __attribute__((visibility("default")))

#define KORVEL_COM_INPROC_SERVER_EXPORTS()                                                                   \
    KORVEL_COM_EXPORT korvel::com::HRESULT DllGetClassObject(const korvel::com::CLSID* clsid,                \
                                                             const korvel::com::IID* iid, void** out) {      \
        if (!clsid || !iid) return korvel::com::E_POINTER;                                                    \
        return korvel::com::inproc::get_class_object(*clsid, *iid, out);                                     \
    }                                                                                                        \
    KORVEL_COM_EXPORT korvel::com::HRESULT DllCanUnloadNow() { return korvel::com::inproc::can_unload_now(); } \
    KORVEL_COM_EXPORT korvel::com::HRESULT DllRegisterServer() { return korvel::com::inproc::register_server(); } \
    KORVEL_COM_EXPORT korvel::com::HRESULT DllUnregisterServer() {                                           \
        return korvel::com::inproc::unregister_server();                                                     \
    }                                                                                                        \
    KORVEL_COM_EXPORT korvel::com::HRESULT DllInstall(int install, const char16_t* cmd_line) {              \
        return korvel::com::inproc::install(install != 0, cmd_line);                                         \
    }
