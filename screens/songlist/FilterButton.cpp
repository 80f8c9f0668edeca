/*
 * Switches the button between its two looks and, for a real filter, fills in the name and colour
 * of the choice.
 */
#include "screens/songlist/FilterButton.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/songlist/ConfigFilterColor.h"
#include "shell/LocalizationHelper.h"

std::string FilterButton::FilterName(Genre genre, Difficulty difficulty) {
    // A genre wins when both are set: (Rock, Hard) is named after Rock alone. SetFilter never asks
    // for the name of the empty pair.
    std::string name =
        genre != Genre::None ? LocalizationHelper::GenreName(genre) : LocalizationHelper::SongDifficult(difficulty);
    // The display names are ASCII.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void FilterButton::SetFilter(Genre genre, Difficulty difficulty) {
    _genre = genre;
    _difficulty = difficulty;
    const bool filtered = genre != Genre::None || difficulty != Difficulty::None;
    if (auto* go = _noFilter.get()) go->SetActive(!filtered);
    if (auto* go = _filtered.get()) go->SetActive(filtered);
    // The name and colour keep their old values here, under the filtered look just switched off.
    if (!filtered) return;
    if (auto* l = _textFilterName.get()) l->SetText(FilterName(genre, difficulty));
    const ConfigFilterColor& colors = _cfgFilterColors ? *_cfgFilterColors : ConfigFilterColor::Default();
    // A pair missing from the table leaves the image's colour as it was.
    if (auto* img = _imageColor.get())
        if (const FilterColor* c = colors.Find(genre, difficulty)) img->color = c->color;
}
