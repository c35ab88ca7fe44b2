// The Nostra register's own answers beside those it shares with the Dovrel printer: the result
// letter that stands as an item of its own, and the commands it lacks.
#include <gtest/gtest.h>

#include <string>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

// Where the Dovrel leads the record number with it, the register gives the letter of 64 alone.
TEST(NostraAnswers, LastClosureGivesItsResultLetterAsAnItem) {
    PlayedModel printer("nostra");
    EXPECT_EQ(split(printer.send(64).data)[0], "P");
}

// The commands that the register lacks are refused as invalid commands.
TEST(NostraAnswers, CommandsItLacksAreInvalid) {
    PlayedModel printer("nostra");
    for (uint8_t cmd : {34, 36, 41, 45, 84, 122, 123, 124}) {
        SCOPED_TRACE("command " + std::to_string(cmd));
        const Reply reply = printer.send(cmd);
        EXPECT_EQ(reply.status[0], kInvalidCommand);
        EXPECT_TRUE(reply.data.empty());
    }
}

}  // namespace
}  // namespace korvel::testing
