// Nostra in the family's case tables: the tables it runs, and where its cases differ from the
// family's.
#include "drivers/engine/family/tests/family_models.h"
#include "family_model_driver.h"

namespace korvel::engine::family::test {
namespace {

constexpr StatusBit kNostraErrorBits[] = {{0, 5}, {0, 1}, {0, 0}, {1, 6}, {1, 1},
                                          {1, 0}, {2, 2}, {2, 0}, {4, 5}, {4, 4}};
constexpr TextPair kNostraReservedZero{"Резервиран – винаги е 0.", "Reserved."};
constexpr TextPair kNostraReservedOne{"Резервиран – винаги е 1.", "Reserved."};
constexpr BitText kNostraBitTexts[] = {
    {0, 2, kNostraReservedZero},
    {0, 6, kNostraReservedZero},
    {0, 7, kNostraReservedOne},
    {1, 3, kNostraReservedZero},
    {1, 5, kNostraReservedZero},
    {2, 1, kNostraReservedZero},
    {2, 6, kNotUsed},
    {3, 0, kNostraReservedZero},
    {3, 2, kNostraReservedZero},
    {3, 3, kNostraReservedZero},
    {3, 6, kNostraReservedZero},
    {3, 7, kNostraReservedOne},
    {4, 0, kNostraReservedZero},
    {5, 0, kNostraReservedZero},
    {5, 2, kNostraReservedZero},
    {5, 7, kNostraReservedOne},
    {5, 3, {"Касата е във фискален режим.", "The printer is in a fiscal mode."}},
    // The register documents the two texts of bit 5.5 so: they differ.
    {5, 5, {"Резервиран – винаги е 0.", "Error during reading from the fiscal memory."}},
};

KORVEL_FAMILY_RECORD(
    .topics = {Topic::daily_reports, Topic::driver_core, Topic::fiscal_memory_reports, Topic::fiscal_settings,
               Topic::item_database, Topic::receipt, Topic::settings_payments},
    // Fiscal text lines of 42 bytes and a client record of six fields; item names of 22 bytes that a
    // read back ends at their first comma; command 64 answers its result letter apart from the record
    // number; the payment letters are N, C, D, I and J.
    .receipt = {.fiscal_text = 42, .client_record = ClientRecord::six_limited_fields},
    .driver_core = {.error_bits = kNostraErrorBits,
                    .own_bit_texts = kNostraBitTexts,
                    .client_fields_are_cut = true,
                    .table_methods = 164},
    .item_database = {.name = 22, .name_takes_rest = false},
    .daily_reports = {.record_letter_leads_number = false},
    .fiscal_settings = {.payment_name_takes_rest = false, .last_payment_types = "IJ"});

}  // namespace
}  // namespace korvel::engine::family::test
