// What the Kalmet class does through its own interface on the Kalmet simulator: the last entry of
// the method table and its DISPID out of sequence, the Bulgarian status texts of
// GET_STATUS_DESCRIPTION, the members before any INIT, the opening of the port, the outputs of a
// command member, and calls during another call's printer wait.
#include <array>
#include <mutex>

#include "automation/CS_BGR_Kalmet_KL.h"
#include "model_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kKalmet{"kalmet", "CS_BGR_Kalmet_KL"};
using KalmetObjectTest = ClassObjectTest<kKalmet>;

TEST_F(KalmetObjectTest, TheLastEntryOfTheMethodTableAndItsDispidReachTheSameMember) {
    const Object o = connected();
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

TEST_F(KalmetObjectTest, BeforeAnyInit) {
    const Object o = object();
    const Outcome description = o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(0), VARIANT(0)});
    EXPECT_EQ(description.hr, com::DISP_E_EXCEPTION);
    EXPECT_EQ(description.error.scode, com::E_UNEXPECTED);
    EXPECT_EQ(description.error.source, u"Sorvik.CS_BGR_Kalmet_KL");

    std::array<BSTR, 8> diagnostic;
    diagnostic.fill(u"stale");
    std::vector<VARIANT> args;
    for (auto& text : diagnostic) args.push_back(VARIANT::by_ref(&text));
    const Outcome command = o.call(u"CMD_90_0_0", args);
    EXPECT_EQ(command.hr, com::S_OK);
    EXPECT_EQ(command.result.i4(), -1);
    for (const BSTR& text : diagnostic) EXPECT_EQ(text, u"");

    std::array<BSTR, 6> status;
    std::vector<VARIANT> status_args{VARIANT(u"")};
    for (auto& text : status) status_args.push_back(VARIANT::by_ref(&text));
    EXPECT_EQ(o.call(u"CMD_74_0_0", status_args).result.i4(), -74001);
    status_args[0] = VARIANT(u"w");
    EXPECT_EQ(o.call(u"CMD_74_0_0", status_args).result.i4(), -74002);
    status_args[0] = VARIANT(u"X");   // a valid option needs the printer
    EXPECT_EQ(o.call(u"CMD_74_0_0", status_args).hr, com::DISP_E_EXCEPTION);
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(1)}).result.bstr(), u"Internal error!");
    EXPECT_EQ(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(0)}).hr, com::DISP_E_EXCEPTION);
    EXPECT_TRUE(simulator.requests().empty());
}

// INIT_Ex1 opens the port at once also when the server's shared-port default is on; INIT_EX3
// leaves it closed when MoreInstances is set.
TEST_F(KalmetObjectTest, InitEx1OpensThePortAlsoInSharedPortMode) {
    BBModeDefault = true;
    const Object o = connected();
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_TRUE(o.link().Active());
    o.call(u"INIT_EX3", init_ex3_args(kPort, 2, true));
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_FALSE(o.link().Active());
    o.call(u"INIT_EX3", init_ex3_args(kPort, 2, false));
    EXPECT_TRUE(o.link().Active());
}

// What the client passes in an output does not reach the driver; the commands of 122 to 124 go
// out with their own codes.
TEST_F(KalmetObjectTest, OutputsComeFromTheDriverAlone) {
    const Object o = connected();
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

// A call that arrives while a member waits for the printer is refused and leaves the waiting
// member's driver alone; the last reference going during a call frees the driver after it.
TEST_F(KalmetObjectTest, NoCallRunsInsideAnotherCallsPrinterWait) {
    Object o = connected();
    engine::TemplateDriver* const driver = o.impl->model_driver();
    std::mutex lock;
    std::vector<Outcome> nested;
    simulator.on(123, [&](const testing::Request&) {
        const std::lock_guard guard(lock);
        if (nested.empty()) {
            nested.push_back(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}));
            nested.push_back(o.call(u"CMD_123_0_0", {VARIANT(u"nested")}));
        }
        return testing::Reply::answer("");
    });
    EXPECT_EQ(o.call(u"CMD_123_0_0", {VARIANT(u"line")}).result.i4(), 0);
    {
        const std::lock_guard guard(lock);
        ASSERT_EQ(nested.size(), 2u);
        for (const Outcome& call : nested) EXPECT_EQ(call.error.scode, com::E_UNEXPECTED);
    }
    EXPECT_EQ(o.impl->model_driver(), driver);
    EXPECT_EQ(requests_of(123), 1u);

    com::IDispatch* const raw = o.dispatch.get();
    simulator.on(123, [&](const testing::Request&) {
        o.dispatch.reset();
        return testing::Reply::answer("");
    });
    std::vector<VARIANT> args{VARIANT(u"last")};
    VARIANT result;
    com::ErrorInfo error;
    EXPECT_EQ(raw->Invoke(raw->type_info()->by_name("CMD_123_0_0")->dispid, args, &result, &error), com::S_OK);
    EXPECT_EQ(result.i4(), 0);
    simulator.clear_script();
    EXPECT_TRUE(connected().link().Active());   // the port was closed with the object
}

}  // namespace
}  // namespace korvel::automation::test
