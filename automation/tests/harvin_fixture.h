#pragma once
// A private registry, the printer simulator on a pseudo-terminal mapped to a COM number, and
// in-process objects of the Harvin automation class called through their IDispatch.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "automation/class_factories.h"
#include "automation/cs_bgr_harvin_kl.h"
#include "automation/server_settings.h"
#include "platform/com/dispatch.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"

namespace korvel::automation::test {

namespace fs = std::filesystem;

inline void map_com_port(int n, const std::string& device) {
    reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", device, "COM" + std::to_string(n));
}

// The outcome of one late-bound call.
struct Outcome {
    com::HRESULT hr = com::S_OK;
    com::VARIANT result;
    com::ErrorInfo error;
};

// A created object: its IDispatch and the class behind it.
struct Object {
    com::ComPtr<com::IDispatch> dispatch;
    TCS_BGR_Harvin_KL* impl = nullptr;

    Outcome call(std::u16string_view name, std::vector<com::VARIANT> args = {}) const {
        Outcome o;
        o.hr = com::invoke_by_name(*dispatch, name, args, &o.result, &o.error);
        return o;
    }
    link::TConnector& link() const { return *impl->driver()->SERIAL_CONNECTION; }
};

inline Object make_object() {
    const com::ClassInfo& info = sorvik_class_infos().front();
    com::IUnknown* unknown = info.create(info, nullptr);
    Object object;
    com::query_interface(unknown, com::IID_IDispatch, object.dispatch);
    unknown->Release();
    object.impl = dynamic_cast<TCS_BGR_Harvin_KL*>(object.dispatch.get());
    return object;
}

class HarvinFixture : public ::testing::Test {
protected:
    static constexpr int kPort = 3;
    void SetUp() override {
        char pattern[] = "/tmp/sorvik_harvin.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        ::setenv("KORVEL_REGISTRY_DIR", pattern, 1);
        BBModeDefault = false;
        map_com_port(kPort, simulator.start_pty());
    }
    void TearDown() override {
        simulator.stop();
        BBModeDefault = false;
        ::unsetenv("KORVEL_REGISTRY_DIR");
        fs::remove_all(dir);
    }
    // Requests of one command code received so far.
    size_t requests_of(uint8_t cmd) const {
        size_t n = 0;
        for (const auto& r : simulator.requests()) n += r.cmd == cmd ? 1 : 0;
        return n;
    }
    fs::path dir;
    testing::PrinterSimulator simulator;
};

}  // namespace korvel::automation::test
