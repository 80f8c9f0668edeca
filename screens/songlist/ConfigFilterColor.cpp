/*
 * Maps a genre and difficulty pair to its colour through a linear scan of a small table, with one
 * built-in table shared by callers that bring none of their own.
 */
#include "screens/songlist/ConfigFilterColor.h"

// Both fields must be equal, so (Rock, Hard) finds nothing in the default table, whose rows set at
// most one of the two. The result points into elements and is valid only while that vector is
// unchanged.
const FilterColor* ConfigFilterColor::Find(Genre genre, Difficulty difficulty) const {
    for (const auto& e : elements)
        if (e.genre == genre && e.difficulty == difficulty) return &e;
    return nullptr;
}

const ConfigFilterColor& ConfigFilterColor::Default() {
    using engine::Color;
    // Built on the first call and kept for the program's life, so pointers Find returns from it
    // stay valid.
    static const ConfigFilterColor table{{
        {Genre::None, Difficulty::None, Color::FromBytes(120, 128, 160)},
        {Genre::NewRelease, Difficulty::None, Color::FromBytes(255, 92, 120)},
        {Genre::Favorite, Difficulty::None, Color::FromBytes(255, 170, 40)},
        {Genre::None, Difficulty::Normal, Color::FromBytes(15, 146, 232)},
        {Genre::None, Difficulty::Hard, Color::FromBytes(166, 91, 11)},
        {Genre::None, Difficulty::Extreme, Color::FromBytes(209, 48, 35)},
        {Genre::LatestHit, Difficulty::None, Color::FromBytes(72, 200, 255)},
        {Genre::Dances, Difficulty::None, Color::FromBytes(190, 90, 255)},
        {Genre::Rock, Difficulty::None, Color::FromBytes(230, 70, 70)},
        {Genre::Pop, Difficulty::None, Color::FromBytes(255, 120, 200)},
        {Genre::HipHop, Difficulty::None, Color::FromBytes(250, 200, 60)},
        {Genre::KPop, Difficulty::None, Color::FromBytes(120, 220, 160)},
        {Genre::Funk, Difficulty::None, Color::FromBytes(255, 140, 60)},
        {Genre::Alternative, Difficulty::None, Color::FromBytes(110, 160, 255)},
        {Genre::Classical, Difficulty::None, Color::FromBytes(200, 180, 140)},
        {Genre::Country, Difficulty::None, Color::FromBytes(170, 130, 80)},
    }};
    return table;
}
