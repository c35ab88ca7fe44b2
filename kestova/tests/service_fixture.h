#pragma once
// The service object on the Kenya adapter over a fake driver, in a private registry with the
// device key of a printer on COM3 at 115200 baud, operator 1 (password 0000) and till 7, and a
// virtual clock under the claim's waits.
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_kenya_driver.h"
#include "kestova/uKestova.h"
#include "opos/device_settings.h"
#include "platform/opos/result_codes.h"
#include "platform/registry/registry.h"
#include "platform/rtl/clock.h"
#include "testing/private_folders.h"

namespace korvel::kestova::test {

using namespace opos::result_codes;

inline const std::string kKey = opos::device_key_path("KorvelOmbrel_KEN");
inline constexpr char16_t kDevice[] = u"KorvelOmbrel_KEN";

// Values of the device key.
inline void text(const char* name, const char* value) {
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kKey, name, value)) << name;
}
inline void dword(const char* name, uint32_t value) {
    ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, kKey, name, value)) << name;
}
inline std::optional<uint32_t> registry_dword(const char* name) {
    return reg::read_dword(reg::Root::LocalMachine, kKey, name);
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::make_private_world("kestova_so", testing::RuntimeFolder::Private);
        text("", "Kestova.KENOmbrelSO");
        dword("Communication Type", 1);
        text("RS-232 Port", "COM3:");
        dword("Baudrate", 115200);
        text("Printer IP", "0.0.0.0");
        dword("Printer IP Port", 9000);
        text("Operator 1", "0000");
        text("Operator 3", "4719");
        dword("Last Operator", 1);
        dword("Last OPOSID", 7);
        dword("Claimed", 0);
        fake.prepare = [](FakeKenyaDriver& d) {
            d.answer(83, {true, "1,2,KES,11110000,16.00,8.00,0.00,0.00"});
            d.answer(65, {true, "0,0,0,0,0,0"});
            d.answer(76, {true, "0,0,0,0"});
            d.answer(68, {true, "1500"});
        };
        so = std::make_unique<TKENOmbrelSO>([this] { return fake.make(); });
    }
    void TearDown() override {
        so.reset();
        std::filesystem::remove_all(dir);
    }

    int32_t open() { return so->OpenService(u"FiscalPrinter", kDevice); }
    // Open, claimed and enabled, with the driver's exchanges so far forgotten.
    void ready() {
        ASSERT_EQ(open(), OPOS_SUCCESS);
        ASSERT_EQ(so->ClaimDevice(1000), OPOS_SUCCESS);
        so->SetPropertyNumber(3, 1);
        ASSERT_EQ(so->ResultCode, OPOS_SUCCESS);
        ASSERT_TRUE(so->DeviceEnabled);
        // The last closure, which a Z report reads before it to tell a lost answer afterwards.
        fp().answer(64, {true, "P41,0,0,0,0,0,0,0,0,040324"});
        fp().sent.clear();
    }
    FakeKenyaDriver& fp() { return *fake.driver; }
    std::vector<int32_t> commands() {
        std::vector<int32_t> cmds;
        for (const Exchange& e : fp().sent) cmds.push_back(e.cmd);
        return cmds;
    }

    std::filesystem::path dir;
    rtl::ScopedVirtualClock clock;
    FakeAdapter fake;
    std::unique_ptr<TKENOmbrelSO> so;
};

}  // namespace korvel::kestova::test
