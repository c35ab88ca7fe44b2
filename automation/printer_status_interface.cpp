/*
 * Describes the private status interface and answers its two members from the driver of the
 * object, which must already exist because connected_driver throws otherwise.
 */
#include "automation/printer_status_interface.h"

#include <string>

#include "automation/model_class.h"

namespace korvel::automation {

const com::InterfaceInfo& IPrinterStatus_info() {
    // Built on the first call and shared afterwards. The parameter names here must match those the
    // functions below pass to args.set.
    static const com::InterfaceInfo info{
        "IPrinterStatus",
        com::make_guid("{E41CCD7E-9A8A-4644-B709-A0A0E05DB2B3}"),
        {com::member("GET_STATUS_BYTES", 1,
                     {com::out("S0", com::VT_UI1), com::out("S1", com::VT_UI1), com::out("S2", com::VT_UI1),
                      com::out("S3", com::VT_UI1), com::out("S4", com::VT_UI1), com::out("S5", com::VT_UI1)}),
         com::member("GET_ANSWER_LOST", 2, {com::out("LOST", com::VT_BOOL)})}};
    return info;
}

void get_answer_lost(ModelClass& object, MemberArgs& args) {
    args.set("LOST", com::VARIANT::boolean(object.connected_driver().answer_lost()));
}

void get_status_bytes(ModelClass& object, MemberArgs& args) {
    engine::TemplateDriver& driver = object.connected_driver();
    for (int byte = 0; byte < 6; ++byte) {
        int value = 0;
        // Bit 0 is the lowest: bits 0 and 5 set give 1 + 32 = 33.
        for (int bit = 0; bit < 8; ++bit) value |= driver.GET_BIT_STATE(byte, bit) ? 1 << bit : 0;
        args.set("S" + std::to_string(byte), com::VARIANT::integer(com::VT_UI1, value));
    }
}

}  // namespace korvel::automation
