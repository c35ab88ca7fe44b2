#pragma once
// Registration of a module's classes and type library into the registry store, machine-wide
// (HKEY_LOCAL_MACHINE\Software\Classes, seen through HKEY_CLASSES_ROOT) or for the current user
// (HKEY_CURRENT_USER\Software\Classes). Keys of one class, under "CLSID\{clsid}": default value
// the description; LocalServer32 (default: the executable, in quotes when the path has a blank)
// or InprocServer32 (default: the library, "ThreadingModel"); ProgID; Version ("1.0"); TypeLib
// (the LIBID). Beside it the key named by the ProgID (default: the description) with "Clsid".
// Local servers also get a D-Bus service file, so that the bus can start them.
#include <string>

#include "platform/com/factory.h"
#include "platform/com/switches.h"

namespace korvel::com {

enum class Scope { Machine, User };
enum class ServerKind { Local, Inproc };

// All or nothing: when a class or a service file cannot be written (a full disk, a refused
// store), nothing of the registration stays, and `why` gets the file and the system's reason.
HRESULT register_module(const Module& m, ServerKind kind, const std::string& server_path, Scope scope,
                        std::string* why = nullptr);
// Deletes the same keys; keys that are not there are passed over.
HRESULT unregister_module(const Module& m, ServerKind kind, Scope scope, std::string* why = nullptr);

// The registration switches of an automation server: registers or unregisters the module's
// classes with the running executable as their local server. Other modes do nothing.
HRESULT run_registration(StartMode mode, const Module& m = module(), std::string* why = nullptr);

// "C:\x y" is kept apart from its arguments: a path with a blank is written in double quotes.
std::string server_command_text(const std::string& path);
std::string server_path_from_text(const std::string& text);

}  // namespace korvel::com
