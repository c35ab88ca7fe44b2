// Reports and duplicate: fiscal-memory reports, daily report, duplicate receipt, items report
// (commands 94, 95, 108, 109, 111).
#include "drivers/engine/row_helpers.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

using namespace engine;

RowList reports_duplicate_rows() {
    const ParamRules kind = {"Option", {present(-10500), length_at_most(1, -10502), one_of("S,P", -10504)}};
    const std::vector<ParamRules> item_range = {
        kind,
        {"StartNum", {present(-10500), integer(-10510).at_least(1, -10512)}},
        {"EndNum", {present(-10500), integer(-10510)}}};
    // The printer's result letter: "F" is an answer, not a failure of the method.
    const Answer result_letter = {.checks = {{"ErrorCode", {present(-10524), one_of("P,F", -10515)}}}};
    return {
        date_range_report_row("CMD_94_0_0", 94),
        number_range_row("CMD_95_0_0", 95, "StartNumber", "EndNumber"),
        daily_report_row("CMD_108_0_0", 108),
        {"CMD_109_0_0(EcrCount)", 109, "{EcrCount}",
         {{"EcrCount", {present(-10500), integer(-10511).at_most(1, -10511).at_least(1, -10512)}}}},
        {"CMD_111_0_0(Option, StartNum, EndNum, var ErrorCode)", 111, "{Option(1)}{StartNum},{EndNum}", item_range,
         result_letter},
        {"CMD_111_1_0(Option, StartNum, EndNum, GroupNum, var ErrorCode)", 111,
         "{Option(1)}{StartNum},{EndNum},{GroupNum}",
         chain({item_range,
                {{"GroupNum", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}}}}),
         result_letter},
        {"CMD_111_2_0(Option, var ErrorCode)", 111, "{Option(1)}", {kind}, result_letter},
    };
}

int THarvin_BGR_KL::CMD_94_0_0(const std::string& StartDate, const std::string& EndDate) {
    return run(__func__, {StartDate, EndDate}, {});
}
int THarvin_BGR_KL::CMD_95_0_0(const std::string& StartNumber, const std::string& EndNumber) {
    return run(__func__, {StartNumber, EndNumber}, {});
}
int THarvin_BGR_KL::CMD_108_0_0(const std::string& Option, const std::string& N, std::string& Closure,
                                std::string& FM_Total, std::string& TotA, std::string& TotB, std::string& TotC,
                                std::string& TotD, std::string& TotE, std::string& TotF, std::string& TotG,
                                std::string& TotH) {
    return run(__func__, {Option, N}, {Closure, FM_Total, TotA, TotB, TotC, TotD, TotE, TotF, TotG, TotH});
}
int THarvin_BGR_KL::CMD_109_0_0(const std::string& EcrCount) { return run(__func__, {EcrCount}, {}); }
int THarvin_BGR_KL::CMD_111_0_0(const std::string& Option, const std::string& StartNum, const std::string& EndNum,
                                std::string& ErrorCode) {
    return run(__func__, {Option, StartNum, EndNum}, {ErrorCode});
}
int THarvin_BGR_KL::CMD_111_1_0(const std::string& Option, const std::string& StartNum, const std::string& EndNum,
                                const std::string& GroupNum, std::string& ErrorCode) {
    return run(__func__, {Option, StartNum, EndNum, GroupNum}, {ErrorCode});
}
int THarvin_BGR_KL::CMD_111_2_0(const std::string& Option, std::string& ErrorCode) {
    return run(__func__, {Option}, {ErrorCode});
}

}  // namespace korvel::harvin
