#pragma once
// The shapes the foundation dialogs are drawn with, made into textures on first use: a
// rounded panel (nine-sliced, so one small texture serves every size) and a soft disc.
#include "engine/render/Sprite.h"

class DialogArt {
public:
    // A white rounded rectangle with corners of CORNER_RADIUS pixels, sliced at the corners.
    static engine::SpritePtr RoundedPanel();
    // A white disc with an anti-aliased edge.
    static engine::SpritePtr Disc();

    static constexpr int PANEL_SIZE = 96;
    static constexpr int CORNER_RADIUS = 40;
    static constexpr int DISC_SIZE = 64;
};
