/*
 * Checks integer reads and writes in the registry by doing them through WriteRegInteger and
 * ReadRegInteger and comparing the result with what the reg functions find at the full key path.
 * The fixture points KORVEL_REGISTRY_DIR at a fresh folder before each test and removes it
 * afterwards, so no value passes from one test to the next.
 */
#include "link/KReg.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/registry/registry.h"

namespace korvel::link {
namespace {

namespace fs = std::filesystem;

// A registry of its own in a temporary folder.
class KRegTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/kreg_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        ::setenv("KORVEL_REGISTRY_DIR", pattern, 1);
    }
    void TearDown() override {
        ::unsetenv("KORVEL_REGISTRY_DIR");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(KRegTest, WriteThenReadUnderEachRoot) {
    for (uint8_t root : {0, 1, 7}) {
        const int written = -5 - root;
        EXPECT_TRUE(WriteRegInteger(u"Korvel", u"Tray", u"PrinterType", written, root));
        int value = 0;
        EXPECT_TRUE(ReadRegInteger(u"Korvel", u"Tray", u"PrinterType", value, root));
        EXPECT_EQ(value, written);
    }
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, "\\Software\\Korvel\\Tray", "PrinterType"),
              static_cast<uint32_t>(-5));
    // Roots 1 and 7 share this key: -5 - 7 = -12 has replaced the -6 of root 1, while root 0 keeps
    // its -5 apart.
    EXPECT_EQ(reg::read_dword(reg::Root::CurrentUser, "\\Software\\Korvel\\Tray", "PrinterType"),
              static_cast<uint32_t>(-12));
}

TEST_F(KRegTest, MissingValueLeavesValueAndCreatesTheKey) {
    int value = 42;
    EXPECT_FALSE(ReadRegInteger(u"Korvel", u"Tray", u"Model", value, 1));
    EXPECT_EQ(value, 42);
    // Nothing was written here, so the failed read itself created the key.
    EXPECT_TRUE(reg::key_exists(reg::Root::CurrentUser, "\\Software\\Korvel\\Tray"));
}

TEST_F(KRegTest, ValueOfAnotherTypeIsNotRead) {
    // The text "5" would parse as a number, so the 42 left below shows that no conversion is
    // tried.
    ASSERT_TRUE(reg::write_string(reg::Root::CurrentUser, "\\Software\\Korvel\\Tray", "Model", "5"));
    int value = 42;
    EXPECT_FALSE(ReadRegInteger(u"Korvel", u"Tray", u"Model", value, 1));
    EXPECT_EQ(value, 42);
}

TEST_F(KRegTest, EmptyNamesTouchNothing) {
    int value = 1;
    EXPECT_FALSE(WriteRegInteger(u"", u"Tray", u"X", 1, 1));
    EXPECT_FALSE(WriteRegInteger(u"Korvel", u"", u"X", 1, 1));
    EXPECT_FALSE(WriteRegInteger(u"Korvel", u"Tray", u"", 1, 1));
    EXPECT_FALSE(ReadRegInteger(u"Korvel", u"Tray", u"", value, 1));
    EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, "\\Software\\Korvel"));
}

TEST_F(KRegTest, BrokenStoreGivesFalse) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // calls.
    std::ofstream(dir / "HKCU.reg") << "not a registry file\n[unterminated";
    int value = 3;
    EXPECT_FALSE(WriteRegInteger(u"Korvel", u"Tray", u"X", 1, 1));
    EXPECT_FALSE(ReadRegInteger(u"Korvel", u"Tray", u"X", value, 1));
    EXPECT_EQ(value, 3);
}

}  // namespace
}  // namespace korvel::link
