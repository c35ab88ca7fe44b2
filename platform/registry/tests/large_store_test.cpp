// A machine store that holds many devices' keys: one key is read and written alone, writers of
// two processes lose nothing, a changed file is read again, and a read with a deadline stops
// there.
#include <sys/stat.h>

#include <fstream>

#include <gmock/gmock.h>

#include "other_devices.h"
#include "platform/registry/read_deadline.h"
#include "platform/registry/registry.h"
#include "platform/rtl/stop.h"
#include "registry_fixture.h"
#include "testing/slow_store.h"
#include "two_writers.h"

namespace korvel::reg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr auto LM = Root::LocalMachine;
constexpr char kWanted[] = "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\KorvelHarvinKL_BGR";

using test::other_devices;

class LargeStore : public RegistryDirTest {
protected:
    struct stat status() const {
        struct stat st {};
        EXPECT_EQ(stat(path("HKLM.reg").c_str(), &st), 0);
        return st;
    }
};

// The wanted key comes in two sections (the second in other letter case) with a subkey between
// them; a write of one value puts the key's values in place of its first section, leaves its
// subkey where it was and every other byte of the file as it stood.
TEST_F(LargeStore, AWriteChangesOnlyItsKey) {
    const std::string head = "REGEDIT4\n\n" + other_devices(0, 1000);
    const std::string first =
        "[HKEY_LOCAL_MACHINE\\" + std::string(kWanted) + "]\n\"RS-232 Port\"=\"COM2:\"\n\"Claimed\"=dword:00000001\n\n";
    const std::string subkey =
        "[HKEY_LOCAL_MACHINE\\" + std::string(kWanted) + "\\RecMsgs]\n\"Cash\"=\"Cash\"\n\n";
    const std::string again = "[hkey_local_machine\\software\\oleforretail\\serviceopos\\fiscalprinter\\"
                              "korvelharvinkl_bgr]\n\"Baudrate\"=dword:0001c200\n\n";
    const std::string middle = other_devices(1000, 1000);
    const std::string tail = other_devices(2000, 1000);
    write_file("HKLM.reg", head + first + middle + again + tail + subkey);

    ASSERT_TRUE(write_dword(LM, "software\\OLEFORRETAIL\\ServiceOPOS\\FiscalPrinter\\korvelharvinkl_bgr", "Claimed", 0));
    const std::string merged = "[HKEY_LOCAL_MACHINE\\" + std::string(kWanted) +
                               "]\n\"Baudrate\"=dword:0001c200\n\"Claimed\"=dword:00000000\n\"RS-232 Port\"=\"COM2:\"\n\n" +
                               subkey;
    EXPECT_EQ(read_file("HKLM.reg"), head + merged + middle + tail);
    EXPECT_EQ(read_dword(LM, kWanted, "Claimed"), 0u);
    EXPECT_EQ(read_string(LM, "SOFTWARE\\Other\\Device1500", "Value7"), std::string(40, 'x'));
}

struct Change {
    const char* what;
    const char* before;
    std::function<bool()> change;
    const char* after;
};

class OneKeyWrite : public RegistryDirTest, public ::testing::WithParamInterface<Change> {};

TEST_P(OneKeyWrite, RewritesThatKeyAlone) {
    const Change& c = GetParam();
    write_file("HKLM.reg", c.before);
    EXPECT_TRUE(c.change());
    EXPECT_EQ(read_file("HKLM.reg"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneKeyWrite,
    ::testing::Values(
        Change{"new key after a last line without its end",
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:1",
               [] { return write_dword(LM, "B\\C", "x", 2); },
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:1\n\n"
               "[HKEY_LOCAL_MACHINE\\B]\n\n[HKEY_LOCAL_MACHINE\\B\\C]\n\"x\"=dword:00000002\n\n"},
        Change{"new subkey of a key there",
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:1\n\n[HKEY_LOCAL_MACHINE\\Z]\n",
               [] { return create_key(LM, "a\\New"); },
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:1\n\n[HKEY_LOCAL_MACHINE\\Z]\n\n"
               "[HKEY_LOCAL_MACHINE\\A\\New]\n\n"},
        Change{"other lines keep their line ends",
               "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=hex:01,\\\r\n  02\r\n\r\n"
               "[HKEY_LOCAL_MACHINE\\B]\r\n\"w\"=\"1\"\r\n",
               [] { return write_string(LM, "B", "w", "2"); },
               "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=hex:01,\\\r\n  02\r\n\r\n"
               "[HKEY_LOCAL_MACHINE\\B]\n\"w\"=\"2\"\n\n"},
        Change{"a key deleted with its subkeys from between others",
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\n[HKEY_LOCAL_MACHINE\\A\\B]\n\"v\"=dword:1\n\n"
               "[HKEY_LOCAL_MACHINE\\A\\BC]\n\n[HKEY_LOCAL_MACHINE\\A\\B\\C]\n\"w\"=dword:2\n",
               [] { return delete_key(LM, "A\\B"); },
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\n[HKEY_LOCAL_MACHINE\\A\\BC]\n\n"},
        Change{"the last value of a key deleted",
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:1\n[HKEY_LOCAL_MACHINE\\B]\n",
               [] { return delete_value(LM, "A", "V"); },
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\n[HKEY_LOCAL_MACHINE\\B]\n"},
        Change{"a file of blank lines",
               "\n \n",
               [] { return write_dword(LM, "A\\B", "v", 1); },
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\n[HKEY_LOCAL_MACHINE\\A\\B]\n\"v\"=dword:00000001\n\n"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// A transaction reads each key it touches from that key's sections and writes back only what it
// changed: a key in two sections in place of its first, a deleted key's subtree gone, new keys at
// the end, and every other byte as it stood.
TEST_F(LargeStore, ATransactionRewritesOnlyTheKeysItChanges) {
    write_file("HKLM.reg",
               "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=hex:01,\\\r\n  02\r\n\r\n"
               "[HKEY_LOCAL_MACHINE\\B]\n\"w\"=\"1\"\n\n"
               "[HKEY_LOCAL_MACHINE\\D]\n\"x\"=dword:1\n\n[HKEY_LOCAL_MACHINE\\D\\E]\n\n"
               "[hkey_local_machine\\b]\n\"z\"=dword:2\n\n"
               "[HKEY_LOCAL_MACHINE\\Y\\Z]\n\"k\"=\"keep\"\n");
    ASSERT_TRUE(transact(LM, [](Hive& h) {
        EXPECT_EQ(h.read_dword("b", "Z"), 2u);
        EXPECT_TRUE(h.key_exists("Y")) << "a key on the way to a section";
        EXPECT_TRUE(h.write_value("b", "w", Value{ValueType::String, "2", 0, {}}));
        EXPECT_TRUE(h.delete_key("d"));
        EXPECT_FALSE(h.key_exists("D\\E"));
        EXPECT_TRUE(h.write_value("Y\\z\\New", "n", Value{ValueType::DWord, {}, 3, {}}));
        EXPECT_THAT(h.subkeys(""), ElementsAre("A", "B", "Y"));
        EXPECT_THAT(h.subkeys("y\\Z"), ElementsAre("New"));
        EXPECT_THAT(h.value_names("B"), ElementsAre("w", "z"));
        return true;
    }));
    EXPECT_EQ(read_file("HKLM.reg"),
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=hex:01,\\\r\n  02\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\B]\n\"w\"=\"2\"\n\"z\"=dword:00000002\n\n"
              "[HKEY_LOCAL_MACHINE\\Y\\Z]\n\"k\"=\"keep\"\n\n"
              "[HKEY_LOCAL_MACHINE\\Y\\Z\\New]\n\"n\"=dword:00000003\n\n");
    // The root's own values are a key like any other.
    ASSERT_TRUE(write_dword(LM, "", "r", 1));
    EXPECT_THAT(read_file("HKLM.reg"), ::testing::EndsWith("\"n\"=dword:00000003\n\n[HKEY_LOCAL_MACHINE]\n\"r\"=dword:00000001\n\n"));
    EXPECT_EQ(read_dword(LM, "", "r"), 1u);
}

TEST_F(LargeStore, AWriteThatChangesNothingLeavesTheFile) {
    write_file("HKLM.reg", "REGEDIT4\n\n" + other_devices(0, 100) + "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=dword:1\n");
    const ino_t before = status().st_ino;
    EXPECT_TRUE(write_dword(LM, "A", "v", 1));
    EXPECT_EQ(status().st_ino, before);
}

// A malformed line anywhere in the file refuses a write of any key, and the file stays.
TEST_F(LargeStore, AWriteToAMalformedStoreLeavesIt) {
    const std::string text = "REGEDIT4\n\n" + other_devices(0, 100) + "[HKEY_LOCAL_MACHINE\\Bad]\n\"v\"=dword:x\n" +
                             other_devices(100, 100);
    write_file("HKLM.reg", text);
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(write_dword(LM, kWanted, "Claimed", 0), StoreError);
    EXPECT_THROW(transact(LM, [](Hive& h) { return h.create_key(kWanted); }), StoreError);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_file("HKLM.reg"), text);
}

TEST_F(LargeStore, TwoProcessesWritingAtOnceLoseNothing) {
    const std::string others = other_devices(0, 2000);
    write_file("HKLM.reg", "REGEDIT4\n\n" + others);
    constexpr int kWrites = 40;
    auto write_all = [](const std::string& prefix) {
        for (int i = 0; i < kWrites; ++i) {
            if (!write_dword(LM, kWanted, prefix + std::to_string(i), static_cast<uint32_t>(i))) return false;
            if (!write_dword(LM, std::string(kWanted) + "\\" + prefix, "n", static_cast<uint32_t>(i))) return false;
        }
        return true;
    };
    ASSERT_TRUE(test::both_wrote(write_all));
    EXPECT_EQ(value_names(LM, kWanted).size(), 2u * kWrites);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(read_dword(LM, kWanted, "child" + std::to_string(i)), static_cast<uint32_t>(i));
        EXPECT_EQ(read_dword(LM, kWanted, "parent" + std::to_string(i)), static_cast<uint32_t>(i));
    }
    EXPECT_THAT(subkeys(LM, kWanted), ElementsAre("child", "parent"));
    EXPECT_THAT(read_file("HKLM.reg"), HasSubstr(others));
}

// The first read keeps the key; a change by another process, or by a hand that edits the file in
// place with a text of the same length, is read again.
TEST_F(LargeStore, AStoreChangedBetweenReadsIsReadAfresh) {
    write_file("HKLM.reg", "REGEDIT4\n\n" + other_devices(0, 1000) + "[HKEY_LOCAL_MACHINE\\" + kWanted +
                               "]\n\"RS-232 Port\"=\"COM2:\"\n\n" + other_devices(1000, 1000));
    EXPECT_EQ(read_string(LM, kWanted, "RS-232 Port"), "COM2:");
    ASSERT_TRUE(test::wrote_in_another_process([] { return write_string(LM, kWanted, "RS-232 Port", "COM4:"); }));
    EXPECT_EQ(read_string(LM, kWanted, "RS-232 Port"), "COM4:");

    std::string text = read_file("HKLM.reg");
    text.replace(text.find("COM4:"), 5, "COM7:");
    std::fstream(path("HKLM.reg"), std::ios::in | std::ios::out | std::ios::binary) << text;
    EXPECT_EQ(read_string(LM, kWanted, "RS-232 Port"), "COM7:");
}

// A read that the deadline of its thread cuts short says how far it got, to its caller only; a
// key read before comes from memory whatever the deadline, and without one the file reads whole.
TEST_F(LargeStore, AReadStopsAtItsDeadline) {
    rtl::ScopedVirtualClock clock;
    write_file("HKLM.reg", "REGEDIT4\n\n" + other_devices(0, 1000) + "[HKEY_LOCAL_MACHINE\\" + kWanted +
                               "]\n\"RS-232 Port\"=\"COM2:\"\n\n" + other_devices(1000, 1000));
    EXPECT_EQ(read_string(LM, "SOFTWARE\\Other\\Device3", "Value1"), std::string(40, 'x'));
    {
        const ReadDeadline over(clock->now_ms());
        EXPECT_EQ(read_string(LM, "SOFTWARE\\Other\\Device3", "Value1"), std::string(40, 'x'));
    }
    {
        testing::SlowStore store(path("HKLM.reg"), *clock, 500, testing::SlowStore::kBlock);
        ASSERT_GT(store.blocks(), 20u);
        ::testing::internal::CaptureStderr();
        {
            const ReadDeadline bounded(clock->now_ms() + 5000);
            try {
                read_string(LM, kWanted, "RS-232 Port");
                ADD_FAILURE() << "read whole";
            } catch (const StoreReadCut& cut) {
                EXPECT_THAT(cut.what(), HasSubstr("registry file " + path("HKLM.reg") + " not read within the time-out"));
            }
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        store.finish();
        EXPECT_LT(store.blocks_sent(), store.blocks() / 2);
    }
    EXPECT_EQ(read_string(LM, kWanted, "RS-232 Port"), "COM2:");
}

// A server's read for a call that its client gave up or released stops once the call's stop flag
// is raised, saying so; a write of the stopped call still goes through whole.
TEST_F(LargeStore, AReadOfAStoppedCallStops) {
    write_file("HKLM.reg", "REGEDIT4\n\n" + other_devices(0, 1000) + "[HKEY_LOCAL_MACHINE\\" + kWanted +
                               "]\n\"RS-232 Port\"=\"COM2:\"\n\n" + other_devices(1000, 1000));
    rtl::StopFlag stop;
    stop.request();
    rtl::set_thread_stop_flag(&stop);
    try {
        read_string(LM, kWanted, "RS-232 Port");
        ADD_FAILURE() << "read whole";
    } catch (const StoreReadCut& cut) {
        EXPECT_THAT(cut.what(), HasSubstr("registry file " + path("HKLM.reg") + " not read, the call was stopped"));
    }
    EXPECT_TRUE(write_string(LM, kWanted, "RS-232 Port", "COM4:"));
    rtl::set_thread_stop_flag(nullptr);
    EXPECT_EQ(read_string(LM, kWanted, "RS-232 Port"), "COM4:");
}

}  // namespace
}  // namespace korvel::reg
