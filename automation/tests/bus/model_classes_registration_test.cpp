// The registration of the Kalmet, Brenna, Jostel and Pyrrel classes by the switches of the server
// program: each class's CLSID key with its four subkeys and its ProgID key, machine-wide, and
// nothing of them left after unregistering.
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

constexpr char kTypeLib[] = "{84339388-D138-43BD-84D1-6ED10D3FEE82}";

struct RegisteredClass {
    const char* prog_id;
    const char* clsid;
};

// The classes of the group that the server serves.
constexpr RegisteredClass kClasses[] = {
    {"Sorvik.CS_BGR_Kalmet_KL", "{82888A86-56DD-4536-8C64-3819287D5F4B}"},
    {"Sorvik.CS_BGR_Brenna_KL", "{174F26D5-312C-4025-B12D-24AA5067C0FF}"},
    {"Sorvik.CS_BGR_Jostel_KL", "{DF7DAB14-EADA-49BD-9EA5-D5CB9C8D6C61}"},
    {"Sorvik.CS_BGR_Pyrrel_KL", "{04B6DE05-CA48-4D76-98C6-C5B86FC3CF1E}"},
};

std::string class_key(const RegisteredClass& c) { return std::string("Software\\Classes\\CLSID\\") + c.clsid; }
std::string prog_id_key(const RegisteredClass& c) { return std::string("Software\\Classes\\") + c.prog_id; }

std::string text(const std::string& key) {
    return reg::read_string(reg::Root::LocalMachine, key, "").value_or("<missing>");
}

using ModelClassesRegistration = SorvikWorld;

TEST_F(ModelClassesRegistration, RegServerWritesAndUnRegServerRemovesTheKeysOfEveryClass) {
    ASSERT_EQ(sorvik("-RegServer"), 0);
    for (const RegisteredClass& c : kClasses) {
        SCOPED_TRACE(c.prog_id);
        const std::string cls = class_key(c);
        EXPECT_EQ(text(cls), "");   // the description: the coclass has no help string
        EXPECT_EQ(text(cls + "\\LocalServer32"), kSorvik);
        EXPECT_EQ(text(cls + "\\ProgID"), c.prog_id);
        EXPECT_EQ(text(cls + "\\Version"), "1.0");
        EXPECT_EQ(text(cls + "\\TypeLib"), kTypeLib);
        EXPECT_EQ(reg::read_string(reg::Root::LocalMachine, cls + "\\LocalServer32", "ThreadingModel"),
                  std::nullopt);
        EXPECT_EQ(text(prog_id_key(c)), "");
        EXPECT_EQ(text(prog_id_key(c) + "\\Clsid"), c.clsid);
        EXPECT_EQ(reg::read_string(reg::Root::ClassesRoot, std::string(c.prog_id) + "\\Clsid", ""), c.clsid);
    }
    ASSERT_EQ(sorvik("-UnRegServer"), 0);
    for (const RegisteredClass& c : kClasses) {
        SCOPED_TRACE(c.prog_id);
        EXPECT_FALSE(reg::key_exists(reg::Root::LocalMachine, class_key(c)));
        EXPECT_FALSE(reg::key_exists(reg::Root::LocalMachine, prog_id_key(c)));
    }
}

}  // namespace
}  // namespace korvel::automation::test
