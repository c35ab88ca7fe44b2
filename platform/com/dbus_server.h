#pragma once
// The D-Bus side of a local server. start() exports one factory object per class of the module
// and takes the bus name last ("registered suspended, then resumed"); a factory's CreateInstance
// makes an object at a path of its own, owned by the calling connection: only that connection
// may call it, its Release ends it and so does the connection's end. Calls are handled one at a
// time on the thread that calls process().
//
// Integration with an event loop: watch fd() for events() and call process() when it is ready
// or when timeout_usec() has passed; process() does nothing while a call is in progress, so a
// pump run from inside a member never delivers another call. run() is a plain blocking loop.
#include <cstdint>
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

    explicit BusServer(Module& module);
    BusServer(Module& module, Options options);
    ~BusServer();
    BusServer(const BusServer&) = delete;
    BusServer& operator=(const BusServer&) = delete;

    HRESULT start();
    int fd() const;
    int events() const;
    uint64_t timeout_usec() const;  // absolute CLOCK_MONOTONIC time, UINT64_MAX for none
    bool process();                 // false once the server has ended
    void run();                     // until the server ends
    void quit();
    bool ended() const;
    bool in_call() const;
    size_t object_count() const;    // objects held by clients
    const std::string& bus_name() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace korvel::com
