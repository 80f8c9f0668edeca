#pragma once
// The colour setter of a note view: takes the theme's note colour and applies it to the
// note's renderers. The stage theming supplies the full setter; NoteColorTint is the plain
// one the note templates carry.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class INoteColorSetter : public engine::Component {
public:
    // Old colour system: one colour.
    virtual void Apply(engine::Color color, bool isMiniNote) = 0;
    // New colour system: a glow colour and its boost.
    virtual void Apply2(engine::Color color, float colorBoost, bool isMiniNote) = 0;
};
