/*
 * Receives the calls of a service object through a COM dispatch and turns all but the process id
 * query into Events. EventSink::Object declares the members it answers, unpacks their arguments
 * and passes the event to EventSink::deliver, which runs the handler and then queues the event for
 * take. Values that the handler changed travel back through the same argument array. The Object is
 * counted apart from the sink, so it can outlive it; the sink's mutex guards the handler and the
 * queue.
 */
#include "platform/opos/events.h"

#include <unistd.h>

#include "platform/com/auto_object.h"

namespace korvel::opos {

namespace {

using com::in;
using com::in_out;
using com::VT_I4;

enum SinkDispid : com::DISPID {
    DISPID_SOData = 1,
    DISPID_SODirectIO,
    DISPID_SOError,
    DISPID_SOOutputComplete,
    DISPID_SOStatusUpdate,
    DISPID_SOProcessID,
};

com::MemberInfo member(std::string name, com::DISPID dispid, std::vector<com::ParamInfo> params) {
    com::MemberInfo m;
    m.name = std::move(name);
    m.dispid = dispid;
    m.params = std::move(params);
    return m;
}

const com::InterfaceInfo& sink_interface() {
    static const com::InterfaceInfo iface(
        "IOPOSFiscalPrinterEvents", com::make_guid("{3F0B6C1E-9A2D-4B7E-8C55-1D2E3F4A5B60}"),
        {
            member("SOData", DISPID_SOData, {in("Status", VT_I4)}),
            member("SODirectIO", DISPID_SODirectIO,
                   {in("EventNumber", VT_I4), in_out("pData", VT_I4), in_out("pString")}),
            member("SOError", DISPID_SOError,
                   {in("ResultCode", VT_I4), in("ResultCodeExtended", VT_I4), in("ErrorLocus", VT_I4),
                    in_out("pErrorResponse", VT_I4)}),
            member("SOOutputComplete", DISPID_SOOutputComplete, {in("OutputID", VT_I4)}),
            member("SOStatusUpdate", DISPID_SOStatusUpdate, {in("Data", VT_I4)}),
            member("SOProcessID", DISPID_SOProcessID, {com::retval(VT_I4, "pProcessID")}),
        });
    return iface;
}

const com::ClassInfo& sink_class() {
    static const com::TypeLibrary library{
        "KorvelOpos", com::make_guid("{3F0B6C1E-9A2D-4B7E-8C55-1D2E3F4A5B61}"), 1, 0, "OPOS control object", 0};
    static const com::CoclassInfo coclass{"FiscalPrinterControl",
                                          com::make_guid("{3F0B6C1E-9A2D-4B7E-8C55-1D2E3F4A5B62}"), &sink_interface(),
                                          nullptr, "OPOS Fiscal Printer control object"};
    // The pointers in the record stay valid because library, coclass and the interface are statics
    // too.
    static const com::ClassInfo info = [] {
        com::ClassInfo c;
        c.library = &library;
        c.coclass = &coclass;
        c.prog_id = "Korvel.OposFiscalPrinter";
        return c;
    }();
    return info;
}

}  // namespace

class EventSink::Object final : public com::AutoObject {
public:
    explicit Object(EventSink& owner) : AutoObject(sink_class(), nullptr), owner_(&owner) {}
    // Events that come after the sink has gone are dropped.
    void detach() { owner_ = nullptr; }

private:
    void invoke_member(const com::MemberInfo& m, std::span<com::VARIANT> a) override {
        Event e;
        switch (m.dispid) {
            // Answered before the owner is looked at, so the query works even after detach.
            case DISPID_SOProcessID: a[0] = com::VARIANT(static_cast<int32_t>(getpid())); return;
            case DISPID_SOData: e.kind = EventKind::Data; break;
            case DISPID_SODirectIO:
                e.kind = EventKind::DirectIO;
                e.data = a[1].i4();
                e.text = a[2].bstr();
                break;
            case DISPID_SOError:
                e.kind = EventKind::Error;
                e.data = a[1].i4();
                e.locus = a[2].i4();
                e.response = a[3].i4();
                break;
            case DISPID_SOOutputComplete: e.kind = EventKind::OutputComplete; break;
            case DISPID_SOStatusUpdate: e.kind = EventKind::StatusUpdate; break;
        }
        // In each event member the first argument is the number; i4 throws for an argument that is
        // not VT_I4 or VT_INT.
        e.number = a[0].i4();
        if (!owner_) return;
        owner_->deliver(e);
        // Only in-out arguments are written back: the handler's reply to SODirectIO goes into
        // pData and pString, its reply to SOError into pErrorResponse.
        if (e.kind == EventKind::DirectIO) {
            a[1] = com::VARIANT(e.data);
            a[2] = com::VARIANT(e.text);
        }
        if (e.kind == EventKind::Error) a[3] = com::VARIANT(e.response);
    }

    EventSink* owner_;
};

EventSink::EventSink() : object_(new Object(*this)) {}

EventSink::~EventSink() {
    // Detaching must come first: Release may leave the object alive in the hands of a service
    // object, and its owner_ would then point at a destroyed sink.
    object_->detach();
    object_->Release();
}

com::IDispatch* EventSink::dispatch() const { return object_; }

void EventSink::set_handler(EventHandler handler) {
    std::lock_guard guard(lock_);
    handler_ = std::move(handler);
}

std::vector<Event> EventSink::take() {
    std::lock_guard guard(lock_);
    // The exchange leaves an empty list behind, so an event is handed out once.
    return std::exchange(events_, {});
}

void EventSink::deliver(Event& event) {
    EventHandler handler;
    {
        std::lock_guard guard(lock_);
        // The copy lets the handler run without the lock, so it may itself call take or
        // set_handler; one thread may not lock a std::mutex twice.
        handler = handler_;
    }
    if (handler) handler(event);
    std::lock_guard guard(lock_);
    // Queued after the handler, so the stored event carries its changes; a handler that throws
    // leaves nothing queued.
    events_.push_back(event);
}

}  // namespace korvel::opos
