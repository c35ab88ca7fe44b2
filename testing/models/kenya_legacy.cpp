// The Kenya printers of the legacy line (Mirvo, Brenna and Ombrel of the Kenya firmware, driven
// by TFP_KENYA). Texts are in code page 1252 and the tax groups are the Latin letters A to E; the
// electronic journal is read line by line with command 120, plainly or in the compressed form.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr CommandRow kCommands[] = {
    {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {42}, {43}, {44}, {45}, {46}, {48, A::OpenFiscal},
    {49, A::Sale}, {50}, {51, A::Subtotal}, {52, A::Sale}, {53, A::Payment}, {54}, {56, A::CloseFiscal}, {60, A::CancelFiscal}, {61},
    {62, A::DateTime}, {64, A::LastClosure}, {65}, {68, A::FreeRecords}, {69, A::DailyReport}, {73}, {74}, {76}, {79}, {84}, {86}, {90, A::Diagnostic}, {94},
    {95}, {97}, {98}, {99}, {103}, {105}, {106}, {109}, {110, A::DayPayments}, {111}, {112}, {118}, {120, A::LineJournal},
};

constexpr std::string_view kJournalText =
    "        OMBREL SUPERMARKET\n"
    "MILK              12.50 A\n"
    "TOTAL             12.50";

constexpr ModelRecord kKenya{
    .name = "kenya_legacy",
    .diagnostic = "OMBREL,1.50KE 10Jan24 0915,3B2F,00000000,KE44001234,KE000123",
    .tax_letters = {"A", "B", "C", "D", "E", "", "", ""},
    .settings = "0,2,KES,11111",
    .tax_rates = {1600, 0, 0, 800, 0, 0, 0, 0},
    .counters = {.all_receipts = 88, .fiscal_receipts = 61, .closures = 4, .free_records = 1820},
    .last_closure_date = "090124",
    .numbers = {.record_digits = 0,
                .state_in_cents = true,
                .sums_in_cents = true,
                .tax_groups = 5,
                .day_payment_order = "PNDC"},
    .journal = {.info = "4,1,3,120,30000,32768", .closure = "", .text = kJournalText, .printed = ""},
    .commands = kCommands,
};

}  // namespace

const ModelRecord& kenya_legacy() { return kKenya; }

}  // namespace korvel::testing::models
