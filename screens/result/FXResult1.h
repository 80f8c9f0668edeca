#pragma once
// The timed effects of the first result page: the ring filling towards its stop with the
// stars lighting at their checkpoints, the score counting up, the medal and new-best steps,
// then the closing move to the second page's layout and the fade that closes the page.
// Everything runs on the clock, not on frame counts: a long frame moves the reveal on by its
// length, and the ring, the stars and the score always end where the result says.
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

class DialogResult1;
namespace engine {
class AudioClip;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class FXResult1 : public engine::Component {
public:
    // Where the closing move puts the title, the stars and the score (the second page's
    // layout), over MOVE_DURATION; then the page fades out over FADE_DURATION.
    static constexpr float TITLE_Y = 830.0f;
    static constexpr float STARS_Y = 690.0f;
    static constexpr float SCORE_Y = 510.0f;
    static constexpr float MOVE_DURATION = 1.0f;
    static constexpr float FADE_DURATION = 0.3f;
    static constexpr const char* MEDAL_APPEAR_STATE = "Medal_Appear";

    struct RectObjectsTransition {
        engine::WeakRef<engine::RectTransform> textSongName;
        engine::WeakRef<engine::RectTransform> fiveStars;
        engine::WeakRef<engine::RectTransform> groupScore;
    };
    struct ObjectsHidden {
        engine::WeakRef<engine::GameObject> txtSigner;
        engine::WeakRef<engine::GameObject> avatarGroup;
    };
    struct Animators {
        // The medal, popped in by its appear step.
        engine::WeakRef<engine::Transform> medalAppear;
    };
    struct AudioClips {
        std::shared_ptr<engine::AudioClip> starAppear;
        std::shared_ptr<engine::AudioClip> medalAppear1;
        std::shared_ptr<engine::AudioClip> medalAppear2;
        std::shared_ptr<engine::AudioClip> newBestAppear;
    };

    engine::WeakRef<DialogResult1> _dialogResult1;
    RectObjectsTransition _rectObjectsTransition;
    ObjectsHidden _objectsHidden;
    Animators _animators;
    engine::WeakRef<engine::CanvasGroup> _canvasGroup;
    engine::WeakRef<engine::Image> img_starfill;
    AudioClips _audioClips;
    engine::TweenPtr _tweenFadeOut;

    // `pointTarget` is not used (kept for the callers' shape).
    void ProgressBarRunning(float ratioTarget, int32_t pointTarget, std::vector<float> checkPoint, float duration);
    void ScoreRunning(int32_t scoreTarget, Prize prize, bool isBestScore, float duration);
    void EndAnim();

    // Back to the start of a reveal (each show of the page).
    void ResetReveal();
    float RingFill() const { return _fill; }
    int CheckpointsLit() const { return _nextCheckpoint; }
    int32_t ScoreShown() const { return _scoreShown; }
    bool MedalShown() const { return _medalShown; }
    bool NewBestStepDone() const { return _newBestDone; }
    bool Closing() const { return _closing; }

protected:
    void OnDestroy() override;

private:
    void SetFill(float fill);
    // Lights every checkpoint the ring has reached (one sound for the lot).
    void LightReached(float fill);
    engine::Routine MedalRoutine(float t);
    engine::Routine NewBestRoutine(float t, bool isBestScore);
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    void KillAll();

    std::vector<float> _checkPoint;
    float _fill = 0.0f;
    int _nextCheckpoint = 0;
    int32_t _scoreShown = 0;
    bool _medalLook = false;
    bool _medalShown = false;
    bool _newBestDone = false;
    bool _closing = false;
    engine::TweenPtr _ringTween;
    engine::TweenPtr _scoreTween;
    std::vector<engine::TweenPtr> _moves;
};
