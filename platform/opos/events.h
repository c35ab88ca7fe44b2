#pragma once
// The events a service object raises: it calls the control object's dispatch, given to it at
// OpenService, with the members SOData, SODirectIO, SOError, SOOutputComplete and
// SOStatusUpdate (and asks SOProcessID for the application's process id).
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"

namespace korvel::opos {

enum class EventKind { Data, DirectIO, Error, OutputComplete, StatusUpdate };

struct Event {
    EventKind kind = EventKind::Data;
    // Data: Status; DirectIO: EventNumber; Error: ResultCode; OutputComplete: OutputID;
    // StatusUpdate: Data.
    int32_t number = 0;
    int32_t data = 0;      // DirectIO: pData (in/out); Error: ResultCodeExtended
    int32_t locus = 0;     // Error: ErrorLocus
    int32_t response = 0;  // Error: pErrorResponse (in/out)
    std::u16string text;   // DirectIO: pString (in/out)
};

// Sees each event as it arrives; may change the in/out values (data, text, response).
using EventHandler = std::function<void(Event&)>;

// The dispatch the service object calls back. Events are kept until taken.
class EventSink {
public:
    EventSink();
    ~EventSink();
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;

    com::IDispatch* dispatch() const;
    void set_handler(EventHandler handler);
    std::vector<Event> take();

    void deliver(Event& event);

private:
    class Object;
    Object* object_;  // counted; the service object may hold it longer than this sink lives

    std::mutex lock_;
    EventHandler handler_;
    std::vector<Event> events_;
};

}  // namespace korvel::opos
