// The Jostel printer's answers as its driver splits them: the reads of its registration data,
// LAN settings, tax rates and tax number, the information on the open receipt, the closure
// records of its fiscal memory, and the status of a fiscalised printer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

// What the driver's output checks ask of one answer item.
struct Field {
    size_t min_length = 1;
    size_t max_length = 64;
    enum Form { Text, Integer, Real } form = Text;
};

constexpr Field kText{};
constexpr Field kReal{.form = Field::Real};

class JostelAnswersTest : public ::testing::Test {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }
    std::vector<std::string> items(uint8_t cmd, std::string data = "") { return split(send(cmd, std::move(data)).data); }
    PlayedModel printer_{"jostel"};
};

// The reads of what the printer keeps: the command, its data field and the fields the driver
// takes from the answer, each split at ",".
struct Read {
    const char* what;
    uint8_t cmd;
    const char* data;
    std::vector<Field> fields;
};

const Read kReads[] = {
    // ShortEndDate 1..8, Left an integer >= 0, RegDtTm, EIK 9..13, EndDate of ten.
    {"registration data", 34, "",
     {{1, 8}, {.form = Field::Integer}, kText, {9, 13}, {10, 10}}},
    // IPAddr, SubnetMask, TCPPort, DefGateway, MACAddr.
    {"LAN settings", 36, "", {kText, kText, kText, kText, kText}},
    {"tax rates", 97, "", {kReal, kReal, kReal, kReal, kReal, kReal, kReal, kReal}},
    // EIK_Text 1..14, EIK_Name.
    {"tax number", 99, "", {{1, 14}, kText}},
};

TEST_F(JostelAnswersTest, ReadsAnswerEveryFieldTheDriverTakes) {
    for (const Read& read : kReads) {
        SCOPED_TRACE(read.what);
        const Reply reply = send(read.cmd, read.data);
        EXPECT_EQ(reply.status[0], kNoError);
        const auto got = split(reply.data);
        ASSERT_EQ(got.size(), read.fields.size()) << reply.data;
        for (size_t i = 0; i < got.size(); ++i) {
            const Field& field = read.fields[i];
            EXPECT_GE(got[i].size(), field.min_length) << "item " << i + 1 << ": " << got[i];
            EXPECT_LE(got[i].size(), field.max_length) << "item " << i + 1 << ": " << got[i];
            if (field.form == Field::Integer) {
                EXPECT_TRUE(is_integer(got[i])) << got[i];
            } else if (field.form == Field::Real) {
                EXPECT_TRUE(is_real(got[i])) << got[i];
            }
        }
    }
}

TEST_F(JostelAnswersTest, OneTaxNumberAndOneSetOfRates) {
    EXPECT_EQ(items(34)[3], items(99)[0]) << "the registration's tax number is the one command 99 reads";
    const auto settings = items(83);
    ASSERT_EQ(settings.size(), 12u);
    EXPECT_EQ(items(97), std::vector<std::string>(settings.begin() + 4, settings.end()))
        << "the rates of command 97 are those of the fiscal settings";
    // The name's letters are the printer's own (0x80..0xBF), which the driver raises to code page 1251.
    const std::string name = items(99)[1];
    for (const unsigned char c : name) EXPECT_LE(c, 0xBF);
}

// CanVd, TaxA..TaxH, Inv, InvNmb: eleven items, CanVd "0" or "1" and the sums real numbers.
TEST_F(JostelAnswersTest, ReceiptInformationFollowsTheOpenReceipt) {
    struct Step {
        const char* what;
        uint8_t cmd;
        const char* data;
        const char* can_void;
        const char* tax_b;   // the sum of group Б
    };
    const Step steps[] = {
        {"no receipt open", 0, "", "0", "0.00"},
        {"a receipt opened", 48, "1,0000,1", "0", "0.00"},
        {"a sale in Б", 49, "\t\xC1" "2.40", "1", "2.40"},
        {"a second sale in Б", 49, "\t\xC1" "1.10*2", "1", "4.60"},
        {"the receipt paid", 53, "\tP", "1", "4.60"},
        {"the receipt closed", 56, "", "0", "0.00"},
        {"an invoice opened", 48, "1,0000,1,I", "0", "0.00"},
        {"a sale on the invoice", 49, "\t\xC1" "3.00", "1", "3.00"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.cmd) send(step.cmd, step.data);
        const auto got = items(103);
        ASSERT_EQ(got.size(), 11u);
        EXPECT_EQ(got[0], step.can_void);
        for (size_t group = 1; group <= 8; ++group) EXPECT_TRUE(is_real(got[group])) << got[group];
        EXPECT_EQ(got[2], step.tax_b);
        EXPECT_FALSE(got[9].empty()) << "Inv";
        EXPECT_FALSE(got[10].empty()) << "InvNmb";
    }
}

// After one day of 2.40 in Б (20 %, tax included) and 1.00 in А (free of tax) is closed as
// closure 46: its totals, net sums and tax, alone and in a range.
TEST_F(JostelAnswersTest, ClosureRecordsOfTheFiscalMemory) {
    send(48, "1,0000,1");
    send(49, "\t\xC1" "2.40");
    send(49, "\t\xC0" "1.00");
    send(53, "\tP+3.40");
    send(56);
    const auto report = items(69, "0");
    ASSERT_FALSE(report.empty());
    ASSERT_EQ(std::stoi(report[0]), 46) << "the day's closure";

    struct Record {
        const char* data;
        const char* group_a;
        const char* group_b;
    };
    const Record records[] = {
        {"46,1", "1.00", "2.40"},     {"46,2", "1.00", "2.00"},     {"46,3", "0.00", "0.40"},
        {"46,1,47", "1.00", "2.40"},  {"40,2,46", "1.00", "2.00"},  {"46,3,46", "0.00", "0.40"},
    };
    for (const Record& record : records) {
        SCOPED_TRACE(record.data);
        const Reply reply = send(114, record.data);
        EXPECT_EQ(reply.status[0], kNoError);
        const auto got = split(reply.data);
        ASSERT_EQ(got.size(), 11u) << reply.data;   // ErrorCode, Closure, Receipts, A..H
        EXPECT_EQ(got[0], "P");
        ASSERT_TRUE(is_integer(got[1])) << got[1];
        EXPECT_EQ(std::stoi(got[1]), 46);
        EXPECT_EQ(got[2], "1") << "receipts";
        EXPECT_EQ(got[3], record.group_a);
        EXPECT_EQ(got[4], record.group_b);
        for (size_t group = 5; group < 11; ++group) EXPECT_EQ(got[group], "0.00");
    }
    EXPECT_EQ(send(114, "45,1").data, "F") << "a closure made before the ones this printer holds";
    EXPECT_EQ(send(114, "47,1,50").data, "F") << "a range past the last closure";
}

// Bits 4.1 and 4.2 (tax number, serial and fiscal-memory numbers set), 5.1, 5.3 and 5.4 (fiscal
// memory formatted, fiscal mode, tax rates entered), and none of the error bits.
TEST_F(JostelAnswersTest, IdlePrinterIsFiscalised) {
    const Status status = send(74).status;
    EXPECT_EQ(status[4] & 0x06, 0x06);
    EXPECT_EQ(status[5] & 0x1A, 0x1A);
    const std::pair<int, uint8_t> error_bits[] = {{0, 0x37}, {1, 0x1F}, {2, 0x05}, {4, 0x31}, {5, 0x25}};
    for (const auto& [byte, bits] : error_bits) EXPECT_EQ(status[static_cast<size_t>(byte)] & bits, 0) << byte;
}

}  // namespace
}  // namespace korvel::testing
