// The SHA-1 and CRC-32 digests against the standard vectors, sha1sum and zlib, and the number
// routines of the answers.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <stdexcept>
#include <thread>

#include "legacy/file_digests.h"
#include "legacy/number_text.h"
#include "legacy/uSha1Digest.h"
#include "legacy_fixture.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/events.h"
#include "platform/rtl/stop.h"

namespace korvel::legacy::test {
namespace {

std::string sha1_of(const std::string& message) {
    TSha1Context context;
    SHA1Init(context);
    SHA1Update(context, message.data(), message.size());
    return SHA1HexDigest(context);
}

std::u16string name_of(const fs::path& path) { return rtl::utf8_to_utf16(path.string()); }

// sha1sum's digest of a file, upper case.
std::string sha1sum(const fs::path& path) {
    const std::string command = "sha1sum '" + path.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("popen sha1sum");
    char digest[41] = {};
    const size_t n = ::fread(digest, 1, 40, pipe);
    ::pclose(pipe);
    std::string text(digest, n);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string zlib_crc(const std::string& bytes) {
    char text[10];
    std::snprintf(text, sizeof text, "$%08lX",
                  crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    return text;
}

// n bytes of a fixed pseudo-random sequence that `start` chooses.
std::string noise(size_t n, unsigned start) {
    std::mt19937 next(start);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(next());
    return bytes;
}

TEST(Sha1, StandardVectors) {
    EXPECT_EQ(sha1_of(""), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(sha1_of("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(sha1_of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
}

// The lengths around the end of a block digest alike whole and in any split, and equal sha1sum.
TEST(Sha1, BlockBoundariesInAnySplit) {
    TempDir dir;
    for (size_t length : {55u, 56u, 63u, 64u, 65u}) {
        const std::string message = noise(length, static_cast<unsigned>(length));
        write_file(dir.path() / "m", message);
        const std::string whole = sha1_of(message);
        EXPECT_EQ(whole, sha1sum(dir.path() / "m")) << length;
        for (size_t split = 1; split < length; split += 7) {
            TSha1Context context;
            SHA1Init(context);
            SHA1Update(context, message.data(), split);
            SHA1Update(context, message.data() + split, length - split);
            EXPECT_EQ(SHA1HexDigest(context), whole) << length << " split at " << split;
        }
    }
}

TEST(FileDigests, FilesEqualSha1sumAndZlib) {
    TempDir dir;
    for (size_t length : {0u, 255u, 256u, 257u}) {
        const std::string bytes = noise(length, 7);
        const fs::path file = dir.path() / ("f" + std::to_string(length));
        write_file(file, bytes);
        EXPECT_EQ(GET_SHA1(name_of(file)), sha1sum(file)) << length;
        EXPECT_EQ(FileCrc32(name_of(file)), zlib_crc(bytes)) << length;
    }
    write_file(dir.path() / "digits", "123456789");
    EXPECT_EQ(FileCrc32(name_of(dir.path() / "digits")), "$CBF43926");
    EXPECT_EQ(crc32_digits(FileCrc32(name_of(dir.path() / "digits"))), "CBF43926");
}

TEST(FileDigests, SixtyFourMebibytes) {
    TempDir dir;
    const std::string bytes = noise(64u << 20, 11);
    const fs::path file = dir.path() / "big";
    write_file(file, bytes);
    EXPECT_EQ(GET_SHA1(name_of(file)), sha1sum(file));
    EXPECT_EQ(FileCrc32(name_of(file)), zlib_crc(bytes));
}

TEST(FileDigests, MissingFile) {
    TempDir dir;
    EXPECT_EQ(GET_SHA1(name_of(dir.path() / "none")), "");
    EXPECT_THROW(FileCrc32(name_of(dir.path() / "none")), std::runtime_error);
}

// A FIFO without a writer and an endless device fail at once; a link to a file is followed.
TEST(FileDigests, OnlyRegularFilesAreRead) {
    TempDir dir;
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& path : {fifo, fs::path("/dev/zero")}) {
        try {
            GET_SHA1(name_of(path));
            ADD_FAILURE() << path << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Exception in \"GET_SHA1\" metod : Not a regular file: " + path.string());
        }
        EXPECT_THROW(FileCrc32(name_of(path)), std::runtime_error) << path;
    }
    write_file(dir.path() / "digits", "123456789");
    fs::create_symlink(dir.path() / "digits", dir.path() / "link");
    EXPECT_EQ(FileCrc32(name_of(dir.path() / "link")), "$CBF43926");
    EXPECT_EQ(GET_SHA1(name_of(dir.path() / "link")), sha1sum(dir.path() / "digits"));
}

// A raised stop flag (the object's release) ends the digest of a large file at its next read, as
// a read that failed. The pump runs before every read (and the SHA-1's blocks): its second run
// comes after the first read; then another thread raises the flag, and the pump waits until it has.
TEST(FileDigests, AStopEndsTheDigestOfALargeFile) {
    TempDir dir;
    const fs::path file = dir.path() / "sparse";
    { std::ofstream{file}; }
    ASSERT_EQ(::truncate(file.c_str(), off_t{16} << 30), 0);  // holes: no disk is used
    const std::string cancelled = "I/O error " + std::to_string(ECANCELED) + " (" + std::strerror(ECANCELED) + "): " + file.string();
    const struct {
        const char* name;
        std::function<std::string()> digest;
        std::string failure;
    } cases[] = {{"GET_SHA1", [&] { return GET_SHA1(name_of(file)); }, "Exception in \"GET_SHA1\" metod : " + cancelled},
                 {"FileCrc32", [&] { return FileCrc32(name_of(file)); }, cancelled}};
    for (const auto& c : cases) {
        rtl::StopFlag flag;
        const rtl::ScopedStopFlag installed(flag);
        std::promise<void> first_read_seen, raised;
        int pumps = 0;
        rtl::set_message_pump([&] {
            if (++pumps != 2) return;
            first_read_seen.set_value();
            raised.get_future().wait();
        });
        std::thread stopper([&] {
            first_read_seen.get_future().wait();
            flag.request();
            raised.set_value();
        });
        try {
            c.digest();
            ADD_FAILURE() << c.name << " read the whole file";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.failure) << c.name;
        }
        rtl::set_message_pump({});
        if (pumps < 2) first_read_seen.set_value();  // the digest ended before: let the stopper go
        stopper.join();
    }
}

TEST(FileDigests, StreamDigestsAreThoseOfTheBytes) {
    const std::string bytes = noise(1000, 3);
    StreamDigests digests;
    digests.update(bytes.data(), 400);
    digests.update(bytes.data() + 400, 600);
    EXPECT_EQ("$" + digests.crc32_text(), zlib_crc(bytes));
    EXPECT_EQ(digests.sha1_text(), sha1_of(bytes));
}

TEST(NumberText, DigitsToInt) {
    const uint8_t digits[] = {'0', '0', '4', '2'};
    EXPECT_EQ(DigitsToInt(digits, 4), 42);
    // A garbled answer is refused, not read as 1374.
    const uint8_t garbled[] = {'1', '2', 'A', '4'};
    EXPECT_THROW(DigitsToInt(garbled, 4), std::invalid_argument);
    const uint8_t short_answer[] = {'1', '2', 0, 0};
    EXPECT_THROW(DigitsToInt(short_answer, 4), std::invalid_argument);
}

TEST(NumberText, IntToZeroPaddedStr) {
    EXPECT_EQ(IntToZeroPaddedStr(7, 3), "007");
    EXPECT_EQ(IntToZeroPaddedStr(12345, 3), "12345");
    EXPECT_EQ(IntToZeroPaddedStr(-5, 4), "00-5");
}

}  // namespace
}  // namespace korvel::legacy::test
