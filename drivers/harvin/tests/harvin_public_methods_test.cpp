// Every public command method by its head: its parameters are those of its row, in the same
// order, and calling it sends what a call by name sends.
#include <type_traits>
#include <utility>

#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

template <class T>
constexpr bool is_input = std::is_same_v<T, const std::string&>;

// Calls `method` with the inputs and outputs in the places of its parameter list.
template <class... Args, size_t... K>
int invoke(THarvin_BGR_KL& driver, int (THarvin_BGR_KL::*method)(Args...), std::vector<std::string>& inputs,
           std::vector<std::string>& outputs, std::index_sequence<K...>) {
    constexpr bool input[] = {is_input<Args>..., false};
    [[maybe_unused]] auto slot = [&](size_t k) -> std::string& {
        size_t n = 0;
        for (size_t j = 0; j < k; ++j) n += input[j] == input[k];
        return input[k] ? inputs.at(n) : outputs.at(n);
    };
    return (driver.*method)(slot(K)...);
}

struct PublicMethod {
    std::string head;
    std::function<int(THarvin_BGR_KL&, std::vector<std::string>&, std::vector<std::string>&)> call;
    std::vector<bool> input_places;

    template <class... Args>
    PublicMethod(const char* h, int (THarvin_BGR_KL::*method)(Args...))
        : head(h), input_places{is_input<Args>...} {
        call = [method](THarvin_BGR_KL& d, std::vector<std::string>& in, std::vector<std::string>& out) {
            return invoke(d, method, in, out, std::index_sequence_for<Args...>{});
        };
    }
};

const PublicMethod kMethods[] = {
    {"CMD_33_0_0()", &THarvin_BGR_KL::CMD_33_0_0},
    {"CMD_34_0_0(ToPrint, var ShortEndDate, var Left, var RegDtTm, var EIK, var EndDate)", &THarvin_BGR_KL::CMD_34_0_0},
    {"CMD_35_0_0(TheText)", &THarvin_BGR_KL::CMD_35_0_0},
    {"CMD_36_0_0(var IPAddr, var SubnetMask, var TCPPort, var DefGateway, var MACAddr)", &THarvin_BGR_KL::CMD_36_0_0},
    {"CMD_36_0_1(IPAddr, SubnetMask, TCPPort, DefGateway, MACAddr)", &THarvin_BGR_KL::CMD_36_0_1},
    {"CMD_36_0_2(IPAddr, SubnetMask, TCPPort, DefGateway)", &THarvin_BGR_KL::CMD_36_0_2},
    {"CMD_38_0_0(var Allreceipt, var ErrCode)", &THarvin_BGR_KL::CMD_38_0_0},
    {"CMD_39_0_0(var AllReceipt)", &THarvin_BGR_KL::CMD_39_0_0},
    {"CMD_41_0_0(Switches)", &THarvin_BGR_KL::CMD_41_0_0},
    {"CMD_42_0_0(TheText)", &THarvin_BGR_KL::CMD_42_0_0},
    {"CMD_43_0_0(ITEM_INDEX, DATA_VALUE)", &THarvin_BGR_KL::CMD_43_0_0},
    {"CMD_43_0_1(INP_STR, var DATA_VALUE)", &THarvin_BGR_KL::CMD_43_0_1},
    {"CMD_44_0_0(TRGT_LINES)", &THarvin_BGR_KL::CMD_44_0_0},
    {"CMD_45_0_0()", &THarvin_BGR_KL::CMD_45_0_0},
    {"CMD_47_0_0(TRGT_TEXT)", &THarvin_BGR_KL::CMD_47_0_0},
    {"CMD_48_0_0(OpCode, OpPwd, TillNmb, var Allreceipt, var FiscReceipt)", &THarvin_BGR_KL::CMD_48_0_0},
    {"CMD_48_0_1(OpCode, OpPwd, TillNmb, var Allreceipt, var FiscReceipt)", &THarvin_BGR_KL::CMD_48_0_1},
    {"CMD_49_0_0(L1, L2, TaxCd, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_49_0_0},
    {"CMD_49_0_1(L1, TaxCd, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_49_0_1},
    {"CMD_49_0_2(L2, TaxCd, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_49_0_2},
    {"CMD_49_0_3(TaxCd, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_49_0_3},
    {"CMD_49_1_0(L1, L2, TaxCd, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_49_1_0},
    {"CMD_49_1_1(L1, TaxCd, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_49_1_1},
    {"CMD_49_1_2(L2, TaxCd, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_49_1_2},
    {"CMD_49_1_3(TaxCd, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_49_1_3},
    {"CMD_49_2_0(L1, L2, TaxCd, Price, Qwan)", &THarvin_BGR_KL::CMD_49_2_0},
    {"CMD_49_2_1(L1, TaxCd, Price, Qwan)", &THarvin_BGR_KL::CMD_49_2_1},
    {"CMD_49_2_2(L2, TaxCd, Price, Qwan)", &THarvin_BGR_KL::CMD_49_2_2},
    {"CMD_49_2_3(TaxCd, Price, Qwan)", &THarvin_BGR_KL::CMD_49_2_3},
    {"CMD_49_3_0(L1, L2, Dept, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_49_3_0},
    {"CMD_49_3_1(L1, Dept, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_49_3_1},
    {"CMD_49_3_2(L2, Dept, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_49_3_2},
    {"CMD_49_3_3(Dept, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_49_3_3},
    {"CMD_49_4_0(L1, L2, Dept, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_49_4_0},
    {"CMD_49_4_1(L1, Dept, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_49_4_1},
    {"CMD_49_4_2(L2, Dept, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_49_4_2},
    {"CMD_49_4_3(Dept, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_49_4_3},
    {"CMD_49_5_0(L1, L2, Dept, Price, Qwan)", &THarvin_BGR_KL::CMD_49_5_0},
    {"CMD_49_5_1(L1, Dept, Price, Qwan)", &THarvin_BGR_KL::CMD_49_5_1},
    {"CMD_49_5_2(L2, Dept, Price, Qwan)", &THarvin_BGR_KL::CMD_49_5_2},
    {"CMD_49_5_3(Dept, Price, Qwan)", &THarvin_BGR_KL::CMD_49_5_3},
    {"CMD_49_6_0(L1, L2, TaxCd, Price)", &THarvin_BGR_KL::CMD_49_6_0},
    {"CMD_49_6_1(L1, TaxCd, Price)", &THarvin_BGR_KL::CMD_49_6_1},
    {"CMD_49_6_2(L2, TaxCd, Price)", &THarvin_BGR_KL::CMD_49_6_2},
    {"CMD_49_6_3(TaxCd, Price)", &THarvin_BGR_KL::CMD_49_6_3},
    {"CMD_49_7_0(L1, L2, TaxCd, Price, Perc)", &THarvin_BGR_KL::CMD_49_7_0},
    {"CMD_49_7_1(L1, TaxCd, Price, Perc)", &THarvin_BGR_KL::CMD_49_7_1},
    {"CMD_49_7_2(L2, TaxCd, Price, Perc)", &THarvin_BGR_KL::CMD_49_7_2},
    {"CMD_49_7_3(TaxCd, Price, Perc)", &THarvin_BGR_KL::CMD_49_7_3},
    {"CMD_49_8_0(L1, L2, TaxCd, Price, AbsSum)", &THarvin_BGR_KL::CMD_49_8_0},
    {"CMD_49_8_1(L1, TaxCd, Price, AbsSum)", &THarvin_BGR_KL::CMD_49_8_1},
    {"CMD_49_8_2(L2, TaxCd, Price, AbsSum)", &THarvin_BGR_KL::CMD_49_8_2},
    {"CMD_49_8_3(TaxCd, Price, AbsSum)", &THarvin_BGR_KL::CMD_49_8_3},
    {"CMD_49_9_0(L1, L2, Dept, Price)", &THarvin_BGR_KL::CMD_49_9_0},
    {"CMD_49_9_1(L1, Dept, Price)", &THarvin_BGR_KL::CMD_49_9_1},
    {"CMD_49_9_2(L2, Dept, Price)", &THarvin_BGR_KL::CMD_49_9_2},
    {"CMD_49_9_3(Dept, Price)", &THarvin_BGR_KL::CMD_49_9_3},
    {"CMD_49_10_0(L1, L2, Dept, Price, Perc)", &THarvin_BGR_KL::CMD_49_10_0},
    {"CMD_49_10_1(L1, Dept, Price, Perc)", &THarvin_BGR_KL::CMD_49_10_1},
    {"CMD_49_10_2(L2, Dept, Price, Perc)", &THarvin_BGR_KL::CMD_49_10_2},
    {"CMD_49_10_3(Dept, Price, Perc)", &THarvin_BGR_KL::CMD_49_10_3},
    {"CMD_49_11_0(L1, L2, Dept, Price, AbsSum)", &THarvin_BGR_KL::CMD_49_11_0},
    {"CMD_49_11_1(L1, Dept, Price, AbsSum)", &THarvin_BGR_KL::CMD_49_11_1},
    {"CMD_49_11_2(L2, Dept, Price, AbsSum)", &THarvin_BGR_KL::CMD_49_11_2},
    {"CMD_49_11_3(Dept, Price, AbsSum)", &THarvin_BGR_KL::CMD_49_11_3},
    {"CMD_49_12_0(L1, L2, TaxCd, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_49_12_0},
    {"CMD_49_12_1(L1, TaxCd, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_49_12_1},
    {"CMD_49_12_2(L2, TaxCd, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_49_12_2},
    {"CMD_49_12_3(L1, L2, TaxCd, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_49_12_3},
    {"CMD_49_12_4(L1, TaxCd, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_49_12_4},
    {"CMD_49_12_5(L2, TaxCd, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_49_12_5},
    {"CMD_49_12_6(L1, L2, TaxCd, Price, Qwan, UN)", &THarvin_BGR_KL::CMD_49_12_6},
    {"CMD_49_12_7(L1, TaxCd, Price, Qwan, UN)", &THarvin_BGR_KL::CMD_49_12_7},
    {"CMD_49_12_8(L2, TaxCd, Price, Qwan, UN)", &THarvin_BGR_KL::CMD_49_12_8},
    {"CMD_49_12_9(L1, L2, Dept, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_49_12_9},
    {"CMD_49_12_10(L1, Dept, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_49_12_10},
    {"CMD_49_12_11(L2, Dept, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_49_12_11},
    {"CMD_49_12_12(L1, L2, Dept, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_49_12_12},
    {"CMD_49_12_13(L1, Dept, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_49_12_13},
    {"CMD_49_12_14(L2, Dept, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_49_12_14},
    {"CMD_49_12_15(L1, L2, Dept, Price, Qwan, UN)", &THarvin_BGR_KL::CMD_49_12_15},
    {"CMD_49_12_16(L1, Dept, Price, Qwan, UN)", &THarvin_BGR_KL::CMD_49_12_16},
    {"CMD_49_12_17(L2, Dept, Price, Qwan, UN)", &THarvin_BGR_KL::CMD_49_12_17},
    {"CMD_49_12_18(TaxCd, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_49_12_18},
    {"CMD_49_12_19(TaxCd, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_49_12_19},
    {"CMD_49_12_20(TaxCd, Price, Qwan, UN)", &THarvin_BGR_KL::CMD_49_12_20},
    {"CMD_49_12_21(Dept, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_49_12_21},
    {"CMD_49_12_22(Dept, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_49_12_22},
    {"CMD_49_12_23(Dept, Price, Qwan, UN)", &THarvin_BGR_KL::CMD_49_12_23},
    {"CMD_50_0_0(StartDate, EndDate, var F_RESULT, var AA, var BB, var CC, var DD, var EE, var FF, var GG, var HH, var DDMMYY)", &THarvin_BGR_KL::CMD_50_0_0},
    {"CMD_51_0_0(ToPrint, ToDisplay, var SubTotal, var TaxA, var TaxB, var TaxC, var TaxD, var TaxE, var TaxF, var TaxG, var TaxH)", &THarvin_BGR_KL::CMD_51_0_0},
    {"CMD_51_0_1(ToPrint, ToDisplay, Perc, var SubTotal, var TaxA, var TaxB, var TaxC, var TaxD, var TaxE, var TaxF, var TaxG, var TaxH)", &THarvin_BGR_KL::CMD_51_0_1},
    {"CMD_51_0_2(ToPrint, ToDisplay, AbsSum, var SubTotal, var TaxA, var TaxB, var TaxC, var TaxD, var TaxE, var TaxF, var TaxG, var TaxH)", &THarvin_BGR_KL::CMD_51_0_2},
    {"CMD_52_0_0(L1, TaxCd, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_52_0_0},
    {"CMD_52_0_1(L1, TaxCd, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_52_0_1},
    {"CMD_52_0_2(L1, TaxCd, Price, Qwan)", &THarvin_BGR_KL::CMD_52_0_2},
    {"CMD_52_1_0(L1, Dept, Price, Qwan, Perc)", &THarvin_BGR_KL::CMD_52_1_0},
    {"CMD_52_1_1(L1, Dept, Price, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_52_1_1},
    {"CMD_52_1_2(L1, Dept, Price, Qwan)", &THarvin_BGR_KL::CMD_52_1_2},
    {"CMD_52_2_0(L1, TaxCd, Price)", &THarvin_BGR_KL::CMD_52_2_0},
    {"CMD_52_2_1(L1, Dept, Price)", &THarvin_BGR_KL::CMD_52_2_1},
    {"CMD_52_3_0(TaxCd, Price)", &THarvin_BGR_KL::CMD_52_3_0},
    {"CMD_52_3_1(Dept, Price)", &THarvin_BGR_KL::CMD_52_3_1},
    {"CMD_52_4_0(L1, TaxCd, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_52_4_0},
    {"CMD_52_4_1(L1, TaxCd, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_52_4_1},
    {"CMD_52_4_2(L1, TaxCd, Price, UN, Qwan)", &THarvin_BGR_KL::CMD_52_4_2},
    {"CMD_52_4_3(L1, Dept, Price, Qwan, UN, Perc)", &THarvin_BGR_KL::CMD_52_4_3},
    {"CMD_52_4_4(L1, Dept, Price, Qwan, UN, AbsSum)", &THarvin_BGR_KL::CMD_52_4_4},
    {"CMD_52_4_5(L1, Dept, Price, UN, Qwan)", &THarvin_BGR_KL::CMD_52_4_5},
    {"CMD_52_4_6(L1, TaxCd, Price, UN)", &THarvin_BGR_KL::CMD_52_4_6},
    {"CMD_52_4_7(L1, Dept, Price, UN)", &THarvin_BGR_KL::CMD_52_4_7},
    {"CMD_52_4_8(TaxCd, Price, UN)", &THarvin_BGR_KL::CMD_52_4_8},
    {"CMD_52_4_9(Dept, Price, UN)", &THarvin_BGR_KL::CMD_52_4_9},
    {"CMD_53_0_0(Line1, Line2, PaidMode, Amount_In, var PaidCode, var Amount_Out)", &THarvin_BGR_KL::CMD_53_0_0},
    {"CMD_53_0_1(PaidMode, Amount_In, var PaidCode, var Amount_Out)", &THarvin_BGR_KL::CMD_53_0_1},
    {"CMD_54_0_0(Input_Text)", &THarvin_BGR_KL::CMD_54_0_0},
    {"CMD_56_0_0(var Allreceipt, var FiscReceipt)", &THarvin_BGR_KL::CMD_56_0_0},
    {"CMD_57_0_0(Bulstat, Seller, Receiver, ClientName, TaxNo, Address1, Address2)", &THarvin_BGR_KL::CMD_57_0_0},
    {"CMD_57_0_1(Bulstat)", &THarvin_BGR_KL::CMD_57_0_1},
    {"CMD_58_0_0(Sign, PLU, Dept, Qwan, Perc)", &THarvin_BGR_KL::CMD_58_0_0},
    {"CMD_58_0_1(Sign, PLU, Dept, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_58_0_1},
    {"CMD_58_0_2(Sign, PLU, Dept, Qwan)", &THarvin_BGR_KL::CMD_58_0_2},
    {"CMD_58_1_0(Sign, PLU, Qwan, Perc)", &THarvin_BGR_KL::CMD_58_1_0},
    {"CMD_58_1_1(Sign, PLU, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_58_1_1},
    {"CMD_58_1_2(Sign, PLU, Qwan)", &THarvin_BGR_KL::CMD_58_1_2},
    {"CMD_58_2_0(Sign, PLU, Dept, Qwan, Perc)", &THarvin_BGR_KL::CMD_58_2_0},
    {"CMD_58_2_1(Sign, PLU, Dept, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_58_2_1},
    {"CMD_58_2_2(Sign, PLU, Dept, Qwan)", &THarvin_BGR_KL::CMD_58_2_2},
    {"CMD_58_3_0(Sign, PLU, Qwan, Perc)", &THarvin_BGR_KL::CMD_58_3_0},
    {"CMD_58_3_1(Sign, PLU, Qwan, AbsSum)", &THarvin_BGR_KL::CMD_58_3_1},
    {"CMD_58_3_2(Sign, PLU, Qwan)", &THarvin_BGR_KL::CMD_58_3_2},
};

TEST_F(HarvinTest, EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), 131u);
    link().WITH_OUTPCHECK = false;
    for (int cmd = 33; cmd <= 58; ++cmd) {
        sim.on(static_cast<uint8_t>(cmd), [](const Request&) { return Reply::answer("v0,v1,v2,v3,v4,v5,v6,v7,v8,v9"); });
    }
    for (const auto& m : kMethods) {
        const std::string name = m.head.substr(0, m.head.find('('));
        const engine::Command* row = driver->command_table().find(name);
        ASSERT_NE(row, nullptr) << name;
        // The head of the row is the method head, parameter for parameter.
        std::string head = name + "(";
        std::vector<bool> places;
        size_t in = 0, out = 0;
        for (bool input : m.input_places) {
            head += (places.empty() ? "" : ", ") + (input ? row->inputs.at(in++).name : "var " + row->outputs.at(out++).name);
            places.push_back(input);
        }
        EXPECT_EQ(head + ")", m.head);
        EXPECT_EQ(in, row->inputs.size()) << name;
        EXPECT_EQ(out, row->outputs.size()) << name;

        std::vector<std::string> inputs;
        for (size_t i = 0; i < row->inputs.size(); ++i) inputs.push_back("i" + std::to_string(i));
        std::vector<std::string> by_name, direct(row->outputs.size());
        sim.clear_requests();
        EXPECT_EQ(driver->call_method(name, inputs, by_name), 0) << name;
        EXPECT_EQ(m.call(*driver, inputs, direct), 0) << name;
        EXPECT_EQ(direct, by_name) << name;
        const auto sent = commands();
        ASSERT_EQ(sent.size(), 2u) << name;
        EXPECT_EQ(sent[0].data, sent[1].data) << name;
        EXPECT_EQ(sent[1].cmd, row->code) << name;
    }
}

}  // namespace
}  // namespace korvel::harvin::test
