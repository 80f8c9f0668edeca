#pragma once
// The first generation's switch-note segment: one lane change of a multi-lane path (triples
// k and k + 1), drawn as a bent body from the start of its first lane (Root) or the end of
// it (Sub). No clipping, no culling and no theme colour.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "gameplay/notes/switch/SwitchShaderData.h"

class ConfigNote;
namespace engine {
class Renderer;
}

class TrimSubSwitchNoteView : public engine::Component {
public:
    enum class SegmentType { Root = 0, Sub = 1, Tail = 2 };

    static constexpr float LANE_WIDTH = 1.07f;
    static constexpr float LANE_WIDTH_COMPENSATION = 0.02f;
    static constexpr float SIMULATION_FIRST_STRAIGHT_DISTANCE = 2.0f;

    static float GetLaneWidth(int lane) { return lane == 1 ? LANE_WIDTH + LANE_WIDTH_COMPENSATION : LANE_WIDTH; }

    // Scene values.
    engine::WeakRef<engine::Renderer> _renderer;
    float _notePivotToUpSize = 0.706695f;

    // Lays the segment out for the change from triple `index` to triple `index` + 1.
    void SetUp(int index, const ConfigNote* note, float movementPerSecond);

    SegmentType Type() const { return _segmentType; }
    const SwitchNoteV2RoundJoinShaderData& ShaderData() const { return _shaderData; }
    float CachedDistance() const { return _cachedDistance; }
    float CachedLengthExtend() const { return _cachedLengthExtend; }

protected:
    void RenderRoot();
    void RenderSub();
    void RenderTail() { RenderSub(); }
    void Write();

    const ConfigNote* _data = nullptr;
    int _index = 0;
    float _movementPerSecond = 0.0f;
    int _startLane = 0;
    int _endLane = 0;
    float _startLaneDuration = 0.0f;
    float _endLaneDuration = 0.0f;
    float _diagonalDuration = 0.0f;
    float _duration = 0.0f;
    SegmentType _segmentType = SegmentType::Root;
    float _cachedDistance = 0.0f;
    float _cachedLengthExtend = 0.0f;
    SwitchNoteV2RoundJoinShaderData _shaderData;
    engine::MaterialPropertyBlock _materialBlock;
};
