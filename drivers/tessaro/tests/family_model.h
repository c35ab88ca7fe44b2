#pragma once
// The records of the cases in which this model differs from the family's case tables; the build
// names the driver they run against.
#include "family_model_driver.h"

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(Receipt, .empty_payment_lines = false);

// The family's error bits but 5.5; among them the attached printer's 0.4 and 2.2.
inline constexpr StatusBit kTessaroErrorBits[] = {{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 4},
                                                  {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 2}, {2, 0},
                                                  {4, 5}, {4, 4}, {4, 0}, {5, 2}, {5, 0}};
inline constexpr BitText kTessaroBitTexts[] = {
    {0, 4, {"Няма връзка с печатащото устройство.", "No connection with the printing device."}},
    {1, 3, {"Напрежението на батерията е ниско.", "Low battery."}},
    {1, 5, kNotUsed},
    {1, 6, {"Отворен е документ (за матричен печат).", "Open a document (for dot matrix printing)."}},
    {2, 1, kNotUsed},
    {2, 2, {"Няма хартия за контролната лента.", "No paper control tape."}},
    {2, 4, kNotUsed},
    {2, 6, {"Отворено е чекмеджето.", "Open a drawer."}},
    {5, 2, {"Последният запис във ФП не е успешен.", "The last record in the fiscal memory is not successful."}},
    {5, 4, {"Данъчните ставки са зададени поне веднъж.", "Tax rates have been entered at least once."}},
    {5,
     5,
     {"Зададени са индивидуален номер на принтера и номер на фискалната памет.", "Serial and fiscal numbers are set."}},
};
KORVEL_FAMILY_CASES(DriverCore, .error_bits = kTessaroErrorBits, .own_bit_texts = kTessaroBitTexts,
                    .journal_keeps_printer_bytes = false, .table_methods = 160);
KORVEL_FAMILY_CASES(DisplaySettings, .switches = SwitchesCase::at_most_8, .feed_option = FeedOption::bounded);
KORVEL_FAMILY_CASES(FiscalSettings, .payment_name_takes_rest = false);
KORVEL_FAMILY_CASES(ItemDatabase, .name_takes_rest = false);

// The reset record and the rates are the unit's own reads.
inline constexpr const char* kTessaroOwnClosureReads[] = {"CMD_114_4_1", "CMD_114_5_0"};
// Every sale registration carries a text line, the items sell only unmarked, and the display
// sales come in four groups.
inline constexpr int kTessaroDisplayGroups[] = {3, 3, 2, 2};
KORVEL_FAMILY_CASES(Sales, .sale_text = 36, .display_groups = kTessaroDisplayGroups, .sales_without_lines = false,
                    .marked_item_sales = false);
KORVEL_FAMILY_CASES(Subtotal, .period_sums_read = false);
KORVEL_FAMILY_CASES(ClosureReads, .kinds = "01236", .own_reads = kTessaroOwnClosureReads);

}  // namespace korvel::engine::family::test
