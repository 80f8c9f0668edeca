// The chart CSV readers on any text: the encoder's rows, the text chart of the resources,
// the encoder's output read back giving the same rows, and the text read as it is (a chart
// shipped with the app) giving the very model its encrypted chart gives.
#include <cstring>
#include <string_view>

#include "content/ChartBytes.h"
#include "content/ConfigNotes.h"
#include "content/CsvConfigNotesMapping.h"
#include "content/CsvText.h"
#include "content/DataHelper.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// The index of a note in the model's play list; -1 for none, -2 for one outside it.
long IndexOf(const ConfigNotes& model, const ConfigNote* note) {
    if (!note) return -1;
    for (size_t i = 0; i < model.Records.size(); ++i)
        if (&model.Records[i] == note) return static_cast<long>(i);
    return -2;
}

// Every member a play reads, the numbers bit for bit.
bool SameModel(const ConfigNotes& a, const ConfigNotes& b) {
    if (a.IsValid() != b.IsValid() || a.Records.size() != b.Records.size()) return false;
    for (size_t i = 0; i < a.Records.size(); ++i) {
        const ConfigNote& x = a.Records[i];
        const ConfigNote& y = b.Records[i];
        if (x.ID != y.ID || x.SFX != y.SFX || x.Lane != y.Lane || x.Type != y.Type || x.VFX != y.VFX ||
            x.Stage != y.Stage || !SameBits(x.Switch, y.Switch) || IndexOf(a, x.Twin) != IndexOf(b, y.Twin))
            return false;
        if (!SameBits(x.AppearTime, y.AppearTime) || !SameBits(x.AppearTimeLate, y.AppearTimeLate) ||
            !SameBits(x.PerfectTime, y.PerfectTime) || !SameBits(x.Duration, y.Duration) ||
            !SameBits(x.OriginalDuration, y.OriginalDuration))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<BinNote> rows = DataHelper::Parse(text);
    for (const BinNote& n : rows)
        for (const auto* s : {&n.SFX, &n.Lane1, &n.Lane2, &n.Lane3}) fuzz::Require(!*s || IsValidUtf8(**s));
    ConfigNotes owner;
    const std::vector<ConfigNote*> notes = CsvConfigNotesMapping::Parse(text, owner);
    fuzz::Require(notes.size() <= rows.size());
    const std::vector<uint8_t> bin = DataHelper::ConvertCsvToBin(fuzz::Input(data, size));

    // The balance pass trims overlapping holds: on for every other input.
    const float rates[] = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f};
    const float balance = size % 2 ? 0.05f : 0.0f;
    const ConfigNotes encrypted(bin, 4.0f, rates, balance);
    const ConfigNotes asText(ChartBytes::CsvText(std::vector<uint8_t>(data, data + size)), 4.0f, rates, balance);
    fuzz::Require(SameModel(encrypted, asText));

    if (bin.empty()) return 0;
    const auto song = DataHelper::Decode(bin);
    fuzz::Require(song.has_value() && song->Records.has_value() && song->Records->size() == rows.size());
    return 0;
}
