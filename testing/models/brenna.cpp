// The Brenna printer. Beside the Harvin it has no network settings (36), takes its configuration
// switches (41) with or without data, knows the commands 122 to 124, sells without a unit of
// measure (49 and 52 refuse a "#"), takes the display sale (52) only with a quantity, and writes
// its fiscal-memory record numbers with four digits.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr DataForm kSale{.needs = "", .refuses = "#"};
constexpr DataForm kDisplaySale{.needs = "*", .refuses = "#"};

constexpr CommandRow kCommands[] = {
    {33}, {34}, {35}, {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {41}, {42}, {43}, {44}, {45}, {47},
    {48, A::OpenFiscal}, {49, A::Sale, kSale}, {50}, {51, A::Subtotal}, {52, A::Sale, kDisplaySale},
    {53, A::Payment}, {54}, {56, A::CloseFiscal}, {57}, {58},
    {60}, {61}, {62, A::DateTime}, {63}, {64, A::LastClosure}, {65, A::DayTotals}, {66}, {68, A::FreeRecords},
    {69, A::DailyReport}, {70}, {71}, {73}, {74}, {76, A::ReceiptState}, {79}, {80},
    {83, A::FiscalSettings}, {84}, {85}, {86}, {87}, {88}, {90, A::Diagnostic}, {92}, {94}, {95}, {97}, {99},
    {100}, {101}, {102}, {103}, {105}, {106}, {107}, {108, A::DailyReport}, {109}, {110, A::DayPayments},
    {111}, {112}, {113, A::LastDocument}, {114}, {115}, {117, A::DailyReport}, {118, A::DailyReport},
    {119, A::Journal}, {122}, {123}, {124},
};

// A few lines of a receipt; "ФИСКАЛЕН БОН", "КАШКАВАЛ", "МЛЯКО", "ОБЩО", "В брой".
constexpr std::string_view kJournalText =
    "    \x94\x88\x91\x8A\x80\x8B\x85\x8D \x81\x8E\x8D\n"
    "\x8A\x80\x98\x8A\x80\x82\x80\x8B      12.40 \x81\n"
    "\x8C\x8B\x9F\x8A\x8E            2.10 \x81\n"
    "\x8E\x81\x99\x8E            14.50\n"
    "\x82 \xA1\xB0\xAE\xA9          14.50\n";

// Tax groups by their Latin letter, their Cyrillic letter in code page 1251 and in the
// printer's own code.
constexpr ModelRecord kBrenna{
    .name = "brenna",
    .diagnostic = "BRENNA,2.10BG 05Mar24 0915,3B7E,00000000,BR005071,47005071",
    .tax_letters = {"A\xC0\x80", "B\xC1\x81", "C\xC2\x82", "D\xC3\x83", "E\xC4\x84", "F\xC5\x85", "G\xC6\x86",
                    "H\xC7\x87"},
    .settings = "2,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 731, .fiscal_receipts = 655, .closures = 61, .free_records = 1764},
    .last_closure_date = "290224",
    .numbers = {.record_digits = 4, .state_in_cents = false},
    .journal = {.info = "P,67108864,4194304,1,61,050324,290224",
                .closure = "P,11,29-02-24 20:15:00,5E2A9C10",
                .text = kJournalText,
                .printed = "5"},
    .commands = kCommands,
};

}  // namespace

const ModelRecord& brenna() { return kBrenna; }

}  // namespace korvel::testing::models
