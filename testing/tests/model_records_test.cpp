// The printer models side by side, and the Jostel's own answers.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>

#include "answer_items.h"
#include "plain_client.h"
#include "played_model.h"
#include "testing/printer_simulator.h"

namespace korvel::testing {
namespace {

// Checks what the Harvin and Jostel models share and where they part, then the simulator and the
// printer-sim program that play a model by name. The shared tests run once per row of kModels and
// take the differing answers from that row, while the Jostel tests use a fixture of their own.
// Both fixtures hold a fresh PlayedModel per test, so the counters start from the model's record.
// The last tests leave PlayedModel aside: they talk to a PrinterSimulator over a pseudo-terminal
// or run the built program through a shell and read its output and exit status.
constexpr char kNoSums[] = "0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00";

struct ModelCase {
    const char* model;
    const char* printer_name;    // first item of the diagnostic answer
    const char* opened;          // counters after a fiscal receipt is opened
    uint8_t latin_letter;        // status byte 0 after a sale booked to the Latin letter A
    const char* state;           // receipt state after one sale of 1.20
    const char* day_tax;         // the day's tax after that sale in group A
};

// The state and tax columns belong to the sale of 1.20 in the Receipt test and must change with
// it. Harvin gives the state in cents and a tax of 1.20 * 20 / 120 = 0.20; Jostel gives decimals
// and no tax for group A.
const ModelCase kModels[] = {
    {"harvin", "HARVIN", "345,12", kNoError, "1,1,120,0", "0.20,0.00,0.00,0.00,0.00,0.00,0.00,0.00"},
    {"jostel", "JOSTEL", "1208,987", kSyntaxError, "1,1,1.20,0.00", kNoSums},
};

class BothModels : public ::testing::TestWithParam<ModelCase> {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }
    PlayedModel printer_{GetParam().model};
};

// The model name becomes part of the test name, which googletest accepts only if it is unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Models, BothModels, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.model); });

TEST_P(BothModels, DiagnosticAnswerHasEightItems) {
    const auto items = split(send(90, "1").data, ", ");
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0], GetParam().printer_name);
    for (const auto& item : items) EXPECT_FALSE(item.empty());
}

TEST_P(BothModels, Receipt) {
    EXPECT_EQ(send(48, "1,0000,1").data, GetParam().opened);
    // \xC0 is the Cyrillic А of code page 1251, which both models accept; the Latin A has its own
    // test because there they differ.
    EXPECT_EQ(send(49, "Bread\t\xC0" "1.20").data, "P");
    EXPECT_EQ(send(76, "T").data, GetParam().state);
    EXPECT_EQ(send(53, "\tP").data, "R0.00");
    EXPECT_EQ(send(56).data, GetParam().opened);
    EXPECT_EQ(send(65, "0").data, "1.20,0.00,0.00,0.00,0.00,0.00,0.00,0.00");
    EXPECT_EQ(send(65, "1").data, GetParam().day_tax);
}

TEST_P(BothModels, TaxGroupByItsLatinLetter) {
    send(48, "1,0000,1");
    EXPECT_EQ(send(49, "\tA1.00").status[0], GetParam().latin_letter);
    EXPECT_EQ(send(49, "\tZ1.00").status[0], kSyntaxError) << "no tax group Z";
}

TEST_P(BothModels, UnknownCommandIsRefusedAsInvalid) {
    // The whole status of an idle printer is the baseline, so the loop can show that a refusal
    // changes byte 0 and nothing else in the other bytes.
    const Status idle = send(74).status;   // the models differ in their fiscal-memory bits
    ASSERT_EQ(idle[0], kNoError);
    for (uint8_t cmd : {uint8_t{37}, uint8_t{120}, uint8_t{0xFF}}) {
        const Reply reply = send(cmd, "1");
        EXPECT_EQ(reply.kind, Reply::Kind::Answer);
        EXPECT_EQ(reply.data, "") << int{cmd};
        Status expected = idle;
        expected[0] = kInvalidCommand;
        EXPECT_EQ(reply.status, expected) << int{cmd};
    }
    // Asked again after the refusals, since an error bit that stuck would make the next good
    // command look failed.
    EXPECT_EQ(send(74).status, idle) << "a refusal leaves no error behind";
}

class JostelPrinterTest : public ::testing::Test {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }
    PlayedModel printer_{"jostel"};
};

TEST_F(JostelPrinterTest, DisplaySaleNeedsAQuantityAndNoUnit) {
    send(48, "1,0000,1");
    const std::pair<std::string, uint8_t> sales[] = {
        {"Coffee\t\xC1" "2.40*1", kNoError},
        {"Coffee\t5\t2.40*1,-10.00", kNoError},
        {"Coffee\t\xC1" "2.40", kSyntaxError},
        {"Coffee\t\xC1" "2.40*1#kg", kSyntaxError},
    };
    for (const auto& [data, status] : sales) EXPECT_EQ(send(52, data).status[0], status) << data;
    EXPECT_EQ(send(49, "\t\xC1" "2.40*1#kg").status[0], kNoError) << "the sale with a unit keeps its own command";
    // Only the accepted sales count: 2.40, then 2.40 less 10% = 2.16, then 2.40 from command 49,
    // together 6.96. A refused sale that was booked all the same would show here.
    EXPECT_EQ(send(51, "00").data.substr(0, 5), "6.96,");
}

TEST_F(JostelPrinterTest, ClosureAndDayCounters) {
    // Command 64 tells of the last closure, 45, while command 110 already gives the number of the
    // next one, 46.
    EXPECT_EQ(send(64).data, std::string("P0045,") + kNoSums + ",100124");
    EXPECT_EQ(send(110).data, std::string(kNoSums) + ",0046,986");
    EXPECT_EQ(send(113).data, "1207");

    send(48, "1,0000,1");
    send(49, "\t\xC1" "2.40");
    send(49, "\t\xC0" "1.00");
    // The receipt is 2.40 + 1.00 = 3.40. The cheque of 1.00 leaves 2.40 due, and 5.00 in cash
    // gives 2.60 back, so the day's cash is 2.40.
    EXPECT_EQ(send(53, "\tC+1.00").data, "D2.40");
    EXPECT_EQ(send(53, "\tP+5.00").data, "R2.60");
    EXPECT_EQ(send(53, "\tX+1.00").status[0], kSyntaxError) << "no payment type X";
    send(56);
    EXPECT_EQ(send(110).data, "2.40,0.00,0.00,1.00,0.00,0.00,0.00,0.00,0046,987")
        << "cash, credit, debit, cheque; the change is not takings";
    EXPECT_EQ(send(113).data, "1208");

    // The sums stand in the order of the groups, A before B, although B was sold first.
    const std::string day = "1.00,2.40,0.00,0.00,0.00,0.00,0.00,0.00";
    EXPECT_EQ(send(117, "2").data, "46,3.40," + day) << "an X report by another report command";
    // The Z report must come after the X report: it still answers with closure 46 and the day's
    // sums, then clears them, which the next two reads confirm.
    EXPECT_EQ(send(69, "0").data, "46,3.40," + day);
    // The closure was made during the test, so its date is checked only as six digits.
    EXPECT_TRUE(std::regex_match(send(64).data, std::regex("P0046," + day + R"(,\d{6})")));
    EXPECT_EQ(send(110).data, std::string(kNoSums) + ",0047,987");
}

TEST_F(JostelPrinterTest, JournalTextIsInThePrintersLetters) {
    const std::string text = send(119, "R,010124,020124").data;
    ASSERT_EQ(text.substr(0, 2), "P,");
    EXPECT_NE(text.find("\x94\x88\x91\x8A\x80\x8B\x85\x8D"), std::string::npos) << "ФИСКАЛЕН";
    // In code page 1251 these bytes are А, Б, В and я; finding one would mean that the text had
    // been converted.
    EXPECT_EQ(text.find_first_of("\xC0\xC1\xC2\xFF"), std::string::npos) << "no letter in code page 1251";
    EXPECT_EQ(split(send(119, "I").data, ",").size(), 7u);
}

TEST(PrinterSimulatorModels, PlaysTheNamedModelOnTheLine) {
    PrinterSimulator sim("jostel");
    // The client is declared after the simulator and so is destroyed first, while the simulator
    // still exists.
    auto client = PlainClient::open_pty(sim.start_pty());
    const std::string diagnostic(model_record("jostel").diagnostic);
    // The bits set in bytes 4 and 5 are those of a fiscalised printer, so they belong to the idle
    // state and are no error.
    const Status idle{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};   // a fiscalised printer
    client.send(request_frame(0x20, 90, "1"));
    const auto expected = answer_frame(0x20, 90, diagnostic, idle);
    // The frame is compared as a whole, so the sequence number 0x20, the length and the checksum
    // are covered along with the data.
    EXPECT_EQ(client.read(expected.size()), expected);
}

TEST(PrinterSimulatorModels, UnknownModelNamesTheKnownOnes) {
    try {
        PrinterSimulator sim("harwin");
        // Reached only if the constructor does not throw. The name is one letter off a real model,
        // so a near match must not be accepted either.
        FAIL() << "a simulator of an unknown model";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), "unknown printer model \"harwin\"; known models: " + model_names());
    }
}

TEST(PrinterSimProgram, UnknownModelIsAClearError) {
    const char* build = std::getenv("KORVEL_TEST_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    // The pipe of popen carries standard output alone, so standard error is joined to it to catch
    // the message.
    const std::string command = std::string(build) + "/testing/printer-sim --pty --model harwin 2>&1";
    FILE* program = ::popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, program)) output += buffer;
    const int status = ::pclose(program);
    // WIFEXITED comes first because an exit status exists only if the program ended by itself and
    // not by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_EQ(output, "printer-sim: unknown printer model \"harwin\"; known models: " + model_names() + "\n");
}

// What a shell command writes on one of its streams (the other one discarded), and its exit status.
std::pair<int, std::string> stream_of(const std::string& command, bool standard_error) {
    // The shell applies redirections from left to right: standard error goes to the pipe first,
    // and only then is standard output discarded. The other way round both would end in /dev/null.
    FILE* program = ::popen((command + (standard_error ? " 2>&1 >/dev/null" : " 2>/dev/null")).c_str(), "r");
    if (!program) return {-1, ""};
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, program)) output += buffer;
    const int status = ::pclose(program);
    // A program ended by a signal gives -1, which matches none of the expected statuses 0 and 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(PrinterSimProgram, HelpIsUsageOnStandardOutputAndAnUnknownArgumentAnError) {
    const char* build = std::getenv("KORVEL_TEST_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::string program = std::string(build) + "/testing/printer-sim";
    struct Case {
        const char* args;
        int status;
        const char* out;  // how standard output begins
        const char* err;  // how standard error begins
    } cases[] = {
        {"--help", 0, "Usage: printer-sim --pty | --tcp PORT", ""},
        {"-h", 0, "Usage: printer-sim", ""},
        {"--pty --bogus", 2, "", "printer-sim: unknown argument --bogus\nUsage: printer-sim"},
        {"--pty --repeat-by sometimes", 2, "", "printer-sim: not seq or frame: sometimes\n"},
        {"--pty --repeat-by", 2, "", "printer-sim: a value is missing after --repeat-by\nUsage: printer-sim"},
        {"", 2, "", "printer-sim: give one of --pty and --tcp PORT\nUsage: printer-sim"},
    };
    // The helper returns one stream per run, so the program is run twice per case and must exit
    // with the same status both times.
    for (const Case& c : cases) {
        const auto [status, out] = stream_of(program + " " + c.args, false);
        const auto [same_status, err] = stream_of(program + " " + c.args, true);
        EXPECT_EQ(status, c.status) << c.args;
        EXPECT_EQ(same_status, c.status) << c.args;
        // Every string starts with the empty one, so starts_with alone would accept any output
        // where none is expected; the second condition then requires the stream to be empty.
        EXPECT_TRUE(out.starts_with(c.out) && (*c.out || out.empty())) << c.args << ": " << out;
        EXPECT_TRUE(err.starts_with(c.err) && (*c.err || err.empty())) << c.args << ": " << err;
    }
}

}  // namespace
}  // namespace korvel::testing
