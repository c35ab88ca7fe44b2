/*
 * Runs compiled commands through run_command against a fake host and checks the result code, the
 * data field sent, the outputs filled and the lines logged. A run checks the inputs, builds the
 * data field, exchanges it, splits the answer into the outputs and checks those, and the tests
 * stop it at each of these stages. FakeHost supplies the switches and the answer, and keeps what
 * was sent, so a test can prove that nothing went out. The last test calls check_params directly,
 * for an exception raised inside a check.
 */
#include "drivers/engine/runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "drivers/engine/param_checks.h"

namespace korvel::engine {
namespace {

// A driver stand-in: answers every exchange with `answer` and `ok`, and records what happened.
class FakeHost : public CommandHost {
public:
    // Read from the member at each call, so a test can flip a switch between two runs on the same
    // host.
    Switches switches() const override { return sw; }
    rtl::DecimalSpelling decimal_spelling() const override { return spelling; }
    size_t max_data_field() const override { return 219; }
    // The throw comes before the recording, so an exchange that throws leaves `sent` unchanged.
    // The answer is handed over even when `ok` is false, which the tests of failed exchanges with
    // outputs rely on.
    bool exchange(int code, std::string& data, std::string& out) override {
        if (throw_in_exchange) throw std::runtime_error("link gone");
        sent.push_back({code, data});
        out = answer;
        return ok;
    }
    // Each separator in turn cuts every item that holds it; empty pieces stay.
    std::vector<std::string> split(const std::string& text, const std::vector<std::string>& separators) override {
        // An empty text gives no items at all, not one empty item.
        std::vector<std::string> items;
        if (!text.empty()) items.push_back(text);
        // With the separators "," and ";", the text "1,2;3" becomes "1" and "2;3" in the first
        // round and "1", "2", "3" in the second.
        for (const auto& separator : separators) {
            std::vector<std::string> next;
            for (const auto& item : items) {
                size_t from = 0;
                for (size_t at; (at = item.find(separator, from)) != std::string::npos; from = at + separator.size())
                    next.push_back(item.substr(from, at - from));
                // The piece after the last separator is added even when empty, so "5," gives "5"
                // and "".
                next.push_back(item.substr(from));
            }
            items = std::move(next);
        }
        return items;
    }
    // Zero means that there is no timeout to report; only the method named in timeout_method can
    // answer otherwise.
    int32_t timeout_error(const Command& command) const override {
        return command.name == timeout_method ? timeout : 0;
    }
    void set_result(int32_t code) override { results.push_back(code); }
    void log(const std::string& text) override { logs.push_back(text); }
    const std::string& class_name() const override { return name; }

    // Left at its defaults, which several tests depend on: AUTOCUT_ON, WITH_OUTPCHECK and
    // ALWAYS_GET_OUTPUT must start on.
    Switches sw;
    rtl::DecimalSpelling spelling;
    std::string answer;
    bool ok = true;
    bool throw_in_exchange = false;
    int32_t timeout = 0;
    std::string timeout_method = "CMD_48_0_0";
    std::vector<std::pair<int, std::string>> sent;
    std::vector<int32_t> results;
    std::vector<std::string> logs;
    std::string name = "TModel";
};

using In = std::reference_wrapper<const std::string>;
using Out = std::reference_wrapper<std::string>;

// The inputs are taken by value so that the reference wrappers point at strings that live through
// the call. The output wrappers point into the caller's vector, whose size is also the number of
// output arguments passed.
int32_t run(const Command& c, FakeHost& host, std::vector<std::string> inputs, std::vector<std::string>& outputs) {
    const std::vector<In> in(inputs.begin(), inputs.end());
    const std::vector<Out> out(outputs.begin(), outputs.end());
    return run_command(c, in, out, host);
}

// The cut and the length check share the limit of 20, so a longer text is refused with input
// checks on and shortened with them off.
const Command kDisplay =
    compile({"CMD_35_0_0(TheText)", 35, "{TheText(20)}", {{"TheText", {present(-10500), length_at_most(20, -10502)}}}});
const Command kSale = compile({"CMD_49_9_1(L1, Dept, Price)",
                               49,
                               "{L1(42)}\t{Dept}\t{Price}",
                               {{"L1", {present(-10500)}},
                                {"Dept", {present(-10500), integer(-10511).at_most(60, -10511)}},
                                {"Price", {present(-10500)}}}});
// ErrCode has no check, so Third's check must be matched to output 2 and not to the second answer
// item.
const Command kCounters =
    compile({"CMD_38_0_0(var Allreceipt, var ErrCode, var Third)",
             38,
             "",
             {},
             {.checks = {{"Allreceipt", {integer(-10521).at_least(0, -10523)}}, {"Third", {present(-10524)}}}}});
// PaidCode and Amount_Out come from the same answer item: its first character and the rest.
const Command kPayment = compile({"CMD_53_0_1(PaidMode, var PaidCode, var Amount_Out)",
                                  53,
                                  "\t{PaidMode}",
                                  {},
                                  {.split = Split::first_character(),
                                   .checks = {{"PaidCode", {present(-10524), one_of("F,E,D,R,I", -10515)}},
                                              {"Amount_Out", {present(-10524), real(-10516)}}}}});

TEST(Runner, InputCheckRunsOnlyWithTheSwitchAndSendsNothingWhenItFails) {
    FakeHost host;
    std::vector<std::string> none;
    host.sw.WITH_INPCHECK = true;
    EXPECT_EQ(run(kDisplay, host, {std::string(25, 'a')}, none), -10502);
    EXPECT_EQ(run(kDisplay, host, {""}, none), -10500);
    EXPECT_TRUE(host.sent.empty());
    // A refusal is reported to the host as well as returned, once per run.
    EXPECT_EQ(host.results, (std::vector<int32_t>{-10502, -10500}));

    host.sw.WITH_INPCHECK = false;
    EXPECT_EQ(run(kDisplay, host, {std::string(25, 'a')}, none), 0);
    EXPECT_EQ(run(kDisplay, host, {""}, none), 0);
    ASSERT_EQ(host.sent.size(), 2u);
    // With the check off, the 25 characters are cut to 20, and an empty text goes out as an empty
    // data field.
    EXPECT_EQ(host.sent[0], (std::pair<int, std::string>{35, std::string(20, 'a')}));
    EXPECT_EQ(host.sent[1].second, "");
}

TEST(Runner, FirstFailingInputDecides) {
    FakeHost host;
    host.sw.WITH_INPCHECK = true;
    std::vector<std::string> none;
    // 61 is a valid integer but above the limit of 60, and both failures carry -10511 here.
    EXPECT_EQ(run(kSale, host, {"Tea", "61", ""}, none), -10511);  // Price is also wrong, later
    EXPECT_EQ(run(kSale, host, {"", "61", ""}, none), -10500);
    EXPECT_TRUE(host.sent.empty());
}

// The number rules of inputs and outputs read with the host's spelling: a full stop alone is
// refused by every rule, or read as 0 by each where the model allows it.
TEST(Runner, NumberRulesReadWithTheHostsSpelling) {
    const Command numbers = compile({"CMD_49_1_3(Price, Qwan, AbsSum, var Back)",
                                     49,
                                     "{Price}*{Qwan};{AbsSum}",
                                     {{"Price", {amount(-10506).at_most("99.00", -10506)}},
                                      {"Qwan", {quantity(-10508).at_most(99999999, -10508)}},
                                      {"AbsSum", {real(-10505)}}},
                                     {.checks = {{"Back", {real(-10516)}}}}});
    FakeHost host;
    host.sw.WITH_INPCHECK = true;
    host.answer = ".";
    std::vector<std::string> back(1);
    // The full stop moves through the three inputs, each refused with the code of its own rule. In
    // the fourth run all inputs are good, so the exchange happens and the host's answer "." fails
    // the output rule instead.
    EXPECT_EQ(run(numbers, host, {".", "1", "1"}, back), -10506);
    EXPECT_EQ(run(numbers, host, {"1", ".", "1"}, back), -10508);
    EXPECT_EQ(run(numbers, host, {"1", "1", "."}, back), -10505);
    EXPECT_EQ(run(numbers, host, {"1", "1", "1"}, back), -10516);
    // Read as 0, the full stop is a number within both upper limits, so all the rules pass.
    host.spelling.lone_separator_is_zero = true;
    EXPECT_EQ(run(numbers, host, {".", ".", "."}, back), 0);
    EXPECT_EQ(back[0], ".");
    // The rules only read the text: the full stops are sent as given and not rewritten as 0.
    EXPECT_EQ(host.sent.back().second, ".*.;.");
}

TEST(Runner, CutDependsOnlyOnAutocut) {
    FakeHost host;
    std::vector<std::string> none;
    const std::string long_line(50, 'x');
    host.sw.AUTOCUT_ON = false;
    run(kSale, host, {long_line, "007", "1.50"}, none);
    host.sw.AUTOCUT_ON = true;
    run(kSale, host, {long_line, "007", "1.50"}, none);
    // Values travel as the caller wrote them: "007" keeps its zeros and "1.50" its last digit.
    // Only L1 has a cut, so only L1 differs between the two runs.
    EXPECT_EQ(host.sent[0].second, long_line + "\t007\t1.50");
    EXPECT_EQ(host.sent[1].second, std::string(42, 'x') + "\t007\t1.50");
}

TEST(Runner, MemberWithoutOutputsGivesZeroOrMinusFour) {
    FakeHost host;
    std::vector<std::string> none;
    // A command without outputs does not look at the answer, so a text nobody asked for is no
    // error.
    host.answer = "ignored";
    EXPECT_EQ(run(kDisplay, host, {"Hi"}, none), 0);
    host.ok = false;
    EXPECT_EQ(run(kDisplay, host, {"Hi"}, none), -4);
    EXPECT_EQ(host.results.back(), -4);
}

struct SplitCase {
    std::string answer;
    std::vector<std::string> outputs;
};

TEST(Runner, PlainSplitGivesItemKToOutputK) {
    // An empty item keeps its place, so 7 still reaches the third output of "12,,7". Missing items
    // give empty outputs, and items beyond the last output are dropped.
    const std::vector<SplitCase> cases = {
        {"12,,7", {"12", "", "7"}}, {"5,", {"5", "", ""}}, {"1,2,3,4,5", {"1", "2", "3"}}, {"", {"", "", ""}}};
    for (const auto& c : cases) {
        FakeHost host;
        // With output checks on, the cases with empty outputs would fail the integer or the
        // present rule and hide what is tested here.
        host.sw.WITH_OUTPCHECK = false;
        host.answer = c.answer;
        // The old content proves that an output without an item is cleared rather than left alone.
        std::vector<std::string> out(3, "stale");
        EXPECT_EQ(run(kCounters, host, {}, out), 0) << c.answer;
        EXPECT_EQ(out, c.outputs) << c.answer;
    }
}

TEST(Runner, FirstCharacterSplit) {
    // In ",5" item 0 is empty, so both outputs that share it are empty and the 5, being item 1,
    // has no output. The 7 of "D12.50,7" is dropped in the same way.
    const std::vector<SplitCase> cases = {
        {"D12.50", {"D", "12.50"}}, {"D12.50,7", {"D", "12.50"}}, {"D", {"D", ""}}, {",5", {"", ""}}};
    for (const auto& c : cases) {
        FakeHost host;
        host.sw.WITH_OUTPCHECK = false;
        host.answer = c.answer;
        std::vector<std::string> out(2);
        EXPECT_EQ(run(kPayment, host, {"P"}, out), 0);
        EXPECT_EQ(out, c.outputs) << c.answer;
    }
}

TEST(Runner, PositionsCutItemZero) {
    const Command c = compile({"CMD_62_0_1(var DD, var MM, var YY, var HH, var MMM, var SS)",
                               62,
                               "",
                               {},
                               {.split = Split::positions({{1, 2}, {4, 2}, {7, 2}, {10, 2}, {13, 2}, {16, 2}})}});
    FakeHost host;
    // The cuts apply to the text before the first comma. The last one takes characters 16 and 17,
    // so the "xyz" after them is ignored along with the second item.
    host.answer = "15.12.26 09:05:01xyz,other";
    std::vector<std::string> out(6);
    EXPECT_EQ(run(c, host, {}, out), 0);
    EXPECT_EQ(out, (std::vector<std::string>{"15", "12", "26", "09", "05", "01"}));
    // Seven characters: the cut at 7 finds only "2" and those starting beyond the end give empty
    // outputs, with no error.
    host.answer = "15.12.2";
    run(c, host, {}, out);
    EXPECT_EQ(out, (std::vector<std::string>{"15", "12", "2", "", "", ""}));
}

// An output that keeps the start of its item: a longer item gives its first character, an empty
// one leaves the output empty, and the outputs after it take their items whole.
TEST(Runner, AKeptOutputTakesTheStartOfItsItem) {
    const Command c = compile({"CMD_90_0_1(var A, var B, var C)", 90, "", {}, {.split = Split::plain_keeping({{1, 1}})}});
    FakeHost host;
    std::vector<std::string> out(3);
    host.answer = "a,xyz,c";
    EXPECT_EQ(run(c, host, {}, out), 0);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "x", "c"}));
    host.answer = "a,,c";
    EXPECT_EQ(run(c, host, {}, out), 0);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "", "c"}));
}

TEST(Runner, OutputChecksRunAfterSuccessAndKeepTheOutputs) {
    FakeHost host;
    std::vector<std::string> out(3);
    // -1 is an integer, so it passes the first rule and fails at_least(0) with -10523. The outputs
    // are filled before they are checked, so the caller can still read the refused answer.
    host.answer = "-1,0,x";
    EXPECT_EQ(run(kCounters, host, {}, out), -10523);
    EXPECT_EQ(out, (std::vector<std::string>{"-1", "0", "x"}));
    host.answer = "1x,0,x";
    EXPECT_EQ(run(kCounters, host, {}, out), -10521);
    host.answer = "15,0";
    EXPECT_EQ(run(kCounters, host, {}, out), -10524);  // Third missing
    host.answer = "";
    EXPECT_EQ(run(kCounters, host, {}, out), -10521);  // empty is no integer
    // The same empty answer is accepted once the switch is off.
    host.sw.WITH_OUTPCHECK = false;
    EXPECT_EQ(run(kCounters, host, {}, out), 0);

    host.sw.WITH_OUTPCHECK = true;
    std::vector<std::string> pay(2);
    host.answer = "X1";
    EXPECT_EQ(run(kPayment, host, {"P"}, pay), -10515);
    EXPECT_EQ(pay, (std::vector<std::string>{"X", "1"}));
    // The amount is empty, so its present rule answers -10524 before real can answer -10516.
    host.answer = "D";
    EXPECT_EQ(run(kPayment, host, {"P"}, pay), -10524);
    host.answer = "F0.00";
    EXPECT_EQ(run(kPayment, host, {"P"}, pay), 0);  // a refused payment is the caller's to read
}

TEST(Runner, FailedExchangeWithOutputsGivesMinusFiveAndSplitsOnlyWithAlwaysGetOutput) {
    FakeHost host;
    host.ok = false;
    host.answer = "-1,0";  // would fail the output check: none runs after a failure
    std::vector<std::string> out(3, "stale");
    EXPECT_EQ(run(kCounters, host, {}, out), -5);
    // ALWAYS_GET_OUTPUT is on by default, so the answer is split although the exchange failed, and
    // the missing third item clears its output.
    EXPECT_EQ(out, (std::vector<std::string>{"-1", "0", ""}));
    host.sw.ALWAYS_GET_OUTPUT = false;
    EXPECT_EQ(run(kCounters, host, {}, out), -5);
    // Without the split the outputs are emptied, so values of the previous run cannot be mistaken
    // for this one's.
    EXPECT_EQ(out, (std::vector<std::string>{"", "", ""}));
}

TEST(Runner, FailureReportsTheLinkTimeoutWhereTheHostSaysSo) {
    const Command opening = compile({"CMD_48_0_0(var Allreceipt)", 48, ""});
    FakeHost host;
    host.ok = false;
    std::vector<std::string> one(1), three(3);
    // The host's timeout code replaces the usual -5 for CMD_48_0_0 only. For CMD_38_0_0 the host
    // answers 0, which leaves -5 in place, as it does for the opening command further down.
    host.timeout = -10525;
    EXPECT_EQ(run(opening, host, {}, one), -10525);
    EXPECT_EQ(run(kCounters, host, {}, three), -5);
    host.timeout = 0;
    EXPECT_EQ(run(opening, host, {}, one), -5);
}

TEST(Runner, DataFieldLongerThanAFrameIsRefusedBeforeSendingAlsoWhenCut) {
    const Command lines =
        compile({"CMD_54_0_0(L1, L2, L3, L4, L5)", 54, "{L1(46)}\n{L2(46)}\n{L3(46)}\n{L4(46)}\n{L5(46)}"});
    FakeHost host;
    std::vector<std::string> none;
    // Five lines of 46 bytes and four line feeds make 234. Each line already fits its cut exactly,
    // so cutting cannot bring the field under the limit.
    const std::string line(46, 'x');
    for (bool autocut : {true, false}) {
        host.sw.AUTOCUT_ON = autocut;
        EXPECT_EQ(run(lines, host, {line, line, line, line, line}, none), -3);   // 234 bytes
    }
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.logs.back(), "TModel.CMD_54_0_0.CONSTRUCT_INPUT: a data field of 234 bytes is refused, a frame "
                                "carries at most 219");
    // Four lines of 46, one of 31 and four line feeds make exactly 219, so the limit itself is
    // allowed.
    EXPECT_EQ(run(lines, host, {line, line, line, line, std::string(31, 'y')}, none), 0);   // 219 bytes
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].second.size(), 219u);
}

TEST(Runner, LastOutputTakesTheRestOfTheAnswerWhereTheRowSaysSo) {
    const Command named = compile({"CMD_85_0_1(var Code, var Name)", 85, "", {},
                                   {.last_takes_rest = true}});
    const Command plain = compile({"CMD_85_0_1(var Code, var Name)", 85, ""});
    const Command joined = compile({"CMD_107_8_0(var Letter, var Number, var Name)", 107, "", {},
                                    {.split = Split::first_character(), .last_takes_rest = true}});
    // The same answer gives "Tea" to the plain row and "Tea, green,2" to the one that takes the
    // rest. In the joined row "P12" first feeds Letter and Number, and Name starts after the first
    // comma.
    const std::vector<std::tuple<const Command*, std::string, std::vector<std::string>>> cases = {
        {&named, "P,Tea, green,2", {"P", "Tea, green,2"}},
        {&plain, "P,Tea, green,2", {"P", "Tea"}},
        {&named, "P,", {"P", ""}},
        {&named, "P", {"P", ""}},
        {&named, ",a,b", {"", "a,b"}},
        {&joined, "P12,Tea, green", {"P", "12", "Tea, green"}},
    };
    for (const auto& [command, answer, outputs] : cases) {
        FakeHost host;
        host.answer = answer;
        // Sized from the expected outputs because a count that differs from the row's is refused
        // with -1.
        std::vector<std::string> out(outputs.size(), "stale");
        EXPECT_EQ(run(*command, host, {}, out), 0) << answer;
        EXPECT_EQ(out, outputs) << answer;
    }
}

TEST(Runner, HeadTakesInputsAndOutputsInAnyOrder) {
    const Command mixed = compile({"CMD_103_0_0(var Status, Option, var Count)", 103, "{Option}"});
    EXPECT_EQ(mixed.inputs.size(), 1u);
    EXPECT_EQ(mixed.outputs.size(), 2u);
    // Each parameter's index counts within its own direction: Status is output 0, Option input 0
    // and Count output 1. The head's order therefore does not affect how the separate input and
    // output lists are filled.
    ASSERT_EQ(mixed.params.size(), 3u);
    EXPECT_TRUE(mixed.params[0].output && mixed.params[0].index == 0);
    EXPECT_TRUE(!mixed.params[1].output && mixed.params[1].index == 0);
    EXPECT_TRUE(mixed.params[2].output && mixed.params[2].index == 1);
    FakeHost host;
    host.answer = "P,7";
    std::vector<std::string> out(2);
    EXPECT_EQ(run(mixed, host, {"X"}, out), 0);
    EXPECT_EQ(host.sent.at(0).second, "X");
    EXPECT_EQ(out, (std::vector<std::string>{"P", "7"}));
}

TEST(Runner, WrongNumberOfArgumentsGivesMinusOneAndSendsNothing) {
    FakeHost host;
    std::vector<std::string> none;
    // Too many inputs here and too few outputs below: either mismatch ends the run before the
    // exchange, and is still reported to the host.
    EXPECT_EQ(run(kDisplay, host, {"a", "b"}, none), -1);
    std::vector<std::string> two(2);
    EXPECT_EQ(run(kCounters, host, {}, two), -1);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.results, (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(host.logs.at(0), "TModel.CMD_35_0_0: wrong number of arguments");
}

TEST(Runner, ExceptionDuringTheExchangeIsLoggedAndKeepsTheCodeReached) {
    FakeHost host;
    host.throw_in_exchange = true;
    std::vector<std::string> none;
    // The exception does not leave run_command. The result is the -4 of a failed exchange for a
    // command without outputs, and it is reported once.
    EXPECT_EQ(run(kDisplay, host, {"Hi"}, none), -4);
    EXPECT_EQ(host.logs, (std::vector<std::string>{"TModel.CMD_35_0_0: link gone"}));
    EXPECT_EQ(host.results, (std::vector<int32_t>{-4}));
}

// A text whose reading fails: stands for any exception inside a check procedure.
struct UnreadableText {
    // The conversion happens when a rule asks for the text, so the exception starts inside
    // check_params itself.
    operator std::string_view() const { throw std::runtime_error("unreadable"); }
};

TEST(CheckParams, ACheckThatFailsByAnExceptionAnswersMinusOne) {
    const std::vector<Input> params = {{"A", std::nullopt, {present(-10500)}}};
    UnreadableText text;
    // Elements are reference wrappers, as in run_command's arguments, but around a type that
    // merely converts to a string view.
    const std::reference_wrapper<UnreadableText> texts[] = {text};
    // The {0} is the check order: only input 0 is checked. The exception is turned into a code
    // instead of reaching the caller.
    EXPECT_EQ(check_params(params, {0}, std::span<const std::reference_wrapper<UnreadableText>>(texts)),
              kCheckFailedByException);
    // Fixes the number itself, which is also the one a wrong argument count gives.
    EXPECT_EQ(kCheckFailedByException, -1);
}

}  // namespace
}  // namespace korvel::engine
