#pragma once
// SHA-1 of FIPS 180-1 as a running digest, on libcrypto. The digest of a journal file confirms
// its erase on the printer, so it must be the standard one for every length and every split of
// the message into updates.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct evp_md_ctx_st;

namespace korvel::legacy {

struct TSha1Context {
    struct Free {
        void operator()(evp_md_ctx_st* md) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> md;
    uint64_t count = 0;   // message bytes so far
};

using TSha1Digest = std::array<uint8_t, 20>;

// Starts a digest. Throws std::runtime_error when libcrypto cannot.
void SHA1Init(TSha1Context& Context);
// Adds bytes; pending user-interface events run before every large block.
void SHA1Update(TSha1Context& Context, const void* Buffer, size_t Length);
// Ends the digest; the context must be started again before it is used further.
void SHA1Final(TSha1Context& Context, TSha1Digest& Digest);
// SHA1Final as 40 upper-case hexadecimal characters, first byte first.
std::string SHA1HexDigest(TSha1Context& Context);

// Upper-case hexadecimal text of bytes, most significant nibble first.
std::string hex_upper(const uint8_t* bytes, size_t n);

}  // namespace korvel::legacy
