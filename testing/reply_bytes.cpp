/*
 * Builds scripted replies and turns each into the bytes that go on the line. The Reply factories
 * only fill in a Reply; reply_bytes() makes bytes of it once the request is known, because an
 * answer frame takes up the request's sequence number and command. Silence, raw bytes and the
 * endless kinds return early, while the rest start from a whole frame or a single NAK byte, which
 * is then altered, cut and put after the busy bytes.
 */
#include "testing/reply_bytes.h"

#include <algorithm>
#include <optional>

#include "testing/frame_codec.h"

namespace korvel::testing {
namespace {

// Wraps from kLastSeq to kFirstSeq, so the wrong number is still one that a frame may carry.
uint8_t other_seq(uint8_t seq) { return seq >= kLastSeq ? kFirstSeq : static_cast<uint8_t>(seq + 1); }

// A negative count gives no bytes, and one beyond the end gives them all without padding.
std::vector<uint8_t> first_bytes(std::vector<uint8_t> bytes, int count) {
    bytes.resize(std::min(bytes.size(), static_cast<size_t>(std::max(count, 0))));
    return bytes;
}

Reply of_kind(Reply::Kind kind) {
    Reply reply;
    reply.kind = kind;
    return reply;
}

}  // namespace

Reply Reply::answer(std::string data, Status status) {
    Reply reply;
    reply.data = std::move(data);
    reply.status = status;
    return reply;
}

Reply Reply::nak() { return of_kind(Kind::Nak); }

Reply Reply::silence() { return of_kind(Kind::Silence); }

Reply Reply::busy_forever() { return of_kind(Kind::BusyForever); }

Reply Reply::carried_out_silently() { return of_kind(Kind::ModelSilent); }

Reply Reply::carried_out_damaged() { return of_kind(Kind::ModelDamaged); }

Reply Reply::model() { return of_kind(Kind::Model); }

Reply Reply::noise() { return of_kind(Kind::Noise); }

Reply Reply::endless_frame() { return of_kind(Kind::EndlessFrame); }

// The bytes of a reply that streams without end: the first ones, and those sent again and again.
std::optional<ReplyBytes> endless_reply_bytes(const Reply& reply, const Request& request) {
    if (reply.kind == Reply::Kind::Noise) {
        const std::vector<uint8_t> noise{0x55, 0xAA, 0x33, 0xCC, 0x7E, 0x81};
        return ReplyBytes{.bytes = noise, .forever = noise};
    }
    if (reply.kind != Reply::Kind::EndlessFrame) return std::nullopt;
    // Each frame's end runs on into the start of the next one.
    std::vector<uint8_t> frame = answer_frame(other_seq(request.seq), request.cmd,
                                              std::string(kMaxAnswerData, 'A'), reply.status);
    // For a frame S a b E this sends S once and then a b E S over and over, which reads as S a b E
    // S a b E S. Each frame carries a sequence number other than the request's.
    frame.erase(frame.begin());
    frame.push_back(kFrameStart);
    return ReplyBytes{.bytes = {kFrameStart}, .forever = frame};
}

ReplyBytes reply_bytes(const Reply& reply, const Request& request) {
    using Kind = Reply::Kind;
    if (reply.kind == Kind::Silence) return {};
    if (auto endless = endless_reply_bytes(reply, request)) return *endless;
    if (reply.kind == Kind::BusyForever) return {.busy_forever = true};
    // Raw bytes go out just as given, with no busy bytes before them and no cut.
    if (reply.kind == Kind::Raw) return {{reply.raw.begin(), reply.raw.end()}};

    // The wrong value goes into answer_frame() instead of being patched in afterwards, so the
    // checksum fits it and only this field is wrong.
    const uint8_t seq = reply.kind == Kind::WrongSeq ? other_seq(request.seq) : request.seq;
    const uint8_t cmd = reply.kind == Kind::WrongCmd ? static_cast<uint8_t>(request.cmd + 1) : request.cmd;
    std::vector<uint8_t> body = reply.kind == Kind::Nak ? std::vector<uint8_t>{kNak}
                                                        : answer_frame(seq, cmd, reply.data, reply.status);
    // Flipping the lowest bit changes any digit, as 0x34 to 0x35, while the frame keeps its length
    // and its last byte.
    if (reply.kind == Kind::BadChecksum) body[body.size() - 2] ^= 0x01;   // last checksum digit, still 0x30..0x3F
    if (reply.kind == Kind::Partial || reply.kind == Kind::CloseConnection)
        body = first_bytes(std::move(body), reply.partial_bytes);

    ReplyBytes out;
    // Busy bytes are added after the cut and do not count towards partial_bytes: 3 busy bytes and
    // a frame cut to 5 send 8.
    out.bytes.assign(static_cast<size_t>(std::max(reply.busy_bytes, 0)), kBusy);
    out.bytes.insert(out.bytes.end(), body.begin(), body.end());
    out.close_after = reply.kind == Kind::CloseConnection;
    return out;
}

}  // namespace korvel::testing
