#pragma once
// The thin line along the centre of a sprite segment; 40 world units long at local z scale 1.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}

class DiagonalLineDecor : public engine::Component {
public:
    static constexpr float MESH_LENGTH = 40.0f;

    // Scene value.
    engine::WeakRef<engine::Renderer> _meshRenderer;

    void ShowMe();
    void HideMe();
    bool IsShown() const;
};
