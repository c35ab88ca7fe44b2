// The classes bound to the type library "Sorvik": the factories in the library's order, the
// group of the Kalmet, Brenna, Jostel and Pyrrel classes with their identifiers, and a class
// whose CLSID or IID the library does not have, which stops the server at start-up before it
// registers anything.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/class_factories.h"
#include "automation/server_host.h"
#include "platform/com/server_program.h"
#include "platform/registry/registry.h"

namespace korvel::automation {
namespace {

// The position of a coclass in the type library.
size_t library_place(std::string_view coclass) {
    // The row found lies inside the array of sorvik_classes(), so subtracting the array's start
    // gives its index: CS_BGR_Kalmet_KL is 3 and CS_BGR_Brenna_KL is 4. A name that is not found
    // gets the size of the table, one past the last valid place.
    const SorvikClass* row = find_sorvik_class(coclass);
    return row ? static_cast<size_t>(row - sorvik_classes().data()) : sorvik_classes().size();
}

TEST(ClassBinding, TheFactoriesFollowTheOrderOfTheTypeLibrary) {
    std::vector<std::string_view> library;
    for (const SorvikClass& row : sorvik_classes()) library.push_back(row.coclass);
    // The literal list pins the library's own order, since the places compared further down are
    // only as good as the table they are taken from.
    EXPECT_EQ(library, (std::vector<std::string_view>{
                           "CSSorvik", "CSFP_KENYA", "CS_BGR_Nostra_KL", "CS_BGR_Kalmet_KL", "CS_BGR_Brenna_KL",
                           "CS_BGR_Dovrel_KL", "CS_BGR_Lisket_KL", "CS_BGR_Harvin_KL", "CS_BGR_Jostel_KL",
                           "CS_BGR_Pyrrel_KL", "CS_BGR_Tessaro", "CS_BGR_Kalmet_D_KL"}));
    const auto infos = sorvik_class_infos();
    ASSERT_EQ(infos.size(), sorvik_factory_rows().size());
    // Comparing neighbours strictly lets the served classes skip library entries, but a swapped
    // pair or a repeated class fails. Starting at 1 keeps i - 1 valid and makes no comparison for
    // an empty list.
    for (size_t i = 1; i < infos.size(); ++i)
        EXPECT_LT(library_place(infos[i - 1].class_name()), library_place(infos[i].class_name()))
            << infos[i - 1].class_name() << " before " << infos[i].class_name();
}

// The classes of the group that the server serves, with the identifiers of the type library.
struct GroupClass {
    // The expected values are written out here instead of being read from the library, so a change
    // of a published identifier or method count shows up as a failure.
    const char* coclass;
    const char* clsid;
    const char* iid;
    size_t methods;
};

constexpr GroupClass kGroup[] = {
    {"CS_BGR_Kalmet_KL", "{82888A86-56DD-4536-8C64-3819287D5F4B}", "{06DF3717-B181-4732-9EEA-2EBA3E0936E7}", 197},
    {"CS_BGR_Brenna_KL", "{174F26D5-312C-4025-B12D-24AA5067C0FF}", "{5F443D50-1960-4293-9ABC-FCE5F152B86E}", 198},
    {"CS_BGR_Jostel_KL", "{DF7DAB14-EADA-49BD-9EA5-D5CB9C8D6C61}", "{1CC8EB0D-86C8-4A78-888A-447F0EFC80D4}", 220},
    {"CS_BGR_Pyrrel_KL", "{04B6DE05-CA48-4D76-98C6-C5B86FC3CF1E}", "{A94E0FD7-7B4A-4C80-AFFC-B7AAE7B14E43}", 199},
};

TEST(ClassBinding, TheClassesOfTheGroupUnderTheirIdentifiers) {
    for (const GroupClass& g : kGroup) {
        SCOPED_TRACE(g.coclass);
        const SorvikClass* row = find_sorvik_class(g.coclass);
        // The row is dereferenced below, so a missing class has to stop the test here; the
        // remaining classes of the group are then not checked.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(com::guid_to_string(row->clsid), g.clsid);
        EXPECT_EQ(com::guid_to_string(row->iid), g.iid);
        EXPECT_EQ(row->methods, static_cast<int>(g.methods));
        EXPECT_EQ(row->coclass_help, "");
        // The result is kept in a local because begin(), end() and the iterator found must all
        // belong to the same container.
        const auto infos = sorvik_class_infos();
        const auto info = std::find_if(infos.begin(), infos.end(),
                                       [&](const com::ClassInfo& i) { return i.class_name() == g.coclass; });
        if (info == infos.end()) continue;   // a class the server does not serve yet
        EXPECT_EQ(info->prog_id, std::string("Sorvik.") + g.coclass);
        EXPECT_EQ(com::guid_to_string(info->clsid()), g.clsid);
        EXPECT_EQ(com::guid_to_string(info->coclass->default_interface->iid()), g.iid);
        // This counts the members of the interface the class implements, whereas the check on
        // row->methods looks at the number the library states; both have to agree with the table
        // above.
        EXPECT_EQ(info->coclass->default_interface->members().size(), g.methods);
        EXPECT_EQ(info->threading_model, "Apartment");
        EXPECT_EQ(info->description(), "");
    }
}

// The type library with the Brenna coclass changed.
std::vector<SorvikClass> library_with_brenna(com::CLSID clsid, com::IID iid) {
    // The rows are copied, so the library shared with the other tests stays as it is. Only the
    // Brenna row is altered, which leaves it as the sole possible cause of a binding failure.
    std::vector<SorvikClass> library(sorvik_classes().begin(), sorvik_classes().end());
    for (SorvikClass& row : library) {
        if (row.coclass != "CS_BGR_Brenna_KL") continue;
        row.clsid = clsid;
        row.iid = iid;
    }
    return library;
}

constexpr com::GUID kBrennaClsid = com::make_guid("{174F26D5-312C-4025-B12D-24AA5067C0FF}");
constexpr com::GUID kBrennaIid = com::make_guid("{5F443D50-1960-4293-9ABC-FCE5F152B86E}");
constexpr com::GUID kOther = com::make_guid("{00000000-1111-2222-3333-444444444444}");

// Turns the outcome of a binding into text: the exception's message, or an empty string when
// nothing was thrown. Only std::logic_error and types derived from it are caught; another
// exception reaches the test and fails it.
std::string binding_failure(const std::vector<SorvikClass>& library) {
    try {
        bind_to_library(sorvik_factory_rows(), library);
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(ClassBinding, AClassWhoseClsidOrIidTheLibraryLacksCannotBeServed) {
    // With Brenna's real identifiers the copied table must bind, which shows that the failures
    // below come from the changed identifier and not from the copying.
    EXPECT_EQ(binding_failure(library_with_brenna(kBrennaClsid, kBrennaIid)), "");
    EXPECT_EQ(binding_failure(library_with_brenna(kOther, kBrennaIid)),
              "Sorvik: no coclass with the CLSID {174F26D5-312C-4025-B12D-24AA5067C0FF} of the class "
              "CS_BGR_Brenna_KL in the type library");
    // The CLSID still finds the coclass here, so the mismatch is in the interface. The name and
    // the 198 methods are the same on both sides of the message, and only the IID differs.
    EXPECT_EQ(binding_failure(library_with_brenna(kBrennaClsid, kOther)),
              "Sorvik: the class of the coclass CS_BGR_Brenna_KL implements ICS_BGR_Brenna_KL "
              "{5F443D50-1960-4293-9ABC-FCE5F152B86E} with 198 methods, not its default interface ICS_BGR_Brenna_KL "
              "{00000000-1111-2222-3333-444444444444} with 198");
}

// The server program over a type library that lacks the Brenna IID.
void factories_of_a_library_without_the_brenna_iid(com::Module& module) {
    // Static, so the changed table is built once and outlives this call, while the module goes on
    // using the infos bound from it.
    static const std::vector<SorvikClass> library = library_with_brenna(kBrennaClsid, kOther);
    for (const com::ClassInfo& info : bind_to_library(sorvik_factory_rows(), library).infos) module.add(info);
}

// Gives each test an empty registry directory of its own, named by KORVEL_REGISTRY_DIR, so
// registrations are looked for there.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array;
        // dir_ keeps a copy for TearDown after the array is gone.
        char pattern[] = "/tmp/sorvik_binding.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ::setenv("KORVEL_REGISTRY_DIR", pattern, 1);
    }
    void TearDown() override {
        ::unsetenv("KORVEL_REGISTRY_DIR");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(StartUp, StopsBeforeRegisteringWhenAClassDoesNotMatchTheLibrary) {
    const char* argv[] = {"sorvik", "-RegServer"};
    ::testing::internal::CaptureStderr();
    // The factories are passed as a plain function pointer, so the program meets the mismatch
    // while creating its classes, although the command line asks for registration.
    const int status = com::run_server_program(
        {"sorvik", &factories_of_a_library_without_the_brenna_iid, nullptr, nullptr}, 2, argv);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("sorvik: the class factories could not be created: Sorvik: the class of the coclass "
                           "CS_BGR_Brenna_KL implements"),
              std::string::npos)
        << message;
    // No CLSID key at all means that not even the classes that match were registered. Kalmet
    // stands just before Brenna in the library, so registering class by class up to the mismatch
    // would leave its key behind.
    EXPECT_FALSE(reg::key_exists(reg::Root::LocalMachine, "Software\\Classes\\CLSID"));
    EXPECT_FALSE(reg::key_exists(reg::Root::LocalMachine, "Software\\Classes\\Sorvik.CS_BGR_Kalmet_KL"));
}

}  // namespace
}  // namespace korvel::automation
