#include "automation/class_factories.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/CSSorvik.h"
#include "automation/CS_BGR_Harvin_KL.h"
#include "automation/CS_BGR_Jostel_KL.h"
#include "automation/CS_BGR_Kalmet_D_KL.h"
#include "automation/CS_BGR_Kalmet_KL.h"
#include "automation/CS_BGR_Lisket_KL.h"
#include "automation/CS_BGR_Tessaro.h"
#include "automation/member_table.h"
#include "automation/sorvik_library.h"

namespace korvel::automation {

namespace {

constexpr FactoryRow kRows[] = {
    {nullptr, &com::create_object<TCSSorvik>, "CSSorvik", &ICSSorvik_info},
    {nullptr, &com::create_object<TCSFP_KENIA>, "CSFP_KENYA", &ICSFP_KENYA_info},
    {&CS_BGR_Harvin_KL_descriptor, &com::create_object<TCS_BGR_Harvin_KL>},
    {&CS_BGR_Jostel_KL_descriptor, &com::create_object<TCS_BGR_Jostel_KL>},
    {&CS_BGR_Kalmet_KL_descriptor, &com::create_object<TCS_BGR_Kalmet_KL>},
    {&CS_BGR_Kalmet_D_KL_descriptor, &com::create_object<TCS_BGR_Kalmet_D_KL>},
    {&CS_BGR_Lisket_KL_descriptor, &com::create_object<TCS_BGR_Lisket_KL>},
    {&CS_BGR_Tessaro_descriptor, &com::create_object<TCS_BGR_Tessaro>},
};

std::string_view coclass_of(const FactoryRow& row) { return row.descriptor ? row.descriptor().coclass : row.coclass; }

const com::InterfaceInfo& interface_of_row(const FactoryRow& row) {
    return row.descriptor ? interface_of(row.descriptor()) : row.interface_info();
}

size_t library_position(std::string_view coclass) {
    const SorvikClass* row = find_sorvik_class(coclass);
    if (!row) throw std::logic_error("Sorvik: no coclass " + std::string(coclass) + " in the type library");
    return static_cast<size_t>(row - sorvik_classes().data());
}

struct Classes {
    std::deque<com::CoclassInfo> coclasses;   // stable addresses for the class settings
    std::vector<com::ClassInfo> infos;
};

Classes build_classes() {
    std::vector<const FactoryRow*> rows;
    for (const auto& row : kRows) rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const FactoryRow* a, const FactoryRow* b) {
        return library_position(coclass_of(*a)) < library_position(coclass_of(*b));
    });
    Classes classes;
    for (const FactoryRow* row : rows) {
        const SorvikClass& entry = sorvik_classes()[library_position(coclass_of(*row))];
        const com::InterfaceInfo& interface_info = interface_of_row(*row);
        // The class and the type library must agree, or the class cannot be served.
        if ((row->descriptor && row->descriptor().clsid != entry.clsid) || interface_info.iid() != entry.iid ||
            interface_info.name() != entry.interface_name ||
            static_cast<int>(interface_info.members().size()) != entry.methods)
            throw std::logic_error("Sorvik: the class " + std::string(entry.coclass) +
                                   " does not match the type library");
        classes.coclasses.push_back({
            .name = std::string(entry.coclass),
            .clsid = entry.clsid,
            .default_interface = &interface_info,
            .help = std::string(entry.coclass_help),
        });
        com::ClassInfo& info = classes.infos.emplace_back();
        info.library = &sorvik_library();
        info.coclass = &classes.coclasses.back();
        info.prog_id = "Sorvik." + std::string(entry.coclass);
        info.threading_model = "Apartment";
        info.create = row->create;
    }
    return classes;
}

const Classes& classes() {
    static const Classes built = build_classes();
    return built;
}

}  // namespace

std::span<const FactoryRow> sorvik_factory_rows() { return kRows; }

std::span<const com::ClassInfo> sorvik_class_infos() { return classes().infos; }

void create_class_factories(com::Module& module) {
    for (const com::ClassInfo& info : sorvik_class_infos())
        if (!module.find(info.clsid())) module.add(info);
}

}  // namespace korvel::automation
