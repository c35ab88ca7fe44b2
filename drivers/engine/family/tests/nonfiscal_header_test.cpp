// Receipt counters, configuration switches, non-fiscal text, header and footer lines and paper
// feed (commands 38 to 44): data fields under the switches, answers with the output checks on
// and off, and refusals. The switches, the width of a text line and the print option of the
// feed are the model's (its display_settings).
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::nonfiscal_header;

std::vector<FieldCase> switches_fields(const DisplaySettingsCases& model) {
    switch (model.switches) {
    case SwitchesCase::as_written:
        // The switches text has no rule and no cut.
        return {always("CMD_41_0_0", {text(50)}, text(50))};
    case SwitchesCase::without_data:
        return {always("CMD_41_0_0", {}, "")};
    case SwitchesCase::at_most_8:
        // No presence rule: empty switches go out as an empty data field.
        return {always("CMD_41_0_1", {}, ""), always("CMD_41_0_0", {""}, ""),
                always("CMD_41_0_0", {"10110000"}, "10110000"),
                refused_when_checked("CMD_41_0_0", {"101100001"}, "10110000", "101100001", -10502)};
    }
    return {};
}

// The paper feed's inputs and data field: the lines, and the print option where it takes one.
std::vector<std::string> feed(const DisplaySettingsCases& model, std::string lines, std::string option = "0") {
    if (model.feed_option == FeedOption::none) return {std::move(lines)};
    return {std::move(lines), std::move(option)};
}
std::string feed_field(const std::vector<std::string>& inputs) {
    return inputs.size() == 1 ? inputs[0] : inputs[0] + "," + inputs[1];
}
FieldCase feed_sent(std::vector<std::string> inputs) {
    const std::string sent = feed_field(inputs);
    return always("CMD_44_0_0", std::move(inputs), sent);
}
FieldCase feed_refused(std::vector<std::string> inputs, int32_t code) {
    const std::string sent = feed_field(inputs);
    return refused_when_checked("CMD_44_0_0", std::move(inputs), sent, sent, code);
}

std::vector<FieldCase> feed_fields(const DisplaySettingsCases& model) {
    std::vector<FieldCase> cases = {
        feed_sent(feed(model, "1")),
        feed_sent(feed(model, "99")),
        feed_sent(feed(model, " 07")),
        // A number of lines that is not an integer counts as above the bound.
        feed_refused(feed(model, "0"), -10512),
        feed_refused(feed(model, "100"), -10511),
        feed_refused(feed(model, "x"), -10511),
        feed_refused(feed(model, ""), -10500),
    };
    switch (model.feed_option) {
    case FeedOption::none:
        break;
    case FeedOption::listed:
        cases.insert(cases.end(), {feed_sent(feed(model, "1", "3")), feed_refused(feed(model, "1", "4"), -10504),
                                   feed_refused(feed(model, "1", " 1"), -10504),
                                   feed_refused(feed(model, "1", ""), -10500)});
        break;
    case FeedOption::bounded:
        cases.insert(cases.end(), {feed_sent(feed(model, "99", "3")), feed_refused(feed(model, "5", "4"), -10511),
                                   feed_refused(feed(model, "5", "-1"), -10512),
                                   feed_refused(feed(model, "5", ""), -10500)});
        break;
    }
    return cases;
}

std::vector<FieldCase> fields(const DisplaySettingsCases& model) {
    const size_t width = model.nonfiscal_text;
    std::vector<FieldCase> cases = {
        always("CMD_38_0_0", {}, ""),
        always("CMD_39_0_0", {}, ""),
        always("CMD_42_0_0", {text(width)}, text(width)),
        refused_when_checked("CMD_42_0_0", {text(width + 1)}, text(width), text(width + 1), -10502),
        refused_when_checked("CMD_42_0_0", {""}, "", "", -10500),
        // Index and value run together; only the index must be there, nothing is cut.
        always("CMD_43_0_0", {"C", "Thank you, come again"}, "CThank you, come again"),
        always("CMD_43_0_0", {"C", text(60)}, "C" + text(60)),
        always("CMD_43_0_0", {"C", ""}, "C"),
        refused_when_checked("CMD_43_0_0", {"", "x"}, "x", "x", -10500),
        always("CMD_43_0_1", {"C"}, "IC"),
        refused_when_checked("CMD_43_0_1", {""}, "I", "I", -10500),
    };
    for (auto* part : {switches_fields, feed_fields}) {
        auto more = part(model);
        cases.insert(cases.end(), more.begin(), more.end());
    }
    return cases;
}

class NonfiscalHeaderFields : public FamilyDataField {};
TEST_P(NonfiscalHeaderFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(NonfiscalHeaderFields, of_part(&FamilyModel::display_settings, fields));

const AnswerCase kAnswers[] = {
    // The counters have no presence rule: an empty one fails as not an integer. The error code
    // is never tested.
    {"CMD_38_0_0", {}, "15,0", 0, 0, {"15", "0"}},
    {"CMD_38_0_0", {}, "15,anything", 0, 0, {"15", "anything"}},
    {"CMD_38_0_0", {}, "15", 0, 0, {"15", ""}},
    {"CMD_38_0_0", {}, ",0", -10521, 0, {"", "0"}},
    {"CMD_38_0_0", {}, "", -10521, 0, {"", ""}},
    {"CMD_38_0_0", {}, "1.5,0", -10521, 0, {"1.5", "0"}},
    {"CMD_38_0_0", {}, "-1,0", -10523, 0, {"-1", "0"}},
    {"CMD_39_0_0", {}, "7", 0, 0, {"7"}},
    {"CMD_39_0_0", {}, "16,3", 0, 0, {"16"}},
    {"CMD_39_0_0", {}, "", -10521, 0, {""}},
    {"CMD_39_0_0", {}, "7.5", -10521, 0, {"7.5"}},
    {"CMD_39_0_0", {}, "x", -10521, 0, {"x"}},
    {"CMD_39_0_0", {}, "-1", -10523, 0, {"-1"}},
    // A header line comes back whole, commas included; the printer's Cyrillic bytes are raised.
    {"CMD_43_0_1", {"C"}, "Thank you, come again,", 0, 0, {"Thank you, come again,"}},
    {"CMD_43_0_1", {"C"}, "", 0, 0, {""}},
    {"CMD_43_0_1", {"0"}, "\x8A\x80\xBF\xC0", 0, 0, {"\xCA\xC0\xFF\xC0"}},
};

class NonfiscalHeaderAnswers : public FamilyAnswers {};
TEST_P(NonfiscalHeaderAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(NonfiscalHeaderAnswers, kAnswers);

std::vector<RefusedCase> refused(const DisplaySettingsCases& model) {
    return {
        {"CMD_38_0_0", {}, "15,0", {"15", "0"}},
        {"CMD_43_0_1", {"C"}, "Header, line", {"Header, line"}},
        {"CMD_44_0_0", feed(model, "1"), "", {}},
        model.switches == SwitchesCase::at_most_8    ? RefusedCase{"CMD_41_0_1", {}, "", {}}
        : model.switches == SwitchesCase::as_written ? RefusedCase{"CMD_41_0_0", {"1"}, "", {}}
                                                      : RefusedCase{"CMD_41_0_0", {}, "", {}},
    };
}

class NonfiscalHeaderRefused : public FamilyRefused {};
TEST_P(NonfiscalHeaderRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(NonfiscalHeaderRefused, of_part(&FamilyModel::display_settings, refused));

}  // namespace
}  // namespace korvel::engine::family::test
