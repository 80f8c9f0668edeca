#pragma once
// The pieces of the play HUD under ActionPhaseUI: the score panel, the streak badges and
// banners, the rating of each judged tap, the song progress dial and the two shield counters.
// None of them decides anything: every number they show is handed to them.
#include <array>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Image;
class Label;
class Transform;
}  // namespace engine
class CountdownSeconds;
class PlayClock;

namespace hud {
// The stage's display name in capitals ("INTRO", "STAGE 2", "FINAL STAGE").
std::string StageLabel(int stage);
// The score as a whole number, rounded up.
std::string ScoreLabel(float score);
}  // namespace hud

class ScoreView : public engine::Component {
public:
    engine::WeakRef<engine::Label> _txtScore;
    engine::WeakRef<engine::Label> _txtStage;
    engine::WeakRef<engine::Label> _txtStreakBonus;

    void UpdateScoreView(float score);
    void UpdateStageView(int stage);
    // Writes "x{n}" only when the level changed.
    void UpdateStreakBonusView(int streakBonus);
    // The multiplier and stage labels take the colour (8 bits a channel); the score keeps its.
    void ChangeColor(engine::Color color);
    int CurStreakBonus() const { return _curStreakBonus; }

protected:
    void Start() override;

private:
    int _curStreakBonus = 0;
};

class StreakView : public engine::Component {
public:
    static constexpr float STREAK_PARK_Y = 1200.0f;
    static constexpr float STREAK_LOST_PARK_Y = 1400.0f;
    static constexpr float STAGE_PARK_Y = 1600.0f;
    static constexpr float STAGE_SHOW_SECONDS = 2.5f;
    // The streaks that earn a badge, in the order of the badge sprites.
    static constexpr std::array<int, 7> BADGE_STREAKS{10, 15, 25, 50, 100, 200, 400};

    engine::WeakRef<engine::Animator> _animStreak;
    engine::WeakRef<engine::Image> _imgStreak;
    std::vector<engine::SpritePtr> _spriteOfStreaks;
    // The streak the badge stands for, written on it (none: the sprite alone).
    engine::WeakRef<engine::Label> _txtStreak;
    engine::WeakRef<engine::Animator> _animStreakLost;
    engine::WeakRef<engine::Animator> _animStage;
    engine::WeakRef<engine::Label> _txtStage;

    void ShowStreak(int streak);
    void ShowStreakLose();
    void ShowStage(int stage);
    float Height(int which) const { return which == 0 ? _streakY : which == 1 ? _streakLostY : _stageY; }
    // The badge shown last (-1: none yet).
    int LastBadge() const { return _lastBadge; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void Park(engine::Transform* t, float y);
    static float Height(engine::Transform* t);
    void HideStage();

    engine::Transform* _streakTransform = nullptr;
    engine::Transform* _streakLostTransform = nullptr;
    engine::Transform* _stageTransform = nullptr;
    float _streakY = 0, _streakLostY = 0, _stageY = 0;
    int _lastBadge = -1;
    engine::TweenPtr _tween;
};

class TapResultView : public engine::Component {
public:
    static constexpr int RESULT_COUNT = 7;
    // Indexed by TapResult; Early, Late, Great, Perfect and PerfectPlus are set, the others
    // may stay empty.
    std::array<engine::WeakRef<engine::Animator>, RESULT_COUNT> animRatingHitList;
    int _limitFrameThreshold = 3;

    void Show(TapResult result);
    int CurIndex() const { return _curIndex; }
    int LastIndex() const { return _lastIndex; }

protected:
    void Start() override;

private:
    engine::Animator* Entry(int index) const;

    int _lastIndex = -1;
    int _curIndex = -1;
    int64_t _lastShowAt = 0;
};

// Switches a rating animation off (and moves it out of sight) a set time after it started.
// Scene animations call StartWaitingForEndAnimation; it checks its timer every fifth frame.
class TapResultViewAni : public engine::Component {
public:
    static constexpr int _INTERVAL = 5;
    float _duration = 0.5f;
    engine::WeakRef<engine::Animator> _animator;
    bool _isMoveOutScreenWhenEnd = false;
    engine::Vector3 _positionAtEnd{};
    engine::Vector3 _initialPosition{};

    virtual void StartWaitingForEndAnimation(float duration);
    bool Running() const { return _running; }

protected:
    void Update() override;

private:
    float _elapsedTime = 0, _expiredTime = 0;
    bool _running = false;
};

class ProgressBarView : public engine::Component {
public:
    engine::WeakRef<PlayClock> _playClock;
    engine::Transform* _progressBar = nullptr;
    engine::Transform* _dotWhite = nullptr;
    engine::WeakRef<engine::Image> _progressBarFiller;
    engine::WeakRef<engine::Image> _glow1;
    engine::WeakRef<engine::Image> _glow2;
    float _progressBar0PercentZ = 0.0f;
    float _progressBar100PercentZ = -360.0f;
    float _dotSizeMin = 1.0f;
    float _dotSizeMax = 1.6f;
    float _minRate = 0.0f;
    float _maxRate = 1.0f;

    void OnStartGame();
    void ChangeColor(engine::Color color);
    float CurrentAngle() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    float _progressBarZDistance = 0.0f;
    engine::TweenPtr _tween;
};

class LeftShieldView : public engine::Component {
public:
    static constexpr float DIM_DELAY = 3.0f;
    static constexpr float DIM_ALPHA = 120.0f / 255.0f;

    engine::WeakRef<engine::Image> _renderer;
    engine::SpritePtr _spriteNormal;
    engine::SpritePtr _spriteFocus;
    engine::WeakRef<engine::Label> _textNumOfShields;

    int RemainShield() const { return _remainShield; }
    void SetRemainShield(int n);
    void UseFocusSprite(bool focus);
    void OnStartGame();

protected:
    void Start() override;

private:
    void Dim();
    int _remainShield = 0;
};

class CenterShieldView : public engine::Component {
public:
    engine::WeakRef<LeftShieldView> _leftShieldView;
    engine::WeakRef<CountdownSeconds> _countdownSeconds;
    // The banner object shown while a shield counts down.
    engine::GameObject* _banner = nullptr;
    engine::WeakRef<engine::Label> _txtCount;

    int RemainShield() const { return _remainShield; }
    void SetRemainShield(int n) { _remainShield = n; }
    void Show(float shieldTime);
    void Hide();

protected:
    void Start() override;

private:
    int _remainShield = 6;
};
