#pragma once
// One segment of a multi-lane switch note: a straight stretch on one lane or the diagonal
// between two lanes, drawn by the switch shader from the one-note-long base mesh. The segment
// lays itself out in its note's space from the note's switch triples, works out which part
// of its mesh is visible (a bottom and a top trim point), hands the shader those cuts, keeps
// them current after every frame as the note moves, hides what has passed the hold point
// while the note is held and switches its renderer off while it is off screen.
//
// Segment i of a note with L triples (k = i / 2): 0 is the Bottom (rest on lane k), odd
// indexes are diagonals from lane k to lane k + 1, other even ones straights on lane k, and
// 2L - 2 (L >= 2) the Tail. Local space: x across the lanes, z along the track, the note's
// perfect time at z = 0 and later times further ahead.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"
#include "gameplay/notes/switch/SwitchShaderData.h"
#include "gameplay/notes/switch/Switch_Sub_Preset.h"

class ConfigNote;
class INoteColorSetter;
namespace engine {
class Renderer;
}

class TrimSubSwitchNoteViewV2 : public engine::Component {
public:
    enum class SegmentType2 { Bottom = 0, Middle_Diagonal = 1, Middle_Straight = 2, Tail = 3 };

    static constexpr float LANE_WIDTH = 1.07f;
    static constexpr float OFFSCREEN_THRESHOLD_TOP = 10.0f;
    static constexpr float OFFSCREEN_THRESHOLD_BOTTOM = -10.0f;
    static constexpr float TEST_SCREEN_HEIGHT = 2048.0f;
    // Below this length a diagonal's join is fixed by how many lanes it crosses.
    static constexpr float SHORT_DIAGONAL = 0.7f;

    static float GetLaneWidth(int /*endLane*/) { return LANE_WIDTH; }

    // Shader property ids, looked up once per process.
    static int LengthExtend() { return SwitchNoteArt::Ids().lengthExtend; }
    static int NUM_OF_SWITCH_LANE() { return SwitchNoteArt::Ids().x; }
    static int CHANGE_LANE_NOTE() { return SwitchNoteArt::Ids().changeLaneNote; }
    static int JOIN_OFFSET() { return SwitchNoteArt::Ids().joinOffset; }
    static int CHANGE_LANE_NOTE_2() { return SwitchNoteArt::Ids().changeLaneNote2; }
    static int HIDE_BOTTOM() { return SwitchNoteArt::Ids().hideBottom; }
    static int HIDE_TOP() { return SwitchNoteArt::Ids().hideTop; }
    static int GLOW_BOOST() { return SwitchNoteArt::Ids().glowBoost; }
    static int GLOW_COLOR() { return SwitchNoteArt::Ids().glowColor; }
    static int MAIN_COLOR() { return SwitchNoteArt::Ids().mainColor; }

    // The kind, lanes and note-relative times of segment `index` of a note's switch triples;
    // false when the array does not hold that segment.
    struct Layout {
        SegmentType2 type = SegmentType2::Bottom;
        int startLane = 0;
        int endLane = 0;
        float startTime = 0.0f;
        float endTime = 0.0f;
    };
    static bool LayoutOf(const ConfigNote& note, int index, Layout& out);

    // Scene values.
    engine::WeakRef<engine::Renderer> _renderer;
    bool _isTestScene = false;
    bool _isHoldView = false;
    bool _isFailedView = false;
    float _reduceAssetHeight = 0.0f;
    bool _runShaderHideLogic = true;
    Switch_Sub_PresetPtr _bottomPreset;
    Switch_Sub_PresetPtr _middleDiagonalPreset;
    Switch_Sub_PresetPtr _middleStraightPreset;
    Switch_Sub_PresetPtr _tailPreset;
    // The colour-setter hook that gives the segment the current stage colour.
    engine::WeakRef<INoteColorSetter> _changeColor;

    // Clears the per-use state; SetUp calls it first.
    virtual void Recycle();
    // Lays the segment out as segment `index` of `data` and draws it. `modelScaleY` is the
    // vertical scale of its mesh (1 for a note, 0.5 beside a twin, 0.001 in a holding view).
    virtual void SetUp(int index, const ConfigNote* data, float movementPerSecond, TrimSubSwitchNoteViewV2* prev,
                       float modelScaleY);
    virtual void SetColor(engine::Color color);
    // The hold point's screen fraction and world position, from the tap on.
    void SetHoldingHidePoint(float rate, engine::Vector3 point);

    bool IgnoreMe() const { return _ignoreMe; }
    void SetIgnoreMe(bool ignore) { _ignoreMe = ignore; }
    float StartTime() const { return _startTime; }
    float EndTime() const { return _endTime; }
    float Duration() const { return _duration; }
    engine::Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(engine::Vector3 p);
    engine::Vector3 Offset() const { return _offset; }
    void SetOffset(engine::Vector3 o);
    bool IsOffscreen() const { return _isOffscreen; }
    void SetIsOffscreen(bool offscreen);
    void CheckOffscreen();
    // The per-frame refresh (run after every frame's updates).
    void Refresh();

    bool IsInitialized() const { return _isInitialized; }
    int Index() const { return _index; }
    SegmentType2 Type() const { return _segmentType2; }
    int StartLane() const { return _startLane; }
    int EndLane() const { return _endLane; }
    float CachedDistance() const { return _cachedDistance; }
    float TotalDistance() const { return _totalDistance; }
    float CachedLengthExtend() const { return _cachedLengthExtend; }
    const SwitchNoteV2RoundJoinShaderData& ShaderData() const { return _shaderData; }
    engine::Vector3 BottomTrim() const { return _bottomTrim; }
    engine::Vector3 TopTrim() const { return _topTrim; }
    float HideBottom() const { return _hideBottom; }
    float HideTop() const { return _hideTop; }
    float HoldingHideRate() const { return _holdingHideRate; }

protected:
    void Start() override { _OnStart(); }
    void LateUpdate() override { Refresh(); }

    virtual void _OnStart();
    virtual void RenderBottom();
    virtual void _UpdateHide_Bottom();
    virtual void _UpdateHide_Tail();
    virtual void RenderTail();
    void RenderMiddleDiagonal();
    void RenderMiddleStraight();

    // Steps shared by the passes: length, pull-back, length extension, shader data, trims.
    // False when a straight segment has nothing to show.
    bool Measure(const Switch_Sub_Preset& p);
    // Initial hide fractions, the shader writes, the theme colour, and the block handed over.
    void WriteShader();
    void ApplyThemeColor();
    void LoadBlock();
    float ScreenHeight() const { return _screenHeight; }
    // The screen fraction of a world point; false without the play camera.
    static bool ScreenFraction(engine::Vector3 world, float screenHeight, float& out);
    // The hide fractions and the clip depths of the mesh for the current trims.
    void ComputeHide(bool refresh);
    const Switch_Sub_Preset& PresetOf(SegmentType2 type) const;
    const Switch_Sub_Preset& DiagonalPreset() const;

    int _index = 0;
    const ConfigNote* _data = nullptr;
    engine::WeakRef<TrimSubSwitchNoteViewV2> _prev;
    float _movementPerSecond = 0.0f;
    float _modelScaleY = 1.0f;
    SegmentType2 _segmentType2 = SegmentType2::Bottom;
    int _startLane = 0;
    int _endLane = 0;
    float _startTime = 0.0f;
    float _endTime = 0.0f;
    float _duration = 0.0f;
    float _screenHeight = TEST_SCREEN_HEIGHT;
    bool _isInitialized = false;

    float _cachedDistance = 0.0f;
    float _totalDistance = 0.0f;
    float _cachedLengthExtend = 0.0f;
    SwitchNoteV2RoundJoinShaderData _shaderData;
    engine::Vector3 _bottomTrim{};
    engine::Vector3 _topTrim{};
    engine::Vector3 _localBottomTrim{};
    engine::Vector3 _localTopTrim{};
    bool _hasBottomTrim = false;
    bool _hasTopTrim = false;
    engine::Vector3 _localPosition{};
    engine::Vector3 _offset{};
    bool _ignoreMe = false;
    bool _isOffscreen = false;
    float _holdingHideRate = 0.0f;
    engine::Vector3 _holdingHidePoint{};
    float _hideBottom = 0.0f;
    float _hideTop = 1.0f;
    float _hideBottomZ = 0.0f;
    float _hideTopZ = 0.0f;
    engine::MaterialPropertyBlock _materialBlock;
    bool _hasBlock = false;
};
