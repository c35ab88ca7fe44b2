/*
 * Answers the exported DLL entry points from module(): class objects come from its factories,
 * can_unload_now() reads its counts, and registration records this library's own path.
 */
#include "platform/com/inproc.h"

#include <dlfcn.h>

#include "platform/rtl/codepage.h"

namespace korvel::com::inproc {

HRESULT get_class_object(const CLSID& clsid, const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    ClassFactory* f = module().find(clsid);
    if (!f) return CLASS_E_CLASSNOTAVAILABLE;
    return f->QueryInterface(iid, out);
}

HRESULT can_unload_now() { return module().object_count() == 0 && module().lock_count() == 0 ? S_OK : S_FALSE; }

std::string library_path() {
    Dl_info info{};
    // The address of this function lies in the library it is linked into, so dladdr names that
    // file, not the host program.
    if (dladdr(reinterpret_cast<void*>(&library_path), &info) == 0 || !info.dli_fname) return {};
    char resolved[4096];
    return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

HRESULT register_server(Scope scope) { return register_module(module(), ServerKind::Inproc, library_path(), scope); }

HRESULT unregister_server(Scope scope) { return unregister_module(module(), ServerKind::Inproc, scope); }

HRESULT install(bool install, const char16_t* cmd_line) {
    std::string cmd = cmd_line ? rtl::utf16_to_utf8(cmd_line) : std::string();
    // A null command line becomes empty text, which like any text but "user" means machine-wide.
    Scope scope = same_name(cmd, "user") ? Scope::User : Scope::Machine;
    return install ? register_server(scope) : unregister_server(scope);
}

}  // namespace korvel::com::inproc
