#pragma once
// The client's method calls on the automation bus, each with a wait that ends. A call waits for
// its answer no longer than its own bound (if it has one) and never past the calling thread's
// CallDeadline. While it waits longer than alive_check(), it asks its peer every alive_check()
// whether it is alive (org.freedesktop.DBus.Peer.Ping, which a server's bus loop answers while
// the call itself waits for a printer): a peer that leaves a question unanswered until the next
// one is due has hung (stopped, or stuck), and the call fails as timed out with kPeerHungText.
// A call whose bound ends sooner asks at once, so that at its end it can tell a hung peer
// (kPeerHungText) from one that only did not answer in time. A raised stop flag of the calling
// thread (platform/rtl/stop.h) ends the wait at once. The call's message has been sent by then
// whatever the end, and an answer that comes later is dropped.
#include <systemd/sd-bus.h>

#include <chrono>
#include <optional>

#include "platform/com/hresult.h"

namespace korvel::com {

// The interval of the questions whether the peer is alive: 5 s, or the milliseconds of the
// environment variable KORVEL_BUS_ALIVE_CHECK_MS (tests set it small, so that a hung server is
// found without waiting seconds), read at every call.
std::chrono::milliseconds alive_check();

// The text of a call whose peer has hung.
inline constexpr char kPeerHungText[] = "The server does not answer: it has stopped or hangs";

// The bounds of the calls that are not members of an object: what the bus itself answers, and
// what a server answers from its loop (creating and releasing objects, their type, events).
constexpr std::chrono::seconds kBusDaemonWait{5};
constexpr std::chrono::seconds kObjectCallWait{10};

enum class CallEnd { Answered, Failed, TimedOut, Stopped };

enum class Deadline { Holds, Ignored };

// Sends `msg` and waits for its answer. Answered: *reply holds it (the caller unrefs it).
// Failed: `e` holds the error the peer or the bus answered. TimedOut, Stopped: `e` holds an
// error that says so. `longest`: the call's own bound (none: only the deadline and the
// peer's liveness end the wait). A question to the bus itself may ignore the deadline: its
// answer comes at once, and a wrong answer (such as "no server") would cost more than the wait.
CallEnd call_bounded(sd_bus* bus, sd_bus_message* msg, std::optional<std::chrono::milliseconds> longest,
                     sd_bus_error* e, sd_bus_message** reply, Deadline deadline = Deadline::Holds);

// The HRESULT of a call that did not end Answered: RPC_E_TIMEOUT, RPC_E_CALL_CANCELED, or the
// one the error carries.
HRESULT hresult_of(CallEnd end, const sd_bus_error& e);

}  // namespace korvel::com
