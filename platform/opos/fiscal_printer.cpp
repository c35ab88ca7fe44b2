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

const Property& property_named(std::string_view name, PropertyKind kind) {
    const Property* p = find_property(name);
    if (!p) throw std::invalid_argument("not a Fiscal Printer property: " + std::string(name));
    if (p->kind != kind) throw std::invalid_argument(std::string(name) + " is of the other kind");
    return *p;
}

}  // namespace

FiscalPrinter::~FiscalPrinter() {
    if (service_) Close();
    service_.reset();
}

int32_t FiscalPrinter::refuse_open(int32_t code, std::string why) {
    service_.reset();
    open_failure_ = std::move(why);
    return code;
}

int32_t FiscalPrinter::Open(std::string_view device_name) {
    if (service_) return OPOS_E_ILLEGAL;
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
    if (!prog_id || prog_id->empty())
        return refuse_open(OPOS_E_NOEXIST, "no device " + name + ": " + key +
                                               " names no service object (add it with brisola --add-device)");

    com::CLSID clsid;
    const com::HRESULT found = com::CLSIDFromProgID(*prog_id, clsid);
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
    service_ = com::ComPtr<com::IDispatch>::adopt(static_cast<com::IDispatch*>(created));

    com::VARIANT args[] = {com::VARIANT(kDeviceClass), com::VARIANT(rtl::utf8_to_utf16(device_name)),
                           com::VARIANT::dispatch(com::ComPtr<com::IDispatch>(events_.dispatch()))};
    com::VARIANT result;
    com::HRESULT hr = invoke("OpenService", args, result);
    if (com::FAILED(hr))
        return refuse_open(OPOS_E_NOSERVICE,
                           "OpenService of the service object " + *prog_id + " failed: " + com::describe_hresult(hr));
    if (const int32_t answer = result.i4(); answer != OPOS_SUCCESS)
        return refuse_open(answer, "the service object " + *prog_id + " answered " + std::to_string(answer) +
                                       " to the opening of " + name + " (its own log line says why)");
    return OPOS_SUCCESS;
}

int32_t FiscalPrinter::Close() {
    int32_t answer = call("Close");
    if (answer == OPOS_SUCCESS) service_.reset();
    return answer;
}

int32_t FiscalPrinter::ClaimDevice(int32_t timeout) {
    com::VARIANT args[] = {com::VARIANT(timeout)};
    return call("ClaimDevice", args);
}

int32_t FiscalPrinter::ReleaseDevice() { return call("ReleaseDevice"); }

int32_t FiscalPrinter::set_DeviceEnabled(bool enabled) { return set_number("DeviceEnabled", enabled ? 1 : 0); }

int32_t FiscalPrinter::number(std::string_view name) {
    const Property& p = property_named(name, PropertyKind::Number);
    if (!service_) {
        if (p.index == PIDX_State) return OPOS_S_CLOSED;
        return p.index == PIDX_ResultCode ? OPOS_E_CLOSED : 0;
    }
    com::VARIANT args[] = {com::VARIANT(p.index)}, result;
    if (com::FAILED(invoke("GetPropertyNumber", args, result))) return 0;
    return result.i4();
}

std::u16string FiscalPrinter::text(std::string_view name) {
    const Property& p = property_named(name, PropertyKind::Text);
    if (!service_) return {};
    com::VARIANT args[] = {com::VARIANT(p.index)}, result;
    if (com::FAILED(invoke("GetPropertyString", args, result))) return {};
    return result.bstr();
}

int32_t FiscalPrinter::set_number(std::string_view name, int32_t value) {
    const Property& p = property_named(name, PropertyKind::Number);
    if (!service_) return OPOS_E_CLOSED;
    com::VARIANT args[] = {com::VARIANT(p.index), com::VARIANT(value)}, result;
    if (com::FAILED(invoke("SetPropertyNumber", args, result))) return OPOS_E_FAILURE;
    return number("ResultCode");
}

int32_t FiscalPrinter::set_text(std::string_view name, std::u16string_view value) {
    const Property& p = property_named(name, PropertyKind::Text);
    if (!service_) return OPOS_E_CLOSED;
    com::VARIANT args[] = {com::VARIANT(p.index), com::VARIANT(com::BSTR(value))}, result;
    if (com::FAILED(invoke("SetPropertyString", args, result))) return OPOS_E_FAILURE;
    return number("ResultCode");
}

int32_t FiscalPrinter::call(std::string_view method, std::span<com::VARIANT> args) {
    if (!service_) return OPOS_E_CLOSED;
    com::VARIANT result;
    com::HRESULT hr = invoke(method, args, result);
    if (hr == com::DISP_E_UNKNOWNNAME) return OPOS_E_ILLEGAL;
    if (com::FAILED(hr) || result.vt() != com::VT_I4) return OPOS_E_FAILURE;
    return result.i4();
}

com::HRESULT FiscalPrinter::invoke(std::string_view method, std::span<com::VARIANT> args, com::VARIANT& result) {
    com::ErrorInfo error;
    return com::invoke_by_name(*service_, rtl::utf8_to_utf16(method), args, &result, &error);
}

}  // namespace korvel::opos
