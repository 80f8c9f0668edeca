/*
 * Turns the first lane change of a note into the straight, diagonal and straight lengths of the
 * bent body and hands them to the shader. UpdateViewLength runs the chain: ReadFirstChange takes
 * lanes and rests from the path, CalculateSwitchNoteV2RoundJoinData makes the shape, and the
 * property block carries it to the renderer. The stored lanes then serve GetTailPoint and
 * GetMaxSwitchDeltaX, so those are right only after UpdateViewLength has run for the note.
 */
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin.h"

#include <algorithm>
#include <cmath>

#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "gameplay/notes/NoteLanes.h"
#include "gameplay/notes/switch/NoteDefines.h"
#include "gameplay/notes/switch/SwitchClip.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"
#include "gameplay/notes/switch/SwitchNoteTapViewV2_RoundJoin.h"
#include "gameplay/play/LaneSwitchJudge.h"

namespace {

constexpr float H = NoteDefines::STANDARD_NOTE_SIZE_HALF;

}  // namespace

float NoteViewSwitchNoteV2_RoundJoin::GetLaneWidth(float endLane) {
    return static_cast<int>(endLane) == 1 ? LANE_WIDTH + LANE_WIDTH_COMPENSATION : LANE_WIDTH;
}

SwitchNoteV2RoundJoinShaderData NoteViewSwitchNoteV2_RoundJoin::CalculateSwitchNoteV2RoundJoinData(
    int startLaneIdx, int endLaneIdx, float startLaneDuration, float endLaneDuration, float originalDuration,
    float cachedDistance, float movementPerSecond) {
    SwitchNoteV2RoundJoinShaderData d;
    const float sr = startLaneDuration, er = endLaneDuration, v = movementPerSecond;
    if (sr == 0.0f && er == 0.0f) {
        d.ChangeLaneNote = MIN_ROOT;
        d.EndLaneDistance = MIN_ROOT;
        // With no rests the diagonal takes what the fixed parts leave: a distance of 5 gives 5 +
        // 0.7067 - 1.1 - 0.35, about 4.257. Only a negative result is replaced by 0.3; a small
        // positive one stays.
        d.DiagonalHeight = cachedDistance + H - MIN_ROOT - DIAGONAL_COMPENSATION;
        if (d.DiagonalHeight < 0.0f) d.DiagonalHeight = MIN_DIAGONAL;
        d.JoinOffset = 0.1f;
    } else {
        const float od = originalDuration;
        // The head's half length is spread over the parts in proportion to their time.
        auto share = [od](float part) { return od > 0.0f && std::isfinite(od) ? H * part / od : 0.0f; };
        const float md = od - sr - er;
        // Example: a duration of 1 s with rests of 0.2 and 0.3 s at speed 10 gives 2 + 0.25 +
        // 0.141 = 2.391 here, 3 + 0.212 = 3.212 for the end and 5 + 0.353 = 5.353 for the
        // diagonal.
        d.ChangeLaneNote = std::max(MIN_ROOT, sr * v + ROOT_COMPENSATION + share(sr));
        d.EndLaneDistance = std::max(MIN_ROOT, er * v + share(er));
        d.DiagonalHeight = md * v + share(md);
        if (d.DiagonalHeight < 0.0f) d.DiagonalHeight = MIN_DIAGONAL;
        d.JoinOffset = 0.4f;
    }
    // Negative towards higher lanes: 0 to 1 gives -1.09, 2 to 0 gives 2.14.
    d.DeltaLane = static_cast<float>(startLaneIdx - endLaneIdx) * GetLaneWidth(endLaneIdx);
    return d;
}

void NoteViewSwitchNoteV2_RoundJoin::ReadFirstChange(const ConfigNote* note, int& startLane, int& endLane,
                                                     float& startRest, float& endRest) {
    // Set before the early return, so a null note or short path still yields usable lanes and zero
    // rests.
    startLane = endLane = note ? std::clamp(note->Lane, 0, 2) : 0;
    startRest = endRest = 0.0f;
    if (!note || note->Switch.size() < 6) return;
    const auto& sw = note->Switch;
    startLane = LaneSwitchJudge::LaneOf(sw[0]);
    endLane = LaneSwitchJudge::LaneOf(sw[3]);
    // A triple is lane, arrival, departure: {0, 0, 0.2, 2, 0.7, 1} gives rests of 0.2 and 0.3.
    startRest = sw[2] - sw[1];
    endRest = sw[5] - sw[4];
}

void NoteViewSwitchNoteV2_RoundJoin::_SubLongNote_OnStart() {
    LaneSwitchView::Start();
}

void NoteViewSwitchNoteV2_RoundJoin::ApplyThemeColor() {
    // Colour asked for before the block is filled is skipped here; UpdateViewLength applies it at
    // its end.
    if (!_hasMaterialBlock) return;
    LaneSwitchView::ApplyThemeColor();
}

void NoteViewSwitchNoteV2_RoundJoin::CustomInitialized() {
    LaneSwitchView::CustomInitialized();
    _customTapView = dynamic_cast<SwitchNoteTapViewV2_RoundJoin*>(_holdingView.get());
    if (SwitchNoteTapViewV2_RoundJoin* tapView = _customTapView.get()) tapView->Data = _data;
}

void NoteViewSwitchNoteV2_RoundJoin::UpdateViewLength() {
    LaneSwitchView::UpdateViewLength();
    ReadFirstChange(_data, _startLane, _endLane, _startLaneDuration, _endLaneDuration);
    _shaderData = CalculateSwitchNoteV2RoundJoinData(_startLane, _endLane, _startLaneDuration, _endLaneDuration,
                                                     _data ? _data->OriginalDuration : 0.0f, _cachedDistance, Speed());
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    const SwitchNoteArt::PropertyIds& id = SwitchNoteArt::Ids();
    // Reads the block back first, so values already set on the renderer survive the write below.
    renderer->GetPropertyBlock(_materialBlock);
    // Must be set before ApplyThemeColor, which otherwise returns at once.
    _hasMaterialBlock = true;
    _materialBlock.SetFloat(id.x, _shaderData.DeltaLane);
    _materialBlock.SetFloat(id.changeLaneNote, _shaderData.ChangeLaneNote);
    _materialBlock.SetFloat(id.changeLaneNote2, _shaderData.DiagonalHeight);
    _materialBlock.SetFloat(id.joinOffset, _shaderData.JoinOffset);
    renderer->SetPropertyBlock(_materialBlock);
    ApplyThemeColor();
}

bool NoteViewSwitchNoteV2_RoundJoin::HidePoint(float& rate, engine::Vector3& point) const {
    point = transform()->position() - engine::Vector3{0.0f, 0.0f, H};
    return SwitchClip::ScreenFraction(point, static_cast<float>(engine::Screen::height()), rate);
}

void NoteViewSwitchNoteV2_RoundJoin::OnTappedAndSnapped() {
    float rate = 0.0f;
    engine::Vector3 point;
    if (!HidePoint(rate, point)) return;
    if (SwitchNoteTapViewV2_RoundJoin* tapView = _customTapView.get()) tapView->SetHidePoint(rate);
}

engine::Vector3 NoteViewSwitchNoteV2_RoundJoin::GetTailPoint() {
    const engine::Vector3 p = transform()->position();
    const float duration = _data ? _data->Duration : 0.0f;
    // The clamp keeps the index within the three lanes.
    return {NoteLanes::X[static_cast<size_t>(std::clamp(_endLane, 0, 2))], p.y, p.z + Speed() * duration};
}

engine::Vector2 NoteViewSwitchNoteV2_RoundJoin::GetMaxSwitchDeltaX() {
    const float span = static_cast<float>(_endLane - _startLane);
    // Returns the leftmost and rightmost offsets from the start lane. Either way the width is that
    // of the higher lane: 0 to 1 gives {0, 1.09}, 2 to 1 gives {-1.07, 0}, and equal lanes give
    // zeros.
    if (_endLane > _startLane) return {0.0f, GetLaneWidth(_endLane) * span};
    return {GetLaneWidth(_startLane) * span, 0.0f};
}
