#pragma once
// The note art of the game, drawn once per process into textures: flat rounded tiles, the
// arrow glyph of swipe notes, the stage mark, the bar of a held note, and the mesh and
// vertex program of a hold's body. Everything is drawn in white and greys so that the theme
// colour can tint it.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

class NoteArt {
public:
    // Width of a note across its lane, and depth of a tap tile along it (world units).
    static constexpr float NOTE_WIDTH = 1.0f;
    static constexpr float TILE_DEPTH = 0.42f;
    static constexpr float MINI_WIDTH = 0.62f;
    // Name of the vertex program that stretches a hold's body by "_LengthExtend".
    static constexpr const char* HOLD_BODY_SHADER = "Tolva/NoteHoldBody";

    static engine::SpritePtr Tile();
    static engine::SpritePtr MiniTile();
    // A diamond drawn over stage notes.
    static engine::SpritePtr StageMark();
    // A chevron pointing up (away from the player); rotate it for the other directions.
    static engine::SpritePtr Arrow();
    // The bar of a held note: pivot at its near end, drawn sliced to any length.
    static engine::SpritePtr HoldBar();
    // A base body one head long (z from -0.706695 to 0.706695), cut along z so that it stays
    // close to true perspective when stretched.
    static engine::MeshPtr HoldBodyMesh();
    static engine::MaterialPtr HoldBodyMaterial();
    // The alternative look of the holding bar, for the lower of two twin holds.
    static engine::MaterialPtr AlternativeHoldBarMaterial();
};
