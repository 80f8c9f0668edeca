/*
 * Turns numbers into text, starts animator states, and moves or recolours the HUD's objects.
 * Banners are hidden in different ways: the streak and stage banners are parked at another height
 * and brought back to their resting one, tap ratings play a hide state, and the shield banner is
 * switched off as an object. The stage and shield banners are closed by delayed callbacks that
 * hold weak references, so a view that is gone is left alone.
 */
#include "gameplay/hud/HudViews.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/GameStaticFlag.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/play/CountdownSeconds.h"
#include "gameplay/play/PlayClock.h"

namespace hud {

// Stages 1 to 3 are shown one higher than their number, so 1 gives "STAGE 2" and 3 gives "STAGE
// 4", while 0, 4 and 5 have names of their own. Other numbers are printed as they are: 6 gives
// "STAGE 6".
std::string StageLabel(int stage) {
    // The same names as the rest of the game shows for a stage.
    std::string name;
    switch (stage) {
        case 0:
            name = "Intro";
            break;
        case 1:
        case 2:
        case 3:
            name = "Stage " + std::to_string(stage + 1);
            break;
        case 4:
            name = "Final Stage";
            break;
        case 5:
            name = "Song Complete";
            break;
        default:
            name = "Stage " + std::to_string(stage);
            break;
    }
    // The unsigned char parameter matters, because std::toupper is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

std::string ScoreLabel(float score) {
    // Scores are rounded up, so 12.1 shows as 13, while -0.5 becomes -0 and takes the printf path.
    const double whole = std::ceil(static_cast<double>(score));
    // A whole number a 64-bit integer holds is written as one (printf's float formatting costs
    // a couple of thousand instructions a call, and the score changes at every hit); -0, the
    // huge and the not-a-number go through printf as before.
    if (std::fabs(whole) < 1e18 && !(whole == 0.0 && std::signbit(whole))) {
        // At most 18 digits and a sign get here, so 24 characters are enough. to_chars writes no
        // terminator, which is why the string is built up to the end pointer.
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(whole));
        return std::string(digits, written.ptr);
    }
    // The largest finite float has 39 digits, so 64 characters hold any score.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

}  // namespace hud

namespace {

void SetLabel(const engine::WeakRef<engine::Label>& ref, const std::string& text) {
    if (engine::Label* label = ref.get()) label->SetText(text);
}

// The animator is switched on first because hiding a streak or stage banner disables it. Time 0
// starts the state from its beginning, so showing the same banner twice pops it again.
void Play(engine::Animator* animator, const char* state) {
    if (!animator) return;
    animator->SetEnabled(true);
    animator->Play(state, -1, 0.0f);
}

// Clamps each channel and rounds it to a step of 1/255: 0.5 becomes 128/255, about 0.502.
engine::Color To8Bit(engine::Color c) {
    auto q = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace

// ---- ScoreView

void ScoreView::Start() {
    UpdateStageView(0);
}

void ScoreView::UpdateScoreView(float score) {
    SetLabel(_txtScore, hud::ScoreLabel(score));
}

void ScoreView::UpdateStageView(int stage) {
    SetLabel(_txtStage, hud::StageLabel(stage));
}

void ScoreView::UpdateStreakBonusView(int streakBonus) {
    if (streakBonus == _curStreakBonus) return;
    _curStreakBonus = streakBonus;
    SetLabel(_txtStreakBonus, "x" + std::to_string(streakBonus));
}

// The score digits keep their own colour; the streak bonus and the stage follow the phase.
void ScoreView::ChangeColor(engine::Color color) {
    const engine::Color c = To8Bit(color);
    if (engine::Label* label = _txtStreakBonus.get()) label->color = c;
    if (engine::Label* label = _txtStage.get()) label->color = c;
}

// ---- StreakView

namespace {

// Banner heights are read and written in one space: the anchored position for interface
// objects (their local position is only derived from it once they are placed), the local
// position otherwise.
float HeightOf(engine::Transform* t) {
    if (engine::RectTransform* rt = engine::AsRectTransform(t)) return rt->anchoredPosition().y;
    return t->localPosition().y;
}

}  // namespace

// Parking also sets x to 0, so whatever is moved this way has to rest at x 0, or it would shift
// sideways on its first move. A null transform is skipped.
void StreakView::Park(engine::Transform* t, float y) {
    if (!t) return;
    if (engine::RectTransform* rt = engine::AsRectTransform(t))
        rt->SetAnchoredPosition({0, y});
    else
        t->SetLocalPosition({0, y, 0});
}

float StreakView::Height(engine::Transform* t) {
    return t ? HeightOf(t) : 0.0f;
}

void StreakView::Start() {
    // The resting heights are read and later applied as local heights under the same parent.
    if (engine::Animator* a = _animStreak.get()) _streakTransform = a->transform()->parent();
    if (engine::Animator* a = _animStreakLost.get()) _streakLostTransform = a->transform()->parent();
    if (engine::Animator* a = _animStage.get()) _stageTransform = a->transform();
    // The heights have to be read before the parking below, or the park heights would be taken for
    // the resting ones and the banners would stay parked when shown.
    _streakY = Height(_streakTransform);
    _streakLostY = Height(_streakLostTransform);
    _stageY = Height(_stageTransform);
    Park(_streakTransform, STREAK_PARK_Y);
    Park(_streakLostTransform, STREAK_LOST_PARK_Y);
    Park(_stageTransform, STAGE_PARK_Y);
    for (auto* a : {_animStreak.get(), _animStreakLost.get(), _animStage.get()})
        if (a) a->SetEnabled(false);
}

void StreakView::ShowStreak(int streak) {
    // Streaks that aren't badge levels show nothing. The position in BADGE_STREAKS also picks the
    // sprite, so `_spriteOfStreaks` must keep the same order.
    const auto it = std::find(BADGE_STREAKS.begin(), BADGE_STREAKS.end(), streak);
    if (it == BADGE_STREAKS.end()) return;
    const size_t index = static_cast<size_t>(it - BADGE_STREAKS.begin());
    _lastBadge = static_cast<int>(index);
    if (engine::Image* image = _imgStreak.get())
        if (index < _spriteOfStreaks.size()) image->sprite = _spriteOfStreaks[index];
    SetLabel(_txtStreak, std::to_string(streak));
    Play(_animStreak.get(), "streak-show");
    Park(_streakTransform, _streakY);
    if (engine::Animator* lost = _animStreakLost.get()) lost->SetEnabled(false);
    Park(_streakLostTransform, STREAK_LOST_PARK_Y);
}

void StreakView::ShowStreakLose() {
    Park(_streakLostTransform, _streakLostY);
    Play(_animStreakLost.get(), "streak-lose-show");
    if (engine::Animator* badge = _animStreak.get()) {
        badge->SetEnabled(false);
        // Parked, the badge is off a 9:16 screen but not off a taller one: its body goes too
        // (the next show brings it back).
        if (engine::Transform* body = badge->transform()->Find("Body")) body->gameObject()->SetActive(false);
    }
    Park(_streakTransform, STREAK_PARK_Y);
}

void StreakView::ShowStage(int stage) {
    SetLabel(_txtStage, hud::StageLabel(stage));
    // The earlier timer has to go first; left running, it would hide this banner before its own
    // STAGE_SHOW_SECONDS are over.
    if (_tween) _tween->Kill();
    Park(_stageTransform, _stageY);
    Play(_animStage.get(), "Stage-Show");
    engine::WeakRef<StreakView> self = this;
    _tween = engine::Tweens::DelayedCall(STAGE_SHOW_SECONDS, [self] {
                 if (StreakView* view = self.get()) view->HideStage();
             })->SetTarget(this, this);
}

void StreakView::HideStage() {
    Park(_stageTransform, STAGE_PARK_Y);
    if (engine::Animator* a = _animStage.get()) a->SetEnabled(false);
}

void StreakView::OnDestroy() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

// ---- TapResultView

engine::Animator* TapResultView::Entry(int index) const {
    if (index < 0 || index >= RESULT_COUNT) return nullptr;
    return animRatingHitList[static_cast<size_t>(index)].get();
}

void TapResultView::Start() {
    for (const auto& entry : animRatingHitList) Play(entry.get(), "Hide-Result");
}

void TapResultView::Show(TapResult result) {
    const int index = static_cast<int>(result);
    _curIndex = index;
    const int64_t frame = engine::Time::frameCount();
    // The same rating within the threshold is dropped without moving `_lastShowAt`, so a steady
    // stream of hits still pops it now and then. With a threshold of 3 and a show at frame 100,
    // repeats up to frame 103 are dropped and one at 104 plays. A different rating passes at once.
    if (index == _lastIndex && _lastShowAt + _limitFrameThreshold >= frame) return;
    _lastShowAt = frame;
    if (_lastIndex >= 0 && _lastIndex != index) Play(Entry(_lastIndex), "Hide-Result");
    const char* state = "not-perfect-show";
    if (result == TapResult::Perfect || result == TapResult::PerfectPlus)
        state = "Show-Result";
    else if (result == TapResult::Great)
        state = "great-show";
    // Miss and None have no animation of their own: nothing is shown for them.
    Play(Entry(index), state);
    _lastIndex = index;
}

// ---- TapResultViewAni

void TapResultViewAni::StartWaitingForEndAnimation(float duration) {
    _running = true;
    _elapsedTime = 0;
    _expiredTime = duration > 0 ? duration : _duration;
    if (engine::Animator* a = _animator.get()) a->SetEnabled(true);
    if (_isMoveOutScreenWhenEnd) transform()->SetLocalPosition(_initialPosition);
}

void TapResultViewAni::Update() {
    if (!_running || engine::Time::frameCount() % _INTERVAL != 0) return;
    // Only one frame in `_INTERVAL` gets here, so its time stands in for the skipped ones: with an
    // interval of 5 and 0.02 s a frame, each step adds 0.1 s. The end is therefore only as exact
    // as one such step.
    _elapsedTime += engine::Time::deltaTime() * _INTERVAL;
    _running = _elapsedTime < _expiredTime;
    if (_running) return;
    if (engine::Animator* a = _animator.get()) a->SetEnabled(false);
    if (_isMoveOutScreenWhenEnd) transform()->SetLocalPosition(_positionAtEnd);
}

// ---- ProgressBarView

void ProgressBarView::OnStartGame() {
    // Update multiplies the rate by this span, so it has to be set before the dial can show the
    // right angle. It is negative when 100 % lies at the smaller angle.
    _progressBarZDistance = _progressBar100PercentZ - _progressBar0PercentZ;
}

float ProgressBarView::CurrentAngle() const {
    return _progressBar ? _progressBar->localEulerAngles().z : 0.0f;
}

void ProgressBarView::Update() {
    // The dial only turns to be seen.
    if (GameStaticFlag::DrawsNothing) return;
    const PlayClock* clock = _playClock.get();
    // A last note time of 0 would be a division by zero in the rate.
    if (!clock || !_progressBar || clock->LastNotePerfectTime() == 0.0f) return;
    // The clamp holds the dial within its limits when the audio time is negative or past the last
    // note. With 0 % at 90 degrees and a span of -360, a rate of 0.25 turns the bar to 0 degrees.
    const float rate = std::clamp(clock->GetCurrentAudioTime() / clock->LastNotePerfectTime(), _minRate, _maxRate);
    _progressBar->SetLocalEulerAngles({0, 0, _progressBar0PercentZ + rate * _progressBarZDistance});
}

// The filler changes at once; the glows follow when the dot has grown and shrunk again, 0.5 s
// later. A running pulse is killed first, so an older colour can't reach the glows after a newer
// one.
void ProgressBarView::ChangeColor(engine::Color color) {
    if (engine::Image* filler = _progressBarFiller.get()) filler->color = color;
    if (_tween) _tween->Kill();
    _tween.reset();
    if (!_dotWhite) return;
    engine::WeakRef<ProgressBarView> self = this;
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Scale(_dotWhite, _dotSizeMax, 0.25f));
    sequence->Append(engine::Tweens::Scale(_dotWhite, _dotSizeMin, 0.25f));
    sequence->OnComplete([self, color] {
        ProgressBarView* view = self.get();
        if (!view) return;
        if (engine::Image* g = view->_glow1.get()) g->color = color;
        if (engine::Image* g = view->_glow2.get()) g->color = color;
    });
    sequence->SetTarget(this, this);
    _tween = sequence;
}

void ProgressBarView::OnDisable() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

// ---- LeftShieldView

void LeftShieldView::Start() {
    UseFocusSprite(false);
}

void LeftShieldView::SetRemainShield(int n) {
    _remainShield = n;
    SetLabel(_textNumOfShields, std::to_string(n));
}

void LeftShieldView::UseFocusSprite(bool focus) {
    if (engine::Image* image = _renderer.get()) image->sprite = focus ? _spriteFocus : _spriteNormal;
}

void LeftShieldView::OnStartGame() {
    engine::Timers::Set(this, DIM_DELAY, this, &LeftShieldView::Dim);
}

void LeftShieldView::Dim() {
    engine::Image* image = _renderer.get();
    if (!image) return;
    // CenterShieldView::Show may have switched this object off by the time the delay ends; the
    // dimmed colour is then set at once instead of faded.
    if (gameObject()->activeSelf()) {
        engine::WeakRef<engine::Image> ref = image;
        engine::Tweens::Fade(
            image, this, [ref] { return ref.get() ? ref.get()->color.a : 0.0f; },
            [ref](float a) {
                if (engine::Image* i = ref.get()) i->color.a = a;
            },
            DIM_ALPHA, 0.25f);
    } else {
        image->color = engine::Color(1, 1, 1, DIM_ALPHA);
    }
}

// ---- CenterShieldView

void CenterShieldView::Start() {
    _remainShield = 6;
    if (_banner) _banner->SetActive(false);
}

void CenterShieldView::Show(float shieldTime) {
    if (_banner) _banner->SetActive(true);
    SetLabel(_txtCount, std::to_string(_remainShield));
    // The corner counter is brought up to date and then switched off while the banner shows the
    // count in its place. Hide puts the normal sprite back.
    if (LeftShieldView* corner = _leftShieldView.get()) {
        corner->UseFocusSprite(true);
        corner->SetRemainShield(_remainShield);
        corner->gameObject()->SetActive(false);
    }
    engine::WeakRef<CenterShieldView> self = this;
    if (CountdownSeconds* countdown = _countdownSeconds.get())
        countdown->SetCountdown(shieldTime, [self] {
            if (CenterShieldView* view = self.get()) view->Hide();
        });
}

void CenterShieldView::Hide() {
    if (_banner) _banner->SetActive(false);
    if (LeftShieldView* corner = _leftShieldView.get()) {
        corner->UseFocusSprite(false);
        // The corner counter returns only if shields remain; at 0 it stays off.
        corner->gameObject()->SetActive(_remainShield > 0);
    }
}
