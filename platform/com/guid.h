/*
 * Defines the GUID value type, its parser and its hash. One constexpr parser serves both source
 * literals, where bad text stops the build, and run-time text, where it yields nullopt. The parser
 * collects 16 bytes in text order and then assembles the fields from them.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvel::com {

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    std::array<uint8_t, 8> Data4{};

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;

namespace detail {
constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; the braces are optional.
constexpr std::optional<GUID> parse_guid(std::string_view s) {
    // Braces count only as a pair: 38 characters with both are cut to the inner 36, and text with
    // a single brace fails the length check below.
    if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
    if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return std::nullopt;
    uint8_t bytes[16]{};
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        // Each group between hyphens has an even number of digits, so a pair never straddles a
        // hyphen and i + 1 stays within the 36 characters.
        int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[n++] = static_cast<uint8_t>(hi * 16 + lo);
        ++i;
    }
    GUID g;
    // The first digits are the most significant whatever the host's byte order: "C1D753EB" gives
    // bytes C1, D7, 53, EB and Data1 0xC1D753EB.
    g.Data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    g.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
    return g;
}
}  // namespace detail

// A GUID from its text in source code; a malformed literal does not compile.
consteval GUID make_guid(std::string_view text) {
    auto g = detail::parse_guid(text);
    // Reaching a throw during constant evaluation is a compile error, so this never throws at run
    // time.
    if (!g) throw std::invalid_argument("malformed GUID literal");
    return *g;
}

std::optional<GUID> guid_from_string(std::string_view text);
std::string guid_to_string(const GUID& g);         // braced, upper case: "{C1D753EB-3C0D-4E5B-A629-BA9352F37934}"
std::string guid_to_hex(const GUID& g);            // the 32 digits alone, for D-Bus object paths

}  // namespace korvel::com

template <>
struct std::hash<korvel::com::GUID> {
    size_t operator()(const korvel::com::GUID& g) const noexcept {
        // Packs the first three fields into 64 bits without overlap: Data1 in the top 32, Data2 in
        // the next 16, Data3 in the lowest 16.
        uint64_t a = (uint64_t(g.Data1) << 32) | (uint64_t(g.Data2) << 16) | g.Data3;
        uint64_t b = 0;
        for (auto byte : g.Data4) b = (b << 8) | byte;
        // Without the multiplication, a GUID whose two halves are equal would always give a ^ b =
        // 0, and swapping the halves would not change the result.
        return std::hash<uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
    }
};
