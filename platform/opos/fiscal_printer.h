#pragma once
// A minimal OPOS Fiscal Printer control object. Open finds the service object of a device name
// by the ProgID in HKEY_LOCAL_MACHINE\SOFTWARE\OLEforRetail\ServiceOPOS\FiscalPrinter\<name>,
// creates it in process (InprocServer32) and opens it; methods and properties are forwarded to
// it by name, and the events it raises are received.
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/opos/device_keys.h"
#include "platform/opos/events.h"
#include "platform/opos/properties.h"
#include "platform/opos/reason_log.h"
#include "platform/opos/result_codes.h"

namespace korvel::opos {

class FiscalPrinter {
public:
    FiscalPrinter() = default;
    // Closes the device when it is still open.
    ~FiscalPrinter();
    FiscalPrinter(const FiscalPrinter&) = delete;
    FiscalPrinter& operator=(const FiscalPrinter&) = delete;

    // 0, or: 106 already open (this object has a device open); 109 no device of that name (or a name that is not a plain key
    // name); 104 the service object could not be created; the service object's OpenService result.
    int32_t Open(std::string_view device_name);
    // Why the last Open failed, for a person ("no class is registered under the ProgID ...");
    // empty after a successful Open.
    const std::string& open_failure() const { return open_failure_; }
    // The program's log handler for the reasons of this control object and of the service
    // objects it loads (platform/opos/reason_log.h); null sets none.
    static void set_log_handler(ReasonHandler handler, void* user_data) { set_reason_handler(handler, user_data); }
    // The service object's Close; on success the service object is released.
    int32_t Close();
    bool opened() const { return static_cast<bool>(service_); }

    // For a Close from another thread than the one in a call (the service object ends that
    // call's printer waits and closes after it): the service object, taken from any thread (null
    // while closed); its Close, with why it failed in `why`; and, after a Close that answered 0,
    // letting it go, from the thread that owns the calls.
    com::ComPtr<com::IDispatch> service_object() const;
    static int32_t close_service(com::IDispatch& service, std::string& why);
    void forget(const com::ComPtr<com::IDispatch>& service);

    // The service object's ErrorString, read so that its ResultCode stays as the last method
    // left it; empty when it has none or the read failed.
    std::u16string error_string();

    // A property read of an open device on `service`, from any thread: as get_number and
    // get_text, with why it failed in `why`.
    static int32_t read_number(com::IDispatch& service, const Property& p, int32_t& value, std::string& why);
    static int32_t read_text(com::IDispatch& service, const Property& p, std::u16string& value, std::string& why);

    int32_t ClaimDevice(int32_t timeout);
    int32_t ReleaseDevice();
    // Sets DeviceEnabled; the ResultCode that follows.
    int32_t set_DeviceEnabled(bool enabled);

    // Properties by name (see properties.h). Unknown names and a property of the other kind
    // throw std::invalid_argument. 0 and the value, or: 111 when the read failed, also when the
    // service object refused it through its ResultCode (101, 103, 105 when that refusal says the
    // device is not open, claimed or enabled); failure() says why. While closed State reads
    // closed and ResultCode 101; the others answer 101.
    int32_t get_number(std::string_view property, int32_t& value);
    int32_t get_text(std::string_view property, std::u16string& value);
    // The same for a caller that has no use for a result: while closed the others read 0 / "";
    // a failed read throws std::runtime_error.
    int32_t number(std::string_view property);
    std::u16string text(std::string_view property);
    // The ResultCode that follows the write (101 while closed, 111 when the write failed).
    int32_t set_number(std::string_view property, int32_t value);
    int32_t set_text(std::string_view property, std::u16string_view value);

    // The service object's method of that name with the arguments in order (in/out ones passed
    // by reference, com::VARIANT::by_ref); its OPOS result. 101 while closed, 106 for a method
    // the service object does not have, 111 when the call itself fails.
    int32_t call(std::string_view method, std::span<com::VARIANT> args = {});
    // Why the last call, property read or write failed on the way to the service object (no
    // such method, the call's error): empty when it reached the service object and answered.
    const std::string& failure() const { return failure_; }

    void set_event_handler(EventHandler handler) { events_.set_handler(std::move(handler)); }
    // The events received since the last call.
    std::vector<Event> take_events() { return events_.take(); }

private:
    com::HRESULT invoke(std::string_view method, std::span<com::VARIANT> args, com::VARIANT& result,
                        com::ErrorInfo& error);
    // A property write, and the ResultCode that follows it.
    int32_t written(std::string_view setter, std::span<com::VARIANT> args);

    int32_t refuse_open(int32_t code, std::string why);
    int32_t fail(int32_t code, std::string why);

    void set_service(com::ComPtr<com::IDispatch> service);

    EventSink events_;
    // Written by the thread that owns the calls, under peer_lock_; read by it freely, and by any
    // thread through service_object().
    mutable std::mutex peer_lock_;
    com::ComPtr<com::IDispatch> service_;
    std::string open_failure_;
    std::string failure_;
};

}  // namespace korvel::opos
