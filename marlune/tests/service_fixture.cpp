/*
 * Builds and tears down the private world of each test. The constructor makes a temporary root,
 * points the registry and runtime folders at it through two environment variables, and writes the
 * keys of three devices; the destructor takes all of it back. The service object gets its adapters
 * from factory(), and these share one fake printer that the test can script and inspect.
 */
#include "service_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"

namespace korvel::testing {

namespace {

// mkdtemp writes the unique name over the six X's in place, so it needs the string's own writable
// buffer, and the same string is then the result.
std::string make_root() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-marlune-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

// The tests read the service object's reasons off standard error, where a program asks for them
// with KORVEL_OPOS_STDERR=1.
[[maybe_unused]] const bool reasons_on_stderr = ::setenv("KORVEL_OPOS_STDERR", "1", 1) == 0;

}  // namespace

std::string device_key(const std::u16string& device) {
    return "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\" + rtl::utf16_to_utf8(device);
}

void write_device_key(const std::u16string& device) {
    reg::transact(reg::Root::LocalMachine, [&](reg::Hive& hive) { return write_device_key(hive, device); });
}

bool write_device_key(reg::Hive& hive, const std::u16string& device) {
    const auto text = [](const char* t) {
        reg::Value v;
        v.text = t;
        return v;
    };
    const auto dword = [](uint32_t d) {
        reg::Value v;
        v.type = reg::ValueType::DWord;
        v.dword = d;
        return v;
    };
    const std::string key = device_key(device);
    // The chain stops at the first write that fails and returns false, leaving the later values
    // unwritten. Operator 2 has no value here, which leaves a gap between operators 1 and 3.
    return hive.write_value(key, "Communication Type", dword(1)) &&
           hive.write_value(key, "RS-232 Port", text("COM3:")) && hive.write_value(key, "Baudrate", dword(115200)) &&
           hive.write_value(key, "Printer IP", text("0.0.0.0")) &&
           hive.write_value(key, "Printer IP Port", dword(9000)) &&
           hive.write_value(key, "Operator 1", text("0001")) && hive.write_value(key, "Operator 3", text("3333")) &&
           hive.write_value(key, "Last Operator", dword(1)) && hive.write_value(key, "Last OPOSID", dword(7)) &&
           hive.write_value(key + "\\RecMsgs", "Free Text", text("Note: "));
}

ServiceTest::ServiceTest()
    : object(std::make_unique<marlune::CFiscalPrinters>(factory())), so(*object), root_(make_root()) {
    std::filesystem::create_directories(root_ + "/registry");
    std::filesystem::create_directories(root_ + "/run");
    setenv("KORVEL_REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    reg::transact(reg::Root::LocalMachine, [](reg::Hive& hive) {
        for (const char16_t* device : {kBulgaria, kTanzania, kZimbabwe})
            if (!write_device_key(hive, device)) return false;
        return true;
    });
}

ServiceTest::~ServiceTest() {
    // The service object goes first, while the variables and folders it was using are still there.
    object.reset();
    unsetenv("KORVEL_REGISTRY_DIR");
    unsetenv("XDG_RUNTIME_DIR");
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

marlune::AdapterFactory ServiceTest::factory() {
    // The adapters share `printer`, so a change the test makes there reaches an adapter already
    // handed out. The lambda holds `this`, so it must not be called after the fixture is gone.
    return [this](const std::string& name) -> std::unique_ptr<marlune::FiscalPrintersWrapper> {
        created.push_back(name);
        return std::make_unique<FakeAdapter>(printer);
    };
}

void ServiceTest::enable(std::u16string_view device) { enable(so, device); }

void ServiceTest::enable(marlune::CFiscalPrinters& target, std::u16string_view device) {
    // A failed ASSERT returns from this helper only; the calling test carries on with a device
    // that is not enabled.
    ASSERT_EQ(target.OpenService(u"FiscalPrinter", device), 0);
    ASSERT_EQ(target.ClaimDevice(1000), 0);
    target.SetPropertyNumber(3, 1);
    ASSERT_EQ(target.ResultCode, 0);
    ASSERT_TRUE(target.DeviceEnabled);
}

void ServiceTest::lock_registry() { ::chmod((root_ + "/registry/HKLM.reg").c_str(), 0444); }

}  // namespace korvel::testing
