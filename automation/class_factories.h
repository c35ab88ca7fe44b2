#pragma once
// The class-factory table of the server: one row per automation class that exists. A row's
// descriptor names its coclass in the type library "Sorvik"; the factories are created in the
// order of the type library, whatever the order of the rows. A later model class adds one row.
#include <span>

#include "automation/class_descriptor.h"
#include "platform/com/factory.h"

namespace korvel::automation {

struct FactoryRow {
    const ClassDescriptor& (*descriptor)();   // a class of the template family; null for the others
    com::IUnknown* (*create)(const com::ClassInfo& cls, com::IUnknown* outer);
    // A class outside the template family names its coclass and brings its interface.
    std::string_view coclass = {};
    const com::InterfaceInfo& (*interface_info)() = nullptr;
};

std::span<const FactoryRow> sorvik_factory_rows();

// The class settings of every row (ProgID "Sorvik." + coclass, apartment threading), in the
// order of the type library; built once.
std::span<const com::ClassInfo> sorvik_class_infos();

// Adds one class factory per row to the module (once per module).
void create_class_factories(com::Module& module);

}  // namespace korvel::automation
