// The song-list readers on any text: the song catalogue and the region song list. No crash, no
// sanitizer report, and every text they keep is valid UTF-8.
#include <string_view>

#include "content/ConfigRegionSongList.h"
#include "content/ConfigSongList.h"
#include "content/CsvText.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ConfigSongList list(text);
    for (const auto& s : list.Records()) {
        fuzz::Require(s != nullptr);
        for (const std::string* t : {&s->SongName, &s->Singer, &s->linkMP3, &s->linkCSV, &s->SongNameLowerCase,
                                     &s->SingerLowerCase, &s->_ColorSchema})
            fuzz::Require(IsValidUtf8(*t));
        fuzz::Require(list.FindByID(s->ID) != nullptr);
    }
    fuzz::Require(list.StandardRecords().size() + list.DeluxeRecords().size() == list.Records().size());
    ConfigRegionSongList regions(text);
    for (const auto& r : regions.Records) fuzz::Require(IsValidUtf8(r.Version) && IsValidUtf8(r.Link));
    return 0;
}
