#include "legacy/legacy_log.h"

#include "link/uErrLog.h"
#include "platform/rtl/paths.h"

namespace korvel::legacy {

void WriteLegacyLogLine(const std::string& Text) {
    try {
        const std::string folder = rtl::state_dir();
        if (rtl::force_directories(folder)) link::WriteLogLine(folder, Text);
    } catch (...) {
        // a line that cannot be written is dropped
    }
}

std::string legacy_log_file() { return link::LogFileName(rtl::state_dir()); }

}  // namespace korvel::legacy
