#pragma once

// The adapter's counted reference to its server's automation interface, called early-bound:
// each member by its method-table position from the server contract.

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "marlune/adapters/FiscalPrintersWrapper.h"
#include "marlune/adapters/server_contracts.h"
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

// The six status bytes of the last answer: bit b of byte n is that of GET_BIT_STATE(n, b).
using StatusBytes = std::array<uint8_t, 6>;

class ServerInterface {
public:
    explicit ServerInterface(const ServerContract& contract) : contract_(contract) {}

    // Creates the server object (in process, local or remote server, as registered); one held
    // already is given up once the new one exists, or creation has failed. The objects of a
    // local server that this reference creates in turn share one bus connection; a creation
    // that timed out gives it up, so that the object the server may still make for it ends
    // with it.
    com::HRESULT create();
    void reset() {
        status_.reset();
        object_.reset();
    }
    explicit operator bool() const { return static_cast<bool>(object_); }
    // Why the server object went away (its process ended, or left the bus) since it was
    // created; empty while it serves.
    const std::string& lost() const { return lost_; }

    // `inputs` are the member's In parameters in order; its in-out parameters start empty, or
    // as given in `in_outs`. Throws ServerCallFailed.
    MemberAnswer call(std::string_view member, std::vector<com::VARIANT> inputs = {},
                      std::vector<std::u16string> in_outs = {});

    // The status bytes in one call of the object's private status interface; nullopt where the
    // server has none (an older one), which leaves GET_BIT_STATE. Throws ServerCallFailed.
    std::optional<StatusBytes> status_bytes();
    // Whether the last command's request went out and no good answer came back; false where
    // the server has no private status interface. Throws ServerCallFailed.
    bool answer_lost();

private:
    // Throws the failure of a call, noting first when it shows that the server went away.
    [[noreturn]] void failed(com::HRESULT hr, const std::string& why);

    const ServerContract& contract_;
    std::shared_ptr<com::ClientConnection> connection_;
    com::ComPtr<com::IDispatch> object_;
    com::ComPtr<com::IDispatch> status_;  // the same object's private status interface
    std::string lost_;
};

// Runs a printer operation; a failed server call becomes the offline result.
template <class Operation>
int32_t offline_on_failure(Operation&& operation) {
    try {
        return operation();
    } catch (const ServerCallFailed&) {
        return kAdapterOffline;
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
