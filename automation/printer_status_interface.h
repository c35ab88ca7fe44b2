#pragma once
// IPrinterStatus: the private interface of the Harvin class (outside its type library) through
// which its OPOS service object reads the status of the last answer in one call: GET_STATUS_BYTES
// gives the six status bytes, bit b of byte n set where GET_BIT_STATE(n, b) answers true, and
// GET_ANSWER_LOST whether the last command's answer was lost.
#include "automation/member_args.h"
#include "platform/com/typeinfo.h"

namespace korvel::automation {

class ModelClass;

const com::InterfaceInfo& IPrinterStatus_info();

// GET_STATUS_BYTES on the object's driver; throws, like GET_BIT_STATE, before any INIT member.
void get_status_bytes(ModelClass& object, MemberArgs& args);
// GET_ANSWER_LOST: true when the last command's request went out and no good answer came back,
// so that the printer may have carried it out or not (the status bytes are then those of the
// last good answer).
void get_answer_lost(ModelClass& object, MemberArgs& args);

}  // namespace korvel::automation
