// Fiscal settings, payment names and departments (commands 83, 85, 87, 88).
#include "drivers/engine/row_helpers.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

using namespace engine;

namespace {

// The outputs of both forms of command 83, as the head lists them.
std::string settings_outputs() {
    return "var OUTPUT_Multiplier, var OUTPUT_Decimals, var OUTPUT_Currency, var OUTPUT_EnabledT, " +
           output_list(lettered("OUTPUT_Tax"));
}

// The twelve settings as both forms of command 83 read them back.
Answer settings_answer() {
    return {.checks = chain({{{"OUTPUT_Multiplier", {present(-10524), one_of("0,1,2,3", -10515)}},
                              {"OUTPUT_Decimals", {present(-10524), one_of("0,2", -10515)}},
                              {"OUTPUT_Currency", {present(-10524), length_at_most(6, -10513)}},
                              {"OUTPUT_EnabledT", {present(-10524)}}},
                             each(lettered("OUTPUT_Tax"), {present(-10524), real(-10516)})})};
}

Row write_settings_row() {
    std::string head = "CMD_83_0_0(INPUT_Multiplier, INPUT_Decimals, INPUT_Currency, INPUT_EnabledT";
    std::string data = "{INPUT_Multiplier},{INPUT_Decimals},{INPUT_Currency(6)},{INPUT_EnabledT(8)}";
    for (const auto& rate : lettered("INPUT_Tax")) {
        head += ", " + rate;
        data += ",{" + rate + "}";
    }
    head += ", " + settings_outputs() + ")";
    return {head, 83, data,
            chain({{{"INPUT_Multiplier", {present(-10500), integer(-10512).at_most(3, -10511).at_least(0, -10512)}},
                    {"INPUT_Decimals", {present(-10500), one_of("0,2", -10504)}},
                    {"INPUT_Currency", {present(-10500), length_at_most(6, -10502)}},
                    {"INPUT_EnabledT", {present(-10500), length_at_most(8, -10502)}}},
                   each(lettered("INPUT_Tax"), {present(-10500), real(-10505)})}),
            settings_answer()};
}

}  // namespace

RowList fiscal_settings_rows() {
    const Rules payment_type = {present(-10500), length_at_most(1, -10502), one_of("I,J,K,L", -10504)};
    const std::vector<ParamRules> department = {
        {"Dept", {present(-10500), integer(-10510).at_most(60, -10511).at_least(1, -10512)}},
        {"TaxGr", {present(-10500)}},
        {"Line1", {present(-10500), length_at_most(28, -10502)}}};
    return {
        write_settings_row(),
        {"CMD_83_0_1(" + settings_outputs() + ")", 83, "", {}, settings_answer()},
        {"CMD_85_0_0(OPTION, INPUT_NAME, var FP_RESULT)", 85, "{OPTION(1)},{INPUT_NAME(24)}",
         {{"OPTION", payment_type}, {"INPUT_NAME", {present(-10500), length_at_most(24, -10502)}}},
         {.split = Split::positions({{1, 1}}), .checks = {{"FP_RESULT", {one_of("P,F", -10515)}}}}},
        {"CMD_85_0_1(OPTION, var OUTPUT_NAME)", 85, "{OPTION(1)}", {{"OPTION", payment_type}}},
        {"CMD_87_0_0(Dept, TaxGr, Line1, Line2)", 87, "{Dept},{TaxGr},{Line1(28)}\n{Line2(34)}",
         chain({department, {{"Line2", {present(-10500), length_at_most(34, -10502)}}}})},
        {"CMD_87_0_1(Dept, TaxGr, Line1)", 87, "{Dept},{TaxGr},{Line1(28)}", department},
        // The printer puts a line feed between the two name lines.
        {"CMD_88_0_0(Dept, var ExitCode, var TaxGr, var RecSales, var RecSum, var TotSales, var TotSum, var Line1, "
         "var Line2)",
         88, "{Dept}", {{"Dept", {present(-10500), integer(-10512).at_most(60, -10511).at_least(1, -10512)}}},
         {.separators = {",", "\n"}, .split = Split::first_character(), .checks = {{"ExitCode", {present(-10524)}}}}},
    };
}

int THarvin_BGR_KL::CMD_83_0_0(const std::string& INPUT_Multiplier, const std::string& INPUT_Decimals,
                               const std::string& INPUT_Currency, const std::string& INPUT_EnabledT,
                               const std::string& INPUT_TaxA, const std::string& INPUT_TaxB,
                               const std::string& INPUT_TaxC, const std::string& INPUT_TaxD,
                               const std::string& INPUT_TaxE, const std::string& INPUT_TaxF,
                               const std::string& INPUT_TaxG, const std::string& INPUT_TaxH,
                               std::string& OUTPUT_Multiplier, std::string& OUTPUT_Decimals,
                               std::string& OUTPUT_Currency, std::string& OUTPUT_EnabledT, std::string& OUTPUT_TaxA,
                               std::string& OUTPUT_TaxB, std::string& OUTPUT_TaxC, std::string& OUTPUT_TaxD,
                               std::string& OUTPUT_TaxE, std::string& OUTPUT_TaxF, std::string& OUTPUT_TaxG,
                               std::string& OUTPUT_TaxH) {
    return run(__func__,
               {INPUT_Multiplier, INPUT_Decimals, INPUT_Currency, INPUT_EnabledT, INPUT_TaxA, INPUT_TaxB, INPUT_TaxC,
                INPUT_TaxD, INPUT_TaxE, INPUT_TaxF, INPUT_TaxG, INPUT_TaxH},
               {OUTPUT_Multiplier, OUTPUT_Decimals, OUTPUT_Currency, OUTPUT_EnabledT, OUTPUT_TaxA, OUTPUT_TaxB,
                OUTPUT_TaxC, OUTPUT_TaxD, OUTPUT_TaxE, OUTPUT_TaxF, OUTPUT_TaxG, OUTPUT_TaxH});
}
int THarvin_BGR_KL::CMD_83_0_1(std::string& OUTPUT_Multiplier, std::string& OUTPUT_Decimals,
                               std::string& OUTPUT_Currency, std::string& OUTPUT_EnabledT, std::string& OUTPUT_TaxA,
                               std::string& OUTPUT_TaxB, std::string& OUTPUT_TaxC, std::string& OUTPUT_TaxD,
                               std::string& OUTPUT_TaxE, std::string& OUTPUT_TaxF, std::string& OUTPUT_TaxG,
                               std::string& OUTPUT_TaxH) {
    return run(__func__, {},
               {OUTPUT_Multiplier, OUTPUT_Decimals, OUTPUT_Currency, OUTPUT_EnabledT, OUTPUT_TaxA, OUTPUT_TaxB,
                OUTPUT_TaxC, OUTPUT_TaxD, OUTPUT_TaxE, OUTPUT_TaxF, OUTPUT_TaxG, OUTPUT_TaxH});
}
int THarvin_BGR_KL::CMD_85_0_0(const std::string& OPTION, const std::string& INPUT_NAME, std::string& FP_RESULT) {
    return run(__func__, {OPTION, INPUT_NAME}, {FP_RESULT});
}
int THarvin_BGR_KL::CMD_85_0_1(const std::string& OPTION, std::string& OUTPUT_NAME) {
    return run(__func__, {OPTION}, {OUTPUT_NAME});
}
int THarvin_BGR_KL::CMD_87_0_0(const std::string& Dept, const std::string& TaxGr, const std::string& Line1,
                               const std::string& Line2) {
    return run(__func__, {Dept, TaxGr, Line1, Line2}, {});
}
int THarvin_BGR_KL::CMD_87_0_1(const std::string& Dept, const std::string& TaxGr, const std::string& Line1) {
    return run(__func__, {Dept, TaxGr, Line1}, {});
}
int THarvin_BGR_KL::CMD_88_0_0(const std::string& Dept, std::string& ExitCode, std::string& TaxGr,
                               std::string& RecSales, std::string& RecSum, std::string& TotSales, std::string& TotSum,
                               std::string& Line1, std::string& Line2) {
    return run(__func__, {Dept}, {ExitCode, TaxGr, RecSales, RecSum, TotSales, TotSum, Line1, Line2});
}

}  // namespace korvel::harvin
