// The chart CSV readers on any text: the encoder's rows, the text chart of the resources,
// and the encoder's output read back giving the same rows.
#include <string_view>

#include "content/ConfigNotes.h"
#include "content/CsvConfigNotesMapping.h"
#include "content/CsvText.h"
#include "content/DataHelper.h"
#include "tests/fuzz/FuzzSupport.h"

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
    if (bin.empty()) return 0;
    const auto song = DataHelper::Decode(bin);
    fuzz::Require(song.has_value() && song->Records.has_value() && song->Records->size() == rows.size());
    return 0;
}
