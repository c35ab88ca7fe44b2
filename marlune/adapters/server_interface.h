#pragma once

// The adapter's counted reference to its server's object, called through the object's private
// status interface: each member of the server contract by the DISPID of its twin there, which
// gives the member's outputs, the status bytes of its answer and whether that answer was lost or
// heard in one call. Each member's twin is found once, with the reference.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "marlune/adapters/FiscalPrintersWrapper.h"
#include "marlune/adapters/server_contracts.h"
#include "opos/status_interface/printer_status_interface.h"
#include "platform/com/client_connection.h"
#include "platform/com/dispatch.h"

namespace korvel::marlune {

// A member call that failed as a call (failing HRESULT: the server gone, marshalling failed),
// or a call without a server object. The member's outputs are not to be used.
class ServerCallFailed : public std::runtime_error {
public:
    ServerCallFailed(com::HRESULT hr, const std::string& what) : std::runtime_error(what), hr_(hr) {}
    com::HRESULT hr() const { return hr_; }

private:
    com::HRESULT hr_;
};

struct MemberAnswer {
    int32_t Result = 0;                   // Integer result
    bool flag = false;                    // Boolean result
    std::u16string text;                  // text result
    std::vector<std::u16string> outputs;  // the in-out parameters, in order
    const com::MemberInfo* member = nullptr;

    // The in-out parameter of this name; `offset` counts on from it (group-wise outputs).
    // Throws std::logic_error for a name the member does not have.
    const std::u16string& output(std::string_view name, int offset = 0) const;
};

using printer_status::StatusBytes;

class ServerInterface {
public:
    explicit ServerInterface(const ServerContract& contract);

    // Creates the server object (in process, local or remote server, as registered); one held
    // already is given up once the new one exists, or creation has failed. The objects of a
    // local server that this reference creates in turn share one bus connection; a creation
    // that timed out gives it up, so that the object the server may still make for it ends
    // with it. An object without the private status interface is no object of ours.
    com::HRESULT create();
    void reset() {
        status_.reset();
        object_.reset();
    }
    explicit operator bool() const { return static_cast<bool>(object_); }
    // Why the server object went away (its process ended, or left the bus) since it was
    // created; empty while it serves.
    const std::string& lost() const { return lost_; }
    // Why calls failed since the last take because the server has stopped or hangs (it left a
    // question whether it is alive unanswered); empty when none did. Until it is taken (for at
    // most one interval of that question), calls fail at once with it, so that an operation's
    // further calls do not wait again; after that the next call asks the server again.
    std::string take_hung();
    // The server left the last member call, or the last creation of its object, unanswered in
    // time, in the words of a server found hung (take_hung), as a person is told when that may
    // be the server's fault and not the printer's; empty when it answered.
    std::string unanswered_server() const;

    // `inputs` are the member's In parameters in order; its in-out parameters start empty, or
    // as given in `in_outs`. Throws ServerCallFailed.
    MemberAnswer call(std::string_view member, std::vector<com::VARIANT> inputs = {},
                      std::vector<std::u16string> in_outs = {});
    // SILENT_AFTER of the server's class: its printer waits end after `ms` without a byte.
    // Throws ServerCallFailed.
    void silent_after(uint32_t ms);

    // The status bytes of the last call's answer. Throws ServerCallFailed when that call failed,
    // or before any call: there is no status to tell.
    const StatusBytes& status() const;
    // Whether the last call's request went out and no good answer came back on any attempt, as
    // its own answer tells: the printer may have carried it out or not. True when the server
    // itself left that call unanswered in time: it carries the call out once it runs again.
    // Throws ServerCallFailed when that call failed otherwise, or before any call.
    bool answer_lost() const;
    // Whether some attempt of the last call brought bytes of an answer, good or broken: the
    // printer is there. False when the server left that call unanswered in time. Throws
    // ServerCallFailed when that call failed otherwise, or before any call.
    bool answer_heard() const;

private:
    // Throws the failure of a call, noting first when it shows that the server went away or hangs.
    [[noreturn]] void failed(com::HRESULT hr, const std::string& why, const std::u16string& description);
    // A contract member and its twin in the private status interface.
    struct Bound {
        const com::MemberInfo* member;
        const com::MemberInfo* twin;
    };
    const Bound& bound(std::string_view name) const;
    const printer_status::AnswerStatus& answer_status() const;
    // Throws at once while a hung server is not asked again.
    void unless_hung();
    // Calls a member of the private status interface by its DISPID; throws its failure.
    void invoke(const com::MemberInfo& twin, std::vector<com::VARIANT>& args, com::VARIANT& result);

    const ServerContract& contract_;
    std::unordered_map<std::string_view, Bound> bound_;  // by the member's name
    const com::MemberInfo* silent_after_ = nullptr;      // SILENT_AFTER, where the class has it
    std::shared_ptr<com::ClientConnection> connection_;
    com::ComPtr<com::IDispatch> object_;  // the object's private status interface
    std::optional<printer_status::AnswerStatus> status_;  // of the last call's answer
    bool unanswered_ = false;             // the server did not answer the last member call in time
    bool creation_unanswered_ = false;    // nor the last creation of its object
    std::string lost_;
    std::string hung_;                                 // the verdict, until a call is answered
    bool hung_unread_ = false;                         // a call failed with it since the last take
    std::chrono::steady_clock::time_point ask_again_;  // when a hung server is asked again
};

// Runs a printer operation; a failed server call becomes the offline result.
template <class Operation>
int32_t offline_on_failure(Operation&& operation) {
    try {
        return operation();
    } catch (const ServerCallFailed&) {
        return kExchangeFailed;
    }
}

// The same for operations that answer a Boolean: a failed server call answers false.
template <class Operation>
bool false_on_failure(Operation&& operation) {
    try {
        return operation();
    } catch (const ServerCallFailed&) {
        return false;
    }
}

}  // namespace korvel::marlune
