#pragma once
// What the item database cases take from the model: the family's values by default, a model's
// own in its tests/family_model.cpp.
#include <cstddef>

namespace korvel::engine::family::test {

struct ItemDatabaseCases {
    size_t name = 36;              // bytes of an item name that is programmed (command 107)
    bool name_takes_rest = true;   // a name read back keeps its commas; else it ends at the first one
};

}  // namespace korvel::engine::family::test
