#include "marlune/marlune_library.h"

#include "marlune/fiscal_printers_members.h"
#include "marlune/fiscal_printers_object.h"

namespace korvel::marlune {

namespace {
using com::in;
using com::in_out;
}  // namespace

const com::TypeLibrary& marlune_library() {
    static const com::TypeLibrary library{
        .name = "MarluneLib",
        .libid = com::make_guid("{966023DD-77F5-4210-A18E-9035A7E62922}"),
        .major = 1,
        .minor = 0,
        .help = "Marlune 1.0 Type Library",
    };
    return library;
}

const com::InterfaceInfo& IFiscalPrinters_info() {
    static const com::InterfaceInfo info("IFiscalPrinters", IID_IFiscalPrinters, fiscal_printers_members(),
                                         com::InterfaceInfo::Kind::Dual, "IFiscalPrinters Interface");
    return info;
}

// Declared for control objects that connect to it; the service object never raises an event.
const com::InterfaceInfo& IFiscalPrintersEvents_info() {
    const auto event = [](std::string name, com::DISPID dispid, std::vector<com::ParamInfo> params) {
        com::MemberInfo m;
        m.name = std::move(name);
        m.dispid = dispid;
        m.params = std::move(params);
        return m;
    };
    static const com::InterfaceInfo info(
        "_IFiscalPrintersEvents", IID__IFiscalPrintersEvents,
        {
            event("DirectIOEvent", 1,
                  {in("EventNumber", com::VT_I4), in_out("pData", com::VT_I4), in_out("pString", com::VT_BSTR)}),
            event("ErrorEvent", 2,
                  {in("ResultCode", com::VT_I4), in("ResultCodeExtended", com::VT_I4), in("ErrorLocus", com::VT_I4),
                   in_out("pErrorResponse", com::VT_I4)}),
            event("OutputCompleteEvent", 3, {in("OutputID", com::VT_I4)}),
            event("StatusUpdateEvent", 4, {in("Data", com::VT_I4)}),
        },
        com::InterfaceInfo::Kind::DispInterface, "_IFiscalPrintersEvents Interface");
    return info;
}

const com::ClassInfo& fiscal_printers_class() {
    static const com::CoclassInfo coclass{
        .name = "FiscalPrinters",
        .clsid = CLSID_FiscalPrinters,
        .default_interface = &IFiscalPrinters_info(),
        .source_interface = &IFiscalPrintersEvents_info(),
        .help = std::string(opos::kMarluneClass.description),
    };
    static const com::ClassInfo info = [] {
        com::ClassInfo c;
        c.library = &marlune_library();
        c.coclass = &coclass;
        c.prog_id = opos::kMarluneClass.prog_id;
        c.version_independent_prog_id = opos::kMarluneClass.version_independent_prog_id;
        c.threading_model = "Apartment";
        c.aggregatable = true;
        c.create = &com::create_object<FiscalPrintersObject>;
        return c;
    }();
    return info;
}

void add_fiscal_printers_factory(com::Module& module) {
    if (!module.find(CLSID_FiscalPrinters)) module.add(fiscal_printers_class());
}

}  // namespace korvel::marlune
