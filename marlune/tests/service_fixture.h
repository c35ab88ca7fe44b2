#pragma once
// One service object over a fake printer, in a world of its own: a private registry with the
// device keys the configurator would write, a private runtime folder for the claim locks and
// a virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_adapter.h"
#include "marlune/fiscal_printers.h"
#include "platform/registry/registry.h"
#include "platform/rtl/clock.h"

namespace korvel::testing {

inline constexpr char16_t kBulgaria[] = u"KorvelHarvinKL_BGR";
inline constexpr char16_t kTanzania[] = u"KorvelHarvin_TZA";
inline constexpr char16_t kZimbabwe[] = u"KorvelHarvin_ZWE";

// HKLM path of a device key.
std::string device_key(const std::u16string& device);
// The values the configurator writes: serial port "COM3:" at 115200, printer IP and port,
// operators 1 ("0001") and 3 ("3333"), last operator 1, last till 7, one receipt message.
void write_device_key(const std::u16string& device);
bool write_device_key(reg::Hive& hive, const std::u16string& device);

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest();
    ~ServiceTest() override;

    marlune::AdapterFactory factory();
    // OpenService, ClaimDevice and DeviceEnabled; each must succeed.
    void enable(std::u16string_view device = kBulgaria);
    void enable(marlune::CFiscalPrinters& so, std::u16string_view device = kBulgaria);
    // Makes the machine-wide store read-only (as for a user who may not write it).
    void lock_registry();
    std::string root() const { return root_; }

    rtl::ScopedVirtualClock clock;
    std::shared_ptr<FakePrinter> printer = std::make_shared<FakePrinter>();
    std::vector<std::string> created;  // device names the factory was asked for
    std::unique_ptr<marlune::CFiscalPrinters> object;
    marlune::CFiscalPrinters& so;

private:
    std::string root_;
};

}  // namespace korvel::testing
