// What the store leaves on disk: modes, owners, planted symlinks and the temporaries of writers.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "registry_fixture.h"

namespace korvel::reg {
namespace {

constexpr auto LM = Root::LocalMachine;
constexpr auto CU = Root::CurrentUser;

class StoreFiles : public RegistryDirTest {
protected:
    // lstat looks at a symlink itself, so a link whose target is missing still counts as existing.
    bool exists(const std::string& file) const {
        struct stat st {};
        return lstat(path(file).c_str(), &st) == 0;
    }
    // When the file is missing this records a failure and returns a zeroed struct, so the test
    // goes on and mode() gives 0.
    struct stat status(const std::string& file) const {
        struct stat st {};
        EXPECT_EQ(lstat(path(file).c_str(), &st), 0) << file;
        return st;
    }
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so an unexpected
    // one fails the comparison.
    mode_t mode(const std::string& file) const { return status(file).st_mode & 07777; }
    bool is_regular(const std::string& file) const { return S_ISREG(status(file).st_mode); }
    // Both names are relative to the test's folder, and the target need not exist.
    void plant_symlink(const std::string& file, const std::string& target) const {
        ASSERT_EQ(symlink(path(target).c_str(), path(file).c_str()), 0) << file;
    }
    void make_folder(const std::string& name) const { ASSERT_EQ(mkdir(path(name).c_str(), 0700), 0); }
};

TEST_F(StoreFiles, NewStoresTakeTheirModes) {
    // With no umask the modes seen are exactly those the store asks for; a umask of 077 would turn
    // 0640 into 0600 and hide a difference between the two stores.
    const mode_t old_umask = umask(0);
    ASSERT_TRUE(write_dword(LM, "Software\\KORVEL", "v", 1));
    ASSERT_TRUE(write_dword(CU, "Software\\KORVEL", "v", 1));
    umask(old_umask);
    EXPECT_EQ(mode("HKLM.reg"), 0640u);
    EXPECT_EQ(mode("HKCU.reg"), 0600u);
}

TEST_F(StoreFiles, ARewrittenStoreKeepsItsMode) {
    ASSERT_TRUE(write_dword(LM, "K", "v", 0));
    // Three of these differ from the 0640 of a new store, so falling back to the default would be
    // noticed.
    for (const mode_t kept : {0600u, 0644u, 0660u, 0640u}) {
        ASSERT_EQ(chmod(path("HKLM.reg").c_str(), kept), 0);
        const ino_t before = status("HKLM.reg").st_ino;
        // Writing the mode as the value makes the contents differ in each round, so there is
        // always something to rewrite.
        ASSERT_TRUE(write_dword(LM, "K", "v", kept));
        EXPECT_NE(status("HKLM.reg").st_ino, before) << "not rewritten";
        EXPECT_EQ(mode("HKLM.reg"), kept);
    }
}

// Joining a group only helps with a group the process lacks and a person can join: the
// process's own group, or a group number without an entry, gets no advice.
TEST_F(StoreFiles, NoGroupAdviceWhereJoiningWouldNotHelp) {
    ASSERT_TRUE(write_dword(LM, "K", "v", 1));
    ASSERT_EQ(chmod(path("HKLM.reg").c_str(), 0660), 0);
    EXPECT_EQ(access_advice(LM), std::nullopt) << "the process's own group";
    // Only root can give a file to a group it does not belong to, so other users check the first
    // half alone.
    if (geteuid() != 0) return;
    ASSERT_EQ(chown(path("HKLM.reg").c_str(), 0, 4322), 0);
    ASSERT_EQ(chown(dir_.c_str(), 0, 4322), 0);
    EXPECT_EQ(access_advice(LM), std::nullopt) << "a group number without an entry";
}

TEST_F(StoreFiles, ARewrittenStoreKeepsItsOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give the store another owner";
    ASSERT_TRUE(write_dword(LM, "K", "v", 1));
    ASSERT_EQ(chown(path("HKLM.reg").c_str(), 4321, 4322), 0);
    // The rewrite makes a new file, which would belong to root unless the store passes on the old
    // owner and group.
    ASSERT_TRUE(write_dword(LM, "K", "v", 2));
    EXPECT_EQ(status("HKLM.reg").st_uid, 4321u);
    EXPECT_EQ(status("HKLM.reg").st_gid, 4322u);
    EXPECT_EQ(mode("HKLM.reg"), 0640u);
}

TEST_F(StoreFiles, ASymlinkAtTheLockNameIsNeitherFollowedNorReplaced) {
    make_folder("elsewhere");
    write_file("elsewhere/existing", "keep");
    const mode_t existing_mode = mode("elsewhere/existing");
    // The two targets catch different slips: following the link would create the missing file, or
    // open the existing one and perhaps change its mode or contents.
    for (const char* target : {"elsewhere/missing", "elsewhere/existing"}) {
        plant_symlink("HKLM.reg.lock", target);
        EXPECT_THROW(write_dword(LM, "K", "v", 1), StoreError) << target;
        // Reading gets by without the lock file: it does not throw, and finds no value because
        // there is no store yet.
        EXPECT_FALSE(read_dword(LM, "K", "v")) << target;
        EXPECT_FALSE(exists("HKLM.reg")) << target;
        ASSERT_EQ(unlink(path("HKLM.reg.lock").c_str()), 0);
    }
    EXPECT_FALSE(exists("elsewhere/missing"));
    EXPECT_EQ(read_file("elsewhere/existing"), "keep");
    EXPECT_EQ(mode("elsewhere/existing"), existing_mode);
}

TEST_F(StoreFiles, ASymlinkAtTheStoreNameIsReplacedByARegularFile) {
    make_folder("elsewhere");
    const std::string outside = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n\"old\"=dword:00000001\n\n";
    write_file("elsewhere/existing", outside);
    // 0666 is unlike a new store's 0640, so a mode copied from the link's target would show.
    ASSERT_EQ(chmod(path("elsewhere/existing").c_str(), 0666), 0);
    for (const char* target : {"elsewhere/missing", "elsewhere/existing"}) {
        plant_symlink("HKLM.reg", target);
        // A rename onto a symlink replaces the link and leaves its target alone, which is why this
        // succeeds while a link at the lock name is an error.
        ASSERT_TRUE(write_dword(LM, "K", "v", 1)) << target;
        EXPECT_TRUE(is_regular("HKLM.reg")) << target;
        EXPECT_EQ(mode("HKLM.reg"), 0640u) << "the mode of a symlink's target is not taken: " << target;
        EXPECT_EQ(read_dword(LM, "K", "v"), 1u);
        ASSERT_EQ(unlink(path("HKLM.reg").c_str()), 0);
    }
    EXPECT_FALSE(exists("elsewhere/missing"));
    EXPECT_EQ(read_file("elsewhere/existing"), outside);
}

TEST_F(StoreFiles, OpeningTheStoreRemovesTheTemporariesOfWritersThatDied) {
    // A writer killed before its rename leaves "<store>.tmp-XXXXXX"; the lock died with it.
    write_file("HKLM.reg", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n\"v\"=dword:00000001\n\n");
    write_file("HKLM.reg.lock", "");
    write_file("HKLM.reg.tmp-a1B2c3", "REGEDIT4\n\n[HKEY_LOC");
    write_file("HKLM.reg.tmp-ZZZZZZ", "REGEDIT4\n");
    // Near misses that the clean-up must leave: suffixes of five and seven characters, one with a
    // dot, another ending, a longer prefix, and a temporary of the other store.
    const std::vector<std::string> others = {"HKLM.reg.tmp-a1B2c", "HKLM.reg.tmp-a1B2c34", "HKLM.reg.tmp-a1B2c.",
                                             "HKLM.reg.backup",    "xHKLM.reg.tmp-a1B2c3", "HKCU.reg.tmp-a1B2c3"};
    for (const std::string& file : others) write_file(file, "not the store's");

    // A read is enough to set off the clean-up; no write is needed.
    EXPECT_EQ(read_dword(LM, "K", "v"), 1u);
    EXPECT_FALSE(exists("HKLM.reg.tmp-a1B2c3"));
    EXPECT_FALSE(exists("HKLM.reg.tmp-ZZZZZZ"));
    for (const std::string& file : others) EXPECT_EQ(read_file(file), "not the store's") << file;
}

TEST_F(StoreFiles, TheTemporaryOfALiveWriterStaysUntilItsLockIsGone) {
    write_file("HKLM.reg.lock", "");
    // An flock belongs to the open file, not to the process, so this descriptor holds off the
    // store's own one and no second process is needed.
    const int writer = open(path("HKLM.reg.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    write_file("HKLM.reg.tmp-Live01", "REGEDIT4\n");

    EXPECT_FALSE(read_dword(LM, "K", "v"));   // a reader does not wait for the writer
    // A held lock means that the temporary may still be in use; removing it would make the
    // writer's rename fail.
    EXPECT_TRUE(exists("HKLM.reg.tmp-Live01"));

    // Closing the only descriptor releases the lock, just as the kernel does when a process dies.
    close(writer);   // the writer died with its temporary in place
    ASSERT_TRUE(write_dword(LM, "K", "v", 1));
    EXPECT_FALSE(exists("HKLM.reg.tmp-Live01"));
}

}  // namespace
}  // namespace korvel::reg
