// IPelmora's member table against its contract: every member at its position with its DISPID,
// its parameters in order with their names, types and directions, and its result type; the
// events interface; dispatch by name and DISPID.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pelmora/server/class_factory.h"
#include "pelmora/server/pelmora_library.h"

namespace korvel::pelmora {
namespace {

// The result type of a member, which expected_params turns into the type code of the last
// parameter: VT_I4, VT_BOOL or VT_BSTR. Only CUSTOM_CMD and GET_BIT_STATE return Boolean, and only
// GetLastErrorMessage returns Text.
enum class Returns { Long, Boolean, Text };

// One expected member, written out by hand instead of being taken from the library or the driver
// table. The library builds its command members from driver rows, so a parameter renamed or
// reordered there shows up as a difference from this record.
struct Contract {
    // Counts from 1. Each number may appear once only: the row count is compared with the
    // interface's member count, so a repeated position would leave another one unchecked without
    // failing the size check.
    int position;
    // Cannot be computed from the position. The difference is 200 for positions 1 to 77, 202 for
    // 78 to 123 and 203 for 124 to 152; position 153 has 326, and from 154 on the difference is
    // 202 again.
    com::DISPID dispid;
    const char* name;
    // Names stand in declaration order, and an empty string means that the member takes no inputs.
    const char* inputs;   // blank-separated; ":int", ":long", ":bool" mark other types than BSTR
    // These follow all the inputs in the parameter list. What counts is the declared direction,
    // not the use: CUSTOM_CMD has INPUT_STR here, although it is the text to be sent, because it
    // is passed by reference.
    const char* outputs;  // [in, out] BSTR
    Returns returns;
};

// Clients of a dual interface call through method-table slots and may hold DISPIDs they read when
// they were built. Moving a row or renumbering it would therefore make such a client call a
// different member, even if every name stayed the same. That is why the order is not sorted by
// command number or DISPID: CMD_62_0_1 follows CMD_63_0_0, and CMD_49_0_9 with DISPID 326 comes
// after CMD_41_0_1 with 355.
constexpr Contract kContract[] = {
    {1, 201, "INIT_MY_FP", "TRGT_PORT:int TRGT_BAUDRATE:int SET_DTR_TO:bool SET_RTS_TO:bool MODEL_INDX:int", "", Returns::Long},
    {2, 202, "CONNECT_TO_PRINTER", "", "", Returns::Long},
    {3, 203, "CLOSE_CONNECTION", "", "", Returns::Long},
    {4, 204, "CMD_33_0_0", "", "", Returns::Long},
    {5, 205, "CMD_35_0_0", "TRGT_TEXT", "", Returns::Long},
    {6, 206, "CMD_36_0_0", "", "IPAddr SubnetMask TCPPort DefGateway MACAddr", Returns::Long},
    {7, 207, "CMD_36_0_1", "IPAddr SubnetMask TCPPort DefGateway MACAddr", "", Returns::Long},
    {8, 208, "CMD_38_0_0", "", "RecCnt GlobRecCnt", Returns::Long},
    {9, 209, "CMD_39_0_0", "", "RecCnt GlobRecCnt", Returns::Long},
    {10, 210, "CMD_41_0_0", "Switches", "", Returns::Long},
    {11, 211, "CMD_42_0_0", "TRGT_TEXT", "", Returns::Long},
    {12, 212, "CMD_43_0_0", "ITEM_INDEX DATA_VALUE", "", Returns::Long},
    {13, 213, "CMD_43_0_1", "FP_INPUT", "FP_ANSWER", Returns::Long},
    {14, 214, "CMD_44_0_0", "TRGT_LINES", "", Returns::Long},
    {15, 215, "CMD_45_0_0", "", "", Returns::Long},
    {16, 216, "CMD_47_0_0", "TRGT_TEXT", "", Returns::Long},
    {17, 217, "CMD_48_0_0", "OpCode OpPwd TillNmb", "RecCnt GlobRecCnt", Returns::Long},
    {18, 218, "CMD_48_0_1", "OpCode OpPwd TillNmb BuyerLine1 BuyerLine2 BuyerLine3 TIN VRN", "RecCnt GlobRecCnt", Returns::Long},
    {19, 219, "CMD_49_0_0", "TaxCd Price", "", Returns::Long},
    {20, 220, "CMD_49_0_1", "L1 L2 TaxCd Price Quan UN Perc", "", Returns::Long},
    {21, 221, "CMD_49_0_2", "L1 L2 TaxCd Price Quan UN AbsSum", "", Returns::Long},
    {22, 222, "CMD_49_0_3", "L1 TaxCd Price Quan UN AbsSum", "", Returns::Long},
    {23, 223, "CMD_49_0_4", "TaxCd Price Quan UN AbsSum", "", Returns::Long},
    {24, 224, "CMD_49_0_5", "L2 TaxCd Price Quan UN AbsSum", "", Returns::Long},
    {25, 225, "CMD_49_0_6", "L1 TaxCd Price Quan UN Perc", "", Returns::Long},
    {26, 226, "CMD_49_0_7", "L2 TaxCd Price Quan UN Perc", "", Returns::Long},
    {27, 227, "CMD_49_0_8", "TaxCd Price Quan UN Perc", "", Returns::Long},
    {28, 228, "CMD_50_0_0", "StartDate EndDate", "F_RESULT AA BB CC DD DDMMYY", Returns::Long},
    {29, 229, "CMD_51_0_0", "ToPrint ToDisplay", "SubTotal TaxA TaxB TaxC TaxD TaxE TaxF", Returns::Long},
    {30, 230, "CMD_51_0_1", "ToPrint ToDisplay Perc", "SubTotal TaxA TaxB TaxC TaxD TaxE TaxF", Returns::Long},
    {31, 231, "CMD_51_0_2", "ToPrint ToDisplay AbsSum", "SubTotal TaxA TaxB TaxC TaxD TaxE TaxF", Returns::Long},
    {32, 232, "CMD_52_0_0", "TaxCd Price", "", Returns::Long},
    {33, 233, "CMD_52_0_1", "Line TaxCd Price Quan UN Perc", "", Returns::Long},
    {34, 234, "CMD_52_0_2", "Line TaxCd Price Quan UN AbsSum", "", Returns::Long},
    {35, 235, "CMD_53_0_0", "PaidMode Amount_In", "PaidCode Amount_Out", Returns::Long},
    {36, 236, "CMD_53_0_1", "", "PaidCode Amount_Out", Returns::Long},
    {37, 237, "CMD_53_0_2", "PaidMode", "PaidCode Amount_Out", Returns::Long},
    {38, 238, "CMD_53_0_3", "Amount_In", "PaidCode Amount_Out", Returns::Long},
    {39, 239, "CMD_54_0_0", "Input_Text", "", Returns::Long},
    {40, 240, "CMD_56_0_0", "", "RecCnt GlobRecCnt", Returns::Long},
    {41, 241, "CMD_58_0_0", "PLU Quan UN Perc", "", Returns::Long},
    {42, 242, "CMD_58_0_1", "PLU Quan UN AbsSum", "", Returns::Long},
    {43, 243, "CMD_58_0_2", "PLU Quan UN", "", Returns::Long},
    {44, 244, "CMD_58_0_3", "PLU Quan", "", Returns::Long},
    {45, 245, "CMD_58_0_4", "PLU", "", Returns::Long},
    {46, 246, "CMD_60_0_0", "", "", Returns::Long},
    {47, 247, "CMD_61_0_0", "TRGT_DATE TRGT_TIME", "", Returns::Long},
    {48, 248, "CMD_62_0_0", "", "FP_ANSWER", Returns::Long},
    {49, 249, "CMD_63_0_0", "", "", Returns::Long},
    {50, 250, "CMD_62_0_1", "", "DD MM YY HH MINUTES SS", Returns::Long},
    {51, 251, "CMD_64_0_0", "Option", "Closure TotA TotB TotC TotD TotE TotF ClosureDate", Returns::Long},
    {52, 252, "CMD_65_0_0", "Option", "TotA TotB TotC TotD TotE TotF", Returns::Long},
    {53, 253, "CMD_68_0_0", "", "Logical", Returns::Long},
    {54, 254, "CMD_69_0_0", "Option N A", "Closure TotA TotB TotC TotD TotE TotF", Returns::Long},
    {55, 255, "CMD_70_0_0", "InputSum", "ExitCode CashSum ServIn ServOut", Returns::Long},
    {56, 256, "CMD_71_0_0", "", "", Returns::Long},
    {57, 257, "CMD_73_0_0", "Ext StartRec EndRec", "", Returns::Long},
    {58, 258, "CMD_74_0_0", "Option", "S0 S1 S2 S3 S4 S5", Returns::Long},
    {59, 259, "CMD_74_0_1", "", "S0 S1 S2 S3 S4 S5", Returns::Long},
    {60, 260, "CMD_76_0_0", "Option", "FT_Opened Sales_Num Amount Tender", Returns::Long},
    {61, 261, "CMD_79_0_0", "Ext StartDate EndDate", "", Returns::Long},
    {62, 262, "CMD_80_0_0", "SoundData", "", Returns::Long},
    {63, 263, "CMD_83_0_0", "INPUT_Multiplier INPUT_Decimals EnabledSwitches INPUT_TaxA INPUT_TaxB INPUT_TaxC INPUT_TaxD INPUT_TaxE INPUT_TaxF", "OUTPUT_Multiplier OUTPUT_Decimals OUTPUT_EnabledSwitches OUTPUT_TaxA OUTPUT_TaxB OUTPUT_TaxC OUTPUT_TaxD OUTPUT_TaxE OUTPUT_TaxF", Returns::Long},
    {64, 264, "CMD_83_0_1", "", "OUTPUT_Multiplier OUTPUT_Decimals OUTPUT_EnabledSwitches OUTPUT_TaxA OUTPUT_TaxB OUTPUT_TaxC OUTPUT_TaxD OUTPUT_TaxE OUTPUT_TaxF", Returns::Long},
    {65, 265, "CMD_84_0_0", "BC_Type Data", "", Returns::Long},
    {66, 266, "CMD_84_0_1", "BC_Type Data", "", Returns::Long},
    {67, 267, "CMD_90_0_0", "", "PrinterName FwRev_FwDate Chk ConfigSwitches Serial", Returns::Long},
    {68, 268, "CMD_85_0_0", "Option INPUT_NAME", "FP_RESULT", Returns::Long},
    {69, 269, "CMD_85_0_1", "Option", "OUTPUT_NAME", Returns::Long},
    {70, 270, "CMD_86_0_0", "", "LFMR_DT", Returns::Long},
    {71, 271, "CMD_86_0_1", "", "DD MM YYYY HH MMM SS", Returns::Long},
    {72, 272, "CMD_92_0_0", "LineType", "", Returns::Long},
    {73, 273, "CMD_93_0_0", "", "DiscountsCnt DiscountsSum MarkupsCnt MarkupsSum", Returns::Long},
    {74, 274, "CMD_94_0_0", "Ext StartDate EndDate", "", Returns::Long},
    {75, 275, "CMD_95_0_0", "Ext StartNumber EndNumber", "", Returns::Long},
    {76, 276, "CMD_97_0_0", "", "TaxA TaxB TaxC TaxD TaxE TaxF", Returns::Long},
    {77, 277, "CMD_99_0_0", "", "TIN VRN", Returns::Long},
    {78, 280, "CMD_100_0_0", "Input_Text", "", Returns::Long},
    {79, 281, "CMD_101_0_0", "OpCode OldPwd NewPwd", "", Returns::Long},
    {80, 282, "CMD_102_0_0", "OpCode Pwd OpName", "", Returns::Long},
    {81, 283, "CMD_103_0_0", "", "CanVd TaxA TaxB TaxC TaxD TaxE TaxF", Returns::Long},
    {82, 284, "CMD_105_0_0", "", "", Returns::Long},
    {83, 285, "CMD_106_0_0", "mSec", "", Returns::Long},
    {84, 286, "CMD_107_0_0", "", "ErrorCode Total Progr Len", Returns::Long},
    {85, 287, "CMD_107_1_0", "TaxGr PLU Group SPrice Replace Quantity ItemName", "ErrorCode FreeItemsNumber", Returns::Long},
    {86, 288, "CMD_107_2_0", "PLU Quantity", "ErrorCode", Returns::Long},
    {87, 289, "CMD_107_3_0", "PLU SPrice", "ErrorCode", Returns::Long},
    {88, 290, "CMD_107_4_0", "", "ErrorCode", Returns::Long},
    {89, 291, "CMD_107_4_1", "PLU", "ErrorCode", Returns::Long},
    {90, 292, "CMD_107_4_2", "PLU1 PLU2", "ErrorCode", Returns::Long},
    {91, 293, "CMD_107_5_0", "PLU", "ErrorCode ANSWER_PLU TaxGr Group SPrice Total Sold Available ItemName", Returns::Long},
    {92, 294, "CMD_107_6_0", "PLU", "ErrorCode ANSWER_PLU TaxGr Group SPrice Total Sold Available ItemName", Returns::Long},
    {93, 295, "CMD_107_7_0", "PLU", "ErrorCode ANSWER_PLU TaxGr Group SPrice Total Sold Available ItemName", Returns::Long},
    {94, 296, "CMD_107_8_0", "", "ErrorCode ANSWER_PLU TaxGr Group SPrice Total Sold Available ItemName", Returns::Long},
    {95, 297, "CMD_107_9_0", "PLU", "ErrorCode ANSWER_PLU TaxGr Group SPrice Total Sold Available ItemName", Returns::Long},
    {96, 298, "CMD_107_10_0", "PLU", "ErrorCode ANSWER_PLU TaxGr Group SPrice Total Sold Available ItemName", Returns::Long},
    {97, 299, "CMD_107_11_0", "", "ErrorCode ANSWER_PLU TaxGr Group SPrice Total Sold Available ItemName", Returns::Long},
    {98, 300, "CMD_107_12_0", "PLU", "ErrorCode ANSWER_PLU", Returns::Long},
    {99, 301, "CMD_107_12_1", "PLU", "ErrorCode ANSWER_PLU", Returns::Long},
    {100, 302, "CMD_109_0", "Count", "", Returns::Long},
    {101, 303, "CMD_110_0", "", "Cash Credit Debit Cheque Pay_I Pay_J Pay_K Pay_L Closure Receipt", Returns::Long},
    {102, 304, "CMD_111_0", "Option START_PLU END_PLU", "ErrorCode", Returns::Long},
    {103, 305, "CMD_111_1", "Option Group", "ErrorCode", Returns::Long},
    {104, 306, "CMD_112_0", "OperatorNumber", "ReceiptsNumber RegisteredSalesNumber TotalAccumulatedSum DiscountsNumber TotalDiscountsNumber MarkUpNumber TotalMarkUpNumber VoidNumber VoidsTotal OperatorName OperatorPassword", Returns::Long},
    {105, 307, "CMD_113_0", "", "Fiscal NonFiscal Document", Returns::Long},
    {106, 308, "CMD_114_0", "Closure1", "ErrorCode DecRec DecimalsCount VATEnabled PercA PercB PercC PercD PercE PercF DT", Returns::Long},
    {107, 309, "CMD_114_1", "Closure1", "ErrorCode Clos Fisc TotA TotB TotC TotD TotE TotF", Returns::Long},
    {108, 310, "CMD_114_2", "Closure1 Closure2", "ErrorCode Clos Fisc TotA TotB TotC TotD TotE TotF", Returns::Long},
    {109, 311, "CMD_114_3", "Closure1", "ErrorCode Clos Fisc NetA NetB NetC NetD NetE NetF", Returns::Long},
    {110, 312, "CMD_114_4", "Closure1 Closure2", "ErrorCode Clos Fisc NetA NetB NetC NetD NetE NetF", Returns::Long},
    {111, 313, "CMD_114_5", "Closure1", "ErrorCode Clos Fisc TaxA TaxB TaxC TaxD TaxE TaxF", Returns::Long},
    {112, 314, "CMD_114_6", "Closure1 Closure2", "ErrorCode Clos Fisc TaxA TaxB TaxC TaxD TaxE TaxF", Returns::Long},
    {113, 315, "CMD_114_7", "Closure1", "ErrorCode Clos DecRec ResetRec HeaderRec TechIntervRec FMDisc PRNDisc", Returns::Long},
    {114, 316, "CMD_114_8", "Closure1", "ErrorCode DecimalsCount VATEnabled PercA PercB PercC PercD PercE PercF DT", Returns::Long},
    {115, 317, "CMD_114_9", "Closure1", "ErrorCode DT", Returns::Long},
    {116, 318, "CMD_114_10", "Closure1 Closure2", "ErrorCode DT HeaderLine", Returns::Long},
    {117, 319, "CMD_114_11", "Closure1", "ErrorCode DT", Returns::Long},
    {118, 320, "CMD_115_0", "RowNum RowData", "", Returns::Long},
    {119, 321, "CMD_115_1", "RowNum", "RowData", Returns::Long},
    {120, 322, "CMD_116_0", "TRGT_ADDR BlockLength", "AnswerData", Returns::Long},
    {121, 323, "CMD_117_0", "", "", Returns::Long},
    {122, 324, "CMD_118_0", "", "Seconds", Returns::Long},
    {123, 325, "CMD_121_0", "TRGT_ADDR BlockLength", "AnswerData", Returns::Long},
    {124, 327, "CMD_120_0", "", "JNum LastZNumber FirstZNumber LWLN FreeLines TotLines", Returns::Long},
    {125, 328, "CMD_120_1", "", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {126, 329, "CMD_120_2", "TRGT_YEAR", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {127, 330, "CMD_120_3", "ZReceipt1 ZReceipt2", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {128, 331, "CMD_120_4", "ZReceiptNumber1 RReceiptNumber2 ZReceiptNumber3 RReceiptNumber4", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {129, 332, "CMD_120_5", "TRGT_YEAR", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {130, 333, "CMD_120_6", "ZReceipt1 ZReceipt2", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {131, 334, "CMD_120_7", "ZReceiptNumber1 RReceiptNumber2 ZReceiptNumber3 RReceiptNumber4", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {132, 335, "CMD_120_8", "TRGT_YEAR", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {133, 336, "CMD_120_9", "ZReceipt1 ZReceipt2", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {134, 337, "CMD_120_10", "ZReceiptNumber1 RReceiptNumber2 ZReceiptNumber3 RReceiptNumber4", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {135, 338, "CMD_120_11", "", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {136, 339, "CMD_120_12", "ZReceipt1 ZReceipt2", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {137, 340, "CMD_120_13", "ZReceiptNumber1 RReceiptNumber2 ZReceiptNumber3 RReceiptNumber4", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {138, 341, "CMD_120_14", "ZReceipt1 ZReceipt2", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {139, 342, "CMD_120_15", "ZReceiptNumber1 RReceiptNumber2 ZReceiptNumber3 RReceiptNumber4", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {140, 343, "CMD_120_16", "ZReceipt1 ZReceipt2", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {141, 344, "CMD_120_17", "ZReceiptNumber1 RReceiptNumber2 ZReceiptNumber3 RReceiptNumber4", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {142, 345, "CMD_120_18", "", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {143, 346, "CMD_120_19", "ZReceipt1 ZReceipt2", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {144, 347, "CMD_120_20", "ZReceiptNumber1 RReceiptNumber2 ZReceiptNumber3 RReceiptNumber4", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {145, 348, "CMD_120_21", "ZReceipt1 ZReceipt2", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {146, 349, "CMD_120_22", "ZReceiptNumber1 RReceiptNumber2 ZReceiptNumber3 RReceiptNumber4", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {147, 350, "CMD_120_23", "ZReceipt1 ZReceipt2", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {148, 351, "CMD_120_24", "ZReceiptNumber1 RReceiptNumber2 ZReceiptNumber3 RReceiptNumber4", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {149, 352, "CMD_120_25", "", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {150, 353, "CMD_120_26", "", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {151, 354, "CMD_120_27", "", "FP_ANSWER ANSWER_TEXT", Returns::Long},
    {152, 355, "CMD_41_0_1", "", "", Returns::Long},
    {153, 326, "CMD_49_0_9", "L1 L2 TaxCd Price Quan UN", "", Returns::Long},
    {154, 356, "CMD_49_0_10", "L1 L2 TaxCd Price Quan UN", "", Returns::Long},
    {155, 357, "CUSTOM_CMD", "CMD:int", "INPUT_STR OUTPUT_STR", Returns::Boolean},
    {156, 358, "GET_BIT_STATE", "BYTE_INDEX:long BIT_INDEX:long", "", Returns::Boolean},
    {157, 359, "INIT_MY_FP2", "IP_ADDRESS PORT_NUMBER", "", Returns::Long},
    {158, 360, "CMD_49_0_11", "L1 TaxCd Price Quan UN", "", Returns::Long},
    {159, 361, "GetLastErrorCode", "", "", Returns::Long},
    {160, 362, "GetLastErrorMessage", "", "", Returns::Text},
    {161, 363, "CMD_111_2", "Option", "ErrorCode", Returns::Long},
};

// Expands a row into the full parameter list: inputs, then outputs, then the result. CUSTOM_CMD
// gives four entries: CMD as VT_INT In, INPUT_STR and OUTPUT_STR as VT_BSTR InOut, and Result as
// VT_BOOL Retval. CMD_33_0_0, with both lists empty, gives Result alone.
std::vector<com::ParamInfo> expected_params(const Contract& c) {
    std::vector<com::ParamInfo> params;
    std::istringstream inputs{std::string(c.inputs)};
    // Extraction skips blanks and fails at the end of the text, so an empty list never enters the
    // body.
    for (std::string word; inputs >> word;) {
        com::VARTYPE type = com::VT_BSTR;
        // VT_INT and VT_I4 are separate type codes, so ":int" and ":long" cannot stand in for each
        // other: TRGT_PORT must be VT_INT, while BYTE_INDEX must be VT_I4. A word that matches no
        // suffix keeps VT_BSTR.
        for (auto [suffix, vt] : {std::pair{":int", com::VT_INT}, {":long", com::VT_I4}, {":bool", com::VT_BOOL}}) {
            if (word.ends_with(suffix)) {
                type = vt;
                // The marker must not stay in the name, which is compared too. "TRGT_PORT:int" has
                // 13 characters and loses 4, which leaves "TRGT_PORT".
                word.resize(word.size() - std::string_view(suffix).size());
            }
        }
        params.push_back({word, type, com::ParamDir::In});
    }
    std::istringstream outputs{std::string(c.outputs)};
    // No type markers are looked for here; a ":int" in an output list would become part of the
    // expected name.
    for (std::string word; outputs >> word;) params.push_back({word, com::VT_BSTR, com::ParamDir::InOut});
    const com::VARTYPE result = c.returns == Returns::Long ? com::VT_I4
                                : c.returns == Returns::Boolean ? com::VT_BOOL
                                                                : com::VT_BSTR;
    // Added for each member, so the expected count is inputs plus outputs plus one: CMD_38_0_0 has
    // no inputs and two outputs, which makes three.
    params.push_back({"Result", result, com::ParamDir::Retval});
    return params;
}

// Walks the contract and looks up each member by position, so a swapped pair fails on both rows.
// EXPECT failures are collected and the walk goes on, but a failed ASSERT ends the test, and the
// rows after it are then not checked.
TEST(IPelmora, EveryMemberSitsAtItsPositionWithItsDispidAndParameters) {
    const com::InterfaceInfo& iface = IPelmora_info();
    // The loop visits only the positions in the contract, so an extra member at the end of the
    // interface would go unnoticed without this comparison. Both sides must be 161.
    ASSERT_EQ(iface.members().size(), std::size(kContract));
    for (const Contract& c : kContract) {
        // Positions are 1-based here as in the contract, so the row's number is passed on
        // unchanged.
        const com::MemberInfo* m = iface.by_position(c.position);
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->name, c.name) << "position " << c.position;
        EXPECT_EQ(m->dispid, c.dispid) << c.name;
        const auto expected = expected_params(c);
        // Must be fatal: the loop below runs to the expected size and indexes the member's own
        // list with the same number, which would read past its end if that list were shorter.
        ASSERT_EQ(m->params.size(), expected.size()) << c.name;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(m->params[i].name, expected[i].name) << c.name << " parameter " << i;
            EXPECT_EQ(m->params[i].type, expected[i].type) << c.name << "." << expected[i].name;
            // The direction decides how a client passes the argument. An InOut parameter needs a
            // reference to the caller's string, as the object tests give it with VARIANT::by_ref,
            // while an In parameter takes a value.
            EXPECT_EQ(m->params[i].dir, expected[i].dir) << c.name << "." << expected[i].name;
        }
    }
}

// Checks the three lookup keys against each other, with members chosen where a mix-up of name,
// position and DISPID would show.
TEST(IPelmora, IsFoundByNameInAnyCaseAndByDispid) {
    const com::InterfaceInfo& iface = IPelmora_info();
    // The null checks are fatal because the line after each of them dereferences the result.
    ASSERT_NE(iface.by_name("CMD_100_0_0"), nullptr);
    EXPECT_EQ(iface.by_name("CMD_100_0_0")->dispid, 280);
    // Lower case on purpose: automation names are matched without regard to case, so this must
    // find the member declared as CMD_99_0_0.
    ASSERT_NE(iface.by_name("cmd_99_0_0"), nullptr);
    EXPECT_EQ(iface.by_name("cmd_99_0_0")->dispid, 277);
    // Position 157 and DISPID 359 are far apart, so a lookup that took one number for the other
    // could not return this member.
    ASSERT_NE(iface.by_position(157), nullptr);
    EXPECT_EQ(iface.by_position(157)->name, "INIT_MY_FP2");
    EXPECT_EQ(iface.by_position(157)->dispid, 359);
    // DISPID 326 fits numerically between positions 123 (325) and 124 (327) but belongs to
    // position 153. A search by DISPID therefore cannot rely on the members being sorted by it.
    ASSERT_NE(iface.by_position(153), nullptr);
    EXPECT_EQ(iface.by_position(153)->dispid, 326);
    // 278 and 279 are the gap between CMD_99_0_0 at 277 and CMD_100_0_0 at 280, while 200 and 364
    // lie just outside the used range of 201 to 363. An unused number must give null, not the
    // nearest member.
    EXPECT_EQ(iface.by_dispid(278), nullptr);
    EXPECT_EQ(iface.by_dispid(279), nullptr);
    EXPECT_EQ(iface.by_dispid(200), nullptr);
    EXPECT_EQ(iface.by_dispid(364), nullptr);
    // The driver's longer name must not become callable by clients; the mapping runs only from the
    // member to the driver method.
    EXPECT_EQ(iface.by_name("CMD_121_0_0"), nullptr) << "the member is CMD_121_0";
    EXPECT_TRUE(iface.dual());
    EXPECT_EQ(iface.help(), "Dispatch interface for Pelmora Object");
}

// Covers the one renamed member and an ordinary one. CMD_114_2 also has just two numbers after the
// prefix, yet comes back unchanged, so adding "_0" is not a general rule for short names.
TEST(IPelmora, CommandMembersCallTheDriverMethodsOfTheirName) {
    EXPECT_EQ(driver_method_of("CMD_121_0"), "CMD_121_0_0");
    EXPECT_EQ(driver_method_of("CMD_114_2"), "CMD_114_2");
    size_t commands = 0;
    // Counts the rows that need a driver method. With the 161 members of the contract, 151 leaves
    // ten built-in ones. Only eight contract names lack the CMD_ prefix, so two CMD_ members are
    // built in as well, and the prefix alone does not tell the two kinds apart.
    for (const MemberRow& row : ipelmora_rows()) commands += is_builtin_member(row.name) ? 0 : 1;
    EXPECT_EQ(commands, 151u);
}

// With no methods in the table, the first command member has no driver row to take its parameters
// from. The build must then throw instead of leaving the member out, since a missing entry would
// shift the position of everything after it.
TEST(IPelmora, ARowWithoutADriverMethodIsRefused) {
    const engine::CommandTable empty({});
    EXPECT_THROW(build_ipelmora_members(empty), std::logic_error);
}

// Pins the identities by which clients and the registration find the server, and the links between
// the coclass and its two interfaces.
TEST(PelmoraLibrary, DeclaresTheEventsInterfaceAndTheCoclass) {
    const com::InterfaceInfo& events = IPelmoraEvents_info();
    // An interface identifier is a fixed promise to existing clients: a sink asks for the events
    // by this value, so a new one would cut off those already built.
    EXPECT_EQ(events.iid(), com::make_guid("{807FAF3B-D037-4F52-8E3E-281A61433BD6}"));
    // Not dual, so events reach a sink through Invoke by DISPID and not through method-table slots
    // of its own.
    EXPECT_FALSE(events.dual());
    // Fatal, because the next line takes the first element.
    ASSERT_EQ(events.members().size(), 1u);
    const com::MemberInfo& on_error = events.members()[0];
    EXPECT_EQ(on_error.name, "ON_ERROR");
    // The same number as INIT_MY_FP in IPelmora. That is no conflict, as a DISPID has meaning only
    // within its own interface.
    EXPECT_EQ(on_error.dispid, 201);
    // Fatal for the same reason: both parameters are indexed below. Their order is the code first
    // and then the text, which is also the order of the pairs that the object tests compare.
    ASSERT_EQ(on_error.params.size(), 2u);
    EXPECT_EQ(on_error.params[0].name, "LastErrorCode");
    EXPECT_EQ(on_error.params[0].type, com::VT_I4);
    EXPECT_EQ(on_error.params[1].name, "LastErrorMessage");
    EXPECT_EQ(on_error.params[1].type, com::VT_BSTR);

    const com::TypeLibrary& library = pelmora_library();
    EXPECT_EQ(library.name, "Pelmora");
    EXPECT_EQ(library.libid, com::make_guid("{01EAABC4-69D7-4670-A468-6B1FA8C0ADB5}"));
    EXPECT_EQ(library.help, "Pelmora Library");
    EXPECT_EQ(library.lcid, 1033u);
    const com::ClassInfo& cls = pelmora_class_info();
    // Clients create the object by this name, and the object tests expect the same text as the
    // source of a failed call's error information.
    EXPECT_EQ(cls.prog_id, "Pelmora.Pelmora");
    EXPECT_EQ(cls.clsid(), com::make_guid("{19114B12-FBF4-42A4-A0A2-8318880416E5}"));
    // Compares addresses, not contents. The coclass must point at the very objects that
    // IPelmora_info and IPelmoraEvents_info return, so an equal copy would fail here.
    EXPECT_EQ(cls.coclass->default_interface, &IPelmora_info());
    EXPECT_EQ(cls.coclass->source_interface, &events);
    // In COM this model binds an object to the single-threaded apartment that created it, so calls
    // from other threads are marshalled there instead of running at the same time.
    EXPECT_EQ(cls.threading_model, "Apartment");
}

}  // namespace
}  // namespace korvel::pelmora
