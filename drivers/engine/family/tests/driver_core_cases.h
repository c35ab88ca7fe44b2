#pragma once
// What the driver core cases take from the model: its error bits in their order of
// examination, the status texts in which it departs from the family's, the texts of success and
// of a reported time-out, and the few ways in which its answers and tables differ. A model that
// differs states its own in its tests/family_model.cpp.
#include <cstddef>
#include <cstdint>
#include <span>

namespace korvel::engine::family::test {

struct StatusBit {
    int byte, bit;
};

// A Bulgarian (UTF-8) and an English text.
struct TextPair {
    const char* bulgarian;
    const char* english;
};

// The texts of one status bit.
struct BitText {
    int byte, bit;
    TextPair text;
};

// The family's error bits, in the order in which the driver examines them.
inline constexpr StatusBit kFamilyErrorBits[] = {{0, 5}, {0, 4}, {0, 2}, {0, 1}, {0, 0}, {1, 4},
                                                 {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 2}, {2, 0},
                                                 {4, 5}, {4, 4}, {4, 0}, {5, 5}, {5, 2}, {5, 0}};

inline constexpr TextPair kUnknownError{"Неизвестна грешка.", "Unknown error."};

// Texts that several models give a bit in place of the family's.
inline constexpr TextPair kNotUsed{"Не се използува.", "Not used."};
inline constexpr TextPair kReservedAlwaysOne{"Резервиран – винаги е 1.", "Reserved - always 1."};

// Kalmet's and KalmetD's: bit 7 of every byte always set, bit 2.6 unused, the switches by state.
inline constexpr BitText kKalmetBitTexts[] = {
    {0, 7, kReservedAlwaysOne}, {1, 7, kReservedAlwaysOne}, {2, 7, kReservedAlwaysOne},
    {3, 7, kReservedAlwaysOne}, {4, 7, kReservedAlwaysOne}, {5, 7, kReservedAlwaysOne},
    {2, 6, kNotUsed},
    {3, 0, {"Състояние на Sw1.", "Status of Sw1."}},
    {3, 2, {"Състояние на Sw3.", "Status of Sw3."}},
    {3, 3, {"Състояние на Sw4.", "Status of Sw4."}},
    {3, 6, {"Състояние на Sw7.", "Status of Sw7."}},
};

// The unused bit 2.6 of Brenna and Lisket.
inline constexpr BitText kUnusedBit26[] = {{2, 6, kNotUsed}};

struct DriverCoreCases {
    std::span<const StatusBit> error_bits = kFamilyErrorBits;
    // The bits whose texts are the model's own; every other bit has the family's.
    std::span<const BitText> own_bit_texts = {};
    TextPair success = kUnknownError;   // the error texts after a command that succeeded
    TextPair timeout = kUnknownError;   // the texts of the link's time-out code, -10525
    // Only the receipt opening reports a byte wait that ran out, and only where this is set.
    bool receipt_opening_reports_timeout = false;
    // The answers of the journal (command 119) keep the printer's bytes.
    bool journal_keeps_printer_bytes = true;
    // CMD_57_0_0 cuts its client fields to their widths, so that they never fill a frame.
    bool client_fields_are_cut = false;
    size_t table_methods = 187;       // the methods of the command table
};

}  // namespace korvel::engine::family::test
