/*
 * Builds the row list for commands 33 to 47, where a row states a method's head, its command code,
 * the template of the data sent, the rules of its parameters and the handling of the answer. Rows
 * are appended in ascending command order, and the limits decide on the way which rows are present
 * and how some of them read. Rules used by more than one row are set up first, so those rows fail
 * with the same codes. Nothing is sent here; the function only returns data.
 */
#include "drivers/engine/family/display_settings.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

// A value that is no integer gives -10521 and a negative one -10523, while 0 passes. Both receipt
// counts of commands 38 and 39 use it.
RowList display_settings_rows(const DisplaySettingsLimits& limits) {
    // No presence rule: an empty counter fails as not a number.
    const Rules counter = {integer(-10521).at_least(0, -10523)};
    // Shared by CMD_35_0_0 and CMD_47_0_0. The bound of 20 equals the width in their templates, so
    // the two must change together: a text of length 21 fails with -10502.
    const Rules display_text = {present(-10500), length_at_most(20, -10502)};
    // A number that is not an integer counts as above the bound.
    const ParamRules lines = {"TRGT_LINES",
                              {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}};
    // In CMD_34_0_0 equal bounds make an exact length: EndDate must have 10 characters, so 9 gives
    // -10514 and 11 gives -10513. EIK may have 9 to 13, ShortEndDate 1 to 8.
    RowList rows = {
        {"CMD_33_0_0()", 33, ""},
        // The two dates stand for their own presence: an empty one fails its lower length bound.
        {"CMD_34_0_0(ToPrint, var ShortEndDate, var Left, var RegDtTm, var EIK, var EndDate)", 34, "{ToPrint}", {},
         {.checks = {{"ShortEndDate", {length_at_most(8, -10513), length_at_least(1, -10514)}},
                     {"Left", {present(-10524), integer(-10521).at_least(0, -10523)}},
                     {"RegDtTm", {present(-10524)}},
                     {"EIK", {present(-10524), length_at_most(13, -10513), length_at_least(9, -10514)}},
                     {"EndDate", {length_at_most(10, -10513), length_at_least(10, -10514)}}}}},
        {"CMD_35_0_0(TheText)", 35, "{TheText(20)}", {{"TheText", display_text}}},
    };
    // Inserted at this point so that command 36 stays between 35 and 38. The two writing forms
    // differ only in the trailing MACAddr, and neither states a rule for its parameters.
    if (limits.lan_settings) {
        rows.insert(rows.end(),
                    {{"CMD_36_0_0(var IPAddr, var SubnetMask, var TCPPort, var DefGateway, var MACAddr)", 36, ""},
                     {"CMD_36_0_1(IPAddr, SubnetMask, TCPPort, DefGateway, MACAddr)", 36,
                      "{IPAddr},{SubnetMask},{TCPPort},{DefGateway},{MACAddr}"},
                     {"CMD_36_0_2(IPAddr, SubnetMask, TCPPort, DefGateway)", 36,
                      "{IPAddr},{SubnetMask},{TCPPort},{DefGateway}"}});
    }
    const std::string& index = limits.header_index;
    rows.insert(rows.end(),
                {{"CMD_38_0_0(var Allreceipt, var ErrCode)", 38, "", {}, {.checks = {{"Allreceipt", counter}}}},
                 {"CMD_39_0_0(var AllReceipt)", 39, "", {}, {.checks = {{"AllReceipt", counter}}}}});
    // There is no default case, so an enumerator added without a case here would leave command 41
    // without a row. In the last case Switches has no presence rule: an empty value passes, 8
    // characters pass and 9 fail with -10502.
    switch (limits.switches) {
    case Switches::as_written:
        rows.push_back({"CMD_41_0_0(Switches)", 41, "{Switches}"});
        break;
    case Switches::without_data:
        rows.push_back({"CMD_41_0_0()", 41, ""});
        break;
    case Switches::at_most_8_or_without_data:
        rows.push_back({"CMD_41_0_0(Switches)", 41, "{Switches(8)}", {{"Switches", {length_at_most(8, -10502)}}}});
        rows.push_back({"CMD_41_0_1()", 41, ""});
        break;
    }
    // The one limit feeds both the template and the length rule, which keeps them equal: 46 gives
    // {TheText(46)} and a longest text of 46.
    const std::string nonfiscal = std::to_string(limits.nonfiscal_text);
    // For CMD_43_0_1 the index name goes into the head, the template and the rule alike, because
    // they refer to one parameter by its name. With the defaults the head is CMD_43_0_1(INP_STR,
    // var DATA_VALUE), and index 2 is sent as I2. Exactly one of the two forms of CMD_44_0_0 is
    // added.
    rows.insert(
        rows.end(),
        {{"CMD_42_0_0(TheText)", 42, "{TheText(" + nonfiscal + ")}",
          {{"TheText", {present(-10500), length_at_most(limits.nonfiscal_text, -10502)}}}},
         {"CMD_43_0_0(ITEM_INDEX, DATA_VALUE)", 43, "{ITEM_INDEX}{DATA_VALUE}",
          {{"ITEM_INDEX", {present(-10500)}}}},
         // A header or footer line is read back whole, commas included.
         {"CMD_43_0_1(" + index + ", var " + limits.header_line + ")", 43, "I{" + index + "}",
          {{index, {present(-10500)}}}, {.separators = {}}},
         limits.feed_with_print_option
             ? Row{"CMD_44_0_0(TRGT_LINES, OPTION)", 44, "{TRGT_LINES},{OPTION}",
                   {lines, {"OPTION", {present(-10500), one_of("0,1,2,3", -10504)}}}}
             : Row{"CMD_44_0_0(TRGT_LINES)", 44, "{TRGT_LINES}", {lines}},
         {"CMD_45_0_0()", 45, ""},
         {"CMD_47_0_0(TRGT_TEXT)", 47, "{TRGT_TEXT(20)}", {{"TRGT_TEXT", display_text}}}});
    return rows;
}

}  // namespace korvel::engine::family
