#pragma once
// The type library Kestova: the coclass KENOmbrelSO with its dual interface IKENOmbrelSO and the
// event interface IKENOmbrelSOEvents, and the class settings that registration writes.
#include "kestova/uKestova.h"
#include "opos/service_library.h"

namespace korvel::kestova {

constexpr com::GUID LIBID_Kestova = com::make_guid("{885B2B8C-F7E2-4CAF-85F8-4FDCCDCC69A3}");
// The class's ProgID and CLSID are its service record's (opos/device_models.h).
constexpr com::CLSID CLSID_KENOmbrelSO = opos::kKestovaClass.clsid;
constexpr com::IID IID_IKENOmbrelSO = com::make_guid("{EE3FB89D-2763-4DC6-A274-F7159DC8AF16}");
constexpr com::IID IID_IKENOmbrelSOEvents = com::make_guid("{86A04893-0245-4471-8877-E33518AB3346}");

// The class with the adapter of the Kenya printer.
const opos::ServiceLibrary& kestova_library();

// The adapter that new objects of the class use: the Kenya adapter on the driver of a serial
// port unless a test put another in place.
void set_default_adapter_factory(AdapterFactory factory);
AdapterFactory default_adapter_factory();

}  // namespace korvel::kestova
