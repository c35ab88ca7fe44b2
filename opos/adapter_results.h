#pragma once
// What an adapter operation answers besides 0 and the OPOS result codes, named once for both
// service objects, their adapters and the Kenya driver.
#include <cstdint>

namespace korvel::opos {

// The exchange with the printer failed (no answer, or no whole one), or the server call that
// carries it failed as a call: the printer may not be there.
inline constexpr int32_t kExchangeFailed = -4;
// The same for a command with outputs; the outputs hold whatever came back.
inline constexpr int32_t kExchangeFailedWithOutputs = -5;

}  // namespace korvel::opos
