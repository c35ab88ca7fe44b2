// The Kenya printer Ombrel. Its texts are in code page 1252 and its tax groups the Latin letters
// A to E, with F for the special tax: the answers that list sums by group give these six, and its
// last closure (64) has two unused sums between group E and the special tax. Its fiscal settings
// are the multiplier, the decimals, the currency and the enabled-tax switches, then the rates; its
// day totals (command 65, no option) and receipt state are whole numbers of cents; and its
// electronic journal is command 120, read in compressed portions and erased against the SHA-1 of
// the downloaded text.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr CommandRow kCommands[] = {
    {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {42}, {43}, {44}, {45}, {46}, {48, A::OpenFiscal},
    {49, A::Sale}, {50}, {51, A::Subtotal}, {52, A::Sale}, {53, A::Payment}, {54}, {55, A::Correction}, {56, A::CloseFiscal},
    {60, A::CancelFiscal}, {61}, {62, A::DateTime}, {64, A::LastClosure}, {65, A::DayTotalsInCents}, {68, A::FreeRecords},
    {69, A::DailyReport}, {70, A::ServiceCash}, {71}, {73}, {74}, {76, A::ReceiptState}, {79}, {83, A::FiscalSettings}, {84},
    {86}, {90, A::Diagnostic}, {94}, {95}, {97}, {98}, {99}, {103, A::ReceiptGroups}, {105}, {106}, {109},
    {110, A::DayPayments}, {111}, {112}, {114, A::Closures}, {118}, {120, A::PortionJournal},
};

constexpr ModelRecord kKenya{
    .name = "kenya",
    .diagnostic = "OMBREL-KE150,1.50 12Mar24 10:30,8F3A,00000000,KE00012345,FM00054321",
    .tax_letters = {"A", "B", "C", "D", "E", "F", "", ""},
    .settings = "0,2,KES,11110000",
    .tax_rates = {1600, 800, 0, 0, 0, 0, 0, 0},
    .counters = {.all_receipts = 230, .fiscal_receipts = 198, .closures = 41, .free_records = 1650},
    .last_closure_date = "140324",
    .numbers = {.record_digits = 0,
                .state_in_cents = true,
                .tax_groups = 6,
                .closure_unused_sums = 2,
                .next_receipt_number = true},
    // Its journal holds what it prints: the receipts' lines follow those the record starts with.
    .journal = {.info = "", .closure = "", .text = "", .printed = "", .receipt_title = "FISCAL RECEIPT", .total_label = "TOTAL"},
    .commands = kCommands,
    // Eight lines of about 21 bytes make a portion that one answer frame carries.
    .portion_journal = {.journal_number = 3, .lines = 257, .lines_per_portion = 8, .size = 65536},
    // Fiscalised: tax numbers, serial and fiscal-memory numbers set (4.1, 4.2); fiscal memory
    // formatted, fiscal mode, tax rates entered (5.1, 5.3, 5.4).
    .status = {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A},
};

}  // namespace

const ModelRecord& kenya() { return kKenya; }

}  // namespace korvel::testing::models
