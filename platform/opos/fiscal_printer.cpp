/*
 * Drives a fiscal printer through the service object registered for its device name. Open finds
 * the ProgID in the registry, creates the object in process and calls its OpenService; from then
 * on methods and property accesses become calls by name on that object. Methods answer OPOS result
 * codes, and the words for a failure go to open_failure_ for Open and to failure_ for the rest. An
 * empty service_ means closed, and peer_lock_ guards its replacement and the copies that
 * service_object hands out.
 */
#include "platform/opos/fiscal_printer.h"

#include <stdexcept>

#include "platform/com/activation.h"
#include "platform/com/hresult_text.h"
#include "platform/opos/properties.h"
#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"

namespace korvel::opos {

namespace {

constexpr char16_t kDeviceClass[] = u"FiscalPrinter";

// A device name names one key under the device keys, never a path to another.
bool plain_key_name(std::string_view name) { return !name.empty() && name.find('\\') == std::string_view::npos; }

// An unknown name or the wrong kind is a mistake in the calling code, so it throws instead of
// answering an OPOS code.
const Property& property_named(std::string_view name, PropertyKind kind) {
    const Property* p = find_property(name);
    if (!p) throw std::invalid_argument("not a Fiscal Printer property: " + std::string(name));
    if (p->kind != kind) throw std::invalid_argument(std::string(name) + " is of the other kind");
    return *p;
}

// The bus's or COM's reason, with the service object's own description when it gave one.
std::string describe(com::HRESULT hr, const com::ErrorInfo& error) {
    std::string text = com::describe_hresult(hr);
    if (!error.description.empty()) text += ": " + rtl::utf16_to_utf8(error.description);
    return text;
}

}  // namespace

FiscalPrinter::~FiscalPrinter() {
    // A destructor cannot report: a Close that fails or throws leaves only the release to do.
    try {
        if (service_) Close();
    } catch (...) {
    }
    set_service({});
}

void FiscalPrinter::set_service(com::ComPtr<com::IDispatch> service) {
    // Declared outside the block so that it is destroyed after the guard.
    com::ComPtr<com::IDispatch> old;
    {
        std::lock_guard guard(peer_lock_);
        old = std::move(service_);
        service_ = std::move(service);
    }
    // The last release of the old one runs outside the lock: it may wait for a server.
}

// The counted copy keeps the object alive for the caller even if set_service swaps it out
// meanwhile.
com::ComPtr<com::IDispatch> FiscalPrinter::service_object() const {
    std::lock_guard guard(peer_lock_);
    return service_;
}

// Dropping the service object here means that a failed Open leaves the printer closed, so Open can
// be tried again without a Close.
int32_t FiscalPrinter::refuse_open(int32_t code, std::string why) {
    set_service({});
    open_failure_ = std::move(why);
    return code;
}

int32_t FiscalPrinter::fail(int32_t code, std::string why) {
    failure_ = std::move(why);
    return code;
}

int32_t FiscalPrinter::Open(std::string_view device_name) {
    // Returns directly, not through refuse_open, which would release the device that is open.
    if (service_) {
        open_failure_ = "a device is already open on this control object (Close it first)";
        return OPOS_E_ILLEGAL;
    }
    open_failure_.clear();
    const std::string name(device_name);
    if (!plain_key_name(device_name)) return refuse_open(OPOS_E_NOEXIST, "\"" + name + "\" is not a device name");
    const std::string key = "HKEY_LOCAL_MACHINE\\" + std::string(kDeviceKeys) + name;
    std::optional<std::string> prog_id;
    try {
        prog_id = reg::read_string(reg::Root::LocalMachine, std::string(kDeviceKeys) + name, "");
    } catch (const reg::StoreError& e) {
        return refuse_open(OPOS_E_NOEXIST, "the registry store " + reg::store_file(reg::Root::LocalMachine) +
                                               " cannot be read, so device " + name + " is not known: " + e.what());
    }
    // A missing value and an empty one are both treated as an unknown device.
    if (!prog_id || prog_id->empty())
        return refuse_open(OPOS_E_NOEXIST, "no device " + name + ": " + key +
                                               " names no service object (add it with brisola --add-device)");

    com::CLSID clsid;
    const com::HRESULT found = com::CLSIDFromProgID(*prog_id, clsid);
    // Tested ahead of the general failure, which would otherwise claim that no class is registered
    // when the store could not be read.
    if (found == com::REGDB_E_READREGDB)
        return refuse_open(OPOS_E_NOSERVICE, "the class of the ProgID " + *prog_id + " of device " + name +
                                                 " cannot be looked up: a registry store cannot be read (" +
                                                 com::describe_hresult(found) + "; the registry's own line says why)");
    if (com::FAILED(found))
        return refuse_open(OPOS_E_NOSERVICE, "no class is registered under the ProgID " + *prog_id + " of device " +
                                                 name + " (register its service object with brisola --register): " +
                                                 com::describe_hresult(found));
    void* created = nullptr;
    if (com::HRESULT hr =
            com::CoCreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER, com::IID_IDispatch, &created);
        com::FAILED(hr))
        return refuse_open(OPOS_E_NOSERVICE,
                           "the service object " + *prog_id + " cannot be created: " + com::describe_hresult(hr));
    // Stored before OpenService because invoke works on service_; adopt takes over the reference
    // that CoCreateInstance returned.
    set_service(com::ComPtr<com::IDispatch>::adopt(static_cast<com::IDispatch*>(created)));

    com::VARIANT args[] = {com::VARIANT(kDeviceClass), com::VARIANT(rtl::utf8_to_utf16(device_name)),
                           com::VARIANT::dispatch(com::ComPtr<com::IDispatch>(events_.dispatch()))};
    com::VARIANT result;
    com::ErrorInfo error;
    com::HRESULT hr = invoke("OpenService", args, result, error);
    if (com::FAILED(hr))
        return refuse_open(OPOS_E_NOSERVICE,
                           "OpenService of the service object " + *prog_id + " failed: " + describe(hr, error));
    if (const int32_t answer = result.i4(); answer != OPOS_SUCCESS) {
        // The service object's ErrorString says why it refused, when it says.
        const std::u16string said = error_string();
        // The reason is fetched first because refuse_open releases the object that error_string
        // asks. The service object's own code is passed on unchanged.
        return refuse_open(answer, "the service object " + *prog_id + " answered " + std::to_string(answer) +
                                       " to the opening of " + name + ": " +
                                       (said.empty() ? "it serves no device of that name, or could not start; "
                                                       "check the ProgID of " + key
                                                     : rtl::utf16_to_utf8(said)));
    }
    return OPOS_SUCCESS;
}

int32_t FiscalPrinter::Close() {
    failure_.clear();
    // Works on a counted copy, so the object outlives the call whatever happens to service_ in the
    // meantime.
    const com::ComPtr<com::IDispatch> service = service_object();
    if (!service) return fail(OPOS_E_CLOSED, "the device is not open");
    std::string why;
    const int32_t answer = close_service(*service, why);
    // A refused Close keeps the service object, so the device stays open and Close can be called
    // again.
    if (answer == OPOS_SUCCESS) forget(service);
    // The text is filled only when the call itself failed; a plain result code from the service
    // object goes back without one.
    return why.empty() ? answer : fail(answer, std::move(why));
}

int32_t FiscalPrinter::close_service(com::IDispatch& service, std::string& why) {
    com::VARIANT result;
    com::ErrorInfo error;
    const com::HRESULT hr = com::invoke_by_name(service, u"Close", {}, &result, &error);
    if (com::FAILED(hr)) {
        why = "Close failed: " + describe(hr, error);
        return OPOS_E_FAILURE;
    }
    // i4 throws on a mismatched type, so the type is checked first and reported as a failure.
    if (result.vt() != com::VT_I4) {
        why = "Close answered no result code";
        return OPOS_E_FAILURE;
    }
    return result.i4();
}

void FiscalPrinter::forget(const com::ComPtr<com::IDispatch>& service) {
    // Compares identities first, so a service object that another thread has put in place since is
    // left alone.
    if (service_object().get() == service.get()) set_service({});
}

std::u16string FiscalPrinter::error_string() {
    if (!service_) return {};
    com::VARIANT args[] = {com::VARIANT(PIDXFptr_ErrorString)}, result;
    com::ErrorInfo error;
    // Failures give an empty text and leave failure_ untouched, since Open uses this only to add
    // detail to a refusal it already reports.
    if (com::FAILED(com::invoke_by_name(*service_, u"GetPropertyString", args, &result, &error))) return {};
    return result.vt() == com::VT_BSTR ? result.bstr() : std::u16string();
}

int32_t FiscalPrinter::ClaimDevice(int32_t timeout) {
    com::VARIANT args[] = {com::VARIANT(timeout)};
    return call("ClaimDevice", args);
}

int32_t FiscalPrinter::ReleaseDevice() { return call("ReleaseDevice"); }

int32_t FiscalPrinter::set_DeviceEnabled(bool enabled) { return set_number("DeviceEnabled", enabled ? 1 : 0); }

namespace {

// The property's value through the service object's getter, into result.
int32_t read_property(com::IDispatch& service, std::string_view getter, int32_t index, com::VARIANT& result,
                      std::string& why) {
    com::VARIANT args[] = {com::VARIANT(index)};
    com::ErrorInfo error;
    if (com::HRESULT hr = com::invoke_by_name(service, rtl::utf8_to_utf16(getter), args, &result, &error);
        com::FAILED(hr)) {
        why = "the service object's " + std::string(getter) + " failed: " + describe(hr, error);
        return OPOS_E_FAILURE;
    }
    return OPOS_SUCCESS;
}

// A service object answers a read it could not serve with a value and a ResultCode other than
// 0: that read failed (111, or 101, 103 or 105 when the device must be open, claimed or enabled).
int32_t refused_read(com::IDispatch& service, const Property& p, std::string& why) {
    // These leave the ResultCode of the call before them as it was.
    if (p.index == PIDX_ResultCode || p.index == PIDX_ResultCodeExtended || p.index == PIDX_State ||
        p.index == PIDX_ServiceObjectVersion || p.index == PIDXFptr_ErrorString)
        return OPOS_SUCCESS;
    // The ResultCode must be read right after the property, before another call replaces it.
    com::VARIANT result;
    if (int32_t answer = read_property(service, "GetPropertyNumber", PIDX_ResultCode, result, why);
        answer != OPOS_SUCCESS)
        return answer;
    // A ResultCode that is not VT_I4 counts as success, so the value already read stands.
    const int32_t code = result.vt() == com::VT_I4 ? result.i4() : OPOS_SUCCESS;
    if (code == OPOS_SUCCESS) return OPOS_SUCCESS;
    const bool state = code == OPOS_E_CLOSED || code == OPOS_E_NOTCLAIMED || code == OPOS_E_DISABLED;
    why = "the service object refused the read of " + std::string(p.name) + " with ResultCode " + std::to_string(code);
    // State codes reach the caller as they are: a ResultCode of 103 returns 103, while 106 returns
    // OPOS_E_FAILURE and survives only in the text.
    return state ? code : OPOS_E_FAILURE;
}

}  // namespace

// The caller's value is assigned only after the type and the ResultCode have both passed, so on
// failure it keeps its old contents.
int32_t FiscalPrinter::read_number(com::IDispatch& service, const Property& p, int32_t& value, std::string& why) {
    com::VARIANT result;
    if (int32_t answer = read_property(service, "GetPropertyNumber", p.index, result, why); answer != OPOS_SUCCESS)
        return answer;
    if (result.vt() != com::VT_I4) {
        why = "the service object gave no number for " + std::string(p.name);
        return OPOS_E_FAILURE;
    }
    if (int32_t answer = refused_read(service, p, why); answer != OPOS_SUCCESS) return answer;
    value = result.i4();
    return OPOS_SUCCESS;
}

int32_t FiscalPrinter::read_text(com::IDispatch& service, const Property& p, std::u16string& value, std::string& why) {
    com::VARIANT result;
    if (int32_t answer = read_property(service, "GetPropertyString", p.index, result, why); answer != OPOS_SUCCESS)
        return answer;
    if (int32_t answer = refused_read(service, p, why); answer != OPOS_SUCCESS) return answer;
    // Unlike in read_number, a result of another type is no failure here and gives an empty text.
    value = result.vt() == com::VT_BSTR ? result.bstr() : std::u16string();
    return OPOS_SUCCESS;
}

int32_t FiscalPrinter::get_number(std::string_view name, int32_t& value) {
    failure_.clear();
    const Property& p = property_named(name, PropertyKind::Number);
    if (!service_) {
        // A closed printer still answers these two itself, with no service object to ask. The
        // comma assigns value and then returns OPOS_SUCCESS.
        if (p.index == PIDX_State) return value = OPOS_S_CLOSED, OPOS_SUCCESS;
        if (p.index == PIDX_ResultCode) return value = OPOS_E_CLOSED, OPOS_SUCCESS;
        return fail(OPOS_E_CLOSED, "the device is not open");
    }
    // failure_ serves as the out text, so the helper's reason lands there without a call to fail.
    return read_number(*service_, p, value, failure_);
}

int32_t FiscalPrinter::get_text(std::string_view name, std::u16string& value) {
    failure_.clear();
    const Property& p = property_named(name, PropertyKind::Text);
    if (!service_) return fail(OPOS_E_CLOSED, "the device is not open");
    return read_text(*service_, p, value, failure_);
}

int32_t FiscalPrinter::number(std::string_view name) {
    int32_t value = 0;
    const int32_t answer = get_number(name, value);
    // Closed gives 0 and no exception, whether no service object is there or it answered
    // OPOS_E_CLOSED itself. State and ResultCode still give their real codes without one, as
    // get_number fills them in.
    if (answer == OPOS_E_CLOSED) return 0;
    if (answer != OPOS_SUCCESS) throw std::runtime_error(failure_);
    return value;
}

std::u16string FiscalPrinter::text(std::string_view name) {
    std::u16string value;
    const int32_t answer = get_text(name, value);
    if (answer == OPOS_E_CLOSED) return {};
    // Any other failure throws with the text that get_text has just left in failure_.
    if (answer != OPOS_SUCCESS) throw std::runtime_error(failure_);
    return value;
}

int32_t FiscalPrinter::set_number(std::string_view name, int32_t value) {
    const Property& p = property_named(name, PropertyKind::Number);
    if (!service_) return OPOS_E_CLOSED;
    com::VARIANT args[] = {com::VARIANT(p.index), com::VARIANT(value)}, result;
    return written("SetPropertyNumber", args);
}

int32_t FiscalPrinter::set_text(std::string_view name, std::u16string_view value) {
    const Property& p = property_named(name, PropertyKind::Text);
    if (!service_) return OPOS_E_CLOSED;
    com::VARIANT args[] = {com::VARIANT(p.index), com::VARIANT(com::BSTR(value))}, result;
    return written("SetPropertyString", args);
}

// The setter's own result is not looked at. Whether the write was accepted is told by the
// ResultCode property, read right afterwards: a setter that runs but leaves 106 there makes this
// return 106.
int32_t FiscalPrinter::written(std::string_view setter, std::span<com::VARIANT> args) {
    failure_.clear();
    com::VARIANT result;
    com::ErrorInfo error;
    if (com::HRESULT hr = invoke(setter, args, result, error); com::FAILED(hr))
        return fail(OPOS_E_FAILURE, "the service object's " + std::string(setter) + " failed: " + describe(hr, error));
    int32_t code = OPOS_E_FAILURE;
    // Only a failed read of ResultCode ends here; its reason is already in failure_.
    if (int32_t answer = get_number("ResultCode", code); answer != OPOS_SUCCESS) return answer;
    return code;
}

int32_t FiscalPrinter::call(std::string_view method, std::span<com::VARIANT> args) {
    failure_.clear();
    if (!service_) return fail(OPOS_E_CLOSED, "the device is not open");
    com::VARIANT result;
    com::ErrorInfo error;
    com::HRESULT hr = invoke(method, args, result, error);
    // Checked before FAILED, which covers this code too: a method the object lacks is
    // OPOS_E_ILLEGAL, a call that broke is OPOS_E_FAILURE.
    if (hr == com::DISP_E_UNKNOWNNAME)
        return fail(OPOS_E_ILLEGAL, "the service object has no method " + std::string(method));
    if (com::FAILED(hr)) return fail(OPOS_E_FAILURE, std::string(method) + " failed: " + describe(hr, error));
    if (result.vt() != com::VT_I4) return fail(OPOS_E_FAILURE, std::string(method) + " answered no result code");
    // Any code of the service object, success or not, passes through with failure_ left empty.
    return result.i4();
}

com::HRESULT FiscalPrinter::invoke(std::string_view method, std::span<com::VARIANT> args, com::VARIANT& result,
                                   com::ErrorInfo& error) {
    // service_ must not be empty here; Open sets it first and the other callers test it.
    return com::invoke_by_name(*service_, rtl::utf8_to_utf16(method), args, &result, &error);
}

}  // namespace korvel::opos
