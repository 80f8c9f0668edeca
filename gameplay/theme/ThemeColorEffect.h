#pragma once
// The controller's way to the lane overlays, and a phase effect that applies the shared
// current theme (PhaseEffectBase::CurThemeCfg) to the notes when one is set.
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/theme/PhaseEffectBase.h"

namespace engine {
class Renderer;
}
class ConfigThemes;
class LaneColorEffects;

class ThemeColorEffect : public PhaseEffectBase {
public:
    // Scene values.
    engine::WeakRef<ConfigThemes> _configThemes;
    engine::WeakRef<LaneColorEffects> _laneColor;
    std::vector<engine::WeakRef<engine::Renderer>> _noteRenderers;

    // Passed on unchanged to the lane overlays.
    void OnTap(int lane, TapResult tapResult, int noteId, float noteDuration, engine::Vector3 fingerTapWorldPosition,
               bool isFollowToFinger, engine::Vector2 maxDeltaX);
    void FadeOutLaneOverlayImmediately(int lane, int noteId);
    void MoveLaneOverlayToFinger(int lane, int noteId, engine::Vector3 fingerWorldPosition);

    // Makes theme record `themeId` the shared current theme (nothing for an id outside the
    // table); `bgThemeId` is not used.
    void SetTheme(int themeId, int bgThemeId);
    void OnPhaseChange(Phase oldPhase, Phase newPhase) override;

protected:
    // Its own start, in place of the base's: no phase listener.
    void Start() override;

private:
    Phase _oldPhase = Phase::None;
    Phase _newPhase = Phase::None;
    bool _calledStart = false;
};
