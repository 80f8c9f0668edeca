#include "gameplay/notes/switch/SwitchNoteTapView.h"

#include <cmath>

#include "content/ConfigNote.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "gameplay/notes/switch/NoteViewSwitchNote.h"
#include "gameplay/notes/switch/SwitchClip.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"

namespace {

struct Ids {
    int lengthExtend = engine::Shader::PropertyToID("_LengthExtend");
    int hide = engine::Shader::PropertyToID("_Hide");
    int x = engine::Shader::PropertyToID("_X");
    int changeLaneNote = engine::Shader::PropertyToID("_ChangeLaneNote1");
    int smoothScale = engine::Shader::PropertyToID("_SmoothScale");
    int mainColor = engine::Shader::PropertyToID("_MainColor");
};

const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void SwitchNoteTapView::Initialize() {
    _materialBlock.Clear();
}

void SwitchNoteTapView::SetUp(float speed, float duration) {
    _speed = std::isfinite(speed) ? speed : 0.0f;
    _duration = duration;
    _hasHidePoint = false;
    UpdateViewLength(duration);
}

void SwitchNoteTapView::UpdateViewLength(float /*remainTime*/) {
    _distance = _speed * _duration + 0.706695f;
    _lengthExtend = (_distance - _notePivotToUpSize) / STANDARD_NOTE_SIZE;
    engine::Renderer* renderer = _renderer.get();
    const Ids& id = PropertyIds();
    if (renderer) {
        renderer->GetPropertyBlock(_materialBlock);
        _materialBlock.SetFloat(id.lengthExtend, _lengthExtend);
        renderer->SetPropertyBlock(_materialBlock);
    }
    const bool hasPath = Data && Data->Switch.size() >= 4;
    _switchWidth = hasPath ? (Data->Switch[0] - Data->Switch[3]) * SWITCH_LANE_PITCH : 0.0f;
    if (!renderer) return;
    _materialBlock.SetFloat(id.x, _switchWidth);
    _materialBlock.SetFloat(id.changeLaneNote, FIRST_STRAIGHT);
    _materialBlock.SetFloat(id.smoothScale, NoteViewSwitchNote::CalculateSmoothScale(_lengthExtend));
    renderer->SetPropertyBlock(_materialBlock);
}

void SwitchNoteTapView::SetHidePoint(float rate) {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetFloat(PropertyIds().hide, rate);
    _hasHidePoint = SwitchClip::WorldZOfScreenFraction(rate, renderer->transform()->position().y, _hideWorldZ);
    if (_hasHidePoint)
        _materialBlock.SetFloat(SwitchNoteArt::HideBottomZ(), SwitchClip::LocalZ(renderer->transform(), _hideWorldZ));
    renderer->SetPropertyBlock(_materialBlock);
}

void SwitchNoteTapView::LateUpdate() {
    if (!_hasHidePoint) return;
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetFloat(SwitchNoteArt::HideBottomZ(), SwitchClip::LocalZ(renderer->transform(), _hideWorldZ));
    renderer->SetPropertyBlock(_materialBlock);
}

void SwitchNoteTapView::SetColor(engine::Color color) {
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    renderer->GetPropertyBlock(_materialBlock);
    _materialBlock.SetColor(PropertyIds().mainColor, color);
    renderer->SetPropertyBlock(_materialBlock);
}

void SwitchSwipeNoteTapView::UpdateViewLength(float remainTime) {
    SwitchNoteTapView::UpdateViewLength(remainTime);
    if (engine::Transform* arrow = _spriteArrow.get())
        arrow->SetLocalPosition({_switchWidth, _arrowPosition.y, (_distance - _arrowPaddingZ) * _arrowDirection});
}
