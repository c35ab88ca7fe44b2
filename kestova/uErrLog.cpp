#include "kestova/uErrLog.h"

#include <cstdio>

#include "link/uErrLog.h"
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

void report_line(const std::string& line) {
    WriteLogLineEx(LogFolder, "TKENOmbrelSO: " + line);
    std::fprintf(stderr, "libkestova: %s\n", line.c_str());
}

}  // namespace korvel::kestova
