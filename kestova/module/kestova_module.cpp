// libkestova.so: the in-process server of the class KENOmbrelSO.
#include "kestova/uKestova_library.h"
#include "platform/com/inproc.h"

KORVEL_COM_INPROC_SERVER_EXPORTS()

namespace {
const bool registered = (korvel::kestova::add_kenombrel_factory(korvel::com::module()), true);
}
