/*
 * Turns the trim points measured by the base class into the length and position of a stretched
 * sprite, its centre line and, on a swipe tail, an arrow. Render passes call UpdateLength(true)
 * and the hide hooks call UpdateLength(false); both recompute everything from the current trims
 * and hold point, so no error builds up between frames. The segment's own transform marks the
 * sprite's uncut start, and the hold cut is applied to the sprite inside it. SetUp borrows a
 * pooled material that Recycle hands back.
 */
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2_Sprites.h"

#include <algorithm>

#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/switch/CurveSpriteMaterialPooler.h"
#include "gameplay/notes/switch/DiagonalLineDecor.h"
#include "gameplay/notes/switch/NoteDefines.h"

namespace {

constexpr float H = NoteDefines::STANDARD_NOTE_SIZE_HALF;
// The sprite sits a hair under the lane plane so that the centre line reads over it.
constexpr float SPRITE_DROP = -0.04f;
constexpr float LINE_WIDTH = 0.11f;
// The centre line stops short of the arrow, or of the sprite's rounded end.
constexpr float LINE_SHORT_OF_ARROW = 0.96339f;
constexpr float LINE_SHORT_OF_END = 0.2f;
constexpr float TAIL_LEAD = 0.4f;

engine::MaterialPtr TakeMaterial() {
    CurveSpriteMaterialPooler* pool = CurveSpriteMaterialPooler::Instance();
    return pool ? pool->GetPooledMaterial(CurveSpriteMaterialPooler::SWITCH_HOLD_TAIL) : nullptr;
}

// Clears the caller's pointer even when the pool is already gone, and ignores an empty one, so a
// repeated Recycle cannot return the same material twice.
void GiveBack(engine::MaterialPtr& material) {
    if (!material) return;
    if (CurveSpriteMaterialPooler* pool = CurveSpriteMaterialPooler::Instance()) pool->ReturnPooledMaterial(material);
    material.reset();
}

// Stretches the line's mesh along z to exactly `length`. With `show` false a visible line is only
// moved and rescaled, and a hidden one stays hidden; a length of zero or less hides it either way.
void PlaceLine(DiagonalLineDecor* line, engine::Vector3 at, float length, bool show) {
    if (!line) return;
    if (length > 0.0f) {
        line->transform()->SetLocalPosition(at);
        line->transform()->SetLocalScale({LINE_WIDTH, 1.0f, length / DiagonalLineDecor::MESH_LENGTH});
        if (show) line->ShowMe();
    } else {
        line->HideMe();
    }
}

void SetSpriteColor(engine::SpriteRenderer* sprite, engine::MaterialPropertyBlock& block, engine::Color color) {
    if (!sprite) return;
    // Reads the sprite's current block first, so setting the colour keeps the other properties
    // already in it.
    sprite->GetPropertyBlock(block);
    block.SetColor(engine::Shader::ColorId(), color);
    sprite->SetPropertyBlock(block);
}

}  // namespace

// ---- head ----

void TrimSubSwitchNoteViewV2_SpriteHead::_OnStart() {
    if (engine::SpriteRenderer* sprite = _headSpriteRenderer.get()) sprite->GetPropertyBlock(_spriteBlock);
}

void TrimSubSwitchNoteViewV2_SpriteHead::Recycle() {
    TrimSubSwitchNoteViewV2::Recycle();
    if (engine::SpriteRenderer* sprite = _headSpriteRenderer.get())
        sprite->transform()->SetLocalPosition(engine::Vector3::zero());
    GiveBack(_pooledMaterial);
}

void TrimSubSwitchNoteViewV2_SpriteHead::SetUp(int index, const ConfigNote* data, float movementPerSecond,
                                               TrimSubSwitchNoteViewV2* prev, float modelScaleY) {
    TrimSubSwitchNoteViewV2::SetUp(index, data, movementPerSecond, prev, modelScaleY);
    // The length comes from speed times duration: 8 units per second over 0.5 s gives 4.
    _cachedDistance = _movementPerSecond * _duration;
    _pooledMaterial = TakeMaterial();
    if (engine::SpriteRenderer* sprite = _headSpriteRenderer.get())
        if (_pooledMaterial) sprite->SetSharedMaterial(_pooledMaterial);
}

void TrimSubSwitchNoteViewV2_SpriteHead::RenderBottom() {
    TrimSubSwitchNoteViewV2::RenderBottom();
    UpdateLength(true);
}

// Replaces the base pass without calling it, since this segment is shortened by resizing its
// sprite.
void TrimSubSwitchNoteViewV2_SpriteHead::_UpdateHide_Bottom() {
    UpdateLength(false);
}

void TrimSubSwitchNoteViewV2_SpriteHead::UpdateLength(bool isFirstCall) {
    // The sprite starts H before the bottom trim, so H is added to the span between the trims; a
    // positive top trim of the preset lengthens the far end as well.
    _ySize = (_localTopTrim.z - _localBottomTrim.z) + H +
             Switch_Sub_Preset::Positive(PresetOf(SegmentType2::Bottom).TrimTop);
    transform()->SetLocalPosition(_localPosition + _offset + engine::Vector3{0.0f, 0.0f, _localBottomTrim.z - H});
    engine::SpriteRenderer* sprite = _headSpriteRenderer.get();
    // Read after the move above, because the hold test needs the world position of this frame's
    // start.
    const float segmentZ = transform()->position().z;
    engine::Vector3 spriteAt{0.0f, SPRITE_DROP, 0.0f};
    // The hide rate stays 0 until a hold point is set, so nothing is cut before then. Start and
    // length change by the same amount, which keeps the far end in place while the near end
    // follows the hold point.
    if (_holdingHideRate > 0.0f && segmentZ < _holdingHidePoint.z) {
        const float h = _holdingHidePoint.z - segmentZ;
        spriteAt.z = h;
        _ySize -= h;
    }
    // A hold point beyond the far end would give a negative size: length 2 with a cut of 3 becomes
    // 0, and the line is hidden below.
    _ySize = std::max(0.0f, _ySize);
    if (sprite) {
        sprite->transform()->SetLocalPosition(spriteAt);
        sprite->SetSize({_spriteWidth, _SpriteScaleY != 0.0f ? _ySize / _SpriteScaleY : _ySize});
    }
    DiagonalLineDecor* line = _centerLine.get();
    if (!line) return;
    if (_ySize > 0.0f) {
        // While the cut is shorter than H the line starts at H, leaving the sprite's lead bare;
        // after that it starts where the sprite does.
        if (spriteAt.z < H)
            PlaceLine(line, {0.0f, 0.001f, H}, _ySize - H, isFirstCall && !_isFailedView);
        else
            PlaceLine(line, {0.0f, 0.0f, spriteAt.z}, _ySize, isFirstCall && !_isFailedView);
    } else {
        line->HideMe();
    }
}

void TrimSubSwitchNoteViewV2_SpriteHead::SetColor(engine::Color color) {
    SetSpriteColor(_headSpriteRenderer.get(), _spriteBlock, color);
}

// ---- tail ----

void TrimSubSwitchNoteViewV2_SpriteTail::_OnStart() {
    if (DiagonalLineDecor* line = _centerLine.get()) {
        line->gameObject()->SetActive(true);
        line->HideMe();
    }
    if (engine::SpriteRenderer* sprite = _tailSpriteRenderer.get()) sprite->GetPropertyBlock(_spriteBlock);
}

void TrimSubSwitchNoteViewV2_SpriteTail::Recycle() {
    TrimSubSwitchNoteViewV2::Recycle();
    _isShowArrow = false;
    if (engine::SpriteRenderer* sprite = _tailSpriteRenderer.get())
        sprite->transform()->SetLocalPosition({_tailSpriteRendererOffsetX, 0.0f, 0.0f});
    // All four are switched off, whichever was in use, so a reused view never shows the arrow of
    // its previous note.
    for (auto* arrow : {&_spriteArrowUp, &_spriteArrowDown, &_spriteArrowLeft, &_spriteArrowRight})
        if (engine::SpriteRenderer* r = arrow->get()) r->SetEnabled(false);
    _spriteArrow.reset();
    GiveBack(_pooledMaterial);
}

void TrimSubSwitchNoteViewV2_SpriteTail::SetUp(int index, const ConfigNote* data, float movementPerSecond,
                                               TrimSubSwitchNoteViewV2* prev, float modelScaleY) {
    TrimSubSwitchNoteViewV2::SetUp(index, data, movementPerSecond, prev, modelScaleY);
    _cachedDistance = _movementPerSecond * _duration;
    _arrowOffset = {0.0f, 0.0f};
    _isShowArrow = data && data->IsSwitchSwipe();
    if (_isShowArrow) {
        if (data->EndLane >= 0 && data->EndLane <= 2) _arrowOffset.x = -0.01f;
        switch (data->Type) {
            case NoteType::SwitchSwipeTop:
                _spriteArrow = _spriteArrowUp;
                break;
            case NoteType::SwitchSwipeBottom:
                _spriteArrow = _spriteArrowDown;
                break;
            case NoteType::SwitchSwipeLeft:
                _spriteArrow = _spriteArrowLeft;
                break;
            // Any swipe type other than top, bottom or left gets the right arrow.
            default:
                _spriteArrow = _spriteArrowRight;
                break;
        }
        if (engine::SpriteRenderer* arrow = _spriteArrow.get()) arrow->SetEnabled(true);
    }
    _pooledMaterial = TakeMaterial();
    if (engine::SpriteRenderer* sprite = _tailSpriteRenderer.get())
        if (_pooledMaterial) sprite->SetSharedMaterial(_pooledMaterial);
}

void TrimSubSwitchNoteViewV2_SpriteTail::RenderTail() {
    TrimSubSwitchNoteViewV2::RenderTail();
    UpdateLength(true);
}

void TrimSubSwitchNoteViewV2_SpriteTail::_UpdateHide_Tail() {
    UpdateLength(false);
}

void TrimSubSwitchNoteViewV2_SpriteTail::UpdateLength(bool isFirstCall) {
    // Runs from TAIL_LEAD before the bottom trim to the segment's full distance: distance 6 with
    // the trim at 0 gives 6.4, starting at -0.4. A hold point 1 past that start leaves 5.4.
    _ySize = _totalDistance - _localBottomTrim.z + TAIL_LEAD;
    transform()->SetLocalPosition(_localPosition + _offset +
                                  engine::Vector3{0.0f, 0.0f, _localBottomTrim.z - TAIL_LEAD});
    const float segmentZ = transform()->position().z;
    engine::Vector3 spriteAt{_tailSpriteRendererOffsetX, SPRITE_DROP, 0.0f};
    if (_holdingHideRate > 0.0f && segmentZ < _holdingHidePoint.z) {
        const float h = _holdingHidePoint.z - segmentZ;
        spriteAt.z = h;
        _ySize -= h;
    }
    _ySize = std::max(0.0f, _ySize);
    if (engine::SpriteRenderer* sprite = _tailSpriteRenderer.get()) {
        sprite->transform()->SetLocalPosition(spriteAt);
        // The size is divided by the sprite's own scale to keep the drawn length: 5.4 at scale 0.5
        // needs 10.8. A zero scale skips the division.
        sprite->SetSize({_spriteWidth, _SpriteScaleY != 0.0f ? _ySize / _SpriteScaleY : _ySize});
    }
    float lineLength = _ySize - LINE_SHORT_OF_END;
    if (_isShowArrow) {
        // The arrow sits _arrowPaddingZ before the far end but at least _arrowMinZ from the
        // sprite's start. With the defaults, 5.4 puts it at 4.9, while 0.8 would give 0.3 and is
        // held at 0.6.
        const float z = std::max(_ySize - _arrowPaddingZ, _arrowMinZ);
        if (engine::SpriteRenderer* arrow = _spriteArrow.get())
            arrow->transform()->SetLocalPosition(
                spriteAt + engine::Vector3{_arrowPosition.x + _arrowOffset.x, _arrowPosition.y, z});
        lineLength = _ySize - LINE_SHORT_OF_ARROW;
    }
    // Only a render pass may show the line, and not in a failed view; a refresh can shorten or
    // hide it but not bring it back.
    PlaceLine(_centerLine.get(), {0.0f, 0.001f, spriteAt.z}, lineLength, isFirstCall && !_isFailedView);
}

void TrimSubSwitchNoteViewV2_SpriteTail::SetColor(engine::Color color) {
    SetSpriteColor(_tailSpriteRenderer.get(), _spriteBlock, color);
}
