/*
 * Registers and unregisters the test classes, by running the test server with its switches or by
 * calling the registration functions, and reads back the registry keys and the D-Bus service file
 * that result. The user and machine scopes are checked apart, since a change in one must leave the
 * other alone. The tests share one registry store and expect the test server to be registered for
 * the user, and the in-process class for the machine, before they start. Tests that disturb the
 * user's registration therefore put it back at their end, and those that register for the machine
 * unregister again.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "com_env.h"
#include "platform/com/registration.h"
#include "platform/com/service_file.h"
#include "platform/registry/registry.h"

namespace korvel::testing {
namespace {

using namespace com;
using reg::Root;

// The text form of CLSID_Widget, braced and in upper case as it appears in key names. add_widget
// registers by the GUID while the checks look under this text, so the two must agree.
const std::string kClsid = "{5B8E1C61-3D0A-4F5E-9C11-2B7C9E0A4D01}";
const std::string kLibid = "{5B8E1C61-3D0A-4F5E-9C11-2B7C9E0A4D00}";

// A key or value that is not there comes back as an empty optional, which the check for a missing
// InprocServer32 relies on.
std::optional<std::string> value(Root root, const std::string& key, const std::string& name = "") {
    return reg::read_string(root, "Software\\Classes\\" + key, name);
}

// A file that cannot be opened gives empty text, so comparing it with the expected text fails
// without a separate check.
std::string file_text(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The keys of one local-server class, as the automation servers write them.
void expect_local_class_keys(Root root, const std::string& server) {
    EXPECT_EQ(value(root, "CLSID\\" + kClsid), "Widget Object");
    EXPECT_EQ(value(root, "CLSID\\" + kClsid + "\\LocalServer32"), server);
    EXPECT_EQ(value(root, "CLSID\\" + kClsid + "\\ProgID"), "KorvelTest.Widget");
    EXPECT_EQ(value(root, "CLSID\\" + kClsid + "\\Version"), "1.0");
    EXPECT_EQ(value(root, "CLSID\\" + kClsid + "\\TypeLib"), kLibid);
    EXPECT_EQ(value(root, "KorvelTest.Widget"), "Widget Object");
    // The way back from the ProgID to the class; a client that knows just the ProgID finds the
    // CLSID here.
    EXPECT_EQ(value(root, "KorvelTest.Widget\\Clsid"), kClsid);
    EXPECT_EQ(value(root, "TypeLib\\" + kLibid + "\\1.0"), "KorvelTest Library");
    // A class served by a program must not also name an in-process library.
    EXPECT_FALSE(value(root, "CLSID\\" + kClsid + "\\InprocServer32"));
}

// The Widget class in a module of the test's own, registered apart from the test server's.
void add_widget(Module& m) {
    // Static because ClassInfo keeps a pointer to it, and the module is still used after this
    // function has returned.
    static const CoclassInfo co{"Widget", CLSID_Widget, &widget_interface(), nullptr, "Widget Object"};
    ClassInfo info;
    info.library = &test_library();
    info.coclass = &co;
    // The same ProgID and CLSID as the test server's class, so registering this module in a scope
    // writes over the test server's keys there.
    info.prog_id = kServedProgId;
    m.add(info);
}

// Looks for the keys themselves and not for their values, so a key left behind empty counts as a
// failure too.
void expect_no_local_class_keys(Root root) {
    for (const std::string& key : std::vector<std::string>{"CLSID\\" + kClsid, "KorvelTest.Widget", "TypeLib\\" + kLibid,
                                                           "Interface\\{5B8E1C61-3D0A-4F5E-9C11-2B7C9E0A4D10}"})
        EXPECT_FALSE(reg::key_exists(root, "Software\\Classes\\" + key)) << key;
}

std::string test_server_service_text() {
    return "[D-BUS Service]\nName=com.korvel.KorvelTest\nExec=\"" + std::string(KORVEL_TEST_SERVER) + "\" -Embedding\n";
}

// lstat looks at the link itself, so a symlink whose target is missing still counts as existing.
bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// No switch is run here: the test reads what the per-user registration made before it left behind.
// The second check goes through the classes root, where the user's keys appear without the
// Software\Classes prefix.
TEST(Registration, PerUserSwitchWritesTheClassKeysAndAServiceFile) {
    expect_local_class_keys(Root::CurrentUser, KORVEL_TEST_SERVER);
    EXPECT_EQ(reg::read_string(Root::ClassesRoot, "CLSID\\" + kClsid + "\\ProgID", ""), "KorvelTest.Widget");
    EXPECT_EQ(file_text(service_file_path(kBusName, Scope::User)), test_server_service_text());
}

TEST(Registration, PerUserSwitchFollowsNoSymlinkPlantedAtTheServiceFile) {
    const std::string service = service_file_path(kBusName, Scope::User);
    const std::string planted = test_root() + "/planted";
    ASSERT_EQ(symlink(planted.c_str(), (service + ".tmp").c_str()), 0);   // the old fixed temporary name
    // symlink fails on a path that exists, so the real service file has to go before a link can
    // take its name.
    ASSERT_EQ(std::remove(service.c_str()), 0);
    ASSERT_EQ(symlink((planted + ".service").c_str(), service.c_str()), 0);

    ASSERT_EQ(run_program(KORVEL_TEST_SERVER, "-RegServerPerUser"), 0);
    struct stat st {};
    ASSERT_EQ(lstat(service.c_str(), &st), 0);
    // lstat does not follow links, so a regular file here means that the link itself was replaced.
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(file_text(service), test_server_service_text());
    // Neither target existed beforehand, so writing through either link would have created one of
    // them.
    EXPECT_FALSE(exists(planted));
    EXPECT_FALSE(exists(planted + ".service"));
    std::remove((service + ".tmp").c_str());
}

// The switches are given with either prefix and in different cases. The machine scope ends up
// empty, as the later tests that use it expect.
TEST(Registration, MachineSwitchesRegisterAndUnregisterEverything) {
    ASSERT_EQ(run_program(KORVEL_TEST_SERVER, "/REGSERVER"), 0);
    expect_local_class_keys(Root::LocalMachine, KORVEL_TEST_SERVER);
    EXPECT_TRUE(std::ifstream(service_file_path(kBusName, Scope::Machine)).good());
    ASSERT_EQ(run_program(KORVEL_TEST_SERVER, "-unregserver"), 0);
    expect_no_local_class_keys(Root::LocalMachine);
    EXPECT_FALSE(std::ifstream(service_file_path(kBusName, Scope::Machine)).good());
    // Once more: what is not registered is passed over.
    EXPECT_EQ(run_program(KORVEL_TEST_SERVER, "-UnRegServer"), 0);
    // The per-user registration is another one.
    expect_local_class_keys(Root::CurrentUser, KORVEL_TEST_SERVER);
}

TEST(Registration, PerUserUnregistrationRemovesItsKeysOnly) {
    ASSERT_EQ(run_program(KORVEL_TEST_SERVER, "-unregserverperuser"), 0);
    expect_no_local_class_keys(Root::CurrentUser);
    EXPECT_FALSE(std::ifstream(service_file_path(kBusName, Scope::User)).good());
    // The in-process class is registered for the machine, so removing the user's keys must not
    // touch it.
    EXPECT_TRUE(reg::key_exists(Root::LocalMachine, "Software\\Classes\\KorvelTest.InprocWidget.1"));
    // Puts the registration back for the tests that follow.
    ASSERT_EQ(run_program(KORVEL_TEST_SERVER, "/RegServerPerUser"), 0);
    expect_local_class_keys(Root::CurrentUser, KORVEL_TEST_SERVER);
}

TEST(Registration, APathWithABlankIsQuoted) {
    Module m;
    add_widget(m);
    // The path is stored in quotes so that the blank does not end it when the value is read as a
    // command line; server_path_from_text takes the quotes off again.
    ASSERT_EQ(register_module(m, ServerKind::Local, "/opt/korvel dir/server", Scope::Machine), S_OK);
    EXPECT_EQ(value(Root::LocalMachine, "CLSID\\" + kClsid + "\\LocalServer32"), "\"/opt/korvel dir/server\"");
    EXPECT_EQ(server_path_from_text("\"/opt/korvel dir/server\""), "/opt/korvel dir/server");
    ASSERT_EQ(unregister_module(m, ServerKind::Local, Scope::Machine), S_OK);
    expect_no_local_class_keys(Root::LocalMachine);
}

TEST(Registration, AStoreThatCannotBeReadFailsWithoutTouchingIt) {
    Module m;
    add_widget(m);
    const std::string file = reg::store_file(Root::CurrentUser);
    const std::string saved = file_text(file);
    // The key line has no closing bracket, so the store cannot be parsed.
    const std::string broken = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\n";
    { std::ofstream(file, std::ios::trunc) << broken; }
    // Taking an unreadable store for an empty one and writing it back would lose everything else
    // in it, so both calls must fail and leave the file byte for byte as it was. The checks do not
    // stop the test, so the saved text is restored even when one fails.
    EXPECT_EQ(register_module(m, ServerKind::Local, "/opt/server", Scope::User), SELFREG_E_CLASS);
    EXPECT_EQ(unregister_module(m, ServerKind::Local, Scope::User), SELFREG_E_CLASS);
    EXPECT_EQ(file_text(file), broken);
    std::ofstream(file, std::ios::trunc) << saved;
}

TEST(Registration, InprocServerKeysCarryTheLibraryAndItsThreadingModel) {
    const std::string clsid = "{5B8E1C61-3D0A-4F5E-9C11-2B7C9E0A4D02}";
    const Root m = Root::LocalMachine;
    EXPECT_EQ(value(m, "CLSID\\" + clsid), "In-process Widget");
    EXPECT_EQ(value(m, "CLSID\\" + clsid + "\\InprocServer32"), KORVEL_TEST_INPROC);
    // The threading model is a named value on the same key whose own value holds the library's
    // path.
    EXPECT_EQ(value(m, "CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(value(m, "CLSID\\" + clsid + "\\ProgID"), "KorvelTest.InprocWidget.1");
    EXPECT_EQ(value(m, "CLSID\\" + clsid + "\\VersionIndependentProgID"), "KorvelTest.InprocWidget");
    EXPECT_TRUE(reg::key_exists(m, "Software\\Classes\\CLSID\\" + clsid + "\\Programmable"));
    // The ProgID without a version leads to the versioned one through CurVer, and the versioned
    // one leads to the class.
    EXPECT_EQ(value(m, "KorvelTest.InprocWidget\\CurVer"), "KorvelTest.InprocWidget.1");
    EXPECT_EQ(value(m, "KorvelTest.InprocWidget.1\\Clsid"), clsid);
}

}  // namespace
}  // namespace korvel::testing
