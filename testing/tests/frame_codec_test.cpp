/*
 * Checks the frame format in both directions: the bytes that request_frame and answer_frame build,
 * and what RequestReader makes of a stream fed to it byte by byte. The builders are compared with
 * literal bytes, and request_frame then supplies the streams for the reader tests, so a change in
 * it can fail those too. The reader meets good frames among stray bytes, bad frames with a good
 * one behind them, a frame cut short, and single-byte faults.
 */
#include "testing/frame_codec.h"

#include <gtest/gtest.h>

namespace korvel::testing {
namespace {

// Returns only what feed completes; a frame still unfinished after the last byte is left out, as
// abandon is not called.
std::vector<Request> read_all(const std::vector<uint8_t>& bytes) {
    RequestReader reader;
    std::vector<Request> requests;
    for (uint8_t byte : bytes)
        if (auto request = reader.feed(byte)) requests.push_back(std::move(*request));
    return requests;
}

// The length byte is 0x20 plus 4, for itself, seq, cmd and the 0x05. The checksum 0x24 + 0x20 +
// 0x4A + 0x05 = 0x0093 is sent as four bytes, each 0x30 plus one hex digit.
TEST(RequestFrame, StatusCommandExample) {
    EXPECT_EQ(request_frame(0x20, 0x4A, ""),
              (std::vector<uint8_t>{0x01, 0x24, 0x20, 0x4A, 0x05, 0x30, 0x30, 0x39, 0x33, 0x03}));
}

// 0x24 + 219 = 255 just fits the length byte; one more data byte makes 256 and leaves 0x00, though
// the frame is still built whole: 220 data bytes and 10 others.
TEST(RequestFrame, LengthWrapsModulo256) {
    EXPECT_EQ(request_frame(0x20, 0x31, std::string(219, 'x'))[1], 0xFF);
    const auto frame = request_frame(0x20, 0x31, std::string(220, 'x'));
    EXPECT_EQ(frame[1], 0x00);
    EXPECT_EQ(frame.size(), 230u);
}

TEST(AnswerFrame, LayoutAndChecksum) {
    const auto frame = answer_frame(0x7F, 0x30, "1", {0x80, 0x81, 0x82, 0x83, 0x84, 0x85});
    // sum 0x2C + 0x7F + 0x30 + 0x31 + 0x04 + 0x80..0x85 + 0x05 = 0x0424
    EXPECT_EQ(frame, (std::vector<uint8_t>{0x01, 0x2C, 0x7F, 0x30, 0x31, 0x04, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85,
                                           0x05, 0x30, 0x34, 0x32, 0x34, 0x03}));
}

// The end byte 0x03 appears both as a stray byte and inside the second frame's data, so the reader
// may not end a frame at the first 0x03 it sees.
TEST(RequestReader, TakesFramesAndSkipsBytesOutside) {
    std::vector<uint8_t> stream{0x16, 0x00, 0x03, 0xFF};
    for (auto [seq, data] : {std::pair{uint8_t{0x20}, std::string{}}, std::pair{uint8_t{0x7F}, std::string("1,\x80\x03")}}) {
        const auto frame = request_frame(seq, 0x30, data);
        stream.insert(stream.end(), frame.begin(), frame.end());
        stream.push_back(0x16);
    }
    const auto requests = read_all(stream);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].valid);
    EXPECT_EQ(requests[0].raw, request_frame(0x20, 0x30, ""));
    EXPECT_TRUE(requests[1].valid);
    EXPECT_EQ(requests[1].seq, 0x7F);
    EXPECT_EQ(requests[1].cmd, 0x30);
    EXPECT_EQ(requests[1].data, std::string("1,\x80\x03"));
}

struct BadFrame {
    const char* name;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> with_byte(std::vector<uint8_t> frame, size_t at, uint8_t value) {
    frame[at] = value;
    return frame;
}

class RequestReaderBad : public ::testing::TestWithParam<BadFrame> {};

// The good frame follows with no gap, so the raw bytes must match exactly: a reader that stopped
// early or late would leave a remainder or eat into the good frame.
TEST_P(RequestReaderBad, IsTakenWholeAndMarkedInvalid) {
    auto stream = GetParam().bytes;
    const auto good = request_frame(0x21, 0x4A, "");
    stream.insert(stream.end(), good.begin(), good.end());
    const auto requests = read_all(stream);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].valid);
    EXPECT_EQ(requests[0].raw, GetParam().bytes);
    EXPECT_TRUE(requests[1].valid) << "the reader is back in step after the bad frame";
}

// Twelve bytes: the length 0x26 at 1, the data at 4 and 5, 0x05 at 6, the checksum digits of
// 0x0118 at 7 to 10 and the end byte at 11. The indexes in the cases below depend on this layout.
const auto kStatus = request_frame(0x20, 0x4A, "AB");

// The sequence limits lie just outside 0x20 and 0x7F, which the tests above accept. With 300 data
// bytes the length 0x24 + 300 = 336 wraps to 0x50, which by itself looks like a plausible length.
INSTANTIATE_TEST_SUITE_P(
    Frames, RequestReaderBad,
    ::testing::Values(BadFrame{"checksum", with_byte(kStatus, 9, 0x3F)},
                      BadFrame{"end_byte", with_byte(kStatus, 11, 0x04)},
                      BadFrame{"seq_below_range", request_frame(0x1F, 0x4A, "")},
                      BadFrame{"seq_above_range", request_frame(0x80, 0x4A, "")},
                      BadFrame{"wrapped_length", request_frame(0x20, 0x31, std::string(220, 'x'))},
                      BadFrame{"length_beyond_255", request_frame(0x20, 0x31, std::string(300, 'x'))},
                      BadFrame{"length_too_short", with_byte(kStatus, 1, 0x25)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequestReader, AbandonEndsAnUnfinishedFrame) {
    RequestReader reader;
    const auto frame = request_frame(0x20, 0x4A, "");
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(reader.feed(frame[i]));
    EXPECT_TRUE(reader.in_frame());
    const auto request = reader.abandon();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->valid);
    EXPECT_EQ(request->raw, std::vector<uint8_t>(frame.begin(), frame.begin() + 5));
    EXPECT_FALSE(reader.in_frame());
    EXPECT_FALSE(reader.abandon());
}

// One fault of the line on a sale frame, with the driver's repeat of the good frame behind it:
// every bit of every byte turned over, every byte doubled, every byte dropped. The printer takes
// no such frame for a valid one of its own: whatever it reads as valid is the good frame itself,
// so a fault never books a sale that the repeat would book again.
TEST(RequestReader, NoFaultOfOneByteMakesAnotherValidFrame) {
    // A Harvin sale of 1.20 in group Б ("Хляб" in code page 1251), and a Kenya sale.
    for (const auto& good : {request_frame(0x22, 49, "\xD5\xEB\xFF\xE1\t\xC1" "1.20"),
                             request_frame(0x7F, 49, "Bread\tA1.20")}) {
        std::vector<std::vector<uint8_t>> faulty;
        for (size_t at = 0; at < good.size(); ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                auto damaged = good;
                damaged[at] ^= static_cast<uint8_t>(1u << bit);
                faulty.push_back(damaged);
            }
            // Doubling the last byte leaves the good frame whole with a stray 0x03 behind it, one
            // reason why a valid result equal to the good frame is allowed below.
            auto doubled = good;
            doubled.insert(doubled.begin() + static_cast<std::ptrdiff_t>(at), good[at]);
            faulty.push_back(doubled);
            auto dropped = good;
            dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(at));
            faulty.push_back(dropped);
        }
        for (const auto& bytes : faulty) {
            RequestReader reader;
            std::vector<Request> read;
            for (const auto& part : {bytes, good})
                for (uint8_t byte : part)
                    if (auto request = reader.feed(byte)) read.push_back(std::move(*request));
            // A fault can leave the reader inside a frame when the stream ends, so that remainder
            // is judged as well.
            if (auto rest = reader.abandon()) read.push_back(std::move(*rest));
            for (const Request& request : read)
                EXPECT_TRUE(!request.valid || request.raw == good) << ::testing::PrintToString(bytes);
        }
    }
}

}  // namespace
}  // namespace korvel::testing
