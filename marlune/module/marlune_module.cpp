// libmarlune.so: the in-process server of the class FiscalPrinters.
#include "marlune/marlune_library.h"
#include "platform/com/inproc.h"

KORVEL_COM_INPROC_SERVER_EXPORTS()

namespace {
const bool registered = (korvel::marlune::marlune_library().add_factory(korvel::com::module()), true);
}
