#pragma once
// Kestova's log writer. Kestova runs inside an OPOS application, so its log file is named after
// that application's executable. A line that cannot be written is dropped: the log never raises
// into the caller.
#include <string>

namespace korvel::kestova {

// The log folder setting of the writer: empty, and set by nothing.
extern std::string LogFolder;

// When Folder names an existing folder, the line goes to Folder + "<executable>_LOG.txt";
// otherwise to "<executable>_log.txt" in the user's state folder, never beside the executable
// (which for a till is a system folder shared by every program on the machine).
void WriteLogLineEx(const std::string& Folder, const std::string& Text);

// A reason of the service object (what keeps a device from working, a refusal, a lost answer):
// one line of the log, and the program's log handler (opos/reason_writer.h).
void report_line(const std::string& line);
// The same reason for the program alone, where the log keeps a shorter line of its own.
void tell_program(const std::string& reason);

}  // namespace korvel::kestova
