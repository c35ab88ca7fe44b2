// brisola's command line as a shell runs it, without a desktop: arguments that would break a
// working key or leave the map stale, each with its exit status, its message and the store after it.
#include <stdlib.h>

#include <functional>
#include <memory>
#include <set>

#include "automation/tests/bus/child_process.h"
#include "brisola_fixture.h"

namespace korvel::brisola::test {
namespace {

using automation::test::ChildProcess;

constexpr char kMarlune[] = KORVEL_MARLUNE_LIBRARY;
constexpr char kKestova[] = KORVEL_KESTOVA_LIBRARY;
// In this key a value's name is the device path and its data is the COM name, such as COM3 without
// a colon.
constexpr char kSerialMap[] = "HARDWARE\\DEVICEMAP\\SERIALCOMM";

// Starts the real brisola executable as a child process, then reads the registry store from the
// test process to see what the run left there. What a run prints and what it stores are thus
// checked separately.
class ArgumentsTest : public BrisolaTest {
protected:
    // No desktop: the fixture's offscreen platform is for its own windows.
    void SetUp() override {
        // The base set-up comes first because it calls test_app(), which sets QT_QPA_PLATFORM
        // again on every call; unsetting the variable earlier would have no effect.
        BrisolaTest::SetUp();
        ::unsetenv("QT_QPA_PLATFORM");
    }
    void TearDown() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        BrisolaTest::TearDown();
    }
    // Runs brisola; standard output and error together.
    int run(const std::vector<std::string>& args, std::string& said) const {
        // The output is read after wait(), when the program has ended. Standard error is appended
        // to standard output, so the text does not show which stream a message came from or how
        // the two interleaved.
        ChildProcess program(BRISOLA_EXE, args, dir.string());
        const int code = program.wait();
        said = program.out() + program.err();
        return code;
    }
    // The RS-232 Port value of a device key, which ends in a colon, as in "COM3:". A missing value
    // reads as "-", so a comparison fails with a readable text instead of an empty optional.
    static std::string port_of(std::string_view device) {
        return reg::read_string(Root::LocalMachine, key_of(device), "RS-232 Port").value_or("-");
    }
    // The COM name the map gives a device path, without the colon that port_of returns;
    // comparisons between the two add it. "-" means that the map has no entry for the path.
    static std::string map_of(const std::string& device) {
        return reg::read_string(Root::LocalMachine, kSerialMap, device).value_or("-");
    }
};

// The cases form one story on a single store: later ones rely on the keys and map entries that
// earlier ones left, so they cannot be reordered or taken out singly without checking what
// follows.
TEST_F(ArgumentsTest, RefusesWhatWouldBreakAKeyAndMendsTheMap) {
    const fs::path dev = dir / "dev";
    fs::create_directories(dev);
    // Empty ordinary files stand in for the adapters. ttyUSB9 is deliberately not among them,
    // because a case below needs a path that does not exist.
    for (const char* device : {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyUSB3"}) std::ofstream(dev / device) << "";
    const std::string usb0 = (dev / "ttyUSB0").string(), usb1 = (dev / "ttyUSB1").string(),
                      usb2 = (dev / "ttyUSB2").string(), usb3 = (dev / "ttyUSB3").string();
    std::string said;
    ASSERT_EQ(run({"--register", kMarlune}, said), 0) << said;
    ASSERT_EQ(run({"--register", kKestova}, said), 0) << said;
    ASSERT_EQ(run({"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", usb0}, said), 0) << said;
    // The number is read back rather than assumed, and the expected texts below are built from it.
    // It must therefore be read before the table is initialised.
    const std::string com = map_of(usb0);
    ASSERT_EQ(port_of(name::kHarvinBulgaria), com + ":");
    // A map entry that no device key of this test uses, so that --remove-port can succeed on it;
    // the case after that removal finds it gone and fails.
    ASSERT_TRUE(reg::write_string(Root::LocalMachine, kSerialMap, "/dev/ttyGone", "COM77"));
    // An entry that no reader takes for a COM number (not COM10, as Delphi's hexadecimal would have it).
    ASSERT_TRUE(reg::write_string(Root::LocalMachine, kSerialMap, usb3, "COM$A"));

    // One run each: the arguments, the exit code, a piece of text the output must contain, and an
    // optional check of the store. A nullptr check becomes an empty std::function, which the loop
    // skips. In the COM200 case the device number is one less than the COM number, hence ttyS199,
    // and its absence brings a note but still exit code 0.
    const struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
        std::function<void()> then;
    } cases[] = {
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", (dev / "ttyUSB9").string()},
         2,
         (dev / "ttyUSB9").string() + ": no such device, nothing changed (brisola --list-ports shows",
         nullptr},
        {{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--lan", "10.0.0.5:9100"},
         2,
         "KorvelOmbrel_KEN Kestova.KENOmbrelSO: its service object takes no LAN connection",
         nullptr},
        // A ProgID whose class serves other device names.
        {{"--add-device", "KorvelHarvinKL_BGR", "Kestova.KENOmbrelSO"},
         1,
         "KorvelHarvinKL_BGR Kestova.KENOmbrelSO: the class of Kestova.KENOmbrelSO does not serve KorvelHarvinKL_BGR, "
         "whose service object is registered as Korvel.Fendra.1 or Korvel.Fendra (libmarlune.so)",
         nullptr},
        {{"--add-device", "KorvelOmbrel_KEN", "Korvel.Fendra"},
         1,
         "whose service object is registered as Kestova.KENOmbrelSO (libkestova.so)",
         nullptr},
        {{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO"}, 0, "device KorvelOmbrel_KEN served by", nullptr},
        {{"--add-device", "KorvelHarvin_TZA", "Korvel.Fendra.1", "--port", usb3},
         1,
         "the HARDWARE\\DEVICEMAP\\SERIALCOMM entry " + usb3 + " is \"COM$A\": COM$A is not a COM name (COM1 to COM255); "
         "remove it (brisola --remove-port " + usb3 + ")",
         nullptr},
        {{"--add-device", "KorvelHarvin_TZA", "Korvel.Fendra.1", "--port", "COM200"},
         0,
         "brisola: note: COM200 opens /dev/ttyS199, which does not exist now",
         [] { EXPECT_EQ(port_of(name::kHarvinTanzania), "COM200:"); }},
        // The Bulgarian printer's adapter came back as ttyUSB1: its number follows it.
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", usb1},
         0,
         "on " + com + " (now mapped to " + usb1 + ", in place of " + usb0 + ")",
         [&] {
             // The key's value stays the same; what moves is the map entry, from usb0 to usb1.
             // Checking that usb0 has no entry makes sure the number was not simply mapped twice.
             EXPECT_EQ(port_of(name::kHarvinBulgaria), com + ":");
             EXPECT_EQ(map_of(usb1), com);
             EXPECT_EQ(map_of(usb0), "-");
         }},
        // A number that another key is on stays where it is; the moved key gets a new one.
        {{"--add-device", "KorvelHarvin_ZWE", "Korvel.Fendra.1", "--port", com}, 0, "on " + com, nullptr},
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--port", usb2},
         0,
         "(now mapped to " + usb2 + ")",
         [&] {
             // By now the KorvelHarvin_ZWE key is on the same number. Moving the entry to usb2
             // would take that key along to the wrong adapter, so usb1 must keep it and the
             // Bulgarian key must show a different one.
             EXPECT_EQ(map_of(usb1), com);
             EXPECT_EQ(port_of(name::kHarvinBulgaria), map_of(usb2) + ":");
             EXPECT_NE(map_of(usb2), com);
         }},
        {{"--remove-port", usb1},
         1,
         "SERIALCOMM entry " + usb1 + " is " + com + ", the port of KorvelHarvin_ZWE: give that key another port first",
         nullptr},
        {{"--remove-port", "/dev/ttyGone"},
         0,
         "removed the HARDWARE\\DEVICEMAP\\SERIALCOMM entry /dev/ttyGone (COM77)",
         [] { EXPECT_EQ(map_of("/dev/ttyGone"), "-"); }},
        {{"--remove-port", "/dev/ttyGone"}, 1, "brisola: no HARDWARE\\DEVICEMAP\\SERIALCOMM entry /dev/ttyGone", nullptr},
        {{"--bogus"}, 2, "brisola: unknown argument --bogus\nusage: brisola", nullptr},
        {{"-platform", "offscreen"}, 2, "brisola: unknown argument -platform\nusage: brisola", nullptr},
        {{"--help"}, 0, "brisola --remove-port DEVICE", nullptr},
    };
    for (const Case& c : cases) {
        // The snapshot is taken anew for each case, because successful cases change the store on
        // the way.
        const std::string before = file_text(machine_store());
        const int code = run(c.args, said);
        EXPECT_EQ(code, c.code) << c.args[0] << " " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // Refused runs must leave the store file identical byte for byte. Successful ones are not
        // held to a change, since --help exits with 0 too.
        if (c.code != 0) {
            EXPECT_EQ(file_text(machine_store()), before) << "a refusal changed the store: " << said;
        }
        // These checks use EXPECT, so the loop goes on after a failure; as the cases build on each
        // other, the first failure reported is the one to look at.
        if (c.then) c.then();
    }
}

// A till without a desktop sets what the window sets: the journal download of the Kenya device,
// passwords and receipt messages; what the window would not store is refused, and nothing changes.
TEST_F(ArgumentsTest, SetsTheValuesOfTheWindow) {
    std::string said;
    ASSERT_EQ(run({"--register", kMarlune}, said), 0) << said;
    ASSERT_EQ(run({"--register", kKestova}, said), 0) << said;
    // Message texts are read from the RecMsgs subkey of this key, the other values from the key
    // itself.
    const std::string kenya = key_of(name::kOmbrelKenya);
    const fs::path folder = dir / "journals" / "kenya";
    // The folder has spaces around it and neither of its two levels exists yet, so one run covers
    // both the trimming and the making of nested folders.
    ASSERT_EQ(run({"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--internal-zreport", "on",
                   "--zreports-folder", " " + folder.string() + " ", "--password", "2", "1234", "--message", "Cash",
                   "Paid in cash", "--port", "COM3"},
                  said),
              0)
        << said;
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, kenya, "internalZReport"), 1u);
    EXPECT_EQ(reg::read_string(Root::LocalMachine, kenya, "ZReportsFolder"), folder.string()) << "trimmed";
    EXPECT_TRUE(fs::is_directory(folder)) << "made as the window makes it";
    EXPECT_EQ(reg::read_string(Root::LocalMachine, kenya, "Operator 2"), "1234");
    // No argument here gives operator 1 a password, so 4719 shows that setting operator 2 left the
    // other value in place.
    EXPECT_EQ(reg::read_string(Root::LocalMachine, kenya, "Operator 1"), "4719") << "the others keep theirs";
    EXPECT_EQ(reg::read_string(Root::LocalMachine, kenya + "\\RecMsgs", "Cash"), "Paid in cash");
    EXPECT_EQ(port_of(name::kOmbrelKenya), "COM3:");

    // A second run on the existing key, without --port or --zreports-folder: options left out must
    // not reset what is stored. The message is 1200 characters long to go past the limit of 1000.
    ASSERT_EQ(run({"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--internal-zreport", "off", "--message",
                   "Change", std::string(1200, 'x')},
                  said),
              0)
        << said;
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, kenya, "internalZReport"), 0u);
    EXPECT_EQ(reg::read_string(Root::LocalMachine, kenya + "\\RecMsgs", "Change"), std::string(1000, 'x'))
        << "the first 1000 characters, as the window stores them";
    EXPECT_EQ(reg::read_string(Root::LocalMachine, kenya, "ZReportsFolder"), folder.string()) << "kept";

    // An absolute path that exists but is an ordinary file. It passes the check for an absolute
    // folder and fails later, when the folder is needed, so its case expects exit code 1 while the
    // wrongly used arguments expect 2.
    const std::string file = (dir / "file").string();
    std::ofstream(file) << "not a folder";
    const struct {
        std::vector<std::string> args;
        int code;
        std::string says;
    } refused[] = {
        {{"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1", "--internal-zreport", "on"}, 2,
         "values of KorvelOmbrel_KEN only"},
        {{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--zreports-folder", "journals"}, 2,
         "--zreports-folder takes an absolute folder"},
        {{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--zreports-folder", file}, 1,
         "the journal folder " + file + " cannot be made or is no folder"},
        {{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--internal-zreport", "1"}, 2,
         "--internal-zreport takes on or off"},
        {{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--password", "17", "x"}, 2,
         "--password takes an operator number from 1 to 16"},
        {{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--password", "1"}, 2, "--password needs two values"},
        {{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--message", "Tip", "x"}, 2,
         "--message takes one of the window's message types"},
    };
    // Nothing in this table may succeed, so the store is compared after every run, without the
    // test of the exit code that the first table needs.
    for (const auto& c : refused) {
        const std::string before = file_text(machine_store());
        EXPECT_EQ(run(c.args, said), c.code) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(file_text(machine_store()), before) << said;
    }
}

// Configurators run at once on one store (an installation script for several printers): each
// device ends with a COM number of its own, and the map gives each number to its device alone.
TEST_F(ArgumentsTest, RunsAtOnceNeverShareANumber) {
    std::string said;
    ASSERT_EQ(run({"--register", kMarlune}, said), 0) << said;
    ASSERT_EQ(run({"--register", kKestova}, said), 0) << said;
    const fs::path dev = dir / "dev";
    fs::create_directories(dev);
    // Three of the four devices share a ProgID, so the runs compete both within one service object
    // and across two.
    const std::pair<std::string_view, const char*> devices[] = {
        {name::kHarvinBulgaria, "Korvel.Fendra.1"},
        {name::kHarvinTanzania, "Korvel.Fendra.1"},
        {name::kHarvinZimbabwe, "Korvel.Fendra.1"},
        {name::kOmbrelKenya, "Kestova.KENOmbrelSO"},
    };
    // A clash depends on timing, so the race is repeated. The device keys stay from round to round
    // while the map is emptied and the paths are new, so later rounds also start with keys whose
    // old port has lost its map entry.
    for (int round = 0; round < 20; ++round) {
        // The deletion is tried in every round; its failure is accepted in the first alone, where
        // the map may not exist yet. Later the previous round must have written one.
        ASSERT_TRUE(reg::delete_key(Root::LocalMachine, kSerialMap) || round == 0);
        std::vector<std::unique_ptr<ChildProcess>> runs;
        std::vector<std::string> paths;
        for (const auto& [device, prog_id] : devices) {
            // The size is taken before the path is added, so the four devices of round 2 get
            // ttyUSB20 to ttyUSB23. With fewer than ten devices, no path comes back in another
            // round.
            paths.push_back((dev / ("ttyUSB" + std::to_string(round * 10 + paths.size()))).string());
            std::ofstream(paths.back()) << "";
            // All four programs are created before the first wait below; waiting inside this loop
            // would run them one after another and test nothing. The index in runs, paths and
            // devices is the same for one device.
            runs.push_back(std::make_unique<ChildProcess>(
                BRISOLA_EXE, std::vector<std::string>{"--add-device", std::string(device), prog_id, "--port", paths.back()},
                dir.string()));
        }
        std::set<std::string> ports;
        for (size_t i = 0; i < runs.size(); ++i) {
            ASSERT_EQ(runs[i]->wait(), 0) << runs[i]->err();
            // Read as soon as this run has ended, while later ones may still be working: the
            // number a finished run stored must already be final.
            const std::string port = port_of(devices[i].first);
            EXPECT_EQ(port, map_of(paths[i]) + ":") << "round " << round << ": " << devices[i].first;
            ports.insert(port);
        }
        // The set drops duplicates, so two devices on one number would leave fewer than four
        // entries.
        EXPECT_EQ(ports.size(), std::size(devices)) << "round " << round << ": two devices on one number";
        // The count also catches entries that should not be there, which the comparison of single
        // devices would miss.
        EXPECT_EQ(reg::value_names(Root::LocalMachine, kSerialMap).size(), std::size(devices)) << "round " << round;
    }
}

// The journal download is never turned on without a folder for the journals (every Z report would
// fail), and the line says what the key holds of it.
TEST_F(ArgumentsTest, TheJournalDownloadNeedsAFolderAndItsLineSaysWhatItHolds) {
    std::string said;
    ASSERT_EQ(run({"--register", kKestova}, said), 0) << said;
    const std::string kenya = key_of(name::kOmbrelKenya);
    const std::vector<std::string> add{"--add-device", "KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "--port", "COM3"};
    // Works on a copy, so the basic command stays as it is for the next call.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = add;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    ASSERT_EQ(run(add, said), 0) << said;
    // The expected text includes the line end directly after "off": a key without a folder must
    // not have one mentioned.
    EXPECT_NE(said.find("device KorvelOmbrel_KEN served by Kestova.KENOmbrelSO on COM3; journal download before "
                        "each Z report off\n"),
              std::string::npos)
        << said;

    // Taken after the key was created, so the refusal below is measured against an existing device
    // and not an empty store.
    const std::string before = file_text(machine_store());
    EXPECT_EQ(run(with({"--internal-zreport", "on"}), said), 2) << said;
    EXPECT_NE(said.find("--internal-zreport on needs a folder for the journals, and the key names none: give "
                        "--zreports-folder FOLDER (absolute) with it; nothing changed"),
              std::string::npos)
        << said;
    EXPECT_EQ(file_text(machine_store()), before);

    const std::string folder = (dir / "journals").string();
    ASSERT_EQ(run(with({"--internal-zreport", "on", "--zreports-folder", folder}), said), 0) << said;
    EXPECT_NE(said.find("on COM3; journal download before each Z report on, into " + folder + "\n"), std::string::npos)
        << said;
    // Turning the download off keeps the folder in the key, and the line shows it in brackets; the
    // last run depends on that.
    ASSERT_EQ(run(with({"--internal-zreport", "off"}), said), 0) << said;
    EXPECT_NE(said.find("journal download before each Z report off (folder " + folder + ")"), std::string::npos)
        << said;
    // The same arguments were refused with 2 above. What differs now is the stored folder, so the
    // check must look at the key as well as the command line.
    ASSERT_EQ(run(with({"--internal-zreport", "on"}), said), 0) << "the key names its folder: " << said;
    EXPECT_EQ(reg::read_dword(Root::LocalMachine, kenya, "internalZReport"), 1u);
}

}  // namespace
}  // namespace korvel::brisola::test
