/*
 * Checks the registry calls against the store files behind them, from both ends: a test writes
 * through the calls and compares the file, or plants a file and reads it through the calls. LM is
 * kept in HKLM.reg and CU in HKCU.reg, while CR shows the Software\Classes keys of both and sends
 * its writes to the user's. A new folder for each test means that a store exists only once the
 * test has made it. Further tests bring in a second process, withdrawn write rights and a
 * parameterised set of malformed stores.
 */
#include "platform/registry/registry.h"

#include <sys/stat.h>
#include <cerrno>

#include <gmock/gmock.h>

#include "platform/registry/key_tree.h"
#include "platform/registry/regedit_text.h"
#include "platform/registry/store_file.h"
#include "platform/registry/store_locations.h"
#include "registry_fixture.h"
#include "two_writers.h"

namespace korvel::reg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

constexpr auto LM = Root::LocalMachine;
constexpr auto CU = Root::CurrentUser;
constexpr auto CR = Root::ClassesRoot;

Value binary(std::vector<uint8_t> bytes) {
    Value v;
    v.type = ValueType::Binary;
    v.binary = std::move(bytes);
    return v;
}

using Registry = RegistryDirTest;

TEST_F(Registry, EveryTypeRoundTripsThroughTheFile) {
    // The leading backslash is deliberate: the calls and find_key must both accept it.
    const std::string key = "\\Software\\KORVEL\\Types";
    // The entries sit where text is easily lost: the unnamed default value, quotes and backslashes
    // in data and in names, line breaks and a control byte, UTF-8, empty data of both kinds, and
    // both ends of the 32-bit range.
    const std::vector<std::pair<std::string, Value>> values = {
        {"", Value{ValueType::String, "default", 0, {}}},
        {"Path", Value{ValueType::String, "C:\\Dir \"quoted\" \\\\server\\", 0, {}}},
        {"Lines", Value{ValueType::String, std::string("a\r\nb\tc\x01", 7), 0, {}}},
        {"Cyrillic", Value{ValueType::String, "Принтер", 0, {}}},
        {"Empty", Value{ValueType::String, "", 0, {}}},
        {"Zero", Value{ValueType::DWord, {}, 0, {}}},
        {"Ten", Value{ValueType::DWord, {}, 10, {}}},
        {"Max", Value{ValueType::DWord, {}, 0xFFFFFFFFu, {}}},
        {"NoBytes", binary({})},
        {"Bytes", binary({0x00, 0x01, 0x7F, 0xFF})},
        {"Name \"with\" \\ quotes", Value{ValueType::String, "x", 0, {}}},
    };
    for (const auto& [name, v] : values) ASSERT_TRUE(write_value(LM, key, name, v)) << name;

    // Through the API and through a fresh parse of the file's text.
    const auto tree = parse_regedit(read_file("HKLM.reg"), "HKLM.reg", "HKEY_LOCAL_MACHINE");
    // Looking in a separately parsed tree shows that the values are in the file's text itself, not
    // just in something the process remembers.
    const KeyNode* node = find_key(*tree, key);
    ASSERT_NE(node, nullptr);
    for (const auto& [name, v] : values) {
        const auto read = read_value(LM, key, name);
        ASSERT_TRUE(read) << name;
        EXPECT_TRUE(same_value(*read, v)) << name;
        ASSERT_NE(node->value(name), nullptr) << name;
        EXPECT_TRUE(same_value(*node->value(name), v)) << name;
    }
    EXPECT_EQ(read_string(LM, key, "Path"), "C:\\Dir \"quoted\" \\\\server\\");
    EXPECT_EQ(read_dword(LM, key, "Ten"), 10u);
    EXPECT_EQ(read_dword(LM, key, "Path"), std::nullopt);   // wrong type
    EXPECT_EQ(read_string(LM, key, "Missing"), std::nullopt);
}

TEST_F(Registry, FileIsRegedit4Text) {
    ASSERT_TRUE(write_string(CU, "Software\\KORVEL", "", "d"));
    ASSERT_TRUE(write_string(CU, "Software\\KORVEL", "Path", "C:\\x \"y\""));
    ASSERT_TRUE(write_dword(CU, "Software\\KORVEL", "Count", 10));
    ASSERT_TRUE(write_value(CU, "Software\\KORVEL\\Sub", "Blob", binary({1, 2, 0xAB})));
    // Path was written before Count, yet the file lists Count first, so the expected order is by
    // name and not by time of writing. Software gets a section of its own although only keys below
    // it were written. A dword takes eight hex digits, so 10 becomes 0000000a.
    EXPECT_EQ(read_file("HKCU.reg"),
              "REGEDIT4\n\n"
              "[HKEY_CURRENT_USER\\Software]\n\n"
              "[HKEY_CURRENT_USER\\Software\\KORVEL]\n"
              "@=\"d\"\n"
              "\"Count\"=dword:0000000a\n"
              "\"Path\"=\"C:\\\\x \\\"y\\\"\"\n\n"
              "[HKEY_CURRENT_USER\\Software\\KORVEL\\Sub]\n"
              "\"Blob\"=hex:01,02,ab\n\n");
}

TEST_F(Registry, ReadsHandWrittenForms) {
    // These forms differ from what the store writes itself: a byte order mark, CRLF line ends, a
    // root name in lower case, hex data continued after a backslash, a one-digit DWORD, spaces
    // around the equals sign, and a second section for the same key.
    write_file("HKLM.reg",
               "\xEF\xBB\xBFREGEDIT4\r\n\r\n"
               "[hkey_local_machine\\Software\\A]\r\n"
               "\"Blob\"=hex:01,02,\\\r\n"
               "  03,04\r\n"
               "\"Short\"=DWORD:a\r\n"
               "\"Spaced\" = \"v\"  \r\n"
               "[HKEY_LOCAL_MACHINE\\Software\\A]\r\n"
               "\"Again\"=\"merged\"\r\n");
    // The bytes 01,02 and 03,04 stand on two lines and must join into one value of four bytes.
    EXPECT_EQ(read_value(LM, "Software\\A", "Blob")->binary, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(read_dword(LM, "Software\\A", "Short"), 10u);
    EXPECT_EQ(read_string(LM, "Software\\A", "Spaced"), "v");
    EXPECT_EQ(read_string(LM, "Software\\A", "Again"), "merged");
}

TEST_F(Registry, NamesIgnoreCaseAndKeepTheFirstSpelling) {
    ASSERT_TRUE(write_dword(CU, "Software\\KORVEL\\Printer", "Port", 7));
    EXPECT_EQ(read_dword(CU, "\\software\\korvel\\PRINTER", "PORT"), 7u);
    // Only the case differs from the first write, so this must change the existing value; a second
    // value beside it would show up in value_names below.
    ASSERT_TRUE(write_dword(CU, "SOFTWARE\\korvel\\printer", "port", 8));
    EXPECT_EQ(read_dword(CU, "Software\\KORVEL\\Printer", "Port"), 8u);
    EXPECT_THAT(subkeys(CU, "software"), ElementsAre("KORVEL"));
    EXPECT_THAT(value_names(CU, "software\\korvel\\printer"), ElementsAre("Port"));
    // Doubled and trailing backslashes in a path add no empty key names.
    EXPECT_TRUE(key_exists(CU, "SOFTWARE\\\\Korvel\\"));
    EXPECT_TRUE(delete_value(CU, "software\\KORVEL\\printer", "PORT"));
    EXPECT_FALSE(read_value(CU, "Software\\KORVEL\\Printer", "Port"));
}

TEST_F(Registry, ClassesRootMergesUserOverMachine) {
    ASSERT_TRUE(write_string(LM, "Software\\Classes\\Shared", "", "machine"));
    ASSERT_TRUE(write_string(LM, "Software\\Classes\\Shared", "OnlyMachine", "m"));
    ASSERT_TRUE(create_key(LM, "Software\\Classes\\MachineOnly"));
    // The lower-case spelling is there to tell the two copies apart in the subkeys list below.
    ASSERT_TRUE(write_string(CU, "Software\\Classes\\shared", "", "user"));
    ASSERT_TRUE(create_key(CU, "Software\\Classes\\UserOnly"));

    EXPECT_EQ(read_string(CR, "Shared", ""), "user");
    // The user's key has no such value, so the lookup goes on to the machine's key instead of
    // stopping at the first key found.
    EXPECT_EQ(read_string(CR, "\\SHARED", "OnlyMachine"), "m");
    EXPECT_TRUE(key_exists(CR, "MachineOnly"));
    // The user's spelling stands for the merged key. The order ignores case: compared by bytes,
    // "shared" would come after "UserOnly".
    EXPECT_THAT(subkeys(CR, ""), ElementsAre("MachineOnly", "shared", "UserOnly"));
    EXPECT_THAT(value_names(CR, "Shared"), UnorderedElementsAre("", "OnlyMachine"));

    // Writes land in the user's classes.
    ASSERT_TRUE(write_string(CR, "CLSID\\{X}", "", "new"));
    EXPECT_EQ(read_string(CU, "Software\\Classes\\CLSID\\{X}", ""), "new");
    EXPECT_FALSE(key_exists(LM, "Software\\Classes\\CLSID"));
    // Inside a transaction on CR, paths are still relative to the classes: "T" ends up as
    // Software\Classes\T in the user's file.
    ASSERT_TRUE(transact(CR, [](Hive& h) { return h.write_value("T", "v", Value{ValueType::DWord, {}, 1, {}}); }));
    EXPECT_EQ(read_dword(CU, "Software\\Classes\\T", "v"), 1u);

    // Deleting a merged key removes it from both files.
    EXPECT_TRUE(delete_key(CR, "Shared"));
    EXPECT_FALSE(key_exists(CR, "Shared"));
    EXPECT_FALSE(key_exists(LM, "Software\\Classes\\Shared"));
    EXPECT_FALSE(key_exists(CU, "Software\\Classes\\Shared"));
}

TEST_F(Registry, DeleteKeyTakesItsSubtree) {
    ASSERT_TRUE(write_dword(LM, "A\\B\\C", "v", 1));
    ASSERT_TRUE(write_dword(LM, "A\\B", "w", 2));
    ASSERT_TRUE(write_dword(LM, "A\\Keep", "x", 3));
    EXPECT_TRUE(delete_key(LM, "a\\b"));
    EXPECT_FALSE(key_exists(LM, "A\\B"));
    EXPECT_FALSE(key_exists(LM, "A\\B\\C"));
    EXPECT_THAT(subkeys(LM, "A"), ElementsAre("Keep"));
    EXPECT_FALSE(delete_key(LM, "A\\B"));   // already gone
    EXPECT_FALSE(delete_key(LM, "\\"));     // the root stays
    EXPECT_FALSE(delete_value(LM, "A\\Keep", "missing"));
    // The search text has no closing bracket, so it would also find a section left over for A\B\C.
    EXPECT_EQ(read_file("HKLM.reg").find("[HKEY_LOCAL_MACHINE\\A\\B"), std::string::npos);
}

TEST_F(Registry, CreateKeyKeepsAnUnchangedFileAsItIs) {
    ASSERT_TRUE(create_key(CU, "Software\\K"));
    struct stat before {};
    ASSERT_EQ(stat(path("HKCU.reg").c_str(), &before), 0);
    EXPECT_TRUE(create_key(CU, "software\\k"));
    EXPECT_TRUE(transact(CU, [](Hive& h) { return h.create_key("Software\\K"); }));
    struct stat after {};
    ASSERT_EQ(stat(path("HKCU.reg").c_str(), &after), 0);
    // A rewrite puts a new file in the old one's place and so changes the inode. The same inode
    // shows that neither call rewrote the store, though the first spelled the key in another case.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(Registry, TransactionAppliesAllOrNothing) {
    ASSERT_TRUE(transact(LM, [](Hive& h) {
        h.write_value("K\\A", "a", Value{ValueType::String, "1", 0, {}});
        h.write_value("K\\B", "b", Value{ValueType::String, "2", 0, {}});
        // Reads through the Hive see the transaction's own writes before they are stored, and
        // ignore case as the plain calls do. The result is what decides: true stores the changes,
        // false drops them.
        return h.read_value("k\\a", "A").has_value() && h.key_exists("K\\B");
    }));
    EXPECT_EQ(read_string(LM, "K\\B", "b"), "2");
    const std::string before = read_file("HKLM.reg");
    EXPECT_FALSE(transact(LM, [](Hive& h) {
        // The deletion is made only in the Hive, so returning false leaves the file byte for byte
        // as it was.
        h.delete_key("K");
        EXPECT_TRUE(key_exists(LM, "K\\A"));   // reads inside see the file as it was
        return false;
    }));
    EXPECT_EQ(read_file("HKLM.reg"), before);
    EXPECT_TRUE(key_exists(LM, "K\\A"));
}

TEST_F(Registry, MachineFileWithoutWriteRightRefusesWrites) {
    ASSERT_TRUE(write_dword(LM, "Software\\KORVEL", "Model", 3));
    // Replacing a file by rename needs rights on the folder, not on the file, and the folder is
    // still writable here. The refusals below therefore depend on the store heeding the file's own
    // mode.
    ASSERT_EQ(chmod(path("HKLM.reg").c_str(), 0444), 0);
    const std::string before = read_file("HKLM.reg");

    EXPECT_FALSE(writable(LM));
    EXPECT_FALSE(write_dword(LM, "Software\\KORVEL", "Model", 4));
    EXPECT_FALSE(create_key(LM, "Software\\Other"));
    EXPECT_FALSE(delete_key(LM, "Software\\KORVEL"));
    EXPECT_EQ(read_dword(LM, "Software\\KORVEL", "Model"), 3u);
    EXPECT_EQ(read_file("HKLM.reg"), before);
    EXPECT_TRUE(create_key(LM, "Software\\KORVEL"));   // opening an existing key still works

    EXPECT_TRUE(writable(CU));
    // CR counts as writable because its writes go to the user's file, whatever the machine's file
    // allows.
    EXPECT_TRUE(writable(CR));
    EXPECT_TRUE(write_dword(CU, "Software\\KORVEL", "Model", 4));
}

TEST_F(Registry, ClassesRootDeleteFailsWhileTheMachineCopyStays) {
    ASSERT_TRUE(create_key(LM, "Software\\Classes\\Prog.Id"));
    ASSERT_TRUE(create_key(CU, "Software\\Classes\\Prog.Id"));
    ASSERT_EQ(chmod(path("HKLM.reg").c_str(), 0444), 0);
    // False here does not mean that nothing happened: the user's copy is gone, but the machine's
    // copy could not be removed, so the merged key still exists.
    EXPECT_FALSE(delete_key(CR, "Prog.Id"));
    EXPECT_TRUE(key_exists(CR, "Prog.Id"));
    EXPECT_FALSE(key_exists(CU, "Software\\Classes\\Prog.Id"));
}

TEST_F(Registry, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWrites = 200;
    // Each write_dword call is a change of the whole store on its own, so the two processes
    // interleave up to 200 times each. Without a lock held from reading to replacing the file, one
    // would put back a store that lacks the other's latest value.
    auto write_all = [](const char* prefix) {
        for (int i = 0; i < kWrites; ++i)
            if (!write_dword(LM, "Software\\Shared", prefix + std::to_string(i), static_cast<uint32_t>(i))) return false;
        return true;
    };
    ASSERT_TRUE(test::both_wrote(write_all));
    // The prefixes keep the names apart, so 200 writes from each side must leave 400 values; a
    // lost update shows as a smaller count.
    EXPECT_EQ(value_names(LM, "Software\\Shared").size(), 2u * kWrites);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(read_dword(LM, "Software\\Shared", "child" + std::to_string(i)), static_cast<uint32_t>(i));
        EXPECT_EQ(read_dword(LM, "Software\\Shared", "parent" + std::to_string(i)), static_cast<uint32_t>(i));
    }
}

TEST_F(Registry, OtherProcessChangesAreSeen) {
    ASSERT_TRUE(write_dword(CU, "K", "v", 1));
    // Reading before the other process writes gives this one the chance to keep what it read, so
    // that the last read would expose a stale copy.
    EXPECT_EQ(read_dword(CU, "K", "v"), 1u);
    ASSERT_TRUE(test::wrote_in_another_process([] { return write_dword(CU, "K", "v", 2); }));
    EXPECT_EQ(read_dword(CU, "K", "v"), 2u);
}

// One broken store: `what` becomes the test's name, and `line` is the line, counted from 1, that
// the error must give.
struct Malformed {
    const char* what;
    const char* text;
    int line;
};

class MalformedStore : public RegistryDirTest, public ::testing::WithParamInterface<Malformed> {};

// The fault also goes to standard error, once however often the store is met.
TEST_P(MalformedStore, GivesStoreErrorAndKeepsTheFile) {
    const Malformed& m = GetParam();
    write_file("HKLM.reg", m.text);
    std::string message;
    ::testing::internal::CaptureStderr();
    try {
        // Several cases have their fault under the key A, not under the Software\A asked for here,
        // so a fault anywhere in the file must stop the read.
        read_value(LM, "Software\\A", "v");
        ADD_FAILURE() << "no StoreError";
    } catch (const StoreError& e) {
        message = e.what();
        EXPECT_THAT(message, HasSubstr(path("HKLM.reg")));
        EXPECT_THAT(message, HasSubstr("line " + std::to_string(m.line) + ":"));
    }
    // A write must fail as well: if it took the unreadable store for an empty one, it would
    // replace everything in it.
    EXPECT_THROW(write_dword(LM, "Software\\A", "v", 1), StoreError);
    EXPECT_THROW(delete_key(LM, "Software\\A"), StoreError);
    EXPECT_THROW(read_value(LM, "Software\\A", "v"), StoreError);
    const std::string reported = ::testing::internal::GetCapturedStderr();
    // The comparison is with the whole captured text, so the three later failures must have added
    // nothing to the first error's line.
    EXPECT_EQ(reported, std::string(program_invocation_short_name) + ": " + message + "\n");
    EXPECT_EQ(read_file("HKLM.reg"), m.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedStore,
    ::testing::Values(
        Malformed{"no header", "[HKEY_LOCAL_MACHINE\\Software\\A]\n\"v\"=dword:1\n", 1},
        Malformed{"open quote", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\A]\n\"v\"=\"abc\n", 4},
        Malformed{"bad dword", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:123456789\n", 3},
        Malformed{"bad escape", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"C:\\Dir\"\n", 3},
        Malformed{"bad hex", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex:01,2\n", 3},
        Malformed{"other type", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex(2):41,00\n", 3},
        Malformed{"value first", "REGEDIT4\n\"v\"=dword:1\n", 2},
        Malformed{"other root", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n", 2},
        Malformed{"open bracket", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n", 2},
        Malformed{"twice", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:1\n\"V\"=dword:2\n", 4},
        Malformed{"comment", "REGEDIT4\n; note\n", 2}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in test names, so "no header" becomes "no_header".
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(Registry, MissingFilesReadAsEmpty) {
    EXPECT_FALSE(key_exists(LM, "Software"));
    EXPECT_TRUE(subkeys(CR, "").empty());
    EXPECT_EQ(read_value(CU, "Software", "x"), std::nullopt);
    EXPECT_EQ(store_file(LM), path("HKLM.reg"));
    EXPECT_EQ(store_file(CU), path("HKCU.reg"));
    // For CR the machine's file is the one named, although writes through CR go to HKCU.reg.
    EXPECT_EQ(store_file(CR), path("HKLM.reg"));
}

// A machine store that holds many devices' values: one key is read without keeping the others,
// and a change of the file by another hand is read again.
TEST_F(Registry, AKeyOfALargeStoreIsReadAloneAndAChangedFileAgain) {
    // Each device adds a little under 1.2 KB, so 2000 of them make about 2.3 MB of text.
    std::string text = "REGEDIT4\n\n";
    for (int device = 0; device < 2000; ++device) {
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Devices\\Device" + std::to_string(device) + "]\n";
        for (int value = 0; value < 20; ++value)
            text += "\"Value" + std::to_string(value) + "\"=\"" + std::string(40, 'x') + "\"\n";
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Devices\\Device" + std::to_string(device) + "\\RecMsgs]\n\"Free Text\"=\"m\"\n\n";
    }
    // Wanted comes last, so a reader has to get past every other device to find it.
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Devices\\Wanted]\n\"Port\"=\"COM2\"\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Devices\\Wanted\\Sub]\n";
    write_file("HKLM.reg", text);

    StoreFile& store = store_at(machine_location());
    const auto tree = store.snapshot("SOFTWARE\\Devices\\Wanted");
    const KeyNode* devices = find_key(*tree, "SOFTWARE\\Devices");
    ASSERT_NE(devices, nullptr);
    // Devices has 2001 subkeys in the file, but a snapshot for Wanted holds just that one. Such a
    // tree must not be used to list the siblings.
    EXPECT_EQ(devices->children().size(), 1u);
    const KeyNode* wanted = find_key(*tree, "software\\devices\\WANTED");
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(wanted->values().size(), 1u);
    EXPECT_EQ(read_string(LM, "SOFTWARE\\Devices\\Wanted", "Port"), "COM2");
    EXPECT_THAT(subkeys(LM, "SOFTWARE\\Devices\\Wanted"), ElementsAre("Sub"));
    // The full count, 2000 devices and Wanted, shows that the earlier partial read does not limit
    // what later calls see.
    EXPECT_EQ(subkeys(LM, "SOFTWARE\\Devices").size(), 2001u);
    EXPECT_THAT(value_names(LM, "SOFTWARE\\Devices\\Device7\\RecMsgs"), ElementsAre("Free Text"));

    text.replace(text.rfind("COM2"), 4, "COM12");
    // This overwrites the file in place, so the inode stays the same, unlike after the store's own
    // rewrites; the text does grow by one byte.
    write_file("HKLM.reg", text);
    EXPECT_EQ(read_string(LM, "SOFTWARE\\Devices\\Wanted", "Port"), "COM12");
}

TEST_F(Registry, NamesWithLineBreaksAreRefused) {
    // The format goes by lines, so a line break in a name would cut its section or value line in
    // two and spoil the file for later reads.
    EXPECT_THROW(create_key(CU, "Soft\nware"), std::invalid_argument);
    EXPECT_THROW(write_dword(CU, "K", "a\nb", 1), std::invalid_argument);
    // The refused write must not leave its key behind either.
    EXPECT_FALSE(key_exists(CU, "K"));
}

}  // namespace
}  // namespace korvel::reg
