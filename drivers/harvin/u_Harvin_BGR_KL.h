#pragma once
// The driver of the Harvin fiscal printer: the template-family driver with the Harvin profile and
// command table. Every command method is one row of the table (harvin_*.cpp); the methods below
// run their rows.
#include <string>

#include "drivers/engine/template_driver.h"

namespace korvel::harvin {

class THarvin_BGR_KL : public engine::TemplateDriver {
public:
    THarvin_BGR_KL(int port, int baudrate);

    // Display, registration data, LAN settings, non-fiscal receipt, header and footer, paper.
    int CMD_33_0_0();
    int CMD_34_0_0(const std::string& ToPrint, std::string& ShortEndDate, std::string& Left, std::string& RegDtTm,
                   std::string& EIK, std::string& EndDate);
    int CMD_35_0_0(const std::string& TheText);
    int CMD_36_0_0(std::string& IPAddr, std::string& SubnetMask, std::string& TCPPort, std::string& DefGateway,
                   std::string& MACAddr);
    int CMD_36_0_1(const std::string& IPAddr, const std::string& SubnetMask, const std::string& TCPPort,
                   const std::string& DefGateway, const std::string& MACAddr);
    int CMD_36_0_2(const std::string& IPAddr, const std::string& SubnetMask, const std::string& TCPPort,
                   const std::string& DefGateway);
    int CMD_38_0_0(std::string& Allreceipt, std::string& ErrCode);
    int CMD_39_0_0(std::string& AllReceipt);
    int CMD_41_0_0(const std::string& Switches);
    int CMD_42_0_0(const std::string& TheText);
    int CMD_43_0_0(const std::string& ITEM_INDEX, const std::string& DATA_VALUE);
    int CMD_43_0_1(const std::string& INP_STR, std::string& DATA_VALUE);
    int CMD_44_0_0(const std::string& TRGT_LINES);
    int CMD_45_0_0();
    int CMD_47_0_0(const std::string& TRGT_TEXT);

    // Fiscal receipt: open, payment, fiscal text, close, client data.
    int CMD_48_0_0(const std::string& OpCode, const std::string& OpPwd, const std::string& TillNmb,
                   std::string& Allreceipt, std::string& FiscReceipt);
    int CMD_48_0_1(const std::string& OpCode, const std::string& OpPwd, const std::string& TillNmb,
                   std::string& Allreceipt, std::string& FiscReceipt);
    int CMD_53_0_0(const std::string& Line1, const std::string& Line2, const std::string& PaidMode,
                   const std::string& Amount_In, std::string& PaidCode, std::string& Amount_Out);
    int CMD_53_0_1(const std::string& PaidMode, const std::string& Amount_In, std::string& PaidCode,
                   std::string& Amount_Out);
    int CMD_54_0_0(const std::string& Input_Text);
    int CMD_56_0_0(std::string& Allreceipt, std::string& FiscReceipt);
    int CMD_57_0_0(const std::string& Bulstat, const std::string& Seller, const std::string& Receiver,
                   const std::string& ClientName, const std::string& TaxNo, const std::string& Address1,
                   const std::string& Address2);
    int CMD_57_0_1(const std::string& Bulstat);

    // Sale registration (x: booking and tail, y: text lines; 12_y: with unit of measure).
    int CMD_49_0_0(const std::string& L1, const std::string& L2, const std::string& TaxCd, const std::string& Price,
                   const std::string& Qwan, const std::string& Perc);
    int CMD_49_0_1(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& Perc);
    int CMD_49_0_2(const std::string& L2, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& Perc);
    int CMD_49_0_3(const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& Perc);
    int CMD_49_1_0(const std::string& L1, const std::string& L2, const std::string& TaxCd, const std::string& Price,
                   const std::string& Qwan, const std::string& AbsSum);
    int CMD_49_1_1(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_49_1_2(const std::string& L2, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_49_1_3(const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_49_2_0(const std::string& L1, const std::string& L2, const std::string& TaxCd, const std::string& Price,
                   const std::string& Qwan);
    int CMD_49_2_1(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan);
    int CMD_49_2_2(const std::string& L2, const std::string& TaxCd, const std::string& Price, const std::string& Qwan);
    int CMD_49_2_3(const std::string& TaxCd, const std::string& Price, const std::string& Qwan);
    int CMD_49_3_0(const std::string& L1, const std::string& L2, const std::string& Dept, const std::string& Price,
                   const std::string& Qwan, const std::string& Perc);
    int CMD_49_3_1(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                   const std::string& Perc);
    int CMD_49_3_2(const std::string& L2, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                   const std::string& Perc);
    int CMD_49_3_3(const std::string& Dept, const std::string& Price, const std::string& Qwan, const std::string& Perc);
    int CMD_49_4_0(const std::string& L1, const std::string& L2, const std::string& Dept, const std::string& Price,
                   const std::string& Qwan, const std::string& AbsSum);
    int CMD_49_4_1(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_49_4_2(const std::string& L2, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_49_4_3(const std::string& Dept, const std::string& Price, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_49_5_0(const std::string& L1, const std::string& L2, const std::string& Dept, const std::string& Price,
                   const std::string& Qwan);
    int CMD_49_5_1(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan);
    int CMD_49_5_2(const std::string& L2, const std::string& Dept, const std::string& Price, const std::string& Qwan);
    int CMD_49_5_3(const std::string& Dept, const std::string& Price, const std::string& Qwan);
    int CMD_49_6_0(const std::string& L1, const std::string& L2, const std::string& TaxCd, const std::string& Price);
    int CMD_49_6_1(const std::string& L1, const std::string& TaxCd, const std::string& Price);
    int CMD_49_6_2(const std::string& L2, const std::string& TaxCd, const std::string& Price);
    int CMD_49_6_3(const std::string& TaxCd, const std::string& Price);
    int CMD_49_7_0(const std::string& L1, const std::string& L2, const std::string& TaxCd, const std::string& Price,
                   const std::string& Perc);
    int CMD_49_7_1(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Perc);
    int CMD_49_7_2(const std::string& L2, const std::string& TaxCd, const std::string& Price, const std::string& Perc);
    int CMD_49_7_3(const std::string& TaxCd, const std::string& Price, const std::string& Perc);
    int CMD_49_8_0(const std::string& L1, const std::string& L2, const std::string& TaxCd, const std::string& Price,
                   const std::string& AbsSum);
    int CMD_49_8_1(const std::string& L1, const std::string& TaxCd, const std::string& Price,
                   const std::string& AbsSum);
    int CMD_49_8_2(const std::string& L2, const std::string& TaxCd, const std::string& Price,
                   const std::string& AbsSum);
    int CMD_49_8_3(const std::string& TaxCd, const std::string& Price, const std::string& AbsSum);
    int CMD_49_9_0(const std::string& L1, const std::string& L2, const std::string& Dept, const std::string& Price);
    int CMD_49_9_1(const std::string& L1, const std::string& Dept, const std::string& Price);
    int CMD_49_9_2(const std::string& L2, const std::string& Dept, const std::string& Price);
    int CMD_49_9_3(const std::string& Dept, const std::string& Price);
    int CMD_49_10_0(const std::string& L1, const std::string& L2, const std::string& Dept, const std::string& Price,
                    const std::string& Perc);
    int CMD_49_10_1(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Perc);
    int CMD_49_10_2(const std::string& L2, const std::string& Dept, const std::string& Price, const std::string& Perc);
    int CMD_49_10_3(const std::string& Dept, const std::string& Price, const std::string& Perc);
    int CMD_49_11_0(const std::string& L1, const std::string& L2, const std::string& Dept, const std::string& Price,
                    const std::string& AbsSum);
    int CMD_49_11_1(const std::string& L1, const std::string& Dept, const std::string& Price,
                    const std::string& AbsSum);
    int CMD_49_11_2(const std::string& L2, const std::string& Dept, const std::string& Price,
                    const std::string& AbsSum);
    int CMD_49_11_3(const std::string& Dept, const std::string& Price, const std::string& AbsSum);
    int CMD_49_12_0(const std::string& L1, const std::string& L2, const std::string& TaxCd, const std::string& Price,
                    const std::string& Qwan, const std::string& UN, const std::string& Perc);
    int CMD_49_12_1(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                    const std::string& UN, const std::string& Perc);
    int CMD_49_12_2(const std::string& L2, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                    const std::string& UN, const std::string& Perc);
    int CMD_49_12_3(const std::string& L1, const std::string& L2, const std::string& TaxCd, const std::string& Price,
                    const std::string& Qwan, const std::string& UN, const std::string& AbsSum);
    int CMD_49_12_4(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                    const std::string& UN, const std::string& AbsSum);
    int CMD_49_12_5(const std::string& L2, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                    const std::string& UN, const std::string& AbsSum);
    int CMD_49_12_6(const std::string& L1, const std::string& L2, const std::string& TaxCd, const std::string& Price,
                    const std::string& Qwan, const std::string& UN);
    int CMD_49_12_7(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                    const std::string& UN);
    int CMD_49_12_8(const std::string& L2, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                    const std::string& UN);
    int CMD_49_12_9(const std::string& L1, const std::string& L2, const std::string& Dept, const std::string& Price,
                    const std::string& Qwan, const std::string& UN, const std::string& Perc);
    int CMD_49_12_10(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                     const std::string& UN, const std::string& Perc);
    int CMD_49_12_11(const std::string& L2, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                     const std::string& UN, const std::string& Perc);
    int CMD_49_12_12(const std::string& L1, const std::string& L2, const std::string& Dept, const std::string& Price,
                     const std::string& Qwan, const std::string& UN, const std::string& AbsSum);
    int CMD_49_12_13(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                     const std::string& UN, const std::string& AbsSum);
    int CMD_49_12_14(const std::string& L2, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                     const std::string& UN, const std::string& AbsSum);
    int CMD_49_12_15(const std::string& L1, const std::string& L2, const std::string& Dept, const std::string& Price,
                     const std::string& Qwan, const std::string& UN);
    int CMD_49_12_16(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                     const std::string& UN);
    int CMD_49_12_17(const std::string& L2, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                     const std::string& UN);
    int CMD_49_12_18(const std::string& TaxCd, const std::string& Price, const std::string& Qwan, const std::string& UN,
                     const std::string& AbsSum);
    int CMD_49_12_19(const std::string& TaxCd, const std::string& Price, const std::string& Qwan, const std::string& UN,
                     const std::string& Perc);
    int CMD_49_12_20(const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                     const std::string& UN);
    int CMD_49_12_21(const std::string& Dept, const std::string& Price, const std::string& Qwan, const std::string& UN,
                     const std::string& Perc);
    int CMD_49_12_22(const std::string& Dept, const std::string& Price, const std::string& Qwan, const std::string& UN,
                     const std::string& AbsSum);
    int CMD_49_12_23(const std::string& Dept, const std::string& Price, const std::string& Qwan, const std::string& UN);

    // Sums by tax group and subtotal.
    int CMD_50_0_0(const std::string& StartDate, const std::string& EndDate, std::string& F_RESULT, std::string& AA,
                   std::string& BB, std::string& CC, std::string& DD, std::string& EE, std::string& FF, std::string& GG,
                   std::string& HH, std::string& DDMMYY);
    int CMD_51_0_0(const std::string& ToPrint, const std::string& ToDisplay, std::string& SubTotal, std::string& TaxA,
                   std::string& TaxB, std::string& TaxC, std::string& TaxD, std::string& TaxE, std::string& TaxF,
                   std::string& TaxG, std::string& TaxH);
    int CMD_51_0_1(const std::string& ToPrint, const std::string& ToDisplay, const std::string& Perc,
                   std::string& SubTotal, std::string& TaxA, std::string& TaxB, std::string& TaxC, std::string& TaxD,
                   std::string& TaxE, std::string& TaxF, std::string& TaxG, std::string& TaxH);
    int CMD_51_0_2(const std::string& ToPrint, const std::string& ToDisplay, const std::string& AbsSum,
                   std::string& SubTotal, std::string& TaxA, std::string& TaxB, std::string& TaxC, std::string& TaxD,
                   std::string& TaxE, std::string& TaxF, std::string& TaxG, std::string& TaxH);

    // Sale shown on the display.
    int CMD_52_0_0(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& Perc);
    int CMD_52_0_1(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_52_0_2(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan);
    int CMD_52_1_0(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                   const std::string& Perc);
    int CMD_52_1_1(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_52_1_2(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan);
    int CMD_52_2_0(const std::string& L1, const std::string& TaxCd, const std::string& Price);
    int CMD_52_2_1(const std::string& L1, const std::string& Dept, const std::string& Price);
    int CMD_52_3_0(const std::string& TaxCd, const std::string& Price);
    int CMD_52_3_1(const std::string& Dept, const std::string& Price);
    int CMD_52_4_0(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& UN, const std::string& Perc);
    int CMD_52_4_1(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& Qwan,
                   const std::string& UN, const std::string& AbsSum);
    int CMD_52_4_2(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& UN,
                   const std::string& Qwan);
    int CMD_52_4_3(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                   const std::string& UN, const std::string& Perc);
    int CMD_52_4_4(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& Qwan,
                   const std::string& UN, const std::string& AbsSum);
    int CMD_52_4_5(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& UN,
                   const std::string& Qwan);
    int CMD_52_4_6(const std::string& L1, const std::string& TaxCd, const std::string& Price, const std::string& UN);
    int CMD_52_4_7(const std::string& L1, const std::string& Dept, const std::string& Price, const std::string& UN);
    int CMD_52_4_8(const std::string& TaxCd, const std::string& Price, const std::string& UN);
    int CMD_52_4_9(const std::string& Dept, const std::string& Price, const std::string& UN);

    // Sale of a programmed item.
    int CMD_58_0_0(const std::string& Sign, const std::string& PLU, const std::string& Dept, const std::string& Qwan,
                   const std::string& Perc);
    int CMD_58_0_1(const std::string& Sign, const std::string& PLU, const std::string& Dept, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_58_0_2(const std::string& Sign, const std::string& PLU, const std::string& Dept, const std::string& Qwan);
    int CMD_58_1_0(const std::string& Sign, const std::string& PLU, const std::string& Qwan, const std::string& Perc);
    int CMD_58_1_1(const std::string& Sign, const std::string& PLU, const std::string& Qwan, const std::string& AbsSum);
    int CMD_58_1_2(const std::string& Sign, const std::string& PLU, const std::string& Qwan);
    int CMD_58_2_0(const std::string& Sign, const std::string& PLU, const std::string& Dept, const std::string& Qwan,
                   const std::string& Perc);
    int CMD_58_2_1(const std::string& Sign, const std::string& PLU, const std::string& Dept, const std::string& Qwan,
                   const std::string& AbsSum);
    int CMD_58_2_2(const std::string& Sign, const std::string& PLU, const std::string& Dept, const std::string& Qwan);
    int CMD_58_3_0(const std::string& Sign, const std::string& PLU, const std::string& Qwan, const std::string& Perc);
    int CMD_58_3_1(const std::string& Sign, const std::string& PLU, const std::string& Qwan, const std::string& AbsSum);
    int CMD_58_3_2(const std::string& Sign, const std::string& PLU, const std::string& Qwan);

    // Settings, reports, items and journal (commands 60 to 124).
#include "drivers/harvin/THarvin_methods_60_124.inc"
};

// The Harvin profile and command table (shared by every driver object).
const engine::ModelProfile& harvin_profile();
const engine::CommandTable& harvin_table();

}  // namespace korvel::harvin
