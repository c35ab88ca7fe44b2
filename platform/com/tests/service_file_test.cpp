/*
 * Writes D-Bus service files for the user scope and checks the text, mode and inode of the result,
 * and what becomes of symlinks placed in its way. The fixture makes the services directory before
 * each test and clears the written file, the temporary name and the outside target after it. Links
 * are examined with lstat, so the checks see the link and not what it points at.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "com_env.h"
#include "platform/com/service_file.h"
#include "platform/rtl/paths.h"

namespace korvel::testing {
namespace {

using namespace com;

constexpr const char* kName = "com.korvel.ServiceFileTest";
const std::string kText = "[D-BUS Service]\nName=com.korvel.ServiceFileTest\nExec=\"/opt/korvel/server\" -Embedding\n";

std::string file_text(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A value-returning function cannot use a fatal assertion, so a failed lstat is recorded and a
// zeroed struct is returned, which no mode check takes for a regular file.
struct stat status(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

class ServiceFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rtl::force_directories(services_dir())); }
    void TearDown() override { clear(); }

    std::string service_path() const { return service_file_path(kName, Scope::User); }
    // Cuts the path after its last slash, so the slash stays part of the result.
    std::string services_dir() const { return service_path().substr(0, service_path().rfind('/') + 1); }
    std::string outside() const { return test_root() + "/outside"; }
    // Also run between the cases of one test, since planting a link fails while the name is taken.
    // Removing a link leaves its target alone, so the target is removed by itself, and a name that
    // is not there is no error.
    void clear() const {
        remove_service_file(kName, Scope::User);
        std::filesystem::remove(service_path() + ".tmp");
        std::filesystem::remove(outside());
    }
};

TEST_F(ServiceFile, PlantedSymlinksAreReplacedOrPassedOverNeverFollowed) {
    struct Plant {
        const char* suffix;   // beside the service file's name: "" is the file itself
        bool target_exists;
    };
    // Both names are tried with a missing and with an existing target: following the link would
    // create the first and overwrite the second.
    for (const Plant& plant : {Plant{".tmp", false}, Plant{".tmp", true}, Plant{"", false}, Plant{"", true}}) {
        SCOPED_TRACE(std::string("symlink at \"") + plant.suffix + "\", target exists: " + (plant.target_exists ? "yes" : "no"));
        const std::string target = outside();
        if (plant.target_exists) std::ofstream(target) << "keep";
        ASSERT_EQ(symlink(target.c_str(), (service_path() + plant.suffix).c_str()), 0);

        ASSERT_TRUE(write_service_file(kName, "/opt/korvel/server", Scope::User));
        EXPECT_TRUE(S_ISREG(status(service_path()).st_mode));
        EXPECT_EQ(file_text(service_path()), kText);
        if (plant.target_exists)
            EXPECT_EQ(file_text(target), "keep");
        else
            EXPECT_FALSE(exists(target));
        clear();
    }
}

TEST_F(ServiceFile, ANewFileIsReadableByEveryBusAndARewrittenOneKeepsItsMode) {
    // Under this mask an ordinary 0644 creation would end up as 0600, so the mode expected below
    // has to be set regardless of the mask.
    const mode_t old_umask = umask(077);
    ASSERT_TRUE(write_service_file(kName, "/opt/korvel/server", Scope::User));
    umask(old_umask);
    EXPECT_EQ(status(service_path()).st_mode & 07777, 0644u);

    ASSERT_EQ(chmod(service_path().c_str(), 0600), 0);
    const ino_t before = status(service_path()).st_ino;
    ASSERT_TRUE(write_service_file(kName, "/opt/korvel/server", Scope::User));
    // A new inode number shows that a new file took the name and the old one was not rewritten in
    // place; the 0600 set by hand has to be carried over to it.
    EXPECT_NE(status(service_path()).st_ino, before);
    EXPECT_EQ(status(service_path()).st_mode & 07777, 0600u);
    EXPECT_EQ(file_text(service_path()), kText);
}

}  // namespace
}  // namespace korvel::testing
