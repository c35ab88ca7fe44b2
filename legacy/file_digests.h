#pragma once
// Digests of files as text: the SHA-1 (40 upper-case hexadecimal characters) and the CRC-32 of
// zlib ("$" and 8 upper-case hexadecimal characters). Files are read in large blocks; pending
// user-interface events run before every block. The CRC-32 of a large file is computed in two
// halves at once, the second on a helper thread that touches nothing but the file. A raised stop
// flag of the calling thread (rtl/stop.h) ends either digest before its next read, as a failed
// read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "legacy/uSha1Digest.h"

namespace korvel::legacy {

// The SHA-1 of the file's bytes; empty text when there is no such file. Any other failure
// raises std::runtime_error "Exception in "GET_SHA1" metod : " and the cause.
std::string GET_SHA1(const std::u16string& FileName);
// "$" and the CRC-32 of the file's bytes. A file that is missing or cannot be read raises
// std::runtime_error with the system's text.
std::string FileCrc32(const std::u16string& FileName);
// FileCrc32 without its "$".
std::string crc32_digits(const std::string& file_crc32);

// Both digests of bytes as they pass, for a file while it is written.
class StreamDigests {
public:
    StreamDigests();
    void update(const void* bytes, size_t n);
    std::string crc32_text() const;   // 8 digits, no "$"
    std::string sha1_text();          // ends the SHA-1: call once

private:
    uint32_t crc_;
    TSha1Context sha_;
};

}  // namespace korvel::legacy
