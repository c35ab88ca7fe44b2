/*
 * Holds the fixed identity of the type library and a constant table of its classes, one row for
 * each coclass with its interface. The library description is built on first use, while the table
 * exists from compile time; callers get views or pointers into it and own nothing.
 */
#include "automation/sorvik_library.h"

#include <array>

namespace korvel::automation {

namespace {

using com::make_guid;

// Row order is the order callers see through sorvik_classes, so moving a row changes it for them.
// The size is part of the type: an extra row does not compile, but a missing one leaves an empty
// row at the end, so change the number together with the rows. The names are written out because
// they do not always follow from the coclass: CSFP_KENYA goes with TCSFP_KENIA.
constexpr std::array<SorvikClass, 12> kClasses{{
    {"CSSorvik", make_guid("{8A22F25B-3E9A-4B47-86DC-B922CE424DD7}"), "TCSSorvik", "ICSSorvik",
     make_guid("{6182798D-B4CD-439A-A30F-CC86E6DFF201}"), 109, "CSSorvik Object",
     "Dispatch interface for CSSorvik Object"},
    {"CSFP_KENYA", make_guid("{2BB2AA88-5FFF-4B59-AE8D-41E42CCCF2EE}"), "TCSFP_KENIA", "ICSFP_KENYA",
     make_guid("{E6AE9B3A-EC32-4839-88F8-7FCFF0D17075}"), 62, "CSFP_KENYA Object", ""},
    {"CS_BGR_Nostra_KL", make_guid("{41C5909B-A983-47DB-B13D-2E96F334BDCC}"), "TCS_BGR_Nostra_KL",
     "ICS_BGR_Nostra_KL", make_guid("{6722E13A-88CD-42F3-8489-7ACD6ED0F905}"), 174, "Bulgarian",
     "Dispatch interface for CS_BGR_Nostra_KL Object"},
    {"CS_BGR_Kalmet_KL", make_guid("{82888A86-56DD-4536-8C64-3819287D5F4B}"), "TCS_BGR_Kalmet_KL",
     "ICS_BGR_Kalmet_KL", make_guid("{06DF3717-B181-4732-9EEA-2EBA3E0936E7}"), 197, "", ""},
    {"CS_BGR_Brenna_KL", make_guid("{174F26D5-312C-4025-B12D-24AA5067C0FF}"), "TCS_BGR_Brenna_KL",
     "ICS_BGR_Brenna_KL", make_guid("{5F443D50-1960-4293-9ABC-FCE5F152B86E}"), 198, "", ""},
    {"CS_BGR_Dovrel_KL", make_guid("{C83A1740-49C3-4085-8E01-433190B56F65}"), "TCS_BGR_Dovrel_KL",
     "ICS_BGR_Dovrel_KL", make_guid("{3E7908C4-0509-4177-9E97-1BCD2F4E4F3A}"), 187, "", ""},
    {"CS_BGR_Lisket_KL", make_guid("{1294695B-FFD6-45E1-95EF-1D08A347A320}"), "TCS_BGR_Lisket_KL",
     "ICS_BGR_Lisket_KL", make_guid("{6EF6849A-26C2-4F96-BDB9-23B3532F68B2}"), 195, "", ""},
    {"CS_BGR_Harvin_KL", make_guid("{C1D753EB-3C0D-4E5B-A629-BA9352F37934}"), "TCS_BGR_Harvin_KL",
     "ICS_BGR_Harvin_KL", make_guid("{70F60E9D-F86E-4DA1-A6E9-52D6E6AFE0D2}"), 221, "", ""},
    {"CS_BGR_Jostel_KL", make_guid("{DF7DAB14-EADA-49BD-9EA5-D5CB9C8D6C61}"), "TCS_BGR_Jostel_KL",
     "ICS_BGR_Jostel_KL", make_guid("{1CC8EB0D-86C8-4A78-888A-447F0EFC80D4}"), 220, "", ""},
    {"CS_BGR_Pyrrel_KL", make_guid("{04B6DE05-CA48-4D76-98C6-C5B86FC3CF1E}"), "TCS_BGR_Pyrrel_KL",
     "ICS_BGR_Pyrrel_KL", make_guid("{A94E0FD7-7B4A-4C80-AFFC-B7AAE7B14E43}"), 199, "", ""},
    {"CS_BGR_Tessaro", make_guid("{103EEF9F-C09B-466F-91C3-30750FC0E8A8}"), "TCS_BGR_Tessaro", "ICS_BGR_Tessaro",
     make_guid("{15543C3A-A5A6-4650-BAD6-08FC45BC1C0D}"), 169, "", ""},
    {"CS_BGR_Kalmet_D_KL", make_guid("{BBB4533C-FDAB-4219-9275-4E64338E57A6}"), "TCS_BGR_Kalmet_D_KL",
     "ICS_BGR_Kalmet_D_KL", make_guid("{50D67C1A-FEA9-417D-97FD-5E6786E88936}"), 196, "", ""},
}};

}  // namespace

const com::TypeLibrary& sorvik_library() {
    // A local static, so each call returns the same object and its initialisation is safe across
    // threads.
    static const com::TypeLibrary library{
        .name = "Sorvik",
        .libid = make_guid("{84339388-D138-43BD-84D1-6ED10D3FEE82}"),
        .major = 1,
        .minor = 0,
        .help = "Sorvik Library",
    };
    return library;
}

// The span points at static data and stays valid for the whole run.
std::span<const SorvikClass> sorvik_classes() { return kClasses; }

// Compares the whole name with case: "CSSorvik" gives the first row, "cssorvik" gives null. The
// loop variable must stay a reference, since the address returned has to be that of the table row
// and not of a copy.
const SorvikClass* find_sorvik_class(std::string_view coclass) {
    for (const auto& c : kClasses)
        if (c.coclass == coclass) return &c;
    return nullptr;
}

}  // namespace korvel::automation
