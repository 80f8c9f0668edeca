#pragma once
// The theme colour setter of one note renderer: writes the note colour (and, with the new
// colour system, the glow boost) into the renderer's property block under a named colour
// property. A colour that arrives before the component starts is applied when it starts.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "gameplay/notes/INoteColorSetter.h"

namespace engine {
class Renderer;
}

class MaterialChangeColor : public INoteColorSetter {
public:
    // Scene values.
    engine::WeakRef<engine::Renderer> _renderer;
    std::string _propertyName = "_Color";

    // Old colour system: alpha 1, red, green and blue capped.
    void Apply(engine::Color color, bool isMiniNote) override;
    // New colour system: alpha 1 (not capped) and the glow boost.
    void Apply2(engine::Color color, float colorBoost, bool isMiniNote) override;

    // For the lane-switch views' own blocks.
    static void ApplyStatic(engine::MaterialPropertyBlock& block, engine::Color color, int propertyId);
    static void ApplyStatic_2(engine::MaterialPropertyBlock& block, engine::Color color, int propertyId,
                              float colorBoost, int propertyBoostId);

    engine::Color StoredColor() const { return _color; }
    bool IsInitialized() const { return _isInitialized; }

protected:
    void Start() override;

private:
    void ApplyNow();

    int _propertyColorId = -1;
    int _propertyColorBoostId = -1;
    engine::MaterialPropertyBlock _materialBlock;
    bool _isInitialized = false;
    bool _needApplyAfterInitialization = false;
    bool _isNewColorSystem = false;
    bool _isMiniNote = false;
    engine::Color _color = engine::Color::white();
    float _colorBoost = 0.0f;
};
