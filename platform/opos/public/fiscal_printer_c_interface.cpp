// The plain-C functions that are not a method of the interface table: the handle's life, the
// device's opening and enabling, the properties, the last error and the version. The methods'
// functions are written from the table (c_methods.cpp).
#include <cstdlib>
#include <new>

#include "c_call.h"
#include "korvel/opos/fiscal_printer.h"
#include "platform/opos/reason_log.h"

using korvel::opos::CCall;
using korvel::opos::FiscalPrinterControl;

extern "C" {

int32_t korvel_fp_create(korvel_fp** fp) {
    if (!fp) return OPOS_E_ILLEGAL;
    try {
        *fp = new korvel_fp;
        return OPOS_SUCCESS;
    } catch (...) {
        *fp = nullptr;
        return OPOS_E_FAILURE;
    }
}

// The control object's destructor closes the device and lets nothing escape.
void korvel_fp_destroy(korvel_fp* fp) { delete fp; }

void korvel_fp_free(char* text) { std::free(text); }

int32_t korvel_fp_set_log_handler(korvel_fp_log_handler handler, void* user_data) {
    korvel::opos::set_reason_handler(handler, user_data);
    return OPOS_SUCCESS;
}

int32_t korvel_fp_get_log_handler(korvel_fp_log_handler* handler, void** user_data) {
    if (!handler || !user_data) return OPOS_E_ILLEGAL;
    korvel::opos::reason_handler(*handler, *user_data);
    return OPOS_SUCCESS;
}

int32_t korvel_fp_version(int32_t* major, int32_t* minor, int32_t* patch) {
    if (!major || !minor || !patch) return OPOS_E_ILLEGAL;
    return korvel::opos::version(*major, *minor, *patch);
}

int32_t korvel_fp_last_error(korvel_fp* fp, int32_t* result, char** text) {
    // A program calls this in its error path: a missing pointer is refused without recording
    // the refusal, so that the failure it wants to read is still there.
    if (text) *text = nullptr;
    if (!fp || !result || !text) return OPOS_E_ILLEGAL;
    CCall call(fp);
    std::string why;
    return call.run([&](FiscalPrinterControl& c) { return c.LastError(*result, why); }, {{text, &why}});
}

int32_t korvel_fp_open(korvel_fp* fp, const char* device_name) {
    CCall call(fp);
    call.need("device_name", device_name);
    return call.run([&](FiscalPrinterControl& c) { return c.Open(device_name); });
}

int32_t korvel_fp_set_device_enabled(korvel_fp* fp, int enabled) {
    CCall call(fp);
    return call.run([&](FiscalPrinterControl& c) { return c.SetDeviceEnabled(enabled != 0); });
}

int32_t korvel_fp_get_number(korvel_fp* fp, const char* name, int32_t* value) {
    CCall call(fp);
    call.need("name", name);
    call.need("value", value);
    return call.run([&](FiscalPrinterControl& c) { return c.GetNumber(name, *value); });
}

int32_t korvel_fp_get_text(korvel_fp* fp, const char* name, char** value) {
    CCall call(fp);
    call.need("name", name);
    call.need("value", value);
    std::string text;
    return call.run([&](FiscalPrinterControl& c) { return c.GetText(name, text); }, {{value, &text}});
}

int32_t korvel_fp_set_number(korvel_fp* fp, const char* name, int32_t value) {
    CCall call(fp);
    call.need("name", name);
    return call.run([&](FiscalPrinterControl& c) { return c.SetNumber(name, value); });
}

int32_t korvel_fp_set_text(korvel_fp* fp, const char* name, const char* value) {
    CCall call(fp);
    call.need("name", name);
    call.need("value", value);
    return call.run([&](FiscalPrinterControl& c) { return c.SetText(name, value); });
}

}  // extern "C"
