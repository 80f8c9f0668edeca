// The chart cipher against OpenSSL's EVP AES-256-CBC: the same bytes both ways, and the same
// verdict on damaged padding.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "content/DataHelper.h"
#include "engine/core/Log.h"

namespace {

const std::vector<uint8_t> KEY = [] {
    std::vector<uint8_t> k(32);
    for (size_t i = 0; i < k.size(); ++i) k[i] = static_cast<uint8_t>(i * 7 + 3);
    return k;
}();
const std::vector<uint8_t> IV = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 12, 13, 14, 15, 16};

std::optional<std::vector<uint8_t>> Evp(const std::vector<uint8_t>& in, bool encrypt) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<uint8_t> out(in.size() + 32);
    int n = 0, m = 0;
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, KEY.data(), IV.data(), encrypt ? 1 : 0) == 1 &&
              EVP_CipherUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size())) == 1 &&
              EVP_CipherFinal_ex(ctx, out.data() + n, &m) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    out.resize(static_cast<size_t>(n + m));
    return out;
}

TEST(ChartCipher, SameBytesAsEvpForEveryLengthAroundABlock) {
    std::mt19937 random(42);
    // Large runs go through EVP itself: the lengths on either side of where that starts too.
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u, 4096u, 262127u, 262128u, 262144u, 300001u}) {
        std::vector<uint8_t> plain(length);
        for (auto& b : plain) b = static_cast<uint8_t>(random());
        const auto ours = DataHelper::EncryptBytesToBytes_Aes(plain, KEY, IV);
        const auto reference = Evp(plain, true);
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(ours, *reference) << length;
        const auto back = DataHelper::DecryptStringFromBytes_Aes(*reference, KEY, IV);
        ASSERT_TRUE(back.has_value()) << length;
        EXPECT_EQ(*back, plain) << length;
    }
}

TEST(ChartCipher, DamagedPaddingRefusedExactlyWhenEvpRefusesIt) {
    // The plain text ends in a whole block of padding (16 bytes of 16). Changing a byte of the
    // block before it changes the same byte of the last plain block, so the last block can be
    // made to end in any padding: counts of 0, of 1 to 16, of more than a block, with all
    // their bytes holding the count or one of them not.
    std::mt19937 random(7);
    const std::vector<uint8_t> plain(48, 0x41);
    const auto good = *Evp(plain, true);
    int refused = 0, accepted = 0;
    engine::LogCapture log;
    for (int trial = 0; trial < 400; ++trial) {
        const uint8_t count = static_cast<uint8_t>(random() % 21);
        std::vector<uint8_t> last(16, 0x10);
        for (size_t j = 0; j < 16; ++j) last[15 - j] = j < count ? count : static_cast<uint8_t>(random());
        if (trial % 3 == 0) last[15 - random() % 16] ^= static_cast<uint8_t>(1 + random() % 255);
        std::vector<uint8_t> damaged = good;
        for (size_t j = 0; j < 16; ++j) damaged[damaged.size() - 32 + j] ^= static_cast<uint8_t>(0x10 ^ last[j]);
        const auto ours = DataHelper::DecryptStringFromBytes_Aes(damaged, KEY, IV);
        const auto reference = Evp(damaged, false);
        ASSERT_EQ(ours.has_value(), reference.has_value()) << "trial " << trial << " count " << int(count);
        if (reference) {
            EXPECT_EQ(*ours, *reference);
            ++accepted;
        } else {
            ++refused;
        }
    }
    EXPECT_GT(refused, 100);
    EXPECT_GT(accepted, 100);
}

}  // namespace
