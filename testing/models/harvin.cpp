// The Harvin printer.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr CommandRow kCommands[] = {
    {33}, {34}, {35}, {36}, {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {41}, {42}, {43}, {44}, {45}, {47},
    {48, A::OpenFiscal}, {49, A::Sale}, {50}, {51, A::Subtotal}, {52}, {53, A::Payment}, {54},
    {56, A::CloseFiscal}, {57}, {58},
    {60}, {61}, {62, A::DateTime}, {63}, {64}, {65, A::DayTotals}, {66}, {68, A::FreeRecords},
    {69, A::DailyReport}, {70}, {71}, {73}, {74}, {76, A::ReceiptState}, {79}, {80},
    {83, A::FiscalSettings}, {84}, {85}, {86}, {87}, {88}, {90, A::Diagnostic}, {92}, {94}, {95}, {97}, {99},
    {100}, {101}, {102}, {103}, {105}, {106}, {107}, {108}, {109}, {110}, {111}, {112}, {113}, {114},
    {115}, {117}, {118}, {119, A::Journal},
};

// A few lines of a receipt; "КАСОВ БОН", "ХЛЯБ", "2 брой x 0.80", "МЛЯКО", "ОБЩА СУМА".
constexpr std::string_view kJournalText =
    "      \x8A\x80\x91\x8E\x82 \x81\x8E\x8D\n"
    "\x95\x8B\x9F\x81            1.20 \x80\n"
    "2 \xA1\xB0\xAE\xA9 x 0.80\n"
    "\x8C\x8B\x9F\x8A\x8E            1.60 \x80\n"
    "\x8E\x81\x99\x80 \x91\x93\x8C\x80      2.80\n";

// Tax groups by their Latin letter, their Cyrillic letter in code page 1251 and in the
// printer's own code.
constexpr ModelRecord kHarvin{
    .name = "harvin",
    .diagnostic = "HARVIN,1.00BG 10Jan24 1200,8F3A,10000000,HV000123,02000123",
    .tax_letters = {"A\xC0\x80", "B\xC1\x81", "C\xC2\x82", "D\xC3\x83", "E\xC4\x84", "F\xC5\x85", "G\xC6\x86",
                    "H\xC7\x87"},
    .settings = "2,2,BGN,11110000",
    .tax_rates = {2000, 2000, 900, 0, 0, 0, 0, 0},
    .counters = {.all_receipts = 344, .fiscal_receipts = 11, .closures = 12, .free_records = 1800},
    .last_closure_date = "090124",
    .numbers = {.record_digits = 0, .state_in_cents = true},
    .journal = {.info = "P,16777216,524288,1,12,010124,100124",
                .closure = "P,12,10-01-24 12:00:00,4F2A9C17",
                .text = kJournalText,
                .printed = "5"},
    .commands = kCommands,
};

}  // namespace

const ModelRecord& harvin() { return kHarvin; }

}  // namespace korvel::testing::models
