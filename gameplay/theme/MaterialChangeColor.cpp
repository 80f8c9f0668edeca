/*
 * Writes a note colour into a renderer's property block, either at once or when Start runs. Apply
 * and Apply2 only record the request and which colour system it uses, and ApplyNow turns that
 * state into block values. The static variants do the same colour preparation on a block the
 * caller owns, without any stored state.
 */
#include "gameplay/theme/MaterialChangeColor.h"

#include "base/core/ColorHelper.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace {

int GlowBoostId() {
    static const int id = engine::Shader::PropertyToID("_GlowBoost");
    return id;
}

engine::Color Opaque(engine::Color c) {
    c.a = 1.0f;
    return c;
}

}  // namespace

void MaterialChangeColor::Start() {
    _propertyColorId = engine::Shader::PropertyToID(_propertyName);
    _propertyColorBoostId = GlowBoostId();
    _materialBlock = engine::MaterialPropertyBlock();
    _isInitialized = true;
    // The ids must be resolved before this replay. If several colours came in before the start,
    // only the last one is applied, since each call overwrites the same fields.
    if (_needApplyAfterInitialization) {
        _needApplyAfterInitialization = false;
        ApplyNow();
    }
}

void MaterialChangeColor::Apply(engine::Color color, bool isMiniNote) {
    _isNewColorSystem = false;
    _color = color;
    _isMiniNote = isMiniNote;
    if (_isInitialized)
        ApplyNow();
    else
        _needApplyAfterInitialization = true;
}

void MaterialChangeColor::Apply2(engine::Color color, float colorBoost, bool isMiniNote) {
    _isNewColorSystem = true;
    _color = color;
    _colorBoost = colorBoost;
    _isMiniNote = isMiniNote;
    if (_isInitialized)
        ApplyNow();
    else
        _needApplyAfterInitialization = true;
}

void MaterialChangeColor::ApplyNow() {
    // Stored before the mini note check, so StoredColor() returns the adjusted colour even when
    // nothing is drawn with it.
    _color = _isNewColorSystem ? Opaque(_color) : ColorHelper::Clamp(Opaque(_color));
    // Mini notes keep their own colour.
    if (_isMiniNote) return;
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    // Fetches the renderer's current block first, so writing it back keeps the properties set by
    // others.
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetColor(_propertyColorId, _color);
    if (_isNewColorSystem) _materialBlock.SetFloat(_propertyColorBoostId, _colorBoost);
    renderer->SetPropertyBlock(_materialBlock);
}

void MaterialChangeColor::ApplyStatic(engine::MaterialPropertyBlock& block, engine::Color color, int propertyId) {
    block.SetColor(propertyId, ColorHelper::Clamp(Opaque(color)));
}

void MaterialChangeColor::ApplyStatic_2(engine::MaterialPropertyBlock& block, engine::Color color, int propertyId,
                                        float colorBoost, int propertyBoostId) {
    block.SetColor(propertyId, Opaque(color));
    block.SetFloat(propertyBoostId, colorBoost);
}
