#pragma once
// The OPOS codes live in platform/opos, shared with the Kenya service object.
#include "platform/opos/result_codes.h"

namespace korvel::marlune {
using namespace opos::result_codes;
}  // namespace korvel::marlune
