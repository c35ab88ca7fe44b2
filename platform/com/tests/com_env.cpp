/*
 * Gives the whole test program one throwaway registry and data tree and the helpers its tests
 * share for processes, polling and object creation. An environment object, handed to GoogleTest
 * during static initialization, points the variables at a fresh temporary folder, then registers
 * the test server and the test library, and deletes the folder after the last test. The variables
 * come first because the server inherits them through fork and exec, and the library runs in this
 * very process.
 */
#include "com_env.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/com/inproc.h"

namespace korvel::testing {

namespace {
class ComEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char tmpl[] = "/tmp/korvel_com_test_XXXXXX";
        root_ = mkdtemp(tmpl);
        setenv("KORVEL_REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root_ + "/machine").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        ASSERT_EQ(run_program(KORVEL_TEST_SERVER, "-RegServerPerUser"), 0);
        // The handle is never closed, so the library stays loaded for the tests that look it up
        // with RTLD_NOLOAD.
        void* lib = dlopen(KORVEL_TEST_INPROC, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr);
        auto reg = reinterpret_cast<com::HRESULT (*)()>(dlsym(lib, "DllRegisterServer"));
        ASSERT_NE(reg, nullptr);
        ASSERT_EQ(reg(), com::S_OK);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::string root_;
};

// GoogleTest owns and deletes the object; this pointer only gives test_root() access to it, and
// the folder name is empty until SetUp has run.
ComEnvironment* environment = static_cast<ComEnvironment*>(::testing::AddGlobalTestEnvironment(new ComEnvironment));
}  // namespace

std::string test_root() { return environment->root_; }

int run_program(const std::string& path, const std::string& argument) {
    pid_t pid = fork();
    if (pid == 0) {
        execl(path.c_str(), path.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string run_output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

bool wait_until(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline, so a condition met during the final sleep still counts.
    return pred();
}

com::ComPtr<com::IDispatch> create(const char* prog_id) {
    com::ComPtr<com::IDispatch> object;
    com::HRESULT hr = com::create_object(prog_id, object);
    EXPECT_EQ(hr, com::S_OK) << prog_id;
    return object;
}

}  // namespace korvel::testing
