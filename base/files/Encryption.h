#pragma once
// A password-based AES string cipher, a checksum envelope over it, and MD5 and SHA-256 hex
// digests. The cipher is AES-128 in CBC mode with PKCS#7 padding; the password's first 16
// UTF-8 bytes (zero-padded) are both key and initialisation vector. That fixed form is what
// the stored data and the chart files were written with, so it must stay. Cipher texts
// travel as standard Base64 with "=" padding and no line breaks.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Encryption {
public:
    using Bytes = std::vector<uint8_t>;
    // Reports whether the operation worked; called exactly once per call.
    using ResultAction = std::function<void(bool)>;

    // Raw block operations with a password. Decrypt gives nothing for a wrong length, a wrong
    // password or broken padding.
    static Bytes Encrypt(std::span<const uint8_t> plainBytes, std::string_view key);
    static std::optional<Bytes> Decrypt(std::span<const uint8_t> encryptedData, std::string_view key);

    static std::string Encrypt(std::string_view plainText, std::string_view key, const ResultAction& result = {});
    static std::string Encrypt(std::span<const uint8_t> plainBytes, std::string_view key, const ResultAction& result);
    // "" and a warning on failure (text that is no Base64, or no valid cipher text).
    static std::string Decrypt(std::string_view encryptedText, std::string_view key, const ResultAction& result = {});

    static std::string EncryptNetworkMessage(std::string_view plainText, std::string_view key);
    static std::string DecryptNetworkMessage(std::string_view encryptedText, std::string_view key);

    // Encrypt(MD5(plainText) + "," + plainText).
    static std::string EncryptWithChecksum(std::string_view plainText, std::string_view key);
    static bool DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                    std::optional<std::string>& result);

    // 32 upper-case hex digits.
    static std::string GetMD5Hash(std::string_view plainText);
    static std::string GetMD5Hash(std::span<const uint8_t> plainBytes);
    // 64 lower-case hex digits.
    static std::string HashSHA256(std::string_view input);

    static std::string Base64Encode(std::span<const uint8_t> bytes);
    // Strict: only the standard alphabet, length a multiple of 4, "=" only at the end.
    static std::optional<Bytes> Base64Decode(std::string_view text);
    // The text with every invalid UTF-8 sequence replaced by U+FFFD.
    static std::string SanitizeUtf8(std::span<const uint8_t> bytes);

private:
    static std::optional<std::string> DecryptText(std::string_view encryptedText, std::string_view key,
                                                  std::string& failure);
};
