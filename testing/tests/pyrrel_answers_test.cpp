// The Pyrrel record played by the model printer: the answers that its driver splits into outputs,
// field by field in the forms the driver reads them, the service cash, the invoice number of the
// receipt information, the closures' records and the status of a fiscalised printer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

// What the driver reads in one item.
struct Field {
    enum Kind { Text, Integer, Real, OneOf } kind;
    size_t min = 1;
    size_t max = 0;               // 0: no upper length
    std::string_view list = {};   // OneOf: the accepted items
};

constexpr Field text(size_t min = 1, size_t max = 0) { return {Field::Text, min, max}; }
constexpr Field integer() { return {Field::Integer}; }
constexpr Field real() { return {Field::Real}; }
constexpr Field one_of(std::string_view list) { return {Field::OneOf, 1, 0, list}; }

void expect_field(const std::string& item, const Field& field) {
    EXPECT_GE(item.size(), field.min) << item;
    if (field.max) {
        EXPECT_LE(item.size(), field.max) << item;
    }
    switch (field.kind) {
    case Field::Text: break;
    case Field::Integer: EXPECT_TRUE(is_integer(item)) << item << " is no integer"; break;
    case Field::Real: EXPECT_TRUE(is_real(item)) << item << " is no number"; break;
    case Field::OneOf:
        EXPECT_NE(("," + std::string(field.list) + ",").find("," + item + ","), std::string::npos)
            << item << " is not one of " << field.list;
        break;
    }
}

struct ReadCase {
    uint8_t cmd;
    const char* data;
    std::string_view separators;   // empty: the whole answer is one item
    bool letter_first;             // the first item's first character is an output of its own
    std::vector<Field> fields;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << int{c.cmd} << " " << c.data; }

// Each read of a fresh printer against the outputs of the driver's method that sends it.
const ReadCase kReads[] = {
    // CMD_34_0_0: ShortEndDate, Left, RegDtTm, EIK, EndDate.
    {34, "", ",", false, {text(1, 8), integer(), text(), text(9, 13), text(10, 10)}},
    // CMD_43_0_1: the whole header item.
    {43, "I1", "", false, {text()}},
    // CMD_50_0_0: F_RESULT and AA, BB to HH, DDMMYY.
    {50, "010124,050224", ",", true,
     {one_of("P,F"), real(), real(), real(), real(), real(), real(), real(), real(), text(1, 6)}},
    // CMD_66_0_1: START_NUM, END_NUM, CURRENT.
    {66, "", ",", false, {integer(), integer(), integer()}},
    // CMD_70_0_0: ExitCode, CashSum, ServIn, ServOut.
    {70, "", ",", false, {one_of("P,F"), real(), real(), real()}},
    // CMD_85_0_0 writes a payment name and reads the result letter; CMD_85_0_1 reads the name.
    {85, "I,CARD", ",", true, {one_of("P,F")}},
    {85, "J", ",", false, {text()}},
    // CMD_86_0_0: LFMR_DT.
    {86, "T", ",", false, {text(19, 19)}},
    // CMD_88_0_0: ExitCode and TaxGr, RecSales, RecSum, TotSales, TotSum, Line1, Line2.
    {88, "1", ",\n", true,
     {one_of("P,F"), text(1, 1), integer(), real(), integer(), real(), text(), text()}},
    // CMD_97_0_0: TaxA to TaxH.
    {97, "", ",", false, {real(), real(), real(), real(), real(), real(), real(), real()}},
    // CMD_99_0_0: EIK_Text, EIK_Name.
    {99, "", ",", false, {text(1, 14), text()}},
    // CMD_103_0_0: CanVd, TaxA to TaxH, InvNmb.
    {103, "1", ",", false,
     {one_of("0,1"), real(), real(), real(), real(), real(), real(), real(), real(), text()}},
    // CMD_111_0_0, CMD_111_2_0: ErrorCode.
    {111, "S1,10", ",", false, {one_of("P,F")}},
    {111, "P", ",", false, {one_of("P,F")}},
    // CMD_112_0_0: the operator's counts and sums, then the name and the password, which the
    // driver takes as they come.
    {112, "1", ",;", false,
     {integer(), integer(), real(), integer(), real(), integer(), real(), integer(), real(), text(0), text(0)}},
    // CMD_115_1_0: RowData.
    {115, "R0", ",", false, {text()}},
};

class PyrrelReads : public ::testing::TestWithParam<ReadCase> {};

INSTANTIATE_TEST_SUITE_P(Commands, PyrrelReads, ::testing::ValuesIn(kReads), [](const auto& info) {
    return "Command" + std::to_string(info.param.cmd) + "_" + std::to_string(info.index);
});

TEST_P(PyrrelReads, AnswerHoldsTheFieldsTheDriverReads) {
    const ReadCase& c = GetParam();
    PlayedModel printer("pyrrel");
    const Reply reply = printer.send(c.cmd, c.data);
    EXPECT_EQ(reply.status[0], kNoError);
    std::vector<std::string> items =
        c.separators.empty() ? std::vector<std::string>{reply.data} : split(reply.data, c.separators);
    if (c.letter_first && !items.empty() && items[0].size() > 1) {
        const std::string rest = items[0].substr(1);
        items[0].resize(1);
        items.insert(items.begin() + 1, rest);
    }
    ASSERT_EQ(items.size(), c.fields.size()) << reply.data;
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        expect_field(items[i], c.fields[i]);
    }
}

class PyrrelPrinterTest : public ::testing::Test {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }
    PlayedModel printer_{"pyrrel"};
};

// The date and time of CMD_86_0_1: DD-MM-YYYY HH:MM:SS, the separators at places 3, 6, 11, 14
// and 17.
TEST_F(PyrrelPrinterTest, LastRecordTimeHasTheFixedPlacesOfItsFields) {
    const std::string time = send(86, "T").data;
    ASSERT_EQ(time.size(), 19u);
    for (size_t place : {0, 1, 3, 4, 6, 7, 8, 9, 11, 12, 14, 15, 17, 18})
        EXPECT_TRUE(time[place] >= '0' && time[place] <= '9') << time << " at " << place;
}

// The tax rates of command 97 are those of the fiscal settings (83), items 5 to 12.
TEST_F(PyrrelPrinterTest, TaxRatesAreThoseOfTheFiscalSettings) {
    const std::vector<std::string> settings = split(send(83).data);
    ASSERT_EQ(settings.size(), 12u);
    EXPECT_EQ(split(send(97).data), std::vector<std::string>(settings.begin() + 4, settings.end()));
}

// Service cash in is a positive amount and cash out a negative one; the drawer holds the day's
// cash takings with them, and an amount out beyond it is refused with "F" and books nothing.
TEST_F(PyrrelPrinterTest, ServiceCashFollowsTheDrawer) {
    const struct {
        const char* amount;
        const char* answer;
    } steps[] = {
        {"", "P,0.00,0.00,0.00"},          {"10.00", "P,10.00,10.00,0.00"}, {"-4.00", "P,6.00,10.00,4.00"},
        {"-6.01", "F,6.00,10.00,4.00"},    {"+0.50", "P,6.50,10.50,4.00"},
    };
    for (const auto& step : steps) EXPECT_EQ(send(70, step.amount).data, step.answer) << step.amount;
    send(48, "1,0000,1");
    send(49, "Bread\tB3.00");
    send(53, "\tP+5.00");
    send(56);
    EXPECT_EQ(send(70).data, "P,9.50,10.50,4.00") << "3.00 cash takings; the change is not takings";
    send(69, "0");
    EXPECT_EQ(send(70).data, "P,0.00,0.00,0.00") << "the Z report starts a new day";
    EXPECT_EQ(send(70, "ten").status[0], kSyntaxError) << "an amount that is no number";
}

// CMD_103_0_0 reads ten items: CanVd, the receipt's sums of A to H and InvNmb, the invoice
// number, 0 while the receipt is no invoice.
TEST_F(PyrrelPrinterTest, ReceiptInformationEndsWithTheInvoiceNumber) {
    EXPECT_EQ(send(103, "1").data, "0,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0");
    send(48, "1,0000,1");
    send(49, "Milk\t\xC1" "2.20");
    EXPECT_EQ(send(103, "1").data, "1,0.00,2.20,0.00,0.00,0.00,0.00,0.00,0.00,0");
    send(53, "\tP");
    send(56);
    send(48, "1,0000,1,I");
    send(49, "Milk\tB2.20");
    EXPECT_EQ(split(send(103, "1").data).back(), "2205") << "the record's 2203 fiscal receipts and two more";
}

// Command 114 reads what a closure keeps: "F" for a closure the printer did not make, and for
// one it made the result letter, its number, its receipts and its totals (1), net sums (2) or
// tax (3) of A to H.
TEST_F(PyrrelPrinterTest, ClosureRecordsFollowTheClosuresMade) {
    EXPECT_EQ(send(114, "88,1").data, "F");
    send(48, "1,0000,1");
    send(49, "Bread\tB1.20");
    send(53, "\tP");
    send(56);
    send(69, "0");
    EXPECT_EQ(send(114, "89,1").data, "P,89,1,0.00,1.20,0.00,0.00,0.00,0.00,0.00,0.00");
    EXPECT_EQ(send(114, "89,3").data, "P,89,1,0.00,0.20,0.00,0.00,0.00,0.00,0.00,0.00") << "20% contained in 1.20";
}

// A write of a payment name is taken with "P"; the read still gives the printer's name.
TEST_F(PyrrelPrinterTest, PaymentNameWriteAnswersItsResultLetterAndTheReadTheNameWritten) {
    EXPECT_FALSE(send(85, "K").data.empty()) << "a type has a name before any is written";
    EXPECT_EQ(send(85, "K,CARD").data, "P");
    EXPECT_EQ(send(85, "K").data, "CARD");
}

// Status bytes 4 and 5 of a fiscalised printer: tax number, serial and fiscal-memory numbers set
// (4.1, 4.2); fiscal memory formatted, fiscal mode, tax rates entered (5.1, 5.3, 5.4); bit 7 of
// every byte is always set.
TEST_F(PyrrelPrinterTest, AnswersAsAFiscalisedPrinter) {
    const Status status = send(74).status;
    EXPECT_EQ(status, (Status{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A}));
}

}  // namespace
}  // namespace korvel::testing
