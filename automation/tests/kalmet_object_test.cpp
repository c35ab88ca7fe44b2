// What the Kalmet class does through its own interface on the Kalmet simulator: the last entry of
// the method table and its DISPID out of sequence, the Bulgarian status texts of
// GET_STATUS_DESCRIPTION, and the outputs of a command member.

#include "automation/CS_BGR_Kalmet_KL.h"
#include "model_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kKalmet{"kalmet", "CS_BGR_Kalmet_KL"};
using KalmetObjectTest = ClassObjectTest<kKalmet>;

TEST_F(KalmetObjectTest, TheLastEntryOfTheMethodTableAndItsDispidReachTheSameMember) {
    const Object o = connected();
    simulator.set_status({0x80, 0x80, 0x88, 0x80, 0x80, 0x80});   // a fiscal receipt is open for the sales
    std::vector<VARIANT> sale{VARIANT(u"Хляб"), VARIANT(u"Б"), VARIANT(u"1.20"), VARIANT(u"2"), VARIANT(u"-5")};
    const std::string expected = "\n" + rtl::wide_to_ansi(u"Хляб", 1251) + "\t" + rtl::wide_to_ansi(u"Б", 1251) +
                                 "1.20*2,-5";
    VARIANT result;
    com::ErrorInfo error;
    ASSERT_EQ(o.dispatch->call(197, sale, &result, &error), com::S_OK);
    EXPECT_EQ(result.i4(), 0);
    EXPECT_EQ(last_request().cmd, 49);
    EXPECT_EQ(last_request().data, expected);
    simulator.clear_requests();
    ASSERT_EQ(o.dispatch->Invoke(219, sale, &result, &error), com::S_OK);
    EXPECT_EQ(last_request().data, expected);
    simulator.clear_requests();
    EXPECT_EQ(o.call(u"CMD_49_0_2", sale).result.i4(), 0);
    EXPECT_EQ(last_request().data, expected);

    // DISPID 220 is the member at position 19.
    std::vector<VARIANT> with_sum{VARIANT(u"Tea"), VARIANT(u"Green"), VARIANT(u"A"), VARIANT(u"1.00"), VARIANT(u"1"),
                                  VARIANT(u"0.50")};
    ASSERT_EQ(o.dispatch->Invoke(220, with_sum, &result, &error), com::S_OK);
    EXPECT_EQ(last_request().data, "Tea\nGreen\tA1.00*1;0.50");
    simulator.clear_requests();
    ASSERT_EQ(o.dispatch->call(19, with_sum, &result, &error), com::S_OK);
    EXPECT_EQ(last_request().data, "Tea\nGreen\tA1.00*1;0.50");
}

TEST_F(KalmetObjectTest, StatusDescriptionIsTheBulgarianTextOfTheBit) {
    const Object o = connected();
    for (int byte = 0; byte < 6; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE(std::to_string(byte) + "." + std::to_string(bit));
            const Outcome bulgarian = o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(byte), VARIANT(bit)});
            EXPECT_EQ(bulgarian.hr, com::S_OK);
            EXPECT_EQ(bulgarian.result.bstr(),
                      o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(byte), VARIANT(bit), VARIANT(0)}).result.bstr());
        }
    }
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(2), VARIANT(0)}).result.bstr(), u"# Свършила е хартията.");
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(0), VARIANT(5)}).result.bstr(),
              u"Обща грешка - някоя от  маркираните с ‘#’.");
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(3), VARIANT(7)}).result.bstr(), u"Резервиран – винаги е 1.");
    for (auto [byte, bit] : std::vector<std::pair<int, int>>{{6, 0}, {-1, 0}, {0, 8}, {0, -1}})
        EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(byte), VARIANT(bit)}).result.bstr(), u"");
    EXPECT_TRUE(simulator.requests().empty());
}

// What the client passes in an output does not reach the driver; the commands of 122 to 124 go
// out with their own codes.
TEST_F(KalmetObjectTest, OutputsComeFromTheDriverAlone) {
    const Object o = connected();
    simulator.on(115, [](const testing::Request&) { return testing::Reply::answer(""); });   // no row
    BSTR row = u"client's row";
    EXPECT_EQ(o.call(u"CMD_115_1_0", {VARIANT(u"7"), VARIANT::by_ref(&row)}).result.i4(), -10524);
    EXPECT_EQ(last_request().data, "R7");
    EXPECT_EQ(row, u"");

    simulator.on(122, [](const testing::Request&) { return testing::Reply::answer("3"); });
    BSTR rot_rec = u"stale";
    EXPECT_EQ(o.call(u"CMD_122_0_0", {VARIANT::by_ref(&rot_rec)}).result.i4(), 0);
    EXPECT_EQ(last_request().cmd, 122);
    EXPECT_EQ(rot_rec, u"3");
    EXPECT_EQ(o.call(u"CMD_123_0_0", {VARIANT(u"line")}).result.i4(), 0);
    EXPECT_EQ(last_request().cmd, 123);
}

}  // namespace
}  // namespace korvel::automation::test
