/*
 * Holds the call tables for the two printer servers and for the private status interface, as data
 * that calls are driven from. Each table row is turned by the local member helper into a
 * com::MemberInfo, with blank-separated name lists split by params into typed parameters. The two
 * contract functions wrap a finished table with its class and interface ids in a function-local
 * static, built on the first call and shared by reference afterwards. Callers then find a row by
 * name through ServerContract::member. Position, DISPID and parameter order in a row must agree
 * with the server, since nothing here checks them against it.
 */
#include "marlune/adapters/server_contracts.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace korvel::marlune {

namespace {

using com::ParamDir;
using com::VARTYPE;

// A parameter list: blank-separated names, each with an optional type suffix (":i" Integer,
// ":int" the type library's int, ":b" Boolean; text otherwise).
std::vector<com::ParamInfo> params(std::string_view names, ParamDir dir) {
    // The list keeps the order of the names, which is the order of the call's arguments. An empty
    // or blank text gives an empty list, as for a member without inputs.
    std::vector<com::ParamInfo> list;
    std::istringstream words{std::string(names)};
    for (std::string word; words >> word;) {
        // Text is the default because the tables pass even amounts, dates and most counts as text;
        // only the suffixed names differ. "BYTE_INDEX:i" becomes BYTE_INDEX with VT_I4,
        // "SET_DTR_TO:b" becomes SET_DTR_TO with VT_BOOL.
        VARTYPE type = com::VT_BSTR;
        if (word.ends_with(":i")) type = com::VT_I4;
        if (word.ends_with(":b")) type = com::VT_BOOL;
        // The suffix must be cut off here, because outputs are later looked up by the bare
        // parameter name.
        if (type != com::VT_BSTR) word.resize(word.size() - 2);
        // A name ending in ":int" ends in "t", so the ":i" test above does not catch it and its
        // four characters are still in place. VT_INT stays a type of its own beside VT_I4, so the
        // two suffixes are not interchangeable.
        if (word.ends_with(":int")) {
            type = com::VT_INT;
            word.resize(word.size() - 4);
        }
        list.push_back({word, type, dir});
    }
    return list;
}

// Selects the return-value parameter that member() appends. Integer is the default, so a row names
// its return type only when it differs; Nothing appends no parameter at all.
enum class Returns { Integer, Boolean, Text, Nothing };

// Builds one row of a table. The parameters come out as inputs, then in-outs, then the return
// value, so a signature that mixes inputs and in-outs could not be written with this helper. For
// CMD_53_0_1 of Sorvik that gives PaidMode, Amount_In, PaidCode, Amount_Out and an Integer return
// value.
com::MemberInfo member(std::string_view name, int position, com::DISPID dispid, std::string_view in,
                       std::string_view in_out, Returns returns = Returns::Integer) {
    com::MemberInfo m;
    m.name = std::string(name);
    m.position = position;
    m.dispid = dispid;
    m.params = params(in, ParamDir::In);
    // These go after the inputs, and their order among themselves matters too:
    // MemberAnswer::output counts only the in-outs to find the text that belongs to a name.
    for (auto& p : params(in_out, ParamDir::InOut)) m.params.push_back(p);
    if (returns == Returns::Integer) m.params.push_back(com::retval(com::VT_I4));
    if (returns == Returns::Boolean) m.params.push_back(com::retval(com::VT_BOOL));
    if (returns == Returns::Text) m.params.push_back(com::retval(com::VT_BSTR));
    return m;
}

// The letters must stay in sequence, because a caller may name the first of a group and count on
// from it. Sorvik's rows use the list up to H, Pelmora's the one up to F.
constexpr std::string_view kTaxAToH = "TaxA TaxB TaxC TaxD TaxE TaxF TaxG TaxH";
constexpr std::string_view kTaxAToF = "TaxA TaxB TaxC TaxD TaxE TaxF";

// Joins two name lists with the blank that params() splits on. It returns a new string, so a
// caller that views the result must keep it alive for as long as the view is used.
std::string with(std::string_view first, std::string_view rest) { return std::string(first) + " " + std::string(rest); }

// Sorvik's rows in ascending position. In each of them the DISPID is the position plus 200, as in
// 7 and 207, but both are written out because Pelmora's table does not keep one distance
// throughout. Names within a group can change: CMD_64_0_0 and CMD_65_0_0 go from TotF to TaxG, so
// "TotG" is not found there, while "TotA" with offset 6 reaches TaxG.
std::vector<com::MemberInfo> sorvik_members() {
    // A named local, since several rows below view it while they are being built.
    const std::string subtotal_outputs = with("SubTotal", kTaxAToH);
    return {
        member("CMD_38_0_0", 7, 207, "", "AllReceipt ErrCode"),
        member("CMD_39_0_0", 8, 208, "", "AllReceipt"),
        member("CMD_42_0_0", 10, 210, "TheText", ""),
        member("CMD_43_0_0", 11, 211, "ITEM_INDEX DATA_VALUE", ""),
        member("CMD_48_0_0", 16, 216, "OpCode OpPwd TillNmb", "AllReceipt FiscReceipt"),
        member("CMD_48_0_1", 17, 217, "OpCode OpPwd TillNmb", "AllReceipt FiscReceipt"),
        member("CMD_51_0_0", 37, 237, "ToPrint ToDisplay", subtotal_outputs),
        member("CMD_51_0_1", 38, 238, "ToPrint ToDisplay Perc", subtotal_outputs),
        member("CMD_51_0_2", 39, 239, "ToPrint ToDisplay AbsSum", subtotal_outputs),
        member("CMD_53_0_1", 47, 247, "PaidMode Amount_In", "PaidCode Amount_Out"),
        member("CMD_54_0_0", 48, 248, "Input_Text", ""),
        member("CMD_56_0_0", 49, 249, "", "AllReceipt FiscReceipt"),
        member("CMD_57_0_1", 51, 251, "Bulstat", ""),
        member("CMD_60_0_0", 64, 264, "", ""),
        member("CMD_61_0_0", 65, 265, "TRGT_DATE TRGT_TIME", ""),
        member("CMD_62_0_0", 66, 266, "", "FP_ANSWER"),
        member("CMD_64_0_0", 69, 269, "", "ErrCode LastFiscNum TotA TotB TotC TotD TotE TotF TaxG TaxH ClosureDate"),
        member("CMD_65_0_0", 70, 270, "Option", "TotA TotB TotC TotD TotE TotF TaxG TaxH"),
        member("CMD_68_0_0", 73, 273, "", "Logical"),
        member("CMD_69_0_0", 74, 274, "Option N", "Closure FM_Total TotA TotB TotC TotD TotE TotF TotG TotH"),
        member("CMD_70_0_0", 75, 275, "Amount", "ExitCode CashSum ServIn ServOut"),
        member("CMD_73_0_0", 77, 277, "StartRec EndRec", ""),
        member("CMD_74_0_1", 79, 279, "", "S0 S1 S2 S3 S4 S5"),
        member("CMD_76_0_0", 80, 280, "", "FT_Opened Sales_Num Amount Tender"),
        member("CMD_83_0_1", 84, 284, "",
               "OUTPUT_Multiplier OUTPUT_Decimals OUTPUT_Currency OUTPUT_EnabledT OUTPUT_TaxA OUTPUT_TaxB "
               "OUTPUT_TaxC OUTPUT_TaxD OUTPUT_TaxE OUTPUT_TaxF OUTPUT_TaxG OUTPUT_TaxH"),
        member("CMD_90_0_0", 94, 294, "", "PrinterName FwRev FwDate FwTime Chk Sw Serial FM"),
        member("CMD_94_0_0", 96, 296, "StartDate EndDate", ""),
        member("CMD_95_0_0", 97, 297, "StartNumber EndNumber", ""),
        member("CMD_103_0_0", 103, 303, "", with(with("CanVd", kTaxAToH), "Inv InvNmb")),
        member("CMD_109_0_0", 122, 322, "EcrCount", ""),
        member("CMD_110_0_0", 123, 323, "", "Cash Credit Debit Cheque Pay1 Pay2 Pay3 Pay4 Closure Receipt"),
        member("CMD_114_1_1", 133, 333, "Closure1 Closure2",
               "ErrorCode Closure Receipts TotA TotB TotC TotD TotE TotF TotG TotH"),
        member("CMD_114_2_1", 134, 334, "Closure1 Closure2",
               "ErrorCode Closure Receipts NetA NetB NetC NetD NetE NetF NetG NetH"),
        member("CUSTOM_CMD", 160, 360, "CMD:i INPUT_STR", "OUTPUT_STR", Returns::Boolean),
        member("GET_BIT_STATE", 163, 363, "BYTE_INDEX:i BIT_INDEX:i", "", Returns::Boolean),
        member("INIT_Ex1", 164, 364, "Port:i BoudRate:i", "", Returns::Nothing),
        member("CMD_49_6_1", 167, 367, "L1 TaxCd Price", ""),
        member("INIT_EX2", 184, 384, "IP_ADDRESS PORT_NUMBER", "", Returns::Text),
        member("CMD_49_12_1", 186, 386, "L1 TaxCd Price Qwan UN Perc", ""),
        member("CMD_49_12_4", 189, 389, "L1 TaxCd Price Qwan UN AbsSum", ""),
        member("CMD_49_12_7", 192, 392, "L1 TaxCd Price Qwan UN", ""),
    };
}

// Pelmora's rows in ascending position. The DISPID is the position plus 200 up to 75 and plus 202
// from 81 on (81 and 283), so it can't be computed from the position. A name shared with Sorvik
// can have another signature: INPUT_STR of CUSTOM_CMD is an in-out here, so it is given with the
// in-outs and OUTPUT_STR is the second output, not the first.
std::vector<com::MemberInfo> pelmora_members() {
    const std::string subtotal_outputs = with("SubTotal", kTaxAToF);
    return {
        member("INIT_MY_FP", 1, 201, "TRGT_PORT:int TRGT_BAUDRATE:int SET_DTR_TO:b SET_RTS_TO:b MODEL_INDX:int", ""),
        member("CONNECT_TO_PRINTER", 2, 202, "", ""),
        member("CLOSE_CONNECTION", 3, 203, "", ""),
        member("CMD_38_0_0", 8, 208, "", "RecCnt GlobRecCnt"),
        member("CMD_39_0_0", 9, 209, "", "RecCnt GlobRecCnt"),
        member("CMD_42_0_0", 11, 211, "TRGT_TEXT", ""),
        member("CMD_43_0_0", 12, 212, "ITEM_INDEX DATA_VALUE", ""),
        member("CMD_48_0_0", 17, 217, "OpCode OpPwd TillNmb", "RecCnt GlobRecCnt"),
        member("CMD_49_0_3", 22, 222, "L1 TaxCd Price Quan UN AbsSum", ""),
        member("CMD_49_0_6", 25, 225, "L1 TaxCd Price Quan UN Perc", ""),
        member("CMD_51_0_0", 29, 229, "ToPrint ToDisplay", subtotal_outputs),
        member("CMD_51_0_1", 30, 230, "ToPrint ToDisplay Perc", subtotal_outputs),
        member("CMD_51_0_2", 31, 231, "ToPrint ToDisplay AbsSum", subtotal_outputs),
        member("CMD_53_0_0", 35, 235, "PaidMode Amount_In", "PaidCode Amount_Out"),
        member("CMD_53_0_1", 36, 236, "", "PaidCode Amount_Out"),
        member("CMD_54_0_0", 39, 239, "Input_Text", ""),
        member("CMD_56_0_0", 40, 240, "", "RecCnt GlobRecCnt"),
        member("CMD_60_0_0", 46, 246, "", ""),
        member("CMD_61_0_0", 47, 247, "TRGT_DATE TRGT_TIME", ""),
        member("CMD_62_0_0", 48, 248, "", "FP_ANSWER"),
        member("CMD_64_0_0", 51, 251, "Option", "Closure TotA TotB TotC TotD TotE TotF ClosureDate"),
        member("CMD_65_0_0", 52, 252, "Option", "TotA TotB TotC TotD TotE TotF"),
        member("CMD_68_0_0", 53, 253, "", "Logical"),
        member("CMD_69_0_0", 54, 254, "Option N A", "Closure TotA TotB TotC TotD TotE TotF"),
        member("CMD_70_0_0", 55, 255, "InputSum", "ExitCode CashSum ServIn ServOut"),
        member("CMD_73_0_0", 57, 257, "Ext StartRec EndRec", ""),
        member("CMD_74_0_1", 59, 259, "", "S0 S1 S2 S3 S4 S5"),
        member("CMD_76_0_0", 60, 260, "Option", "FT_Opened Sales_Num Amount Tender"),
        member("CMD_83_0_1", 64, 264, "",
               "OUTPUT_Multiplier OUTPUT_Decimals OUTPUT_EnabledSwitches OUTPUT_TaxA OUTPUT_TaxB "
               "OUTPUT_TaxC OUTPUT_TaxD OUTPUT_TaxE OUTPUT_TaxF"),
        member("CMD_90_0_0", 67, 267, "", "PrinterName FwRev_FwDate Chk ConfigSwitches Serial"),
        member("CMD_94_0_0", 74, 274, "Ext StartDate EndDate", ""),
        member("CMD_95_0_0", 75, 275, "Ext StartNumber EndNumber", ""),
        member("CMD_103_0_0", 81, 283, "", with("CanVd", kTaxAToF)),
        member("CMD_109_0", 100, 302, "Count", ""),
        member("CMD_110_0", 101, 303, "", "Cash Credit Debit Cheque Pay_I Pay_J Pay_K Pay_L Closure Receipt"),
        member("CMD_114_2", 108, 310, "Closure1 Closure2", "ErrorCode Clos Fisc TotA TotB TotC TotD TotE TotF"),
        member("CMD_114_4", 110, 312, "Closure1 Closure2", "ErrorCode Clos Fisc NetA NetB NetC NetD NetE NetF"),
        member("CUSTOM_CMD", 155, 357, "CMD:int", "INPUT_STR OUTPUT_STR", Returns::Boolean),
        member("GET_BIT_STATE", 156, 358, "BYTE_INDEX:i BIT_INDEX:i", "", Returns::Boolean),
        member("INIT_MY_FP2", 157, 359, "IP_ADDRESS PORT_NUMBER", ""),
        member("CMD_49_0_11", 158, 360, "L1 TaxCd Price Quan UN", ""),
    };
}

// One VT_UI1 output per status byte, S0 first. These are pure outputs, unlike the in-out texts of
// the same names in CMD_74_0_1.
std::vector<com::ParamInfo> status_byte_outputs() {
    std::vector<com::ParamInfo> bytes;
    for (const char* name : {"S0", "S1", "S2", "S3", "S4", "S5"}) bytes.push_back(com::out(name, com::VT_UI1));
    return bytes;
}

}  // namespace

const com::InterfaceInfo& printer_status_contract() {
    static const com::InterfaceInfo info{"IPrinterStatus", com::make_guid("{E41CCD7E-9A8A-4644-B709-A0A0E05DB2B3}"),
                                         {com::member("GET_STATUS_BYTES", 1, status_byte_outputs()),
                                          com::member("GET_ANSWER_LOST", 2, {com::out("LOST", com::VT_BOOL)})}};
    return info;
}

// Searches the rows in order and compares names exactly, including case. Spelling differs between
// the servers: "CMD_109_0_0" is in Sorvik's table but Pelmora has "CMD_109_0", so asking the wrong
// one throws. The reference points into the members vector and is valid as long as the contract
// is.
const com::MemberInfo& ServerContract::member(std::string_view name) const {
    for (const auto& m : members) {
        if (m.name == name) return m;
    }
    throw std::logic_error(std::string(interface_name) + " has no member " + std::string(name) + " in its contract");
}

const ServerContract& sorvik_contract() {
    // The values follow the field order of ServerContract, so the class id comes before the
    // interface id. The number is the size of the whole interface, far above the number of rows,
    // and must not be replaced by the length of the table. The string views refer to literals,
    // which live as long as the program.
    static const ServerContract contract{"CS_BGR_Harvin_KL",
                                         com::make_guid("{C1D753EB-3C0D-4E5B-A629-BA9352F37934}"),
                                         "ICS_BGR_Harvin_KL",
                                         com::make_guid("{70F60E9D-F86E-4DA1-A6E9-52D6E6AFE0D2}"),
                                         221,
                                         sorvik_members(),
                                         "sorvik"};
    return contract;
}

const ServerContract& pelmora_contract() {
    // Built once like Sorvik's, so references to it and to its rows stay valid for other objects
    // to keep. The highest position in the table, 158, lies within the 161 members of the whole
    // interface.
    static const ServerContract contract{"Pelmora",  com::make_guid("{19114B12-FBF4-42A4-A0A2-8318880416E5}"),
                                         "IPelmora", com::make_guid("{0D66AF0E-5E12-400C-B36F-3AA63A5ABDBB}"),
                                         161,        pelmora_members(), "pelmora"};
    return contract;
}

}  // namespace korvel::marlune
