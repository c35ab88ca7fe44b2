// The answers of the Brenna and Lisket printers, which answer alike, to the reads that their
// drivers split into outputs: the items in their order and count, the forms of their numbers and
// texts, and the answers that follow the receipts and the daily closures.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

// The parameter is the model's name.
class BrennaLisketAnswers : public ::testing::TestWithParam<const char*> {
protected:
    // The answer's data; a refusal fails the test.
    std::string ask(uint8_t cmd, std::string data = "") {
        const Reply reply = printer_.send(cmd, std::move(data));
        EXPECT_EQ(reply.status[0], kNoError) << "command " << int{cmd} << " refused";
        return reply.data;
    }
    // A receipt with one sale of 12.40 in tax group B ("Б" in code page 1251), opened as an
    // invoice or not, and left open.
    void sell(bool invoice) {
        ask(48, invoice ? "1,0000,1,I" : "1,0000,1");
        ask(49, "Cheese\t\xC1" "12.40");
    }

    PlayedModel printer_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Models, BrennaLisketAnswers, ::testing::Values("brenna", "lisket"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A read and the whole answer's form: its items in the order the driver gives them to outputs.
struct Form {
    uint8_t cmd;
    const char* data;
    const char* pattern;
    const char* what;
};

const Form kForms[] = {
    {34, "", R"([^,]{1,8},\d+,[^,]+,[^,]{9,13},[^,]{10})",
     "ShortEndDate of 1 to 8, Left an integer, RegDtTm, EIK of 9 to 13, EndDate of 10"},
    {86, "T", R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d)", "DD-MM-YYYY HH:MM:SS"},
    {88, "1", "P[^,\n]+,[^,\n]+,[^,\n]+,[^,\n]+,[^,\n]+,[^,\n]+\n[^,\n]+",
     "ExitCode and TaxGr, RecSales, RecSum, TotSales, TotSum, Line1 LF Line2"},
    {99, "", R"([^,]{1,14},[^,]+)", "EIK_Text of at most 14, EIK_Name"},
    {103, "", R"(0(,-?\d+\.\d\d){8},[^,]+,[^,]+)", "CanVd, the sums of A to H, Inv, InvNmb"},
    {111, "S1,10", "[PF]", "ErrorCode of the items report"},
    {122, "", kIntegerForm, "RotRec an integer"},
    {124, "", kIntegerForm, "RotRec an integer"},
};

TEST_P(BrennaLisketAnswers, ReadsAnswerInTheirForms) {
    for (const Form& f : kForms)
        EXPECT_TRUE(std::regex_match(ask(f.cmd, f.data), std::regex(f.pattern))) << int{f.cmd} << ": " << f.what;
    const std::vector<std::string> rates = split(ask(97));
    ASSERT_EQ(rates.size(), 8u) << "TaxA to TaxH";
    for (const std::string& rate : rates) EXPECT_TRUE(is_real(rate)) << rate;
}

// The tax rates and the tax number read alone are those of the fiscal settings and of the
// registration data.
TEST_P(BrennaLisketAnswers, RatesAndTaxNumberAgreeWithTheWiderReads) {
    const std::vector<std::string> settings = split(ask(83));
    ASSERT_EQ(settings.size(), 12u);
    EXPECT_EQ(split(ask(97)), std::vector<std::string>(settings.begin() + 4, settings.end()));
    EXPECT_EQ(split(ask(99))[0], split(ask(34))[3]);
}

TEST_P(BrennaLisketAnswers, CurrentReceiptGivesItsSumsAndInvoice) {
    struct Case {
        bool invoice;
        const char* inv;
    } cases[] = {{false, "0"}, {true, "1"}};
    for (const Case& c : cases) {
        sell(c.invoice);
        const std::vector<std::string> items = split(ask(103));
        ASSERT_EQ(items.size(), 11u);
        EXPECT_EQ(items[0], "1") << "a sale that can be voided";
        EXPECT_EQ(items[1], "0.00");
        EXPECT_EQ(items[2], "12.40") << "TaxB";
        EXPECT_EQ(items[9], c.inv) << "Inv";
        EXPECT_FALSE(items[10].empty()) << "InvNmb";
        ask(53, "\tP+20.00");
        ask(56);
        EXPECT_EQ(split(ask(103))[0], "0") << "no receipt open";
    }
}

// Service cash goes in and out of the drawer, which holds the day's cash takings besides; the
// daily closure starts the sums again.
TEST_P(BrennaLisketAnswers, ServiceCashInAndOutOfTheDrawer) {
    sell(false);
    ask(53, "\tP+20.00");
    ask(56);
    struct Step {
        const char* amount;
        const char* answer;   // ExitCode, CashSum, ServIn, ServOut
    } steps[] = {
        {"10.00", "P,22.40,10.00,0.00"},
        {"-2.40", "P,20.00,10.00,2.40"},
        {"-25.00", "F,20.00,10.00,2.40"},   // more than the drawer holds
        {"0", "P,20.00,10.00,2.40"},
    };
    for (const Step& s : steps) EXPECT_EQ(ask(70, s.amount), s.answer) << s.amount;
    EXPECT_EQ(printer_.send(70, "1,50").status[0], kSyntaxError);
    ask(69, "0");
    EXPECT_EQ(ask(70, "0"), "P,0.00,0.00,0.00");
}

// A daily closure reaches the fiscal-memory records of closures (114) and the time of the last
// fiscal-memory record (86).
TEST_P(BrennaLisketAnswers, ClosureRecordsFollowTheDailyClosure) {
    const std::string before = ask(86, "T");
    sell(false);
    ask(53, "\tP+20.00");
    ask(56);
    const std::string closure = split(ask(69, "0"))[0];

    struct Kind {
        const char* kind;
        const char* sum_b;   // of tax group B at 20%
    } kinds[] = {{"1", "12.40"}, {"2", "10.33"}, {"3", "2.07"}};
    for (const Kind& k : kinds) {
        const std::vector<std::string> items = split(ask(114, closure + "," + k.kind));
        ASSERT_EQ(items.size(), 11u) << "ErrorCode, Closure, Receipts, A to H";
        EXPECT_EQ(items[0], "P");
        EXPECT_EQ(std::stoi(items[1]), std::stoi(closure));
        EXPECT_EQ(items[2], "1") << "Receipts";
        EXPECT_EQ(items[4], k.sum_b) << "kind " << k.kind;
    }
    EXPECT_EQ(split(ask(114, closure + ",1," + closure)).size(), 11u) << "a range of one closure";

    const std::string after = ask(86, "T");
    EXPECT_NE(after, before);
    const std::string date = split(ask(64)).back();   // DDMMYY
    EXPECT_EQ(after.substr(0, 2) + after.substr(3, 2) + after.substr(8, 2), date);
}

}  // namespace
}  // namespace korvel::testing
