// Tessaro in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/engine/family/tests/family_models.h"
#include "family_model_driver.h"

namespace korvel::engine::family::test {
namespace {

// The family's error bits but 5.5; among them the attached printer's 0.4 and 2.2.
constexpr StatusBit kTessaroErrorBits[] = {{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 4}, {1, 3}, {1, 2}, {1, 1},
                                           {1, 0}, {2, 2}, {2, 0}, {4, 5}, {4, 4}, {4, 0}, {5, 2}, {5, 0}};
constexpr BitText kTessaroBitTexts[] = {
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

// The reset record and the rates are the unit's own reads.
constexpr const char* kTessaroOwnClosureReads[] = {"CMD_114_4_1", "CMD_114_5_0"};
// Every sale registration carries a text line, the items sell only unmarked, and the display
// sales come in four groups.
constexpr int kTessaroDisplayGroups[] = {3, 3, 2, 2};

KORVEL_FAMILY_RECORD(
    .topics = {Topic::barcode_record, Topic::closure_reads, Topic::daily_reports, Topic::departments,
               Topic::display_settings, Topic::driver_core, Topic::item_database, Topic::item_reports,
               Topic::nonfiscal_header, Topic::operators, Topic::receipt, Topic::sales, Topic::settings_payments,
               Topic::subtotal},
    .receipt = {.empty_payment_lines = false},
    .sales = {.sale_text = 36,
              .display_groups = kTessaroDisplayGroups,
              .sales_without_lines = false,
              .marked_item_sales = false},
    .subtotal = {.period_sums_read = false},
    .driver_core = {.error_bits = kTessaroErrorBits,
                    .own_bit_texts = kTessaroBitTexts,
                    .journal_keeps_printer_bytes = false,
                    .table_methods = 160},
    .display_settings = {.switches = SwitchesCase::at_most_8, .feed_option = FeedOption::bounded},
    .item_database = {.name_takes_rest = false},
    .fiscal_settings = {.payment_name_takes_rest = false},
    .closure_reads = {.kinds = "01236", .own_reads = kTessaroOwnClosureReads});

}  // namespace
}  // namespace korvel::engine::family::test
