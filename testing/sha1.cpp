/*
 * Computes SHA-1 in one call: sha1_hex pads a copy of the input to whole 64-byte blocks and runs
 * them in order through compress, which folds each one into the five running words.
 */
#include "testing/sha1.h"

#include <array>
#include <cstdint>

namespace korvel::testing {
namespace {

// n must be 1 to 31: at 0 the right shift would be by 32, which is undefined for a 32-bit value.
uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void compress(std::array<uint32_t, 5>& h, const uint8_t* block) {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 | uint32_t{block[4 * i + 2]} << 8 |
               block[4 * i + 3];
    for (int i = 16; i < 80; ++i) w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) f = (b & c) | (~b & d), k = 0x5A827999;
        else if (i < 40) f = b ^ c ^ d, k = 0x6ED9EBA1;
        else if (i < 60) f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDC;
        else f = b ^ c ^ d, k = 0xCA62C1D6;
        const uint32_t t = rotl(a, 5) + f + e + k + w[i];
        e = d, d = c, c = rotl(b, 30), b = a, a = t;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e;
}

}  // namespace

std::string sha1_hex(std::string_view bytes) {
    std::array<uint32_t, 5> h{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::string padded(bytes);
    // The 0x80 byte is added at any length, so 55 bytes still fit one block, while 56 become 57,
    // are filled to 120 and end at 128.
    padded.push_back('\x80');
    while (padded.size() % 64 != 56) padded.push_back('\0');
    // Counts the message alone, without its padding.
    const uint64_t bits = uint64_t{bytes.size()} * 8;
    for (int i = 7; i >= 0; --i) padded.push_back(static_cast<char>(bits >> (8 * i)));
    for (size_t at = 0; at < padded.size(); at += 64) compress(h, reinterpret_cast<const uint8_t*>(padded.data() + at));
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (uint32_t word : h)
        for (int shift = 28; shift >= 0; shift -= 4) text.push_back(kHex[(word >> shift) & 0xF]);
    return text;
}

}  // namespace korvel::testing
