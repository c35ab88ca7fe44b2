#pragma once
// IPrinterStatus: the private interface (in no type library) through which the OPOS service
// object calls the Harvin servers' classes. It is their published interface twinned: every
// method at its position and DISPID with the same parameters, and before its result one status
// output, the six status bytes of the answer it read in one 64-bit integer (bit b of byte n set
// where GET_BIT_STATE(n, b) answers true) with the link's flags of that command above them, so
// one call of a command gives its outputs, the status of its answer and whether that answer was
// lost or heard. A property entry is twinned as it is. Sorvik's Harvin class adds SILENT_AFTER,
// which ends its own calls' waits for a printer that sends nothing at all.
// Both servers serve it from this definition and the adapters call it from it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"

namespace korvel::printer_status {

inline constexpr int kStatusBytes = 6;
inline constexpr int kBitsPerByte = 8;
using StatusBytes = std::array<uint8_t, kStatusBytes>;

// The status output of a method's twin: byte n in bits 8n..8n+7 of one 64-bit integer, and the
// answer flags in byte 6 (the top byte stays clear), carried as the automation layer's 64-bit
// type (the raw integer of a CY, "x" on the bus), since each argument of a call costs its own
// marshalling on both sides.
inline constexpr std::string_view kStatusOutput = "STATUS";
inline constexpr com::VARTYPE kStatusType = com::VT_CY;

// Set when the command's request went out and no good answer came back on any attempt, so that
// the printer may have carried it out or not (its status bytes are then those of the last good
// answer); clear without a driver.
inline constexpr int64_t kAnswerLostBit = int64_t{1} << (kBitsPerByte * kStatusBytes);
// Set when some attempt of the command brought bytes of an answer (a frame, good or broken, or a
// NAK), so that the printer is there whatever became of its answer; clear after silence or busy
// bytes only, and without a driver.
inline constexpr int64_t kAnswerHeardBit = kAnswerLostBit << 1;

// What a twin's status output tells of the command it ran.
struct AnswerStatus {
    StatusBytes bytes{};
    bool lost = false;
    bool heard = false;
    friend bool operator==(const AnswerStatus&, const AnswerStatus&) = default;
};

constexpr com::CY status_word(const StatusBytes& bytes) {
    int64_t word = 0;
    for (int n = 0; n < kStatusBytes; ++n) word |= int64_t{bytes[static_cast<size_t>(n)]} << (kBitsPerByte * n);
    return com::CY{word};
}

constexpr com::CY status_word(const AnswerStatus& status) {
    return com::CY{status_word(status.bytes).int64 | (status.lost ? kAnswerLostBit : 0) |
                   (status.heard ? kAnswerHeardBit : 0)};
}

constexpr StatusBytes status_bytes(com::CY word) {
    StatusBytes bytes{};
    for (int n = 0; n < kStatusBytes; ++n)
        bytes[static_cast<size_t>(n)] = static_cast<uint8_t>(word.int64 >> (kBitsPerByte * n));
    return bytes;
}

constexpr AnswerStatus answer_status(com::CY word) {
    return {status_bytes(word), (word.int64 & kAnswerLostBit) != 0, (word.int64 & kAnswerHeardBit) != 0};
}

// SILENT_AFTER(Milliseconds): from then on, a call of the twins waits at most this long for a
// byte of the printer (0: the published waits again); busy bytes keep a wait going as before.
inline constexpr std::string_view kSilentAfter = "SILENT_AFTER";
inline constexpr com::DISPID kSilentAfterDispid = 1;

// The 48 bits as six bytes: bit b of byte n where bit_set(n, b).
template <class BitSet>
StatusBytes pack_status_bits(BitSet&& bit_set) {
    StatusBytes bytes{};
    for (int byte = 0; byte < kStatusBytes; ++byte)
        for (int bit = 0; bit < kBitsPerByte; ++bit)
            if (bit_set(byte, bit)) bytes[static_cast<size_t>(byte)] |= static_cast<uint8_t>(1u << bit);
    return bytes;
}

// The private interface over a published interface (its name, its members in position order or
// the part of them a client calls). Throws std::logic_error for an interface that has none.
std::unique_ptr<const com::InterfaceInfo> status_interface(std::string_view published_name,
                                                          std::span<const com::MemberInfo> published);

// Runs a twin of `published` on the twin's arguments (`values`, one per parameter of `twin`):
// `run` gets the published member's arguments; then, for a method, `status` gives the
// AnswerStatus that goes into the twin's status output. What `run` throws fails the twin.
template <class Run, class Status>
void run_twin(const com::MemberInfo& twin, const com::MemberInfo& published, std::span<com::VARIANT> values, Run&& run,
              Status&& status);

namespace detail {
bool has_status_output(const com::MemberInfo& twin, const com::MemberInfo& published);
// A twin's arguments are its published member's with the status output before the result: the
// result trades places with it while the published member runs on them, and back after.
std::span<com::VARIANT> published_arguments(const com::MemberInfo& published, std::span<com::VARIANT> values);
void return_published(const com::MemberInfo& published, std::span<com::VARIANT> values, const AnswerStatus& status);
}  // namespace detail

template <class Run, class Status>
void run_twin(const com::MemberInfo& twin, const com::MemberInfo& published, std::span<com::VARIANT> values, Run&& run,
              Status&& status) {
    if (!detail::has_status_output(twin, published)) return run(values);
    run(detail::published_arguments(published, values));
    detail::return_published(published, values, status());
}

}  // namespace korvel::printer_status
