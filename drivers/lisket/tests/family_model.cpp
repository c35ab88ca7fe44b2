// Lisket in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/engine/family/tests/family_models.h"
#include "family_model_driver.h"

namespace korvel::engine::family::test {
namespace {

const FamilyModel kLisket{
    .prefix = KORVEL_FAMILY_PREFIX,
    .class_name = kClassName,
    .make_driver = driver_of<Model>,
    .topics = {Topic::barcode_record,
               Topic::clock_device,
               Topic::closure_reads,
               Topic::daily_reports,
               Topic::departments,
               Topic::departments_operators_logo,
               Topic::display_settings,
               Topic::driver_core,
               Topic::fiscal_memory_reports,
               Topic::fiscal_settings,
               Topic::item_database,
               Topic::item_reports,
               Topic::journal_reads,
               Topic::logo_row_answers,
               Topic::nonfiscal_header,
               Topic::operators,
               Topic::receipt,
               Topic::rot_rec_text_line,
               Topic::sales,
               Topic::settings_payments,
               Topic::subtotal},
    .receipt = {.fiscal_text = 38},
    .sales = {.sale_text = 30},
    .subtotal = {.wide_last_sums = false},
    .driver_core = {.own_bit_texts = kUnusedBit26},
    .display_settings = {.switches = SwitchesCase::without_data, .nonfiscal_text = 38},
};
const FamilyModelEntry kEntry(kLisket);

}  // namespace
}  // namespace korvel::engine::family::test
