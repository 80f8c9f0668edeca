#pragma once
// The drawn looks of a song row and its badges: each sprite is made into a small texture on
// first use and kept for the process. Colours are baked in, so every entry of a sprite table
// (difficulty, promotion, edition, play button) is its own sprite and an image only switches
// sprites, never tints per entry.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class SongRowArt {
public:
    // A nine-sliced rounded rectangle with a vertical gradient from `top` to `bottom`.
    static engine::SpritePtr Panel(engine::Color32 top, engine::Color32 bottom);
    // A nine-sliced pill (half-round ends) of one colour.
    static engine::SpritePtr Pill(engine::Color32 color);
    // A soft round glow, opaque at the centre and clear at the edge.
    static engine::SpritePtr Glow(engine::Color32 color);
    // A disc of one colour with a lighter ring.
    static engine::SpritePtr Medal(engine::Color32 color);
    // A white triangle pointing right (play), a white square (stop), a three-quarter ring
    // (the loading spinner) and a white bar (the playing bars).
    static engine::SpritePtr PlayIcon();
    static engine::SpritePtr StopIcon();
    static engine::SpritePtr SpinnerRing();
    static engine::SpritePtr Bar();
    // A heart (the favourite toggle's on look).
    static engine::SpritePtr Heart();

    // The sprite tables of the row, by entry.
    // By Difficulty value: 0 (also tutorial songs), Normal, Hard, Extreme, Tutorial.
    static const std::vector<engine::SpritePtr>& DifficultySprites();
    // By Promotion value: None (unused), New, Hot.
    static const std::vector<engine::SpritePtr>& PromotionSprites();
    // By prize - Gold (Gold, Platinum, Diamond, Diamond_Perfect): the row tab of a standard
    // or a deluxe song, the glow behind the prize name and the prize icon.
    static const std::vector<engine::SpritePtr>& EditionTabs(bool deluxe);
    static const std::vector<engine::SpritePtr>& EditionSplashes();
    static const std::vector<engine::SpritePtr>& EditionIcons();
    // The white tab a row shows below Gold, tinted by its edition's default colour.
    static engine::SpritePtr DefaultTab();
    // By SongItemView_Collected::ButtonState: Standard, Deluxe, MedalStandard, MedalDeluxe.
    static const std::vector<engine::SpritePtr>& PlayButtons();
};
