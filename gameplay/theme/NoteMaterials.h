#pragma once
// Sets the glow strength of the shared note materials once, when the play scene is made.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}

class NoteMaterials : public engine::Component {
public:
    // Scene values.
    std::vector<engine::WeakRef<engine::Renderer>> _noteRenderers;
    float _glowBoost = 1.5f;

protected:
    // At its start: the builder sets the renderers after adding the component.
    void Start() override;
};
