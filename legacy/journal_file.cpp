/*
 * Writes a journal under a random temporary name and moves it to its final name once it is
 * complete. The constructor creates the file, write_line appends to it and feeds the same bytes to
 * the digests, and commit ends the writing. Until commit succeeds, the destructor deletes the
 * temporary file, so an exception on the way needs no cleanup by the caller.
 */
#include "legacy/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

namespace korvel::legacy {

namespace {

constexpr mode_t kJournalMode = 0640;
constexpr int kNameTries = 16;

std::runtime_error file_error(const std::string& what, const std::string& path, int error) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

std::string random_suffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[24];
    std::snprintf(text, sizeof text, ".%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

}  // namespace

JournalFile::JournalFile(const std::string& path) : path_(path) {
    if (path.empty() || path.front() != '/') throw std::runtime_error("The journal file name must be an absolute path.");
    // Only a name that already exists is worth another try with a new suffix; other errors end the
    // loop with errno intact for the message.
    for (int attempt = 0; attempt < kNameTries && fd_ < 0; ++attempt) {
        temporary_ = path + random_suffix();
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kJournalMode);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) throw file_error("Cannot create the journal file", path, errno);
    // The mode given to open is reduced by the process umask; this sets it exactly.
    if (::fchmod(fd_, kJournalMode) != 0) {
        // Saved because close and unlink may change errno. The cleanup is done here since a
        // throwing constructor never runs its destructor.
        const int error = errno;
        ::close(fd_);
        ::unlink(temporary_.c_str());
        fd_ = -1;
        throw file_error("Cannot create the journal file", path, error);
    }
}

JournalFile::~JournalFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
}

void JournalFile::write(std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the bytes, so the loop goes on from there. A result of
        // zero sets no errno and is reported as EIO.
        if (n <= 0) throw file_error("Cannot write the journal file", path_, n < 0 ? errno : EIO);
        done += static_cast<size_t>(n);
    }
    digests_.update(bytes.data(), bytes.size());
}

void JournalFile::write_line(std::string_view bytes) {
    write(bytes);
    write("\r\n");
}

void JournalFile::commit() {
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (::fsync(fd_) != 0) throw file_error("Cannot write the journal file", path_, errno);
    const int fd = fd_;
    // Cleared before close, so the destructor cannot close the descriptor a second time when close
    // fails.
    fd_ = -1;
    if (::close(fd) != 0) throw file_error("Cannot write the journal file", path_, errno);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) throw file_error("Cannot write the journal file", path_, errno);
    committed_ = true;
}

}  // namespace korvel::legacy
