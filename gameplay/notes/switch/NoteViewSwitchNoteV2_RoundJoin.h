#pragma once
// The view of a switch note that changes lane once with no rest on either lane: one body
// mesh bent by the switch shader (a straight, a diagonal, a straight), held like a hold note
// while the player follows it to its end lane (judged by the lane-switch flow). The
// switch-swipe form draws, and so ends in, a swipe.
//
// Also home to the single-change shape every switch holding view shares: the lane pitch and
// the shape data of one change from the rests on its two lanes.
#include "engine/core/Object.h"
#include "gameplay/notes/switch/LaneSwitchView.h"
#include "gameplay/notes/switch/SwitchShaderData.h"

class SwitchNoteTapViewV2_RoundJoin;

class NoteViewSwitchNoteV2_RoundJoin : public LaneSwitchView {
public:
    using SwitchNoteV2RoundJoinShaderData = ::SwitchNoteV2RoundJoinShaderData;

    static constexpr float LANE_WIDTH = 1.07f;
    static constexpr float LANE_WIDTH_COMPENSATION = 0.02f;
    static constexpr float MIN_ROOT = 1.1f;
    static constexpr float ROOT_COMPENSATION = 0.25f;
    static constexpr float DIAGONAL_COMPENSATION = 0.35f;
    static constexpr float MIN_DIAGONAL = 0.3f;

    // 1.09 for the middle lane, 1.07 for the outer ones.
    static float GetLaneWidth(float endLane);
    static float GetLaneWidth(int endLane) { return GetLaneWidth(static_cast<float>(endLane)); }
    // The shape of one change from its lanes and the rests (seconds) on them. A note without
    // an original duration spreads no head length over its parts.
    static SwitchNoteV2RoundJoinShaderData CalculateSwitchNoteV2RoundJoinData(
        int startLaneIdx, int endLaneIdx, float startLaneDuration, float endLaneDuration, float originalDuration,
        float cachedDistance, float movementPerSecond);
    // Lanes and rests of the first two triples; the note's own lane and no rests when the
    // path is shorter than two triples.
    static void ReadFirstChange(const ConfigNote* note, int& startLane, int& endLane, float& startRest, float& endRest);

    void ApplyThemeColor() override;
    void CustomInitialized() override;
    void OnTappedAndSnapped() override;
    engine::Vector3 GetTailPoint() override;
    engine::Vector2 GetMaxSwitchDeltaX() override;
    void UpdateViewLength() override;

    const SwitchNoteV2RoundJoinShaderData& ShaderData() const { return _shaderData; }
    int StartLane() const { return _startLane; }
    int EndLane() const { return _endLane; }

protected:
    void Start() override { _SubLongNote_OnStart(); }
    virtual void _SubLongNote_OnStart();
    // The screen fraction and world point half a note behind the note; false without camera.
    bool HidePoint(float& rate, engine::Vector3& point) const;

    engine::WeakRef<SwitchNoteTapViewV2_RoundJoin> _customTapView;
    int _startLane = 0;
    int _endLane = 0;
    float _startLaneDuration = 0.0f;
    float _endLaneDuration = 0.0f;
    SwitchNoteV2RoundJoinShaderData _shaderData;
};

// A single-change switch note ending in a swipe. No pool hands it notes: single-change notes
// are all plain switch notes; it is kept for templates that carry it.
class NoteViewSwitchSwipeV2_RoundJoin : public NoteViewSwitchNoteV2_RoundJoin {
protected:
    LaneSwitchJudge::SwipeEnds SwipeEndsDrawn() const override { return LaneSwitchJudge::SwipeEnds::All; }
};
