// The reports, the Z report's journal download, the settings methods and the data queries.
#include "platform/rtl/codepage.h"
#include "service_fixture.h"

namespace korvel::kestova::test {
namespace {

using Reports = ServiceTest;

// The fixture writes no internalZReport value, so the Z report goes straight out as command 69
// with data "0".
TEST_F(Reports, ZReportWithoutTheJournalDownload) {
    ready();
    so->DayOpened = true;
    EXPECT_EQ(so->PrintZReport(), OPOS_SUCCESS);
    EXPECT_EQ(fp().data_of(69), std::vector<std::string>{"0"});
    EXPECT_FALSE(so->DayOpened);
    // The fixture never writes DayOpened and an absent value reads as nullopt, which is not equal
    // to 0, so this also proves that the value was written.
    EXPECT_EQ(registry_dword("DayOpened"), 0u);
}

TEST_F(Reports, ZReportAfterACompleteDownloadAndErase) {
    const auto folder = dir / "journals";
    dword("internalZReport", 1);
    text("ZReportsFolder", folder.c_str());
    ready();
    fp().answer(120, {true, "1,1,11,10,100,1000"});
    fp().journal = {{Portion::Text, u"ten\r\nlines\r\n", 10}};
    EXPECT_EQ(so->PrintZReport(), OPOS_SUCCESS);
    EXPECT_EQ(commands().back(), 69) << "the Z report goes out last";
    // The last command 120 carries "E,", the erase. As 69 is the last command of all, the journal
    // is downloaded and erased before the day is closed.
    EXPECT_EQ(fp().data_of(120).back().substr(0, 2), "E,");
}

TEST_F(Reports, NoZReportWhenTheDownloadFails) {
    dword("internalZReport", 1);
    text("ZReportsFolder", (dir / "journals").c_str());
    ready();
    // Set by hand so that the check below can tell a day left open from one that was never opened.
    so->DayOpened = true;
    fp().answer(120, {true, "1,1,11,10,100,1000"});
    // The very first portion fails. The sale day must then stay as it was: no command 69,
    // DayOpened still true, and a reason that names both the failed download and the Z report not
    // made.
    fp().journal = {{Portion::Failed}};
    EXPECT_EQ(so->PrintZReport(), OPOS_E_FAILURE);
    EXPECT_EQ(so->ResultCode, OPOS_E_FAILURE);
    EXPECT_EQ(so->ResultCodeExtended, 0);
    EXPECT_TRUE(fp().data_of(69).empty());
    EXPECT_TRUE(so->DayOpened);
    const std::string why = rtl::utf16_to_utf8(so->ErrorString);
    EXPECT_TRUE(why.starts_with("The first portion of the journal did not come")) << why;
    EXPECT_NE(why.find("The Z report was not made"), std::string::npos) << why;
}

TEST_F(Reports, ReportsByNumber) {
    ready();
    struct Case {
        int32_t type;
        const char16_t *start, *end;
        int32_t result;
        const char* sent;  // command 73 or 95, or none
    };
    // An end of "0" stands for the start number, so 5 and "0" send "5,5", but "00" gets no such
    // treatment and is refused. A start of 0, a start above the end (7 to 5, or the largest int32
    // to 1) and type 4 are refused too.
    const Case cases[] = {
        {1, u"5", u"0", OPOS_SUCCESS, "5,5"},      {1, u"5", u"00", OPOS_E_ILLEGAL, nullptr},
        {1, u"7", u"5", OPOS_E_ILLEGAL, nullptr},  {1, u"0", u"5", OPOS_E_ILLEGAL, nullptr},
        {4, u"1", u"2", OPOS_E_ILLEGAL, nullptr},  {3, u"1", u"9", OPOS_SUCCESS, "1,9"},
        {1, u"2147483647", u"1", OPOS_E_ILLEGAL, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or the "5,5" of the first would still be found in the refused
        // ones after it.
        fp().sent.clear();
        EXPECT_EQ(so->PrintReport(c.type, c.start, c.end), c.result) << c.type;
        std::vector<std::string> sent = fp().data_of(c.type == 3 ? 95 : 73);
        EXPECT_EQ(sent, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    }
    // Text that is no number is not turned into a result code: the exception reaches the caller.
    EXPECT_THROW(so->PrintReport(1, u"five", u"6"), std::invalid_argument);
    // Type 2 takes dates as ddmmyyyy and sends them with a two-digit year, so 01032024 goes out as
    // 010324.
    EXPECT_EQ(so->PrintReport(2, u"01032024", u"31032024"), OPOS_SUCCESS);
    EXPECT_EQ(fp().data_of(94), std::vector<std::string>{"010324,310324"});
}

TEST_F(Reports, SettingsOfTheDay) {
    ready();
    EXPECT_EQ(so->SetHeaderLine(7, u"x", false), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->SetHeaderLine(1, u"SHOP", false), OPOS_SUCCESS);
    EXPECT_EQ(so->SetTrailerLine(2, u"Bye", false), OPOS_SUCCESS);
    EXPECT_EQ(fp().data_of(43), (std::vector<std::string>{"0SHOP", "7Bye"}));
    // The input is ddmmyyyyhhmm without seconds, and the command gets 00 for them.
    EXPECT_EQ(so->SetDate(u"050320241407"), OPOS_SUCCESS);
    EXPECT_EQ(fp().data_of(61), std::vector<std::string>{"05-03-24 14:07:00"});

    // An open day locks the header, the trailer, the date and the POS ID. The Z report below
    // clears DayOpened, which lets the header be set again.
    so->DayOpened = true;
    EXPECT_EQ(so->SetHeaderLine(1, u"x", false), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->SetTrailerLine(1, u"x", false), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->SetDate(u"050320241407"), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->SetPOSID(u"1", u"1"), OPOS_E_ILLEGAL);
    ASSERT_EQ(so->PrintZReport(), OPOS_SUCCESS);
    EXPECT_EQ(so->SetHeaderLine(1, u"x", false), OPOS_SUCCESS) << "after the Z report";
}

TEST_F(Reports, SetPOSID) {
    ready();
    EXPECT_EQ(so->SetPOSID(u"12", u"17"), OPOS_E_ILLEGAL);
    // The pair holds operator, then place, the reverse of the argument order. A refusal must
    // change neither, whichever argument was bad: operator 17 here, place 100000 below.
    EXPECT_EQ(std::make_pair(so->lOperatorNumber, so->lOpPlace), std::make_pair(0, 0));
    EXPECT_EQ(so->SetPOSID(u"100000", u"3"), OPOS_E_ILLEGAL);
    EXPECT_EQ(std::make_pair(so->lOperatorNumber, so->lOpPlace), std::make_pair(0, 0));
    EXPECT_EQ(so->SetPOSID(u"12", u"3"), OPOS_SUCCESS);
    EXPECT_EQ(std::make_pair(so->lOperatorNumber, so->lOpPlace), std::make_pair(3, 12));
    // The password comes from the value "Operator 3" that the fixture wrote to the device key.
    EXPECT_EQ(so->strOpPwd, u"4719");
    EXPECT_EQ(registry_dword("Last Operator"), 3u);
    EXPECT_EQ(registry_dword("Last OPOSID"), 12u);
    EXPECT_THROW(so->SetPOSID(u"12", u"three"), std::invalid_argument);
}

TEST_F(Reports, DataQueries) {
    ready();
    std::u16string data;
    EXPECT_EQ(so->GetData(27, 15, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"3");
    EXPECT_TRUE(fp().sent.empty()) << "a fixed answer";
    EXPECT_EQ(so->GetData(26, 3, data), OPOS_E_ILLEGAL);
    EXPECT_EQ(data, u"Error");
    EXPECT_EQ(so->GetData(7, 0, data), OPOS_E_ILLEGAL);
    // Item 9 is the fifth comma-separated field of the answer to command 90.
    fp().answer(90, {true, "Ombrel KE 150,1.50 12Mar24 1200,ABCD,0011,KE12345,FM77"});
    EXPECT_EQ(so->GetData(9, 0, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"KE12345");
    // One answer serves two queries: item 20 takes its tenth field, 1234, and item 26 with OptArgs
    // 24 its second, 20.00.
    fp().answer(110, {true, "100.00,20.00,0,0,0,0,0,0,41,1234"});
    EXPECT_EQ(so->GetData(20, 0, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"1234");
    EXPECT_EQ(so->GetData(26, 24, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"20.00");
    fp().answer(76, {false, ""});
    EXPECT_EQ(so->GetData(1, 0, data), OPOS_E_EXTENDED);
    EXPECT_EQ(data, u"Error");
}

// The Kenya printer gives neither the next Z-report number nor a grand total: both are refused
// before anything is sent, with the reason in ErrorString.
TEST_F(Reports, DataItemsThePrinterDoesNotGiveAreRefusedWithTheReason) {
    ready();
    constexpr int32_t kErrorString = 1016001;
    for (int32_t item : {7, 8, 3}) {
        std::u16string data;
        EXPECT_EQ(so->GetData(item, 0, data), OPOS_E_ILLEGAL) << item;
        EXPECT_EQ(data, u"Error");
        // The digit is built as u'0' + item, so the list above can hold only one-digit items.
        EXPECT_EQ(so->GetPropertyString(kErrorString),
                  u"GetData item " + std::u16string(1, u'0' + item) +
                      u" is not answered by KorvelOmbrel_KEN; it answers items 1, 2, 9, 10, 20, 26, 27 and 28");
    }
    // Item 27 is answered, but not with OptArgs 16, so the reason names the accepted ranges
    // instead of the accepted items.
    std::u16string data;
    EXPECT_EQ(so->GetData(27, 16, data), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->GetPropertyString(kErrorString),
              u"GetData item 27 takes OptArgs 1 to 6 and 9 to 15 on KorvelOmbrel_KEN, not 16");
    EXPECT_TRUE(fp().sent.empty());
}

TEST_F(Reports, Dates) {
    ready();
    std::u16string date = u"old";
    fp().answer(62, {true, "05-03-24 14:07:59"});
    EXPECT_EQ(so->GetDate(date), OPOS_SUCCESS);
    EXPECT_EQ(date, u"05032024140759");
    so->SetPropertyNumber(16032, 4);
    so->DateType = 2;
    // The last field, 040324, is the date. It has no time, so the result is filled up with six
    // zeros.
    fp().answer(64, {true, "P41,0,0,0,0,0,0,0,0,040324"});
    EXPECT_EQ(so->GetDate(date), OPOS_SUCCESS);
    EXPECT_EQ(date, u"04032024000000") << "the date of the last Z report";
    so->DateType = 1;
    // A refused date type empties the string, where GetData would put "Error" in it.
    EXPECT_EQ(so->GetDate(date), OPOS_E_ILLEGAL);
    EXPECT_EQ(date, u"");
}

TEST_F(Reports, TotalizersAndVatEntries) {
    ready();
    std::u16string data;
    // The first field is scaled by 100: 11600 becomes 1160000.
    fp().answer(65, {true, "11600,0,0,0,0,0"});
    EXPECT_EQ(so->GetTotalizer(1, 1, data), OPOS_SUCCESS) << "gross of the day";
    EXPECT_EQ(data, u"1160000");
    EXPECT_EQ(so->GetTotalizer(1, 2, data), OPOS_E_ILLEGAL) << "no net of the day";
    EXPECT_EQ(data, u"Error");
    EXPECT_EQ(so->GetTotalizer(1, 3, data), OPOS_E_ILLEGAL);
    int32_t rate = -1;
    EXPECT_EQ(so->GetVatEntry(1, 0, rate), OPOS_SUCCESS);
    // The rate has four implied decimals, so 16.00 percent reads as 160000.
    EXPECT_EQ(rate, 160000);
    // Set back to -1 to show that a refused entry leaves the caller's variable untouched.
    rate = -1;
    EXPECT_EQ(so->GetVatEntry(9, 0, rate), OPOS_E_ILLEGAL);
    EXPECT_EQ(rate, -1);
}

TEST_F(Reports, CheckHealth) {
    ready();
    EXPECT_EQ(so->CheckHealth(3), OPOS_E_ILLEGAL);
    EXPECT_EQ(so->CheckHealthText, u"This level not supported.");
    EXPECT_EQ(so->CheckHealth(7), OPOS_SUCCESS);
    EXPECT_EQ(so->CheckHealthText, u"");
    // Neither the refused level 3 nor level 7 talks to the printer. Level 2 does, with command 74
    // and then 71.
    EXPECT_TRUE(fp().sent.empty());
    EXPECT_EQ(so->CheckHealth(2), OPOS_SUCCESS);
    EXPECT_EQ(so->CheckHealthText, u"Connection - ok");
    EXPECT_EQ(commands(), (std::vector<int32_t>{74, 71}));
    fp().answer(74, {false, ""});
    EXPECT_EQ(so->CheckHealth(1), OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_TECHNICAL_ASSISTANCE);
    EXPECT_EQ(so->CheckHealthText, u"Missing connection. Please check the link with this fiscal device!");
}

TEST_F(Reports, DirectIOPassesCommandsThrough) {
    ready();
    int32_t data = 5;
    std::u16string text = u"W";
    fp().answer(74, {true, "status"});
    EXPECT_EQ(so->DirectIO(74, data, text), OPOS_SUCCESS);
    EXPECT_EQ(text, u"status");
    EXPECT_EQ(data, 5);
    text = u"x";
    EXPECT_EQ(so->DirectIO(200, data, text), OPOS_E_EXTENDED);
    EXPECT_EQ(text, u"Error");
    // One character over the limit is refused before anything is sent. The list is cleared first
    // because the two calls above may have filled it.
    text = std::u16string(kMaxDataField + 1, u'x');
    fp().sent.clear();
    EXPECT_EQ(so->DirectIO(90, data, text), OPOS_E_ILLEGAL);
    EXPECT_TRUE(fp().sent.empty());
}

TEST_F(Reports, ResetPrinterReturnsToTheMonitorState) {
    ready();
    // A receipt is opened first, so that the reset has a state to leave.
    ASSERT_EQ(so->BeginFiscalReceipt(true), OPOS_SUCCESS);
    EXPECT_EQ(so->ResetPrinter(), OPOS_SUCCESS);
    EXPECT_EQ(so->PrinterState, FPTR_PS_MONITOR);
    EXPECT_FALSE(so->headerPrinted);
}

TEST_F(Reports, MethodsNotOffered) {
    ready();
    EXPECT_EQ(so->notSupported(), OPOS_E_ILLEGAL);
    // No receipt is open, so a method belonging to the fiscal document state fails as wrong state.
    // For the monitor state the refusal is a plain illegal.
    EXPECT_EQ(so->illegalIn(FPTR_PS_FISCAL_DOCUMENT), OPOS_E_EXTENDED);
    EXPECT_EQ(so->ResultCodeExtended, OPOS_EFPTR_WRONG_STATE);
    EXPECT_EQ(so->illegalIn(FPTR_PS_MONITOR), OPOS_E_ILLEGAL);
}

}  // namespace
}  // namespace korvel::kestova::test
