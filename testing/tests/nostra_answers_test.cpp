// The Nostra register's answers as its driver reads them: the items of each read and their forms,
// and the reads that follow the receipts, the closures and the cash paid in and out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "played_model.h"
#include "testing/amounts.h"

namespace korvel::testing {
namespace {

// What an answer item must be for the driver's output rules to pass.
enum class Item { Letter, Int, Real, Text };

std::vector<std::string> items_of(std::string_view answer, std::string_view separators = ",") {
    std::vector<std::string> items(1);
    for (char c : answer) {
        if (separators.find(c) != std::string_view::npos) items.emplace_back();
        else items.back() += c;
    }
    if (items.size() > 1 && items.back().empty()) items.pop_back();   // a separator at the end adds no item
    return items;
}

bool has_form(const std::string& item, Item form) {
    switch (form) {
    case Item::Letter: return item == "P" || item == "F";
    case Item::Int: return !item.empty() && parse_scaled(item, 0).has_value() && item.find('.') == std::string::npos;
    case Item::Real: return parse_scaled(item, 4).has_value();
    case Item::Text: return !item.empty();
    }
    return false;
}

struct ReadCase {
    uint8_t cmd;
    const char* data;
    const char* separators;
    std::vector<Item> items;
};

constexpr Item L = Item::Letter, I = Item::Int, R = Item::Real, T = Item::Text;

// Each read of a register with no receipt open, its items in the driver's order.
const ReadCase kReads[] = {
    {50, "010124,120124", ",", {T, R, R, R, R, R, R, R, T}},   // letter and AA, BB .. HH, DDMMYY
    {64, "", ",", {L, I, R, R, R, R, R, R, R, R, T}},   // letter, record, TotA .. TaxH, date
    {66, "", ",", {I, I, I}},                         // START_NUM, END_NUM, CURRENT
    {70, "", ",", {L, R, R, R}},                      // ExitCode, CashSum, ServIn, ServOut
    {76, "T", ",", {I, I, R, R}},                     // FT_Opened, Sales_Num, Amount, Tender
    {83, "", ",", {I, I, T, T, R, R, R, R, R, R, R, R}},
    {86, "T", ",", {T}},
    {88, "1", ",\n", {T, R, R, R, R, T, T}},          // letter and group, four sums, two lines
    {90, "1", ", ", {T, T, T, T, T, T, T, T}},
    {97, "", ",", {R, R, R, R, R, R, R, R}},
    {99, "", ",", {T, T}},
    {103, "", ",", {I, R, R, R, R, R, R, R, R, I, I}},   // CanVd, TaxA .. TaxH, Inv, InvNmb
    {110, "", ",", {R, R, R, R, R, R, R, R, I, I}},
    {111, "S1,10", ",", {L}},
    {112, "1", ",;", {I, I, R, I, R, I, R, I, R, T}},   // the password item may be empty
    {113, "", ",", {I}},
    {115, "R7", ",", {T}},
};

TEST(NostraAnswers, EachReadGivesTheItemsItsDriverReads) {
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE("command " + std::to_string(c.cmd));
        PlayedModel printer("nostra");
        const Reply reply = printer.send(c.cmd, c.data);
        const std::vector<std::string> items = items_of(reply.data, c.separators);
        ASSERT_EQ(items.size(), c.items.size()) << reply.data;
        for (size_t i = 0; i < items.size(); ++i) EXPECT_TRUE(has_form(items[i], c.items[i])) << "item " << i << ": " << items[i];
        EXPECT_EQ(reply.status[0] & 0x20, 0) << "no error bit";
    }
}

TEST(NostraAnswers, FixedPositionsOfTheLastRecordDate) {
    PlayedModel printer("nostra");
    const std::string dt = printer.send(86, "T").data;   // DD-MM-YYYY HH:MM:SS
    ASSERT_EQ(dt.size(), 19u);
    for (size_t at : {2u, 5u}) EXPECT_EQ(dt[at], '-');
    EXPECT_EQ(dt[10], ' ');
    for (size_t at : {13u, 16u}) EXPECT_EQ(dt[at], ':');
}

// The first item of 50 and 88: a result letter directly followed by what the driver splits off it
// (an amount, the department's tax group); 64 gives its letter as an item of its own.
TEST(NostraAnswers, ResultLettersThatLeadTheirItem) {
    PlayedModel printer("nostra");
    const struct {
        uint8_t cmd;
        const char* data;
        Item rest;
    } kLeads[] = {{50, "010124,120124", Item::Real}, {88, "1", Item::Text}};
    for (const auto& lead : kLeads) {
        SCOPED_TRACE("command " + std::to_string(lead.cmd));
        const std::string first = items_of(printer.send(lead.cmd, lead.data).data)[0];
        ASSERT_GE(first.size(), 2u);
        EXPECT_TRUE(has_form(first.substr(0, 1), Item::Letter));
        EXPECT_TRUE(has_form(first.substr(1), lead.rest)) << first;
    }
    EXPECT_EQ(items_of(printer.send(88, "1").data)[0].size(), 2u);   // the tax group is one letter
    EXPECT_EQ(items_of(printer.send(64).data)[0], "P");
}

// The commands that the register lacks are refused as invalid commands.
TEST(NostraAnswers, CommandsItLacksAreInvalid) {
    PlayedModel printer("nostra");
    for (uint8_t cmd : {34, 36, 41, 45, 84, 122, 123, 124}) {
        SCOPED_TRACE("command " + std::to_string(cmd));
        const Reply reply = printer.send(cmd);
        EXPECT_EQ(reply.status[0] & 0x02, 0x02);
        EXPECT_TRUE(reply.data.empty());
    }
}

TEST(NostraAnswers, PaymentNamesAreWrittenWithAResultLetterAndReadAsTheName) {
    PlayedModel printer("nostra");
    EXPECT_EQ(printer.send(85, "I,CARD").data.substr(0, 1), "P");
    const std::vector<std::string> read = items_of(printer.send(85, "I").data);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_FALSE(read[0].empty());
    EXPECT_NE(read[0], "P");
}

// The current receipt: an invoice with a sale of 5.30 in group B can be voided, holds 5.30 in
// TaxB and carries the invoice mark; without a receipt nothing can be voided.
TEST(NostraAnswers, CurrentReceiptFollowsTheOpenInvoice) {
    PlayedModel printer("nostra");
    EXPECT_EQ(items_of(printer.send(103).data)[0], "0");
    printer.send(48, "1,0,1,I");
    printer.send(49, "Bread\tB5.30");
    const std::vector<std::string> items = items_of(printer.send(103).data);
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[0], "1");
    EXPECT_EQ(items[2], "5.30");
    EXPECT_EQ(items[9], "1");
    EXPECT_TRUE(has_form(items[10], Item::Int));
}

// A day of one receipt of 6.00 in group B, closed with the daily report: the closure reads of
// kinds 1 to 3 give the closure, its one receipt and its sums, gross, net and tax at 20 %.
TEST(NostraAnswers, ClosureReadsGiveTheClosedDay) {
    PlayedModel printer("nostra");
    printer.send(48, "1,0,1");
    printer.send(49, "Bread\tB6.00");
    printer.send(53, "\tP+6.00");
    printer.send(56);
    const std::string closure = items_of(printer.send(69, "0").data)[0];
    const std::pair<const char*, const char*> kKinds[] = {{"1", "6.00"}, {"2", "5.00"}, {"3", "1.00"}};
    for (const auto& [kind, sum] : kKinds) {
        SCOPED_TRACE(kind);
        const std::vector<std::string> items = items_of(printer.send(114, closure + "," + kind).data);
        ASSERT_EQ(items.size(), 11u);   // ErrorCode, Closure, Receipts, eight sums
        EXPECT_EQ(items[0], "P");
        EXPECT_EQ(items[1], closure);
        EXPECT_EQ(items[2], "1");
        EXPECT_EQ(items[4], sum);
    }
}

// Cash paid in and out: the cash sum is the day's cash takings with them.
TEST(NostraAnswers, ServiceCashFollowsThePaymentsInAndOut) {
    PlayedModel printer("nostra");
    EXPECT_EQ(printer.send(70, "10.00").data, "P,10.00,10.00,0.00");
    EXPECT_EQ(printer.send(70, "-3.50").data, "P,6.50,10.00,3.50");
    printer.send(48, "1,0,1");
    printer.send(49, "Bread\tB2.00");
    printer.send(53, "\tP+5.00");
    printer.send(56);
    EXPECT_EQ(printer.send(70, "").data, "P,8.50,10.00,3.50");
    printer.send(69, "0");
    EXPECT_EQ(printer.send(70, "").data, "P,0.00,0.00,0.00");
}

}  // namespace
}  // namespace korvel::testing
