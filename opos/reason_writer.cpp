/*
 * Passes each reason to the object's own log, if any, then to write_reason.
 */
#include "opos/reason_writer.h"

#include "platform/opos/reason_log.h"

namespace korvel::opos {

void ReasonWriter::operator()(std::string_view reason) const {
    if (own_log_) own_log_(std::string(reason));
    write_reason(source_, reason);
}

}  // namespace korvel::opos
