// Where a service object's reasons go: its own log, the program's handler, and standard error
// only when the program asks for it.
#include "opos/reason_writer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/opos/reason_log.h"

namespace korvel::opos {
namespace {

std::vector<std::string> own_lines;
void own_log(const std::string& reason) { own_lines.push_back(reason); }

struct Heard {
    std::vector<std::string> lines;  // "source|text"
};
void hear(const char* source, const char* text, void* user_data) {
    static_cast<Heard*>(user_data)->lines.push_back(std::string(source) + "|" + text);
}

class ReasonWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("KORVEL_OPOS_STDERR");
        own_lines.clear();
    }
    void TearDown() override {
        set_reason_handler(nullptr, nullptr);
        ::unsetenv("KORVEL_OPOS_STDERR");
    }
    // What the two writers put on standard error for one reason each.
    static std::string written_to_stderr() {
        ::testing::internal::CaptureStderr();
        marlune("KorvelHarvinKL_BGR: COM3 (/dev/ttyUSB0): no such device");
        kestova("KorvelOmbrel_KEN: the device was not enabled");
        return ::testing::internal::GetCapturedStderr();
    }

    static constexpr ReasonWriter marlune{"libmarlune"};
    static constexpr ReasonWriter kestova{"libkestova", own_log};
};

TEST_F(ReasonWriterTest, NothingOnStandardErrorUnlessAsked) {
    EXPECT_EQ(written_to_stderr(), "");
    EXPECT_EQ(own_lines, std::vector<std::string>{"KorvelOmbrel_KEN: the device was not enabled"})
        << "the object's own log keeps its line";
    for (const char* other : {"0", "", "yes"}) {
        ::setenv("KORVEL_OPOS_STDERR", other, 1);
        EXPECT_EQ(written_to_stderr(), "") << "KORVEL_OPOS_STDERR=" << other;
    }
}

TEST_F(ReasonWriterTest, StandardErrorWhenTheEnvironmentAsks) {
    ::setenv("KORVEL_OPOS_STDERR", "1", 1);
    EXPECT_EQ(written_to_stderr(),
              "libmarlune: KorvelHarvinKL_BGR: COM3 (/dev/ttyUSB0): no such device\n"
              "libkestova: KorvelOmbrel_KEN: the device was not enabled\n");
}

TEST_F(ReasonWriterTest, TheHandlerGetsEveryReasonOfBothObjects) {
    Heard heard;
    set_reason_handler(hear, &heard);
    EXPECT_EQ(written_to_stderr(), "") << "a handler alone writes nothing to standard error";
    EXPECT_EQ(heard.lines, (std::vector<std::string>{
                               "libmarlune|KorvelHarvinKL_BGR: COM3 (/dev/ttyUSB0): no such device",
                               "libkestova|KorvelOmbrel_KEN: the device was not enabled",
                           }));
    ::setenv("KORVEL_OPOS_STDERR", "1", 1);
    EXPECT_NE(written_to_stderr(), "") << "both when both are asked for";
    EXPECT_EQ(heard.lines.size(), 4u);
    set_reason_handler(nullptr, nullptr);
    ::unsetenv("KORVEL_OPOS_STDERR");
    written_to_stderr();
    EXPECT_EQ(heard.lines.size(), 4u) << "no handler after it is taken away";
}

// A program that loads the control object's library locally (Python's ctypes does) and sets its
// handler there gets the reasons of a service object, whose writer is a copy of its own.
TEST_F(ReasonWriterTest, AHandlerSetInALocallyLoadedControlObjectGetsTheReasons) {
    void* library = dlopen(KORVEL_OPOS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Setter = int32_t (*)(ReasonHandler, void*);
    const auto set = reinterpret_cast<Setter>(dlsym(library, "korvel_fp_set_log_handler"));
    ASSERT_NE(set, nullptr);
    Heard heard;
    ASSERT_EQ(set(hear, &heard), 0);
    marlune("KorvelHarvin_TZA: claimed by process 4242");
    EXPECT_EQ(heard.lines, std::vector<std::string>{"libmarlune|KorvelHarvin_TZA: claimed by process 4242"});
    set(nullptr, nullptr);
    dlclose(library);
}

}  // namespace
}  // namespace korvel::opos
