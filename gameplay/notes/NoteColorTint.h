#pragma once
// The plain colour setter of the note templates: writes the theme's note colour as "_Color"
// into the property blocks of its renderers. Mini notes keep their own colour.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "gameplay/notes/INoteColorSetter.h"

namespace engine {
class Renderer;
}

class NoteColorTint : public INoteColorSetter {
public:
    // Scene value: the renderers tinted by the theme.
    std::vector<engine::WeakRef<engine::Renderer>> _renderers;

    void Apply(engine::Color color, bool isMiniNote) override;
    // The glow colour brightened by its boost, kept within the displayable range.
    void Apply2(engine::Color color, float colorBoost, bool isMiniNote) override;

    engine::Color AppliedColor() const { return _color; }

private:
    void Write(engine::Color color);
    engine::Color _color = engine::Color::white();
    engine::MaterialPropertyBlock block_;
};
