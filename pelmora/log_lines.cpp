/*
 * Writes to the given folder if it is named; otherwise the line is dropped when the state folder
 * cannot be made.
 */
#include "pelmora/log_lines.h"

#include "link/uErrLog.h"
#include "platform/rtl/paths.h"

namespace korvel::pelmora {

void log_line(const std::string& folder, const std::string& text) {
    if (!folder.empty()) {
        link::WriteLogLine(folder, text);
        return;
    }
    const std::string state = rtl::state_dir();
    if (rtl::force_directories(state)) link::WriteLogLine(state, text);
}

}  // namespace korvel::pelmora
