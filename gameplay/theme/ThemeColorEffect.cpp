/*
 * Forwards lane taps and overlay moves to LaneColorEffects, and applies a single chosen theme to
 * the notes through the same static helpers SongColorSchema uses. SetTheme and phase changes both
 * go through OnPhaseChange, which publishes the colours at once but paints the materials only
 * after Start.
 */
#include "gameplay/theme/ThemeColorEffect.h"

#include "gameplay/effects/LaneColorEffects.h"
#include "gameplay/theme/ConfigThemes.h"
#include "gameplay/theme/SongColorSchema.h"

void ThemeColorEffect::OnTap(int lane, TapResult tapResult, int noteId, float noteDuration,
                             engine::Vector3 fingerTapWorldPosition, bool isFollowToFinger, engine::Vector2 maxDeltaX) {
    if (LaneColorEffects* lanes = _laneColor.get())
        lanes->DelayRun(lane, tapResult, noteId, noteDuration, fingerTapWorldPosition, isFollowToFinger, maxDeltaX);
}

void ThemeColorEffect::FadeOutLaneOverlayImmediately(int lane, int noteId) {
    if (LaneColorEffects* lanes = _laneColor.get()) lanes->FadeOutLaneOverlayImmediately(lane, noteId);
}

void ThemeColorEffect::MoveLaneOverlayToFinger(int lane, int noteId, engine::Vector3 fingerWorldPosition) {
    if (LaneColorEffects* lanes = _laneColor.get()) lanes->MoveLaneOverlayToFinger(lane, noteId, fingerWorldPosition);
}

void ThemeColorEffect::Start() {
    _calledStart = true;
    // Replays the last phase, so a theme set before Start now reaches the note materials too.
    OnPhaseChange(_oldPhase, _newPhase);
}

void ThemeColorEffect::OnPhaseChange(Phase oldPhase, Phase newPhase) {
    _oldPhase = oldPhase;
    _newPhase = newPhase;
    // With no theme set the phases are still remembered, for Start to replay.
    if (!CurThemeCfg) return;
    SongColorSchema::PublishNoteColors(*CurThemeCfg, newPhase);
    if (_calledStart) SongColorSchema::RecolourMaterials(_noteRenderers);
}

void ThemeColorEffect::SetTheme(int themeId, int /*bgThemeId*/) {
    const ConfigThemes* themes = _configThemes.get();
    if (!themes || themeId < 0 || static_cast<size_t>(themeId) >= themes->records.size()) return;
    CurThemeCfg = themes->records[static_cast<size_t>(themeId)];
    // A new theme starts over from the Begin colours, whatever phase was current.
    OnPhaseChange(Phase::Phase_3, Phase::Begin);
}
