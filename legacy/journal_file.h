#pragma once
// A journal file while it is downloaded: the lines go to a temporary file beside the target,
// created without following links, mode 0640; only a download that completes renames it over
// the target, so a failed one leaves no file behind. The digests are those of the bytes written.
#include <string>
#include <string_view>

#include "legacy/file_digests.h"

namespace korvel::legacy {

class JournalFile {
public:
    // Raises std::runtime_error when `path` is not absolute or the file cannot be made.
    explicit JournalFile(const std::string& path);
    ~JournalFile();   // removes the temporary file unless committed
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // The line's bytes as received, then CR LF. Raises std::runtime_error when the write fails.
    void write_line(std::string_view bytes);
    // Makes the file the target (raises std::runtime_error when it cannot).
    void commit();
    StreamDigests& digests() { return digests_; }

private:
    void write(std::string_view bytes);

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
    StreamDigests digests_;
};

}  // namespace korvel::legacy
