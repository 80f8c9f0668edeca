#include "content/ConfigRegionSongList.h"

#include "base/ConfigParserHelper.h"

ConfigRegionSongList::ConfigRegionSongList(std::string_view data) {
    size_t lineStart = 0;
    for (int lineIndex = 0; lineStart <= data.size(); ++lineIndex) {
        size_t lineEnd = data.find('\n', lineStart);
        const bool last = lineEnd == std::string_view::npos;
        if (last) lineEnd = data.size();
        const std::string_view line = data.substr(lineStart, lineEnd - lineStart);
        if (lineIndex >= 1) {
            if (line.empty()) break;
            ConfigRegionSongListRecord record;
            std::string* fields[3] = {&record.Version, &record.Note, &record.Link};
            size_t cellStart = 0;
            for (int column = 0; column < 3; ++column) {
                size_t cellEnd = line.find(',', cellStart);
                const bool lastCell = cellEnd == std::string_view::npos;
                if (lastCell) cellEnd = line.size();
                *fields[column] = ConfigParserHelper::ParseString(line.substr(cellStart, cellEnd - cellStart));
                if (lastCell) break;
                cellStart = cellEnd + 1;
            }
            Records.push_back(std::move(record));
        }
        if (last) break;
        lineStart = lineEnd + 1;
    }
}

const ConfigRegionSongListRecord* ConfigRegionSongList::FindByID(std::string_view version) const {
    for (const auto& r : Records)
        if (r.Version == version) return &r;
    return nullptr;
}
