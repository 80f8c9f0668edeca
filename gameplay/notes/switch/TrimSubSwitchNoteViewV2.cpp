/*
 * Draws one part of a lane-switch path, a straight or a diagonal, and cuts it so that it joins its
 * neighbours. SetUp finds the part in the note's array, places it and measures it; measuring
 * yields the mesh length and the trim points, which are kept in local space so that they travel
 * with the segment. Refresh then turns those points into screen fractions again, together with the
 * hold point, and updates the cut. Shader values go through the renderer's property block, which
 * is read before it is changed because the colour code writes to it too.
 */
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2.h"

#include <algorithm>
#include <cmath>

#include "base/core/MyDebug.h"
#include "common/GameStaticFlag.h"
#include "common/GameStaticObj.h"
#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "gameplay/notes/INoteColorSetter.h"
#include "gameplay/notes/NoteLanes.h"
#include "gameplay/notes/switch/NoteDefines.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"
#include "gameplay/play/LaneSwitchJudge.h"

namespace {

constexpr float S = NoteDefines::STANDARD_NOTE_SIZE;
constexpr float H = NoteDefines::STANDARD_NOTE_SIZE_HALF;

float P(float v) {
    return Switch_Sub_Preset::Positive(v);
}

const Switch_Sub_Preset& DefaultPreset() {
    static const Switch_Sub_Preset preset;
    return preset;
}

}  // namespace

// A path of n triples has 2n - 1 segments: even indexes are the straights and odd ones the
// diagonals between them. Three triples give Bottom, Diagonal, Straight, Diagonal, Tail for
// indexes 0 to 4. The upper bound also keeps the diagonal's read of the next triple inside the
// array, and a single triple yields just a Bottom. Times come out relative to the note's perfect
// time.
bool TrimSubSwitchNoteViewV2::LayoutOf(const ConfigNote& note, int index, Layout& out) {
    const int triples = static_cast<int>(note.Switch.size() / 3);
    if (triples < 1 || index < 0 || index > 2 * triples - 2) return false;
    const auto& sw = note.Switch;
    const size_t k = static_cast<size_t>(index / 2) * 3;
    if (index % 2 == 1) {
        out.type = SegmentType2::Middle_Diagonal;
        out.startLane = LaneSwitchJudge::LaneOf(sw[k]);
        out.endLane = LaneSwitchJudge::LaneOf(sw[k + 3]);
        // The diagonal spans the gap between leaving one lane and arriving in the next.
        out.startTime = sw[k + 2] - note.PerfectTime;
        out.endTime = sw[k + 4] - note.PerfectTime;
        return true;
    }
    if (index == 0)
        out.type = SegmentType2::Bottom;
    else if (index == 2 * triples - 2)
        out.type = SegmentType2::Tail;
    else
        out.type = SegmentType2::Middle_Straight;
    out.startLane = out.endLane = LaneSwitchJudge::LaneOf(sw[k]);
    out.startTime = sw[k + 1] - note.PerfectTime;
    out.endTime = sw[k + 2] - note.PerfectTime;
    return true;
}

void TrimSubSwitchNoteViewV2::_OnStart() {
    LoadBlock();
}

void TrimSubSwitchNoteViewV2::LoadBlock() {
    // Once a block has been read or written, a later start must not fetch it again.
    if (_hasBlock) return;
    if (engine::Renderer* renderer = _renderer.get()) {
        renderer->GetPropertyBlock(_materialBlock);
        _hasBlock = true;
    }
}

// Clears what the previous use left behind. The renderer is switched on again because off-screen
// culling may have disabled it, and the initialized flag drops so that Refresh ignores the segment
// until SetUp has finished.
void TrimSubSwitchNoteViewV2::Recycle() {
    if (engine::Renderer* renderer = _renderer.get()) renderer->SetEnabled(true);
    _ignoreMe = false;
    _isOffscreen = false;
    _holdingHideRate = 0.0f;
    _holdingHidePoint = {};
    _offset = {};
    _localPosition = {};
    _hasBottomTrim = _hasTopTrim = false;
    _hideBottom = 0.0f;
    _hideTop = 1.0f;
    _isInitialized = false;
}

// The path position and the mesh offset are stored apart, so that changing one keeps the other;
// the transform holds their sum.
void TrimSubSwitchNoteViewV2::SetLocalPosition(engine::Vector3 p) {
    _localPosition = p;
    transform()->SetLocalPosition(_localPosition + _offset);
}

void TrimSubSwitchNoteViewV2::SetOffset(engine::Vector3 o) {
    _offset = o;
    transform()->SetLocalPosition(_localPosition + _offset);
}

void TrimSubSwitchNoteViewV2::SetIsOffscreen(bool offscreen) {
    _isOffscreen = offscreen;
    if (engine::Renderer* renderer = _renderer.get())
        if (renderer->enabled() == offscreen) renderer->SetEnabled(!offscreen);
}

void TrimSubSwitchNoteViewV2::CheckOffscreen() {
    const float z = transform()->position().z;
    // The segment covers z to z + _totalDistance, so it is hidden once its near end is past the
    // top threshold or its far end is below the bottom one.
    SetIsOffscreen(z > OFFSCREEN_THRESHOLD_TOP || z + _totalDistance < OFFSCREEN_THRESHOLD_BOTTOM);
}

// Only stores the values: they take effect at the next Refresh, and a SetUp clears them.
void TrimSubSwitchNoteViewV2::SetHoldingHidePoint(float rate, engine::Vector3 point) {
    _holdingHideRate = rate;
    _holdingHidePoint = point;
}

const Switch_Sub_Preset& TrimSubSwitchNoteViewV2::PresetOf(SegmentType2 type) const {
    const Switch_Sub_PresetPtr* p = &_bottomPreset;
    switch (type) {
        case SegmentType2::Bottom:
            p = &_bottomPreset;
            break;
        case SegmentType2::Middle_Diagonal:
            p = &_middleDiagonalPreset;
            break;
        case SegmentType2::Middle_Straight:
            p = &_middleStraightPreset;
            break;
        case SegmentType2::Tail:
            p = &_tailPreset;
            break;
    }
    // The fallback is a static object, so the returned reference stays valid when no preset is
    // assigned.
    return *p ? **p : DefaultPreset();
}

const Switch_Sub_Preset& TrimSubSwitchNoteViewV2::DiagonalPreset() const {
    return PresetOf(SegmentType2::Middle_Diagonal);
}

void TrimSubSwitchNoteViewV2::SetUp(int index, const ConfigNote* data, float movementPerSecond,
                                    TrimSubSwitchNoteViewV2* prev, float modelScaleY) {
    // Must come first: it clears the flags and offsets that the steps below set again.
    Recycle();
    _index = index;
    _data = data;
    _prev = prev;
    _movementPerSecond = std::isfinite(movementPerSecond) ? movementPerSecond : 0.0f;
    _modelScaleY = modelScaleY;
    _screenHeight = _isTestScene ? TEST_SCREEN_HEIGHT : static_cast<float>(engine::Screen::height());

    Layout layout;
    if (!data || !LayoutOf(*data, index, layout)) {
        // The callers only set up segments the array holds; anything else draws nothing.
        MyDebug::Error("Switch segment " + std::to_string(index) + " is outside its note's path");
        _ignoreMe = true;
        return;
    }
    _segmentType2 = layout.type;
    _startLane = layout.startLane;
    _endLane = layout.endLane;
    _startTime = layout.startTime;
    _endTime = layout.endTime;
    _duration = _endTime - _startTime;

    transform()->SetLocalPosition(engine::Vector3::zero());
    _offset = {};
    _localPosition = {};
    // Segment 0 stays at the local origin. Later ones are placed by lane and time: at speed 10, a
    // start time of 0.5 gives z = 5. This has to precede the render calls, since measuring reads
    // the world position.
    if (index >= 1)
        SetLocalPosition(
            {static_cast<float>(_startLane - data->Lane) * LANE_WIDTH, 0.0f, _movementPerSecond * _startTime});

    switch (_segmentType2) {
        case SegmentType2::Bottom:
            RenderBottom();
            break;
        case SegmentType2::Middle_Diagonal:
            RenderMiddleDiagonal();
            break;
        case SegmentType2::Middle_Straight:
            RenderMiddleStraight();
            break;
        case SegmentType2::Tail:
            RenderTail();
            break;
    }
    if (engine::Renderer* renderer = _renderer.get()) renderer->transform()->SetLocalScale({1.0f, _modelScaleY, 1.0f});
    _isInitialized = true;
}

// Derives length, offset, shader shape and trim points from the preset. The offset is subtracted
// from the current one, so SetUp has to zero it beforehand or the segment would slide further back
// with each call. Returns false when a middle straight has no visible part left.
bool TrimSubSwitchNoteViewV2::Measure(const Switch_Sub_Preset& p) {
    const Switch_Sub_Preset& q = DiagonalPreset();
    float d = _movementPerSecond * _duration;
    if (_segmentType2 == SegmentType2::Tail) d -= _reduceAssetHeight;
    _cachedDistance = d;
    // The mesh is longer than its visible part d. The default preset adds 1.5 + 0.5 + 0.5 + 0.5 =
    // 3, so d = 5 needs a mesh of 8.
    _totalDistance = d + P(p.TrimBottom) + P(p.TrimTop) + P(p.JoinBottom) + P(p.JoinTop);

    // The extra length at the near end lies before the path point, so the mesh moves back by it,
    // by 2 units with the default preset.
    if (_segmentType2 != SegmentType2::Bottom && p.TrimBottom > 0.0f)
        SetOffset({_offset.x, _offset.y, _offset.z - P(p.JoinBottom) - p.TrimBottom});

    // Extra length counted in standard note sizes. A Bottom never shrinks below one note size; the
    // other kinds may go negative.
    _cachedLengthExtend = (_totalDistance - S) / S;
    if (_segmentType2 == SegmentType2::Bottom) _cachedLengthExtend = std::max(0.0f, _cachedLengthExtend);

    _shaderData.ChangeLaneNote = p.ShaderFirstStraight;
    _shaderData.EndLaneDistance = 1.0f;
    _shaderData.JoinOffset = p.JoinOffset;
    if (_segmentType2 == SegmentType2::Middle_Diagonal) {
        _shaderData.DeltaLane = static_cast<float>(_startLane - _endLane) * LANE_WIDTH;
        _shaderData.DiagonalHeight = d;
        // A short diagonal replaces the preset's join: 0.5 for a change of one lane, 0.3
        // otherwise.
        if (d < SHORT_DIAGONAL) _shaderData.JoinOffset = std::abs(_startLane - _endLane) == 1 ? 0.5f : 0.3f;
    } else {
        // Without a sideways shift the diagonal section stays straight.
        _shaderData.DeltaLane = 0.0f;
        _shaderData.DiagonalHeight = 1.0f;
    }

    // Read after the offset was applied, so the trim points below start from the moved mesh.
    const engine::Vector3 origin = transform()->position();
    const bool anyTrim = p.TrimTop > 0.0f || p.TrimBottom > 0.0f;
    switch (_segmentType2) {
        case SegmentType2::Bottom:
            if (p.TrimTop > 0.0f) {
                _bottomTrim = origin;
                _topTrim = {origin.x, origin.y, origin.z - H + _totalDistance - p.TrimTop - P(q.JoinBottom)};
                _hasBottomTrim = _hasTopTrim = true;
            }
            break;
        case SegmentType2::Middle_Diagonal:
            if (anyTrim) {
                // The visible diagonal reaches past its path by its joins. With the default
                // preset, d = 5 and a path start at z = 10, the origin is 8 and the cuts lie at
                // 9.5 - H and 15.5 - H, half a unit beyond either end.
                _bottomTrim = {origin.x, origin.y, origin.z - H + P(p.TrimBottom)};
                _topTrim = {origin.x, origin.y, _bottomTrim.z + d + P(p.JoinBottom) + P(p.JoinTop)};
                _hasBottomTrim = _hasTopTrim = true;
            }
            break;
        case SegmentType2::Middle_Straight:
            if (anyTrim) {
                // The straight gives way to the diagonals around it, so their joins are taken off
                // both ends here.
                const float base = origin.z - H + P(p.TrimBottom);
                _bottomTrim = {origin.x, origin.y, base + P(q.JoinTop)};
                _topTrim = {origin.x, origin.y, base + d - P(p.JoinBottom) - P(q.JoinBottom)};
                _hasBottomTrim = _hasTopTrim = true;
            }
            break;
        case SegmentType2::Tail:
            // A tail has no neighbour after it and therefore gets no top trim.
            if (anyTrim) {
                _bottomTrim = {origin.x, origin.y, origin.z - H + P(p.TrimBottom) + P(q.JoinTop)};
                _hasBottomTrim = true;
            }
            break;
    }
    engine::Transform* t = transform();
    // The points were measured in world space at the place of this SetUp; local copies stay right
    // while the note moves.
    _localBottomTrim = _hasBottomTrim ? t->InverseTransformPoint(_bottomTrim) : engine::Vector3{};
    _localTopTrim = _hasTopTrim ? t->InverseTransformPoint(_topTrim) : engine::Vector3{};
    // On a short straight the two cuts can cross. With default presets they are d - 1.5 apart, so
    // d = 1 gives -0.5: no shader values are written and Refresh skips the segment.
    if (_segmentType2 == SegmentType2::Middle_Straight && _hasTopTrim && _topTrim.z < _bottomTrim.z) {
        _ignoreMe = true;
        return false;
    }
    return true;
}

void TrimSubSwitchNoteViewV2::RenderBottom() {
    Measure(PresetOf(SegmentType2::Bottom));
    if (_renderer.get()) WriteShader();
}

void TrimSubSwitchNoteViewV2::RenderMiddleDiagonal() {
    Measure(PresetOf(SegmentType2::Middle_Diagonal));
    WriteShader();
}

void TrimSubSwitchNoteViewV2::RenderMiddleStraight() {
    if (!Measure(PresetOf(SegmentType2::Middle_Straight))) return;
    WriteShader();
}

void TrimSubSwitchNoteViewV2::RenderTail() {
    Measure(PresetOf(SegmentType2::Tail));
    if (_renderer.get()) WriteShader();
}

// Gives the height on screen as a fraction, for example pixel 540 of 1080 is 0.5. Without a camera
// or a positive height it returns false and leaves out untouched.
bool TrimSubSwitchNoteViewV2::ScreenFraction(engine::Vector3 world, float screenHeight, float& out) {
    engine::Camera* camera = NoteLanes::RenderCamera.get();
    if (!camera || !(screenHeight > 0.0f)) return false;
    out = camera->WorldToScreenPoint(world).y / screenHeight;
    return true;
}

// Works out both cuts, each as a screen fraction plus a local depth. During setup, refresh is
// false and the hold point is ignored. A missing trim point counts as success, so hasCamera fails
// only when an existing point cannot be projected.
void TrimSubSwitchNoteViewV2::ComputeHide(bool refresh) {
    const float r = refresh ? _holdingHideRate : 0.0f;
    engine::Transform* t = transform();
    const float holdZ = r > 0.0f ? t->InverseTransformPoint(_holdingHidePoint).z : 0.0f;
    float bottomFraction = 0.0f, topFraction = 1.0f;
    const bool hasCamera =
        (!_hasBottomTrim || ScreenFraction(t->TransformPoint(_localBottomTrim), _screenHeight, bottomFraction)) &&
        (!_hasTopTrim || ScreenFraction(t->TransformPoint(_localTopTrim), _screenHeight, topFraction));
    if (!hasCamera) bottomFraction = 0.0f, topFraction = 1.0f;

    // The mesh is cut at the depth of the point each fraction was taken from.
    if (_segmentType2 == SegmentType2::Bottom) {
        // The near end of the path has no neighbour to meet, so it is cut by the hold point alone.
        _hideBottom = std::max(r, 0.0f);
        _hideBottomZ = r > 0.0f ? holdZ : -SwitchNoteArt::NO_CLIP;
    } else if (_hasBottomTrim && hasCamera) {
        // The higher cut wins: with the hold at 0.3, a trim at 0.2 gives 0.3 and the hold's depth,
        // while a trim at 0.6 stays in force. Fraction and depth must come from the same point.
        const bool held = r > 0.0f && bottomFraction < r;
        _hideBottom = held ? r : (refresh ? std::min(bottomFraction, 1.0f) : engine::Mathf::Clamp01(bottomFraction));
        _hideBottomZ = held ? holdZ : _localBottomTrim.z;
    } else {
        _hideBottom = r > 0.0f ? r : 0.0f;
        // When the trim cannot be projected, its depth still cuts the mesh.
        _hideBottomZ = r > 0.0f ? holdZ : (_hasBottomTrim ? _localBottomTrim.z : -SwitchNoteArt::NO_CLIP);
    }
    if (_segmentType2 == SegmentType2::Tail) {
        // Refreshing leaves the tail's top fraction as setup made it.
        if (!refresh) _hideTop = 1.0f;
        _hideTopZ = SwitchNoteArt::NO_CLIP;
    } else {
        _hideTop = _hasTopTrim && hasCamera ? engine::Mathf::Clamp01(topFraction) : 1.0f;
        _hideTopZ = _hasTopTrim ? _localTopTrim.z : SwitchNoteArt::NO_CLIP;
    }
}

void TrimSubSwitchNoteViewV2::WriteShader() {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    // The block is read back first: the colour hook keeps its own values in it.
    renderer->GetPropertyBlock(_materialBlock);
    _hasBlock = true;
    _materialBlock.SetFloat(LengthExtend(), _cachedLengthExtend);
    _materialBlock.SetFloat(NUM_OF_SWITCH_LANE(), _shaderData.DeltaLane);
    _materialBlock.SetFloat(CHANGE_LANE_NOTE(), _shaderData.ChangeLaneNote);
    _materialBlock.SetFloat(CHANGE_LANE_NOTE_2(), _shaderData.DiagonalHeight);
    _materialBlock.SetFloat(JOIN_OFFSET(), _shaderData.JoinOffset);
    if (_runShaderHideLogic) {
        ComputeHide(false);
        _materialBlock.SetFloat(HIDE_BOTTOM(), _hideBottom);
        _materialBlock.SetFloat(HIDE_TOP(), _hideTop);
        _materialBlock.SetFloat(SwitchNoteArt::HideBottomZ(), _hideBottomZ);
        _materialBlock.SetFloat(SwitchNoteArt::HideTopZ(), _hideTopZ);
    }
    renderer->SetPropertyBlock(_materialBlock);
    // Comes after the block is set, since a colour written between the read and the set would be
    // overwritten.
    ApplyThemeColor();
}

void TrimSubSwitchNoteViewV2::ApplyThemeColor() {
    if (_isHoldView) return;
    INoteColorSetter* setter = _changeColor.get();
    if (!setter) return;
    if (GameStaticObj::IsUseNewColorSystem)
        setter->Apply2(GameStaticObj::NoteTargetGlowColor, GameStaticObj::CurGlowBoost(), false);
    else
        setter->Apply(GameStaticObj::NoteTargetColor, false);
}

void TrimSubSwitchNoteViewV2::SetColor(engine::Color color) {
    engine::Renderer* renderer = _renderer.get();
    if (_isHoldView || !renderer) return;
    // Read, change one value, write back: the shape and cut values in the block survive a
    // recolour.
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetColor(MAIN_COLOR(), color);
    renderer->SetPropertyBlock(_materialBlock);
}

void TrimSubSwitchNoteViewV2::Refresh() {
    // The cut of the segment at the screen's edges is only seen.
    if (!_isInitialized || _ignoreMe || GameStaticFlag::DrawsNothing) return;
    // Culling comes before the camera test, so it works without a camera. A segment that comes
    // back into view gets fresh cuts in the same call.
    if (_renderer.get()) CheckOffscreen();
    if (_isOffscreen || !_runShaderHideLogic || !NoteLanes::RenderCamera.get()) return;
    switch (_segmentType2) {
        case SegmentType2::Bottom:
            _UpdateHide_Bottom();
            return;
        case SegmentType2::Tail:
            _UpdateHide_Tail();
            return;
        default:
            break;
    }
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    ComputeHide(true);
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetFloat(HIDE_BOTTOM(), _hideBottom);
    _materialBlock.SetFloat(HIDE_TOP(), _hideTop);
    _materialBlock.SetFloat(SwitchNoteArt::HideBottomZ(), _hideBottomZ);
    _materialBlock.SetFloat(SwitchNoteArt::HideTopZ(), _hideTopZ);
    renderer->SetPropertyBlock(_materialBlock);
}

void TrimSubSwitchNoteViewV2::_UpdateHide_Bottom() {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    ComputeHide(true);
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetFloat(HIDE_BOTTOM(), _hideBottom);
    _materialBlock.SetFloat(HIDE_TOP(), _hideTop);
    _materialBlock.SetFloat(SwitchNoteArt::HideBottomZ(), _hideBottomZ);
    _materialBlock.SetFloat(SwitchNoteArt::HideTopZ(), _hideTopZ);
    renderer->SetPropertyBlock(_materialBlock);
}

// Leaves the two top values out of the update, because a tail's far end stays uncut.
void TrimSubSwitchNoteViewV2::_UpdateHide_Tail() {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    ComputeHide(true);
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetFloat(HIDE_BOTTOM(), _hideBottom);
    _materialBlock.SetFloat(SwitchNoteArt::HideBottomZ(), _hideBottomZ);
    renderer->SetPropertyBlock(_materialBlock);
}
