/*
 * Bends one body mesh from the first lane of the path to the second through per-renderer shader
 * values, and lays a chain of pooled segments over longer paths. UpdateViewLength reads the lanes
 * and fills the property block; GetTailPoint relies on the end lane it stored. On a tap, the
 * screen height of the note's near edge goes to the tap view. The multi-lane view takes its
 * segments in UpdateViewLength and hides them in OnUnused.
 */
#include "gameplay/notes/switch/NoteViewSwitchNote.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/core/MyDebug.h"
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
#include "gameplay/notes/switch/SwitchNoteTapView.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteView.h"
#include "gameplay/play/LaneSwitchJudge.h"

namespace {

constexpr float H = NoteDefines::STANDARD_NOTE_SIZE_HALF;

}  // namespace

float NoteViewSwitchNote::CalculateSmoothScale(float lengthExtend) {
    // Falls as the body grows: 0 gives 1 / 0.1 = 10, and 1 gives 1 / 1.51 - 0.0054, about 0.657.
    // The floor of 0.0001 keeps the divisor positive for negative extensions.
    return 1.0f / std::max(1.41f * lengthExtend + 0.1f, 0.0001f) - 0.0054166666f * lengthExtend;
}

void NoteViewSwitchNote::CustomInitialized() {
    LaneSwitchView::CustomInitialized();
    // Null when the holding view is of another kind; the tap steps are then skipped.
    _customTapView = dynamic_cast<SwitchNoteTapView*>(_holdingView.get());
    if (SwitchNoteTapView* tapView = _customTapView.get()) tapView->Data = _data;
}

void NoteViewSwitchNote::UpdateViewLength() {
    LaneSwitchView::UpdateViewLength();
    const bool hasPath = _data && _data->Switch.size() >= 4;
    // Entries 0 and 3 are the lanes of the first two triples. Without a path both fall back to the
    // note's own lane, so the sideways offset is 0 and the body is straight.
    const float first = hasPath ? _data->Switch[0] : static_cast<float>(_data ? _data->Lane : 0);
    const float fourth = hasPath ? _data->Switch[3] : first;
    _startLane = LaneSwitchJudge::LaneOf(first);
    _endLane = LaneSwitchJudge::LaneOf(fourth);
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    const SwitchNoteArt::PropertyIds& id = SwitchNoteArt::Ids();
    renderer->GetPropertyBlock(_materialBlock);
    _hasMaterialBlock = true;
    // Start minus end: lane 0 to 2 gives -2 * 1.11 = -2.22.
    _materialBlock.SetFloat(id.x, (first - fourth) * SWITCH_LANE_PITCH);
    _materialBlock.SetFloat(id.changeLaneNote, FIRST_STRAIGHT);
    _materialBlock.SetFloat(id.smoothScale,
                            CalculateSmoothScale(_cachedLengthExtendWithoutReduceAssetHeight) + SMOOTH_SCALE_OFFSET);
    renderer->SetPropertyBlock(_materialBlock);
    ApplyThemeColor();
}

void NoteViewSwitchNote::OnTappedAndSnapped() {
    const engine::Vector3 point = transform()->position() - engine::Vector3{0.0f, 0.0f, H};
    float rate = 0.0f;
    if (!SwitchClip::ScreenFraction(point, static_cast<float>(engine::Screen::height()), rate)) return;
    MyDebug::RedLog2("--------------- SwitchNote HidePoint: " + std::to_string(rate));
    if (SwitchNoteTapView* tapView = _customTapView.get()) tapView->SetHidePoint(rate);
}

engine::Vector3 NoteViewSwitchNote::GetTailPoint() {
    const engine::Vector3 p = transform()->position();
    return {NoteLanes::X[static_cast<size_t>(_endLane)], p.y, p.z + Speed() * (_data ? _data->Duration : 0.0f)};
}

// ---- first-generation multi-lane view ----

void NoteViewSwitchNoteV2_RoundJoin_Multiple::CustomInitialized() {
    NoteViewSwitchNoteV2_RoundJoin::CustomInitialized();
    _templateOfSub.HideAll();
}

void NoteViewSwitchNoteV2_RoundJoin_Multiple::UpdateViewLength() {
    NoteViewSwitchNoteV2_RoundJoin::UpdateViewLength();
    _subs.clear();
    if (!_data || _data->Switch.size() <= 5) return;
    // One change between each two triples: 9 values are 3 triples, so 2 changes.
    const int changes = std::max(1, static_cast<int>(_data->Switch.size() / 3) - 1);
    for (int index = 0; index < changes; ++index) {
        TrimSubSwitchNoteView* sub = _templateOfSub.Take();
        // A pool with nothing left to give ends the chain early, leaving the later changes without
        // a segment.
        if (!sub) break;
        sub->gameObject()->SetActive(true);
        sub->SetUp(index, _data, Speed());
        _subs.emplace_back(sub);
    }
}

void NoteViewSwitchNoteV2_RoundJoin_Multiple::OnUnused() {
    NoteViewSwitchNoteV2_RoundJoin::OnUnused();
    // The segments go back to the pool with the note.
    for (const auto& weak : _subs)
        if (TrimSubSwitchNoteView* sub = weak.get()) sub->gameObject()->SetActive(false);
    _subs.clear();
}
