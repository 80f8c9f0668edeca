/*
 * Reads region rows from CSV text into records and looks them up by version.
 */
#include "content/ConfigRegionSongList.h"

#include <array>

#include "base/core/ConfigParserHelper.h"
#include "content/CsvText.h"

ConfigRegionSongList::ConfigRegionSongList(std::string_view data) {
    ForEachCsvLine(data, 1, [this](std::string_view line) {
        ConfigRegionSongListRecord record;
        // The order of these pointers ties columns 0, 1 and 2 to their fields. A row with two
        // cells leaves Link empty.
        std::string* fields[3] = {&record.Version, &record.Note, &record.Link};
        std::array<std::string_view, 3> cells;
        const size_t count = SplitCsvCells(line, cells);
        for (size_t column = 0; column < count; ++column)
            *fields[column] = ConfigParserHelper::ParseString(cells[column]);
        Records.push_back(std::move(record));
    });
}

const ConfigRegionSongListRecord* ConfigRegionSongList::FindByID(std::string_view version) const {
    for (const auto& r : Records)
        if (r.Version == version) return &r;
    return nullptr;
}
