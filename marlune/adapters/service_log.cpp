/*
 * Hands each line to one constant ReasonWriter, constructed with the name libmarlune.
 */
#include "marlune/adapters/service_log.h"

#include "opos/reason_writer.h"

namespace korvel::marlune {

namespace {
constexpr opos::ReasonWriter kReasons("libmarlune");
}  // namespace

void log_line(std::string_view text) { kReasons(text); }

}  // namespace korvel::marlune
