/*
 * Looks up texts and states in the status table; the two lookups share entry_of(), whose null for
 * a position outside the table becomes an empty text or false.
 */
#include "link/status_table.h"

namespace korvel::link {
namespace {

const T_SWITCH_VALUE* entry_of(const T_ERROR_SWITCHES& table, int byte_index, int bit_index) {
    // Each index is bounded by itself: byte 0 with bit 9 would otherwise land on entry 9, which is
    // byte 1, bit 1.
    if (byte_index < 0 || byte_index > 5 || bit_index < 0 || bit_index > 7) return nullptr;
    return &table[static_cast<size_t>(8 * byte_index + bit_index)];
}

}  // namespace

std::string last_error_text(int lang, const std::string& bulgarian, const std::string& english) {
    if (lang == 0) return bulgarian;
    if (lang == 1) return english;
    return {};
}

std::string status_description(const T_ERROR_SWITCHES& table, int byte_index, int bit_index, int lang) {
    const T_SWITCH_VALUE* entry = entry_of(table, byte_index, bit_index);
    if (!entry) return {};
    return lang == 0 ? entry->ERR_MSG : entry->ERR_MEN;
}

bool status_bit_state(const T_ERROR_SWITCHES& table, int byte_index, int bit_index) {
    const T_SWITCH_VALUE* entry = entry_of(table, byte_index, bit_index);
    return entry && entry->SW_VAL;
}

}  // namespace korvel::link
