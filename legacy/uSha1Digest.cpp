/*
 * Computes SHA-1 over a message that arrives in pieces, keeping the running state in a libcrypto
 * object owned by TSha1Context. A digest is started, fed any number of times and ended once, as
 * raw bytes or as hexadecimal text. Feeding or ending a context that was never started throws.
 */
#include "legacy/uSha1Digest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

#include "platform/rtl/events.h"

namespace korvel::legacy {

namespace {

// Pending events run once per block of this size, not per 64-byte block: libcrypto's own loop
// over the block is what makes the digest fast.
constexpr size_t kEventBlock = size_t{1} << 20;

}  // namespace

void TSha1Context::Free::operator()(evp_md_ctx_st* md) const { EVP_MD_CTX_free(md); }

void SHA1Init(TSha1Context& Context) {
    // The libcrypto object is allocated once; EVP_DigestInit_ex resets it, so one context can
    // serve several digests in turn.
    if (!Context.md) Context.md.reset(EVP_MD_CTX_new());
    if (!Context.md || EVP_DigestInit_ex(Context.md.get(), EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("SHA1Init: libcrypto refused SHA-1");
    Context.count = 0;
}

void SHA1Update(TSha1Context& Context, const void* Buffer, size_t Length) {
    if (!Context.md) throw std::logic_error("SHA1Update: the digest was not started");
    const auto* bytes = static_cast<const uint8_t*>(Buffer);
    while (Length > 0) {
        // Event handlers run in the middle of the message, so they must not touch this Context:
        // their bytes would be mixed in. A length of 2.5 MiB gives three rounds, the last of 0.5
        // MiB.
        rtl::process_messages();
        const size_t n = std::min(Length, kEventBlock);
        if (EVP_DigestUpdate(Context.md.get(), bytes, n) != 1) throw std::runtime_error("SHA1Update: libcrypto failed");
        Context.count += n;
        bytes += n;
        Length -= n;
    }
}

void SHA1Final(TSha1Context& Context, TSha1Digest& Digest) {
    unsigned int n = 0;
    if (!Context.md || EVP_DigestFinal_ex(Context.md.get(), Digest.data(), &n) != 1 || n != Digest.size())
        throw std::runtime_error("SHA1Final: libcrypto failed");
}

std::string SHA1HexDigest(TSha1Context& Context) {
    TSha1Digest digest{};
    SHA1Final(Context, digest);
    return hex_upper(digest.data(), digest.size());
}

std::string hex_upper(const uint8_t* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        // The byte 0x3F becomes "3F".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace korvel::legacy
