/*
 * Draws a held switch note with one lane change as a bent mesh, and hands a long rest after the
 * bend to a stretched sprite. SetUp triggers a single full build in UpdateViewLength, which reads
 * the lanes from Data, computes the shader values and decides between mesh and sprite; later calls
 * only move and shorten that sprite through MakeLongTailSprite. Two flags steer this:
 * _isMade3dModel blocks a rebuild and _isShow2DTail lets the shortening run. The hold cut is
 * followed in LateUpdate while the mesh is still enabled.
 */
#include "gameplay/notes/switch/SwitchNoteTapViewV2_RoundJoin.h"

#include <algorithm>
#include <cmath>

#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/NoteLanes.h"
#include "gameplay/notes/switch/NoteDefines.h"
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin.h"
#include "gameplay/notes/switch/SwitchClip.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"

namespace {

constexpr float S = NoteDefines::STANDARD_NOTE_SIZE;
constexpr float H = NoteDefines::STANDARD_NOTE_SIZE_HALF;

}  // namespace

void SwitchNoteTapViewV2_RoundJoin::Initialize() {
    _materialBlock.Clear();
    _isMade3dModel = false;
    if (engine::SpriteRenderer* tail = _tailSpriteRenderer.get()) {
        // The scene size and position are recorded once, because MakeLongTailSprite overwrites
        // both on the sprite. Reading them again after a note was drawn would take the stretched
        // values as the originals.
        if (!_initialized) {
            _originalScaleOfTailSprite = tail->size();
            _originalLocalPositionOfTailSprite = tail->transform()->localPosition();
        }
        _initialized = true;
    }
}

void SwitchNoteTapViewV2_RoundJoin::SetUp(float speed, float duration) {
    if (!_initialized) Initialize();
    _speed = std::isfinite(speed) ? speed : 0.0f;
    _duration = duration;
    // With the flag down, the UpdateViewLength call below does the full build; raising it
    // afterwards turns later calls into tail updates.
    _isMade3dModel = false;
    _isShow2DTail = false;
    _holdCut.Clear();
    UpdateViewLength(duration);
    _isMade3dModel = true;
}

float SwitchNoteTapViewV2_RoundJoin::TailLaneWidth() const {
    return NoteViewSwitchNoteV2_RoundJoin::GetLaneWidth(std::max(_startLane, _endLane));
}

void SwitchNoteTapViewV2_RoundJoin::UpdateViewLength(float remainTime) {
    if (_isMade3dModel) {
        if (_isShow2DTail) MakeLongTailSprite(_shaderData, remainTime, false);
        return;
    }
    _distance = _speed * _duration + H;
    NoteViewSwitchNoteV2_RoundJoin::ReadFirstChange(Data, _startLane, _endLane, _startLaneDuration, _endLaneDuration);
    _shaderData = NoteViewSwitchNoteV2_RoundJoin::CalculateSwitchNoteV2RoundJoinData(
        _startLane, _endLane, _startLaneDuration, _endLaneDuration, Data ? Data->OriginalDuration : 0.0f, _distance,
        _speed);
    float meshLength = _distance;
    engine::SpriteRenderer* tail = _tailSpriteRenderer.get();
    // Both limits must be passed. With the bend ending at 2 and a distance of 6, the rest is 4, so
    // the sprite takes it and the mesh ends at 2. With the bend ending at 1 and a distance of 4.5,
    // the rest is 3.5 but the note is under 5, so the mesh draws it whole.
    const bool longTail = Data && Data->NumOfSwitchCount() == 1 &&
                          _distance - _shaderData.ChangeLaneNote - _shaderData.DiagonalHeight > LONG_TAIL &&
                          _distance > LONG_NOTE;
    if (longTail && tail) {
        _isShow2DTail = true;
        MakeLongTailSprite(_shaderData, remainTime, true);
        tail->SetEnabled(true);
        meshLength = _shaderData.ChangeLaneNote + _shaderData.DiagonalHeight;
    } else {
        _isShow2DTail = false;
        if (tail) tail->SetEnabled(false);
    }
    _lengthExtend = (meshLength - _notePivotToUpSize) / S;
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    // MakeLongTailSprite switches this renderer off once the bend has passed, so a view used for
    // another note has to switch it on again.
    renderer->SetEnabled(true);
    const SwitchNoteArt::PropertyIds& id = SwitchNoteArt::Ids();
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetFloat(id.lengthExtend, _lengthExtend);
    _materialBlock.SetFloat(id.x, _shaderData.DeltaLane);
    _materialBlock.SetFloat(id.changeLaneNote, _shaderData.ChangeLaneNote);
    _materialBlock.SetFloat(id.changeLaneNote2, _shaderData.DiagonalHeight);
    _materialBlock.SetFloat(id.joinOffset, _shaderData.JoinOffset);
    // These two writes replace the cut values an earlier note may have left in the block.
    _materialBlock.SetFloat(id.hide, 0.0f);
    _materialBlock.SetFloat(SwitchNoteArt::HideBottomZ(), -SwitchNoteArt::NO_CLIP);
    renderer->SetPropertyBlock(_materialBlock);
}

void SwitchNoteTapViewV2_RoundJoin::UpdateViewLength_2DTail(float remainTime) {
    MakeLongTailSprite(_shaderData, remainTime, false);
}

void SwitchNoteTapViewV2_RoundJoin::MakeLongTailSprite(const SwitchNoteV2RoundJoinShaderData& data, float remainTime,
                                                       bool isFirstCall) {
    const float bend = data.ChangeLaneNote + data.DiagonalHeight;
    const float w = TailLaneWidth();
    // Length already consumed by the hold. With a Duration of 2, 1.5 remaining and speed 10, held
    // is 5; if the bend ends at 3, the sprite moves back by 2 and loses 2 of its length.
    const float held = ((Data ? Data->Duration : 0.0f) - remainTime) * _speed;
    float z = H - bend;
    float length = _distance - bend + H;
    if (held > bend) {
        // The bend has passed the hold point: only the sprite is left, shortened.
        if (engine::Renderer* renderer = _renderer.get()) renderer->SetEnabled(false);
        z -= held - bend;
        length -= held - bend;
    } else if (!isFirstCall) {
        // While the bend is still being held the tail keeps its full length, so the layout from
        // the first call stands.
        return;
    }
    engine::SpriteRenderer* tail = _tailSpriteRenderer.get();
    if (!tail) return;
    const float scaleY = tail->transform()->localScale().y;
    // The size is divided by the local y scale so that the scaled sprite comes out at the wanted
    // length; a scale near zero skips the division.
    tail->SetSize({_originalScaleOfTailSprite.x, std::fabs(scaleY) > 1e-6f ? length / scaleY : length});
    tail->transform()->SetLocalPosition(
        {w * static_cast<float>(_startLane - _endLane), _originalLocalPositionOfTailSprite.y, z});
}

void SwitchNoteTapViewV2_RoundJoin::SetHidePoint(float rate) {
    if (!_runShaderHideLogic) return;
    _holdCut.Set(_renderer.get(), _materialBlock, rate);
}

void SwitchNoteTapViewV2_RoundJoin::LateUpdate() {
    // The held note keeps moving while the hold point stays on screen: the cut follows.
    engine::Renderer* renderer = _renderer.get();
    if (renderer && renderer->enabled()) _holdCut.Follow(renderer, _materialBlock);
}

void SwitchNoteTapViewV2_RoundJoin::SetColor(engine::Color color) {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetColor(SwitchNoteArt::Ids().mainColor, color);
    renderer->SetPropertyBlock(_materialBlock);
}

void SwitchSwipeNoteTapViewV2_RoundJoin::UpdateViewLength(float remainTime) {
    // The base call comes first because it fills in _distance and both lanes, which the arrow
    // position reads.
    SwitchNoteTapViewV2_RoundJoin::UpdateViewLength(remainTime);
    if (engine::Transform* arrow = _spriteArrow.get())
        arrow->SetLocalPosition({TailLaneWidth() * static_cast<float>(_startLane - _endLane), _arrowPosition.y,
                                 (_distance - _arrowPaddingZ) * _arrowDirection});
}
