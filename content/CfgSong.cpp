/*
 * Answers per-song questions from the fields of a catalogue row: stage speeds, cover address and
 * genre.
 */
#include "content/CfgSong.h"

#include <algorithm>

int32_t CfgSong::GetSpeed(int32_t stage) const {
    switch (stage) {
        case 0:
            return Speed1;
        case 1:
            return Speed2;
        case 2:
            return Speed3;
        case 3:
            return Speed4;
        default:
            return Speed5;
    }
}

std::vector<float> CfgSong::GetSpeedRates() const {
    // The float divisor keeps the fraction: 125 gives 1.25, where an integer division would give
    // 1.
    return {Speed1 / 100.0f, Speed2 / 100.0f, Speed3 / 100.0f, Speed4 / 100.0f, Speed5 / 100.0f};
}

std::string CfgSong::GetFullCoverUrl() const {
    const size_t slash = linkSongCover.rfind('/');
    // A cover address without a folder gives the large cover's bare file name.
    if (slash == std::string::npos) return fullCover;
    // "a/b/small.png" with fullCover "big.png" gives "a/b/big.png".
    return linkSongCover.substr(0, slash) + "/" + fullCover;
}

bool CfgSong::HasGenre(Genre genre) const {
    return std::find(Genres.begin(), Genres.end(), genre) != Genres.end();
}
