// What a model's profile decides in the driver, on a small model of its own: the answers that
// keep the printer's bytes (by the command's byte on the wire), the commands whose data the
// traces mask, where the status readers log, and which methods report the link's time-out.
#include "drivers/engine/family_profile.h"
#include "drivers/engine/testkit/driver_fixture.h"
#include "platform/rtl/clock.h"
#include "platform/serial/serial_port.h"

namespace korvel::engine::testkit {
namespace {

ModelProfile tiny_profile() {
    ModelProfile p = family_profile("TTiny");
    p.printer_byte_answers = {90};
    p.secret_requests = {35};
    p.secret_answers = {};
    p.timeout_reporting_methods = {"CMD_90_0_0"};
    p.status_log = StatusLog::LogFolder;
    return p;
}

const ModelProfile& the_tiny_profile() {
    static const ModelProfile p = tiny_profile();
    return p;
}

const CommandTable& tiny_table() {
    static const CommandTable t({{
        {"CMD_35_0_0(TheText)", 35, "{TheText}"},
        {"CMD_48_0_0(TheText)", 48, "{TheText}"},
        {"CMD_90_0_0(var Text)", 90, "", {}, {.separators = {}}},
        {"CMD_346_0_0(var Text)", 346, "", {}, {.separators = {}}},   // 90 on the wire
        {"CMD_119_0_0(var Text)", 119, "", {}, {.separators = {}}},
    }});
    return t;
}

class TTiny : public TemplateDriver {
public:
    TTiny(int port, int baudrate) : TemplateDriver(port, baudrate, the_tiny_profile(), tiny_table()) {}
};

using TinyTest = DriverTest<TTiny>;

const std::string kPrinterText = "\x80\xBF\x7F";
const std::string kRaised = "\xC0\xFF\x7F";

TEST_F(TinyTest, AnswersKeepThePrinterBytesForTheCommandsOfTheProfileByTheirByteOnTheWire) {
    answer_everything_empty();
    for (uint8_t cmd : {90, 119}) sim.on(cmd, [](const Request&) { return Reply::answer(kPrinterText); });
    std::vector<std::string> out;
    EXPECT_EQ(call("CMD_90_0_0", {}, out), 0);
    EXPECT_EQ(out.at(0), kPrinterText);
    EXPECT_EQ(call("CMD_346_0_0", {}, out), 0);
    EXPECT_EQ(out.at(0), kPrinterText);
    EXPECT_EQ(sim.requests().back().cmd, 90);
    EXPECT_EQ(call("CMD_119_0_0", {}, out), 0);   // not this model's journal
    EXPECT_EQ(out.at(0), kRaised);

    std::string data, answer;
    EXPECT_TRUE(driver->CUSTOM_CMD(90 + 512, data, answer));
    EXPECT_EQ(answer, kPrinterText);
    EXPECT_EQ(driver->CUSTOM_CMD_2(90, data), u"\u0402\u0457\u007F");
}

TEST_F(TinyTest, TheTracesMaskTheDataOfTheCommandsOfTheProfile) {
    answer_everything_empty();
    EXPECT_EQ(call("CMD_35_0_0", {"4242"}), 0);
    EXPECT_EQ(link().tmpHEX_INPUT.find("34 32"), std::string::npos);
    EXPECT_NE(link().tmpHEX_INPUT.find("** ** ** ** 05"), std::string::npos);
    EXPECT_EQ(call("CMD_48_0_0", {"4242"}), 0);   // the family's password command, not this model's
    EXPECT_NE(link().tmpHEX_INPUT.find("34 32 34 32 05"), std::string::npos);
}

TEST_F(TinyTest, OnlyTheMethodsOfTheProfileReportTheLinkTimeout) {
    answer_everything_empty();
    call("CMD_35_0_0", {"x"});   // the first-command status is behind us
    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(90, Reply::silence());
    std::vector<std::string> out;
    EXPECT_EQ(call("CMD_90_0_0", {}, out), -10525);
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(119, Reply::silence());
    EXPECT_EQ(call("CMD_119_0_0", {}, out), -5);
}

// An error-bit entry outside the table makes the status check fail by an exception, which goes
// to the log the profile names.
ModelProfile broken_status_profile() {
    ModelProfile p = tiny_profile();
    p.error_bits = {99};
    return p;
}

class TBrokenStatus : public TemplateDriver {
public:
    TBrokenStatus(int port, int baudrate) : TemplateDriver(port, baudrate, broken_profile(), tiny_table()) {}

private:
    static const ModelProfile& broken_profile() {
        static const ModelProfile p = broken_status_profile();
        return p;
    }
};

using BrokenStatusTest = DriverTest<TBrokenStatus>;

TEST_F(BrokenStatusTest, StatusReadersLogWhereTheProfileSays) {
    answer_everything_empty();
    call("CMD_35_0_0", {"x"});
    const auto logs = log_texts();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.front().rfind("TTiny.Check_Status: ", 0), 0u) << logs.front();
}

}  // namespace
}  // namespace korvel::engine::testkit
