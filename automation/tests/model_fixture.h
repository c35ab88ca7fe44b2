#pragma once
// A private registry, the printer simulator on a pseudo-terminal mapped to a COM number, and
// in-process objects of the model classes called through their IDispatch.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "automation/class_factories.h"
#include "testing/com_port_map.h"
#include "automation/model_class.h"
#include "automation/server_settings.h"
#include "automation/sorvik_library.h"
#include "platform/com/dispatch.h"
#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"
#include "testing/printer_simulator.h"

namespace korvel::automation::test {

namespace fs = std::filesystem;
using com::BSTR;
using com::VARIANT;

using testing::map_com_port;

// The status of a printer that refused a command as invalid (byte 0, bit 1).
inline constexpr testing::Status kInvalidCommand{0x82, 0x80, 0x80, 0x80, 0x80, 0x80};

// The outcome of one late-bound call.
struct Outcome {
    com::HRESULT hr = com::S_OK;
    com::VARIANT result;
    com::ErrorInfo error;
};

// A created object: its IDispatch and the class behind it.
struct Object {
    com::ComPtr<com::IDispatch> dispatch;
    ModelClass* impl = nullptr;

    Outcome call(std::u16string_view name, std::vector<com::VARIANT> args = {}) const {
        Outcome o;
        o.hr = com::invoke_by_name(*dispatch, name, args, &o.result, &o.error);
        return o;
    }
    link::TConnector& link() const { return *impl->model_driver()->SERIAL_CONNECTION; }
};

// An object of the class that the server serves for a coclass.
inline Object make_object(std::string_view coclass) {
    for (const com::ClassInfo& info : sorvik_class_infos()) {
        if (info.class_name() != coclass) continue;
        com::IUnknown* unknown = info.create(info, nullptr);
        Object object;
        com::query_interface(unknown, com::IID_IDispatch, object.dispatch);
        unknown->Release();
        object.impl = dynamic_cast<ModelClass*>(object.dispatch.get());
        return object;
    }
    throw std::invalid_argument("no class " + std::string(coclass));
}

// The arguments of INIT_EX3 for a port at 115200 baud with the switches of a new driver.
inline std::vector<com::VARIANT> init_ex3_args(int port, int32_t repeat_count, bool more_instances) {
    return {com::VARIANT(port),
            com::VARIANT(115200),
            com::VARIANT::integer(com::VT_UI4, 10),
            com::VARIANT::integer(com::VT_UI4, 0),
            com::VARIANT::integer(com::VT_UI4, 500),
            com::VARIANT::integer(com::VT_UI4, 0),
            com::VARIANT::integer(com::VT_UI4, 500),
            com::VARIANT(repeat_count),
            com::VARIANT::boolean(more_instances),
            com::VARIANT::boolean(false),
            com::VARIANT::boolean(true),
            com::VARIANT::boolean(true),
            com::VARIANT::boolean(true)};
}

// The simulator plays the printer model of that record name.
template <class Base = ::testing::Test>
class PrinterFixture : public Base {
protected:
    static constexpr int kPort = 3;
    explicit PrinterFixture(std::string_view model = "harvin") : simulator(model) {}
    void SetUp() override {
        char pattern[] = "/tmp/sorvik_model.XXXXXX";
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

// Texts for the outputs of a member, passed by reference; N of them, or `count` where a table
// gives the number.
template <size_t N = 0>
struct Outputs {
    std::vector<com::BSTR> texts;
    explicit Outputs(const com::BSTR& start = {}, size_t count = N) : texts(count, start) {}
    std::vector<com::VARIANT> args(std::vector<com::VARIANT> inputs = {}) {
        for (auto& t : texts) inputs.push_back(com::VARIANT::by_ref(&t));
        return inputs;
    }
    bool all_empty() const {
        for (const com::BSTR& t : texts)
            if (!t.empty()) return false;
        return true;
    }
};

// One class's objects on the simulator of its model.
class ClassObjectFixture : public PrinterFixture<> {
protected:
    ClassObjectFixture(std::string_view model, std::string_view coclass) : PrinterFixture(model), coclass(coclass) {}
    Object object() const { return make_object(coclass); }
    // An object connected with INIT_Ex1.
    Object connected() const {
        Object o = object();
        EXPECT_EQ(o.call(u"INIT_Ex1", {com::VARIANT(kPort), com::VARIANT(115200)}).hr, com::S_OK);
        return o;
    }
    // The last request received; an empty one when there is none.
    testing::Request last_request() const {
        const auto requests = simulator.requests();
        return requests.empty() ? testing::Request{} : requests.back();
    }
    // The call failed with E_UNEXPECTED from the class, with error information for its interface.
    void expect_unexpected(const Outcome& call) const {
        EXPECT_EQ(call.hr, com::DISP_E_EXCEPTION);
        EXPECT_EQ(call.error.scode, com::E_UNEXPECTED);
        EXPECT_EQ(rtl::utf16_to_utf8(call.error.source), "Sorvik." + std::string(coclass));
        EXPECT_FALSE(call.error.description.empty());
        const SorvikClass* row = find_sorvik_class(coclass);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(call.error.iid, row->iid);
    }
    // The member at `position` of the method table (early binding) and the one of `dispid` (late
    // binding) both send `data` with command `cmd`, and answer `result` where one is given.
    void expect_reached(const Object& o, int position, com::DISPID dispid, std::vector<com::VARIANT> args,
                        uint8_t cmd, std::string_view data, std::optional<int32_t> expected = std::nullopt) {
        com::VARIANT result;
        com::ErrorInfo error;
        for (const bool by_position : {true, false}) {
            SCOPED_TRACE(by_position ? "position " + std::to_string(position) : "DISPID " + std::to_string(dispid));
            simulator.clear_requests();
            const com::HRESULT hr = by_position ? o.dispatch->call(position, args, &result, &error)
                                                : o.dispatch->Invoke(dispid, args, &result, &error);
            ASSERT_EQ(hr, com::S_OK);
            EXPECT_EQ(last_request().cmd, cmd);
            EXPECT_EQ(last_request().data, data);
            if (expected) {
                EXPECT_EQ(result.i4(), *expected);
            }
        }
    }
    std::string_view coclass;
};

// A class and the simulator record of its model.
struct ObjectClass {
    const char* model;
    const char* coclass;
};

// The fixture of one class's own object tests: `using LisketObjectTest = ClassObjectTest<kLisket>;`.
template <const ObjectClass& Class>
class ClassObjectTest : public ClassObjectFixture {
protected:
    ClassObjectTest() : ClassObjectFixture(Class.model, Class.coclass) {}
};

}  // namespace korvel::automation::test
