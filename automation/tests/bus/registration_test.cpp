// The registration switches of the server program and the keys they leave.
#include <sys/stat.h>

#include "platform/com/registration.h"
#include "sorvik_world.h"
#include "testing/full_folder.h"

namespace korvel::automation::test {
namespace {

// These paths start below a root and name no hive, so the same four constants serve the
// machine-wide and the per-user checks.
constexpr char kClassKey[] = "Software\\Classes\\CLSID\\{C1D753EB-3C0D-4E5B-A629-BA9352F37934}";
constexpr char kProgIdKey[] = "Software\\Classes\\Sorvik.CS_BGR_Harvin_KL";
constexpr char kTypeLibKey[] = "Software\\Classes\\TypeLib\\{84339388-D138-43BD-84D1-6ED10D3FEE82}";
constexpr char kInterfaceKey[] = "Software\\Classes\\Interface\\{70F60E9D-F86E-4DA1-A6E9-52D6E6AFE0D2}";

using Registration = SorvikWorld;

// Reads the key's default value, the one with the empty name. A value that can't be read becomes
// "<missing>", so a check against "" passes only for a value that is present and empty, not for an
// absent one.
std::string text(reg::Root root, const std::string& key) {
    return reg::read_string(root, key, "").value_or("<missing>");
}

// `server` is the exact text expected in LocalServer32, which for a path with a blank is the
// command text rather than the bare path. The checks are EXPECTs, so one run reports every key
// that differs.
void expect_registered(reg::Root root, const std::string& server) {
    const std::string cls = kClassKey;
    EXPECT_EQ(text(root, cls), "");  // the class has no description
    EXPECT_EQ(text(root, cls + "\\LocalServer32"), server);
    EXPECT_EQ(text(root, cls + "\\ProgID"), "Sorvik.CS_BGR_Harvin_KL");
    EXPECT_EQ(text(root, cls + "\\Version"), "1.0");
    EXPECT_EQ(text(root, cls + "\\TypeLib"), "{84339388-D138-43BD-84D1-6ED10D3FEE82}");
    EXPECT_EQ(text(root, kProgIdKey), "");
    EXPECT_EQ(text(root, std::string(kProgIdKey) + "\\Clsid"), "{C1D753EB-3C0D-4E5B-A629-BA9352F37934}");
    EXPECT_EQ(text(root, std::string(kTypeLibKey) + "\\1.0"), "Sorvik Library");
    EXPECT_EQ(text(root, kInterfaceKey), "ICS_BGR_Harvin_KL");
}

void expect_unregistered(reg::Root root) {
    for (const char* key : {kClassKey, kProgIdKey, kTypeLibKey, kInterfaceKey}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(reg::key_exists(root, key));
    }
}

// Each spelling goes through a full cycle of registering and unregistering. The ASSERTs end the
// test at the first switch that fails, before its keys are compared.
TEST_F(Registration, MachineWideWithEitherPrefixAndAnyLetterCase) {
    for (const char* switch_text : {"-RegServer", "/regserver", "-REGSERVER", "/rEgSeRvEr"}) {
        SCOPED_TRACE(switch_text);
        ASSERT_EQ(sorvik(switch_text), 0);
        expect_registered(reg::Root::LocalMachine, kSorvik);
        EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, kClassKey));
        // ClassesRoot already stands at the level of Software\Classes, so the path here begins at
        // CLSID.
        EXPECT_EQ(reg::read_string(reg::Root::ClassesRoot, "CLSID\\{C1D753EB-3C0D-4E5B-A629-BA9352F37934}\\ProgID", ""),
                  "Sorvik.CS_BGR_Harvin_KL");
        // Removing the keys inside the loop makes the next spelling write them itself; keys left
        // from this turn would otherwise pass for its work.
        ASSERT_EQ(sorvik("/UnRegServer"), 0);
        expect_unregistered(reg::Root::LocalMachine);
    }
}

TEST_F(Registration, PerUser) {
    ASSERT_EQ(sorvik("/RegServerPerUser"), 0);
    expect_registered(reg::Root::CurrentUser, kSorvik);
    EXPECT_FALSE(reg::key_exists(reg::Root::LocalMachine, kClassKey));
    // The session bus finds programs it can start on demand through service files in a
    // dbus-1/services folder, so this file has to come and go with the per-user keys.
    EXPECT_TRUE(fs::exists(dir / "data" / "dbus-1" / "services" / "com.korvel.Sorvik.service"));
    ASSERT_EQ(sorvik("-unregserverperuser"), 0);
    expect_unregistered(reg::Root::CurrentUser);
    EXPECT_FALSE(fs::exists(dir / "data" / "dbus-1" / "services" / "com.korvel.Sorvik.service"));
}

TEST_F(Registration, UnregisteringWhatWasNeverRegisteredSucceeds) {
    EXPECT_EQ(sorvik("-UnregServer"), 0);
    EXPECT_EQ(sorvik("-UnregServerPerUser"), 0);
}

TEST_F(Registration, PathWithABlankIsKeptApartFromItsArguments) {
    const fs::path copy = dir / "with blank" / "sorvik";
    fs::create_directories(copy.parent_path());
    fs::copy_file(kSorvik, copy);
    fs::permissions(copy, fs::perms::owner_all);
    ASSERT_EQ(run(copy.string(), {"-RegServerPerUser"}, dir.string()), 0);
    // The copy registers its own location, so the expected text is built from the path of the copy
    // and not from kSorvik. The next check turns the stored text back into the plain path, blank
    // included.
    expect_registered(reg::Root::CurrentUser, com::server_command_text(copy.string()));
    EXPECT_EQ(com::server_path_from_text(text(reg::Root::CurrentUser, std::string(kClassKey) + "\\LocalServer32")),
              copy.string());
}

// A full data folder keeps the service file out: the classes stay out too, and the cause is named.
TEST_F(Registration, AFullDataFolderRegistersNothingAndSaysWhy) {
    if (!testing::full_folder_available()) GTEST_SKIP() << "no mount namespace for a small full filesystem";
    // The program runs under kUnshare with the data folder as the full one, and as a ChildProcess
    // because the test needs its error output as well as its exit code.
    ChildProcess child(testing::kUnshare, testing::on_full_folder((dir / "data").string(), kSorvik, {"-RegServerPerUser"}),
                       dir.string());
    EXPECT_EQ(child.wait(), 1);
    EXPECT_NE(child.err().find("No space left on device"), std::string::npos) << child.err();
    EXPECT_EQ(child.err().find("0x80070005"), std::string::npos) << child.err();
    // The failed service file must not leave a class key behind, or the registration would be half
    // done.
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, kClassKey));
}

TEST_F(Registration, RefusedRegistrationEndsWithAFailure) {
    ::setenv("KORVEL_REGISTRY_DIR", "/proc/sorvik-registry", 1);  // nobody may write there
    // The child is created after setenv because a process gets its environment when it starts and
    // doesn't see later changes in its parent.
    ChildProcess child(kSorvik, {"-RegServer"}, dir.string());
    EXPECT_NE(child.wait(), 0);
    EXPECT_NE(child.err().find("registering failed"), std::string::npos);
}

}  // namespace
}  // namespace korvel::automation::test
