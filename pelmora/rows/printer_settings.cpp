// Settings of the printer: its LAN settings, its switches, header lines and print options
// (commands 36, 41 and 43).
#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

RowList printer_settings_rows() {
    const std::vector<std::string> short_settings = {"IPAddr", "SubnetMask", "TCPPort", "DefGateway"};
    return {
        {"CMD_36_0_0(var IPAddr, var SubnetMask, var TCPPort, var DefGateway, var MACAddr)", 36, "", {},
         {.checks = chain({each(short_settings, {present(-10524), length_at_most(15, -10513)}),
                           {{"MACAddr", {length_at_most(24, -10513)}}}})}},
        {"CMD_36_0_1(IPAddr, SubnetMask, TCPPort, DefGateway, MACAddr)", 36,
         "{IPAddr(15)},{SubnetMask(15)},{TCPPort(15)},{DefGateway(15)},{MACAddr(24)}",
         chain({each(short_settings, {present(-10500), length_at_most(15, -10502)}),
                {{"MACAddr", {length_at_most(24, -10502)}}}})},
        {"CMD_41_0_0(Switches)", 41, "{Switches(8)}", {{"Switches", {length_at_most(8, -10502)}}}},
        {"CMD_41_0_1()", 41},
        {"CMD_43_0_0(ITEM_INDEX, DATA_VALUE)", 43, "{ITEM_INDEX},{DATA_VALUE}",
         {{"ITEM_INDEX", {present(-10500)}}, {"DATA_VALUE", {present(-10500)}}}},
        {"CMD_43_0_1(FP_INPUT, var FP_ANSWER)", 43, "{FP_INPUT}", {{"FP_INPUT", {present(-10500)}}},
         {.separators = {}}},
    };
}

}  // namespace korvel::pelmora
