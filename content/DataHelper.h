#pragma once
// The chart CSV and the encrypted chart: reading chart CSV rows, packing and unpacking a
// BinSong as MessagePack, and the AES-256-CBC cipher the encrypted chart uses. Nothing here
// throws: a failure is a log line and an empty result.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "content/BinNote.h"
#include "content/BinSong.h"

class ConfigNoteRecord;

class DataHelper {
public:
    // The most notes a chart may hold (a long song has a few thousand). A chart or chart CSV
    // with more is refused with an error line, so that no chart can take more memory than
    // this many notes need.
    static constexpr size_t MAX_NOTES = 100000;

    // Chart CSV bytes to an encrypted chart with the chart key and IV. Empty when no usable
    // key is configured (logged).
    static std::vector<uint8_t> ConvertCsvToBin(std::span<const uint8_t> bytes);
    // The rows of a chart CSV text, in row order, unchecked. Text cells holding invalid UTF-8
    // are repaired (see CsvText.h). A text of more than MAX_NOTES rows gives its first
    // MAX_NOTES with an error line; ConvertCsvToBin refuses such a text.
    static std::vector<BinNote> Parse(std::string_view text);

    // AES-256-CBC with PKCS#7 padding. Empty when the key is not 32 bytes or the IV not 16.
    static std::vector<uint8_t> EncryptBytesToBytes_Aes(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                                        std::span<const uint8_t> iv);
    // The inverse; nothing when the input is no ciphertext of this key and IV (bad length,
    // bad padding) or the key or IV have the wrong length. Never partial plaintext.
    static std::optional<std::vector<uint8_t>> DecryptStringFromBytes_Aes(std::span<const uint8_t> cipher,
                                                                          std::span<const uint8_t> key,
                                                                          std::span<const uint8_t> iv);

    // The MessagePack document of a chart, with only the encodings the chart format allows.
    // The same song always gives the same bytes.
    static std::vector<uint8_t> Pack(const BinSong& song);
    // A chart from a whole MessagePack document; nothing (and an error line) when the bytes
    // are no BinSong: not a map holding "Records", a row that is no map, a member of the wrong
    // type, a length past the end of the data, or bytes left over after the document.
    static std::optional<BinSong> Unpack(std::span<const uint8_t> plain);
    // Decrypts with the chart key and IV and unpacks.
    static std::optional<BinSong> Decode(std::span<const uint8_t> encrypted);
    // The same reading, each row handed to `row` as a loader record as soon as it is read;
    // `begin` is called first with the declared number of rows (bounded by the data size and
    // MAX_NOTES). False (with the error line) when the bytes are no chart, possibly after
    // some rows were handed over.
    static bool UnpackRecords(std::span<const uint8_t> plain, const std::function<void(size_t)>& begin,
                              const std::function<void(ConfigNoteRecord&&)>& row);
    static bool DecodeRecords(std::span<const uint8_t> encrypted, const std::function<void(size_t)>& begin,
                              const std::function<void(ConfigNoteRecord&&)>& row);
    // The rows of a chart CSV text as loader records: the same records the encrypted chart
    // ConvertCsvToBin makes of that text gives, without packing and ciphering it. False (with
    // the error line, before any row is handed over) when the text holds more than MAX_NOTES
    // rows, which ConvertCsvToBin refuses too.
    static bool ReadCsvRecords(std::string_view text, const std::function<void(size_t)>& begin,
                               const std::function<void(ConfigNoteRecord&&)>& row);
};
