// The registration switches of the pelmora program and the keys they leave.
#include "pelmora_world.h"
#include "testing/full_folder.h"

namespace korvel::pelmora::test {
namespace {

// The GUIDs in the class and type library keys appear again as expected values in
// expect_registered, so a changed id has to be changed in both places.
constexpr char kClassKey[] = "Software\\Classes\\CLSID\\{19114B12-FBF4-42A4-A0A2-8318880416E5}";
constexpr char kProgIdKey[] = "Software\\Classes\\Pelmora.Pelmora";
constexpr char kTypeLibKey[] = "Software\\Classes\\TypeLib\\{01EAABC4-69D7-4670-A468-6B1FA8C0ADB5}";
constexpr char kInterfaceKey[] = "Software\\Classes\\Interface\\{0D66AF0E-5E12-400C-B36F-3AA63A5ABDBB}";

using PelmoraRegistration = PelmoraWorld;

// A value that can't be read comes back as "<missing>", so a lacking entry fails its comparison
// with a telling text instead of passing for an empty one.
std::string text(reg::Root root, const std::string& key) {
    return reg::read_string(root, key, "").value_or("<missing>");
}

// The same set of entries is expected under either root. They refer to each other: the class names
// its ProgID and type library, and the ProgID key leads back to the class id.
void expect_registered(reg::Root root) {
    const std::string cls = kClassKey;
    EXPECT_EQ(text(root, cls), "Pelmora Object");
    EXPECT_EQ(text(root, cls + "\\LocalServer32"), kPelmora);
    EXPECT_EQ(text(root, cls + "\\ProgID"), "Pelmora.Pelmora");
    EXPECT_EQ(text(root, cls + "\\Version"), "1.0");
    EXPECT_EQ(text(root, cls + "\\TypeLib"), "{01EAABC4-69D7-4670-A468-6B1FA8C0ADB5}");
    EXPECT_EQ(text(root, std::string(kProgIdKey) + "\\Clsid"), "{19114B12-FBF4-42A4-A0A2-8318880416E5}");
    EXPECT_EQ(text(root, std::string(kTypeLibKey) + "\\1.0"), "Pelmora Library");
    EXPECT_EQ(text(root, kInterfaceKey), "IPelmora");
}

void expect_unregistered(reg::Root root) {
    for (const char* key : {kClassKey, kProgIdKey, kTypeLibKey, kInterfaceKey}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(reg::key_exists(root, key));
    }
}

// Each round unregisters at its end and checks that the keys are gone. Otherwise the second and
// third spelling could pass on the keys left by the first.
TEST_F(PelmoraRegistration, MachineWideWithEitherPrefixAndAnyLetterCase) {
    for (const char* switch_text : {"/regserver", "-RegServer", "/REGSERVER"}) {
        SCOPED_TRACE(switch_text);
        ChildProcess child(kPelmora, {switch_text}, dir.string());
        ASSERT_EQ(child.wait(), 0);
        // rfind with position 0 can match only at the very start, so this is a prefix check. The
        // location printed after "in " is left open.
        EXPECT_EQ(child.out().rfind("pelmora: registered 1 class for every user of the machine in ", 0), 0u)
            << "it ends without a window, saying what it registered: " << child.out();
        expect_registered(reg::Root::LocalMachine);
        EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, kClassKey));
        ASSERT_EQ(pelmora("-UNREGSERVER"), 0);
        expect_unregistered(reg::Root::LocalMachine);
    }
}

TEST_F(PelmoraRegistration, PerUserWithItsServiceFile) {
    ASSERT_EQ(pelmora("/RegServerPerUser"), 0);
    expect_registered(reg::Root::CurrentUser);
    EXPECT_FALSE(reg::key_exists(reg::Root::LocalMachine, kClassKey));
    // The service file is what lets a session bus start the program by name, so it has to come and
    // go together with the per-user keys.
    EXPECT_TRUE(fs::exists(dir / "data" / "dbus-1" / "services" / "com.korvel.Pelmora.service"));
    ASSERT_EQ(pelmora("-unregserverperuser"), 0);
    expect_unregistered(reg::Root::CurrentUser);
    EXPECT_FALSE(fs::exists(dir / "data" / "dbus-1" / "services" / "com.korvel.Pelmora.service"));
}

TEST_F(PelmoraRegistration, UnregisteringWhatWasNeverRegisteredSucceeds) {
    EXPECT_EQ(pelmora("-UnregServer"), 0);
    EXPECT_EQ(pelmora("-UnregServerPerUser"), 0);
}

// A full data folder keeps the service file out: the classes stay out too, and the cause is named.
TEST_F(PelmoraRegistration, AFullDataFolderRegistersNothingAndSaysWhy) {
    if (!testing::full_folder_available()) GTEST_SKIP() << "no mount namespace for a small full filesystem";
    // The child here is the unshare tool, which runs pelmora with the data folder on a full
    // filesystem. The exit code and error text are read through it.
    ChildProcess child(testing::kUnshare, testing::on_full_folder((dir / "data").string(), kPelmora, {"-RegServerPerUser"}),
                       dir.string());
    EXPECT_EQ(child.wait(), 1);
    EXPECT_NE(child.err().find("No space left on device"), std::string::npos) << child.err();
    // 0x80070005 is the COM code for access denied, which would send the user looking for a
    // permission problem instead of a full disk.
    EXPECT_EQ(child.err().find("0x80070005"), std::string::npos) << child.err();
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, kClassKey));
}

// No folder can be created under /proc, not even by root, so the registry can't be written
// whichever user runs the test.
TEST_F(PelmoraRegistration, RefusedRegistrationEndsWithAFailure) {
    ::setenv("KORVEL_REGISTRY_DIR", "/proc/pelmora-registry", 1);
    ChildProcess child(kPelmora, {"-RegServer"}, dir.string());
    EXPECT_NE(child.wait(), 0);
    EXPECT_NE(child.err().find("registering failed"), std::string::npos);
}

TEST_F(PelmoraRegistration, TheVersionSwitchPrintsTheVersion) {
    ChildProcess child(kPelmora, {"--version"}, dir.string());
    ASSERT_EQ(child.wait(), 0);
    EXPECT_EQ(child.out().rfind("Pelmora Version: ", 0), 0u);
}

}  // namespace
}  // namespace korvel::pelmora::test
