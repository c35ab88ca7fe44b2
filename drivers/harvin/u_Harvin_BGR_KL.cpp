#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

THarvin_BGR_KL::THarvin_BGR_KL(int port, int baudrate)
    : TemplateDriver(port, baudrate, harvin_profile(), harvin_table()) {}

int THarvin_BGR_KL::CMD_33_0_0() { return run(__func__, {}, {}); }
int THarvin_BGR_KL::CMD_34_0_0(const std::string& ToPrint, std::string& ShortEndDate, std::string& Left,
                               std::string& RegDtTm, std::string& EIK, std::string& EndDate) {
    return run(__func__, {ToPrint}, {ShortEndDate, Left, RegDtTm, EIK, EndDate});
}
int THarvin_BGR_KL::CMD_35_0_0(const std::string& TheText) { return run(__func__, {TheText}, {}); }
int THarvin_BGR_KL::CMD_36_0_0(std::string& IPAddr, std::string& SubnetMask, std::string& TCPPort,
                               std::string& DefGateway, std::string& MACAddr) {
    return run(__func__, {}, {IPAddr, SubnetMask, TCPPort, DefGateway, MACAddr});
}
int THarvin_BGR_KL::CMD_36_0_1(const std::string& IPAddr, const std::string& SubnetMask, const std::string& TCPPort,
                               const std::string& DefGateway, const std::string& MACAddr) {
    return run(__func__, {IPAddr, SubnetMask, TCPPort, DefGateway, MACAddr}, {});
}
int THarvin_BGR_KL::CMD_36_0_2(const std::string& IPAddr, const std::string& SubnetMask, const std::string& TCPPort,
                               const std::string& DefGateway) {
    return run(__func__, {IPAddr, SubnetMask, TCPPort, DefGateway}, {});
}
int THarvin_BGR_KL::CMD_38_0_0(std::string& Allreceipt, std::string& ErrCode) {
    return run(__func__, {}, {Allreceipt, ErrCode});
}
int THarvin_BGR_KL::CMD_39_0_0(std::string& AllReceipt) { return run(__func__, {}, {AllReceipt}); }
int THarvin_BGR_KL::CMD_41_0_0(const std::string& Switches) { return run(__func__, {Switches}, {}); }
int THarvin_BGR_KL::CMD_42_0_0(const std::string& TheText) { return run(__func__, {TheText}, {}); }
int THarvin_BGR_KL::CMD_43_0_0(const std::string& ITEM_INDEX, const std::string& DATA_VALUE) {
    return run(__func__, {ITEM_INDEX, DATA_VALUE}, {});
}
int THarvin_BGR_KL::CMD_43_0_1(const std::string& INP_STR, std::string& DATA_VALUE) {
    return run(__func__, {INP_STR}, {DATA_VALUE});
}
int THarvin_BGR_KL::CMD_44_0_0(const std::string& TRGT_LINES) { return run(__func__, {TRGT_LINES}, {}); }
int THarvin_BGR_KL::CMD_45_0_0() { return run(__func__, {}, {}); }
int THarvin_BGR_KL::CMD_47_0_0(const std::string& TRGT_TEXT) { return run(__func__, {TRGT_TEXT}, {}); }
int THarvin_BGR_KL::CMD_48_0_0(const std::string& OpCode, const std::string& OpPwd, const std::string& TillNmb,
                               std::string& Allreceipt, std::string& FiscReceipt) {
    return run(__func__, {OpCode, OpPwd, TillNmb}, {Allreceipt, FiscReceipt});
}
int THarvin_BGR_KL::CMD_48_0_1(const std::string& OpCode, const std::string& OpPwd, const std::string& TillNmb,
                               std::string& Allreceipt, std::string& FiscReceipt) {
    return run(__func__, {OpCode, OpPwd, TillNmb}, {Allreceipt, FiscReceipt});
}
int THarvin_BGR_KL::CMD_49_0_0(const std::string& L1, const std::string& L2, const std::string& TaxCd,
                               const std::string& Price, const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {L1, L2, TaxCd, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_0_1(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {L1, TaxCd, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_0_2(const std::string& L2, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {L2, TaxCd, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_0_3(const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                               const std::string& Perc) {
    return run(__func__, {TaxCd, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_1_0(const std::string& L1, const std::string& L2, const std::string& TaxCd,
                               const std::string& Price, const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {L1, L2, TaxCd, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_1_1(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {L1, TaxCd, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_1_2(const std::string& L2, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {L2, TaxCd, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_1_3(const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                               const std::string& AbsSum) {
    return run(__func__, {TaxCd, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_2_0(const std::string& L1, const std::string& L2, const std::string& TaxCd,
                               const std::string& Price, const std::string& Qwan) {
    return run(__func__, {L1, L2, TaxCd, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_49_2_1(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan) {
    return run(__func__, {L1, TaxCd, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_49_2_2(const std::string& L2, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan) {
    return run(__func__, {L2, TaxCd, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_49_2_3(const std::string& TaxCd, const std::string& Price, const std::string& Qwan) {
    return run(__func__, {TaxCd, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_49_3_0(const std::string& L1, const std::string& L2, const std::string& Dept,
                               const std::string& Price, const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {L1, L2, Dept, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_3_1(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {L1, Dept, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_3_2(const std::string& L2, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {L2, Dept, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_3_3(const std::string& Dept, const std::string& Price, const std::string& Qwan,
                               const std::string& Perc) {
    return run(__func__, {Dept, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_4_0(const std::string& L1, const std::string& L2, const std::string& Dept,
                               const std::string& Price, const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {L1, L2, Dept, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_4_1(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {L1, Dept, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_4_2(const std::string& L2, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {L2, Dept, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_4_3(const std::string& Dept, const std::string& Price, const std::string& Qwan,
                               const std::string& AbsSum) {
    return run(__func__, {Dept, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_5_0(const std::string& L1, const std::string& L2, const std::string& Dept,
                               const std::string& Price, const std::string& Qwan) {
    return run(__func__, {L1, L2, Dept, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_49_5_1(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan) {
    return run(__func__, {L1, Dept, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_49_5_2(const std::string& L2, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan) {
    return run(__func__, {L2, Dept, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_49_5_3(const std::string& Dept, const std::string& Price, const std::string& Qwan) {
    return run(__func__, {Dept, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_49_6_0(const std::string& L1, const std::string& L2, const std::string& TaxCd,
                               const std::string& Price) {
    return run(__func__, {L1, L2, TaxCd, Price}, {});
}
int THarvin_BGR_KL::CMD_49_6_1(const std::string& L1, const std::string& TaxCd, const std::string& Price) {
    return run(__func__, {L1, TaxCd, Price}, {});
}
int THarvin_BGR_KL::CMD_49_6_2(const std::string& L2, const std::string& TaxCd, const std::string& Price) {
    return run(__func__, {L2, TaxCd, Price}, {});
}
int THarvin_BGR_KL::CMD_49_6_3(const std::string& TaxCd, const std::string& Price) {
    return run(__func__, {TaxCd, Price}, {});
}
int THarvin_BGR_KL::CMD_49_7_0(const std::string& L1, const std::string& L2, const std::string& TaxCd,
                               const std::string& Price, const std::string& Perc) {
    return run(__func__, {L1, L2, TaxCd, Price, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_7_1(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& Perc) {
    return run(__func__, {L1, TaxCd, Price, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_7_2(const std::string& L2, const std::string& TaxCd, const std::string& Price,
                               const std::string& Perc) {
    return run(__func__, {L2, TaxCd, Price, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_7_3(const std::string& TaxCd, const std::string& Price, const std::string& Perc) {
    return run(__func__, {TaxCd, Price, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_8_0(const std::string& L1, const std::string& L2, const std::string& TaxCd,
                               const std::string& Price, const std::string& AbsSum) {
    return run(__func__, {L1, L2, TaxCd, Price, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_8_1(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& AbsSum) {
    return run(__func__, {L1, TaxCd, Price, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_8_2(const std::string& L2, const std::string& TaxCd, const std::string& Price,
                               const std::string& AbsSum) {
    return run(__func__, {L2, TaxCd, Price, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_8_3(const std::string& TaxCd, const std::string& Price, const std::string& AbsSum) {
    return run(__func__, {TaxCd, Price, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_9_0(const std::string& L1, const std::string& L2, const std::string& Dept,
                               const std::string& Price) {
    return run(__func__, {L1, L2, Dept, Price}, {});
}
int THarvin_BGR_KL::CMD_49_9_1(const std::string& L1, const std::string& Dept, const std::string& Price) {
    return run(__func__, {L1, Dept, Price}, {});
}
int THarvin_BGR_KL::CMD_49_9_2(const std::string& L2, const std::string& Dept, const std::string& Price) {
    return run(__func__, {L2, Dept, Price}, {});
}
int THarvin_BGR_KL::CMD_49_9_3(const std::string& Dept, const std::string& Price) {
    return run(__func__, {Dept, Price}, {});
}
int THarvin_BGR_KL::CMD_49_10_0(const std::string& L1, const std::string& L2, const std::string& Dept,
                                const std::string& Price, const std::string& Perc) {
    return run(__func__, {L1, L2, Dept, Price, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_10_1(const std::string& L1, const std::string& Dept, const std::string& Price,
                                const std::string& Perc) {
    return run(__func__, {L1, Dept, Price, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_10_2(const std::string& L2, const std::string& Dept, const std::string& Price,
                                const std::string& Perc) {
    return run(__func__, {L2, Dept, Price, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_10_3(const std::string& Dept, const std::string& Price, const std::string& Perc) {
    return run(__func__, {Dept, Price, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_11_0(const std::string& L1, const std::string& L2, const std::string& Dept,
                                const std::string& Price, const std::string& AbsSum) {
    return run(__func__, {L1, L2, Dept, Price, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_11_1(const std::string& L1, const std::string& Dept, const std::string& Price,
                                const std::string& AbsSum) {
    return run(__func__, {L1, Dept, Price, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_11_2(const std::string& L2, const std::string& Dept, const std::string& Price,
                                const std::string& AbsSum) {
    return run(__func__, {L2, Dept, Price, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_11_3(const std::string& Dept, const std::string& Price, const std::string& AbsSum) {
    return run(__func__, {Dept, Price, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_12_0(const std::string& L1, const std::string& L2, const std::string& TaxCd,
                                const std::string& Price, const std::string& Qwan, const std::string& UN,
                                const std::string& Perc) {
    return run(__func__, {L1, L2, TaxCd, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_12_1(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                                const std::string& Qwan, const std::string& UN, const std::string& Perc) {
    return run(__func__, {L1, TaxCd, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_12_2(const std::string& L2, const std::string& TaxCd, const std::string& Price,
                                const std::string& Qwan, const std::string& UN, const std::string& Perc) {
    return run(__func__, {L2, TaxCd, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_12_3(const std::string& L1, const std::string& L2, const std::string& TaxCd,
                                const std::string& Price, const std::string& Qwan, const std::string& UN,
                                const std::string& AbsSum) {
    return run(__func__, {L1, L2, TaxCd, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_12_4(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                                const std::string& Qwan, const std::string& UN, const std::string& AbsSum) {
    return run(__func__, {L1, TaxCd, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_12_5(const std::string& L2, const std::string& TaxCd, const std::string& Price,
                                const std::string& Qwan, const std::string& UN, const std::string& AbsSum) {
    return run(__func__, {L2, TaxCd, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_12_6(const std::string& L1, const std::string& L2, const std::string& TaxCd,
                                const std::string& Price, const std::string& Qwan, const std::string& UN) {
    return run(__func__, {L1, L2, TaxCd, Price, Qwan, UN}, {});
}
int THarvin_BGR_KL::CMD_49_12_7(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                                const std::string& Qwan, const std::string& UN) {
    return run(__func__, {L1, TaxCd, Price, Qwan, UN}, {});
}
int THarvin_BGR_KL::CMD_49_12_8(const std::string& L2, const std::string& TaxCd, const std::string& Price,
                                const std::string& Qwan, const std::string& UN) {
    return run(__func__, {L2, TaxCd, Price, Qwan, UN}, {});
}
int THarvin_BGR_KL::CMD_49_12_9(const std::string& L1, const std::string& L2, const std::string& Dept,
                                const std::string& Price, const std::string& Qwan, const std::string& UN,
                                const std::string& Perc) {
    return run(__func__, {L1, L2, Dept, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_12_10(const std::string& L1, const std::string& Dept, const std::string& Price,
                                 const std::string& Qwan, const std::string& UN, const std::string& Perc) {
    return run(__func__, {L1, Dept, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_12_11(const std::string& L2, const std::string& Dept, const std::string& Price,
                                 const std::string& Qwan, const std::string& UN, const std::string& Perc) {
    return run(__func__, {L2, Dept, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_12_12(const std::string& L1, const std::string& L2, const std::string& Dept,
                                 const std::string& Price, const std::string& Qwan, const std::string& UN,
                                 const std::string& AbsSum) {
    return run(__func__, {L1, L2, Dept, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_12_13(const std::string& L1, const std::string& Dept, const std::string& Price,
                                 const std::string& Qwan, const std::string& UN, const std::string& AbsSum) {
    return run(__func__, {L1, Dept, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_12_14(const std::string& L2, const std::string& Dept, const std::string& Price,
                                 const std::string& Qwan, const std::string& UN, const std::string& AbsSum) {
    return run(__func__, {L2, Dept, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_12_15(const std::string& L1, const std::string& L2, const std::string& Dept,
                                 const std::string& Price, const std::string& Qwan, const std::string& UN) {
    return run(__func__, {L1, L2, Dept, Price, Qwan, UN}, {});
}
int THarvin_BGR_KL::CMD_49_12_16(const std::string& L1, const std::string& Dept, const std::string& Price,
                                 const std::string& Qwan, const std::string& UN) {
    return run(__func__, {L1, Dept, Price, Qwan, UN}, {});
}
int THarvin_BGR_KL::CMD_49_12_17(const std::string& L2, const std::string& Dept, const std::string& Price,
                                 const std::string& Qwan, const std::string& UN) {
    return run(__func__, {L2, Dept, Price, Qwan, UN}, {});
}
int THarvin_BGR_KL::CMD_49_12_18(const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                                 const std::string& UN, const std::string& AbsSum) {
    return run(__func__, {TaxCd, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_12_19(const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                                 const std::string& UN, const std::string& Perc) {
    return run(__func__, {TaxCd, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_12_20(const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                                 const std::string& UN) {
    return run(__func__, {TaxCd, Price, Qwan, UN}, {});
}
int THarvin_BGR_KL::CMD_49_12_21(const std::string& Dept, const std::string& Price, const std::string& Qwan,
                                 const std::string& UN, const std::string& Perc) {
    return run(__func__, {Dept, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_49_12_22(const std::string& Dept, const std::string& Price, const std::string& Qwan,
                                 const std::string& UN, const std::string& AbsSum) {
    return run(__func__, {Dept, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_49_12_23(const std::string& Dept, const std::string& Price, const std::string& Qwan,
                                 const std::string& UN) {
    return run(__func__, {Dept, Price, Qwan, UN}, {});
}
int THarvin_BGR_KL::CMD_50_0_0(const std::string& StartDate, const std::string& EndDate, std::string& F_RESULT,
                               std::string& AA, std::string& BB, std::string& CC, std::string& DD, std::string& EE,
                               std::string& FF, std::string& GG, std::string& HH, std::string& DDMMYY) {
    return run(__func__, {StartDate, EndDate}, {F_RESULT, AA, BB, CC, DD, EE, FF, GG, HH, DDMMYY});
}
int THarvin_BGR_KL::CMD_51_0_0(const std::string& ToPrint, const std::string& ToDisplay, std::string& SubTotal,
                               std::string& TaxA, std::string& TaxB, std::string& TaxC, std::string& TaxD,
                               std::string& TaxE, std::string& TaxF, std::string& TaxG, std::string& TaxH) {
    return run(__func__, {ToPrint, ToDisplay}, {SubTotal, TaxA, TaxB, TaxC, TaxD, TaxE, TaxF, TaxG, TaxH});
}
int THarvin_BGR_KL::CMD_51_0_1(const std::string& ToPrint, const std::string& ToDisplay, const std::string& Perc,
                               std::string& SubTotal, std::string& TaxA, std::string& TaxB, std::string& TaxC,
                               std::string& TaxD, std::string& TaxE, std::string& TaxF, std::string& TaxG,
                               std::string& TaxH) {
    return run(__func__, {ToPrint, ToDisplay, Perc}, {SubTotal, TaxA, TaxB, TaxC, TaxD, TaxE, TaxF, TaxG, TaxH});
}
int THarvin_BGR_KL::CMD_51_0_2(const std::string& ToPrint, const std::string& ToDisplay, const std::string& AbsSum,
                               std::string& SubTotal, std::string& TaxA, std::string& TaxB, std::string& TaxC,
                               std::string& TaxD, std::string& TaxE, std::string& TaxF, std::string& TaxG,
                               std::string& TaxH) {
    return run(__func__, {ToPrint, ToDisplay, AbsSum}, {SubTotal, TaxA, TaxB, TaxC, TaxD, TaxE, TaxF, TaxG, TaxH});
}
int THarvin_BGR_KL::CMD_52_0_0(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {L1, TaxCd, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_52_0_1(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {L1, TaxCd, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_52_0_2(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan) {
    return run(__func__, {L1, TaxCd, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_52_1_0(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {L1, Dept, Price, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_52_1_1(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {L1, Dept, Price, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_52_1_2(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan) {
    return run(__func__, {L1, Dept, Price, Qwan}, {});
}
int THarvin_BGR_KL::CMD_52_2_0(const std::string& L1, const std::string& TaxCd, const std::string& Price) {
    return run(__func__, {L1, TaxCd, Price}, {});
}
int THarvin_BGR_KL::CMD_52_2_1(const std::string& L1, const std::string& Dept, const std::string& Price) {
    return run(__func__, {L1, Dept, Price}, {});
}
int THarvin_BGR_KL::CMD_52_3_0(const std::string& TaxCd, const std::string& Price) {
    return run(__func__, {TaxCd, Price}, {});
}
int THarvin_BGR_KL::CMD_52_3_1(const std::string& Dept, const std::string& Price) {
    return run(__func__, {Dept, Price}, {});
}
int THarvin_BGR_KL::CMD_52_4_0(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan, const std::string& UN, const std::string& Perc) {
    return run(__func__, {L1, TaxCd, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_52_4_1(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& Qwan, const std::string& UN, const std::string& AbsSum) {
    return run(__func__, {L1, TaxCd, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_52_4_2(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& UN, const std::string& Qwan) {
    return run(__func__, {L1, TaxCd, Price, UN, Qwan}, {});
}
int THarvin_BGR_KL::CMD_52_4_3(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan, const std::string& UN, const std::string& Perc) {
    return run(__func__, {L1, Dept, Price, Qwan, UN, Perc}, {});
}
int THarvin_BGR_KL::CMD_52_4_4(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& Qwan, const std::string& UN, const std::string& AbsSum) {
    return run(__func__, {L1, Dept, Price, Qwan, UN, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_52_4_5(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& UN, const std::string& Qwan) {
    return run(__func__, {L1, Dept, Price, UN, Qwan}, {});
}
int THarvin_BGR_KL::CMD_52_4_6(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                               const std::string& UN) {
    return run(__func__, {L1, TaxCd, Price, UN}, {});
}
int THarvin_BGR_KL::CMD_52_4_7(const std::string& L1, const std::string& Dept, const std::string& Price,
                               const std::string& UN) {
    return run(__func__, {L1, Dept, Price, UN}, {});
}
int THarvin_BGR_KL::CMD_52_4_8(const std::string& TaxCd, const std::string& Price, const std::string& UN) {
    return run(__func__, {TaxCd, Price, UN}, {});
}
int THarvin_BGR_KL::CMD_52_4_9(const std::string& Dept, const std::string& Price, const std::string& UN) {
    return run(__func__, {Dept, Price, UN}, {});
}
int THarvin_BGR_KL::CMD_53_0_0(const std::string& Line1, const std::string& Line2, const std::string& PaidMode,
                               const std::string& Amount_In, std::string& PaidCode, std::string& Amount_Out) {
    return run(__func__, {Line1, Line2, PaidMode, Amount_In}, {PaidCode, Amount_Out});
}
int THarvin_BGR_KL::CMD_53_0_1(const std::string& PaidMode, const std::string& Amount_In, std::string& PaidCode,
                               std::string& Amount_Out) {
    return run(__func__, {PaidMode, Amount_In}, {PaidCode, Amount_Out});
}
int THarvin_BGR_KL::CMD_54_0_0(const std::string& Input_Text) { return run(__func__, {Input_Text}, {}); }
int THarvin_BGR_KL::CMD_56_0_0(std::string& Allreceipt, std::string& FiscReceipt) {
    return run(__func__, {}, {Allreceipt, FiscReceipt});
}
int THarvin_BGR_KL::CMD_57_0_0(const std::string& Bulstat, const std::string& Seller, const std::string& Receiver,
                               const std::string& ClientName, const std::string& TaxNo, const std::string& Address1,
                               const std::string& Address2) {
    return run(__func__, {Bulstat, Seller, Receiver, ClientName, TaxNo, Address1, Address2}, {});
}
int THarvin_BGR_KL::CMD_57_0_1(const std::string& Bulstat) { return run(__func__, {Bulstat}, {}); }
int THarvin_BGR_KL::CMD_58_0_0(const std::string& Sign, const std::string& PLU, const std::string& Dept,
                               const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {Sign, PLU, Dept, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_58_0_1(const std::string& Sign, const std::string& PLU, const std::string& Dept,
                               const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {Sign, PLU, Dept, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_58_0_2(const std::string& Sign, const std::string& PLU, const std::string& Dept,
                               const std::string& Qwan) {
    return run(__func__, {Sign, PLU, Dept, Qwan}, {});
}
int THarvin_BGR_KL::CMD_58_1_0(const std::string& Sign, const std::string& PLU, const std::string& Qwan,
                               const std::string& Perc) {
    return run(__func__, {Sign, PLU, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_58_1_1(const std::string& Sign, const std::string& PLU, const std::string& Qwan,
                               const std::string& AbsSum) {
    return run(__func__, {Sign, PLU, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_58_1_2(const std::string& Sign, const std::string& PLU, const std::string& Qwan) {
    return run(__func__, {Sign, PLU, Qwan}, {});
}
int THarvin_BGR_KL::CMD_58_2_0(const std::string& Sign, const std::string& PLU, const std::string& Dept,
                               const std::string& Qwan, const std::string& Perc) {
    return run(__func__, {Sign, PLU, Dept, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_58_2_1(const std::string& Sign, const std::string& PLU, const std::string& Dept,
                               const std::string& Qwan, const std::string& AbsSum) {
    return run(__func__, {Sign, PLU, Dept, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_58_2_2(const std::string& Sign, const std::string& PLU, const std::string& Dept,
                               const std::string& Qwan) {
    return run(__func__, {Sign, PLU, Dept, Qwan}, {});
}
int THarvin_BGR_KL::CMD_58_3_0(const std::string& Sign, const std::string& PLU, const std::string& Qwan,
                               const std::string& Perc) {
    return run(__func__, {Sign, PLU, Qwan, Perc}, {});
}
int THarvin_BGR_KL::CMD_58_3_1(const std::string& Sign, const std::string& PLU, const std::string& Qwan,
                               const std::string& AbsSum) {
    return run(__func__, {Sign, PLU, Qwan, AbsSum}, {});
}
int THarvin_BGR_KL::CMD_58_3_2(const std::string& Sign, const std::string& PLU, const std::string& Qwan) {
    return run(__func__, {Sign, PLU, Qwan}, {});
}

}  // namespace korvel::harvin
