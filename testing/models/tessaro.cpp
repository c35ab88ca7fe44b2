// The Tessaro fiscal unit, which prints through an attached receipt printer. It keeps no
// electronic journal: its commands 119 and 121 answer the number of the last document, and it
// knows the commands 120 (a document line) and 122 (document counters). It sells without a unit
// of measure and takes the display sale (52) also without a quantity.
#include "testing/model_record.h"

namespace korvel::testing::models {
namespace {

using A = Action;

constexpr DataForm kSale{.needs = "", .refuses = "#"};

constexpr CommandRow kCommands[] = {
    {33}, {34}, {35}, {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {41}, {42}, {43}, {44}, {45}, {47},
    {48, A::OpenFiscal}, {49, A::Sale, kSale}, {50}, {51, A::Subtotal}, {52, A::Sale, kSale},
    {53, A::Payment}, {54}, {56, A::CloseFiscal}, {57}, {58},
    {60}, {61}, {62, A::DateTime}, {63}, {64, A::LastClosure}, {65, A::DayTotals}, {66}, {68, A::FreeRecords},
    {69, A::DailyReport}, {70}, {71}, {73}, {74}, {76, A::ReceiptState}, {79}, {80},
    {83, A::FiscalSettings}, {84}, {85}, {86}, {87}, {88}, {90, A::Diagnostic}, {92}, {94}, {95}, {97}, {99},
    {100}, {101}, {102}, {103}, {105}, {106}, {107}, {108, A::DailyReport}, {109}, {110, A::DayPayments},
    {111}, {112}, {113, A::LastDocument}, {114}, {115}, {117, A::DailyReport}, {118, A::DailyReport},
    {119, A::LastDocument}, {120}, {121, A::LastDocument}, {122},
};

// Tax groups by their Latin letter, their Cyrillic letter in code page 1251 and in the unit's
// own code.
constexpr ModelRecord kTessaro{
    .name = "tessaro",
    .diagnostic = "TESSARO,2.01 15Mar24,4B2E,00000000,TS123456,54123456",
    .tax_letters = {"A\xC0\x80", "B\xC1\x81", "C\xC2\x82", "D\xC3\x83", "E\xC4\x84", "F\xC5\x85", "G\xC6\x86",
                    "H\xC7\x87"},
    .settings = "2,2,BGN,11110000",
    .tax_rates = {0, 2000, 2000, 900, 0, 0, 0, 0},
    .counters = {.all_receipts = 311, .fiscal_receipts = 244, .closures = 12, .free_records = 1825},
    .last_closure_date = "010324",
    .numbers = {.record_digits = 0, .state_in_cents = false},
    .journal = {},
    .commands = kCommands,
};

}  // namespace

const ModelRecord& tessaro() { return kTessaro; }

}  // namespace korvel::testing::models
