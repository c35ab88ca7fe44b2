#pragma once
// The class-factory table of the server: one row per automation class that exists. A row's
// descriptor names its coclass in the type library "Sorvik"; the factories are created in the
// order of the type library, whatever the order of the rows. A later model class adds one row.
#include <deque>
#include <span>
#include <vector>

#include "automation/class_descriptor.h"
#include "automation/sorvik_library.h"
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

// The class settings of factory rows bound to the coclasses of a type library, in the library's
// order. A class of the template family finds its coclass by its CLSID, the others by name.
struct ServedClasses {
    std::deque<com::CoclassInfo> coclasses;   // stable addresses for the class settings
    std::vector<com::ClassInfo> infos;
};

// Throws std::logic_error naming the class when the library has no coclass for it, or when its
// interface is not the coclass's default interface (IID, name, number of methods): such a class
// cannot be served, and the server stops at start-up.
ServedClasses bind_to_library(std::span<const FactoryRow> rows, std::span<const SorvikClass> library);

// The class settings of every row (ProgID "Sorvik." + coclass, apartment threading), in the
// order of the type library; built once.
std::span<const com::ClassInfo> sorvik_class_infos();

// Adds one class factory per row to the module (once per module).
void create_class_factories(com::Module& module);

}  // namespace korvel::automation
