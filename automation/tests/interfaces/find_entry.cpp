/*
 * Looks a name up in a declared interface table, first match first, skipping property writes.
 */
#include "interfaces/interface_tables.h"

namespace korvel::automation::test {

const Declared* find_entry(std::span<const Declared> table, std::string_view name) {
    for (const Declared& d : table)
        if (d.name == name && d.kind != Put) return &d;
    return nullptr;
}

}  // namespace korvel::automation::test
