// The Tessaro's answers that its driver reads, held to the forms of the unit's command set: the
// reads of things the unit keeps, the receipt state with its invoice, the fiscal-memory records,
// the service cash, the payment names, the document counters and the status bits.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

// What the driver's output rules ask of one answer item.
struct Field {
    enum Kind { Text, Whole, Real, Letter } kind = Text;
    size_t min = 1;               // length
    size_t max = 64;
    const char* letters = "";     // of a Letter
};

constexpr Field kText{};
constexpr Field kWhole{Field::Whole};
constexpr Field kReal{Field::Real};
constexpr Field len(size_t min, size_t max) { return {Field::Text, min, max}; }
constexpr Field one_of(const char* letters) { return {Field::Letter, 1, 1, letters}; }

void expect_field(const std::string& item, const Field& field, size_t index) {
    SCOPED_TRACE("item " + std::to_string(index) + " \"" + item + "\"");
    EXPECT_GE(item.size(), field.min);
    EXPECT_LE(item.size(), field.max);
    switch (field.kind) {
    case Field::Text: break;
    case Field::Whole: EXPECT_TRUE(is_integer(item)); break;
    case Field::Real: EXPECT_TRUE(is_real(item)); break;
    case Field::Letter: EXPECT_NE(std::strchr(field.letters, item.empty() ? '?' : item[0]), nullptr); break;
    }
}

// A read whose answer does not follow the receipts: the request and the items of its answer.
struct Read {
    const char* name;
    uint8_t cmd;
    const char* data;
    std::vector<Field> items;
};

const std::vector<Field> kEightReals(8, kReal);

const Read kReads[] = {
    // Short end date, days left, registration date and time, tax number, end date.
    {"RegistrationData", 34, "0", {len(1, 8), kWhole, kText, len(9, 13), len(10, 10)}},
    {"NumberRange", 66, "", {kWhole, kWhole, kWhole}},
    // DD-MM-YYYY HH:MM:SS.
    {"LastFiscalMemoryRecord", 86, "T", {len(19, 19)}},
    {"TaxRates", 97, "", kEightReals},
    {"TaxNumber", 99, "", {len(1, 14), kText}},
    {"ItemsReport", 111, "S1,100", {one_of("PF")}},
};

void PrintTo(const Read& read, std::ostream* os) { *os << read.name; }

class TessaroReads : public ::testing::TestWithParam<Read> {};

INSTANTIATE_TEST_SUITE_P(Tessaro, TessaroReads, ::testing::ValuesIn(kReads),
                         [](const ::testing::TestParamInfo<Read>& info) { return std::string(info.param.name); });

TEST_P(TessaroReads, AnswerHasTheFieldsTheDriverReads) {
    PlayedModel printer("tessaro");
    const Read& read = GetParam();
    const auto items = split(printer.send(read.cmd, read.data).data);
    ASSERT_EQ(items.size(), read.items.size());
    for (size_t i = 0; i < items.size(); ++i) expect_field(items[i], read.items[i], i);
}

TEST(TessaroAnswers, TheTaxNumberIsTheSameInTheRegistrationDataAndItsOwnRead) {
    PlayedModel printer("tessaro");
    EXPECT_EQ(split(printer.send(34, "0").data)[3], split(printer.send(99).data)[0]);
}

TEST(TessaroAnswers, TheLastRecordDateIsTheLastClosureDate) {
    PlayedModel printer("tessaro");
    const std::string closure_date = split(printer.send(64).data)[9];   // DDMMYY
    const std::string record = printer.send(86, "T").data;             // DD-MM-YYYY HH:MM:SS
    EXPECT_EQ(record.substr(0, 2) + record.substr(3, 2) + record.substr(8, 2), closure_date);
}

TEST(TessaroAnswers, TaxRatesAreThoseOfTheFiscalSettings) {
    PlayedModel printer("tessaro");
    const auto settings = split(printer.send(83).data);
    EXPECT_EQ(split(printer.send(97).data), std::vector<std::string>(settings.begin() + 4, settings.end()));
}

// Can void, the sums of groups A to H, the invoice mark and number: eleven items.
TEST(TessaroAnswers, ReceiptStateHasTheInvoiceMarkAndNumber) {
    PlayedModel printer("tessaro");
    EXPECT_EQ(printer.send(103).data, "0,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0,0");
    const auto opened = split(printer.send(48, "1,0000,1,I").data);
    printer.send(49, "Bread\t\xC1" "1.20");
    const auto state = split(printer.send(103).data);
    ASSERT_EQ(state.size(), 11u);
    EXPECT_EQ(state[0], "1");
    EXPECT_EQ(state[2], "1.20");   // group B
    EXPECT_EQ(state[9], "1");
    EXPECT_EQ(state[10], opened[1]);
}

// Kinds 1, 2 and 3: the result letter, the closure, its receipts and its totals, net sums or tax
// sums of groups A to H.
TEST(TessaroAnswers, FiscalMemoryRecordsOfAClosure) {
    PlayedModel printer("tessaro");
    printer.send(48, "1,0000,1");
    printer.send(49, "Bread\tB1.20");
    printer.send(53, "\tP");
    printer.send(56);
    const std::string closure = split(printer.send(69, "0").data)[0];
    const std::string z = closure + ",";
    EXPECT_EQ(printer.send(114, z + "1").data, "P," + closure + ",1,0.00,1.20,0.00,0.00,0.00,0.00,0.00,0.00");
    EXPECT_EQ(printer.send(114, z + "2").data, "P," + closure + ",1,0.00,1.00,0.00,0.00,0.00,0.00,0.00,0.00");
    EXPECT_EQ(printer.send(114, z + "3," + closure).data,
              "P," + closure + ",1,0.00,0.20,0.00,0.00,0.00,0.00,0.00,0.00");
    EXPECT_EQ(split(printer.send(114, "1,1").data)[0], "F");   // a closure before the printer's first
}

// The result letter, the cash in the drawer, the day's service in and service out.
TEST(TessaroAnswers, ServiceCashFollowsTheDrawer) {
    PlayedModel printer("tessaro");
    struct Step {
        const char* amount;
        const char* answer;
    };
    const Step steps[] = {
        {"0", "P,0.00,0.00,0.00"},
        {"10.00", "P,10.00,10.00,0.00"},
        {"-3.50", "P,6.50,10.00,3.50"},
        {"-6.51", "F,6.50,10.00,3.50"},   // more than the drawer holds
        {"-6.50", "P,0.00,10.00,10.00"},
    };
    for (const Step& step : steps) EXPECT_EQ(printer.send(70, step.amount).data, step.answer) << step.amount;

    printer.send(48, "1,0000,1");
    printer.send(49, "Bread\tB1.20");
    printer.send(53, "\tP5.00");   // 3.80 of it comes back as change
    printer.send(56);
    EXPECT_EQ(printer.send(70, "0").data, "P,1.20,10.00,10.00");
    printer.send(69, "0");
    EXPECT_EQ(printer.send(70, "0").data, "P,0.00,0.00,0.00") << "the closure empties the day";
    EXPECT_EQ(printer.send(70, "ten").status[0], kSyntaxError);
}

// Payment types I to L: a name set answers the result letter, a read answers the name.
TEST(TessaroAnswers, PaymentNamesAreSetAndRead) {
    PlayedModel printer("tessaro");
    EXPECT_EQ(printer.send(85, "J").data, "");
    EXPECT_EQ(split(printer.send(85, "J,\xCA\xE0\xF0\xF2\xE0").data)[0].substr(0, 1), "P");   // "Карта"
    EXPECT_EQ(split(printer.send(85, "J").data)[0], "\xCA\xE0\xF0\xF2\xE0");
    EXPECT_EQ(printer.send(85, "I").data, "") << "another type keeps its name";
    EXPECT_EQ(printer.send(85, "P,Cash").status[0], kSyntaxError) << "only I to L are named";
}

// Fiscal, non-fiscal, all receipts and invoices, in step with the counters that opening a
// receipt answers (all receipts, fiscal receipts).
TEST(TessaroAnswers, DocumentCountersFollowTheReceipts) {
    PlayedModel printer("tessaro");
    auto counters = [&] {
        std::vector<int> numbers;
        for (const std::string& item : split(printer.send(122).data, ",; \n\t")) numbers.push_back(std::stoi(item));
        return numbers;
    };
    const auto before = counters();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0] + before[1], before[2]);

    const auto opened = split(printer.send(48, "1,0000,1,I").data);
    printer.send(60);
    EXPECT_EQ(counters(), (std::vector<int>{std::stoi(opened[1]), before[1], std::stoi(opened[0]), before[3] + 1}));
    printer.send(38);
    printer.send(39);
    const auto after = counters();
    EXPECT_EQ(after[1], before[1] + 1);
    EXPECT_EQ(after[2], before[2] + 2);
}

// The unit's status bits (byte.bit, bit 7 of each byte being reserved): fiscalised and idle, then
// what each refusal and each open receipt sets beside them.
using Bits = std::set<std::string>;

Bits bits(const Status& status) {
    Bits set;
    for (int byte = 0; byte < 6; ++byte)
        for (int bit = 0; bit < 7; ++bit)
            if (status[static_cast<size_t>(byte)] & (1 << bit)) set.insert(std::to_string(byte) + "." + std::to_string(bit));
    return set;
}

const Bits kFiscalised = {"4.1", "4.2", "5.1", "5.3", "5.4", "5.5"};

Bits fiscalised_and(Bits more) {
    more.insert(kFiscalised.begin(), kFiscalised.end());
    return more;
}

TEST(TessaroAnswers, StatusBits) {
    PlayedModel printer("tessaro");
    EXPECT_EQ(bits(printer.send(90, "1").status), kFiscalised);
    EXPECT_EQ(bits(printer.send(123).status), fiscalised_and({"0.5", "0.1"})) << "invalid command";
    EXPECT_EQ(bits(printer.send(49, "Bread\tB1.20").status), fiscalised_and({"0.5", "1.1"}))
        << "no fiscal receipt open";
    EXPECT_EQ(bits(printer.send(48, "1,0000,1").status), fiscalised_and({"2.3"}));
    EXPECT_EQ(bits(printer.send(49, "Bread\tZ1.20").status), fiscalised_and({"0.5", "0.0", "2.3"}))
        << "no tax group Z";
    printer.send(60);
    EXPECT_EQ(bits(printer.send(38).status), fiscalised_and({"2.5"}));
}

}  // namespace
}  // namespace korvel::testing
