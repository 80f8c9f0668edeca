#pragma once
// A song's chart as the song fetch hands it to the play, with the form its bytes are in: the
// encrypted chart (what the network sends and the disk cache keeps), or the chart CSV text of
// a chart shipped with the app (an embedded song's bundle, a resources-folder link). That text
// is never stored or sent, so the play reads it as it is instead of packing and ciphering it
// first only to undo both at once.
#include <cstdint>
#include <utility>
#include <vector>

struct ChartBytes {
    enum class Form : uint8_t { Encrypted, CsvText };

    Form form = Form::Encrypted;
    std::vector<uint8_t> bytes;

    static ChartBytes Encrypted(std::vector<uint8_t> bytes) { return {Form::Encrypted, std::move(bytes)}; }
    static ChartBytes CsvText(std::vector<uint8_t> bytes) { return {Form::CsvText, std::move(bytes)}; }

    bool empty() const { return bytes.empty(); }
    bool operator==(const ChartBytes&) const = default;
};
