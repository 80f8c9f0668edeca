#pragma once
// The art of the lane-switch notes: the base body mesh every switch shape stretches (one note
// long, cut finely along z so that a bend stays smooth), the vertex program that stretches,
// bends and clips it, the thin centre line of the sprite segments, and the materials.
//
// The program reads "_LengthExtend" (extra note lengths), "_ChangeLaneNote1" (straight length
// before the bend), "_ChangeLaneNote2" (length of the bend along the track), "_X" (sideways
// offset of the change: the far end lies at x = -_X), "_JoinOffset" (size of the rounded
// joins), "_MainColor" and "_GlowColor" (tints) and "_GlowBoost". The screen-space clip
// ("_HideBottom", "_HideTop", "_Hide": screen fractions) reaches the program as the two
// mesh-local depths of those fractions, "_HideBottomZ" and "_HideTopZ", which the component
// that owns the body works out from the same points it projects: on the flat lane plane a
// screen fraction and a depth along the track name the same cut.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

class SwitchNoteArt {
public:
    static constexpr const char* SWITCH_SHADER = "Tolva/SwitchNote";
    // Width of a switch body across its lane, world units.
    static constexpr float BODY_WIDTH = 0.76f;
    // A clip depth meaning "no clip on this side".
    static constexpr float NO_CLIP = 1.0e6f;

    static engine::MeshPtr BodyMesh();
    // The note body (theme tinted) and the holding look (brighter, flat).
    static engine::MaterialPtr BodyMaterial();
    static engine::MaterialPtr HoldingMaterial();
    // The centre line: 40 units long along z from its origin, one unit wide.
    static engine::MeshPtr LineMesh();
    static engine::MaterialPtr LineMaterial();
    // The template material of the sprite segments' pool entry "SwitchHoldTail".
    static engine::MaterialPtr HoldTailMaterial();
    // The stretched sprite of the sprite segments: pivot at its near end, sliced.
    static engine::SpritePtr HoldTailSprite();

    // The ids of every property the switch bodies and their program use, looked up once.
    struct PropertyIds {
        int lengthExtend, x, changeLaneNote, changeLaneNote2, joinOffset, smoothScale;
        int mainColor, glowColor, glowBoost;
        int hide, hideBottom, hideTop, hideBottomZ, hideTopZ;
    };
    static const PropertyIds& Ids();
    // Ids of the helper clip depths.
    static int HideBottomZ() { return Ids().hideBottomZ; }
    static int HideTopZ() { return Ids().hideTopZ; }

    // The sideways share (0 at the start of the bend, 1 past it) at distance s from the near
    // end of the stretched mesh, for a bend of length `height` starting at `straight`, with
    // rounded joins of size `join`. Pure; used by the program and by tests.
    static float Bend(float s, float straight, float height, float join);
};
