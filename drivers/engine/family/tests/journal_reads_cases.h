#pragma once
// What the electronic journal cases take from the model: the family's values by default, a
// model's own in its tests/family_model.cpp.

namespace korvel::engine::family::test {

struct JournalReadsCases {
    bool marked_dates_print_ends_with_comma = false;  // CMD_119_4_1 ends its data field with ","
};

}  // namespace korvel::engine::family::test
