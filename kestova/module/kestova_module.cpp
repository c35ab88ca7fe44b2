// libkestova.so: the in-process server of the class KENOmbrelSO.
#include "kestova/uKestova_library.h"
#include "platform/com/inproc.h"
#ifdef KORVEL_KESTOVA_WINDOW
#include "kestova/qt/uZReport_window.h"
#endif

KORVEL_COM_INPROC_SERVER_EXPORTS()

namespace {
// The comma expression runs add_factory while the library is being loaded and then yields true, so
// the constant exists only to carry that call.
const bool registered = (korvel::kestova::kestova_library().add_factory(korvel::com::module()), true);
#ifdef KORVEL_KESTOVA_WINDOW
const bool window = (korvel::kestova::set_zreport_view_maker(korvel::kestova::make_zreport_window), true);
#endif
}  // namespace
