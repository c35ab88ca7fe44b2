#pragma once
// The registration switches as a server program runs them: it first checks that it may write
// every file the change needs (the registry store and the D-Bus service folder of the scope),
// so that a refusal writes nothing, then registers or unregisters the module's classes and says
// what it did, naming the files.
#include "platform/com/factory.h"
#include "platform/com/switches.h"

namespace korvel::com {

// For a registration mode: the exit code of the program "sorvik", "pelmora", after its report
// on standard output (done) or standard error (refused or failed).
int run_registration_switch(StartMode mode, const Module& m, const char* program);

}  // namespace korvel::com
