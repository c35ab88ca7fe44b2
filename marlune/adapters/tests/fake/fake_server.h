#pragma once
// A scripted stand-in for the two printer servers, served in process by a shared library: the
// classes CS_BGR_Harvin_KL and Pelmora, each with the members of its server contract at their
// method-table positions (the positions between hold placeholders), and their private status
// interface, through which the adapters call them. Members answer scripted values with the status
// bytes of set_status, or of their reply; every call is recorded with its position and arguments.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/hresult.h"

namespace korvel::testing {

struct FakeCall {
    int position = 0;
    std::string member;
    // Every argument but the result as the server got it: numbers in decimal, Booleans as
    // "true" / "false", in-out texts with the value passed in.
    std::vector<std::u16string> args;
};

struct FakeReply {
    int32_t result = 0;                                           // Integer result
    bool flag = false;                                            // Boolean result
    std::u16string text;                                          // text result
    std::vector<std::pair<std::string, std::u16string>> outputs;  // in-out parameters by name
    com::HRESULT hr = com::S_OK;                                  // a failing HRESULT fails the call
    std::optional<std::array<uint8_t, 6>> status = std::nullopt;  // the answer's status bytes, if not set_status's
    bool lost = false;                                            // its answer lost on every attempt
    bool heard = false;                                           // some attempt brought bytes of an answer
};

class FakeServerControl {
public:
    // Forgets replies, status bytes and recorded calls.
    virtual void reset() = 0;
    // The reply to the next call of a member; replies queue up in order.
    virtual void reply(std::string_view member, FakeReply reply) = 0;
    // The reply to every call of a member once its queue is empty (else Result 0, outputs as passed).
    virtual void always(std::string_view member, FakeReply reply) = 0;
    // The six status bytes of every answer whose reply brings none (GET_BIT_STATE reads them too).
    virtual void set_status(std::array<uint8_t, 6> bytes) = 0;
    // SILENT_AFTER's last value; -1 before any call.
    virtual int32_t silent_after() const = 0;
    virtual std::vector<FakeCall> calls() const = 0;
    virtual long live_objects() const = 0;

protected:
    ~FakeServerControl() = default;
};

// The library exports this function.
using FakeControlFn = FakeServerControl* (*)();
inline constexpr const char* kFakeControlSymbol = "korvel_fake_server_control";

}  // namespace korvel::testing
