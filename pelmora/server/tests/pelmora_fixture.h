/*
 * Drives the object as an automation client does: members are called by name through IDispatch,
 * results come back in a VARIANT, and events land in sink.events. The constructor has to map the
 * port to the simulator's pseudo-terminal before a test connects, and it connects the sink before
 * any member can fail. A test normally starts with connect_serial, or with init_serial when it
 * wants to look at the state before the connection.
 */
#pragma once
// A TPelmora object in this process over the printer simulator (serial on COM 7, or TCP), in a
// private world of folders, with a sink that records its ON_ERROR events.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pelmora/server/class_factory.h"
#include "pelmora/server/pelmora_library.h"
#include "pelmora/server/uPelmora.h"
#include "platform/com/dispatch.h"
#include "platform/rtl/codepage.h"
#include "platform/registry/registry.h"
#include "testing/com_port_map.h"
#include "testing/printer_simulator.h"
#include "testing/private_folders.h"

namespace korvel::pelmora::tests {

using korvel::testing::Reply;
using korvel::testing::Request;

constexpr int kComPort = 7;

// Records each ON_ERROR; fails every call when asked to.
class RecordingSink final : public com::IDispatch {
public:
    std::vector<std::pair<int32_t, std::u16string>> events;
    bool fail = false;

    com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
        if (iid != com::IID_IUnknown && iid != com::IID_IDispatch && iid != IPelmoraEvents_info().iid()) {
            *out = nullptr;
            return com::E_NOINTERFACE;
        }
        *out = static_cast<com::IDispatch*>(this);
        AddRef();
        return com::S_OK;
    }
    // The counts are constants because the fixture owns the sink as a member, so a last Release
    // must not delete it.
    com::ULONG AddRef() override { return 2; }
    com::ULONG Release() override { return 1; }
    const com::InterfaceInfo* type_info() override { return &IPelmoraEvents_info(); }
    com::HRESULT GetIDsOfNames(std::u16string_view, com::DISPID&) override { return com::DISP_E_UNKNOWNNAME; }
    com::HRESULT Invoke(com::DISPID id, std::span<com::VARIANT> args, com::VARIANT*, com::ErrorInfo*) override {
        if (id != DISPID_ON_ERROR || args.size() != 2) return com::DISP_E_MEMBERNOTFOUND;
        // The event is stored before the result is chosen, so a test that sets fail still sees
        // what arrived. The arguments come in declared order, code and then text.
        events.emplace_back(args[0].i4(), args[1].bstr());
        return fail ? com::E_FAIL : com::S_OK;
    }
    com::HRESULT call(int, std::span<com::VARIANT>, com::VARIANT*, com::ErrorInfo*) override { return com::E_NOTIMPL; }
};

class PelmoraTest : public ::testing::Test {
protected:
    PelmoraTest() : world_(korvel::testing::make_private_world("korvel_pelmora")) {
        testing::map_com_port(kComPort, sim.start_pty());
        object_ = make_object();
        uint32_t cookie = 0;
        if (com::advise(*object_, IPelmoraEvents_info().iid(), &sink, cookie) != com::S_OK)
            throw std::runtime_error("cannot connect the event sink");
    }
    ~PelmoraTest() override {
        // The object goes first, while the simulator still runs, because its destructor closes an
        // open connection. remove_all gets an error code so that a folder it cannot remove does
        // not throw out of a destructor.
        object_.reset();
        sim.stop();
        std::error_code ec;
        std::filesystem::remove_all(world_, ec);
    }

    static com::ComPtr<com::IDispatch> make_object() {
        const com::ClassInfo& cls = pelmora_class_info();
        com::IUnknown* inner = cls.create(cls, nullptr);
        com::ComPtr<com::IDispatch> object;
        com::query_interface(inner, com::IID_IDispatch, object);
        // create hands over one reference and the query takes another; dropping the first leaves
        // the ComPtr as the owner.
        inner->Release();
        return object;
    }

    TPelmora& pelmora() { return *dynamic_cast<TPelmora*>(object_.get()); }
    com::IDispatch& object() { return *object_; }
    void release() { object_.reset(); }
    const std::filesystem::path& world() const { return world_; }

    // Calls a member by name; the retval, or the failing HRESULT as error.
    com::VARIANT call(std::u16string_view name, std::vector<com::VARIANT> args = {}, com::HRESULT* hr = nullptr,
                      com::ErrorInfo* error = nullptr) {
        com::VARIANT result;
        com::ErrorInfo info;
        const com::HRESULT r = com::invoke_by_name(*object_, name, args, &result, error ? error : &info);
        // Passing hr leaves the judgement of a failure to the caller. Without it anything but S_OK
        // fails the test, though the call still returns.
        if (hr) *hr = r;
        else EXPECT_EQ(r, com::S_OK) << rtl::utf16_to_utf8(name);
        return result;
    }
    int32_t call_i4(std::u16string_view name, std::vector<com::VARIANT> args = {}) { return call(name, std::move(args)).i4(); }

    int32_t init_serial(int port = kComPort) {
        // 7300 is the one model that INIT_MY_FP accepts; another number gives -3.
        return call_i4(u"INIT_MY_FP", {com::VARIANT(port), com::VARIANT(115200), com::VARIANT::boolean(true),
                                       com::VARIANT::boolean(false), com::VARIANT(7300)});
    }
    int32_t connect_serial() {
        EXPECT_EQ(init_serial(), 0);
        return call_i4(u"CONNECT_TO_PRINTER");
    }

private:
    std::filesystem::path world_;

protected:
    // Declared before object_, the simulator and the sink are destroyed after it, even when the
    // constructor throws and the destructor does not run.
    korvel::testing::PrinterSimulator sim{"tanzania"};
    RecordingSink sink;

private:
    com::ComPtr<com::IDispatch> object_;
};

}  // namespace korvel::pelmora::tests
