#pragma once
// What the electronic journal cases take from the model: the family's values by default, a
// model's own in its tests/family_model.h.

namespace korvel::engine::family::test {

struct JournalReadsCases {
    bool marked_dates_print_ends_with_comma = false;  // CMD_119_4_1 ends its data field with ","
};

template <class M>
inline constexpr JournalReadsCases kJournalReadsCases{};

}  // namespace korvel::engine::family::test
