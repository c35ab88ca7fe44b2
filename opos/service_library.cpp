/*
 * Builds, from one ServiceLibraryRecord, the linked descriptions by which the COM layer knows a
 * service object's class, and lists the fiscal printer events that such a record can carry. The
 * constructor moves the record's parts into members that refer to one another by address, so the
 * descriptions hold only while the ServiceLibrary lives. add_factory then offers the finished
 * class description to a module.
 */
#include "opos/service_library.h"

namespace korvel::opos {

ServiceLibrary::ServiceLibrary(ServiceLibraryRecord record) :
    library_(std::move(record.library)),
    dual_(std::move(record.dual.name), record.dual.iid, std::move(record.dual.members), com::InterfaceInfo::Kind::Dual,
          std::move(record.dual.help)),
    events_(std::move(record.events.name), record.events.iid, std::move(record.events.members),
            com::InterfaceInfo::Kind::DispInterface, std::move(record.events.help)),
    coclass_{.name = std::move(record.class_name),
             .clsid = record.service.clsid,
             .default_interface = &dual_,
             .source_interface = &events_,
             .help = std::move(record.class_help)} {
    // These pointers lead into this same object, so a copy would still point at the original's
    // members; the deleted copy operations rule that out.
    class_.library = &library_;
    class_.coclass = &coclass_;
    class_.prog_id = record.service.prog_id;
    class_.version_independent_prog_id = record.service.version_independent_prog_id;
    class_.threading_model = "Apartment";
    class_.aggregatable = record.aggregatable;
    class_.create = std::move(record.create);
}

void ServiceLibrary::add_factory(com::Module& module) const {
    // The lookup by CLSID makes a repeated call for the same module do nothing.
    if (!module.find(coclass_.clsid)) module.add(class_);
}

std::vector<com::MemberInfo> fiscal_printer_events(com::DISPID first_dispid, bool with_data_event) {
    using com::in;
    using com::in_out;
    constexpr com::VARTYPE Int = com::VT_I4;
    std::vector<com::MemberInfo> events{
        com::member("DirectIOEvent", first_dispid,
                    {in("EventNumber", Int), in_out("pData", Int), in_out("pString", com::VT_BSTR)}),
        com::member("ErrorEvent", first_dispid + 1,
                    {in("ResultCode", Int), in("ResultCodeExtended", Int), in("ErrorLocus", Int),
                     in_out("pErrorResponse", Int)}),
        com::member("OutputCompleteEvent", first_dispid + 2, {in("OutputID", Int)}),
        com::member("StatusUpdateEvent", first_dispid + 3, {in("Data", Int)}),
    };
    // DataEvent comes last so the other four keep their DISPIDs with or without it: from 1 they
    // take 1 to 4, and DataEvent takes 5.
    if (with_data_event) events.push_back(com::member("DataEvent", first_dispid + 4, {}));
    return events;
}

}  // namespace korvel::opos
