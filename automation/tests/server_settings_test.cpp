/*
 * Checks how the server's settings are stored and found again: three numbers kept as lines of
 * RegF.txt and as registry values, and two marker files whose mere presence is the setting.
 * Reading prefers the file and turns to the registry, then to defaults; saving writes the file
 * first and the registry only if that worked. The fixture gives each test its own folder and runs
 * InitServerSettings on it, so tests plant files or registry values directly and then call the
 * functions. Some tests point link::UserAppDataFolder at an unwritable place to force a failure.
 */
#include "automation/server_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "link/uErrLog.h"
#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/message_box.h"
#include "testing/private_world.h"

namespace korvel::automation {
namespace {

namespace fs = std::filesystem;

constexpr char kKey[] = "\\Software\\KORVEL\\Registrations\\Sorvik";
// Nobody, root included, creates files there.
constexpr char kUnwritableFolder[] = "/proc/sorvik-settings-test/";

// Private user folders and registry; the settings start-up runs once per test on them.
class ServerSettingsTest : public ::testing::Test {
protected:
    // The private folders must be in place before InitServerSettings runs, since it works from
    // them. mkdtemp replaces the X characters in place, which is why pattern is a writable array.
    void SetUp() override {
        char pattern[] = "/tmp/sorvik_settings.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        korvel::testing::use_private_user_folders(dir);
        InitServerSettings();
        app = dir / "data" / "Sorvik";
    }
    void TearDown() override {
        ::unsetenv("KORVEL_REGISTRY_DIR");
        fs::remove_all(dir);
    }
    // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
    // statement, so the bytes are on file before the next read.
    void write_regf(const std::string& bytes) { std::ofstream(app / "RegF.txt", std::ios::binary) << bytes; }
    // A missing file gives the same empty string as an empty one, so callers that care must check
    // for existence separately.
    static std::string read_file(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A nullopt leaves the registry value absent, which is not the same as storing 0.
    static void put_registry(std::optional<int> type, std::optional<int> model, std::optional<int> page) {
        if (type) reg::write_dword(reg::Root::LocalMachine, kKey, "FirmwareType", *type);
        if (model) reg::write_dword(reg::Root::LocalMachine, kKey, "PrinterModel", *model);
        if (page) reg::write_dword(reg::Root::LocalMachine, kKey, "STARTPAGE", *page);
    }
    fs::path dir;
    fs::path app;
};

// AppDataDir ends in a slash, so a file name can be appended to it directly.
TEST_F(ServerSettingsTest, FoldersFollowTheUserDataFolder) {
    EXPECT_EQ(AppDataDir(), app.string() + "/");
    EXPECT_TRUE(fs::is_directory(app));
}

struct ReadCase {
    const char* name;
    std::optional<std::string> regf;      // nullopt: no file
    std::optional<int> reg_type, reg_model, reg_page;
    int type, model, page;
};

// Each line is judged by itself. With "0, word, 2" in the file and 3, 7, 3 in the registry the
// result is 0, 7, 2: only the line that is no number asks the registry. A line that is missing
// from an existing file gives 0 without asking it; the defaults 0, 0, -1 apply when neither source
// has a number.
TEST_F(ServerSettingsTest, ReadSettingFallsBackFromFileToRegistryToDefaults) {
    const ReadCase cases[] = {
        {"file wins", "1\r\n4\r\n2\r\n", 3, 3, 3, 1, 4, 2},
        {"a word falls back to the registry", "0\r\nword\r\n2\r\n", 3, 7, 3, 0, 7, 2},
        {"a word without registry", "0\r\nword\r\nX\r\n", {}, {}, {}, 0, 0, -1},
        {"two lines: start page 0, registry ignored", "1\r\n2\r\n", 5, 5, 5, 1, 2, 0},
        {"empty file", "", 5, 5, 5, 0, 0, 0},
        {"LF and CR line ends", "2\n3\r1", {}, {}, {}, 2, 3, 1},
        {"no file, registry", {}, 2, 9, 1, 2, 9, 1},
        {"no file, no registry", {}, {}, {}, {}, 0, 0, -1},
        {"negative numbers", "-3\r\n-4\r\n-5\r\n", {}, {}, {}, -3, -4, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sources are cleared for each case, or leftovers from the previous row would answer.
        // An empty regf still creates a file, which reads differently from having none.
        fs::remove(app / "RegF.txt");
        reg::delete_key(reg::Root::LocalMachine, kKey);
        if (c.regf) write_regf(*c.regf);
        put_registry(c.reg_type, c.reg_model, c.reg_page);
        EXPECT_EQ(ReadSetting(0), c.type);
        EXPECT_EQ(ReadSetting(1), c.model);
        EXPECT_EQ(ReadSetting(2), c.page);
    }
}

TEST_F(ServerSettingsTest, UnreadableFileAndUnknownSettingGiveMinusOne) {
    write_regf("1\r\n2\r\n3\r\n");
    // All three lines are good numbers, so -1 here can only come from the setting's index.
    EXPECT_EQ(ReadSetting(3), -1);
    EXPECT_EQ(ReadSetting(-1), -1);
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    fs::permissions(app / "RegF.txt", fs::perms::none);
    // A file that exists but cannot be opened gives -1; treating it as missing would give the
    // default 0 for this setting.
    EXPECT_EQ(ReadSetting(0), -1);
}

TEST_F(ServerSettingsTest, SaveWritesFileThenRegistry) {
    // The Kenya values differ from the Bulgarian ones, so taking the wrong pair would show in the
    // file or the registry.
    SaveSettings({.printer_type = 1, .printer_model = 11, .printer_type_ke = 3, .printer_model_ke = 5,
                  .active_page = 0});
    EXPECT_EQ(read_file(app / "RegF.txt"), "1\r\n11\r\n0\r\n");
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kKey, "FirmwareType"), 1u);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kKey, "PrinterModel"), 11u);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kKey, "STARTPAGE"), 0u);
}

TEST_F(ServerSettingsTest, KenyaPageSavesKenyaBoxesToFileAndBulgarianBoxesToRegistry) {
    SaveSettings({.printer_type = 0, .printer_model = 2, .printer_type_ke = 3, .printer_model_ke = 4,
                  .active_page = 5, .kenya_page_active = true});
    // Only the type and model differ between the two stores; the start page is 5 in both.
    EXPECT_EQ(read_file(app / "RegF.txt"), "3\r\n4\r\n5\r\n");
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kKey, "FirmwareType"), 0u);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kKey, "PrinterModel"), 2u);
    EXPECT_EQ(reg::read_dword(reg::Root::LocalMachine, kKey, "STARTPAGE"), 5u);
}

TEST_F(ServerSettingsTest, FileThatCannotBeWrittenSkipsTheRegistry) {
    link::UserAppDataFolder = kUnwritableFolder;
    SaveSettings({.printer_type = 2, .printer_model = 2, .active_page = 2});
    // The absent key shows the order: a failed file write ends the save before any registry value
    // is written.
    EXPECT_FALSE(reg::key_exists(reg::Root::LocalMachine, kKey));
}

TEST_F(ServerSettingsTest, SharedPortMarkerFile) {
    ui::ScopedScriptedBoxes boxes;
    EXPECT_FALSE(BBFileExists());
    DeleteBBFile(nullptr);  // missing: nothing, no warning
    CreateBBFile(nullptr);
    ASSERT_TRUE(BBFileExists());
    // The marker holds one line of text in code page 1251, ended by CR LF.
    const std::string expected =
        rtl::wide_to_ansi(u"Програмата отваря и затваря ком порта при всяко съобщение.", 1251) + "\r\n";
    EXPECT_EQ(read_file(app / "BB.txt"), expected);

    // A second tick does not rewrite an existing file.
    std::ofstream(app / "BB.txt", std::ios::binary) << "mine";
    CreateBBFile(nullptr);
    EXPECT_EQ(read_file(app / "BB.txt"), "mine");

    DeleteBBFile(nullptr);
    EXPECT_FALSE(BBFileExists());
    EXPECT_TRUE(boxes.boxes.shown.empty());
}

// Links planted at a file's name and at a fixed temporary name stay unfollowed: the files they
// point to are neither written nor created, and the settings file is a file of its own.
TEST_F(ServerSettingsTest, SavesFollowNoSymlink) {
    ui::ScopedScriptedBoxes boxes;
    const fs::path victim = dir / "victim";
    std::ofstream(victim) << "keep";
    const struct {
        const char* name;
        void (*save)();
    } files[] = {{"RegF.txt", [] { SaveSettings({.printer_type = 1, .printer_model = 2, .active_page = 3}); }},
                 {"BB.txt", [] { CreateBBFile(nullptr); }}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // This link points to nothing, so writing through it would create the target; the link to
        // victim would instead overwrite an existing file.
        const fs::path absent = dir / (std::string(f.name) + ".absent");
        fs::create_symlink(absent, app / f.name);
        fs::create_symlink(victim, app / (std::string(f.name) + ".tmp"));
        f.save();
        EXPECT_FALSE(fs::exists(absent));
        EXPECT_EQ(read_file(victim), "keep");
        // symlink_status looks at the name itself; a plain status would follow a link that was
        // still there.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(app / f.name)));
        EXPECT_FALSE(read_file(app / f.name).empty());
    }
    EXPECT_EQ(read_file(app / "RegF.txt"), "1\r\n2\r\n3\r\n");
    EXPECT_TRUE(boxes.boxes.shown.empty());
}

TEST_F(ServerSettingsTest, MarkerFileFailureShowsTheWarning) {
    ui::ScopedScriptedBoxes boxes;
    link::UserAppDataFolder = kUnwritableFolder;
    CreateBBFile(nullptr);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].kind, ui::BoxKind::Warning);
    EXPECT_EQ(boxes.boxes.shown[0].text, u"Промяната не е записана правилно.");
    EXPECT_EQ(boxes.boxes.shown[0].caption, u"Sorvik");
}

TEST_F(ServerSettingsTest, SharedPortDefaultIsReadAtStart) {
    EXPECT_FALSE(BBModeDefault);
    CreateBBFile(nullptr);
    EXPECT_FALSE(BBModeDefault);  // a change counts after the next start
    // Calling InitServerSettings again stands for the next start; creating or deleting the file
    // alone leaves BBModeDefault as it was.
    InitServerSettings();
    EXPECT_TRUE(BBModeDefault);
    DeleteBBFile(nullptr);
    InitServerSettings();
    EXPECT_FALSE(BBModeDefault);
}

TEST_F(ServerSettingsTest, KenyaMarkerBesideTheProgram) {
    const fs::path marker = fs::path(link::ExeDir) / "KEN.txt";
    // Stops the test if a marker is already there, before the removal at the end could delete it.
    ASSERT_FALSE(fs::exists(marker));
    EXPECT_FALSE(KENFileExists());
    // An empty file is enough, since only its existence counts.
    std::ofstream(marker) << "";
    EXPECT_TRUE(KENFileExists());
    fs::remove(marker);
}

}  // namespace
}  // namespace korvel::automation
