#pragma once
// The one class factory of the server: coclass Pelmora of the type library "Pelmora", ProgID
// "Pelmora.Pelmora", multiple instances in one server process, apartment threading.
#include "platform/com/factory.h"

namespace korvel::pelmora {

const com::ClassInfo& pelmora_class_info();
// Adds the factory to the module (once per module).
void create_class_factory(com::Module& module);

}  // namespace korvel::pelmora
