#pragma once
// The item database (command 107) as the models that share it have it: the family's grammar with
// the family's bounds of item number, price and group. What differs between the models is how
// they take an item name.
#include <cstddef>

#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct ItemNameLimits {
    size_t name = 36;             // the item name programmed, cut and longest
    bool name_takes_rest = true;  // a record's item name takes the rest of the answer, commas included
    size_t read_name = 0;         // the longest item name a record read accepts; 0: `name`
};

RowList item_database_rows(const ItemNameLimits& names = {});

// Option records that several models state alike, named in a model's FAMILY_ROWS as item_database:<name>.
namespace item_database_options {
// A record's item name is one field of the answer, like the others.
inline ItemNameLimits name_as_field() { return {.name_takes_rest = false}; }
}  // namespace item_database_options

}  // namespace korvel::engine::family
