/*
 * Passes the service object's reasons on through two writers, one whose callback also puts a
 * prefixed line in the log and one without a callback for the program alone.
 */
#include "kestova/uErrLog.h"

#include "link/uErrLog.h"
#include "opos/reason_writer.h"
#include "platform/rtl/paths.h"

namespace korvel::kestova {

std::string LogFolder;

void WriteLogLineEx(const std::string& Folder, const std::string& Text) {
    try {
        if (!Folder.empty() && rtl::directory_exists(Folder))
            link::WriteLogLine(Folder, Text);
        else
            link::WriteExeLogLine(Text);
    } catch (...) {
        // A log line is never worth failing the printer operation that wrote it.
    }
}

namespace {
// The callback captures nothing and reads LogFolder at each call, not when the constant is built.
constexpr opos::ReasonWriter kReasons("libkestova", [](const std::string& reason) {
    WriteLogLineEx(LogFolder, "TKENOmbrelSO: " + reason);
});
constexpr opos::ReasonWriter kProgramOnly("libkestova");
}  // namespace

void report_line(const std::string& line) { kReasons(line); }

void tell_program(const std::string& reason) { kProgramOnly(reason); }

}  // namespace korvel::kestova
