// Brenna in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/brenna/u_Brenna_BGR_KL.h"
#include "drivers/engine/family/tests/family_models.h"

namespace korvel::engine::family::test {
namespace {

const FamilyModel kBrenna{
    .prefix = "Brenna",
    .class_name = "TBrenna_BGR_KL",
    .make_driver = driver_of<brenna::TBrenna_BGR_KL>,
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
    .sales = {.sale_text = 30},
    .driver_core = {.own_bit_texts = kUnusedBit26, .table_methods = 188},
    .display_settings = {.switches = SwitchesCase::at_most_8},
};
const FamilyModelEntry kEntry(kBrenna);

}  // namespace
}  // namespace korvel::engine::family::test
