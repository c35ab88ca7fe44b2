// Jostel in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/engine/family/tests/family_models.h"
#include "family_model_driver.h"

namespace korvel::engine::family::test {
namespace {

const FamilyModel kJostel{
    .prefix = KORVEL_FAMILY_PREFIX,
    .class_name = kClassName,
    .make_driver = driver_of<Model>,
    .topics = {Topic::clock_device, Topic::closure_reads, Topic::daily_reports, Topic::departments,
               Topic::departments_operators_logo, Topic::display_settings, Topic::driver_core,
               Topic::fiscal_memory_reports, Topic::fiscal_settings, Topic::item_database, Topic::item_reports,
               Topic::journal_reads, Topic::logo_row_answers, Topic::nonfiscal_header, Topic::operators, Topic::receipt,
               Topic::sales, Topic::settings_payments, Topic::subtotal},
    .sales = {.unit_sales = true},
    .driver_core = {.receipt_opening_reports_timeout = true, .table_methods = 211},
};
const FamilyModelEntry kEntry(kJostel);

}  // namespace
}  // namespace korvel::engine::family::test
