// The OPOS examples as point-of-sale programs meet the suite: built (C++, C) or run (Python)
// against the installed tree only (pkg-config), they print through each service object, with the
// service objects and servers of that install, on a printer simulator mapped to COM1.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/tests/bus/child_process.h"
#include "platform/com/dbus_client.h"
#include "platform/com/hresult.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"
#include "testing/private_world.h"

namespace korvel::examples::test {
namespace {

using automation::test::ChildProcess;

constexpr char kPrefix[] = INSTALL_PREFIX;
constexpr char kExample[] = EXAMPLE_PROGRAM;
constexpr char kCExample[] = C_EXAMPLE_PROGRAM;

// A fiscalised printer with nothing wrong.
constexpr testing::Status kGoodStatus{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};

struct Device {
    const char* name;
    const char* prog_id;
    const char* library;  // in <prefix>/lib/korvel
    const char* server;   // in <prefix>/bin, or null
    const char* bus_name;
    const char* model;    // of the simulator
    int refund_command;   // the printer command of PrintRecRefund
};

const Device kDevices[] = {
    {"KorvelHarvinKL_BGR", "Korvel.Fendra.1", "libmarlune.so", "sorvik", "com.korvel.Sorvik", "harvin", 49},
    {"KorvelHarvin_TZA", "Korvel.Fendra.1", "libmarlune.so", "pelmora", "com.korvel.Pelmora", "tanzania", 49},
    {"KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "libkestova.so", nullptr, nullptr, "kenya", 55},
};

// The C and the Python example: the same steps through the C interface.
struct Program {
    std::string program;
    std::vector<std::string> args;  // before the device name
};

const Program kPrograms[] = {
    {kCExample, {}},
    {"/usr/bin/env",
     {"PKG_CONFIG_PATH=" + std::string(kPrefix) + "/lib/pkgconfig", "python3",
      std::string(kPrefix) + "/share/doc/korvel/examples/opos-receipt/opos_receipt.py"}},
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

class OposReceipt : public testing::PrivateWorld, public ::testing::WithParamInterface<Device> {
protected:
    OposReceipt() : PrivateWorld("opos_receipt_world", testing::RuntimeFolder::Private), simulator(GetParam().model) {}

    void SetUp() override {
        PrivateWorld::SetUp();
        if (HasFatalFailure()) return;
        const Device& d = GetParam();
        if (d.server) {
            ASSERT_EQ(automation::test::run(installed("bin", d.server), {"-RegServerPerUser"}, dir), 0);
        }
        register_library(installed("lib/korvel", d.library));
        write_device_key(d);
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM",
                                      simulator.start_pty(), "COM1"));
        simulator.set_status(kGoodStatus);
    }
    void TearDown() override {
        if (const char* bus_name = GetParam().bus_name) {
            EXPECT_TRUE(automation::test::wait_until([bus_name] { return !com::bus_name_has_owner(bus_name); }));
        }
        simulator.stop();
        PrivateWorld::TearDown();
    }

    static std::string installed(const char* folder, const char* file) {
        return std::string(kPrefix) + "/" + folder + "/" + file;
    }

    // The commands the printer received, without the status command some drivers send first.
    std::vector<testing::Request> commands() const {
        std::vector<testing::Request> found;
        for (const auto& r : simulator.requests())
            if (!(r.cmd == 74 && r.data.empty())) found.push_back(r);
        return found;
    }

    // Runs a C-interface example on the device and checks what it shows and what the printer got.
    void prints_receipts_report_and_reads(const Program& p) {
        std::vector<std::string> args = p.args;
        args.push_back(GetParam().name);
        ChildProcess example(p.program, args, dir);
        ASSERT_EQ(example.wait(std::chrono::minutes(2)), 0) << example.out() << example.err();
        std::vector<std::string> shown = lines(example.out());
        ASSERT_EQ(shown.size(), 17u) << example.out();
        const std::vector<std::string> done = {"Open", "ClaimDevice", "DeviceEnabled", "BeginFiscalReceipt",
                                               "PrintRecItem", "PrintRecRefund", "PrintRecTotal", "EndFiscalReceipt",
                                               "BeginNonFiscal", "PrintNormal", "EndNonFiscal", "PrintXReport"};
        for (size_t i = 0; i < done.size(); ++i) EXPECT_EQ(shown[i], done[i] + ": done");
        // The printer's clock as the service object gives it (ddmmyyyyhhmm), then the day's total.
        EXPECT_TRUE(shown[12].rfind("GetDate: done, ", 0) == 0 && shown[12].size() > 15 + 8 &&
                    shown[12].find_first_not_of("0123456789", 15) == std::string::npos)
            << shown[12];
        EXPECT_TRUE(shown[13].rfind("GetTotalizer: done, ", 0) == 0 && shown[13].size() > 20) << shown[13];
        EXPECT_EQ(shown[14], "DeviceEnabled: done");
        EXPECT_EQ(shown[15], "ReleaseDevice: done");
        EXPECT_EQ(shown[16], "Close: done");

        std::vector<testing::Request> seen = commands();
        while (!seen.empty() && seen.front().cmd != 48) seen.erase(seen.begin());
        std::vector<int> codes;
        for (const auto& r : seen) codes.push_back(r.cmd);
        // Receipt: open, sale, refund, payment, close; non-fiscal: open, text, close; X report; date; totals.
        const int refund = GetParam().refund_command;
        ASSERT_EQ(codes, (std::vector<int>{48, 49, refund, 53, 56, 38, 42, 39, 69, 62, 65}));
        EXPECT_EQ(seen[0].data.substr(0, 7), "1,0000,") << "operator 1 and its password";
        EXPECT_NE(seen[1].data.find("1.20"), std::string::npos) << seen[1].data;
        EXPECT_NE(seen[2].data.find("0.50"), std::string::npos) << "the refund: " << seen[2].data;
        EXPECT_NE(seen[3].data.find("P+2.00"), std::string::npos) << seen[3].data;
        EXPECT_NE(seen[6].data.find("Thank you"), std::string::npos) << seen[6].data;
        EXPECT_EQ(seen[8].data.substr(0, 1), "2") << "the X report";
    }

    testing::PrinterSimulator simulator;

private:
    static void register_library(const std::string& path) {
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto register_server = reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
        ASSERT_NE(register_server, nullptr);
        ASSERT_EQ(register_server(), com::S_OK);
    }

    // A printer on COM1 at 115200 baud, operator 1 at till 1.
    static void write_device_key(const Device& d) {
        const std::string key = std::string("SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\") + d.name;
        for (auto [name, value] : {std::pair{"", d.prog_id}, {"RS-232 Port", "COM1:"}, {"Printer IP", "0.0.0.0"},
                                   {"Operator 1", "0000"}})
            ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, name, value)) << name;
        for (auto [name, value] : {std::pair{"Communication Type", 1u}, {"Baudrate", 115200u},
                                   {"Printer IP Port", 9000u}, {"Last Operator", 1u}, {"Last OPOSID", 1u},
                                   {"Claimed", 0u}})
            ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, key, name, value)) << name;
    }
};

TEST_P(OposReceipt, PrintsAReceiptAndGivesTheDeviceBack) {
    ChildProcess example(kExample, {GetParam().name}, dir);
    ASSERT_EQ(example.wait(std::chrono::minutes(2)), 0) << example.out() << example.err();
    EXPECT_EQ(example.out(),
              "Open: done\nClaimDevice: done\nDeviceEnabled: done\nBeginFiscalReceipt: done\nPrintRecItem: done\n"
              "PrintRecTotal: done\nEndFiscalReceipt: done\nDeviceEnabled: done\nReleaseDevice: done\nClose: done\n");

    std::vector<testing::Request> seen = commands();
    // Enabling reads the printer first; the receipt is what follows its opening.
    while (!seen.empty() && seen.front().cmd != 48) seen.erase(seen.begin());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].data.substr(0, 7), "1,0000,") << "operator 1 and its password";
    EXPECT_EQ(seen[1].cmd, 49);
    EXPECT_NE(seen[1].data.find("1.20*1.000"), std::string::npos) << seen[1].data;
    EXPECT_EQ(seen[2].cmd, 53);
    EXPECT_NE(seen[2].data.find("P+2.00"), std::string::npos) << seen[2].data;
    EXPECT_EQ(seen[3].cmd, 56);
}

INSTANTIATE_TEST_SUITE_P(Devices, OposReceipt, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OposReceipt, TheCExamplePrintsReceiptsAReportAndReadsBack) {
    prints_receipts_report_and_reads(kPrograms[0]);
}

TEST_P(OposReceipt, ThePythonExamplePrintsReceiptsAReportAndReadsBack) {
    prints_receipts_report_and_reads(kPrograms[1]);
}

class NoDevice : public testing::PrivateWorld {
protected:
    NoDevice() : PrivateWorld("opos_receipt_none") {}
};

TEST_F(NoDevice, AFailedStepShowsItsCodes) {
    ChildProcess example(kExample, {"KorvelHarvinKL_BGR"}, dir);
    ASSERT_EQ(example.wait(std::chrono::minutes(2)), 1);
    EXPECT_EQ(example.out(),
              "Open: failed, ResultCode 109, ResultCodeExtended 0\n"
              "Open: no device KorvelHarvinKL_BGR: HKEY_LOCAL_MACHINE\\SOFTWARE\\OLEforRetail\\ServiceOPOS\\"
              "FiscalPrinter\\KorvelHarvinKL_BGR names no service object (add it with brisola --add-device)\n");
}

// Every example: --help is its usage on standard output; an unknown option, its usage on
// standard error with exit status 2.
TEST_F(NoDevice, HelpIsUsageOnStandardOutputAndAnUnknownArgumentAnError) {
    const Program examples[] = {{kExample, {}}, kPrograms[0], kPrograms[1]};
    for (const Program& p : examples) {
        for (const char* help : {"--help", "-h"}) {
            std::vector<std::string> args = p.args;
            args.push_back(help);
            ChildProcess example(p.program, args, dir);
            EXPECT_EQ(example.wait(std::chrono::minutes(1)), 0) << p.program << " " << help;
            EXPECT_TRUE(example.out().starts_with("usage: ")) << example.out();
            EXPECT_EQ(example.err(), "");
        }
        std::vector<std::string> args = p.args;
        args.push_back("--bogus");
        ChildProcess example(p.program, args, dir);
        EXPECT_EQ(example.wait(std::chrono::minutes(1)), 2) << p.program;
        EXPECT_EQ(example.out(), "");
        EXPECT_NE(example.err().find(": unknown argument --bogus\nusage: "), std::string::npos) << example.err();
    }
}

}  // namespace
}  // namespace korvel::examples::test
