#pragma once
// What the display and non-fiscal case tables take from the model: the family's values by
// default, a model's own in its tests/family_model.cpp.
#include <cstddef>

namespace korvel::engine::family::test {

// The configuration switches (command 41): sent as written, a command without data, or at most
// 8 bytes beside CMD_41_0_1, which sends none.
enum class SwitchesCase { as_written, without_data, at_most_8 };

// What the paper feed (CMD_44_0_0) takes after the lines: nothing, a print option from the list
// 0 to 3, or a print option read as an integer from 0 to 3.
enum class FeedOption { none, listed, bounded };

struct DisplaySettingsCases {
    SwitchesCase switches = SwitchesCase::as_written;
    size_t nonfiscal_text = 46;  // the bytes of a non-fiscal text line (CMD_42_0_0)
    FeedOption feed_option = FeedOption::none;
};

}  // namespace korvel::engine::family::test
