// Fiscal settings and payment names (commands 83 and 85): data fields under the switches, answers
// with the output checks on and off, and refusals. Whether a payment name keeps its commas is the
// model's (its fiscal_settings).
#include "drivers/engine/family/tests/family_topic.h"
#include "drivers/engine/family/tests/fiscal_settings_cases.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::settings_payments;

// The twelve settings of CMD_83_0_0 with one of them replaced.
std::vector<std::string> settings(size_t at = 0, std::string value = "2") {
    std::vector<std::string> inputs = {"2",    "2",    "BGN",  "11110000", "20.00", "20.00",
                                       "9.00", "0.00", "0.00", "0.00",     "0.00",  "0.00"};
    inputs[at] = std::move(value);
    return inputs;
}
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}
FieldCase settings_sent(size_t at, const std::string& value) {
    return always("CMD_83_0_0", settings(at, value), joined(settings(at, value)));
}
FieldCase settings_refused(size_t at, const std::string& value, int32_t code) {
    const std::string sent = joined(settings(at, value));
    return refused_when_checked("CMD_83_0_0", settings(at, value), sent, sent, code);
}

const std::string k25 = text(25, 'n');

std::vector<FieldCase> fields(const FiscalSettingsCases& model) {
    const std::string next_to_last(1, model.last_payment_types[0]);
    const std::string last(1, model.last_payment_types[1]);
    return {
        always("CMD_83_0_0", settings(), joined(settings())),
        always("CMD_83_0_1", {}, ""),
        settings_sent(0, "0"),
        settings_sent(0, "3"),
        // The multiplier is written as a number: a leading zero passes.
        settings_sent(0, "03"),
        settings_sent(2, "BGNLEV"),
        settings_sent(3, "11"),
        settings_sent(5, "-20"),
        settings_sent(11, "20.000000000001"),
        refused_when_checked("CMD_83_0_0", std::vector<std::string>(12), ",,,,,,,,,,,", ",,,,,,,,,,,", -10500),
        // Only the currency and the enabled groups are cut.
        refused_when_checked("CMD_83_0_0", settings(2, "BGNLEV12"), joined(settings(2, "BGNLEV")),
                             joined(settings(2, "BGNLEV12")), -10502),
        refused_when_checked("CMD_83_0_0", settings(3, "1111000011"), joined(settings(3, "11110000")),
                             joined(settings(3, "1111000011")), -10502),
        // A multiplier that is not a number fails as below its lower bound.
        settings_refused(0, "4", -10511),
        settings_refused(0, "-1", -10512),
        settings_refused(0, "x", -10512),
        settings_refused(1, "1", -10504),
        settings_refused(4, "", -10500),
        settings_refused(4, "9,5", -10505),
        settings_refused(11, "x", -10505),
        always("CMD_85_0_0", {"I", "Card"}, "I,Card"),
        always("CMD_85_0_0", {"I", text(24)}, "I," + text(24)),
        refused_when_checked("CMD_85_0_0", {"IJ", k25}, "I," + k25.substr(0, 24), "IJ," + k25, -10502),
        refused_when_checked("CMD_85_0_0", {"M", "Card"}, "M,Card", "M,Card", -10504),
        refused_when_checked("CMD_85_0_0", {"i", "Card"}, "i,Card", "i,Card", -10504),
        refused_when_checked("CMD_85_0_0", {last, ""}, last + ",", last + ",", -10500),
        always("CMD_85_0_1", {next_to_last}, next_to_last),
        refused_when_checked("CMD_85_0_1", {next_to_last + last}, next_to_last, next_to_last + last, -10502),
        refused_when_checked("CMD_85_0_1", {"M"}, "M", "M", -10504),
        refused_when_checked("CMD_85_0_1", {""}, "", "", -10500),
    };
}

class SettingsPaymentsFields : public FamilyDataField {};
TEST_P(SettingsPaymentsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(SettingsPaymentsFields, of_part(&FamilyModel::fiscal_settings, fields));

const std::string kSettings = joined(settings());

AnswerCase read_back_fails(size_t at, const std::string& value, int32_t code) {
    return {"CMD_83_0_1", {}, joined(settings(at, value)), code, 0, settings(at, value)};
}

std::vector<AnswerCase> answers(const FiscalSettingsCases& model) {
    const bool takes_rest = model.payment_name_takes_rest;
    return {
        {"CMD_83_0_1", {}, kSettings, 0, 0, settings()},
        {"CMD_83_0_0", settings(), kSettings, 0, 0, settings()},
        {"CMD_83_0_0", settings(), joined(settings(5, "x")), -10516, 0, settings(5, "x")},
        // The multiplier read back is compared as a text of the list: 03 is none of it.
        read_back_fails(0, "4", -10515),
        read_back_fails(0, "03", -10515),
        read_back_fails(1, "1", -10515),
        read_back_fails(2, "BGNLEVA", -10513),
        read_back_fails(3, "", -10524),
        read_back_fails(9, "x", -10516),
        read_back_fails(11, "", -10524),
        // The enabled groups read back have no width.
        {"CMD_83_0_1", {}, joined(settings(3, text(30, '1'))), 0, 0, settings(3, text(30, '1'))},
        {"CMD_83_0_1", {}, "2,2,BGN,1,1,1,1,1,1,1,1", -10524, 0,
         {"2", "2", "BGN", "1", "1", "1", "1", "1", "1", "1", "1", ""}},
        {"CMD_83_0_1", {}, "2,2,BGN,1", -10524, 0, padded({"2", "2", "BGN", "1"}, 12)},
        // Only the first character of the answer is the result.
        {"CMD_85_0_0", {"I", "Card"}, "Pxyz,1", 0, 0, {"P"}},
        {"CMD_85_0_0", {"I", "Card"}, "F", 0, 0, {"F"}},
        {"CMD_85_0_0", {"I", "Card"}, "", -10515, 0, {""}},
        {"CMD_85_0_0", {"I", "Card"}, ",P", -10515, 0, {""}},
        {"CMD_85_0_0", {"I", "Card"}, "X", -10515, 0, {"X"}},
        // A payment name is never tested.
        {"CMD_85_0_1", {"I"}, "Card", 0, 0, {"Card"}},
        {"CMD_85_0_1", {"I"}, "Card, debit", 0, 0, {takes_rest ? "Card, debit" : "Card"}},
        {"CMD_85_0_1", {"I"}, "", 0, 0, {""}},
    };
}

class SettingsPaymentsAnswers : public FamilyAnswers {};
TEST_P(SettingsPaymentsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(SettingsPaymentsAnswers, of_part(&FamilyModel::fiscal_settings, answers));

const RefusedCase kRefused[] = {
    {"CMD_83_0_1", {}, kSettings, settings()},
    {"CMD_83_0_1", {}, "2,2,BGN", padded({"2", "2", "BGN"}, 12)},
    {"CMD_85_0_1", {"I"}, "Card", {"Card"}},
};

class SettingsPaymentsRefused : public FamilyRefused {};
TEST_P(SettingsPaymentsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(SettingsPaymentsRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
