#include "fake/fake_server.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>

#include "marlune/adapters/server_contracts.h"
#include "platform/com/auto_object.h"
#include "platform/com/inproc.h"

KORVEL_COM_INPROC_SERVER_EXPORTS()

namespace korvel::testing {
namespace {

using namespace com;
using marlune::ServerContract;

// Placeholders take DISPIDs far from the contract's.
constexpr DISPID kPlaceholderDispids = 100000;

const TypeLibrary& fake_library() {
    static const TypeLibrary lib{"KorvelFakePrinterServers",
                                 make_guid("{6A1F0C2E-7B3D-4E8F-9A01-5C2D3E4F5A60}"),
                                 1,
                                 0,
                                 "Fake printer servers",
                                 1033};
    return lib;
}

// The contract's members at their positions, placeholders everywhere else.
std::vector<MemberInfo> full_member_list(const ServerContract& contract) {
    std::vector<MemberInfo> list;
    auto next = contract.members.begin();
    for (int position = 1; position <= contract.member_count; ++position) {
        if (next != contract.members.end() && next->position == position) {
            list.push_back(*next++);
        } else {
            MemberInfo placeholder;
            placeholder.name = "Placeholder_" + std::to_string(position);
            placeholder.dispid = kPlaceholderDispids + position;
            list.push_back(placeholder);
        }
    }
    return list;
}

const InterfaceInfo& interface_of(const ServerContract& contract) {
    static std::map<const ServerContract*, std::unique_ptr<InterfaceInfo>> interfaces;
    auto& slot = interfaces[&contract];
    if (!slot)
        slot = std::make_unique<InterfaceInfo>(std::string(contract.interface_name), contract.iid,
                                               full_member_list(contract));
    return *slot;
}

std::u16string as_text(const VARIANT& v) {
    switch (v.vt()) {
        case VT_BSTR: return v.bstr();
        case VT_BOOL: return v.boolean() ? u"true" : u"false";
        default: {
            std::string digits = std::to_string(v.i4());
            return {digits.begin(), digits.end()};
        }
    }
}

class State final : public FakeServerControl {
public:
    void reset() override {
        std::lock_guard guard(lock_);
        queued_.clear();
        always_.clear();
        status_ = {};
        calls_.clear();
        status_interface_ = false;
    }
    void reply(std::string_view member, FakeReply reply) override {
        std::lock_guard guard(lock_);
        queued_[std::string(member)].push_back(std::move(reply));
    }
    void always(std::string_view member, FakeReply reply) override {
        std::lock_guard guard(lock_);
        always_[std::string(member)] = std::move(reply);
    }
    void set_status(std::array<uint8_t, 6> bytes) override {
        std::lock_guard guard(lock_);
        status_ = bytes;
    }
    void serve_status_interface(bool on) override { status_interface_ = on; }
    bool serves_status_interface() const { return status_interface_; }
    std::vector<FakeCall> calls() const override {
        std::lock_guard guard(lock_);
        return calls_;
    }
    long live_objects() const override { return module().object_count(); }

    void serve(const MemberInfo& m, std::span<VARIANT> args) {
        std::lock_guard guard(lock_);
        FakeCall call{m.position, m.name, {}};
        for (size_t i = 0; i < m.params.size(); ++i)
            if (m.params[i].dir != ParamDir::Retval && m.params[i].dir != ParamDir::Out)
                call.args.push_back(as_text(args[i]));
        calls_.push_back(call);

        FakeReply reply = next_reply(m, args);
        if (FAILED(reply.hr)) throw ComError(reply.hr, "scripted failure of " + m.name);
        if (&m == &marlune::printer_status_contract().members().front()) {
            for (size_t i = 0; i < status_.size(); ++i) args[i] = VARIANT::integer(VT_UI1, status_[i]);
            return;
        }
        for (const auto& [name, value] : reply.outputs) {
            size_t i = 0;
            while (i < m.params.size() && m.params[i].name != name) ++i;
            if (i == m.params.size()) throw std::logic_error(m.name + " has no parameter " + name);
            args[i] = VARIANT(value);
        }
        const ParamInfo* ret = m.retval();
        if (!ret) return;
        VARIANT& result = args[m.params.size() - 1];
        if (ret->type == VT_I4) result = VARIANT(reply.result);
        if (ret->type == VT_BOOL) result = VARIANT::boolean(reply.flag);
        if (ret->type == VT_BSTR) result = VARIANT(reply.text);
    }

private:
    FakeReply next_reply(const MemberInfo& m, std::span<VARIANT> args) {
        if (auto q = queued_.find(m.name); q != queued_.end() && !q->second.empty()) {
            FakeReply r = std::move(q->second.front());
            q->second.pop_front();
            return r;
        }
        if (auto a = always_.find(m.name); a != always_.end()) return a->second;
        FakeReply r;
        if (m.name == "GET_BIT_STATE") {
            int byte = args[0].i4(), bit = args[1].i4();
            r.flag = byte >= 0 && byte < 6 && bit >= 0 && bit < 8 && ((status_[byte] >> bit) & 1);
        }
        return r;
    }

    mutable std::mutex lock_;
    std::map<std::string, std::deque<FakeReply>> queued_;
    std::map<std::string, FakeReply> always_;
    std::array<uint8_t, 6> status_{};
    std::vector<FakeCall> calls_;
    std::atomic<bool> status_interface_{false};
};

State& state() {
    static State s;
    return s;
}

class FakePrinterServer final : public AutoObject {
public:
    FakePrinterServer(const ClassInfo& cls, IUnknown* outer)
        : AutoObject(cls, outer), status_interface_(state().serves_status_interface()) {}

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (iid == marlune::printer_status_contract().iid() && !status_interface_) {
            if (out) *out = nullptr;
            return E_NOINTERFACE;
        }
        return AutoObject::QueryInterface(iid, out);
    }

private:
    void invoke_member(const MemberInfo& m, std::span<VARIANT> args) override { state().serve(m, args); }
    void invoke_private_member(const MemberInfo& m, std::span<VARIANT> args) override { state().serve(m, args); }

    const bool status_interface_;
};

void add_factory(const ServerContract& contract) {
    static std::deque<CoclassInfo> coclasses;
    coclasses.push_back({std::string(contract.coclass), contract.clsid, &interface_of(contract), nullptr,
                         "Fake " + std::string(contract.coclass), &marlune::printer_status_contract()});
    ClassInfo info;
    info.library = &fake_library();
    info.coclass = &coclasses.back();
    info.prog_id = "KorvelFake." + std::string(contract.coclass);
    info.create = &create_object<FakePrinterServer>;
    module().add(std::move(info));
}

const bool registered = (add_factory(marlune::sorvik_contract()), add_factory(marlune::pelmora_contract()), true);

}  // namespace
}  // namespace korvel::testing

KORVEL_COM_EXPORT korvel::testing::FakeServerControl* korvel_fake_server_control() { return &korvel::testing::state(); }
