/*
 * Builds in-process COM classes from the adapters' server contracts and answers each call from a
 * script instead of a printer. Loading the library registers one factory per contract. An object
 * of either class passes its calls, published or through the private status interface, to one
 * shared State, which records the call, picks a reply and writes the outputs, the result and the
 * answer's status. Tests steer the same State through the exported control function. Because the
 * State is shared by all objects, it has to be reset between tests.
 */
#include "fake/fake_server.h"

#include <deque>
#include <map>
#include <mutex>

#include "marlune/adapters/server_contracts.h"
#include "opos/status_interface/printer_status_interface.h"
#include "platform/com/auto_object.h"
#include "platform/com/inproc.h"

// Supplies the library's standard entry points; the test environment looks up DllRegisterServer by
// name.
KORVEL_COM_INPROC_SERVER_EXPORTS()

namespace korvel::testing {
namespace {

using namespace com;
using marlune::ServerContract;

// Placeholders take DISPIDs far from the contract's.
constexpr DISPID kPlaceholderDispids = 100000;

// A function-local static, so it is built on first use, even when that comes from the static
// initializer at the end of the file. Every registered class keeps a pointer to it.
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
    // One iterator walks along with the positions, so the contract has to list its members in
    // ascending order without repeats. A member out of order would stop the iterator, and each
    // position after that would get a placeholder.
    auto next = contract.members.begin();
    for (int position = 1; position <= contract.member_count; ++position) {
        if (next != contract.members.end() && next->position == position) {
            list.push_back(*next++);
        } else {
            MemberInfo placeholder;
            placeholder.name = "Placeholder_" + std::to_string(position);
            // Position 7 gets 100007, so a lookup by DISPID cannot take a placeholder for a
            // contract member.
            placeholder.dispid = kPlaceholderDispids + position;
            list.push_back(placeholder);
        }
    }
    return list;
}

struct Interfaces {
    std::unique_ptr<InterfaceInfo> published;
    std::unique_ptr<const InterfaceInfo> status;  // its private status interface
};

// Builds each contract's interfaces once, keyed by the contract's address. References into a
// std::map survive later insertions, so the pointers handed to the class registration stay good.
const Interfaces& interfaces_of(const ServerContract& contract) {
    static std::map<const ServerContract*, Interfaces> interfaces;
    Interfaces& slot = interfaces[&contract];
    if (!slot.published) {
        slot.published = std::make_unique<InterfaceInfo>(std::string(contract.interface_name), contract.iid,
                                                         full_member_list(contract));
        // Derived from the published member list, so that one has to exist first.
        slot.status = printer_status::status_interface(contract.interface_name, slot.published->members());
    }
    return slot;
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

// The script and the record of calls, guarded by one mutex. It is not recursive: next_reply takes
// no lock itself and must be called with the lock held.
class State final : public FakeServerControl {
public:
    void reset() override {
        std::lock_guard guard(lock_);
        queued_.clear();
        always_.clear();
        status_ = {};
        calls_.clear();
        silent_after_ = -1;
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
    int32_t silent_after() const override { return silent_after_; }
    // Returns a copy, so a test can go through the calls while further ones are recorded.
    std::vector<FakeCall> calls() const override {
        std::lock_guard guard(lock_);
        return calls_;
    }
    long live_objects() const override { return module().object_count(); }

    // A member, with the status of its answer; the status bytes are those of set_status where
    // the reply brings none.
    void serve(const MemberInfo& m, std::span<VARIANT> args, printer_status::AnswerStatus& status) {
        std::lock_guard guard(lock_);
        FakeCall call{m.position, m.name, {}};
        // In-out parameters are recorded, pure outputs and the result are not. This has to come
        // before the outputs are written below, or the record would show the reply instead of what
        // the caller passed.
        for (size_t i = 0; i < m.params.size(); ++i)
            if (m.params[i].dir != ParamDir::Retval && m.params[i].dir != ParamDir::Out)
                call.args.push_back(as_text(args[i]));
        // Recorded before the reply is looked at, so a call that is scripted to fail still appears
        // in calls().
        calls_.push_back(call);

        FakeReply reply = next_reply(m, args);
        // Thrown before the status is filled in: a failed call brings no status bytes and no
        // outputs.
        if (FAILED(reply.hr)) throw ComError(reply.hr, "scripted failure of " + m.name);
        status = {reply.status.value_or(status_), reply.lost, reply.heard};
        for (const auto& [name, value] : reply.outputs) {
            size_t i = 0;
            while (i < m.params.size() && m.params[i].name != name) ++i;
            // An output name the member does not have is a mistake in the test, so it throws
            // instead of being dropped silently.
            if (i == m.params.size()) throw std::logic_error(m.name + " has no parameter " + name);
            args[i] = VARIANT(value);
        }
        const ParamInfo* ret = m.retval();
        if (!ret) return;
        // Relies on the result being the last parameter of a member.
        VARIANT& result = args[m.params.size() - 1];
        // The member's result type decides which field of the reply counts; the other two are
        // ignored.
        if (ret->type == VT_I4) result = VARIANT(reply.result);
        if (ret->type == VT_BOOL) result = VARIANT::boolean(reply.flag);
        if (ret->type == VT_BSTR) result = VARIANT(reply.text);
    }
    void set_silent_after(int32_t ms) {
        std::lock_guard guard(lock_);
        // Recorded among the ordinary calls, with position 0, so it shows up in the list and the
        // count that tests compare.
        calls_.push_back({0, std::string(printer_status::kSilentAfter), {as_text(VARIANT(ms))}});
        silent_after_ = ms;
    }

private:
    FakeReply next_reply(const MemberInfo& m, std::span<VARIANT> args) {
        // Queued replies come first, then the standing one, then an empty success. A used-up queue
        // stays in the map, hence the check for emptiness.
        if (auto q = queued_.find(m.name); q != queued_.end() && !q->second.empty()) {
            FakeReply r = std::move(q->second.front());
            q->second.pop_front();
            return r;
        }
        if (auto a = always_.find(m.name); a != always_.end()) return a->second;
        FakeReply r;
        if (m.name == "GET_BIT_STATE") {
            int byte = args[0].i4(), bit = args[1].i4();
            // The range is checked before the byte is indexed; outside it the answer is false.
            // With 0x12 in byte 5, bits 1 and 4 read true and the others false. A scripted reply
            // for this member takes precedence over the bytes.
            r.flag = byte >= 0 && byte < 6 && bit >= 0 && bit < 8 && ((status_[byte] >> bit) & 1);
        }
        return r;
    }

    mutable std::mutex lock_;
    std::map<std::string, std::deque<FakeReply>> queued_;
    std::map<std::string, FakeReply> always_;
    std::array<uint8_t, 6> status_{};
    std::vector<FakeCall> calls_;
    int32_t silent_after_ = -1;
};

State& state() {
    static State s;
    return s;
}

class FakePrinterServer final : public AutoObject {
public:
    FakePrinterServer(const ClassInfo& cls, IUnknown* outer) : AutoObject(cls, outer) {}

private:
    // Serves a call through the published interface, which has no place for a status, so the one
    // collected here is dropped.
    void invoke_member(const MemberInfo& m, std::span<VARIANT> args) override {
        printer_status::AnswerStatus status;
        state().serve(m, args, status);
    }
    void invoke_private_member(const MemberInfo& twin, std::span<VARIANT> args) override {
        // Has to come first: the lookup below is for private members that mirror a published one.
        if (twin.dispid == printer_status::kSilentAfterDispid) return state().set_silent_after(args[0].i4());
        const MemberInfo& published = *type_info()->by_position(twin.position);
        printer_status::AnswerStatus status;
        // The first function serves the published member and fills the local status; the second
        // hands that status on. Both refer to the same variable, so the second has something to
        // give only once the first has run.
        printer_status::run_twin(
            twin, published, args, [&](std::span<VARIANT> a) { state().serve(published, a, status); },
            [&] { return status; });
    }
};

void add_factory(const ServerContract& contract) {
    // A deque, because push_back leaves its existing elements where they are, and the class
    // information keeps a pointer to one of them. A vector could move them when the second
    // contract is added.
    static std::deque<CoclassInfo> coclasses;
    const Interfaces& interfaces = interfaces_of(contract);
    coclasses.push_back({std::string(contract.coclass), contract.clsid, interfaces.published.get(), nullptr,
                         "Fake " + std::string(contract.coclass), interfaces.status.get()});
    ClassInfo info;
    info.library = &fake_library();
    info.coclass = &coclasses.back();
    info.prog_id = "KorvelFake." + std::string(contract.coclass);
    info.create = &create_object<FakePrinterServer>;
    module().add(std::move(info));
}

// Runs while the library is being loaded, so both factories are in the module before a caller can
// reach DllRegisterServer. The comma expression exists only to run the two calls in an
// initializer.
const bool registered = (add_factory(marlune::sorvik_contract()), add_factory(marlune::pelmora_contract()), true);

}  // namespace
}  // namespace korvel::testing

// Hands out a pointer to the static state. The caller does not own it, and it is good only as long
// as the library stays loaded.
KORVEL_COM_EXPORT korvel::testing::FakeServerControl* korvel_fake_server_control() { return &korvel::testing::state(); }
