#include "content/DataHelper.h"

#include <openssl/evp.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <msgpack.hpp>
#include <string>

#include "base/core/ConfigParserHelper.h"
#include "base/core/MyDebug.h"
#include "content/ContentSettings.h"
#include "content/CsvText.h"

namespace {

constexpr std::string_view KEYS[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// ---- packing ----

// Only the signed forms, shortest first, so that every chart is written the same way.
void PackId(msgpack::packer<msgpack::sbuffer>& pk, int32_t id) {
    if (id >= -128 && id <= 127)
        pk.pack_int8(static_cast<int8_t>(id));  // one byte for -32..127, else int 8
    else if (id >= -32768 && id <= 32767)
        pk.pack_fix_int16(static_cast<int16_t>(id));
    else
        pk.pack_fix_int32(id);
}

// Always the float 32 form, also for whole numbers (the packer would shorten those to integers).
void PackFloat(msgpack::sbuffer& buffer, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    const char bytes[5] = {static_cast<char>(0xCA), static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 8), static_cast<char>(bits)};
    buffer.write(bytes, sizeof(bytes));
}

void PackText(msgpack::packer<msgpack::sbuffer>& pk, const std::optional<std::string>& text) {
    if (!text) {
        pk.pack_nil();
        return;
    }
    pk.pack_str(static_cast<uint32_t>(text->size()));
    pk.pack_str_body(text->data(), static_cast<uint32_t>(text->size()));
}

void PackKey(msgpack::packer<msgpack::sbuffer>& pk, std::string_view key) {
    pk.pack_str(static_cast<uint32_t>(key.size()));
    pk.pack_str_body(key.data(), static_cast<uint32_t>(key.size()));
}

// ---- unpacking ----

bool ReadFloat(const msgpack::object& o, float& out) {
    switch (o.type) {
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            out = static_cast<float>(o.via.f64);
            return true;
        case msgpack::type::POSITIVE_INTEGER:
            out = static_cast<float>(o.via.u64);
            return true;
        case msgpack::type::NEGATIVE_INTEGER:
            out = static_cast<float>(o.via.i64);
            return true;
        default:
            return false;
    }
}

bool ReadInt(const msgpack::object& o, int32_t& out) {
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        if (o.via.u64 > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(o.via.u64);
        return true;
    }
    if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        if (o.via.i64 < std::numeric_limits<int32_t>::min()) return false;
        out = static_cast<int32_t>(o.via.i64);
        return true;
    }
    return false;
}

bool ReadText(const msgpack::object& o, std::optional<std::string>& out) {
    if (o.type == msgpack::type::NIL) {
        out.reset();
        return true;
    }
    if (o.type != msgpack::type::STR) return false;
    out.emplace(o.via.str.ptr, o.via.str.size);
    return true;
}

bool ReadFloats(const msgpack::object& o, std::optional<std::vector<float>>& out) {
    if (o.type == msgpack::type::NIL) {
        out.reset();
        return true;
    }
    if (o.type != msgpack::type::ARRAY) return false;
    std::vector<float> values(o.via.array.size);
    for (uint32_t i = 0; i < o.via.array.size; ++i)
        if (!ReadFloat(o.via.array.ptr[i], values[i])) return false;
    out = std::move(values);
    return true;
}

bool IsKey(const msgpack::object& o, std::string_view key) {
    return o.type == msgpack::type::STR && std::string_view(o.via.str.ptr, o.via.str.size) == key;
}

// One row map. Entries under other keys are passed over; a known entry of the wrong type makes
// the row, and so the chart, unreadable.
bool ReadNote(const msgpack::object& o, BinNote& note, std::string& why) {
    if (o.type != msgpack::type::MAP) {
        why = "a row is no map";
        return false;
    }
    for (uint32_t i = 0; i < o.via.map.size; ++i) {
        const msgpack::object& k = o.via.map.ptr[i].key;
        const msgpack::object& v = o.via.map.ptr[i].val;
        if (k.type != msgpack::type::STR || k.via.str.size != 1) continue;
        bool ok = true;
        switch (k.via.str.ptr[0]) {
            case '0':
                ok = ReadInt(v, note.ID);
                break;
            case '1':
                ok = ReadText(v, note.SFX);
                break;
            case '2':
                ok = ReadFloat(v, note.AppearTime);
                break;
            case '3':
                ok = ReadFloat(v, note.Duration1);
                break;
            case '4':
                ok = ReadFloat(v, note.Duration2);
                break;
            case '5':
                ok = ReadFloat(v, note.Duration3);
                break;
            case '6':
                ok = ReadText(v, note.Lane1);
                break;
            case '7':
                ok = ReadText(v, note.Lane2);
                break;
            case '8':
                ok = ReadText(v, note.Lane3);
                break;
            case '9':
                ok = ReadFloats(v, note.Switch);
                break;
            default:
                break;
        }
        if (!ok) {
            why = std::string("row member \"") + k.via.str.ptr[0] + "\" has the wrong type";
            return false;
        }
    }
    return true;
}

// OpenSSL contexts freed on every path.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

std::vector<BinNote> DataHelper::Parse(std::string_view text) {
    std::vector<BinNote> notes;
    ForEachChartCsvRow(text, [&notes](const ChartCsvCells& c) {
        BinNote note;
        if (c.Has(0)) note.ID = ConfigParserHelper::ParseInt(c[0]);
        if (c.Has(1)) note.SFX = ConfigParserHelper::ParseString(c[1]);
        if (c.Has(2)) note.AppearTime = ConfigParserHelper::ParseFloat(c[2]);
        if (c.Has(3)) note.Duration1 = ConfigParserHelper::ParseFloat(c[3]);
        if (c.Has(4)) note.Duration2 = ConfigParserHelper::ParseFloat(c[4]);
        if (c.Has(5)) note.Duration3 = ConfigParserHelper::ParseFloat(c[5]);
        if (c.Has(6)) note.Lane1 = ConfigParserHelper::ParseString(c[6]);
        if (c.Has(7)) note.Lane2 = ConfigParserHelper::ParseString(c[7]);
        if (c.Has(8)) note.Lane3 = ConfigParserHelper::ParseString(c[8]);
        if (c.Has(9)) note.Switch = ConfigParserHelper::ParseListFloat(c[9]);
        notes.push_back(std::move(note));
    });
    return notes;
}

std::vector<uint8_t> DataHelper::Pack(const BinSong& song) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    pk.pack_map(1);
    PackKey(pk, "Records");
    static const std::vector<BinNote> none;
    const std::vector<BinNote>& records = song.Records ? *song.Records : none;
    pk.pack_array(static_cast<uint32_t>(records.size()));
    for (const BinNote& note : records) {
        pk.pack_map(10);
        PackKey(pk, KEYS[0]);
        PackId(pk, note.ID);
        PackKey(pk, KEYS[1]);
        PackText(pk, note.SFX);
        PackKey(pk, KEYS[2]);
        PackFloat(buffer, note.AppearTime);
        PackKey(pk, KEYS[3]);
        PackFloat(buffer, note.Duration1);
        PackKey(pk, KEYS[4]);
        PackFloat(buffer, note.Duration2);
        PackKey(pk, KEYS[5]);
        PackFloat(buffer, note.Duration3);
        PackKey(pk, KEYS[6]);
        PackText(pk, note.Lane1);
        PackKey(pk, KEYS[7]);
        PackText(pk, note.Lane2);
        PackKey(pk, KEYS[8]);
        PackText(pk, note.Lane3);
        PackKey(pk, KEYS[9]);
        if (!note.Switch) {
            pk.pack_nil();
        } else {
            pk.pack_array(static_cast<uint32_t>(note.Switch->size()));
            for (float v : *note.Switch) PackFloat(buffer, v);
        }
    }
    const auto* data = reinterpret_cast<const uint8_t*>(buffer.data());
    return std::vector<uint8_t>(data, data + buffer.size());
}

std::optional<BinSong> DataHelper::Unpack(std::span<const uint8_t> plain) {
    auto fail = [](std::string_view why) -> std::optional<BinSong> {
        MyDebug::LogError("Chart data is no chart: " + std::string(why));
        return std::nullopt;
    };
    if (plain.empty()) return fail("no data");
    // Every element takes at least one byte, so no honest length exceeds the data's size;
    // the limits stop a forged length from reserving memory the data cannot fill.
    const size_t n = plain.size();
    const size_t cap = std::min<size_t>(n, std::numeric_limits<uint32_t>::max());
    const msgpack::unpack_limit limit(cap, cap, cap, 0, 0, 8);
    msgpack::object_handle handle;
    size_t offset = 0;
    try {
        handle = msgpack::unpack(reinterpret_cast<const char*>(plain.data()), n, offset, nullptr, nullptr, limit);
    } catch (const std::exception& e) {
        return fail(std::string("MessagePack: ") + e.what());
    }
    if (offset != n) return fail("bytes left after the document");
    const msgpack::object& root = handle.get();
    if (root.type != msgpack::type::MAP) return fail("the root is no map");
    const msgpack::object* records = nullptr;
    for (uint32_t i = 0; i < root.via.map.size; ++i)
        if (IsKey(root.via.map.ptr[i].key, "Records")) records = &root.via.map.ptr[i].val;
    if (!records) return fail("no \"Records\"");
    if (records->type != msgpack::type::ARRAY) return fail("\"Records\" is no array");
    BinSong song;
    song.Records.emplace();
    song.Records->resize(records->via.array.size);
    std::string why;
    for (uint32_t i = 0; i < records->via.array.size; ++i)
        if (!ReadNote(records->via.array.ptr[i], (*song.Records)[i], why))
            return fail(why + " (row " + std::to_string(i) + ")");
    return song;
}

std::vector<uint8_t> DataHelper::EncryptBytesToBytes_Aes(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                                         std::span<const uint8_t> iv) {
    if (key.size() != 32 || iv.size() != 16) {
        MyDebug::LogError("AES: key must be 32 bytes and IV 16 bytes");
        return {};
    }
    CipherContext c;
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) return {};
    std::vector<uint8_t> out(plain.size() + 16);
    int written = 0;
    int total = 0;
    size_t pos = 0;
    // EVP lengths are int: feed large inputs in pieces.
    while (pos < plain.size()) {
        const int piece = static_cast<int>(std::min<size_t>(plain.size() - pos, 1 << 30));
        if (EVP_EncryptUpdate(c.ctx, out.data() + total, &written, plain.data() + pos, piece) != 1) return {};
        total += written;
        pos += static_cast<size_t>(piece);
    }
    if (EVP_EncryptFinal_ex(c.ctx, out.data() + total, &written) != 1) return {};
    out.resize(static_cast<size_t>(total + written));
    return out;
}

std::optional<std::vector<uint8_t>> DataHelper::DecryptStringFromBytes_Aes(std::span<const uint8_t> cipher,
                                                                           std::span<const uint8_t> key,
                                                                           std::span<const uint8_t> iv) {
    if (key.size() != 32 || iv.size() != 16) {
        MyDebug::LogError("AES: key must be 32 bytes and IV 16 bytes");
        return std::nullopt;
    }
    if (cipher.empty() || cipher.size() % 16 != 0) {
        MyDebug::LogError("AES: cipher text of " + std::to_string(cipher.size()) + " bytes is no whole run of blocks");
        return std::nullopt;
    }
    CipherContext c;
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        return std::nullopt;
    std::vector<uint8_t> out(cipher.size() + 16);
    int written = 0;
    int total = 0;
    size_t pos = 0;
    while (pos < cipher.size()) {
        const int piece = static_cast<int>(std::min<size_t>(cipher.size() - pos, 1 << 30));
        if (EVP_DecryptUpdate(c.ctx, out.data() + total, &written, cipher.data() + pos, piece) != 1)
            return std::nullopt;
        total += written;
        pos += static_cast<size_t>(piece);
    }
    if (EVP_DecryptFinal_ex(c.ctx, out.data() + total, &written) != 1) {
        MyDebug::LogError("AES: bad padding (wrong key or damaged data)");
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(total + written));
    return out;
}

std::vector<uint8_t> DataHelper::ConvertCsvToBin(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    BinSong song;
    song.Records = Parse(text);
    const std::vector<uint8_t> packed = Pack(song);
    return EncryptBytesToBytes_Aes(packed, Bytes(ContentSettings::ChartKey()), Bytes(ContentSettings::ChartIV()));
}

std::optional<BinSong> DataHelper::Decode(std::span<const uint8_t> encrypted) {
    const auto plain =
        DecryptStringFromBytes_Aes(encrypted, Bytes(ContentSettings::ChartKey()), Bytes(ContentSettings::ChartIV()));
    if (!plain) return std::nullopt;
    return Unpack(*plain);
}
