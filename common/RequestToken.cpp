/*
 * Computes the token as a keyed digest written in hex, and checks a received token by deriving the
 * expected one again and comparing the two.
 */
#include "common/RequestToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace tolva {

std::string DeriveRequestToken(std::string_view key, std::string_view subject) {
    if (key.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(subject.data()), subject.size(), digest, &length)) {
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so the byte 0xAF becomes "af".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

bool RequestTokenMatches(std::string_view key, std::string_view subject, std::string_view token) {
    const std::string expected = DeriveRequestToken(key, subject);
    // The sizes must agree before the comparison, because CRYPTO_memcmp reads expected.size()
    // bytes from both buffers.
    if (expected.empty() || token.size() != expected.size()) return false;
    return CRYPTO_memcmp(expected.data(), token.data(), expected.size()) == 0;
}

}  // namespace tolva
