// The Kalmet printer's answers in the forms its driver reads them: the current receipt, service
// cash, the closures of the fiscal memory and the reads with fixed answers.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

class KalmetAnswersTest : public ::testing::Test {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }

    // A fiscal receipt with sales of 1.20 and 6.80 in group B; `invoice` opens it as an invoice.
    void open_receipt(bool invoice = false) {
        ASSERT_EQ(send(48, invoice ? "1,0000,1,I" : "1,0000,1").status[0], kNoError);
        ASSERT_EQ(send(49, "Bread\tB1.20").data, "P");
        ASSERT_EQ(send(49, "Cheese\tB6.80").data, "P");
    }
    void close_receipt_paid_in_cash() {
        ASSERT_EQ(send(53, "\tP+8.00").data, "R0.00");
        ASSERT_EQ(send(56).status[0], kNoError);
    }

    PlayedModel printer_{"kalmet"};
};

// Ten pieces: whether the receipt can be voided, the sums of groups A to H, the invoice number.
TEST_F(KalmetAnswersTest, CurrentReceiptEndsWithTheInvoiceNumber) {
    const auto idle = split(send(103, "0").data, ",");
    ASSERT_EQ(idle.size(), 10u);
    EXPECT_EQ(idle[0], "0");

    open_receipt();
    const Reply open = send(103, "0");
    EXPECT_EQ(open.status[0], kNoError);
    EXPECT_EQ(split(open.data, ","),
              (std::vector<std::string>{"1", "0.00", "8.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0"}));
    close_receipt_paid_in_cash();

    open_receipt(true);
    const auto invoice = split(send(103, "0").data, ",");
    ASSERT_EQ(invoice.size(), 10u);
    EXPECT_TRUE(std::regex_match(invoice[9], std::regex("[1-9][0-9]*"))) << invoice[9];
}

// Result letter, the cash in the drawer, the day's service sums in and out.
TEST_F(KalmetAnswersTest, ServiceCashFollowsTheDrawer) {
    EXPECT_EQ(send(70, "10.00").data, "P,10.00,10.00,0.00");
    EXPECT_EQ(send(70, "-4.00").data, "P,6.00,10.00,4.00");
    EXPECT_EQ(send(70, "-6.01").data, "F,6.00,10.00,4.00") << "more than the drawer holds";
    open_receipt();
    close_receipt_paid_in_cash();
    EXPECT_EQ(send(70, "0").data, "P,14.00,10.00,4.00") << "the receipt's cash is in the drawer";
    EXPECT_EQ(send(70, "").data, "P,14.00,10.00,4.00") << "no amount reads only";
    EXPECT_EQ(send(70, "ten").status[0], kSyntaxError);
    ASSERT_EQ(send(69, "0").status[0], kNoError);
    EXPECT_EQ(send(70, "0").data, "P,0.00,0.00,0.00") << "the daily closure starts a new day";
}

// Writing a payment type's name answers the result letter; reading it answers the name alone.
TEST_F(KalmetAnswersTest, PaymentNamesAreWrittenAndReadBack) {
    EXPECT_EQ(send(85, "J").data, "");
    EXPECT_EQ(send(85, "J,VOUCHER").data, "P");
    EXPECT_EQ(send(85, "J").data, "VOUCHER");
    EXPECT_EQ(send(85, "K").data, "") << "each type has its own name";
    for (const char* refused : {"", "P,CASH", "JK", "i"})
        EXPECT_EQ(send(85, refused).status[0], kSyntaxError) << refused;
}

// Result letter, closure, receipts and the closures' totals (1), net sums (2) or tax (3) of
// groups A to H; the closure of the day after one receipt of 8.00 in group B at 20%.
TEST_F(KalmetAnswersTest, ClosuresOfTheFiscalMemory) {
    open_receipt();
    close_receipt_paid_in_cash();
    const auto report = split(send(69, "0").data, ",");
    ASSERT_EQ(report.size(), 10u);
    const std::string closure = report[0];
    struct Case {
        std::string data;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {closure + ",1", {"P", closure, "1", "0.00", "8.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {closure + ",2", {"P", closure, "1", "0.00", "6.67", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {closure + ",3", {"P", closure, "1", "0.00", "1.33", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"1,1," + closure, {"P", closure, "1", "0.00", "8.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"1,1", {"F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const Reply reply = send(114, c.data);
        EXPECT_EQ(reply.status[0], kNoError);
        EXPECT_EQ(split(reply.data, ","), c.items);
    }
}

// The reads whose answers do not follow the receipts: each piece in the form its driver method
// checks.
struct ReadCase {
    const char* name;
    uint8_t cmd;
    const char* data;
    const char* separators;
    std::vector<const char*> pieces;   // patterns, in answer order
};

constexpr char kAmount[] = "-?[0-9]+\\.[0-9]{2}";
constexpr char kInteger[] = "[0-9]+";

const ReadCase kReads[] = {
    {"RegistrationData", 34, "", ",", {".{1,8}", kInteger, ".+", ".{9,13}", ".{10}"}},
    {"SumsOfAPeriod", 50, "010124,050224", ",",
     {"[PF]-?[0-9]+\\.[0-9]{2}", kAmount, kAmount, kAmount, kAmount, kAmount, kAmount, kAmount, "[0-9]{6}"}},
    {"NumberRange", 66, "", ",", {kInteger, kInteger, kInteger}},
    {"DateOfTheLastRecord", 86, "T", ",", {"[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}"}},
    {"Department", 88, "1", ",\n", {"P.+", kInteger, kAmount, kInteger, kAmount, ".{1,28}", ".{1,34}"}},
    {"TaxRates", 97, "", ",", {kAmount, kAmount, kAmount, kAmount, kAmount, kAmount, kAmount, kAmount}},
    {"TaxNumber", 99, "", ",", {".{1,14}", ".+"}},
    {"ItemsReport", 111, "S1,100", ",", {"[PF]"}},
    {"Operator", 112, "1", ",;",
     {kInteger, kInteger, kAmount, kInteger, kAmount, kInteger, kAmount, kInteger, kAmount, ".*", ".*"}},
    {"LogoRow", 115, "R7", ",", {".+"}},
    {"Command122", 122, "", ",", {"-?[0-9]+"}},
    {"Command124", 124, "", ",", {"-?[0-9]+"}},
};

class KalmetReads : public ::testing::TestWithParam<ReadCase> {
protected:
    PlayedModel printer_{"kalmet"};
};

INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetReads, ::testing::ValuesIn(kReads),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_P(KalmetReads, AnswerHasThePiecesItsReaderChecks) {
    const ReadCase& c = GetParam();
    const Reply reply = printer_.send(c.cmd, c.data);
    EXPECT_EQ(reply.status[0], kNoError);
    const auto pieces = split(reply.data, c.separators);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << reply.data;
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_TRUE(std::regex_match(pieces[i], std::regex(c.pieces[i]))) << i << ": " << pieces[i];
}

// Command 97 reads the same rates as the settings of command 83 hold.
TEST_F(KalmetAnswersTest, TaxRatesAreThoseOfTheSettings) {
    const auto settings = split(send(83).data, ",");
    ASSERT_EQ(settings.size(), 12u);
    EXPECT_EQ(split(send(97).data, ","), std::vector<std::string>(settings.begin() + 4, settings.end()));
}

}  // namespace
}  // namespace korvel::testing
