// The answers of the Dovrel printer and the Nostra register, which answer most reads alike, as
// their drivers read them: the items of each read and their forms, the result letters that lead
// an item, and the reads that follow the receipts, the closures and the cash paid in and out.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

// What an answer item must be for the driver's output rules to pass; Any may be empty.
enum class Item { Letter, Int, Real, Text, Any };

bool has_form(const std::string& item, Item form) {
    switch (form) {
    case Item::Letter: return item == "P" || item == "F";
    case Item::Int: return is_integer(item);
    case Item::Real: return is_real(item);
    case Item::Text: return !item.empty();
    case Item::Any: return true;
    }
    return false;
}

struct ReadCase {
    uint8_t cmd;
    const char* data;
    const char* separators;
    std::vector<Item> items;
};

constexpr Item L = Item::Letter, I = Item::Int, R = Item::Real, T = Item::Text, A = Item::Any;

// Each read of a printer with no receipt open that both models answer alike, its items in the
// driver's order.
const ReadCase kCommonReads[] = {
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
    {112, "1", ",;", {I, I, R, I, R, I, R, I, R, T, A}},   // counts and sums, name, password
    {113, "", ",", {I}},
    {115, "R7", ",", {T}},
};

// A first item that is a result letter directly followed by what the driver splits off it.
struct Lead {
    uint8_t cmd;
    const char* data;
    std::string rest;   // the pattern of what follows the letter
};

struct Model {
    const char* name;
    const char* receipt;                  // the data of command 48 that opens a fiscal receipt
    std::vector<ReadCase> own_reads;      // the reads whose requests or items differ
    std::vector<Lead> leads;
};

const Model kModels[] = {
    {"dovrel", "1,0000,1",
     {
         {36, "", ",", {I, T, T, T}},                      // Left, RegDtTm, EndDate, EIK
         {50, "010324,050324", ",", {T, R, R, R, R, R, R, R, T}},   // letter and AA, BB .. HH, DDMMYY
         {64, "", ",", {T, R, R, R, R, R, R, R, R, T}},    // letter and record, TotA .. TaxH, date
         {122, "", ",", {I}},
         {124, "", ",", {I}},
     },
     // an amount, the record number, the department's tax group of one letter
     {{50, "010324,050324", kRealForm}, {64, "", kIntegerForm}, {88, "1", "."}}},
    {"nostra", "1,0,1",
     {
         {50, "010124,120124", ",", {T, R, R, R, R, R, R, R, T}},   // letter and AA, BB .. HH, DDMMYY
         {64, "", ",", {L, I, R, R, R, R, R, R, R, R, T}},   // letter, record, TotA .. TaxH, date
     },
     {{50, "010124,120124", kRealForm}, {88, "1", "."}}},
};

void PrintTo(const Model& model, std::ostream* os) { *os << model.name; }

class DovrelNostraAnswers : public ::testing::TestWithParam<Model> {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }
    // A fiscal receipt of one sale in group B, left open; `more` is added to the opening's data.
    void open_receipt(const char* sale, const std::string& more = "") {
        send(48, GetParam().receipt + more);
        send(49, sale);
    }

    PlayedModel printer_{GetParam().name};
};

INSTANTIATE_TEST_SUITE_P(Models, DovrelNostraAnswers, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<Model>& info) { return std::string(info.param.name); });

void expect_read(const char* model, const ReadCase& c) {
    SCOPED_TRACE("command " + std::to_string(c.cmd));
    PlayedModel printer(model);
    const Reply reply = printer.send(c.cmd, c.data);
    const std::vector<std::string> items = split(reply.data, c.separators);
    ASSERT_EQ(items.size(), c.items.size()) << reply.data;
    for (size_t i = 0; i < items.size(); ++i) EXPECT_TRUE(has_form(items[i], c.items[i])) << "item " << i << ": " << items[i];
    EXPECT_EQ(reply.status[0] & 0x20, 0) << "no error bit";
}

TEST_P(DovrelNostraAnswers, EachReadGivesTheItemsItsDriverReads) {
    for (const ReadCase& c : kCommonReads) expect_read(GetParam().name, c);
    for (const ReadCase& c : GetParam().own_reads) expect_read(GetParam().name, c);
}

TEST_P(DovrelNostraAnswers, ResultLettersThatLeadTheirItem) {
    for (const Lead& lead : GetParam().leads) {
        const std::string first = split(send(lead.cmd, lead.data).data)[0];
        EXPECT_TRUE(std::regex_match(first, std::regex("[PF](" + lead.rest + ")"))) << int{lead.cmd} << ": " << first;
    }
}

TEST_P(DovrelNostraAnswers, FixedPositionsOfTheLastRecordDate) {
    const std::string dt = send(86, "T").data;   // DD-MM-YYYY HH:MM:SS
    ASSERT_EQ(dt.size(), 19u);
    for (size_t at : {2u, 5u}) EXPECT_EQ(dt[at], '-');
    EXPECT_EQ(dt[10], ' ');
    for (size_t at : {13u, 16u}) EXPECT_EQ(dt[at], ':');
}

TEST_P(DovrelNostraAnswers, PaymentNamesAreWrittenWithAResultLetterAndReadAsTheName) {
    EXPECT_EQ(send(85, "I,CARD").data.substr(0, 1), "P");
    const std::vector<std::string> read = split(send(85, "I").data);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_FALSE(read[0].empty());
    EXPECT_NE(read[0], "P");
}

// The current receipt: an invoice with a sale of 5.30 in group B can be voided, holds 5.30 in
// TaxB and carries the invoice mark; without a receipt nothing can be voided.
TEST_P(DovrelNostraAnswers, CurrentReceiptFollowsTheOpenInvoice) {
    EXPECT_EQ(split(send(103).data)[0], "0");
    open_receipt("Bread\tB5.30", ",I");
    const std::vector<std::string> items = split(send(103).data);
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[0], "1");
    EXPECT_EQ(items[2], "5.30");
    EXPECT_EQ(items[9], "1");
    EXPECT_TRUE(is_integer(items[10]));
}

// A day of one receipt of 6.00 in group B, closed with the daily report: the closure reads of
// kinds 1 to 3 give the closure, its one receipt and its sums, gross, net and tax at 20 %.
TEST_P(DovrelNostraAnswers, ClosureReadsGiveTheClosedDay) {
    open_receipt("Bread\tB6.00");
    send(53, "\tP+6.00");
    send(56);
    const std::string closure = split(send(69, "0").data)[0];
    const std::pair<const char*, const char*> kKinds[] = {{"1", "6.00"}, {"2", "5.00"}, {"3", "1.00"}};
    for (const auto& [kind, sum] : kKinds) {
        SCOPED_TRACE(kind);
        const std::vector<std::string> items = split(send(114, closure + "," + kind).data);
        ASSERT_EQ(items.size(), 11u);   // ErrorCode, Closure, Receipts, eight sums
        EXPECT_EQ(items[0], "P");
        EXPECT_EQ(items[1], closure);
        EXPECT_EQ(items[2], "1");
        EXPECT_EQ(items[4], sum);
    }
}

// Cash paid in and out: the cash sum is the day's cash takings with them.
TEST_P(DovrelNostraAnswers, ServiceCashFollowsThePaymentsInAndOut) {
    EXPECT_EQ(send(70, "10.00").data, "P,10.00,10.00,0.00");
    EXPECT_EQ(send(70, "-3.50").data, "P,6.50,10.00,3.50");
    open_receipt("Bread\tB2.00");
    send(53, "\tP+5.00");
    send(56);
    EXPECT_EQ(send(70, "").data, "P,8.50,10.00,3.50");
    send(69, "0");
    EXPECT_EQ(send(70, "").data, "P,0.00,0.00,0.00");
}

}  // namespace
}  // namespace korvel::testing
