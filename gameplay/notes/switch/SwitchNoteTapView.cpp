/*
 * Draws the held part of a switch note as one mesh whose length and sideways bend reach the shader
 * through a material property block. SetUp stores speed and duration, then calls UpdateViewLength,
 * which works out the shape and writes it to the renderer; the swipe subclass runs that step first
 * and places its arrow from the results. Shape, colour and hold cut share one block, and Data has
 * to be set before SetUp for the bend to be known.
 */
#include "gameplay/notes/switch/SwitchNoteTapView.h"

#include <cmath>

#include "content/ConfigNote.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "gameplay/notes/switch/NoteViewSwitchNote.h"
#include "gameplay/notes/switch/SwitchClip.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"

namespace {}  // namespace

void SwitchNoteTapView::Initialize() {
    _materialBlock.Clear();
}

void SwitchNoteTapView::SetUp(float speed, float duration) {
    _speed = std::isfinite(speed) ? speed : 0.0f;
    _duration = duration;
    _holdCut.Clear();
    UpdateViewLength(duration);
}

void SwitchNoteTapView::UpdateViewLength(float /*remainTime*/) {
    // The result depends on the values stored by SetUp, not on the remaining time. Speed 10 and
    // duration 0.5 give 5.706695, and with the default pivot an extend of 5 / 1.41339, about 3.54.
    _distance = _speed * _duration + 0.706695f;
    _lengthExtend = (_distance - _notePivotToUpSize) / STANDARD_NOTE_SIZE;
    engine::Renderer* renderer = _renderer.get();
    const SwitchNoteArt::PropertyIds& id = SwitchNoteArt::Ids();
    if (renderer) {
        renderer->GetPropertyBlock(_materialBlock);
        _materialBlock.SetFloat(id.lengthExtend, _lengthExtend);
        renderer->SetPropertyBlock(_materialBlock);
    }
    // Entries 0 and 3 are the lanes of the first two triples, hence the minimum of four. Going
    // from lane 1 to lane 3 gives (1 - 3) * 1.11 = -2.22; a short or missing path gives 0.
    const bool hasPath = Data && Data->Switch.size() >= 4;
    _switchWidth = hasPath ? (Data->Switch[0] - Data->Switch[3]) * SWITCH_LANE_PITCH : 0.0f;
    if (!renderer) return;
    _materialBlock.SetFloat(id.x, _switchWidth);
    _materialBlock.SetFloat(id.changeLaneNote, FIRST_STRAIGHT);
    _materialBlock.SetFloat(id.smoothScale, NoteViewSwitchNote::CalculateSmoothScale(_lengthExtend));
    renderer->SetPropertyBlock(_materialBlock);
}

void SwitchNoteTapView::SetHidePoint(float rate) {
    _holdCut.Set(_renderer.get(), _materialBlock, rate);
}

void SwitchNoteTapView::LateUpdate() {
    _holdCut.Follow(_renderer.get(), _materialBlock);
}

void SwitchNoteTapView::SetColor(engine::Color color) {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetColor(SwitchNoteArt::Ids().mainColor, color);
    renderer->SetPropertyBlock(_materialBlock);
}

void SwitchSwipeNoteTapView::UpdateViewLength(float remainTime) {
    SwitchNoteTapView::UpdateViewLength(remainTime);
    if (engine::Transform* arrow = _spriteArrow.get())
        arrow->SetLocalPosition({_switchWidth, _arrowPosition.y, (_distance - _arrowPaddingZ) * _arrowDirection});
}
