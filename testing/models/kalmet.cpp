// The Kalmet printer. Beside the Harvin it knows commands 122 to 124 but not 36, writes the
// amounts of the receipt state with two decimals, has no sale with a unit of measure (49 and 52
// refuse a "#"), and takes the display sale (52) only with a quantity.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr DataForm kSale{.needs = "", .refuses = "#"};
constexpr DataForm kDisplaySale{.needs = "*", .refuses = "#"};

constexpr CommandRow kCommands[] = {
    {33}, {34}, {35}, {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {41}, {42}, {43}, {44}, {45}, {47},
    {48, A::OpenFiscal}, {49, A::Sale, kSale}, {50}, {51, A::Subtotal}, {52, A::Sale, kDisplaySale}, {53, A::Payment},
    {54}, {56, A::CloseFiscal}, {57}, {58},
    {60}, {61}, {62, A::DateTime}, {63}, {64, A::LastClosure}, {65, A::DayTotals}, {66}, {68, A::FreeRecords},
    {69, A::DailyReport}, {70}, {71}, {73}, {74}, {76, A::ReceiptState}, {79}, {80},
    {83, A::FiscalSettings}, {84}, {85}, {86}, {87}, {88}, {90, A::Diagnostic}, {92}, {94}, {95}, {97}, {99},
    {100}, {101}, {102}, {103}, {105}, {106}, {107}, {108, A::DailyReport}, {109}, {110, A::DayPayments},
    {111}, {112}, {113, A::LastDocument}, {114}, {115}, {117, A::DailyReport}, {118, A::DailyReport},
    {119, A::Journal}, {122}, {123}, {124},
};

// A few lines of a receipt; "ФИСКАЛЕН БОН", "ХЛЯБ", "СИРЕНЕ", "ОБЩО", "В брой".
constexpr std::string_view kJournalText =
    "    \x94\x88\x91\x8A\x80\x8B\x85\x8D \x81\x8E\x8D\n"
    "\x95\x8B\x9F\x81                1.20 \x81\n"
    "\x91\x88\x90\x85\x8D\x85              6.80 \x81\n"
    "\x8E\x81\x99\x8E                8.00\n"
    "\x82 \xA1\xB0\xAE\xA9              8.00\n";

// Tax groups by their Latin letter, their Cyrillic letter in code page 1251 and in the
// printer's own code.
constexpr ModelRecord kKalmet{
    .name = "kalmet",
    .diagnostic = "KALMET,1.05BG 02Feb24 1030,4A7C,00110000,KL001234,44001234",
    .tax_letters = {"A\xC0\x80", "B\xC1\x81", "C\xC2\x82", "D\xC3\x83", "E\xC4\x84", "F\xC5\x85", "G\xC6\x86",
                    "H\xC7\x87"},
    .settings = "0,2,BGN,11100000",
    .tax_rates = {0, 2000, 900, 0, 0, 0, 0, 0},
    .counters = {.all_receipts = 512, .fiscal_receipts = 430, .closures = 27, .free_records = 1795},
    .last_closure_date = "050224",
    .numbers = {.record_digits = 0, .state_in_cents = false},
    .journal = {.info = "P,33554432,2097152,1,27,010124,050224",
                .closure = "P,14,05-02-24 19:05:00,9C04D1E3",
                .text = kJournalText,
                .printed = "2"},
    .commands = kCommands,
};

}  // namespace

const ModelRecord& kalmet() { return kKalmet; }

}  // namespace korvel::testing::models
