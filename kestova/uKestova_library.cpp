#include "kestova/uKestova_library.h"

#include "kestova/uFP_Kenya.h"
#include "kestova/uKestova_members.h"
#include "kestova/uKestova_object.h"

namespace korvel::kestova {

namespace {

AdapterFactory& adapter_factory() {
    static AdapterFactory factory = [] { return std::make_unique<TOmbrel_KEN>(&make_kenya_driver); };
    return factory;
}

}  // namespace

const com::TypeLibrary& kestova_library() {
    static const com::TypeLibrary library{
        .name = "Kestova", .libid = LIBID_Kestova, .major = 1, .minor = 0, .help = "", .lcid = 1033};
    return library;
}

const com::InterfaceInfo& IKENOmbrelSO_info() {
    static const com::InterfaceInfo info("IKENOmbrelSO", IID_IKENOmbrelSO, kenombrel_members(),
                                         com::InterfaceInfo::Kind::Dual, "Dispatch interface for FiscalPrinter Object");
    return info;
}

const com::InterfaceInfo& IKENOmbrelSOEvents_info() {
    static const com::InterfaceInfo info("IKENOmbrelSOEvents", IID_IKENOmbrelSOEvents, kenombrel_events(),
                                         com::InterfaceInfo::Kind::DispInterface,
                                         "Events interface for FiscalPrinter Object");
    return info;
}

const com::ClassInfo& kenombrel_class() {
    static const com::CoclassInfo coclass{
        .name = "KENOmbrelSO",
        .clsid = CLSID_KENOmbrelSO,
        .default_interface = &IKENOmbrelSO_info(),
        .source_interface = &IKENOmbrelSOEvents_info(),
        .help = "FiscalPrinter Object",
    };
    static const com::ClassInfo info = [] {
        com::ClassInfo c;
        c.library = &kestova_library();
        c.coclass = &coclass;
        c.prog_id = opos::kKestovaClass.prog_id;
        c.threading_model = "Apartment";
        c.create = &com::create_object<KENOmbrelSO>;
        return c;
    }();
    return info;
}

void set_default_adapter_factory(AdapterFactory factory) { adapter_factory() = std::move(factory); }

AdapterFactory default_adapter_factory() { return adapter_factory(); }

void add_kenombrel_factory(com::Module& module) {
    if (!module.find(CLSID_KENOmbrelSO)) module.add(kenombrel_class());
}

}  // namespace korvel::kestova
