/*
 * Encrypts and decrypts bytes and text with AES-128 in CBC mode through OpenSSL, and computes MD5
 * and SHA-256 digests as hex. Both directions share RunCipher; the text forms wrap it in Base64,
 * and decrypted text also passes through SanitizeUtf8. Failures travel as an empty optional inside
 * and become an empty string or empty bytes at the outer calls, with a log line or a callback to
 * tell them apart. The checksum pair puts an MD5 digest in front of the text before encrypting and
 * compares it after decrypting.
 */
#include "base/files/Encryption.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "base/core/MyDebug.h"

namespace {

using Bytes = Encryption::Bytes;

// Fits a key of any length to 16 bytes: a shorter one is filled up with zeros, a longer one is
// cut. "abc" gives 61 62 63 and thirteen zero bytes. Changing this would make existing ciphertexts
// undecryptable for such keys.
std::array<uint8_t, 16> KeyBytes(std::string_view key) {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < key.size() && i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(key[i]);
    return bytes;
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

std::optional<Bytes> RunCipher(std::span<const uint8_t> input, std::string_view key, bool encrypt) {
    const auto keyBytes = KeyBytes(key);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes.data(), keyBytes.data(), encrypt ? 1 : 0) !=
        1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes on encryption, so 5 bytes become 16 and 16 become 32. One spare
    // block covers the worst case, and the resize below cuts the buffer to what was written.
    Bytes out(input.size() + 16);
    int written = 0;
    int total = 0;
    // Empty input skips the update. Encrypting it still yields one 16-byte block of padding from
    // the final step, while decrypting it fails there for want of a block.
    if (!input.empty()) {
        if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
            return std::nullopt;
        total = written;
    }
    // Writes after the bytes already produced. On decryption this step checks the padding, so
    // damaged data or a wrong key usually fails here, but not surely: the last bytes can look like
    // valid padding by chance.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) return std::nullopt;
    total += written;
    out.resize(static_cast<size_t>(total));
    return out;
}

// Writes two digits for each byte, high half first, so leading zeros stay: 0x0A becomes "0A".
std::string Hex(const unsigned char* data, unsigned int size, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

// The call sets `size`, which gives 32 characters for MD5 and 64 for SHA-256. A failure returns an
// empty string, which no successful digest can be.
std::string Digest(const EVP_MD* type, std::span<const uint8_t> bytes, bool upper) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, type, nullptr) != 1) {
        MyDebug::LogError("Encryption: the digest could not be computed");
        return "";
    }
    return Hex(digest, size, upper);
}

// The span borrows the text's memory, so the text must outlive it.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Empty bytes mean failure only, since even an empty plaintext encrypts to 16 bytes.
Bytes Encryption::Encrypt(std::span<const uint8_t> plainBytes, std::string_view key) {
    auto out = RunCipher(plainBytes, key, true);
    if (!out) {
        MyDebug::LogError("Encryption: the cipher could not encrypt");
        return {};
    }
    return *out;
}

std::optional<Bytes> Encryption::Decrypt(std::span<const uint8_t> encryptedData, std::string_view key) {
    return RunCipher(encryptedData, key, false);
}

std::string Encryption::Encrypt(std::string_view plainText, std::string_view key, const ResultAction& result) {
    return Encrypt(AsBytes(plainText), key, result);
}

std::string Encryption::Encrypt(std::span<const uint8_t> plainBytes, std::string_view key, const ResultAction& result) {
    auto out = RunCipher(plainBytes, key, true);
    // Reports the outcome before the log line and the return, once per call and in both cases.
    if (result) result(out.has_value());
    if (!out) {
        MyDebug::LogError("Encryption: the cipher could not encrypt");
        return "";
    }
    return Base64Encode(*out);
}

// Undoes Base64, then the cipher, then replaces malformed UTF-8. `failure` is written only when
// the result is empty. Plaintext that was not valid UTF-8 does not come back byte for byte; the
// byte overload of Decrypt is the one that keeps it.
std::optional<std::string> Encryption::DecryptText(std::string_view encryptedText, std::string_view key,
                                                   std::string& failure) {
    auto cipherBytes = Base64Decode(encryptedText);
    if (!cipherBytes) {
        failure = "The input is not a valid Base-64 string.";
        return std::nullopt;
    }
    auto plain = Decrypt(*cipherBytes, key);
    if (!plain) {
        failure = "Padding is invalid and cannot be removed.";
        return std::nullopt;
    }
    return SanitizeUtf8(*plain);
}

// An empty return can mean a failure or an empty plaintext; the callback is what separates them.
std::string Encryption::Decrypt(std::string_view encryptedText, std::string_view key, const ResultAction& result) {
    std::string failure;
    auto text = DecryptText(encryptedText, key, failure);
    if (!text) {
        MyDebug::LogWarning("Decode Exception: " + failure);
        if (result) result(false);
        return "";
    }
    if (result) result(true);
    return *text;
}

std::string Encryption::EncryptNetworkMessage(std::string_view plainText, std::string_view key) {
    return Encrypt(plainText, key);
}

std::string Encryption::DecryptNetworkMessage(std::string_view encryptedText, std::string_view key) {
    std::string failure;
    auto text = DecryptText(encryptedText, key, failure);
    if (!text) {
        MyDebug::LogError("Decode Exception:" + failure);
        return "";
    }
    return *text;
}

// The encrypted text is 32 hex digits, a comma, then the plaintext. DecryptWithChecksum relies on
// this layout.
std::string Encryption::EncryptWithChecksum(std::string_view plainText, std::string_view key) {
    return Encrypt(GetMD5Hash(plainText) + "," + std::string(plainText), key);
}

bool Encryption::DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                     std::optional<std::string>& result) {
    // Cleared first, so a false return leaves no value from an earlier call.
    result.reset();
    const std::string text = Decrypt(encryptedText, key);
    const size_t comma = text.find(',');
    // Hex digits contain no comma, so the first one ends the digest and later ones belong to the
    // body: "<digest>,a,b" gives "a,b". A failed decryption arrives as an empty string and stops
    // here. A comma at index 0 means there is no digest to compare.
    if (comma == std::string::npos || comma == 0) return false;
    const std::string body = text.substr(comma + 1);
    if (text.compare(0, comma, GetMD5Hash(body)) != 0) return false;
    result = body;
    return true;
}

std::string Encryption::GetMD5Hash(std::string_view plainText) {
    return GetMD5Hash(AsBytes(plainText));
}

// Upper-case hex, unlike HashSHA256. The comparison in DecryptWithChecksum is case-sensitive, so
// changing the case would reject texts encrypted before.
std::string Encryption::GetMD5Hash(std::span<const uint8_t> plainBytes) {
    return Digest(EVP_md5(), plainBytes, true);
}

std::string Encryption::HashSHA256(std::string_view input) {
    return Digest(EVP_sha256(), AsBytes(input), false);
}

std::string Encryption::Base64Encode(std::span<const uint8_t> bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left over. "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (two ? uint32_t{bytes[i + 1]} << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += two ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Strict decoding: whitespace, foreign characters and a length that is not a multiple of 4 are
// refused, so an unpadded "TQ" fails. Empty text decodes to empty bytes.
std::optional<Bytes> Encryption::Base64Decode(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            // "=" counts as padding only in the last two places of the last group; elsewhere it
            // falls through to value() and is refused.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after "="
            v[k] = value(c);
            if (v[k] < 0) return std::nullopt;
        }
        const uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out.push_back(static_cast<uint8_t>(n >> 16));
        // Each "=" drops one byte: "TQ==" makes n 0x4D0000, and only 0x4D is kept.
        if (padding < 2) out.push_back(static_cast<uint8_t>((n >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<uint8_t>(n & 0xFF));
    }
    return out;
}

// Copies well-formed UTF-8 sequences unchanged and puts U+FFFD in place of each byte that does not
// start one. The output may be up to three times the input, so the reserve is only a starting
// size.
std::string Encryption::SanitizeUtf8(std::span<const uint8_t> bytes) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t b = bytes[i];
        size_t length = 0;
        uint32_t min = 0;
        if (b < 0x80)
            length = 1;
        else if ((b & 0xE0) == 0xC0)
            length = 2, min = 0x80;
        else if ((b & 0xF0) == 0xE0)
            length = 3, min = 0x800;
        else if ((b & 0xF8) == 0xF0)
            length = 4, min = 0x10000;
        // The length test comes first, so a sequence cut off by the end of the input is refused
        // without reading past it.
        bool valid = length > 0 && i + length <= bytes.size();
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        uint32_t cp = length == 1 ? b : (b & (0xFF >> (length + 1)));
        for (size_t k = 1; valid && k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (bytes[i + k] & 0x3F);
        }
        // Refuses overlong forms, surrogates and values above U+10FFFF. C0 80 decodes to 0, which
        // is below the two-byte minimum of 0x80.
        if (valid && length > 1 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
        if (valid) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
            i += length;
        } else {
            out += kReplacement;
            // Steps one byte, not the whole claimed length, so a valid character inside a broken
            // sequence is kept: E2 82 41 gives two replacements and then "A".
            ++i;
        }
    }
    return out;
}
