/*
 * Pins the exact output of the Encryption helpers and of the save data coding in FileUtilities,
 * which gives the same text as Encryption::Encrypt. Fixed reference strings hold the formats in
 * place, round trips check that encoding and decoding agree, and failed decodes must be reported
 * and not pass as data. LogCapture objects collect the lines written while they are in scope. The
 * last case changes static settings and resets the engine to put them back.
 */
#include <gtest/gtest.h>

#include "base/files/Encryption.h"
#include "base/files/FileUtilities.h"
#include "base/settings/BuildSettingsAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// A round trip alone would also pass if both directions changed together, so fixed texts pin the
// format. The five bytes of "hello" are padded to one block of 16, which Base64 writes as 24
// characters.
TEST(EncryptionTest, KnownCipherTexts) {
    // Reference values from an independent AES-128-CBC implementation, key = IV = "tlvdev"
    // followed by ten zero bytes.
    EXPECT_EQ(Encryption::Encrypt(std::string_view("hello"), "tlvdev"), "elT1XRlKoLaekX5GZAcF4g==");
    EXPECT_EQ(Encryption::Encrypt(std::string_view(""), "tlvdev"), "E/ZzYPeiQMMqAjMdkM7PnQ==");
    EXPECT_EQ(Encryption::Decrypt("elT1XRlKoLaekX5GZAcF4g==", "tlvdev"), "hello");
}

TEST(EncryptionTest, RoundTrips) {
    // The third text fills a block exactly, so padding adds a whole further block: 16 bytes become
    // 32, written as 44 characters. The fourth has multi-byte UTF-8, and the last spans many
    // blocks.
    const std::string texts[] = {"", "a", "exactly sixteen!", "{\"1\":42,\"name\":\"Ωmega ♪\"}",
                                 std::string(1000, 'x')};
    const std::string keys[] = {"", "k", "tlvdev", "0123456789abcdef", "a much longer password than sixteen"};
    for (const auto& key : keys) {
        for (const auto& text : texts) {
            int calls = 0;
            bool ok = false;
            const std::string cipher = Encryption::Encrypt(std::string_view(text), key);
            EXPECT_EQ(cipher.size() % 4, 0u);
            EXPECT_EQ(Encryption::Decrypt(cipher, key, [&](bool r) { ++calls, ok = r; }), text) << key;
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(ok);
            EXPECT_EQ(Encryption::DecryptNetworkMessage(Encryption::EncryptNetworkMessage(text, key), key), text);
        }
    }
}

TEST(EncryptionTest, KeysAreCutAtSixteenBytes) {
    const std::string cipher = Encryption::Encrypt(std::string_view("payload"), "0123456789abcdefEXTRA");
    EXPECT_EQ(cipher, Encryption::Encrypt(std::string_view("payload"), "0123456789abcdef"));
}

TEST(EncryptionTest, FailedDecryptsReportFailureOnce) {
    const std::string good = Encryption::Encrypt(std::string_view("secret"), "tlvdev");
    const std::string inputs[] = {
        "not base64!",
        "abc",                                                     // length not a multiple of 4
        "QUJD",                                                    // 3 bytes: not a whole block
        Encryption::Base64Encode(std::vector<uint8_t>(16, 0x41)),  // a block with broken padding
        "",
    };
    for (const auto& input : inputs) {
        LogCapture log;
        int calls = 0;
        // Starts as true, so the false expected below can only come from the callback.
        bool ok = true;
        EXPECT_EQ(Encryption::Decrypt(input, "tlvdev", [&](bool r) { ++calls, ok = r; }), "") << input;
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(ok) << input;
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text.rfind("Decode Exception: ", 0), 0u);
    }
    LogCapture log;
    // A failed network message is logged at Error level, not Warning; the last two checks together
    // demand the prefix without a space after the colon, unlike Decrypt's.
    EXPECT_EQ(Encryption::DecryptNetworkMessage("!!!!", "k"), "");
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text.rfind("Decode Exception:", 0), 0u);
    EXPECT_NE(log.Lines()[0].text.rfind("Decode Exception: ", 0), 0u);
}

TEST(EncryptionTest, ChecksumEnvelope) {
    std::optional<std::string> result;
    const std::string envelope = Encryption::EncryptWithChecksum("a,b,c", "key");
    EXPECT_TRUE(Encryption::DecryptWithChecksum(envelope, "key", result));
    EXPECT_EQ(result, "a,b,c");

    LogCapture log;
    // Built by hand in the envelope's own layout of hash, comma, text, with the hash of "a,b,c"
    // before the text "a,b,d". It decrypts well, so only the comparison of hashes can turn it
    // down.
    const std::string tampered =
        Encryption::Encrypt(std::string_view(Encryption::GetMD5Hash("a,b,c") + ",a,b,d"), "key");
    EXPECT_FALSE(Encryption::DecryptWithChecksum(tampered, "key", result));
    // The earlier success left "a,b,c" in result, so this shows that a failure clears it.
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(
        Encryption::DecryptWithChecksum(Encryption::Encrypt(std::string_view("nocomma"), "key"), "key", result));
    EXPECT_FALSE(Encryption::DecryptWithChecksum(Encryption::Encrypt(std::string_view(",lead"), "key"), "key", result));
    EXPECT_FALSE(Encryption::DecryptWithChecksum(envelope, "other key", result));
}

TEST(EncryptionTest, Digests) {
    // MD5 comes as upper-case hex and SHA-256 as lower-case; a plain string comparison with a
    // digest depends on that.
    EXPECT_EQ(Encryption::GetMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Encryption::GetMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    const uint8_t bytes[] = {'a', 'b', 'c'};
    EXPECT_EQ(Encryption::GetMD5Hash(std::span<const uint8_t>(bytes)), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Encryption::HashSHA256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(EncryptionTest, Base64AndUtf8) {
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        const std::string_view plain = c.plain;
        EXPECT_EQ(Encryption::Base64Encode(std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size())),
                  c.encoded);
        auto decoded = Encryption::Base64Decode(c.encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
    }
    // In turn: a length of three, too much padding, data after padding, a space, and a newline
    // that brings the length to four.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm 9", "Zm9\n"})
        EXPECT_FALSE(Encryption::Base64Decode(bad)) << bad;
    const uint8_t broken[] = {'a', 0xFF, 'b', 0xC3};
    // 0xFF cannot occur in UTF-8 and the final 0xC3 lacks its second byte, so each turns into
    // U+FFFD. The literal is split because a hex escape would take the following b as another
    // digit.
    EXPECT_EQ(Encryption::SanitizeUtf8(broken),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    const uint8_t fine[] = {0xC3, 0xA9};
    EXPECT_EQ(Encryption::SanitizeUtf8(fine), "\xC3\xA9");
}

TEST(EncryptionTest, SaveDataCodingUsesTheSettingPassword) {
    BuildSettingsAsset asset;
    asset.saveDataPassword = "abc123";
    BuildSettingsAsset::Set(asset);
    EXPECT_EQ(FileUtilities::ENCYPT_GAME_KEY(), "abc123");
    const std::string encoded = FileUtilities::EncodeData("{\"x\":1}");
    EXPECT_EQ(encoded, Encryption::Encrypt(std::string_view("{\"x\":1}"), "abc123"));
    std::string decoded;
    EXPECT_TRUE(FileUtilities::DecodeData(encoded, decoded));
    EXPECT_EQ(decoded, "{\"x\":1}");

    // A failed decode is no success: the caller learns it and keeps the input.
    LogCapture log;
    EXPECT_FALSE(FileUtilities::DecodeData("plain legacy text", decoded));
    EXPECT_EQ(decoded, "plain legacy text");

    // A static switch: with it off both directions hand the text through, and decoding counts as a
    // success. It stays off until the reset below.
    FileUtilities::IS_ENCYPT_GAME = false;
    EXPECT_EQ(FileUtilities::EncodeData("raw"), "raw");
    EXPECT_TRUE(FileUtilities::DecodeData("raw", decoded));
    EXPECT_EQ(decoded, "raw");
    // The next run codes with the shipped settings again.
    engine::Engine::Get().Reset();
    EXPECT_TRUE(FileUtilities::IS_ENCYPT_GAME);
    EXPECT_EQ(FileUtilities::ENCYPT_GAME_KEY().size(), 6u);  // the development password
}

}  // namespace
