// The command line of the server program: usage, version, unknown arguments, and what the
// registration switches say they did or why they refused.
#include <sys/stat.h>

#include <fstream>

#include "platform/rtl/version.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

using CommandLine = SorvikWorld;

// Text without a line break comes back whole, since find then gives npos and substr takes
// everything.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// Built from the same build_version data at run time, so the expected text needs no edit when the
// version changes.
std::string version() {
    const rtl::Version v = rtl::build_version();
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.release) + "." +
           std::to_string(v.build);
}

TEST_F(CommandLine, EachSwitchAnswersWithItsExitCodeAndFirstLine) {
    const std::string user_store = (dir / "registry" / "HKCU.reg").string();
    const std::string machine_store = (dir / "registry" / "HKLM.reg").string();
    const std::string user_service = (dir / "data" / "dbus-1" / "services" / "com.korvel.Sorvik.service").string();
    const std::string machine_service =
        (dir / "machine-data" / "dbus-1" / "services" / "com.korvel.Sorvik.service").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        bool on_stderr;
        std::string starts;              // the first line starts so
        std::vector<std::string> names;  // and names these
    };
    // The rows run in order on the same folder, so each removal finds the registration that a row
    // before it wrote. They also fix the parsing rules: switches work with a dash or a slash and
    // in any letter case, help wins over an unknown argument after it, and --version wins over a
    // -RegServer before it.
    const Case cases[] = {
        {{"--help"}, 0, false, "Usage: sorvik [SWITCH]", {}},
        {{"-h"}, 0, false, "Usage: sorvik [SWITCH]", {}},
        {{"/?", "--bogus"}, 0, false, "Usage: sorvik [SWITCH]", {}},
        {{"--version"}, 0, false, "sorvik " + version(), {}},
        {{"--bogus"}, 2, true, "sorvik: unknown argument --bogus", {}},
        {{"-Embedding", "COM1"}, 2, true, "sorvik: unknown argument COM1", {}},
        {{"-RegServer", "--version"}, 0, false, "sorvik " + version(), {}},
        {{"-RegServerPerUser"}, 0, false, "sorvik: registered ", {"for the current user in " + user_store, user_service}},
        {{"/unregserverperuser"}, 0, false, "sorvik: removed the registration of ",
         {"for the current user from " + user_store, user_service}},
        {{"-RegServer"}, 0, false, "sorvik: registered ", {"for every user of the machine in " + machine_store, machine_service}},
        {{"-UnRegServer"}, 0, false, "sorvik: removed the registration of ", {machine_store, machine_service}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        ChildProcess child(kSorvik, c.args, dir.string());
        ASSERT_EQ(child.wait(), c.code);
        // Refusals are expected on standard error and everything else on standard output, so an
        // answer on the wrong stream leaves this line empty and fails the row.
        const std::string line = first_line(c.on_stderr ? child.err() : child.out());
        EXPECT_EQ(line.substr(0, c.starts.size()), c.starts) << line;
        for (const std::string& name : c.names) EXPECT_NE(line.find(name), std::string::npos) << line;
        // Exit code 2 stands for an unknown argument here. The leading line break in the searched
        // text makes sure the switch is found at the start of a later line, as in the usage list,
        // and not in the error message itself.
        if (c.code == 2) {
            EXPECT_NE(child.err().find("\n  -RegServerPerUser "), std::string::npos) << "the usage follows";
        }
    }
}

TEST_F(CommandLine, UsageNamesTheEnvironment) {
    ChildProcess child(kSorvik, {"--help"}, dir.string());
    ASSERT_EQ(child.wait(), 0);
    for (const char* variable : {"DBUS_SESSION_BUS_ADDRESS", "KORVEL_COM_BUS", "KORVEL_REGISTRY_DIR", "XDG_DATA_HOME",
                                 "XDG_DATA_DIRS", "DISPLAY"})
        EXPECT_NE(child.out().find(variable), std::string::npos) << variable;
}

// A machine registration that may not write one of its files names it and writes nothing.
TEST_F(CommandLine, RefusedMachineRegistrationNamesTheFileAndWritesNothing) {
    const fs::path store = dir / "registry" / "HKLM.reg";
    const fs::path not_a_folder = dir / "plain-file";
    // An empty regular file: no folder can be made beneath it, which is what the second case
    // relies on.
    std::ofstream(not_a_folder) << "";
    struct Case {
        const char* what;
        std::string named;
    };
    const Case cases[] = {
        {"a store without write permission", store.string()},
        {"a service folder that cannot be made", (not_a_folder / "dbus-1" / "services/").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The named path tells the two cases apart: the store itself is made read-only, or else
        // the service folder is made impossible.
        if (c.named == store.string()) {
            std::ofstream(store) << "REGEDIT4\n";
            ::chmod(store.c_str(), 0444);
        } else {
            // The read-only store of the first case has to go, or it could be the reason for the
            // refusal again. The variable is set in this process, and the child inherits it
            // through environ.
            fs::remove(store);
            ::setenv("XDG_DATA_DIRS", not_a_folder.c_str(), 1);
        }
        ChildProcess child(kSorvik, {"-RegServer"}, dir.string());
        ASSERT_EQ(child.wait(), 1);
        // rfind with position 0 matches only at the very start, so this is a prefix test.
        EXPECT_EQ(first_line(child.err()).rfind("sorvik: registering failed: ", 0), 0u) << child.err();
        // The path must stand directly before these words; for the folder case that includes its
        // closing slash.
        EXPECT_NE(child.err().find(c.named + " cannot be written"), std::string::npos) << child.err();
        // Both halves are checked in both cases: a refused service folder must not leave the
        // registry key behind, and a refused store must not leave the service file.
        EXPECT_FALSE(reg::key_exists(reg::Root::LocalMachine, "Software\\Classes\\Sorvik.CS_BGR_Harvin_KL"));
        EXPECT_FALSE(fs::exists(dir / "machine-data" / "dbus-1" / "services" / "com.korvel.Sorvik.service"));
    }
}

}  // namespace
}  // namespace korvel::automation::test
