#pragma once
// A scripted stand-in for the two printer servers, served in process by a shared library: the
// classes CS_BGR_Harvin_KL and Pelmora, each with the members of its server contract at their
// method-table positions (the positions between hold placeholders), and, when asked to, the
// private status interface of the newer servers. Members answer scripted values and every call is
// recorded with its position and arguments.
#include <array>
#include <cstdint>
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
};

class FakeServerControl {
public:
    // Forgets replies, status bytes and recorded calls, and serves no status interface.
    virtual void reset() = 0;
    // The reply to the next call of a member; replies queue up in order.
    virtual void reply(std::string_view member, FakeReply reply) = 0;
    // The reply to every call of a member once its queue is empty (else Result 0, outputs as passed).
    virtual void always(std::string_view member, FakeReply reply) = 0;
    // The six status bytes that GET_BIT_STATE reads when it has no scripted reply.
    virtual void set_status(std::array<uint8_t, 6> bytes) = 0;
    // Whether objects created from now on answer the private status interface, whose
    // GET_STATUS_BYTES gives the bytes of set_status (recorded as a call, scripted like a member).
    virtual void serve_status_interface(bool on) = 0;
    virtual std::vector<FakeCall> calls() const = 0;
    virtual long live_objects() const = 0;

protected:
    ~FakeServerControl() = default;
};

// The library exports this function.
using FakeControlFn = FakeServerControl* (*)();
inline constexpr const char* kFakeControlSymbol = "korvel_fake_server_control";

}  // namespace korvel::testing
