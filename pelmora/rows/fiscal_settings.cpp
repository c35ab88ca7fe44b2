// Fiscal settings (multiplier, decimals, enabled tax switches, the rates of groups A to F), the
// names of the payment types, the tax rates and the tax numbers (commands 83, 85, 97 and 99).
#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

namespace {

const std::string kSettingsOutputs = "var OUTPUT_Multiplier, var OUTPUT_Decimals, var OUTPUT_EnabledSwitches, " +
                                     output_list(lettered("OUTPUT_Tax", "ABCDEF"));

// The nine settings as the printer writes them back. A rate is checked against its upper bound
// first, so a rate that does not read as a number gives the upper bound's code.
Answer settings_answer() {
    return {.checks = chain({{{"OUTPUT_Multiplier", {present(-10524), one_of("0,1,2,3", -10515)}},
                              {"OUTPUT_Decimals", {present(-10524), one_of("0,2", -10515)}},
                              {"OUTPUT_EnabledSwitches", {present(-10524), length_at_most(6, -10513)}}},
                             each(lettered("OUTPUT_Tax", "ABCDEF"),
                                  {present(-10524), amount(-10517).at_most("99.00", -10517).at_least("0", -10518)})})};
}

Row settings_write_row() {
    std::string head = "CMD_83_0_0(INPUT_Multiplier, INPUT_Decimals, EnabledSwitches";
    std::string data = "{INPUT_Multiplier},{INPUT_Decimals},{EnabledSwitches(6)}";
    for (const auto& rate : lettered("INPUT_Tax", "ABCDEF")) {
        head += ", " + rate;
        data += ",{" + rate + "}";
    }
    return {head + ", " + kSettingsOutputs + ")", 83, data,
            chain({{{"INPUT_Multiplier", {present(-10500), integer(-10512).at_least(0, -10512).at_most(3, -10511)}},
                    {"INPUT_Decimals", {present(-10500), one_of("0,2", -10504)}},
                    {"EnabledSwitches", {present(-10500), length_at_most(6, -10502)}}},
                   each(lettered("INPUT_Tax", "ABCDEF"),
                        {present(-10500), amount(-10507).at_least("0", -10507).at_most("99.00", -10506)})}),
            settings_answer()};
}

}  // namespace

RowList fiscal_settings_rows() {
    const Rules payment_type = {present(-10500), length_at_most(1, -10502), one_of("I,J,K,L", -10504)};
    return {
        settings_write_row(),
        {"CMD_83_0_1(" + kSettingsOutputs + ")", 83, "", {}, settings_answer()},
        {"CMD_85_0_0(OPTION, INPUT_NAME, var FP_RESULT)", 85, "{OPTION(1)},{INPUT_NAME(24)}",
         {{"OPTION", payment_type}, {"INPUT_NAME", {present(-10500), length_at_most(24, -10502)}}},
         {.split = Split::positions({{1, 1}}), .checks = {{"FP_RESULT", {one_of("P,F", -10515)}}}}},
        {"CMD_85_0_1(OPTION, var OUTPUT_NAME)", 85, "{OPTION(1)}", {{"OPTION", payment_type}}},
        {"CMD_97_0_0(" + output_list(lettered("Tax", "ABCDEF")) + ")", 97, "", {},
         {.checks = each(lettered("Tax", "ABCDEF"), {present(-10524), real(-10516)})}},
        {"CMD_99_0_0(var TIN, var VRN)", 99, "", {},
         {.checks = each({"TIN", "VRN"}, {present(-10524), length_at_most(9, -10513), length_at_least(9, -10514)})}},
    };
}

}  // namespace korvel::pelmora
