#include "content/DataHelper.h"

#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <msgpack.hpp>
#include <mutex>
#include <string>

#include "base/core/ConfigParserHelper.h"
#include "base/core/MyDebug.h"
#include "content/ConfigNote.h"
#include "content/ContentSettings.h"
#include "content/CsvConfigNotesMapping.h"
#include "content/CsvText.h"
#include "engine/core/ResetRegistrar.h"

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
//
// The chart is read in one streaming pass with msgpack's visitor interface: no object tree is
// built, each row is checked as it is read and goes straight into the caller's row type. The
// rules are those of a BinSong: the root is a map, its "Records" (the last one when there are
// several) an array of maps, each known member of its type; other keys and their values are
// passed over. Limits: no declared length past the end of the data, no binary or extension
// values, containers nested at most MAX_DEPTH deep, at most MAX_NOTES rows.

constexpr size_t MAX_DEPTH = 8;

bool IntToId(uint64_t u, int32_t& out) {
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(u);
    return true;
}

// msgpack reports the signed encodings as negative integers whatever their sign.
bool IntToId(int64_t i, int32_t& out) {
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(i);
    return true;
}

// The reader below is flattened into msgpack's parse loop; what runs only on a fault or a rare
// text is kept out of line ([[gnu::noinline]]), which flattening respects: inlined too, it
// made this file take minutes to compile and bought no speed.
[[gnu::noinline, gnu::cold]] std::string_view RepairedText(std::string_view text, std::string& scratch, size_t row,
                                                           char member) {
    scratch = RepairUtf8(text);
    MyDebug::LogWarning("Chart row " + std::to_string(row) + " member \"" + member +
                        "\": invalid UTF-8 replaced with U+FFFD");
    return scratch;
}

// A text member as UTF-8: a text that is not is repaired (see CsvText.h) with a warning.
std::string_view CheckedText(std::string_view text, std::string& scratch, size_t row, char member) {
    // Chart texts are short and plain: the byte loop settles almost all of them.
    bool plain = true;
    for (char c : text) plain &= static_cast<unsigned char>(c) < 0x80;
    if (plain || IsValidUtf8(text)) return text;
    return RepairedText(text, scratch, row, member);
}

// Row types the reader fills: the BinSong row as it is packed (filled in place), and the
// loader's record (filled in one scratch record and handed over whole).
struct BinRows {
    using Row = BinNote;
    std::vector<BinNote>& rows;
    void Begin(size_t hint) {
        rows.clear();
        rows.reserve(hint);
    }
    BinNote& Start() { return rows.emplace_back(); }
    void End() {}
    static void Text(BinNote& r, char member, const std::optional<std::string_view>& v) {
        std::optional<std::string>* slot = member == '1'   ? &r.SFX
                                           : member == '6' ? &r.Lane1
                                           : member == '7' ? &r.Lane2
                                                           : &r.Lane3;
        if (v)
            slot->emplace(*v);
        else
            slot->reset();
    }
    static std::vector<float>* Switch(BinNote& r, bool nil) {
        if (nil) {
            r.Switch.reset();
            return nullptr;
        }
        r.Switch.emplace();
        return &*r.Switch;
    }
};

struct RecordRows {
    using Row = ConfigNoteRecord;
    const std::function<void(size_t)>& begin;
    const std::function<void(ConfigNoteRecord&&)>& row;
    ConfigNoteRecord scratch;
    void Begin(size_t hint) { begin(hint); }
    ConfigNoteRecord& Start() {
        scratch = ConfigNoteRecord();
        return scratch;
    }
    void End() { row(std::move(scratch)); }
    static void Text(ConfigNoteRecord& r, char member, const std::optional<std::string_view>& v) {
        const std::string_view text = v ? *v : std::string_view();
        switch (member) {
            case '1':
                r.SFX.assign(text);
                break;
            case '6':
                r.Lane1 = CsvConfigNotesMapping::ParseLane(text);
                break;
            case '7':
                r.Lane2 = CsvConfigNotesMapping::ParseLane(text);
                break;
            default:
                r.Lane3 = CsvConfigNotesMapping::ParseLane(text);
                break;
        }
    }
    static std::vector<float>* Switch(ConfigNoteRecord& r, bool nil) {
        r.Switch.clear();
        return nil ? nullptr : &r.Switch;
    }
};

// The visitor keeps the slot the next value goes to (set by the parser's start-of-key,
// start-of-value and start-of-item calls) and, in a map, the member its last key named.
template <typename Rows>
class ChartVisitor : public msgpack::null_visitor {
public:
    ChartVisitor(Rows& rows, size_t size) : rows_(rows), size_(size) {}

    std::string why;  // the first fault, empty while none was found
    bool insufficient = false;
    bool sawRecords = false;

    bool visit_nil() {
        if (slot_ != Slot::RowValue) return Other();
        switch (member_) {
            case '1':
            case '6':
            case '7':
            case '8':
                Rows::Text(*row_, member_, std::nullopt);
                return true;
            case '9':
                Rows::Switch(*row_, true);
                return true;
            default:
                return Other();
        }
    }
    bool visit_boolean(bool) { return Other(); }
    bool visit_positive_integer(uint64_t v) { return Integer(v); }
    bool visit_negative_integer(int64_t v) { return Integer(v); }
    bool visit_float32(float v) { return Number(v); }
    bool visit_float64(double v) { return Number(static_cast<float>(v)); }
    bool visit_str(const char* p, uint32_t n) {
        switch (slot_) {
            case Slot::RootKey:
                member_ = std::string_view(p, n) == "Records" ? 'R' : 0;
                return true;
            case Slot::RowKey:
                member_ = (n == 1 && p[0] >= '0' && p[0] <= '9') ? p[0] : 0;
                return true;
            case Slot::RowValue:
                if (member_ == '1' || (member_ >= '6' && member_ <= '8')) {
                    Rows::Text(*row_, member_, CheckedText(std::string_view(p, n), scratch_, rowIndex_, member_));
                    return true;
                }
                return Other();
            default:
                return Other();
        }
    }
    bool visit_bin(const char*, uint32_t n) {
        if (n > 0) return Fail("a binary value (no chart holds one)");
        return Other();  // an empty binary value: of no member's type
    }
    bool visit_ext(const char*, uint32_t) { return Fail("an extension value (no chart holds one)"); }
    bool start_array(uint32_t n) { return OnStart(false, n); }
    bool start_map(uint32_t n) { return OnStart(true, n); }
    bool end_array() { return OnEnd(); }
    bool end_map() { return OnEnd(); }
    bool start_array_item() {
        const Frame f = stack_[depth_ - 1];
        slot_ = f == Frame::Records ? Slot::RowItem : f == Frame::Switch ? Slot::SwitchItem : Slot::Skip;
        return true;
    }
    bool start_map_key() {
        const Frame f = stack_[depth_ - 1];
        slot_ = f == Frame::Row ? Slot::RowKey : f == Frame::RootMap ? Slot::RootKey : Slot::Skip;
        return true;
    }
    bool start_map_value() {
        const Frame f = stack_[depth_ - 1];
        if (f == Frame::Row)
            slot_ = member_ ? Slot::RowValue : Slot::Skip;
        else if (f == Frame::RootMap)
            slot_ = member_ == 'R' ? Slot::RecordsValue : Slot::Skip;
        else
            slot_ = Slot::Skip;
        return true;
    }
    void insufficient_bytes(size_t, size_t) { insufficient = true; }

private:
    enum class Frame : uint8_t { RootMap, Records, Row, Switch, Skip };
    enum class Slot : uint8_t { Root, RootKey, RecordsValue, RowItem, RowKey, RowValue, SwitchItem, Skip };

    [[gnu::noinline, gnu::cold]] bool Fail(std::string text) {
        if (why.empty()) why = std::move(text);
        return false;
    }
    [[gnu::noinline, gnu::cold]] bool RowFail(const std::string& text) {
        return Fail(text + " (row " + std::to_string(rowIndex_) + ")");
    }
    [[gnu::noinline, gnu::cold]] bool WrongType(char member) {
        return RowFail(std::string("row member \"") + member + "\" has the wrong type");
    }

    // A value of no type the slot takes (or of any type, where the slot takes any).
    bool Other() {
        switch (slot_) {
            case Slot::Root:
                return Fail("the root is no map");
            case Slot::RootKey:
            case Slot::RowKey:
                member_ = 0;
                return true;
            case Slot::RecordsValue:
                return Fail("\"Records\" is no array");
            case Slot::RowItem:
                return RowFail("a row is no map");
            case Slot::RowValue:
                return WrongType(member_);
            case Slot::SwitchItem:
                return WrongType('9');
            case Slot::Skip:
                return true;
        }
        return true;
    }

    template <typename I>
    bool Integer(I v) {
        if (slot_ == Slot::RowValue && member_ == '0') return IntToId(v, row_->ID) || WrongType(member_);
        return Number(static_cast<float>(v));
    }

    bool Number(float v) {
        if (slot_ == Slot::SwitchItem) {
            switch_->push_back(v);
            return true;
        }
        if (slot_ != Slot::RowValue) return Other();
        switch (member_) {
            case '2':
                row_->AppearTime = v;
                return true;
            case '3':
                row_->Duration1 = v;
                return true;
            case '4':
                row_->Duration2 = v;
                return true;
            case '5':
                row_->Duration3 = v;
                return true;
            default:
                return Other();
        }
    }

    bool OnStart(bool isMap, uint32_t n) {
        if (depth_ == MAX_DEPTH) return TooDeep();
        if (slot_ == Slot::RecordsValue && !isMap && n > DataHelper::MAX_NOTES) return TooManyNotes(n);
        // Every element takes at least one byte: no honest length exceeds the data's size.
        if (n > size_) return PastTheEnd(n);
        Frame frame = Frame::Skip;
        switch (slot_) {
            case Slot::Root:
                if (!isMap) return Fail("the root is no map");
                frame = Frame::RootMap;
                break;
            case Slot::RootKey:
            case Slot::RowKey:
                member_ = 0;
                break;
            case Slot::RecordsValue:
                if (isMap) return Fail("\"Records\" is no array");
                rows_.Begin(n);
                rowIndex_ = 0;
                sawRecords = true;
                frame = Frame::Records;
                break;
            case Slot::RowItem:
                if (!isMap) return RowFail("a row is no map");
                row_ = &rows_.Start();
                frame = Frame::Row;
                break;
            case Slot::RowValue:
                if (member_ != '9' || isMap) return WrongType(member_);
                switch_ = Rows::Switch(*row_, false);
                switch_->reserve(std::min<uint32_t>(n, 1024));
                frame = Frame::Switch;
                break;
            case Slot::SwitchItem:
                return WrongType('9');
            case Slot::Skip:
                break;
        }
        stack_[depth_++] = frame;
        return true;
    }

    [[gnu::noinline, gnu::cold]] bool TooDeep() {
        return Fail("values nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    [[gnu::noinline, gnu::cold]] bool TooManyNotes(uint32_t n) {
        return Fail("the chart declares " + std::to_string(n) + " notes; a chart holds at most " +
                    std::to_string(DataHelper::MAX_NOTES));
    }
    [[gnu::noinline, gnu::cold]] bool PastTheEnd(uint32_t n) {
        return Fail("a length of " + std::to_string(n) + " past the end of the data");
    }

    bool OnEnd() {
        if (stack_[--depth_] == Frame::Row) {
            rows_.End();
            ++rowIndex_;
        }
        return true;
    }

    Rows& rows_;
    const size_t size_;
    std::array<Frame, MAX_DEPTH> stack_{};
    size_t depth_ = 0;
    Slot slot_ = Slot::Root;
    char member_ = 0;  // root map: 'R' after the key "Records"; row: its member key '0'..'9', else 0
    size_t rowIndex_ = 0;
    typename Rows::Row* row_ = nullptr;
    std::vector<float>* switch_ = nullptr;
    std::string scratch_;
};

// Reads a whole MessagePack chart document into `rows`; false with `why` when it is none.
template <typename Rows>
[[gnu::flatten]] bool ReadChart(std::span<const uint8_t> plain, Rows& rows, std::string& why) {
    if (plain.empty()) {
        why = "no data";
        return false;
    }
    ChartVisitor<Rows> visitor(rows, plain.size());
    size_t offset = 0;
    const bool parsed = msgpack::v2::parse(reinterpret_cast<const char*>(plain.data()), plain.size(), offset, visitor);
    if (!parsed) {
        if (!visitor.why.empty())
            why = visitor.why;
        else if (visitor.insufficient)
            why = "the data ends inside the document";
        else
            why = "bytes that are no MessagePack";
        return false;
    }
    if (offset != plain.size()) {
        why = "bytes left after the document";
        return false;
    }
    if (!visitor.sawRecords) {
        why = "no \"Records\"";
        return false;
    }
    return true;
}

bool FailUnpack(const std::string& why) {
    MyDebug::LogError("Chart data is no chart: " + why);
    return false;
}

// AES-256-CBC with PKCS#7 padding (done here). Below LARGE_CIPHER_BYTES through OpenSSL's AES
// block functions: EVP gives the same bytes, but its first use sets up OpenSSL's configuration
// and algorithm providers, about 2-3 ms, more than a process that reads one small chart
// spends on all the rest of its start. The block functions have no hardware AES, though
// (about 10 us per KiB), so larger runs go through EVP, whose set-up costs less than that
// and is made once per process. The block functions are deprecated in OpenSSL 3 but kept:
// the warning is silenced only around them.
constexpr size_t LARGE_CIPHER_BYTES = 256 * 1024;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
struct ChartAes {
    AES_KEY key{};
    unsigned char iv[AES_BLOCK_SIZE]{};
    std::span<const uint8_t> rawKey;
    ChartAes(std::span<const uint8_t> k, std::span<const uint8_t> v, bool encrypt, bool& ok) : rawKey(k) {
        std::memcpy(iv, v.data(), AES_BLOCK_SIZE);
        ok = (encrypt ? AES_set_encrypt_key(k.data(), 256, &key) : AES_set_decrypt_key(k.data(), 256, &key)) == 0;
    }
    ~ChartAes() { OPENSSL_cleanse(&key, sizeof(key)); }
    // `size` is a whole number of blocks.
    bool Run(const uint8_t* in, uint8_t* out, size_t size, bool encrypt) {
        if (size < LARGE_CIPHER_BYTES || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
            AES_cbc_encrypt(in, out, size, &key, iv, encrypt ? AES_ENCRYPT : AES_DECRYPT);
            return true;
        }
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int written = 0, last = 0;
        const bool ok = ctx && EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, rawKey.data(), iv, encrypt) == 1 &&
                        EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                        EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(size)) == 1 &&
                        EVP_CipherFinal_ex(ctx, out + written, &last) == 1 &&
                        static_cast<size_t>(written + last) == size;
        EVP_CIPHER_CTX_free(ctx);
        return ok;
    }
};
#pragma GCC diagnostic pop

}  // namespace

namespace {

// One chart CSV row as a packed row and as a loader record: the same cells through the same
// conversions, so that a text read straight into records gives the notes its encrypted chart
// would.
void ReadCells(const ChartCsvCells& c, BinNote& note) {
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
}

// An absent text reads as an empty one, as a nil member of the packed row does.
void ReadCells(const ChartCsvCells& c, ConfigNoteRecord& record) {
    CsvConfigNotesMapping::ReadNoteCells(c, record);
    if (c.Has(9)) record.Switch = ConfigParserHelper::ParseListFloat(c[9]);
}

// The rows of a chart CSV, at most MAX_NOTES of them; `tooMany` tells whether there were more.
template <typename Row>
std::vector<Row> ParseRows(std::string_view text, bool& tooMany) {
    std::vector<Row> notes;
    tooMany = false;
    ForEachChartCsvRow(text, [&notes, &tooMany](const ChartCsvCells& c) {
        if (notes.size() == DataHelper::MAX_NOTES) {
            if (!tooMany)
                MyDebug::LogError("Chart CSV holds more than " + std::to_string(DataHelper::MAX_NOTES) +
                                  " notes (line " + std::to_string(c.line) + " and after)");
            tooMany = true;
            return;
        }
        ReadCells(c, notes.emplace_back());
    });
    return notes;
}

}  // namespace

std::vector<BinNote> DataHelper::Parse(std::string_view text) {
    bool tooMany = false;
    return ParseRows<BinNote>(text, tooMany);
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
    BinSong song;
    song.Records.emplace();
    BinRows rows{*song.Records};
    std::string why;
    if (!ReadChart(plain, rows, why)) {
        FailUnpack(why);
        return std::nullopt;
    }
    return song;
}

bool DataHelper::UnpackRecords(std::span<const uint8_t> plain, const std::function<void(size_t)>& begin,
                               const std::function<void(ConfigNoteRecord&&)>& row) {
    RecordRows rows{begin, row, {}};
    std::string why;
    return ReadChart(plain, rows, why) || FailUnpack(why);
}

namespace {

// The chart text this process made into a ciphered chart last, kept beside the cipher text and
// the key and IV it took. A song whose chart comes as CSV text is ciphered when it loads and
// read back at once by the chart model: that read takes the packed chart from here instead of
// deciphering it again. Any other cipher text, key or IV is deciphered as before.
struct LastCipheredChart {
    std::mutex mutex;
    std::vector<uint8_t> cipher, plain, key, iv;
};

LastCipheredChart& LastCiphered() {
    static LastCipheredChart* last = new LastCipheredChart();  // read by late static destructors too
    return *last;
}

const engine::ResetRegistrar kResetLastCiphered([] {
    LastCipheredChart& last = LastCiphered();
    std::lock_guard<std::mutex> lock(last.mutex);
    last.cipher.clear();
    last.plain.clear();
    last.key.clear();
    last.iv.clear();
});

bool Same(std::span<const uint8_t> a, const std::vector<uint8_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void RememberCiphered(std::span<const uint8_t> cipher, std::span<const uint8_t> plain, std::span<const uint8_t> key,
                      std::span<const uint8_t> iv) {
    LastCipheredChart& last = LastCiphered();
    std::lock_guard<std::mutex> lock(last.mutex);
    last.cipher.assign(cipher.begin(), cipher.end());
    last.plain.assign(plain.begin(), plain.end());
    last.key.assign(key.begin(), key.end());
    last.iv.assign(iv.begin(), iv.end());
}

std::optional<std::vector<uint8_t>> DecipherChart(std::span<const uint8_t> encrypted) {
    const std::string& key = ContentSettings::ChartKey();
    const std::string& iv = ContentSettings::ChartIV();
    {
        LastCipheredChart& last = LastCiphered();
        std::lock_guard<std::mutex> lock(last.mutex);
        if (!last.cipher.empty() && Same(encrypted, last.cipher) && Same(Bytes(key), last.key) &&
            Same(Bytes(iv), last.iv))
            return last.plain;
    }
    return DataHelper::DecryptStringFromBytes_Aes(encrypted, Bytes(key), Bytes(iv));
}

}  // namespace

bool DataHelper::DecodeRecords(std::span<const uint8_t> encrypted, const std::function<void(size_t)>& begin,
                               const std::function<void(ConfigNoteRecord&&)>& row) {
    const auto plain = DecipherChart(encrypted);
    return plain && UnpackRecords(*plain, begin, row);
}

std::vector<uint8_t> DataHelper::EncryptBytesToBytes_Aes(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                                         std::span<const uint8_t> iv) {
    if (key.size() != 32 || iv.size() != 16) {
        MyDebug::LogError("AES: key must be 32 bytes and IV 16 bytes");
        return {};
    }
    bool ok = false;
    ChartAes aes(key, iv, true, ok);
    if (!ok) return {};
    // PKCS#7: 1 to 16 bytes, each holding their count.
    const size_t pad = AES_BLOCK_SIZE - plain.size() % AES_BLOCK_SIZE;
    std::vector<uint8_t> padded(plain.begin(), plain.end());
    padded.resize(plain.size() + pad, static_cast<uint8_t>(pad));
    std::vector<uint8_t> out(padded.size());
    if (!aes.Run(padded.data(), out.data(), padded.size(), true)) {
        MyDebug::LogError("AES: the cipher failed");
        return {};
    }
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
    bool ok = false;
    ChartAes aes(key, iv, false, ok);
    if (!ok) return std::nullopt;
    std::vector<uint8_t> out(cipher.size());
    if (!aes.Run(cipher.data(), out.data(), cipher.size(), false)) {
        MyDebug::LogError("AES: the cipher failed");
        return std::nullopt;
    }
    // The padding as EVP checks it: a count of 1 to 16, and that many bytes holding it.
    const uint8_t pad = out.back();
    bool padded = pad >= 1 && pad <= AES_BLOCK_SIZE;
    for (size_t i = 1; padded && i <= pad; ++i) padded = out[out.size() - i] == pad;
    if (!padded) {
        MyDebug::LogError("AES: bad padding (wrong key or damaged data)");
        return std::nullopt;
    }
    out.resize(out.size() - pad);
    return out;
}

std::vector<uint8_t> DataHelper::ConvertCsvToBin(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    BinSong song;
    bool tooMany = false;
    song.Records = ParseRows<BinNote>(text, tooMany);
    if (tooMany) return {};
    const std::vector<uint8_t> packed = Pack(song);
    const std::string& key = ContentSettings::ChartKey();
    const std::string& iv = ContentSettings::ChartIV();
    std::vector<uint8_t> cipher = EncryptBytesToBytes_Aes(packed, Bytes(key), Bytes(iv));
    if (!cipher.empty()) RememberCiphered(cipher, packed, Bytes(key), Bytes(iv));
    return cipher;
}

std::optional<BinSong> DataHelper::Decode(std::span<const uint8_t> encrypted) {
    const auto plain = DecipherChart(encrypted);
    if (!plain) return std::nullopt;
    return Unpack(*plain);
}

bool DataHelper::ReadCsvRecords(std::string_view text, const std::function<void(size_t)>& begin,
                                const std::function<void(ConfigNoteRecord&&)>& row) {
    bool tooMany = false;
    std::vector<ConfigNoteRecord> records = ParseRows<ConfigNoteRecord>(text, tooMany);
    if (tooMany) return false;
    begin(records.size());
    for (ConfigNoteRecord& record : records) row(std::move(record));
    return true;
}
