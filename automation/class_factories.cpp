/*
 * Matches the classes that the server implements with the coclasses of its type library and
 * registers them with the COM module. Each row of the table is bound to its library entry, checked
 * against the entry's default interface, and turned into a ClassInfo that can create the object.
 * The binding runs once, on first use, and any mismatch stops it with an exception, so no part of
 * the list is served. The resulting infos point into data that lives as long as the process.
 */
#include "automation/class_factories.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/CSSorvik.h"
#include "automation/CS_BGR_Brenna_KL.h"
#include "automation/CS_BGR_Dovrel_KL.h"
#include "automation/CS_BGR_Harvin_KL.h"
#include "automation/CS_BGR_Jostel_KL.h"
#include "automation/CS_BGR_Kalmet_D_KL.h"
#include "automation/CS_BGR_Kalmet_KL.h"
#include "automation/CS_BGR_Lisket_KL.h"
#include "automation/CS_BGR_Nostra_KL.h"
#include "automation/CS_BGR_Pyrrel_KL.h"
#include "automation/CS_BGR_Tessaro.h"
#include "automation/member_table.h"
#include "automation/sorvik_library.h"

namespace korvel::automation {

namespace {

// Rows come in two shapes: the first two have no descriptor and name their coclass and interface
// function themselves, the others take both from the descriptor. The functions below tell them
// apart by the null descriptor. The order of the rows does not decide the order of serving.
constexpr FactoryRow kRows[] = {
    {nullptr, &com::create_object<TCSSorvik>, "CSSorvik", &ICSSorvik_info},
    {nullptr, &com::create_object<TCSFP_KENIA>, "CSFP_KENYA", &ICSFP_KENYA_info},
    {&CS_BGR_Harvin_KL_descriptor, &com::create_object<TCS_BGR_Harvin_KL>},
    {&CS_BGR_Jostel_KL_descriptor, &com::create_object<TCS_BGR_Jostel_KL>},
    {&CS_BGR_Kalmet_KL_descriptor, &com::create_object<TCS_BGR_Kalmet_KL>},
    {&CS_BGR_Kalmet_D_KL_descriptor, &com::create_object<TCS_BGR_Kalmet_D_KL>},
    {&CS_BGR_Lisket_KL_descriptor, &com::create_object<TCS_BGR_Lisket_KL>},
    {&CS_BGR_Brenna_KL_descriptor, &com::create_object<TCS_BGR_Brenna_KL>},
    {&CS_BGR_Pyrrel_KL_descriptor, &com::create_object<TCS_BGR_Pyrrel_KL>},
    {&CS_BGR_Dovrel_KL_descriptor, &com::create_object<TCS_BGR_Dovrel_KL>},
    {&CS_BGR_Nostra_KL_descriptor, &com::create_object<TCS_BGR_Nostra_KL>},
    {&CS_BGR_Tessaro_descriptor, &com::create_object<TCS_BGR_Tessaro>},
};

const com::InterfaceInfo& interface_of_row(const FactoryRow& row) {
    return row.descriptor ? interface_of(row.descriptor()) : row.interface_info();
}

// The library's coclass of a row: by CLSID for a class of the family, by name for the others.
const SorvikClass& library_entry(const FactoryRow& row, std::span<const SorvikClass> library) {
    for (const SorvikClass& entry : library) {
        if (row.descriptor ? entry.clsid == row.descriptor().clsid : entry.coclass == row.coclass) return entry;
    }
    if (!row.descriptor)
        throw std::logic_error("Sorvik: no coclass " + std::string(row.coclass) + " in the type library");
    const ClassDescriptor& d = row.descriptor();
    throw std::logic_error("Sorvik: no coclass with the CLSID " + com::guid_to_string(d.clsid) + " of the class " +
                           std::string(d.coclass) + " in the type library");
}

// The class must implement its coclass's default interface, or it cannot be served.
void check_interface(const FactoryRow& row, const SorvikClass& entry, const com::InterfaceInfo& info) {
    // A family row was found by its CLSID alone, so its coclass name still has to be compared. A
    // row without a descriptor was found by that name.
    const bool same_coclass = !row.descriptor || row.descriptor().coclass == entry.coclass;
    // The number of methods catches a descriptor whose runs have gained or lost an entry, even
    // when name and IID still agree.
    if (same_coclass && info.iid() == entry.iid && info.name() == entry.interface_name &&
        static_cast<int>(info.members().size()) == entry.methods)
        return;
    throw std::logic_error("Sorvik: the class of the coclass " + std::string(entry.coclass) + " implements " +
                           info.name() + " " + com::guid_to_string(info.iid()) + " with " +
                           std::to_string(info.members().size()) + " methods, not its default interface " +
                           std::string(entry.interface_name) + " " + com::guid_to_string(entry.iid) + " with " +
                           std::to_string(entry.methods));
}

}  // namespace

ServedClasses bind_to_library(std::span<const FactoryRow> rows, std::span<const SorvikClass> library) {
    std::vector<std::pair<const FactoryRow*, const SorvikClass*>> bound;
    for (const auto& row : rows) bound.emplace_back(&row, &library_entry(row, library));
    // The entry pointers lie in one array, so comparing them gives the library's own order.
    std::stable_sort(bound.begin(), bound.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    ServedClasses classes;
    for (const auto& [row, entry] : bound) {
        // Kept by address below, so the interface info must outlive the returned classes.
        const com::InterfaceInfo& interface_info = interface_of_row(*row);
        check_interface(*row, *entry, interface_info);
        classes.coclasses.push_back({
            .name = std::string(entry->coclass),
            .clsid = entry->clsid,
            .default_interface = &interface_info,
            .help = std::string(entry->coclass_help),
            .private_interface = row->descriptor && row->descriptor().private_interface
                                     ? &row->descriptor().private_interface()
                                     : nullptr,
        });
        com::ClassInfo& info = classes.infos.emplace_back();
        info.library = &sorvik_library();
        // Points into the coclasses container, which must therefore keep its elements in place
        // while it grows and when the whole result is handed over.
        info.coclass = &classes.coclasses.back();
        info.prog_id = "Sorvik." + std::string(entry->coclass);
        // COM delivers the calls to such an object on the thread of its own apartment.
        info.threading_model = "Apartment";
        info.create = row->create;
    }
    return classes;
}

namespace {

const ServedClasses& classes() {
    // If the binding throws, the static stays uninitialised and the next call tries again.
    static const ServedClasses built = bind_to_library(kRows, sorvik_classes());
    return built;
}

}  // namespace

std::span<const FactoryRow> sorvik_factory_rows() { return kRows; }

std::span<const com::ClassInfo> sorvik_class_infos() { return classes().infos; }

void create_class_factories(com::Module& module) {
    // A CLSID that the module already has is passed over, so a repeated call adds nothing twice.
    for (const com::ClassInfo& info : sorvik_class_infos())
        if (!module.find(info.clsid())) module.add(info);
}

}  // namespace korvel::automation
