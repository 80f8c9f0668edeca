#pragma once
// One lane's coloured overlay: lit in the colour of a tap's judgement, kept lit while its
// note is held (optionally following the finger sideways), and faded out at the end.
#include <memory>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

class ActionPlaySettings;

class LaneColorEffect : public engine::Component {
public:
    // Scene values.
    engine::WeakRef<engine::SpriteRenderer> _spriteColor;
    float _duaration = 0.25f;
    std::shared_ptr<const ActionPlaySettings> _actionPlaySettings;
    engine::Vector3 _originPosition{};

    void Run(TapResult tapResult, int noteId, float noteDuration, engine::Vector3 fingerTapWorldPosition,
             bool isFollowToFinger, engine::Vector2 maxDeltaX);
    void FadeOut(float duration);
    void FadeOutLaneOverlayImmediately(int noteId);
    void FingerMove(int noteId, engine::Vector3 fingerMoveWorldPosition);

    bool IsWaitingForFadeout() const { return _isWaitingForFadeout; }
    int NoteId() const { return _noteId; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void KillFade();

    engine::TweenPtr _curTween;
    int _noteId = 0;
    float _elapsedTime = 0.0f;
    float _noteDuration = 0.0f;
    bool _isWaitingForFadeout = false;
    engine::Vector3 _fingerTapWorldPosition{};
    bool _isFollowToFinger = false;
    engine::Vector2 _maxDeltaX{};
};
