#pragma once
// The item database (command 107) of the template family, generated from its grammar with a
// model's limits: the first data byte, a letter, chooses the operation; every answer starts with
// the printer's result letter, which is data ("F": refused), not a failure.
#include <cstdint>

#include "drivers/engine/row.h"

namespace korvel::engine {

struct ItemDatabaseLimits {
    int code;                 // the command code
    int32_t max_plu;          // item numbers 1 .. max_plu where a rule bounds them
    const char* max_price;    // the price of a record written ("P"), a decimal literal
    int32_t max_group;        // groups 1 .. max_group
    size_t name;              // the item name, cut and longest
    bool name_takes_rest;     // a record's item name takes the rest of the answer, commas included
    size_t read_name = 0;     // the longest item name a record read accepts; 0: `name`
};

// CMD_107_0_0 to CMD_107_12_1 (there is no variant 3).
RowList item_database_rows(const ItemDatabaseLimits& limits);

}  // namespace korvel::engine
