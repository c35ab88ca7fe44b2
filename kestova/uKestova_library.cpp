/*
 * Describes the COM class and its two interfaces once, on first use, and holds the process-wide
 * factory that makes printer adapters. The default constructor of TKENOmbrelSO takes its own copy
 * of that factory, so a replacement reaches only objects constructed afterwards; those already
 * there go on with the one they stored.
 */
#include "kestova/uKestova_library.h"

#include "kestova/uFP_Kenya.h"
#include "kestova/uKestova_members.h"
#include "kestova/uKestova_object.h"

namespace korvel::kestova {

namespace {

AdapterFactory& adapter_factory() {
    // Built on the first call, so a replacement can be put in place before the first object
    // exists.
    static AdapterFactory factory = [] { return std::make_unique<TOmbrel_KEN>(&make_kenya_driver); };
    return factory;
}

}  // namespace

const opos::ServiceLibrary& kestova_library() {
    static const opos::ServiceLibrary library({
        .library = {.name = "Kestova", .libid = LIBID_Kestova, .major = 1, .minor = 0, .help = "", .lcid = 1033},
        .service = opos::kKestovaClass,
        .class_name = "KENOmbrelSO",
        .class_help = "FiscalPrinter Object",
        .dual = {"IKENOmbrelSO", IID_IKENOmbrelSO, "Dispatch interface for FiscalPrinter Object",
                 kenombrel_members().published()},
        .events = {"IKENOmbrelSOEvents", IID_IKENOmbrelSOEvents, "Events interface for FiscalPrinter Object",
                   opos::fiscal_printer_events(201, true)},
        .aggregatable = false,
        .create = &com::create_object<KENOmbrelSO>,
    });
    return library;
}

void set_default_adapter_factory(AdapterFactory factory) { adapter_factory() = std::move(factory); }

AdapterFactory default_adapter_factory() { return adapter_factory(); }

}  // namespace korvel::kestova
