// What a program reads through the C interface after the Kenya device failed: the reason in
// words in korvel_fp_last_error and in ErrorString, whose read leaves ResultCode as it was; and
// a Close from another thread that ends a claim waiting for a silent printer and frees the port.
#include <stdlib.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "kenya_world.h"
#include "log_lines.h"
#include "korvel/opos/fiscal_printer.h"

namespace korvel::kestova::test {
namespace {

using testing::Reply;

constexpr uint8_t kPrinterSettings = 83;  // the claim's first question
constexpr uint8_t kJournal = 120;
constexpr int kPatienceMs = 30000;  // a bound on what does happen: reaching it fails the test

class Reasons : public KenyaWorld {
protected:
    Reasons() : KenyaWorld("kestova_reasons_world") {}

    void SetUp() override {
        KenyaWorld::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(korvel_fp_create(&fp), 0);
    }
    void TearDown() override {
        korvel_fp_destroy(fp);
        KenyaWorld::TearDown();
    }

    std::pair<int32_t, std::string> last_error() const {
        int32_t code = -1;
        char* text = nullptr;
        EXPECT_EQ(korvel_fp_last_error(fp, &code, &text), 0);
        std::pair<int32_t, std::string> error{code, text ? text : "(null)"};
        korvel_fp_free(text);
        return error;
    }
    std::string text(const char* name) const {
        char* value = nullptr;
        EXPECT_EQ(korvel_fp_get_text(fp, name, &value), 0) << name;
        std::string read = value ? value : "(null)";
        korvel_fp_free(value);
        return read;
    }
    int32_t number(const char* name) const {
        int32_t value = -1;
        EXPECT_EQ(korvel_fp_get_number(fp, name, &value), 0) << name;
        return value;
    }

    korvel_fp* fp = nullptr;
};

TEST_F(Reasons, ASilentPrinterIsNamedWithItsPort) {
    simulator.on(kPrinterSettings, [](const testing::Request&) { return Reply::silence(); });
    ASSERT_EQ(korvel_fp_open(fp, kDeviceName), 0);
    EXPECT_EQ(korvel_fp_claim_device(fp, 300), 112);
    const auto [code, why] = last_error();
    EXPECT_EQ(code, 112);
    EXPECT_NE(why.find("ClaimDevice answered 112: KorvelOmbrel_KEN: COM1 ("), std::string::npos) << why;
    EXPECT_NE(why.find(") does not answer: check that the printer is switched on"), std::string::npos) << why;
    // ErrorString says the same and leaves the claim's ResultCode for the program to read after it.
    EXPECT_EQ(why.substr(why.find("KorvelOmbrel_KEN: COM1")), text("ErrorString"));
    EXPECT_EQ(number("ResultCode"), 112);
    EXPECT_EQ(number("Claimed"), 0);
}

// A program that sets a log handler gets the reason there; its standard error stays silent
// unless KORVEL_OPOS_STDERR asks, and the log keeps its line either way.
TEST_F(Reasons, TheProgramsLogHandlerGetsTheReasonAndStandardErrorStaysSilent) {
    std::vector<std::string> heard;
    ASSERT_EQ(korvel_fp_set_log_handler(
                  [](const char* source, const char* text, void* to) {
                      static_cast<std::vector<std::string>*>(to)->push_back(std::string(source) + ": " + text);
                  },
                  &heard),
              0);
    ::unsetenv("KORVEL_OPOS_STDERR");
    simulator.on(kPrinterSettings, [](const testing::Request&) { return Reply::silence(); });
    ASSERT_EQ(korvel_fp_open(fp, kDeviceName), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(korvel_fp_claim_device(fp, 300), 112);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::setenv("KORVEL_OPOS_STDERR", "1", 1);
    korvel_fp_set_log_handler(nullptr, nullptr);
    EXPECT_EQ(said, "");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rfind("libkestova: KorvelOmbrel_KEN: COM1 (", 0), 0u) << heard[0];
    EXPECT_NE(heard[0].find(") does not answer: check that the printer is switched on"), std::string::npos);
    const std::vector<std::string> log = log_lines(dir);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "TKENOmbrelSO: " + heard[0].substr(std::string("libkestova: ").size()));
}

TEST_F(Reasons, ACloseFromAnotherThreadEndsAClaimWithoutTimeOutAndFreesThePort) {
    simulator.on(kPrinterSettings, [](const testing::Request&) { return Reply::silence(); });
    ASSERT_EQ(korvel_fp_open(fp, kDeviceName), 0);
    auto claim = std::async(std::launch::async, [this] { return korvel_fp_claim_device(fp, -1); });
    ASSERT_TRUE(simulator.wait_for_requests(1, kPatienceMs)) << "the claim asks the printer";
    EXPECT_EQ(korvel_fp_close(fp), 0);
    ASSERT_EQ(claim.wait_for(std::chrono::milliseconds(kPatienceMs)), std::future_status::ready);
    EXPECT_EQ(claim.get(), 112);

    // The port is free: another handle claims the printer once it answers.
    simulator.clear_script();
    korvel_fp* other = nullptr;
    ASSERT_EQ(korvel_fp_create(&other), 0);
    ASSERT_EQ(korvel_fp_open(other, kDeviceName), 0);
    EXPECT_EQ(korvel_fp_claim_device(other, 2000), 0);
    korvel_fp_destroy(other);
}

TEST_F(Reasons, AZReportWithoutTheJournalSaysNoneWasMadeAndWhy) {
    key_text("Operator 3", "4719");
    key_dword("internalZReport", 1);
    key_text("ZReportsFolder", (dir / "journals").string());
    ASSERT_EQ(korvel_fp_open(fp, kDeviceName), 0);
    ASSERT_EQ(korvel_fp_claim_device(fp, 1000), 0);
    ASSERT_EQ(korvel_fp_set_device_enabled(fp, 1), 0);
    ASSERT_EQ(korvel_fp_set_pos_id(fp, "12", "3"), 0);
    simulator.on(kJournal, [](const testing::Request&) { return Reply::nak(); });
    EXPECT_EQ(korvel_fp_print_z_report(fp), 111);
    const auto [code, why] = last_error();
    EXPECT_EQ(code, 111);
    EXPECT_NE(why.find("PrintZReport answered 111: The printer gave no journal information"), std::string::npos)
        << why;
    EXPECT_NE(why.find("The Z report was not made"), std::string::npos) << why;
    EXPECT_NE(why.find("the journal is still on the printer"), std::string::npos) << why;
    EXPECT_EQ(number("ResultCode"), 111);
}

TEST_F(Reasons, AKeyWithTheServiceObjectOfAnotherDeviceSaysWhichItNeeds) {
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine,
                                  "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\KorvelHarvinKL_BGR", "",
                                  "Kestova.KENOmbrelSO"));
    EXPECT_EQ(korvel_fp_open(fp, "KorvelHarvinKL_BGR"), 106);
    const auto [code, why] = last_error();
    EXPECT_EQ(code, 106);
    EXPECT_NE(why.find("KorvelHarvinKL_BGR is a device of the service object Korvel.Fendra.1"), std::string::npos)
        << why;
}

}  // namespace
}  // namespace korvel::kestova::test
