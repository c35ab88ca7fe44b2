// The result of a method from the code it asks for, the adapter's result and the printer's
// status, for both service objects.
#include "opos/result_mapper.h"

#include <gtest/gtest.h>

#include "platform/opos/result_codes.h"

namespace korvel::opos {
namespace {

// The two rules part ways only where there is no adapter to ask. The case table below always has
// one, so its rows must hold for both.
constexpr ResultRules kMarlune{.flags_clear_unasked = false, .offline_unasked = false};
constexpr ResultRules kKestova{.flags_clear_unasked = true, .offline_unasked = true};

// Status records by name: cover open, journal empty, journal near end, receipt empty, receipt
// near end.
constexpr StatusRecord kClear{0, 0, 0, 0, 0};
// Position 3 of the record is reported as extended code 203.
constexpr StatusRecord kRecEmpty{0, 0, 0, 1, 0};
// Position 1 is reported as 202.
constexpr StatusRecord kJrnEmpty{0, 1, 0, 0, 0};
// With positions 0 and 3 both set, the later one decides, which gives 203.
constexpr StatusRecord kCoverAndRecEmpty{1, 0, 0, 1, 0};
// Here position 1 comes after the cover's 0, which gives 202.
constexpr StatusRecord kCoverAndJrnEmpty{1, 1, 0, 0, 0};
// Positions 2 and 4 set their properties but no extended code.
constexpr StatusRecord kNearEnds{0, 0, 1, 0, 1};
// Only 1 counts as set.
constexpr StatusRecord kTwos{2, 2, 2, 2, 2};

// The record, printer_code and reachable are what the fake printer answers; code, extended and
// adapter_result are what the method hands to the mapper.
struct Case {
    const char* what;
    StatusRecord record;
    int32_t printer_code;
    bool reachable;
    int32_t code, extended, adapter_result;
    // Expected:
    int32_t result, result_code, result_extended;
    // True in just the rows that end in 108.
    bool offline;
    // Stays 2 except in the row where the printer reports 208 on a failure, which moves it to 8.
    int32_t printer_state;  // PrinterState starts at 2
};

// The rows fix which source wins. An alarm flag sets the extended code even on success, and keeps
// a failed exchange at 114 instead of 108. Without a flag, -4 or -5 with the printer gone becomes
// 108, and an adapter result of 106 replaces the 114 asked for. The printer's own code counts only
// when 114 was asked: 106 becomes the result itself, while 209 goes to the extended code.
constexpr Case kCases[] = {
    {"success", kClear, 0, true, 0, 0, 0, 0, 0, 0, false, 2},
    {"receipt paper out on success", kRecEmpty, 0, true, 0, 0, 0, 0, 0, 203, false, 2},
    {"journal empty on success", kJrnEmpty, 0, true, 0, 0, 0, 0, 0, 202, false, 2},
    {"the last flag wins", kCoverAndRecEmpty, 0, true, 0, 0, 0, 0, 0, 203, false, 2},
    {"journal over cover", kCoverAndJrnEmpty, 0, true, 114, 0, -3, 114, 114, 202, false, 2},
    {"a flag stands over an offline exchange", kRecEmpty, 0, false, 114, 0, -4, 114, 114, 203, false, 2},
    {"near ends give no result", kNearEnds, 0, true, 0, 0, 0, 0, 0, 0, false, 2},
    {"only 1 is set", kTwos, 0, true, 0, 0, 0, 0, 0, 0, false, 2},
    {"a failed exchange, printer gone", kClear, 0, false, 114, 0, -4, 108, 108, 0, true, 2},
    {"a failed exchange with outputs, printer gone", kClear, 0, false, 114, 0, -5, 108, 108, 0, true, 2},
    {"a failed exchange, printer there", kClear, 0, true, 114, 0, -4, 114, 114, 0, false, 2},
    {"other failures do not ask the connection", kClear, 0, false, 114, 0, -3, 114, 114, 0, false, 2},
    {"illegal from the adapter", kClear, 0, true, 114, 0, 106, 106, 106, 0, false, 2},
    {"the asked extended code on success", kClear, 0, true, 114, 207, 0, 114, 114, 207, false, 2},
    {"an extended code only with 114", kClear, 0, true, 106, 207, 0, 106, 106, 0, false, 2},
    {"illegal from the printer", kClear, 106, true, 114, 0, -3, 106, 106, 0, false, 2},
    {"the printer's code, not the adapter's", kClear, 209, true, 114, 0, -3, 114, 114, 209, false, 2},
    {"the printer's code only with 114", kClear, 209, true, 111, 0, -3, 111, 111, 0, false, 2},
    {"technical assistance locks the printer", kClear, 208, true, 114, 0, -3, 114, 114, 208, false, 8},
    {"the printer's code is ignored on success", kClear, 208, true, 0, 0, 0, 0, 0, 0, false, 2},
};

class ResultMapperTest : public ::testing::TestWithParam<ResultRules> {};

// Runs the whole table once for each rule set, with new properties for each row so that nothing
// carries over.
TEST_P(ResultMapperTest, StatusAndAdapterResultGiveTheResult) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FiscalProperties p(101, 1);
        p.PrinterState = 2;
        // No row expects 999, so a row expecting 0 also proves that the mapper writes the extended
        // code and does not just leave it.
        p.ResultCodeExtended = 999;
        int reachable_asked = 0;
        // Both callbacks capture by reference, which holds because the source is used only within
        // this turn of the loop.
        const StatusSource source{.present = true,
                                  .check_status =
                                      [&](StatusRecord& record) {
                                          record = c.record;
                                          return c.printer_code;
                                      },
                                  .reachable =
                                      [&] {
                                          ++reachable_asked;
                                          return c.reachable;
                                      }};
        const MappedResult mapped = map_result(p, GetParam(), source, c.code, c.extended, c.adapter_result);
        EXPECT_EQ(mapped.result, c.result);
        EXPECT_EQ(mapped.offline, c.offline);
        EXPECT_EQ(p.ResultCode, c.result_code);
        EXPECT_EQ(p.ResultCodeExtended, c.result_extended);
        EXPECT_EQ(p.PrinterState, c.printer_state);
        // Compared with 1 and not with nonzero: the record of twos must leave all five properties
        // false.
        EXPECT_EQ(p.CoverOpen, c.record[0] == 1);
        EXPECT_EQ(p.JrnEmpty, c.record[1] == 1);
        EXPECT_EQ(p.JrnNearEnd, c.record[2] == 1);
        EXPECT_EQ(p.RecEmpty, c.record[3] == 1);
        EXPECT_EQ(p.RecNearEnd, c.record[4] == 1);
        // The connection may be asked about only after -4 or -5. For those two the count is left
        // open, since a flag can settle the result first.
        if (c.adapter_result != -4 && c.adapter_result != -5) {
            EXPECT_EQ(reachable_asked, 0);
        }
    }
}

// Test names within a suite must differ, so offline_unasked has to keep different values in the
// two rule sets.
INSTANTIATE_TEST_SUITE_P(BothObjects, ResultMapperTest, ::testing::Values(kMarlune, kKestova),
                         [](const auto& info) { return info.param.offline_unasked ? "Kestova" : "Marlune"; });

// Before there is an adapter to ask: Marlune keeps its flags and goes on as if the printer were
// there; Kestova counts the flags clear and a failed exchange as offline.
TEST(ResultMapper, WithoutAnAdapterEachObjectKeepsItsOwnRule) {
    // With nothing filled in, the mapper has to decide without a status reading or a connection
    // check.
    const StatusSource none{};
    FiscalProperties marlune(101, 1);
    // Set beforehand to tell kept flags from cleared ones. A RecEmpty read from the printer would
    // give 203, yet the extended code must come out 0.
    marlune.RecEmpty = marlune.CoverOpen = true;
    EXPECT_EQ(map_result(marlune, kMarlune, none, 114, 0, -4).result, 114);
    EXPECT_EQ(marlune.ResultCode, 114);
    EXPECT_EQ(marlune.ResultCodeExtended, 0) << "kept flags do not set the result";
    EXPECT_TRUE(marlune.RecEmpty);
    EXPECT_TRUE(marlune.CoverOpen);

    FiscalProperties kestova(0, 0);
    kestova.RecEmpty = kestova.CoverOpen = true;
    const MappedResult mapped = map_result(kestova, kKestova, none, 114, 0, -4);
    EXPECT_EQ(mapped.result, 108);
    EXPECT_TRUE(mapped.offline);
    EXPECT_EQ(kestova.ResultCode, 108);
    EXPECT_FALSE(kestova.RecEmpty);
    EXPECT_FALSE(kestova.CoverOpen);
    // Being taken as offline matters only to a failed exchange; a success stays 0.
    EXPECT_EQ(map_result(kestova, kKestova, none, 0, 0, 0).result, 0);
}

// The status refresh alone: the flags and, when one of the three alarms is set, the result.
TEST(ResultMapper, AFlagRefreshSetsTheResultOnlyForTheThreeAlarms) {
    FiscalProperties p(101, 1);
    // Captures by value, because the returned source is used after this function's arguments are
    // gone. It has no connection check, as a refresh only reads the status.
    const auto reading = [](StatusRecord record, int32_t code) {
        return StatusSource{.present = true, .check_status = [=](StatusRecord& r) {
                                r = record;
                                return code;
                            }};
    };
    // The last argument is the ResultCode to store if an alarm is set. Near ends are no alarm, so
    // 114 is not stored and the constructor's 101 stays, but the printer's 207 is still handed
    // back.
    FlagRefresh refresh = refresh_flags(p, kMarlune, reading(kNearEnds, 207), 114);
    EXPECT_FALSE(refresh.flagged);
    EXPECT_EQ(refresh.printer_code, 207);
    EXPECT_EQ(p.ResultCode, 101);
    // Now two alarms are set: the 106 passed in is stored, and the later flag gives 203.
    refresh = refresh_flags(p, kKestova, reading(kCoverAndRecEmpty, 0), 106);
    EXPECT_TRUE(refresh.flagged);
    EXPECT_EQ(p.ResultCode, 106);
    EXPECT_EQ(p.ResultCodeExtended, 203);
}

}  // namespace
}  // namespace korvel::opos
