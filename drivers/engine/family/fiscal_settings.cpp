/*
 * Builds the rows for the number range, fiscal settings, payment names, tax rates and tax number.
 * Reading and writing of command 83 come from shared helpers, the other rows are mostly spelled
 * out. The limits choose the payment letters accepted and whether each of the two names read back
 * runs past its first comma.
 */
#include "drivers/engine/family/fiscal_settings.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList fiscal_settings_rows(const FiscalSettingsLimits& limits) {
    // Both forms of command 85 use these rules. An empty option, one longer than a character and
    // one outside the list have separate codes: -10500, -10502 and -10504.
    const Rules payment_type = {present(-10500), length_at_most(1, -10502), one_of(limits.payment_types, -10504)};
    // The lettered Tax names supply both the head and the checks of CMD_97_0_0, so outputs and
    // rules cannot drift apart. With the default limits, an answer of 123456789,Shop, Main to
    // command 99 gives Shop as EIK_Name.
    return {
        number_range_row("CMD_66_0_0", 66, "START_NUM", "END_NUM"),
        {"CMD_66_0_1(var START_NUM, var END_NUM, var CURRENT)", 66, "", {},
         {.checks = each({"START_NUM", "END_NUM", "CURRENT"}, {present(-10524), integer(-10521)})}},
        fiscal_settings_write_row("CMD_83_0_0", 83),
        fiscal_settings_read_row("CMD_83_0_1", 83),
        // Only the printer's result letter is kept; an empty one fails as none of the list.
        {"CMD_85_0_0(OPTION, INPUT_NAME, var FP_RESULT)", 85, "{OPTION(1)},{INPUT_NAME(24)}",
         {{"OPTION", payment_type}, {"INPUT_NAME", {present(-10500), length_at_most(24, -10502)}}},
         {.split = Split::positions({{1, 1}}), .checks = {{"FP_RESULT", {one_of("P,F", -10515)}}}}},
        // A payment name is never tested.
        {"CMD_85_0_1(OPTION, var OUTPUT_NAME)", 85, "{OPTION(1)}", {{"OPTION", payment_type}},
         {.last_takes_rest = limits.payment_name_takes_rest}},
        {"CMD_97_0_0(" + output_list(lettered("Tax")) + ")", 97, "", {},
         {.checks = each(lettered("Tax"), {present(-10524), real(-10516)})}},
        {"CMD_99_0_0(var EIK_Text, var EIK_Name)", 99, "", {},
         {.last_takes_rest = limits.tax_number_name_takes_rest,
          .checks = {{"EIK_Text", {present(-10524), length_at_most(14, -10513)}}, {"EIK_Name", {present(-10524)}}}}},
    };
}

}  // namespace korvel::engine::family
