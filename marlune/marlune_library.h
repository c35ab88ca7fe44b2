#pragma once
// The type library MarluneLib: the coclass FiscalPrinters with its dual interface
// IFiscalPrinters (the OPOS fiscal-printer service-object interface, release 1.13) and the event
// interface _IFiscalPrintersEvents, and the class settings that registration writes.
#include "opos/service_library.h"

namespace korvel::marlune {

// The class's ProgIDs and CLSID are its service record's (opos/device_models.h).
constexpr com::CLSID CLSID_FiscalPrinters = opos::kMarluneClass.clsid;
constexpr com::IID IID_IFiscalPrinters = com::make_guid("{C8465284-9650-4B34-9916-841BE43B4490}");
constexpr com::IID IID__IFiscalPrintersEvents = com::make_guid("{9CC9554B-E91A-4D9A-9824-73A5BCE3BD12}");

const opos::ServiceLibrary& marlune_library();

}  // namespace korvel::marlune
