#pragma once
// The colours of the filter names: one entry per genre or difficulty the filter dialog offers
// (and the all-songs option).
#include <optional>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Math.h"

struct FilterColor {
    Genre genre = Genre::None;
    Difficulty difficulty = Difficulty::None;
    engine::Color color;
};

class ConfigFilterColor {
public:
    std::vector<FilterColor> elements;

    // The first entry with that genre and difficulty, or none.
    const FilterColor* Find(Genre genre, Difficulty difficulty) const;

    // The game's table (every option of the filter dialog has an entry).
    static const ConfigFilterColor& Default();
};
