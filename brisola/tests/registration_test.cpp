// Marlune's COM registration as the Additional page shows it and repairs it, and the
// registration of libmarlune.so and of device keys from the shell.
#include <sstream>

#include "brisola/device_install.h"
#include "brisola/service_registration.h"
#include "brisola/shell_commands.h"
#include "brisola_fixture.h"
#include "platform/com/guid.h"
#include "testing/file_size_limit.h"

namespace korvel::brisola::test {
namespace {


constexpr char kMarlune[] = KORVEL_MARLUNE_LIBRARY;
// Has to equal the class id that libmarlune.so registers, since the registry paths checked below
// are built from it.
constexpr char kClsid[] = "{ECDE972C-0029-4E59-87CA-AABEAB793DFE}";
const std::string kClassKey = std::string("CLSID\\") + kClsid;

// The code starts at -1, so a result that was never filled in cannot pass for success.
struct Shell {
    int code = -1;
    std::string out, err;
};

// Runs the command inside the test process, with string streams in place of the terminal. That is
// why a file-size limit set by a test applies to the command as well.
Shell shell(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Shell result;
    result.code = run_shell_command(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

class RegistrationTest : public BrisolaTest {
protected:
    // The base class goes first, because it prepares the store that --register then writes to.
    // When the ASSERT fails here, GoogleTest skips the test body.
    void SetUp() override {
        BrisolaTest::SetUp();
        const Shell registered = shell({"--register", kMarlune});
        ASSERT_EQ(registered.code, 0) << registered.err;
    }
    static std::string hkcr(const std::string& key) {
        return reg::read_string(Root::ClassesRoot, key, "").value_or("<none>");
    }
    // The whole machine store as text, so that a comparison before and after finds a change
    // anywhere in it.
    std::string reg_text() const {
        std::ifstream in(machine_store());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Reads the machine's half of the classes alone. Used beside hkcr, it shows in which store a
    // repair was made.
    static std::string machine(const std::string& key) {
        return reg::read_string(Root::LocalMachine, "SOFTWARE\\Classes\\" + key, "").value_or("<none>");
    }
};

TEST_F(RegistrationTest, TheAdditionalPageShowsTheServiceObjectsRegistration) {
    ASSERT_EQ(shell({"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1"}).code, 0);
    // Both values are written before the window opens, so it finds them when it loads the device.
    reg::write_dword(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Last Operator", 3);
    reg::write_dword(Root::LocalMachine, key_of(name::kHarvinBulgaria), "Last OPOSID", 12);
    open_window();
    EXPECT_EQ(label("lbFiscPrinterObject_2"), "Korvel.Fendra.1");
    EXPECT_EQ(label("lbCLSID_2"), kClsid);
    // Compared with the canonical path, since the registration holds the library's path with
    // symbolic links resolved.
    EXPECT_EQ(edit("edInprocServer32")->text().toStdString(), fs::canonical(kMarlune).string());
    EXPECT_EQ(label("lbThreadingModel_2"), "Apartment");
    EXPECT_EQ(label("lbProgID_2"), "Korvel.Fendra.1");
    EXPECT_FALSE(label("lbTypeLib_2").isEmpty());
    EXPECT_EQ(label("lbVersion_2"), "1.0");
    // This label stays blank although the class is fully registered. Programmable matters by the
    // existence of its key, which is what the repair tests look at.
    EXPECT_EQ(label("lbProgrammable_2"), "");
    EXPECT_EQ(label("lbVersionIndependentProgID_2"), "Korvel.Fendra");
    EXPECT_EQ(label("lbVIPIDCurVer_2"), "Korvel.Fendra.1");
    EXPECT_EQ(label("lbLastOperator_2"), "3");
    EXPECT_EQ(label("lbLastOPOSID_2"), "12");
}

TEST_F(RegistrationTest, MissingKeysOfMarlunesRegistrationAreRestored) {
    device_key(name::kHarvinZimbabwe);
    ASSERT_TRUE(reg::delete_key(Root::ClassesRoot, "Korvel.Fendra\\CurVer"));
    ASSERT_TRUE(reg::delete_key(Root::ClassesRoot, kClassKey + "\\Programmable"));
    ASSERT_TRUE(reg::delete_key(Root::ClassesRoot, kClassKey + "\\VersionIndependentProgID"));
    // This one read both mends the registration and returns the mended values. The checks after it
    // confirm that the result and the store agree.
    const ServiceRegistration r = read_service_registration(key_of(name::kHarvinZimbabwe), true);
    EXPECT_EQ(r.fpoVIPIDCurVer, "Korvel.Fendra.1");
    EXPECT_EQ(r.fpoVersionIndependentProgID, "Korvel.Fendra");
    EXPECT_EQ(hkcr("Korvel.Fendra\\CurVer"), "Korvel.Fendra.1");
    // The machine's half is read separately, because a repair written to the user's classes would
    // also satisfy the merged view above.
    EXPECT_EQ(machine("Korvel.Fendra\\CurVer"), "Korvel.Fendra.1");
    EXPECT_TRUE(reg::key_exists(Root::LocalMachine, "SOFTWARE\\Classes\\" + kClassKey + "\\Programmable"));
    EXPECT_EQ(machine(kClassKey + "\\VersionIndependentProgID"), "Korvel.Fendra");

    // A CurVer that names another ProgID is pointed back at the class's.
    ASSERT_TRUE(reg::write_string(Root::ClassesRoot, "Korvel.Fendra\\CurVer", "", "Korvel.Fendra.9"));
    // The wrong value is present this time, not missing. It is replaced by the ProgID that the
    // class itself states, so Korvel.Fendra.9 becomes Korvel.Fendra.1.
    EXPECT_EQ(read_service_registration(key_of(name::kHarvinZimbabwe), true).fpoVIPIDCurVer, "Korvel.Fendra.1");
    EXPECT_EQ(hkcr("Korvel.Fendra\\CurVer"), "Korvel.Fendra.1");
}

// The point-of-sale account reads the machine store: a broken machine registration is mended
// there, and the user's own classes stay as they were.
TEST_F(RegistrationTest, TheRepairWritesWhereTheBrokenValueIs) {
    device_key(name::kHarvinBulgaria);
    ASSERT_TRUE(reg::key_exists(Root::LocalMachine, "SOFTWARE\\Classes\\" + kClassKey)) << "a machine registration";
    ASSERT_TRUE(reg::write_string(Root::LocalMachine, "SOFTWARE\\Classes\\Korvel.Fendra\\CurVer", "", "Korvel.Fendra.9"));
    ASSERT_TRUE(reg::delete_key(Root::ClassesRoot, kClassKey + "\\Programmable"));
    // Taken after the damage is done and before the first read, so a difference later can come
    // from the repair alone.
    const std::string before_user = file_text(reg::store_file(Root::CurrentUser));

    EXPECT_EQ(read_service_registration(key_of(name::kHarvinBulgaria), true).fpoVIPIDCurVer, "Korvel.Fendra.1");
    EXPECT_EQ(machine("Korvel.Fendra\\CurVer"), "Korvel.Fendra.1");
    EXPECT_TRUE(reg::key_exists(Root::LocalMachine, "SOFTWARE\\Classes\\" + kClassKey + "\\Programmable"));
    EXPECT_EQ(file_text(reg::store_file(Root::CurrentUser)), before_user);

    // A CurVer of the user's own, over the machine's, is mended in the user's store.
    ASSERT_TRUE(reg::write_string(Root::CurrentUser, "Software\\Classes\\Korvel.Fendra\\CurVer", "", "Korvel.Fendra.8"));
    // The user's Korvel.Fendra.8 covers the machine's correct value in the merged view. Mending
    // the machine store again would change nothing that a reader sees, so the repair has to go to
    // the user's store.
    EXPECT_EQ(read_service_registration(key_of(name::kHarvinBulgaria), true).fpoVIPIDCurVer, "Korvel.Fendra.1");
    EXPECT_EQ(reg::read_string(Root::CurrentUser, "Software\\Classes\\Korvel.Fendra\\CurVer", ""), "Korvel.Fendra.1");
}

TEST_F(RegistrationTest, NothingIsRepairedOutsideMarlunesCompleteRegistration) {
    // These two gaps are the bait: a device that passed for Marlune's would have them filled, and
    // the store comparisons below would fail.
    ASSERT_TRUE(reg::delete_key(Root::ClassesRoot, "Korvel.Fendra\\CurVer"));
    ASSERT_TRUE(reg::delete_key(Root::ClassesRoot, kClassKey + "\\Programmable"));
    // A class of the Kenya device, a Harvin device without a ProgID, one whose ProgID names no
    // class, one whose class has no ProgID, and one whose ProgID would lead elsewhere.
    device_key(name::kOmbrelKenya, "Korvel.Fendra.1");
    // The key is created without a default value, so this device names no ProgID.
    ASSERT_TRUE(reg::create_key(Root::LocalMachine, key_of(name::kHarvinBulgaria)));
    device_key(name::kHarvinTanzania, "Nobody.Here");
    device_key(name::kHarvinZimbabwe, "Korvel.Bare");
    // The ProgID leads to a CLSID, but no key exists for that class, so the lookup stops one step
    // later than for Nobody.Here.
    reg::write_string(Root::ClassesRoot, "Korvel.Bare\\CLSID", "", "{11111111-2222-3333-4444-555555555555}");
    // Both stores are recorded once the setup is complete, so the comparison covers the window as
    // well as the direct reads.
    const std::string before_machine = file_text(machine_store());
    const std::string before_user = file_text(reg::store_file(Root::CurrentUser));

    // Opening the window and going through the four devices gives the Additional page a chance to
    // repair each one.
    open_window();
    for (const char* device : {"(KEN) Ombrel ", "(BGR) Harvin", "(TAN) Harvin", "(ZWE) Harvin"})
        choose("cbx_DevicesList", device);
    choose("cbx_DevicesList", "(KEN) Ombrel ");
    EXPECT_EQ(label("lbProgID_2"), "Korvel.Fendra.1") << "shown, not repaired";
    // Blank because CurVer was deleted above and a Kenya device does not have it restored, even
    // though its ProgID leads to Marlune's class.
    EXPECT_EQ(label("lbVIPIDCurVer_2"), "");
    choose("cbx_DevicesList", "(BGR) Harvin");
    EXPECT_EQ(label("lbFiscPrinterObject_2"), "");
    for (const char* shown : {"lbCLSID_2", "lbThreadingModel_2", "lbProgID_2", "lbTypeLib_2", "lbVersion_2",
                              "lbProgrammable_2", "lbVersionIndependentProgID_2", "lbVIPIDCurVer_2"})
        EXPECT_EQ(label(shown), "") << shown;
    EXPECT_EQ(edit("edInprocServer32")->text(), "");
    EXPECT_EQ(read_service_registration(key_of(name::kHarvinTanzania), true).fpoCLSID, "");
    // The CLSID is found here, but the class has no ProgID to confirm that it belongs to the
    // device, so the field stays empty.
    EXPECT_EQ(read_service_registration(key_of(name::kHarvinZimbabwe), true).fpoProgID, "");
    EXPECT_EQ(file_text(machine_store()), before_machine);
    EXPECT_EQ(file_text(reg::store_file(Root::CurrentUser)), before_user);

    // A ProgID or CLSID text that is a path is shown, never followed.
    device_key(name::kHarvinTanzania, "Korvel.Bent");
    reg::write_string(Root::ClassesRoot, "Korvel.Bent\\CLSID", "", std::string(kClsid) + "\\..\\Other");
    // The CLSID text is returned as it stands, backslashes included. The empty ProgID shows that
    // the text was not used as a key path.
    const ServiceRegistration bent = read_service_registration(key_of(name::kHarvinTanzania), true);
    EXPECT_EQ(bent.fpoCLSID, std::string(kClsid) + "\\..\\Other");
    EXPECT_EQ(bent.fpoProgID, "");
    // This ProgID text spells the path of a key that does exist, the one of Marlune's class, and
    // still no CLSID may come from it.
    device_key(name::kHarvinTanzania, ("CLSID\\" + std::string(kClsid)).c_str());
    EXPECT_EQ(read_service_registration(key_of(name::kHarvinTanzania), true).fpoCLSID, "");
}

TEST_F(RegistrationTest, AClassUnderAnotherIndependentProgIdKeepsItsOwn) {
    device_key(name::kHarvinBulgaria);
    ASSERT_TRUE(reg::write_string(Root::ClassesRoot, kClassKey + "\\VersionIndependentProgID", "", "Other.Class"));
    ASSERT_TRUE(reg::write_string(Root::ClassesRoot, "Korvel.Fendra\\CurVer", "", "Korvel.Fendra.9"));
    // The class now names Other.Class as its independent ProgID, so Korvel.Fendra is no longer its
    // own. The wrong CurVer under that name has to stay at Korvel.Fendra.9.
    const ServiceRegistration r = read_service_registration(key_of(name::kHarvinBulgaria), true);
    EXPECT_EQ(r.fpoVersionIndependentProgID, "Other.Class");
    EXPECT_EQ(hkcr("Korvel.Fendra\\CurVer"), "Korvel.Fendra.9");
}

TEST_F(RegistrationTest, UnregisteringRemovesTheClass) {
    const Shell removed = shell({"--unregister", kMarlune});
    EXPECT_EQ(removed.code, 0) << removed.err;
    EXPECT_EQ(removed.out, "unregistered " + fs::canonical(kMarlune).string() + "\n");
    // Checked through the merged view, so the class is gone from the user's classes as well as
    // from the machine's.
    EXPECT_FALSE(reg::key_exists(Root::ClassesRoot, kClassKey));
    EXPECT_FALSE(reg::key_exists(Root::ClassesRoot, "Korvel.Fendra.1"));
}

TEST_F(RegistrationTest, AddDeviceMakesAKeyThatTheServiceObjectCanRead) {
    // Given in lower case on purpose. Registry lookups ignore case, so only the list of subkeys
    // below can show which spelling was stored.
    const Shell added = shell({"--add-device", "korvelharvinkl_bgr", "Korvel.Fendra.1"});
    ASSERT_EQ(added.code, 0) << added.err;
    const std::string key = key_of(name::kHarvinBulgaria);
    EXPECT_EQ(reg::subkeys(Root::LocalMachine, opos::kDeviceKeys), std::vector<std::string>{"KorvelHarvinKL_BGR"})
        << "spelled as the service object expects it";
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, ""), "Korvel.Fendra.1");
    // Without connection options the key starts with type 1, the one that --port also sets. The
    // LAN values are filled in all the same.
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Communication Type"), 1u);
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "Printer IP"), "0.0.0.0");
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Printer IP Port"), 9000u);
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "Operator 16"), "4719");
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key, "Claimed"), 0u);

    // Again: what is configured stays.
    reg::write_string(Root::LocalMachine, key, "Printer IP", "10.1.1.1");
    // The second run names another ProgID. The default value follows it, while the address set by
    // hand survives.
    ASSERT_EQ(shell({"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra"}).code, 0);
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, "Printer IP"), "10.1.1.1");
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key, ""), "Korvel.Fendra");
}

// The connection options: a COM number, a LAN address, or a device path that the SERIALCOMM map
// gives a number (the one it has, else the lowest that opens nothing yet).
TEST_F(RegistrationTest, AddDeviceWritesTheConnectionGiven) {
    const std::string key = key_of(name::kHarvinBulgaria);
    // A missing value reads as 0 here and as "-" in the helper below. None of the expected values
    // equals either, so a missing value fails its check instead of ending the test.
    const auto dword = [&](const char* value) { return reg::read_dword(Root::LocalMachine, key, value).value_or(0); };
    const auto text = [&](const char* value) { return reg::read_string(Root::LocalMachine, key, value).value_or("-"); };

    Shell added = shell({"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", "COM3"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "device KorvelHarvinKL_BGR served by Korvel.Fendra.1 on COM3\n");
    // The store holds the port with a colon at the end, while the command takes and prints it
    // without one.
    EXPECT_EQ(text("RS-232 Port"), "COM3:");
    EXPECT_EQ(dword("Baudrate"), 115200u);
    EXPECT_EQ(dword("Communication Type"), 1u);

    added = shell({"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--lan", "10.0.0.5:9100", "--baud", "9600"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "device KorvelHarvinKL_BGR served by Korvel.Fendra.1 on LAN 10.0.0.5:9100\n");
    // The switch to LAN changes the type from 1 to 2. The baud rate is written too, although this
    // connection does not use it.
    EXPECT_EQ(dword("Communication Type"), 2u);
    EXPECT_EQ(text("Printer IP"), "10.0.0.5");
    EXPECT_EQ(dword("Printer IP Port"), 9100u);
    EXPECT_EQ(dword("Baudrate"), 9600u);
    EXPECT_EQ(text("RS-232 Port"), "COM3:") << "kept";

    // A LAN key made afresh also holds the serial values, which every claim reads.
    ASSERT_EQ(shell({"--add-device", "KorvelHarvin_TZA", "Korvel.Fendra.1", "--lan", "[fe80::1]:9100"}).code, 0);
    // The brackets keep the colons of an IPv6 address apart from the one before the port. They are
    // dropped in the store, so "[fe80::1]:9100" is saved as "fe80::1".
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key_of(name::kHarvinTanzania), "Printer IP"), "fe80::1");
    EXPECT_EQ(reg::read_string(Root::LocalMachine, key_of(name::kHarvinTanzania), "RS-232 Port"), "COM1:");
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, key_of(name::kHarvinTanzania), "Baudrate"), 115200u);

    // This folder stands in for /dev and is passed to add_device_key below, so the numbers do not
    // depend on the devices of the computer that runs the test.
    const fs::path dev = dir / "dev";
    fs::create_directories(dev / "serial" / "by-id");
    // ttyS0, ttyS1 and ttyS3 take COM1, COM2 and COM4. The gap at ttyS2 leaves COM3 to the map
    // entry made below, so the first free number is 5.
    for (const char* device : {"ttyS0", "ttyS1", "ttyS3", "ttyUSB0", "ttyUSB1"}) std::ofstream(dev / device) << "";
    // The link's target is relative to by-id: two folders up is dev, so it leads to dev/ttyUSB1.
    fs::create_symlink("../../ttyUSB1", dev / "serial" / "by-id" / "usb-FTDI_FT232R_A1-if00-port0");
    map_port(3, "/dev/null");
    // Each key is on LAN or new, so none has a mapped number of its own to hand on.
    const struct {
        std::string_view key;
        fs::path device;
        int number;
        bool mapped;
    } ports[] = {
        {name::kHarvinBulgaria, dev / "ttyUSB0", 5, true},  // COM1, 2 and 4 open ttyS devices, COM3 is mapped
        {name::kHarvinBulgaria, dev / "ttyUSB0", 5, false},
        {name::kHarvinTanzania, dev / "ttyUSB1", 6, true},
        {name::kHarvinTanzania, dev / "serial" / "by-id" / "usb-FTDI_FT232R_A1-if00-port0", 6, false},  // the same device
        {name::kHarvinZimbabwe, "/dev/ttyS1", 2, false},
        {name::kHarvinZimbabwe, "/dev/null", 3, false},
    };
    // The rows share one map and depend on their order. The first gives ttyUSB0 the number 5 and
    // reports a new mapping; the second finds that entry, so it returns 5 with mapped false.
    // ttyUSB1 then gets 6, and the link to it gets 6 again. /dev/ttyS1 is 2 without a map entry,
    // because COM2 opens it anyway.
    for (const auto& port : ports) {
        InstalledDevice installed;
        DeviceConnection connection;
        connection.device = port.device.string();
        ASSERT_EQ(add_device_key(port.key, "Korvel.Fendra.1", connection, &installed, dev.string()), InstallResult::Done);
        EXPECT_EQ(installed.com_number, port.number) << port.device;
        EXPECT_EQ(installed.mapped, port.mapped) << port.device;
        EXPECT_EQ(reg::read_string(Root::LocalMachine, key_of(port.key), "RS-232 Port"),
                  "COM" + std::to_string(port.number) + ":");
        EXPECT_EQ(reg::read_dword(Root::LocalMachine, key_of(port.key), "Communication Type"), 1u);
    }
    const std::string map = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
    EXPECT_EQ(reg::read_string(Root::LocalMachine, map, (dev / "ttyUSB0").string()), "COM5");
    EXPECT_EQ(reg::read_string(Root::LocalMachine, map, (dev / "ttyUSB1").string()), "COM6");
    // The three are /dev/null, ttyUSB0 and ttyUSB1. ttyS1 needed no entry, and the link did not
    // get one under its own name.
    EXPECT_EQ(reg::value_names(Root::LocalMachine, map).size(), 3u);
}

TEST_F(RegistrationTest, ShellCommandsReportWhatWentWrong) {
    std::ofstream(dir / "not-a-library.so") << "text";
    // The library exists in the module folder but not in the folder above it. The error for the
    // upper path can therefore point to the built one.
    fs::create_directories(dir / "module");
    std::ofstream(dir / "module" / "libbuilt.so") << "text";
    struct Case {
        std::vector<std::string> args;
        // 2 is for arguments that are wrong in themselves, 1 for a command that was understood but
        // could not be carried out.
        int code;
        // A part of the error text, searched for anywhere in the output, so the rest of the
        // wording may change.
        std::string error;
    };
    const std::string store = machine_store().string();
    // Some rows sit just past a rule: port 70000 is above the highest possible 65535, 14400 is
    // missing from the list of rates, and a device path may not contain a line break.
    const Case cases[] = {
        {{"--register"}, 2, "usage: brisola"},
        {{"--add-device", "KorvelHarvinKL_BGR"}, 2, "usage: brisola"},
        {{"--register", (dir / "missing.so").string()}, 1, (dir / "missing.so").string() + ": no such file"},
        {{"--register", (dir / "libbuilt.so").string()}, 1,
         "no such file (the built library is " + (dir / "module" / "libbuilt.so").string() + ")"},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", "COMX"}, 2, "--port takes COM1 to"},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", "ttyUSB0"}, 2, "or a device path"},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", "/dev/tty\nUSB0"}, 2, "or a device path"},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--baud", "14400"}, 2, "--baud takes one of 1200 2400 4800 9600 19200 38400 57600 115200, not 14400"},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--lan", "10.0.0.5"}, 2, "--lan takes HOST:PORT"},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--lan", "h:70000"}, 2, "--lan takes HOST:PORT"},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", "COM1", "--lan", "h:1"}, 2,
         "--port and --lan exclude each other"},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port"}, 2, "--port needs a value"},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--speed", "1"}, 2, "unknown option --speed"},
        {{"--list-ports", "x"}, 2, "usage: brisola"},
        {{"--register", (dir / "not-a-library.so").string()}, 1, "the library does not load (0x8007007E CO_E_DLLNOTFOUND"},
        {{"--register", "/lib/x86_64-linux-gnu/libm.so.6"}, 1, "not an in-process server"},
        {{"--add-device", "Spare", "Korvel.Fendra.1"}, 1, "not a device name of the service objects"},
        {{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO"}, 1, "no class is registered under that ProgID"},
        {{"--add-device", "KorvelOmbrel_KEN", "CLSID\\" + std::string(kClsid)}, 1, "no class is registered"},
    };
    for (const Case& c : cases) {
        const Shell result = shell(c.args);
        EXPECT_EQ(result.code, c.code) << c.args[0];
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
    // -platform is an option of Qt itself, so it has to be left to the window and not be taken for
    // a command.
    EXPECT_FALSE(is_shell_command("-platform"));

    // The store can still be read but its owner may not write to it. Both commands below need to
    // write, and both have to name the store in the error.
    fs::permissions(machine_store(), fs::perms::owner_read | fs::perms::group_read);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--register", kMarlune},
          std::vector<std::string>{"--add-device", "KorvelHarvin_TZA", "Korvel.Fendra.1"}}) {
        const Shell refused = shell(args);
        EXPECT_EQ(refused.code, 1) << args[0];
        EXPECT_NE(refused.err.find("the machine registry store " + store + " cannot be written"), std::string::npos)
            << refused.err;
    }

    // A store that cannot be read is named with the reason.
    fs::permissions(machine_store(), fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(machine_store()) << "not a registry file\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--add-device", "KorvelHarvin_TZA", "Korvel.Fendra.1", "--port", "COM2"},
          std::vector<std::string>{"--remove-port", "/dev/ttyUSB0"}}) {
        const Shell refused = shell(args);
        EXPECT_EQ(refused.code, 1) << args[0];
        EXPECT_NE(refused.err.find("brisola: the registry store cannot be read: registry file " + store +
                                   ", line 1: the first line is not REGEDIT4"),
                  std::string::npos)
            << refused.err;
    }
}

// A full disk (here a file-size limit) is a store that cannot be written, with the system's reason.
TEST_F(RegistrationTest, AStoreThatCannotBeWrittenIsNamedSo) {
    const std::string store = machine_store().string();
    // --add-device below needs a registered class, or it would fail for that reason before it came
    // to write.
    ASSERT_EQ(shell({"--register", kMarlune}).code, 0);
    const std::string registered_before = reg_text();
    Shell registered, added;
    {
        // The limit lasts until the end of the block, so it is lifted before the checks run and
        // before the next command writes.
        const testing::FileSizeLimit full(1);
        added = shell({"--add-device", "KorvelHarvin_TZA", "Korvel.Fendra.1", "--port", "COM2"});
    }
    EXPECT_EQ(reg_text(), registered_before) << "nothing was written";
    // The class is removed so that the --register under the limit has something to write. The
    // store is recorded anew, because this command has just changed it.
    ASSERT_EQ(shell({"--unregister", kMarlune}).code, 0);
    const std::string before = reg_text();
    {
        const testing::FileSizeLimit full(1);
        registered = shell({"--register", kMarlune});
    }
    EXPECT_EQ(registered.code, 1);
    // --register names the store in words of its own. --add-device also passes on the system's
    // reason, "File too large", which is the text for exceeding a file-size limit.
    EXPECT_NE(registered.err.find("the machine registry store " + store + " cannot be written"), std::string::npos)
        << registered.err;
    EXPECT_EQ(added.code, 1);
    EXPECT_NE(added.err.find("brisola: the registry store cannot be written: cannot write registry file " + store +
                             ": File too large"),
              std::string::npos)
        << added.err;
    EXPECT_EQ(reg_text(), before) << "nothing was written";
}

}  // namespace
}  // namespace korvel::brisola::test
