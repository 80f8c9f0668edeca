/*
 * Turns stage numbers, genres and difficulties into display strings by plain switches, without any
 * state. Values that have no name of their own go one of two ways: an unlisted stage is formatted
 * through Text, while an unlisted genre or difficulty gives an empty string. The short genre names
 * sit on top of the full ones, so a genre needs an entry there only when its short form differs.
 */
#include "shell/LocalizationHelper.h"

std::string LocalizationHelper::Text(const std::string& id, const std::string& param1) {
    static const std::string PLACEHOLDER = "{0}";
    std::string out;
    out.reserve(id.size() + param1.size());
    size_t from = 0;
    // The search runs over id alone and resumes behind each match, so a param1 that itself holds
    // "{0}" is copied as it is. For "Stage {0}" with "7" the match is at 6: "Stage " is copied,
    // "7" is added and from becomes 9, the end of the text.
    for (size_t at = id.find(PLACEHOLDER); at != std::string::npos; at = id.find(PLACEHOLDER, from)) {
        out.append(id, from, at - from);
        out += param1;
        from = at + PLACEHOLDER.size();
    }
    // Without a match from is still 0, and this copies the whole id.
    out.append(id, from, std::string::npos);
    return out;
}

std::string LocalizationHelper::GetStageName(int32_t stage) {
    switch (stage) {
        case 0:
            return "Intro";
        case 1:
            return "Stage 2";
        case 2:
            return "Stage 3";
        case 3:
            return "Stage 4";
        case 4:
            return "Final Stage";
        case 5:
            return "Song Complete";
        default:
            // The value goes in unchanged, not raised by one as in "Stage 2" for 1: 6 gives "Stage
            // 6".
            return Text("Stage {0}", std::to_string(stage));
    }
}

std::string LocalizationHelper::GenreName(Genre genre) {
    switch (genre) {
        case Genre::LatestHit:
            return "Latest Hits";
        case Genre::Dances:
            return "Dances";
        case Genre::Rock:
            return "Rock";
        case Genre::Pop:
            return "Pop";
        case Genre::Hard:
            return "Hard";
        case Genre::Alternative:
            return "Alternative";
        case Genre::Extreme:
            return "Extreme";
        case Genre::HipHop:
            return "HipHop";
        case Genre::Favorite:
            return "Favorite";
        case Genre::KPop:
            return "KPop";
        case Genre::Funk:
            return "Funk";
        case Genre::Classical:
            return "Classical";
        case Genre::Country:
            return "Country";
        case Genre::NewRelease:
            return "New Release";
        default:  // Search, Deluxe and anything else
            return "";
    }
}

std::string LocalizationHelper::GenreNameShort(Genre genre) {
    switch (genre) {
        case Genre::LatestHit:
            return "Latest";
        case Genre::Alternative:
            return "Alt.";
        case Genre::NewRelease:
            return "New";
        default:
            return GenreName(genre);
    }
}

std::string LocalizationHelper::SongDifficult(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Normal:
            return "NORMAL";
        case Difficulty::Hard:
            return "HARD";
        case Difficulty::Extreme:
            return "EXTREME";
        default:
            return "";
    }
}
