#pragma once
// The records of the cases in which this model differs from the family's case tables; the build
// names the driver they run against.
#include "family_model_driver.h"

namespace korvel::engine::family::test {

inline constexpr StatusBit kNostraErrorBits[] = {{0, 5}, {0, 1}, {0, 0}, {1, 6}, {1, 1},
                                                 {1, 0}, {2, 2}, {2, 0}, {4, 5}, {4, 4}};
inline constexpr TextPair kNostraReservedZero{"Резервиран – винаги е 0.", "Reserved."};
inline constexpr TextPair kNostraReservedOne{"Резервиран – винаги е 1.", "Reserved."};
inline constexpr BitText kNostraBitTexts[] = {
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
KORVEL_FAMILY_CASES(DriverCore, .error_bits = kNostraErrorBits, .own_bit_texts = kNostraBitTexts,
                    .client_fields_are_cut = true, .table_methods = 164);

// Fiscal text lines of 42 bytes and a client record of six fields; item names of 22 bytes that a
// read back ends at their first comma; command 64 answers its result letter apart from the record
// number; the payment letters are N, C, D, I and J.
KORVEL_FAMILY_CASES(Receipt, .fiscal_text = 42, .client_record = ClientRecord::six_limited_fields);
KORVEL_FAMILY_CASES(ItemDatabase, .name = 22, .name_takes_rest = false);
KORVEL_FAMILY_CASES(DailyReports, .record_letter_leads_number = false);
KORVEL_FAMILY_CASES(FiscalSettings, .payment_name_takes_rest = false, .last_payment_types = "IJ");

}  // namespace korvel::engine::family::test
