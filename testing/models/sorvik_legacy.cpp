// The older printers of the legacy line (the Sorvik, Kalmet, Brenna, Ombrel and Lisket firmware
// that the driver TSorvik serves), here as a journal model of the Bulgarian firmware. Texts are
// in code page 1251; a sale names its tax group by the Latin letter, the code page 1251 letter
// or the printer's own; the electronic journal is read line by line with command 120.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr CommandRow kCommands[] = {
    {33}, {35}, {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {42}, {43}, {44}, {45}, {47},
    {48, A::OpenFiscal}, {49, A::Sale}, {50}, {51, A::Subtotal}, {52, A::Sale}, {53, A::Payment}, {54},
    {56, A::CloseFiscal}, {57}, {60, A::CancelFiscal}, {61}, {62, A::DateTime}, {63}, {64, A::LastClosure}, {65}, {66}, {67},
    {68, A::FreeRecords}, {69, A::DailyReport}, {70}, {71}, {72}, {73}, {74}, {76}, {79}, {83}, {84}, {87}, {88}, {89}, {90, A::Diagnostic},
    {94}, {95}, {96}, {97}, {98}, {99}, {100}, {101}, {102}, {103}, {104}, {105}, {106}, {107}, {108}, {109},
    {110, A::DayPayments}, {111}, {112}, {113, A::LastDocument}, {115}, {117}, {120, A::LineJournal},
};

// "КАСОВА БЕЛЕЖКА", "СИРЕНЕ", "ОБЩО" in code page 1251.
constexpr std::string_view kJournalText =
    "   \xCA\xC0\xD1\xCE\xC2\xC0 \xC1\xC5\xCB\xC5\xC6\xCA\xC0\n"
    "\xD1\xC8\xD0\xC5\xCD\xC5          6.90 \xC0\n"
    "\xCE\xC1\xD9\xCE             6.90";

constexpr ModelRecord kSorvikLegacy{
    .name = "sorvik_legacy",
    .diagnostic = "OMBREL,2.00BG 12Feb24 1030,7A1C,00000000,OB001234,45001234",
    .tax_letters = {"A\xC0\x80", "B\xC1\x81", "C\xC2\x82", "D\xC3\x83", "E\xC4\x84", "F\xC5\x85", "G\xC6\x86",
                    "H\xC7\x87"},
    .settings = "2,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 311, .fiscal_receipts = 240, .closures = 12, .free_records = 1700},
    .last_closure_date = "150124",
    .numbers = {.record_digits = 4,
                .state_in_cents = true,
                .sums_in_cents = true,
                .receipt_digits = 4,
                .day_payment_order = "PNDC"},
    .journal = {.info = "5,1,3,340,560,780", .closure = "", .text = kJournalText, .printed = ""},
    .commands = kCommands,
};

}  // namespace

const ModelRecord& sorvik_legacy() { return kSorvikLegacy; }

}  // namespace korvel::testing::models
