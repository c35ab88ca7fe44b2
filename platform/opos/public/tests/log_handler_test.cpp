// The program's log handler, set through either interface, gets the reasons that a service
// object (a library of its own, with its own copy of the reason writer) gives.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/opos/fiscal_printer.h"
#include "korvel/opos/fiscal_printer_control.h"
#include "platform/opos/reason_log.h"

namespace korvel::opos {
namespace {

// Kept at namespace scope because the C handler is a plain function pointer and cannot capture a
// test's locals.
std::vector<std::string> heard;
// Joins source, text and user data, so one string comparison checks all three. The user data must
// point to a zero-terminated string, as it is read without a null check.
void hear(const char* source, const char* text, void* user_data) {
    heard.push_back(std::string(source) + "|" + text + "|" + static_cast<const char*>(user_data));
}

class LogHandler : public ::testing::Test {
protected:
    // A variable inherited from the shell would send reasons to standard error, and lines heard in
    // an earlier test would upset the counts.
    void SetUp() override {
        ::unsetenv("KORVEL_OPOS_STDERR");
        heard.clear();
    }
    // Runs even when an ASSERT ends a test early, so the handler does not keep a pointer to that
    // test's local tag.
    void TearDown() override { korvel_fp_set_log_handler(nullptr, nullptr); }
};

TEST_F(LogHandler, TheCHandlerGetsAServiceObjectsReasonAndNothingGoesToStandardError) {
    char tag[] = "till 1";
    ASSERT_EQ(korvel_fp_set_log_handler(hear, tag), OPOS_SUCCESS);
    korvel_fp_log_handler handler = nullptr;
    void* user_data = nullptr;
    ASSERT_EQ(korvel_fp_get_log_handler(&handler, &user_data), OPOS_SUCCESS);
    EXPECT_EQ(handler, &hear);
    EXPECT_EQ(user_data, tag);
    ::testing::internal::CaptureStderr();
    // The handler is looked up anew at each reason, first through the exported
    // korvel_fp_get_log_handler, then in the slot of the writer's own library.
    write_reason("libkestova", "KorvelOmbrel_KEN: COM3 (/dev/ttyUSB0) does not answer");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(heard, std::vector<std::string>{"libkestova|KorvelOmbrel_KEN: COM3 (/dev/ttyUSB0) does not answer|till 1"});

    ASSERT_EQ(korvel_fp_set_log_handler(nullptr, nullptr), OPOS_SUCCESS);
    write_reason("libkestova", "again");
    // Still the one entry from before: with null set, neither the exported reader nor the fallback
    // slot may yield a handler.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(korvel_fp_get_log_handler(nullptr, &user_data), OPOS_E_ILLEGAL);
    EXPECT_EQ(korvel_fp_get_log_handler(&handler, nullptr), OPOS_E_ILLEGAL);
}

TEST_F(LogHandler, TheCppHandlerGetsTheReasonsAndWhatItThrowsStaysThere) {
    std::vector<std::string> lines;
    FiscalPrinterControl::SetLogHandler([&](std::string_view source, std::string_view text) {
        lines.push_back(std::string(source) + "|" + std::string(text));
        // Thrown after the line is stored, so the line proves the handler ran. The write_reason
        // function has no try block, so the exception must be caught before it gets there.
        throw std::runtime_error("the program's own fault");
    });
    EXPECT_NO_THROW(write_reason("libmarlune", "KorvelHarvin_TZA: claimed by process 4242"));
    // A second reason shows that a handler which threw stays installed.
    EXPECT_NO_THROW(write_reason("libkestova", "KorvelOmbrel_KEN: the device was not enabled"));
    EXPECT_EQ(lines, (std::vector<std::string>{"libmarlune|KorvelHarvin_TZA: claimed by process 4242",
                                               "libkestova|KorvelOmbrel_KEN: the device was not enabled"}));
    // The lambda holds a reference to this test's vector, which is gone by the time TearDown runs,
    // so it is removed here.
    FiscalPrinterControl::SetLogHandler({});
    write_reason("libmarlune", "after");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LogHandler, TheEnvironmentTurnsStandardErrorOnBesideTheHandler) {
    char tag[] = "t";
    korvel_fp_set_log_handler(hear, tag);
    ::setenv("KORVEL_OPOS_STDERR", "1", 1);
    ::testing::internal::CaptureStderr();
    write_reason("libmarlune", "KorvelHarvinKL_BGR: no such device");
    // Standard error gets "source: text" and a newline, without the user data that the handler
    // also receives.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "libmarlune: KorvelHarvinKL_BGR: no such device\n");
    ::unsetenv("KORVEL_OPOS_STDERR");
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace korvel::opos
