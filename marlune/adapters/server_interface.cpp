/*
 * Creates a printer server's object and calls its members through the private status interface,
 * keeping what each call reveals about the server. A call resolves its name to a contract member
 * and a twin, lays out the arguments in the twin's order, invokes by DISPID and then unpacks the
 * result and the status word. Failures pass through failed(), which records whether the server
 * went away, hangs or left the call unanswered before it throws. The status questions refer to the
 * latest call, so they must be asked before the next one.
 */
#include "marlune/adapters/server_interface.h"

#include <algorithm>
#include <utility>

#include "platform/com/activation.h"
#include "platform/com/bus_call.h"
#include "platform/com/private_interfaces.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/stop.h"

namespace korvel::marlune {

// Only in-outs are counted, matching how outputs is filled. With SubTotal TaxA TaxB TaxC,
// output("TaxA", 2) finds index 1 and returns outputs[3], TaxC. The offset is checked against the
// end of all outputs, not of a group. The reference is valid only while this answer lives.
const std::u16string& MemberAnswer::output(std::string_view name, int offset) const {
    size_t index = 0;
    for (const com::ParamInfo& p : member->params) {
        if (p.dir != com::ParamDir::InOut) continue;
        if (p.name == name) {
            size_t wanted = index + static_cast<size_t>(offset);
            if (offset < 0 || wanted >= outputs.size()) break;
            return outputs[wanted];
        }
        ++index;
    }
    throw std::logic_error(member->name + " has no output " + std::string(name) + " (+" + std::to_string(offset) + ")");
}

// Pairs members by DISPID, so a mismatch between the two interfaces shows at construction and not
// at the first call. The map's keys and pointers refer into the contract, which must outlive this
// object.
ServerInterface::ServerInterface(const ServerContract& contract) : contract_(contract) {
    for (const com::MemberInfo& member : contract_.members) {
        const com::MemberInfo* twin = contract_.status->by_dispid(member.dispid);
        if (!twin) throw std::logic_error(member.name + " has no twin in " + std::string(contract_.interface_name));
        bound_.emplace(member.name, Bound{&member, twin});
    }
    silent_after_ = contract_.status->by_name(printer_status::kSilentAfter);
}

const ServerInterface::Bound& ServerInterface::bound(std::string_view name) const {
    const auto it = bound_.find(name);
    // Each contract member has an entry, so a name missing from the map is missing from the
    // contract too and the end iterator is never dereferenced.
    if (it == bound_.end()) contract_.member(name);  // throws for a member that is not in the contract
    return it->second;
}

com::HRESULT ServerInterface::create() {
    const com::InterfaceInfo& status_interface = *contract_.status;
    com::register_private_interface(status_interface);
    void* created = nullptr;
    com::HRESULT hr = com::E_FAIL;
    {
        // The scope ends right after the creation, so connection_ is offered to this creation
        // alone.
        const com::SharedConnectionScope shared(connection_);
        hr = com::CoCreateInstance(contract_.clsid, nullptr, com::CLSCTX_ALL, contract_.iid, &created);
    }
    const auto published = com::SUCCEEDED(hr) ? com::ComPtr<com::IDispatch>::adopt(static_cast<com::IDispatch*>(created))
                                              : com::ComPtr<com::IDispatch>();
    void* facet = nullptr;
    // From here hr stands for both steps: an object that refuses the status interface makes the
    // creation fail, and its published reference is released on return.
    if (published) hr = published->QueryInterface(status_interface.iid(), &facet);
    // The object held so far goes only now, so that a server started for it does not end in between.
    reset();
    if (facet) object_ = com::ComPtr<com::IDispatch>::adopt(static_cast<com::IDispatch*>(facet));
    creation_unanswered_ = hr == com::RPC_E_TIMEOUT;
    // The next creation then starts without the connection on which this one was abandoned.
    if (hr == com::RPC_E_TIMEOUT || hr == com::RPC_E_CALL_CANCELED) connection_.reset();
    // A failed creation leaves the earlier verdicts in place, so the reason for the loss can still
    // be read.
    if (com::SUCCEEDED(hr)) {
        lost_.clear();
        hung_.clear();
        // A server that made the object is there: a call it left unanswered before was slow.
        unanswered_ = false;
    }
    return hr;
}

const printer_status::AnswerStatus& ServerInterface::answer_status() const {
    if (!status_) throw ServerCallFailed(com::E_UNEXPECTED, "no status: the last call to the server failed");
    return *status_;
}

const StatusBytes& ServerInterface::status() const {
    return answer_status().bytes;
}

bool ServerInterface::answer_lost() const {
    // The flag is tested first because an unanswered call leaves no status, and answer_status()
    // would throw. answer_heard() relies on the same order.
    return unanswered_ || answer_status().lost;
}

bool ServerInterface::answer_heard() const {
    return !unanswered_ && answer_status().heard;
}

// One failure can set several notes. Only the first loss is kept in lost_, as later failures
// merely follow from it. A timeout counts as a hang only when its description is exactly the
// peer-hung text; another timeout just marks the call as unanswered.
void ServerInterface::failed(com::HRESULT hr, const std::string& why, const std::u16string& description) {
    // A call that timed out, or that a Close ended, has reached the server, which carries it out.
    if (hr == com::RPC_E_TIMEOUT || hr == com::RPC_E_CALL_CANCELED) unanswered_ = true;
    // A call that a Close ended is no sign of the server.
    if ((hr == com::RPC_E_DISCONNECTED || hr == com::RPC_E_CALL_FAILED) && !rtl::stop_requested() && lost_.empty())
        lost_ = "the printer server " + std::string(contract_.server_program) + " went away (" + why + ")";
    if (hr == com::RPC_E_TIMEOUT && description == rtl::utf8_to_utf16(com::kPeerHungText)) {
        hung_ = "the printer server " + std::string(contract_.server_program) + ": " + com::kPeerHungText;
        ask_again_ = std::chrono::steady_clock::now() + com::alive_check();
        hung_unread_ = true;
    }
    throw ServerCallFailed(hr, why);
}

void ServerInterface::unless_hung() {
    if (hung_.empty() || std::chrono::steady_clock::now() >= ask_again_) return;
    // Marks the verdict unread again, so a call refused here is also reported by the next
    // take_hung().
    hung_unread_ = true;
    throw ServerCallFailed(com::RPC_E_TIMEOUT, hung_);
}

// Once the caller has the verdict, its next call asks the server again: a server that runs
// again by then serves it, one that still hangs answers within the question's bound.
std::string ServerInterface::take_hung() {
    const bool unread = std::exchange(hung_unread_, false);
    if (!unread) return {};
    ask_again_ = std::chrono::steady_clock::now();
    return hung_;
}

std::string ServerInterface::unanswered_server() const {
    if (!unanswered_ && !creation_unanswered_) return {};
    return "the printer server " + std::string(contract_.server_program) + ": " + com::kPeerHungText;
}

void ServerInterface::invoke(const com::MemberInfo& twin, std::vector<com::VARIANT>& args, com::VARIANT& result) {
    if (!object_) throw ServerCallFailed(com::E_POINTER, twin.name + ": no server object");
    com::ErrorInfo error;
    com::HRESULT hr = object_->Invoke(twin.dispid, args, &result, &error);
    // A member that failed in the server comes back as an exception with its own code.
    if (hr == com::DISP_E_EXCEPTION && com::FAILED(error.scode)) hr = error.scode;
    if (com::FAILED(hr)) failed(hr, twin.name + ": " + rtl::utf16_to_utf8(error.description), error.description);
    hung_.clear();
}

// Goes to invoke() directly, so the status of the last member call stays readable after a success.
void ServerInterface::silent_after(uint32_t ms) {
    if (!silent_after_) throw std::logic_error(std::string(contract_.interface_name) + " has no SILENT_AFTER");
    std::vector<com::VARIANT> args{com::VARIANT(static_cast<int32_t>(ms))};
    com::VARIANT result;
    invoke(*silent_after_, args, result);
}

MemberAnswer ServerInterface::call(std::string_view name, std::vector<com::VARIANT> inputs,
                                   std::vector<std::u16string> in_outs) {
    const auto [member_info, twin_info] = bound(name);
    const com::MemberInfo& member = *member_info;
    const com::MemberInfo& twin = *twin_info;
    // Cleared before anything can throw, so a failed call can't leave the previous call's status
    // to be taken for its own.
    status_.reset();
    unanswered_ = false;

    MemberAnswer answer;
    answer.member = &member;
    answer.outputs = std::move(in_outs);
    // Fits the texts to the member's in-outs: missing ones become empty, surplus ones are dropped.
    // The size must not change after this, because the arguments below point at the elements.
    answer.outputs.resize(
        static_cast<size_t>(std::count_if(member.params.begin(), member.params.end(),
                                          [](const com::ParamInfo& p) { return p.dir == com::ParamDir::InOut; })));
    com::CY status_word{};
    std::vector<com::VARIANT> args;
    args.reserve(twin.params.size());
    auto input = inputs.begin();
    auto output = answer.outputs.begin();
    // The twin's order decides the layout: an in-out takes the next output text, an out the status
    // word, an input the next value given. The twin must have as many in-outs as the member.
    for (const com::ParamInfo& p : twin.params) {
        if (p.dir == com::ParamDir::InOut) args.push_back(com::VARIANT::by_ref(&*output++));
        if (p.dir == com::ParamDir::Out) args.push_back(com::VARIANT::by_ref(printer_status::kStatusType, &status_word));
        if (p.dir != com::ParamDir::In) continue;
        if (input == inputs.end()) throw std::logic_error(std::string(name) + ": too few inputs");
        args.push_back(*input++);
    }
    if (input != inputs.end()) throw std::logic_error(std::string(name) + ": too many inputs");
    // Refuses before anything is sent. unanswered_ is already false, so answer_lost() throws
    // instead of saying that the printer may have carried the command out.
    unless_hung();

    com::VARIANT result;
    invoke(twin, args, result);
    try {
        const com::ParamInfo* ret = member.retval();
        if (ret && ret->type == com::VT_I4) answer.Result = result.i4();
        if (ret && ret->type == com::VT_BOOL) answer.flag = result.boolean();
        if (ret && ret->type == com::VT_BSTR) answer.text = result.bstr();
    } catch (const com::ComError& e) {
        throw ServerCallFailed(e.hr(), std::string(name) + ": unexpected result type");
    }
    // Set last, so a result of an unexpected type also leaves the call without a status.
    status_ = printer_status::answer_status(status_word);
    return answer;
}

}  // namespace korvel::marlune
