/*
 * Describes the coclass for COM, from the library and coclass data to the function that creates a
 * TPelmora, and registers that description with a module.
 */
#include "pelmora/server/class_factory.h"

#include "pelmora/server/pelmora_library.h"
#include "pelmora/server/uPelmora.h"

namespace korvel::pelmora {

const com::ClassInfo& pelmora_class_info() {
    static const com::ClassInfo info = [] {
        com::ClassInfo i;
        i.library = &pelmora_library();
        i.coclass = &Pelmora_coclass();
        i.prog_id = pelmora_library().name + "." + Pelmora_coclass().name;
        i.threading_model = "Apartment";
        i.create = &com::create_object<TPelmora>;
        return i;
    }();
    return info;
}

void create_class_factory(com::Module& module) {
    // Looking up the CLSID first makes a repeated call harmless.
    if (!module.find(pelmora_class_info().clsid())) module.add(pelmora_class_info());
}

}  // namespace korvel::pelmora
