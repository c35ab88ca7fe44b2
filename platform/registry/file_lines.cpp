/*
 * Hands out the lines of an open descriptor from a buffer that next() uses up and fill() tops up.
 * next() serves complete lines until an unfinished one is left, moves that to the front and has
 * another block read behind it. The deadline and the stop flag are checked in fill(), so lines
 * already buffered still come out after either.
 */
#include "platform/registry/file_lines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/registry/read_deadline.h"
#include "platform/rtl/clock.h"

namespace korvel::reg {

namespace {
constexpr size_t kBlock = 65536;
}  // namespace

// path is kept by reference and fd is not closed here, so both must stay good while this object is
// used.
FileLines::FileLines(int fd, const std::string& path, std::optional<uint64_t> deadline, const rtl::StopFlag* stop)
    : fd_(fd), path_(path), deadline_(deadline), stop_(stop), started_ms_(rtl::clock().now_ms()) {}

// The view points into buffer_ and holds until the following call, which may erase or reallocate
// it.
bool FileLines::next(std::string_view& line) {
    for (;;) {
        const size_t end = buffer_.find('\n', start_);
        if (end != std::string::npos) {
            line = std::string_view(buffer_).substr(start_, end - start_);
            start_ = end + 1;
            return true;
        }
        if (at_end_) {
            if (start_ >= buffer_.size()) return false;
            line = std::string_view(buffer_).substr(start_);
            start_ = buffer_.size();
            return true;
        }
        // position() is unchanged by this: with dropped_ 0 and start_ 65530 the sum is 65530
        // before and after.
        buffer_.erase(0, start_);
        dropped_ += start_;
        start_ = 0;
        fill();
    }
}

void FileLines::fill() {
    const size_t kept = buffer_.size();
    buffer_.resize(kept + kBlock);
    ssize_t n;
    do n = ::read(fd_, buffer_.data() + kept, kBlock);
    while (n < 0 && errno == EINTR);
    const int err = errno;
    buffer_.resize(kept + static_cast<size_t>(n > 0 ? n : 0));
    if (n < 0) throw StoreError("cannot read registry file " + path_ + ": " + std::strerror(err));
    if (n == 0) at_end_ = true;
    // Tested before the deadline, so a read that has found the end is not cut.
    if (at_end_) return;
    const uint64_t now = rtl::clock().now_ms();
    const bool late = deadline_ && now >= *deadline_;
    if (!late && !(stop_ && stop_->requested())) return;
    struct stat st {};
    const std::string size = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? " of " + std::to_string(st.st_size) : "";
    throw StoreReadCut("registry file " + path_ + (late ? " not read within the time-out: " : " not read, the call was stopped: ") +
                       std::to_string(dropped_ + buffer_.size()) + size + " bytes in " + std::to_string(now - started_ms_) +
                       " ms");
}

}  // namespace korvel::reg
