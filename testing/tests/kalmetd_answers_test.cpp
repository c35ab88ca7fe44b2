// The KalmetD printer's answers to the reads that its driver splits into outputs: the items of
// each answer in the forms the driver reads them, and the reads that follow the receipts (the
// open receipt's groups, the closures' records, the service cash).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

// A read, and the form of its whole answer: the items the driver takes, in its order, each as its
// output check takes it.
struct ReadCase {
    uint8_t cmd;
    const char* data;
    const char* form;
};

std::string repeated(const std::string& item, int times, const std::string& separator = ",") {
    std::string text = item;
    for (int i = 1; i < times; ++i) text += separator + item;
    return text;
}

const std::vector<ReadCase>& read_cases() {
    static const std::string real = kRealForm;
    static const std::string integer = kIntegerForm;
    static const std::string eight_reals = repeated("(" + real + ")", 8);
    static const std::string operator_figures = integer + "[,;]" + integer + "[,;]" + real +
                                                repeated("[,;]" + integer + "[,;]" + real, 3, "") +
                                                "[,;][^,;]*[,;][^,;]*";
    static const std::string range = repeated(integer, 3);
    static const std::vector<ReadCase> cases = {
        // Registration data: end date of up to 8 characters, days left, the registration's date and
        // time, the tax number of 9 to 13 characters and the end date of 10.
        {34, "0", "[^,]{1,8},[0-9]+,[^,]+,[^,]{9,13},[^,]{10}"},
        {43, "I1", ".+"},   // a header line, whole
        {66, "", range.c_str()},   // start, end and current number
        // The last fiscal record's date and time: day.month.year hour:minute:second.
        {86, "T", "[0-9]{2}[^,][0-9]{2}[^,][0-9]{4}[^,][0-9]{2}[^,][0-9]{2}[^,][0-9]{2}"},
        // A department: result letter and tax group, receipt's and day's sales and sums, the two
        // name lines behind a line feed.
        {88, "1", "[PF][^,\n]+(,[^,\n]*){5}\n[^,\n]*"},
        {97, "", eight_reals.c_str()},      // tax rates of groups A to H
        {99, "", "[^,]{1,14},[^,]+"},       // tax number and its name
        {111, "S1,10", "[PF]"},             // the items report's result letter
        {111, "P", "[PF]"},
        {112, "1", operator_figures.c_str()},   // receipts, sales, sum, discounts, surcharges, voids, name, password
        {115, "R5", "[^,]+"},               // one logo row
        {122, "", kIntegerForm},            // RotRec
        {124, "", kIntegerForm},
    };
    return cases;
}

TEST(KalmetDAnswers, ReadsAnswerTheItemsTheDriverTakes) {
    PlayedModel printer("kalmetd");
    for (const ReadCase& c : read_cases()) {
        SCOPED_TRACE(std::to_string(c.cmd) + " " + c.data);
        const Reply reply = printer.send(c.cmd, c.data);
        EXPECT_EQ(reply.status[0], kNoError);
        EXPECT_TRUE(std::regex_match(reply.data, std::regex(c.form))) << reply.data;
    }
}

TEST(KalmetDAnswers, TaxRatesAreThoseOfTheFiscalSettings) {
    PlayedModel printer("kalmetd");
    const std::vector<std::string> settings = split(printer.send(83).data);
    ASSERT_EQ(settings.size(), 12u) << "multiplier, decimals, currency, enabled groups and eight rates";
    EXPECT_EQ(split(printer.send(97).data), std::vector<std::string>(settings.begin() + 4, settings.end()));
}

// CanVd, the open receipt's sums of groups A to H, Inv and InvNmb: eleven items.
TEST(KalmetDAnswers, CurrentReceiptInformation) {
    PlayedModel printer("kalmetd");
    std::vector<std::string> idle = split(printer.send(103).data);
    ASSERT_EQ(idle.size(), 11u);
    EXPECT_EQ(idle[0], "0") << "nothing to void without a receipt";
    for (size_t item = 1; item <= 8; ++item) EXPECT_EQ(idle[item], "0.00") << item;
    EXPECT_FALSE(idle[9].empty());
    EXPECT_FALSE(idle[10].empty());

    printer.send(48, "1,0000,1,I");
    printer.send(49, "Bread\t\xC1" "1.20");   // group Б
    const std::vector<std::string> open = split(printer.send(103).data);
    ASSERT_EQ(open.size(), 11u);
    EXPECT_EQ(open[0], "1");
    EXPECT_EQ(open[1], "0.00");
    EXPECT_EQ(open[2], "1.20") << "group B";
    EXPECT_FALSE(open[9].empty());
    EXPECT_FALSE(open[10].empty());
}

// Kinds 1 to 3 of a closure's records: result letter, closure, receipts and the sums of groups A
// to H: totals, net sums and tax (group B at 20%).
TEST(KalmetDAnswers, ClosureRecordsOfTheClosuresMade) {
    PlayedModel printer("kalmetd");
    printer.send(48, "1,0000,1");
    printer.send(49, "Bread\t\xC1" "1.20");
    printer.send(53, "\tP");
    printer.send(56);
    const std::vector<std::string> report = split(printer.send(69, "0").data);
    ASSERT_FALSE(report.empty());
    const std::string closure = report[0];
    const struct {
        std::string data;
        const char* group_b;
    } kinds[] = {{closure + ",1", "1.20"},
                 {closure + ",2", "1.00"},
                 {closure + ",3", "0.20"},
                 {closure + ",1," + closure, "1.20"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.data);
        const std::vector<std::string> items = split(printer.send(114, kind.data).data);
        ASSERT_EQ(items.size(), 11u);
        EXPECT_EQ(items[0], "P");
        EXPECT_EQ(items[1], closure);
        EXPECT_EQ(items[2], "1") << "one receipt";
        EXPECT_EQ(items[4], kind.group_b);
    }
}

// Command 70: result letter, the cash, the service sums paid in and taken out.
TEST(KalmetDAnswers, ServiceCashInAndOut) {
    PlayedModel printer("kalmetd");
    const struct {
        const char* amount;
        const char* answer;
    } steps[] = {
        {"0", "P,0.00,0.00,0.00"},   // reads only
        {"10.00", "P,10.00,10.00,0.00"},
        {"-3.50", "P,6.50,10.00,3.50"},
        {"-20.00", "F,6.50,10.00,3.50"},   // more than the cash holds
        {"+0.50", "P,7.00,10.50,3.50"},
    };
    for (const auto& step : steps) EXPECT_EQ(printer.send(70, step.amount).data, step.answer) << step.amount;
    EXPECT_EQ(printer.send(70, "").data, "P,7.00,10.50,3.50") << "no amount reads only";
    EXPECT_EQ(printer.send(70, "1,50").status[0], kSyntaxError);

    printer.send(48, "1,0000,1");
    printer.send(49, "Bread\t\xC1" "1.20");
    printer.send(53, "\tP+5.00");   // 3.80 change
    printer.send(56);
    EXPECT_EQ(printer.send(70, "0").data, "P,8.20,10.50,3.50") << "the receipt's cash is in the drawer";
    printer.send(69, "0");
    EXPECT_EQ(printer.send(70, "0").data, "P,0.00,0.00,0.00") << "the Z report starts a new day";
}

}  // namespace
}  // namespace korvel::testing
