/*
 * Turns one lane change of a note's path into the numbers a bent mesh is drawn from. SetUp reads
 * two neighbouring triples and picks the root or the sub layout; both scale the durations by the
 * speed and send the shape to the renderer's property block. Nothing here follows a later change
 * of speed, which needs another SetUp.
 */
#include "gameplay/notes/switch/TrimSubSwitchNoteView.h"

#include <algorithm>
#include <cmath>

#include "content/ConfigNote.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "gameplay/notes/switch/NoteDefines.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"
#include "gameplay/play/LaneSwitchJudge.h"

namespace {

constexpr float S = NoteDefines::STANDARD_NOTE_SIZE;
constexpr float H = NoteDefines::STANDARD_NOTE_SIZE_HALF;

}  // namespace

void TrimSubSwitchNoteView::SetUp(int index, const ConfigNote* note, float movementPerSecond) {
    _data = note;
    _index = index;
    _movementPerSecond = std::isfinite(movementPerSecond) ? movementPerSecond : 0.0f;
    transform()->SetLocalPosition(engine::Vector3::zero());
    // A triple is lane, start time, end time, so index 1 reads elements 3 to 8. A path too short
    // for that keeps the earlier shape.
    const size_t k = static_cast<size_t>(std::max(0, index)) * 3;
    if (!note || k + 5 >= note->Switch.size()) return;  // the callers set up only changes the path has
    const auto& sw = note->Switch;
    _startLane = LaneSwitchJudge::LaneOf(sw[k]);
    _startLaneDuration = sw[k + 2] - sw[k + 1];
    _endLane = LaneSwitchJudge::LaneOf(sw[k + 3]);
    _endLaneDuration = sw[k + 5] - sw[k + 4];
    _diagonalDuration = sw[k + 4] - sw[k + 2];
    // A later segment starts where its first lane ends, because the segment before it has already
    // drawn that straight.
    const float e = index == 0 ? sw[k + 1] : sw[k + 2];
    _duration = sw[k + 5] - e;
    if (index == 0) {
        _segmentType = SegmentType::Root;
        RenderRoot();
    } else {
        _segmentType = SegmentType::Sub;
        RenderSub();
        transform()->SetLocalPosition(
            {-GetLaneWidth(_endLane) * static_cast<float>(note->Lane - _startLane), 0.0f,
             (e - note->PerfectTime) * _movementPerSecond + H - SIMULATION_FIRST_STRAIGHT_DISTANCE});
    }
}

void TrimSubSwitchNoteView::RenderRoot() {
    const float v = _movementPerSecond;
    _cachedDistance = v * _duration;
    _cachedLengthExtend = (_cachedDistance - S) / S;
    // From lane 1 to lane 2 this is 1.07 * (1 - 2) = -1.07, so the far end lies at x = 1.07.
    _shaderData.DeltaLane = GetLaneWidth(_endLane) * static_cast<float>(_startLane - _endLane);
    _shaderData.ChangeLaneNote = v * _startLaneDuration;
    _shaderData.DiagonalHeight = v * _diagonalDuration;
    _shaderData.EndLaneDistance = v * _endLaneDuration;
    _shaderData.JoinOffset = 0.4f;
    Write();
}

void TrimSubSwitchNoteView::RenderSub() {
    const float v = _movementPerSecond;
    // The fixed lead-in counts as length: speed 10 over 0.5 seconds gives 5 + 2 = 7.
    _cachedDistance = v * _duration + SIMULATION_FIRST_STRAIGHT_DISTANCE;
    _cachedLengthExtend = (_cachedDistance - S) / S;
    _shaderData.DeltaLane = GetLaneWidth(_endLane) * static_cast<float>(_startLane - _endLane);
    _shaderData.ChangeLaneNote = SIMULATION_FIRST_STRAIGHT_DISTANCE;
    _shaderData.DiagonalHeight = v * _diagonalDuration;
    _shaderData.EndLaneDistance = v * _endLaneDuration;
    _shaderData.JoinOffset = 0.4f;
    Write();
}

void TrimSubSwitchNoteView::Write() {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    const SwitchNoteArt::PropertyIds& id = SwitchNoteArt::Ids();
    // Reading the block first keeps the properties that others set on this renderer.
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetFloat(id.lengthExtend, _cachedLengthExtend);
    _materialBlock.SetFloat(id.x, _shaderData.DeltaLane);
    _materialBlock.SetFloat(id.changeLaneNote, _shaderData.ChangeLaneNote);
    _materialBlock.SetFloat(id.changeLaneNote2, _shaderData.DiagonalHeight);
    _materialBlock.SetFloat(id.joinOffset, _shaderData.JoinOffset);
    renderer->SetPropertyBlock(_materialBlock);
}
