#pragma once
// Registration of an in-process server library from outside it, as regsvr32 does: the library
// is loaded (it stays loaded) and its own DllRegisterServer or DllUnregisterServer runs.
#include <string>

#include "platform/com/hresult.h"

namespace korvel::com {

// The library's registration entry's answer; CO_E_DLLNOTFOUND when the library does not load,
// CO_E_ERRORINDLL when it lacks the entry. `library` is passed to dlopen as it is: give a path,
// so that no search path picks another file.
HRESULT run_inproc_registration(const std::string& library, bool install);

}  // namespace korvel::com
