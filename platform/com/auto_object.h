#pragma once
// The base of automation classes: reference counting (aggregatable), IDispatch from the member
// table of the class's default interface, safecall error handling and one single-sink
// connection point for the class's event interface.
//
// A class implements invoke_member. It gets one VARIANT per parameter of the member, each of
// the declared type, reads its in and in-out values and writes its in-out, out and retval
// values there. An exception that leaves it fails the call: ComError with its HRESULT, any
// other with E_UNEXPECTED; the message becomes the description, the class's ProgID the source
// and the interface's IID the IID of the error information.
//
// A class whose coclass has a private interface answers its IID with a dispatch of that
// interface; its members run in invoke_private_member.
#include <atomic>
#include <span>

#include "platform/com/class_info.h"
#include "platform/com/dispatch.h"

namespace korvel::com {

class AutoObject : public IDispatch, public IConnectionPointContainer {
public:
    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    const InterfaceInfo* type_info() override;
    HRESULT GetIDsOfNames(std::u16string_view name, DISPID& id) override;
    HRESULT Invoke(DISPID id, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override;
    HRESULT call(int position, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override;
    HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** out) override;

    // The non-delegating IUnknown: what the factory hands out (to the outer object when aggregated).
    IUnknown* inner_unknown() { return &inner_; }
    const ClassInfo& class_info() const { return class_; }

protected:
    AutoObject(const ClassInfo& cls, IUnknown* outer);
    virtual ~AutoObject();

    virtual void invoke_member(const MemberInfo& member, std::span<VARIANT> args) = 0;
    // A member of the coclass's private interface; the frame fails it with E_NOTIMPL.
    virtual void invoke_private_member(const MemberInfo& member, std::span<VARIANT> args);

    // Runs when a client connects its event sink (the sink) or disconnects it (null).
    virtual void sink_changed(IDispatch* sink) {}
    IDispatch* event_sink() const { return sink_.get(); }
    // A late-bound call of an event on the connected sink, made before the member returns; a
    // failing sink throws ComError. Without a sink nothing happens.
    void fire_event(DISPID id, std::span<VARIANT> args);

private:
    class Inner final : public IUnknown {
    public:
        explicit Inner(AutoObject& owner) : owner_(owner) {}
        HRESULT QueryInterface(const IID& iid, void** out) override;
        ULONG AddRef() override;
        ULONG Release() override;

    private:
        AutoObject& owner_;
    };
    class EventPoint final : public IConnectionPoint {
    public:
        explicit EventPoint(AutoObject& owner) : owner_(owner) {}
        HRESULT QueryInterface(const IID& iid, void** out) override;
        ULONG AddRef() override { return owner_.AddRef(); }
        ULONG Release() override { return owner_.Release(); }
        HRESULT GetConnectionInterface(IID& iid) override;
        HRESULT Advise(IDispatch* sink, uint32_t& cookie) override;
        HRESULT Unadvise(uint32_t cookie) override;

    private:
        AutoObject& owner_;
    };

    // The private interface's dispatch: its members on the same object.
    class PrivateDispatch final : public IDispatch {
    public:
        explicit PrivateDispatch(AutoObject& owner) : owner_(owner) {}
        HRESULT QueryInterface(const IID& iid, void** out) override { return owner_.QueryInterface(iid, out); }
        ULONG AddRef() override { return owner_.AddRef(); }
        ULONG Release() override { return owner_.Release(); }
        const InterfaceInfo* type_info() override;
        HRESULT GetIDsOfNames(std::u16string_view name, DISPID& id) override;
        HRESULT Invoke(DISPID id, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override;
        HRESULT call(int position, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error) override;

    private:
        AutoObject& owner_;
    };

    HRESULT run(const MemberInfo* member, std::span<VARIANT> args, VARIANT* result, ErrorInfo* error,
                bool late_bound, const InterfaceInfo& iface);

    const ClassInfo& class_;
    Inner inner_{*this};
    EventPoint events_{*this};
    PrivateDispatch private_{*this};
    IUnknown* outer_;
    std::atomic<ULONG> refs_{1};
    ComPtr<IDispatch> sink_;
};

}  // namespace korvel::com
