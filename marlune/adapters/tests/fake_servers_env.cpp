/*
 * Prepares one process-wide environment for the adapter tests and offers short helpers over the
 * fake's call record and replies. Before the first test a temporary registry folder is made and
 * named in the environment, then the fake server library is loaded and registers itself, and its
 * control is kept. The fixture and the tests reach that control through fake(), so it can be used
 * only once the environment is set up.
 */
#include "fake_servers_env.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>

namespace korvel::testing {

namespace {

class FakeServersEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char tmpl[] = "/tmp/korvel_adapters_test_XXXXXX";
        // mkdtemp writes the final name over the X characters, so the template has to be a
        // writable array.
        root_ = mkdtemp(tmpl);
        // Set before the library is loaded and registered, so that the registration lands in the
        // temporary folder and not in the machine's own registry.
        setenv("KORVEL_REGISTRY_DIR", root_.c_str(), 1);
        // The tests read the adapters' reasons off standard error, where a program asks for them
        // with KORVEL_OPOS_STDERR=1.
        setenv("KORVEL_OPOS_STDERR", "1", 1);
        // RTLD_LOCAL keeps the library's symbols out of the global lookup, so they are fetched
        // with dlsym below. The handle is not closed, because control_ points into the library.
        void* library = dlopen(KORVEL_FAKE_SERVERS, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto register_server = reinterpret_cast<com::HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
        ASSERT_NE(register_server, nullptr);
        ASSERT_EQ(register_server(), com::S_OK);
        auto control = reinterpret_cast<FakeControlFn>(dlsym(library, kFakeControlSymbol));
        ASSERT_NE(control, nullptr);
        control_ = control();
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::string root_;
    FakeServerControl* control_ = nullptr;
};

// Added during static initialization, before the tests run. GoogleTest owns and deletes the
// object; this pointer only gives fake() access to it.
FakeServersEnvironment* environment =
    static_cast<FakeServersEnvironment*>(::testing::AddGlobalTestEnvironment(new FakeServersEnvironment));

}  // namespace

// Valid only after SetUp has succeeded; before that the pointer is null.
FakeServerControl& fake() { return *environment->control_; }

std::vector<std::string> FakeServerTest::members_called() {
    std::vector<std::string> names;
    for (const auto& call : fake().calls()) names.push_back(call.member);
    return names;
}

std::vector<FakeCall> FakeServerTest::calls_of(const std::string& member) {
    std::vector<FakeCall> found;
    for (const auto& call : fake().calls())
        if (call.member == member) found.push_back(call);
    return found;
}

FakeReply FakeServerTest::answer(int32_t result, std::vector<std::pair<std::string, std::u16string>> outputs) {
    FakeReply reply;
    reply.result = result;
    reply.outputs = std::move(outputs);
    return reply;
}

FakeReply FakeServerTest::flag(bool value) {
    FakeReply reply;
    reply.flag = value;
    return reply;
}

FakeReply FakeServerTest::failing(com::HRESULT hr) {
    FakeReply reply;
    reply.hr = hr;
    return reply;
}

}  // namespace korvel::testing
