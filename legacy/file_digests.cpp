#include "legacy/file_digests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/events.h"
#include "platform/rtl/stop.h"

namespace korvel::legacy {

namespace {

constexpr size_t kReadBlock = size_t{1} << 20;

std::runtime_error io_error(const std::string& path, int error) {
    return std::runtime_error("I/O error " + std::to_string(error) + " (" + std::strerror(error) + "): " + path);
}

// A file of at least this size has its CRC-32 computed in two halves at once.
constexpr off_t kSplitCrcFrom = off_t{16} << 20;

// A regular file opened for reading. Anything else (a FIFO, a device) is refused: it may never
// end. The open does not wait for a FIFO's writer.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ < 0) throw io_error(path, errno);
        const auto fail = [this](const std::runtime_error& e) {
            ::close(fd_);
            throw e;
        };
        struct stat st {};
        if (::fstat(fd_, &st) != 0) fail(io_error(path, errno));
        if (!S_ISREG(st.st_mode)) fail(std::runtime_error("Not a regular file: " + path));
        // Opened without waiting; read with it.
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) fail(io_error(path, errno));
        size_ = st.st_size;
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    ~ReadOnlyFile() { ::close(fd_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    off_t size() const { return size_; }

    // Hands every block of the file to `take`, events running before each read.
    void for_each_block(const std::function<void(const uint8_t*, size_t)>& take) {
        std::vector<uint8_t> block(kReadBlock);
        for (;;) {
            rtl::process_messages();
            stop_point();
            const ssize_t n = ::read(fd_, block.data(), block.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw io_error(path_, errno);
            if (n == 0) return;
            take(block.data(), static_cast<size_t>(n));
        }
    }

    // The CRC-32 of the bytes from `from` up to `to` (fewer when the file ends first); with
    // `events`, pending events run before each read.
    uLong crc_of_range(off_t from, off_t to, bool events) const {
        std::vector<uint8_t> block(kReadBlock);
        uLong crc = crc32(0L, Z_NULL, 0);
        while (from < to) {
            if (events) rtl::process_messages();
            stop_point();
            const ssize_t n = ::pread(fd_, block.data(), std::min<off_t>(to - from, kReadBlock), from);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw io_error(path_, errno);
            if (n == 0) break;
            crc = crc32(crc, block.data(), static_cast<uInt>(n));
            from += n;
        }
        return crc;
    }

private:
    // A raised stop flag (the object's release) ends the digest as a read that failed.
    void stop_point() const {
        if (rtl::stop_requested()) throw io_error(path_, ECANCELED);
    }

    std::string path_;
    int fd_;
    off_t size_ = 0;
};

std::string crc_text(uint32_t crc) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", crc);
    return text;
}

bool is_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

std::string GET_SHA1(const std::u16string& FileName) {
    const std::string path = rtl::utf16_to_utf8(FileName);
    if (!is_file(path)) return {};
    try {
        ReadOnlyFile file(path);
        TSha1Context context;
        SHA1Init(context);
        file.for_each_block([&](const uint8_t* bytes, size_t n) { SHA1Update(context, bytes, n); });
        return SHA1HexDigest(context);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Exception in \"GET_SHA1\" metod : ") + e.what());
    }
}

std::string FileCrc32(const std::u16string& FileName) {
    const std::string path = rtl::utf16_to_utf8(FileName);
    ReadOnlyFile file(path);
    const off_t size = file.size();
    uLong crc = crc32(0L, Z_NULL, 0);
    if (size < kSplitCrcFrom) {
        file.for_each_block([&](const uint8_t* bytes, size_t n) { crc = crc32(crc, bytes, static_cast<uInt>(n)); });
        return "$" + crc_text(static_cast<uint32_t>(crc));
    }
    // A large file: the second half on a helper thread while this one takes the first half and
    // runs the events; zlib joins the two CRCs.
    const off_t half = size / 2;
    uLong second = 0;
    std::exception_ptr second_failed;
    std::thread helper([&, stop = rtl::thread_stop_flag()] {
        rtl::set_thread_stop_flag(stop);  // the call's release ends this half too
        try {
            second = file.crc_of_range(half, size, false);
        } catch (...) {
            second_failed = std::current_exception();
        }
    });
    std::exception_ptr first_failed;
    try {
        crc = file.crc_of_range(0, half, true);
    } catch (...) {
        first_failed = std::current_exception();
    }
    helper.join();
    if (first_failed) std::rethrow_exception(first_failed);
    if (second_failed) std::rethrow_exception(second_failed);
    return "$" + crc_text(static_cast<uint32_t>(crc32_combine(crc, second, static_cast<z_off_t>(size - half))));
}

std::string crc32_digits(const std::string& file_crc32) {
    return !file_crc32.empty() && file_crc32.front() == '$' ? file_crc32.substr(1) : file_crc32;
}

StreamDigests::StreamDigests() : crc_(static_cast<uint32_t>(crc32(0L, Z_NULL, 0))) { SHA1Init(sha_); }

void StreamDigests::update(const void* bytes, size_t n) {
    crc_ = static_cast<uint32_t>(crc32(crc_, static_cast<const Bytef*>(bytes), static_cast<uInt>(n)));
    SHA1Update(sha_, bytes, n);
}

std::string StreamDigests::crc32_text() const { return crc_text(crc_); }

std::string StreamDigests::sha1_text() { return SHA1HexDigest(sha_); }

}  // namespace korvel::legacy
