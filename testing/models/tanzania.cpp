// The Tanzania printer. Its texts are in code page 1252 and its tax groups are the Latin letters
// A to F; its fiscal settings are the multiplier, the decimals and the enabled-tax switches, then
// the rates; its diagnostic answer holds the firmware revision and date in one field; and its
// electronic journal is command 120 ("I" information, "F" reads, "PL" and "PS" prints, "N" next
// portion, "CL" and "CS" closure data). Its driver sends the status command before every command.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr CommandRow kCommands[] = {
    {33}, {35}, {36}, {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {41}, {42}, {43}, {44}, {45}, {47},
    {48, A::OpenFiscal}, {49, A::Sale}, {50}, {51, A::Subtotal}, {52, A::Sale}, {53, A::Payment}, {54},
    {56, A::CloseFiscal}, {58}, {60, A::CancelFiscal}, {61}, {62, A::DateTime}, {63}, {64, A::LastClosure}, {65, A::DayTotals},
    {68, A::FreeRecords}, {69, A::DailyReport}, {70, A::ServiceCash}, {71}, {73}, {74}, {76, A::ReceiptState}, {79}, {80},
    {83, A::FiscalSettings}, {84}, {85}, {86}, {90, A::Diagnostic}, {92}, {93}, {94}, {95}, {97}, {99},
    {100}, {101}, {102}, {103, A::ReceiptGroups}, {105}, {106}, {107}, {109}, {110, A::DayPayments}, {111}, {112}, {113},
    {114, A::Closures}, {115}, {116}, {117}, {118}, {120, A::Journal}, {121},
};

constexpr ModelRecord kTanzania{
    .name = "tanzania",
    .diagnostic = "HARVIN TZ-100,1.02 10Jan24,8F3A,00000000,TZ000123",
    .tax_letters = {"A", "B", "C", "D", "E", "F", "", ""},
    .settings = "0,2,111111",
    .tax_rates = {1800, 0, 0, 0, 0, 0, 0, 0},
    .counters = {.all_receipts = 512, .fiscal_receipts = 407, .closures = 21, .free_records = 1790},
    .last_closure_date = "090124",
    .numbers = {.record_digits = 0,
                .state_in_cents = false,
                .close_non_fiscal_twice = true,
                .tax_groups = 6,
                .closure_letter = false,
                .report_total = false,
                .receipt_counter_limit = 9999},   // the receipt counter has four characters
    .journal = {.info = "1,21,1,240,55000,60000", .closure = "P,21", .text = "", .printed = "P,1",
                .receipt_title = "FISCAL RECEIPT", .total_label = "TOTAL"},
    .commands = kCommands,
    // Fiscalised: TIN, VRN and serial number set (4.1, 4.2); fiscal memory formatted, fiscal
    // mode, tax rates entered (5.1, 5.3, 5.4).
    .status = {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A},
};

}  // namespace

const ModelRecord& tanzania() { return kTanzania; }

}  // namespace korvel::testing::models
