// Kestova's Kenya driver and its adapter against the printer simulator on a pseudo-terminal, with
// a printer that falls silent on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "journal_files.h"
#include "kestova/uErrLog.h"
#include "kestova/uFP_Kenya.h"
#include "kestova/uKestova.h"
#include "kestova/uOmbrel_KEN.h"
#include "opos/device_settings.h"
#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"
#include "platform/serial/serial_port.h"
#include "testing/com_port_map.h"
#include "testing/printer_simulator.h"
#include "testing/private_folders.h"
#include "testing/silence_clock.h"

namespace korvel::kestova::test {
namespace {

namespace fs = std::filesystem;
using testing::Reply;
using testing::Request;

constexpr int kComPort = 5;
constexpr testing::Status kGood{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};
constexpr testing::Status kInvalidCommand{0xA2, 0x80, 0x80, 0x80, 0x86, 0x9A};

class KenyaDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::make_private_world("kestova_driver", testing::RuntimeFolder::Private);
        ASSERT_TRUE(testing::map_com_port(kComPort, simulator.start_pty()));
        simulator.set_status(kGood);
        rtl::set_clock(&clock);
    }
    void TearDown() override {
        simulator.stop();
        rtl::set_clock(nullptr);
        fs::remove_all(dir);
    }

    // The device key of the printer on COM<kComPort>.
    static void write_device_key() {
        const std::string key = opos::device_key_path("KorvelOmbrel_KEN");
        for (const auto& [name, value] : {std::pair{"Communication Type", 1u}, std::pair{"Baudrate", 115200u},
                                          std::pair{"Printer IP Port", 9000u}})
            ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, key, name, value));
        ASSERT_TRUE(
            reg::write_string(reg::Root::LocalMachine, key, "RS-232 Port", "COM" + std::to_string(kComPort) + ":"));
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, "Printer IP", "0.0.0.0"));
    }

    std::vector<std::string> data_of(uint8_t cmd) const {
        std::vector<std::string> data;
        for (const Request& r : simulator.requests())
            if (r.cmd == cmd) data.push_back(r.data);
        return data;
    }

    fs::path dir;
    testing::PrinterSimulator simulator{"kenya"};
    testing::SilenceClock clock;
};

TEST_F(KenyaDriverTest, ARefusedRawCommandStillHandsOutItsAnswerAndStatusBits) {
    TFP_KENYA driver(kComPort, 115200);
    driver.set_AccelerateComPort(true);
    simulator.push(Reply::answer("X,1", kInvalidCommand));
    std::u16string input = u"abc", output;
    EXPECT_FALSE(driver.CUSTOM_CMD_1(99, input, output));
    EXPECT_EQ(output, u"X,1");
    EXPECT_TRUE(driver.GET_BIT_STATE(0, 1));
    EXPECT_TRUE(driver.GET_BIT_STATE(0, 5));
    EXPECT_FALSE(driver.GET_BIT_STATE(0, 0));
    EXPECT_EQ(driver.LastErrorCode(), 1);
    EXPECT_EQ(driver.LastErrorMessage(), u"Invalid command!");
    EXPECT_EQ(simulator.requests().size(), 1u) << "the printer's refusal is its answer";

    driver.SetLastErrorCode(-4);
    EXPECT_EQ(driver.LastErrorMessage(), u"Please check the link with this fiscal device!");
    EXPECT_FALSE(driver.CUSTOM_CMD_1(128, input, output));
    EXPECT_EQ(simulator.requests().size(), 1u) << "a code outside 33..127 is not sent";
}

TEST_F(KenyaDriverTest, AnAnswerWithABadChecksumIsNotTaken) {
    TFP_KENYA driver(kComPort, 115200);
    Reply bad = Reply::answer("7", kGood);
    bad.kind = Reply::Kind::BadChecksum;
    simulator.push(bad);
    simulator.push(Reply::answer("8", kGood));
    std::u16string input, output;
    EXPECT_TRUE(driver.CUSTOM_CMD_1(99, input, output));
    EXPECT_EQ(output, u"8") << "the answer of the repeat";
    EXPECT_EQ(simulator.requests().size(), 2u);
}

TEST_F(KenyaDriverTest, DaySumsAreWholeNumbersOfHundredths) {
    TFP_KENYA driver(kComPort, 115200);
    simulator.push(Reply::answer("12345,5,-5,0,1000", kGood));
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    ASSERT_TRUE(driver.DailyTaxes(a, b, c, d, e));
    EXPECT_DOUBLE_EQ(a, 123.45);
    EXPECT_DOUBLE_EQ(b, 0.05);
    EXPECT_DOUBLE_EQ(c, -0.05);
    EXPECT_DOUBLE_EQ(e, 10);
}

// A printer that falls silent during the claim: the attempt in flight stops at the claim's
// time-out (on this clock, within one read slice and one retry pause of it), and the claim names
// the device, the port and what to check.
TEST_F(KenyaDriverTest, AClaimOfASilentPrinterEndsAtItsTimeOut) {
    write_device_key();
    simulator.on(83, [&](const Request&) {
        clock.silence_from_here();
        return Reply::silence();
    });
    TKENOmbrelSO so([] { return std::make_unique<TOmbrel_KEN>(&make_kenya_driver); });
    ASSERT_EQ(so.OpenService(u"FiscalPrinter", u"KorvelOmbrel_KEN"), 0);
    const uint64_t start = clock.now_ms();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(so.ClaimDevice(1000), 112);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const uint64_t took = clock.now_ms() - start;
    EXPECT_GE(took, 1000u);
    EXPECT_LE(took, 1000u + 5 + 50);
    EXPECT_EQ(said, "libkestova: KorvelOmbrel_KEN: COM" + std::to_string(kComPort) + " (" +
                        serial::resolve_port_name("COM" + std::to_string(kComPort)) +
                        ") does not answer: check that the printer is switched on, its cable, and that it runs at "
                        "115200 baud\n");
    EXPECT_FALSE(so.Claimed);
}

// A printer that falls silent as the Z report starts: no Z report, and the application and the
// log learn why, what became of the journal, and what to do.
TEST_F(KenyaDriverTest, AZReportOnASilentPrinterSaysWhy) {
    write_device_key();
    const std::string key = opos::device_key_path("KorvelOmbrel_KEN");
    ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, key, "internalZReport", 1));
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, "ZReportsFolder", (dir / "journals").string()));
    const fs::path logs = dir / "log";
    fs::create_directories(logs);
    LogFolder = logs.string() + "/";
    TKENOmbrelSO so([] { return std::make_unique<TOmbrel_KEN>(&make_kenya_driver); });
    ASSERT_EQ(so.OpenService(u"FiscalPrinter", u"KorvelOmbrel_KEN"), 0);
    ASSERT_EQ(so.ClaimDevice(1000), 0);
    so.SetPropertyNumber(3, 1);
    ASSERT_TRUE(so.DeviceEnabled);
    simulator.on(120, [&](const Request&) {
        clock.silence_from_here();
        return Reply::silence();
    });

    EXPECT_EQ(so.PrintZReport(), 111);
    EXPECT_EQ(so.ResultCode, 111);
    EXPECT_TRUE(data_of(69).empty()) << "no Z report";
    const std::string why = rtl::utf16_to_utf8(so.ErrorString);
    for (const char* fact : {"The printer gave no journal information", "The Z report was not made",
                             "the journal is still on the printer", "nothing was downloaded or erased",
                             "Check that the printer is switched on and connected, then print the Z report again."})
        EXPECT_NE(why.find(fact), std::string::npos) << fact << " in: " << why;
    EXPECT_EQ(why.find(".."), std::string::npos) << why;
    std::string log;
    for (const auto& entry : fs::directory_iterator(logs)) log += contents(entry.path());
    LogFolder.clear();
    EXPECT_NE(log.find("TKENOmbrelSO: PrintZReport: " + why), std::string::npos) << log;
}

// A printer of the usual kind knows a repeat by its sequence number alone: a frame under the
// number it answered last gets that last answer again, whatever the frame asks (here: a frame of
// the last command without data, unless it is the very same frame, which the model answers as
// before). Every other frame goes to `fresh`.
void answer_repeats_by_number(testing::PrinterSimulator& simulator, std::function<Reply(const Request&)> fresh) {
    struct Last {
        std::optional<uint8_t> seq;
        Request request;
    };
    const auto last = std::make_shared<Last>();
    for (int cmd = 33; cmd <= 127; ++cmd)
        simulator.on(static_cast<uint8_t>(cmd), [last, fresh](const Request& r) {
            if (last->seq == r.seq && last->request.raw != r.raw) {
                const std::vector<uint8_t> frame = testing::answer_frame(r.seq, last->request.cmd, "", kGood);
                Reply again;
                again.kind = Reply::Kind::Raw;
                again.raw.assign(frame.begin(), frame.end());
                return again;
            }
            last->seq = r.seq;
            last->request = r;
            return fresh(r);
        });
}

// The printer books a sale whose answer the line then loses on every attempt. The service
// object reads the printer's receipt to learn what became of it: that read goes out under a
// number of its own, so the printer answers it, the sale is found booked, and the receipt goes
// on to its end.
TEST_F(KenyaDriverTest, ASaleWhoseAnswerIsLostIsSettledByAReadThePrinterAnswers) {
    write_device_key();
    const auto lost_sale = std::make_shared<std::vector<uint8_t>>();
    answer_repeats_by_number(simulator, [lost_sale](const Request& r) {
        if (r.cmd != 49 || !(lost_sale->empty() || *lost_sale == r.raw)) return Reply::model();
        *lost_sale = r.raw;
        return Reply::carried_out_damaged();
    });
    TKENOmbrelSO so([] { return std::make_unique<TOmbrel_KEN>(&make_kenya_driver); });
    ASSERT_EQ(so.OpenService(u"FiscalPrinter", u"KorvelOmbrel_KEN"), 0);
    ASSERT_EQ(so.ClaimDevice(1000), 0);
    so.SetPropertyNumber(3, 1);
    ASSERT_TRUE(so.DeviceEnabled);
    ASSERT_EQ(so.BeginFiscalReceipt(true), 0);

    EXPECT_EQ(so.PrintRecItem(u"Bread", 25000, 1000, 1, 0, u""), 0) << rtl::utf16_to_utf8(so.ErrorString);
    EXPECT_EQ(data_of(49).size(), 4u) << "the sale, then its three repeats";
    EXPECT_EQ(so.PrintRecTotal(25000, 25000, u"P"), 0) << rtl::utf16_to_utf8(so.ErrorString);
    EXPECT_EQ(so.EndFiscalReceipt(false), 0) << rtl::utf16_to_utf8(so.ErrorString);
    const std::vector<testing::BookedReceipt> booked = simulator.booked();
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].end, testing::BookedReceipt::End::Closed);
    ASSERT_EQ(booked[0].lines.size(), 1u) << "booked once";
    EXPECT_EQ(booked[0].lines[0].cents, 250);
    EXPECT_EQ(booked[0].paid_cents(), 250);
}

// The adapter's journal download on the real driver: the printer's portions expanded into the
// file, the erase with its digest, and a printer that falls silent in the third portion.
class JournalDownload : public KenyaDriverTest {
protected:
    void SetUp() override {
        KenyaDriverTest::SetUp();
        const std::string key = opos::device_key_path("KorvelOmbrel_KEN");
        ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, key, "internalZReport", 1));
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, "ZReportsFolder", (dir / "journals").string()));
        ASSERT_EQ(adapter.initPrinter(1, kComPort, 115200, u"", 0), 0);
        simulator.clear_requests();
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir / "journals")) found.push_back(entry.path());
        return found;
    }

    TOmbrel_KEN adapter{make_kenya_driver};
};

TEST_F(JournalDownload, TheWholeJournalThenTheErase) {
    ASSERT_TRUE(adapter.itIsInternalZRep());
    EXPECT_TRUE(adapter.getAndEraseJournal());
    const auto found = files();
    ASSERT_EQ(found.size(), 1u);
    const std::string text = contents(found[0]);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 257);
    EXPECT_NE(text.find("#0050      BREAD\x7F   A 12.50\r\n#0051"), std::string::npos) << "both escapes expanded";
    EXPECT_EQ(data_of(120).back(), "E," + sha1sum(found[0]));
    EXPECT_EQ(simulator.requests().back().cmd, 120);
}

TEST_F(JournalDownload, SilenceInTheThirdPortion) {
    int portions = 0;
    simulator.on(120, [&](const Request& r) {
        if ((r.data == "f" || r.data == "n") && ++portions >= 3) {
            clock.silence_from_here();
            return Reply::silence();
        }
        return Reply::model();
    });
    EXPECT_FALSE(adapter.getAndEraseJournal());
    // On the virtual clock the repeats follow each other faster than the line carries them, so
    // how many of them reach the printer is not told here.
    ASSERT_TRUE(simulator.wait_for_requests(4));
    const std::vector<std::string> journal = data_of(120);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 4),
              (std::vector<std::string>{"I", "f", "n", "n"}));
    for (const std::string& data : journal) EXPECT_NE(data.substr(0, 2), "E,") << "no erase";
    const auto found = files();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].extension(), ".part");
    const std::string part = contents(found[0]);
    EXPECT_EQ(std::count(part.begin(), part.end(), '\n'), 16) << "what came: two portions of eight lines";
}

}  // namespace
}  // namespace korvel::kestova::test
