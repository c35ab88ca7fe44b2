#pragma once
// The D-Bus side of a local server. start() exports one factory object per class of the module
// and takes the bus name last ("registered suspended, then resumed"); a factory's CreateInstance
// makes an object at a path of its own, owned by the calling connection: only that connection
// may call it, its Release ends it and so does the connection's end.
//
// Each object runs its calls one at a time, in the order they came, on a worker of its own
// (object_worker.h), and the call's reply leaves when it is done. Calls of other objects,
// creation, release and introspection go on meanwhile: the loop never waits for a printer. A
// Release or the owner's disconnect raises the object's stop flag, so a printer wait ends at
// once; the Release is answered once the object is gone (its port closed). Events raised during
// a call leave as signals before the call's reply. A call's arguments are read on its object's
// worker, and a text longer than kMaxTextArgumentBytes (dbus_message.h) is refused there before
// it is decoded. NameOwnerChanged counts only when the bus itself sent it.
//
// run() is the server's own loop. It runs a call of an idle object in place, on its own thread,
// which spares the call a hand-over to another thread; when such a call is about to wait for its
// printer (rtl/hand_off.h), or has run for kLentRunLimitUs whatever it does (lend_timer.h), a
// thread of the server's pool takes the loop over. watch() adds a descriptor of the program's own
// to that loop.
//
// Integration with another event loop (a front end's): watch fd() for events() and call
// process() when it is ready or when timeout_usec() has passed. That loop's thread runs no call.
//
// The end: quit() (from any thread), the last release of a server started for a client, or the
// end of the connection. After its last release such a server gives up its name and ends once
// the bus has confirmed it; a creation that reached it before then is served, and the server
// takes its name back and goes on. shutdown() (the destructor calls it) gives up the bus name,
// raises every object's stop flag, answers every call that reached the server (a CreateInstance
// with CO_E_SERVER_STOPPING, which makes a client start a server again) and waits for the workers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/com/factory.h"

namespace korvel::com {

class BusServer {
public:
    struct Options {
        bool end_after_last_release = false;  // started for a client ("-Embedding", "-Automation")
    };
    // The bus name is taken already: another process of the server serves.
    static constexpr HRESULT kNameTaken = make_hresult(0x800700B7);
    // The bus could not be reached (RPC_S_SERVER_UNAVAILABLE).
    static constexpr HRESULT kNoBus = make_hresult(0x800706BA);

    explicit BusServer(Module& module);
    BusServer(Module& module, Options options);
    ~BusServer();
    BusServer(const BusServer&) = delete;
    BusServer& operator=(const BusServer&) = delete;

    // Throws std::system_error, naming the system call, when the server cannot set up its call
    // timer (lend_timer.h); the bus name is not taken then.
    HRESULT start();
    int fd() const;
    int events() const;
    uint64_t timeout_usec() const;  // absolute CLOCK_MONOTONIC time, UINT64_MAX for none
    bool process();                 // false once the server has ended
    void run();                     // until the server ends
    struct Watch {
        int fd = -1;
        std::function<void()> ready;  // on the loop's thread, when fd is readable
    };
    void watch(Watch w);            // before run()
    void quit();                    // any thread
    void shutdown();
    bool ended() const;
    size_t object_count() const;    // objects held by clients
    const std::string& bus_name() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace korvel::com
