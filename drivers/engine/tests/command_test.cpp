/*
 * Checks the compile step that turns a table row (a head, a code, a data-field template, input
 * checks and answer options) into a Command, and the CommandTable that finds commands by name. The
 * tests read the compiled fields directly and run no command, so a failure here lies in how a row
 * is read rather than in an exchange with a printer. The first three tests follow good rows
 * through their inputs, outputs, checks and answer sources. The last two cover what is refused
 * with std::invalid_argument: malformed rows, and one name in two row lists.
 */
#include "drivers/engine/command.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "drivers/engine/command_table.h"

namespace korvel::engine {
namespace {

// One row uses most of the notation at once: cuts, literal bytes between fields, checks on both
// sides and a first-character split.
TEST(Compile, HeadDataFieldAndChecks) {
    const Command c = compile({"CMD_53_0_0(Line1, Line2, PaidMode, Amount_In, var PaidCode, var Amount_Out)",
                               53,
                               "{Line1(36)}\n{Line2(36)}\t{PaidMode}+{Amount_In}",
                               {{"PaidMode", {present(-10500)}}, {"Line1", {present(-10500)}}},
                               {.split = Split::first_character(), .checks = {{"Amount_Out", {real(-10516)}}}}});
    EXPECT_EQ(c.name, "CMD_53_0_0");
    EXPECT_EQ(c.code, 53);
    ASSERT_EQ(c.inputs.size(), 4u);
    ASSERT_EQ(c.outputs.size(), 2u);
    // The number in brackets after a field becomes that input's cut. An input without one holds no
    // value at all, which is different from a cut of 0.
    EXPECT_EQ(c.inputs[0].cut, 36u);
    EXPECT_EQ(c.inputs[2].cut, std::nullopt);
    EXPECT_EQ(c.outputs[1].name, "Amount_Out");
    // The entries are indexes into the inputs. PaidMode (2) is listed before Line1 (0) in the row,
    // and that order must survive because the first failing check decides the result.
    EXPECT_EQ(c.input_check_order, (std::vector<size_t>{2, 0}));  // the order of the checks
    // Output indexes count outputs alone: Amount_Out is the sixth parameter of the head but output
    // 1.
    EXPECT_EQ(c.output_check_order, (std::vector<size_t>{1}));
    // Four fields and the three literals between them make seven pieces, so the literals sit at
    // the odd indexes 1, 3 and 5.
    ASSERT_EQ(c.data.size(), 7u);
    EXPECT_EQ(c.data[1].bytes, "\n");
    EXPECT_EQ(c.data[5].bytes, "+");
    EXPECT_TRUE(c.procedures.check_input && c.procedures.construct_input && c.procedures.get_output &&
                c.procedures.check_output);
}

TEST(Compile, ProceduresFollowTheRow) {
    const Command none = compile({"CMD_45_0_0()", 45, ""});
    EXPECT_FALSE(none.procedures.check_input || none.procedures.construct_input || none.procedures.get_output ||
                 none.procedures.check_output);
    // An input with no checks still has to be put into the data field, so construct_input is set
    // while check_input is not.
    const Command unchecked = compile({"CMD_41_0_0(Switches)", 41, "{Switches}"});
    EXPECT_FALSE(unchecked.procedures.check_input);
    EXPECT_TRUE(unchecked.procedures.construct_input);
}

TEST(Compile, SplitKindsGiveEachOutputItsSource) {
    // F and AA share item 0: F takes its first character and AA the rest from offset 1. Later
    // outputs therefore read one item lower than their own index, as CC, output 3, reads item 2.
    const Command first =
        compile({"CMD_50_0_0(var F, var AA, var BB, var CC)", 50, "", {}, {.split = Split::first_character()}});
    ASSERT_EQ(first.sources.size(), 4u);
    EXPECT_EQ(first.sources[0].item, 0u);
    EXPECT_EQ(first.sources[0].count, 1u);
    EXPECT_EQ(first.sources[1].from, 1u);
    EXPECT_EQ(first.sources[1].count, Split::to_end);
    EXPECT_EQ(first.sources[3].item, 2u);
    const Command bounded = compile(
        {"CMD_107_5_0(var ErrorCode, var ANSWER_PLU, var TaxGr)", 107, "", {}, {.split = Split::first_character(9)}});
    EXPECT_EQ(bounded.sources[1].count, 9u) << "at most nine characters after the first";
    EXPECT_EQ(bounded.sources[2].item, 1u);

    // Positions in a row count from 1 and the compiled offset from 0, so the cut {4, to_end}
    // starts at 3.
    const Command cuts =
        compile({"CMD_62_0_1(var DD, var MM)", 62, "", {}, {.split = Split::positions({{1, 2}, {4, Split::to_end}})}});
    EXPECT_EQ(cuts.sources[1].from, 3u);
    EXPECT_EQ(cuts.sources[1].count, Split::to_end);

    // The pair names an output and the number of characters it keeps. Output 1 still reads item 1,
    // and its neighbours are not shifted as they are in a first-character split.
    const Command kept =
        compile({"CMD_90_0_1(var A, var B, var C)", 90, "", {}, {.split = Split::plain_keeping({{1, 1}})}});
    EXPECT_EQ(kept.sources[1].item, 1u);
    EXPECT_EQ(kept.sources[1].count, 1u);
    EXPECT_EQ(kept.sources[2].count, Split::to_end);

    // An explicitly empty separator list stays empty and is not replaced by a default, so the
    // answer can reach the output in one piece.
    const Command whole = compile({"CMD_43_0_1(INP_STR, var DATA_VALUE)", 43, "I{INP_STR}", {}, {.separators = {}}});
    EXPECT_TRUE(whole.separators.empty());
}

TEST(Compile, RefusesMalformedRows) {
    // Of the positions rows, one starts a cut at 0 although positions count from 1, one has two
    // cuts for a single output, and one combines cuts with last_takes_rest. The final row shows
    // that plain_keeping cannot be combined with it either.
    const std::vector<Row> bad = {
        {"CMD_1_0_0", 1, ""},                                                  // no parameter list
        {"CMD_1_0_0(A)", 1, "{B}"},                                            // unknown input
        {"CMD_1_0_0(var A)", 1, "{A}"},                                        // an output in the data field
        {"CMD_1_0_0(A)", 1, "{A"},                                             // unmatched brace
        {"CMD_1_0_0(A)", 1, "A}"},                                             // unmatched brace
        {"CMD_1_0_0(A)", 1, "{A(x)}"},                                         // bad cut
        {"CMD_1_0_0(A)", 1, "{A(2)}{A(3)}"},                                   // two cuts
        {"CMD_1_0_0(A, A)", 1, ""},                                            // parameter twice
        {"CMD_1_0_0(A)", 1, "", {{"B", {}}}},                                  // check of no input
        {"CMD_1_0_0(A)", 1, "", {{"A", {}}, {"A", {}}}},                       // checked twice
        {"CMD_1_0_0(var A)", 1, "", {}, {.split = Split::first_character()}},  // too few outputs
        {"CMD_1_0_0(var A)", 1, "", {}, {.split = Split::positions({{0, 1}})}},
        {"CMD_1_0_0(var A)", 1, "", {}, {.split = Split::positions({{1, 1}, {2, 1}})}},
        {"CMD_1_0_0(A)", 1, "", {}, {.last_takes_rest = true}},                          // no output
        {"CMD_1_0_0(var A)", 1, "", {}, {.separators = {",", ";"}, .last_takes_rest = true}},  // two separators
        {"CMD_1_0_0(var A)", 1, "", {}, {.separators = {}, .last_takes_rest = true}},           // none
        {"CMD_1_0_0(var A)", 1, "", {}, {.split = Split::positions({{1, 1}}), .last_takes_rest = true}},
        {"CMD_1_0_0(var A)", 1, "", {}, {.split = Split::plain_keeping({{1, 1}})}},  // no output 1
        {"CMD_1_0_0(var A, var B)", 1, "", {}, {.split = Split::plain_keeping({{1, 1}}), .last_takes_rest = true}},
    };
    for (const Row& row : bad) EXPECT_THROW(compile(row), std::invalid_argument) << row.head << " " << row.data;
}

TEST(CommandTable, FindsByNameAcrossRowListsAndRefusesDuplicates) {
    const CommandTable table({{{"CMD_33_0_0()", 33, ""}}, {{"CMD_45_0_0()", 45, ""}}});
    // Fatal on failure, because the next line dereferences the pointer. An unknown name gives null
    // and does not throw.
    ASSERT_NE(table.find("CMD_45_0_0"), nullptr);
    EXPECT_EQ(table.find("CMD_45_0_0")->code, 45);
    EXPECT_EQ(table.find("CMD_46_0_0"), nullptr);
    // The duplicate is spread over two lists, so names must be unique in the whole table and not
    // just within one list.
    EXPECT_THROW(CommandTable({{{"CMD_33_0_0()", 33, ""}}, {{"CMD_33_0_0()", 33, ""}}}), std::invalid_argument);
}

}  // namespace
}  // namespace korvel::engine
