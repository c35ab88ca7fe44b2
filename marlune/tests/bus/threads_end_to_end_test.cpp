// Control objects and threads: a device opened on one thread prints from another, also once the
// opening thread has ended, and two devices print from two threads at once, the Bulgarian printer
// through sorvik and the Tanzania printer through pelmora, each on a simulator of its own.
#include <latch>
#include <ostream>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "opos_world.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune::test {
namespace {

using com::VARIANT;
using opos::OPOS_SUCCESS;

constexpr char kPelmora[] = PELMORA_EXE;
constexpr char kPelmoraBusName[] = "com.korvel.Pelmora";
constexpr char kTanzaniaDevice[] = "KorvelHarvin_TZA";
constexpr char kTanzaniaKey[] = "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\KorvelHarvin_TZA";

struct Frame {
    uint8_t cmd;
    std::string data;
    friend bool operator==(const Frame&, const Frame&) = default;
};

std::ostream& operator<<(std::ostream& out, const Frame& f) { return out << int(f.cmd) << " '" << f.data << "'"; }

std::string cp1251(std::u16string_view text) { return rtl::wide_to_ansi(text, 1251); }

// A loaf at 1.20 and two units at 0.80 each, paid with 5.00 in cash; the first non-zero result,
// or 0 when every call answered 0.
int32_t print_receipt(opos::FiscalPrinter& printer, const char16_t* first, const char16_t* second,
                      const char16_t* unit) {
    VARIANT begin[] = {VARIANT::boolean(true)};
    VARIANT loaf[] = {VARIANT(first), money(12000), VARIANT(1000), VARIANT(1), money(0), VARIANT(u"")};
    VARIANT pair[] = {VARIANT(second), money(16000), VARIANT(2000), VARIANT(2), money(8000), VARIANT(unit)};
    VARIANT total[] = {money(28000), money(50000), VARIANT(u"P")};
    VARIANT end[] = {VARIANT::boolean(false)};
    const std::pair<const char*, std::span<VARIANT>> steps[] = {{"BeginFiscalReceipt", begin},
                                                                {"PrintRecItem", loaf},
                                                                {"PrintRecItem", pair},
                                                                {"PrintRecTotal", total},
                                                                {"EndFiscalReceipt", end}};
    for (auto [method, args] : steps)
        if (int32_t r = printer.call(method, args); r != OPOS_SUCCESS) return r;
    return OPOS_SUCCESS;
}

int32_t print_bulgarian_receipt(opos::FiscalPrinter& printer) {
    return print_receipt(printer, u"Хляб", u"Мляко", u"бр");
}
int32_t print_tanzania_receipt(opos::FiscalPrinter& printer) {
    return print_receipt(printer, u"Bread", u"Juice", u"btl");
}

// The receipts on the printer's line: operator, password and till of the device key, the two
// sales, the payment and the closing.
std::vector<Frame> bulgarian_receipts(int count) {
    const std::vector<Frame> one = {
        {48, "1,0000,7"},
        {49, cp1251(u"Хляб") + "\t" + cp1251(u"А") + "1.20*1.000#"},
        {49, cp1251(u"Мляко") + "\t" + cp1251(u"Б") + "0.80*2.000#" + cp1251(u"бр")},
        {53, "\tP+5.00"},
        {56, ""},
    };
    std::vector<Frame> all;
    for (int i = 0; i < count; ++i) all.insert(all.end(), one.begin(), one.end());
    return all;
}
std::vector<Frame> tanzania_receipts(int count) {
    const std::vector<Frame> one = {
        {48, "1,0000,7"}, {49, "Bread\tA1.20*1.000#"}, {49, "Juice\tB0.80*2.000#btl"}, {53, "P+5.00"}, {56, ""},
    };
    std::vector<Frame> all;
    for (int i = 0; i < count; ++i) all.insert(all.end(), one.begin(), one.end());
    return all;
}

// The valid frames a simulator received, without the Tanzania printer's status command that goes
// before each command; an invalid frame shows as command 0.
std::vector<Frame> frames(const testing::PrinterSimulator& simulator) {
    std::vector<Frame> found;
    for (const auto& r : simulator.requests())
        if (!r.valid)
            found.push_back({0, "invalid"});
        else if (!(r.cmd == 74 && r.data.empty()))
            found.push_back({r.cmd, r.data});
    return found;
}

// The Bulgarian world with pelmora registered as well and the Tanzania printer on COM2.
class Threads : public OposWorld {
protected:
    void SetUp() override {
        OposWorld::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(run(kPelmora, {"-RegServerPerUser"}, dir.string()), 0);
        write_device_key(kTanzaniaKey, "COM2:");
        map_serial_port(tanzania.start_pty(), "COM2");
    }
    void TearDown() override {
        EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kPelmoraBusName); }));
        tanzania.stop();
        OposWorld::TearDown();
    }

    static void open_tanzania(opos::FiscalPrinter& printer) {
        ASSERT_EQ(printer.Open(kTanzaniaDevice), OPOS_SUCCESS);
        ASSERT_EQ(printer.ClaimDevice(5000), OPOS_SUCCESS);
        ASSERT_EQ(printer.set_DeviceEnabled(true), OPOS_SUCCESS);
    }

    testing::PrinterSimulator tanzania{"tanzania"};
};

TEST_F(Threads, TwoDevicesOpenedOnOneThreadPrintFromTwoThreadsAtOnce) {
    opos::FiscalPrinter bulgarian, tanzanian;
    open_claim_enable(bulgarian);
    open_tanzania(tanzanian);
    simulator.clear_requests();
    tanzania.clear_requests();

    constexpr int kReceipts = 3;
    std::latch start(2);
    int32_t bulgarian_result = OPOS_SUCCESS, tanzania_result = OPOS_SUCCESS;
    std::thread first([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kReceipts && bulgarian_result == OPOS_SUCCESS; ++i)
            bulgarian_result = print_bulgarian_receipt(bulgarian);
    });
    std::thread second([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kReceipts && tanzania_result == OPOS_SUCCESS; ++i)
            tanzania_result = print_tanzania_receipt(tanzanian);
    });
    first.join();
    second.join();
    EXPECT_EQ(bulgarian_result, OPOS_SUCCESS);
    EXPECT_EQ(tanzania_result, OPOS_SUCCESS);
    EXPECT_EQ(frames(simulator), bulgarian_receipts(kReceipts));
    EXPECT_EQ(frames(tanzania), tanzania_receipts(kReceipts));
}

TEST_F(Threads, ADeviceOpenedOnAThreadThatHasEndedPrintsFromAnother) {
    opos::FiscalPrinter printer;
    std::thread([&] { open_claim_enable(printer); }).join();
    ASSERT_TRUE(printer.opened());
    simulator.clear_requests();
    EXPECT_EQ(print_bulgarian_receipt(printer), OPOS_SUCCESS);
    EXPECT_EQ(frames(simulator), bulgarian_receipts(1));
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

}  // namespace
}  // namespace korvel::marlune::test
