/*
 * Describes the FiscalPrinters COM class in one value: its identifiers, the members its dual
 * interface publishes, its event interface and the function that creates its objects. The server
 * module asks for it while loading and adds the class factory from it.
 */
#include "marlune/marlune_library.h"

#include "marlune/fiscal_printers_members.h"
#include "marlune/fiscal_printers_object.h"

namespace korvel::marlune {

// The event interface is declared for control objects that connect to it; the service object
// never raises an event.
const opos::ServiceLibrary& marlune_library() {
    // Built on the first call and shared by later ones, so a static initialiser in another file
    // can use it whatever the initialisation order.
    static const opos::ServiceLibrary library({
        .library = {.name = "MarluneLib",
                    .libid = com::make_guid("{966023DD-77F5-4210-A18E-9035A7E62922}"),
                    .major = 1,
                    .minor = 0,
                    .help = "Marlune 1.0 Type Library"},
        .service = opos::kMarluneClass,
        .class_name = "FiscalPrinters",
        .class_help = std::string(opos::kMarluneClass.description),
        .dual = {"IFiscalPrinters", IID_IFiscalPrinters, "IFiscalPrinters Interface",
                 fiscal_printers_members().published()},
        .events = {"_IFiscalPrintersEvents", IID__IFiscalPrintersEvents, "_IFiscalPrintersEvents Interface",
                   opos::fiscal_printer_events(1, false)},
        .aggregatable = true,
        .create = &com::create_object<FiscalPrintersObject>,
    });
    return library;
}

}  // namespace korvel::marlune
