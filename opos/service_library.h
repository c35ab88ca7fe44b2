#pragma once
// What the library of a service object publishes: its type library and one class with its dual
// interface and its event interface. Both service objects describe theirs as one record, from
// which the COM layer's descriptions are made once.
#include <string>
#include <vector>

#include "opos/device_models.h"
#include "platform/com/class_info.h"
#include "platform/com/factory.h"
#include "platform/com/typeinfo.h"

namespace korvel::opos {

struct PublishedInterface {
    std::string name;
    com::IID iid;
    std::string help;
    std::vector<com::MemberInfo> members;
};

struct ServiceLibraryRecord {
    com::TypeLibrary library;
    const ServiceClass& service;  // the class's CLSID and ProgIDs
    std::string class_name;
    std::string class_help;
    PublishedInterface dual;
    PublishedInterface events;
    bool aggregatable = false;
    decltype(com::ClassInfo::create) create;
};

class ServiceLibrary {
public:
    explicit ServiceLibrary(ServiceLibraryRecord record);
    ServiceLibrary(const ServiceLibrary&) = delete;
    ServiceLibrary& operator=(const ServiceLibrary&) = delete;

    const com::TypeLibrary& library() const { return library_; }
    const com::InterfaceInfo& dual() const { return dual_; }
    const com::InterfaceInfo& events() const { return events_; }
    const com::ClassInfo& class_info() const { return class_; }
    // Adds the class factory to a module (once).
    void add_factory(com::Module& module) const;

private:
    const com::TypeLibrary library_;
    const com::InterfaceInfo dual_;
    const com::InterfaceInfo events_;
    const com::CoclassInfo coclass_;
    com::ClassInfo class_;
};

// The Fiscal Printer events DirectIOEvent, ErrorEvent, OutputCompleteEvent and StatusUpdateEvent
// with DISPIDs from `first_dispid` on, and after them DataEvent (no parameters) when asked for.
std::vector<com::MemberInfo> fiscal_printer_events(com::DISPID first_dispid, bool with_data_event);

}  // namespace korvel::opos
