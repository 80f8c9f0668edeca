#pragma once
// The two sprite-drawn segments that begin and end a switch note's holding view: a stretched
// sprite with a thin centre line (the head, used as Bottom) and the same at the far end with a
// direction arrow for a switch-swipe (the tail, used as Tail). They size their sprite from the
// trim points instead of clipping a mesh, and shorten it by what has passed the hold point.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2.h"

class DiagonalLineDecor;
namespace engine {
class SpriteRenderer;
}

class TrimSubSwitchNoteViewV2_SpriteHead : public TrimSubSwitchNoteViewV2 {
public:
    // Scene values.
    engine::WeakRef<engine::SpriteRenderer> _headSpriteRenderer;
    float _spriteWidth = 0.8f;
    float _SpriteScaleY = 1.0f;
    engine::WeakRef<DiagonalLineDecor> _centerLine;

    void Recycle() override;
    void SetUp(int index, const ConfigNote* data, float movementPerSecond, TrimSubSwitchNoteViewV2* prev,
               float modelScaleY) override;
    void SetColor(engine::Color color) override;

    float YSize() const { return _ySize; }

protected:
    void _OnStart() override;
    void RenderBottom() override;
    void _UpdateHide_Bottom() override;
    void UpdateLength(bool isFirstCall);

    float _ySize = 0.0f;
    engine::MaterialPtr _pooledMaterial;
    engine::MaterialPropertyBlock _spriteBlock;
};

class TrimSubSwitchNoteViewV2_SpriteTail : public TrimSubSwitchNoteViewV2 {
public:
    // Scene values.
    engine::WeakRef<engine::SpriteRenderer> _tailSpriteRenderer;
    float _tailSpriteRendererOffsetX = 0.01f;
    engine::WeakRef<engine::SpriteRenderer> _spriteArrowUp;
    engine::WeakRef<engine::SpriteRenderer> _spriteArrowDown;
    engine::WeakRef<engine::SpriteRenderer> _spriteArrowLeft;
    engine::WeakRef<engine::SpriteRenderer> _spriteArrowRight;
    float _arrowPaddingZ = 0.5f;
    float _arrowMinZ = 0.6f;
    engine::Vector3 _arrowPosition{};
    float _spriteWidth = 0.8f;
    float _SpriteScaleY = 1.0f;
    engine::WeakRef<DiagonalLineDecor> _centerLine;

    void Recycle() override;
    void SetUp(int index, const ConfigNote* data, float movementPerSecond, TrimSubSwitchNoteViewV2* prev,
               float modelScaleY) override;
    void SetColor(engine::Color color) override;

    float YSize() const { return _ySize; }
    bool IsShowArrow() const { return _isShowArrow; }
    engine::SpriteRenderer* Arrow() const { return _spriteArrow.get(); }

protected:
    void _OnStart() override;
    void RenderTail() override;
    void _UpdateHide_Tail() override;
    void UpdateLength(bool isFirstCall);

    engine::WeakRef<engine::SpriteRenderer> _spriteArrow;
    bool _isShowArrow = false;
    engine::Vector2 _arrowOffset{};
    float _ySize = 0.0f;
    engine::MaterialPtr _pooledMaterial;
    engine::MaterialPropertyBlock _spriteBlock;
};
