/*
 * On each enable, waits one random delay and then starts a separate routine for each transition
 * and fade. A routine waits again, puts its property at the start value, launches a tween and
 * records it in _tweens. When the tween completes, a looping entry starts the same routine again,
 * so repetition is a chain of routines rather than a looping tween. The _Running flag and the list
 * indices tie these steps together, and both are checked again after a wait or a completion
 * because the state may have changed meanwhile.
 */
#include "base/ui/animations/TweenAnimation.h"

#include <algorithm>

#include "base/core/RandomHelper.h"
#include "engine/core/Await.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {
engine::Color ToColor(engine::Color32 c) {
    return engine::Color::FromBytes(c.r, c.g, c.b, c.a);
}
}  // namespace

// Tests each component for exact zero, rotation.w included. A filled pose at the origin with the
// identity rotation has w = 1 and so does not count as unset.
bool TweenAnimation::InitialProperties::IsUnset() const {
    const engine::Vector3 zero{};
    return position == zero && scale == zero && rotation.x == 0 && rotation.y == 0 && rotation.z == 0 &&
           rotation.w == 0 && color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0;
}

void TweenAnimation::OnEnable() {
    KillOwnTweens();
    // Must come before Setup, because the routines overwrite the transform and the image colour
    // with their start values. Once taken, the pose is no longer all zeros and later enables keep
    // it.
    if (_initialProperties.IsUnset()) TakeRestPoseFromObject();
    Setup();
}

void TweenAnimation::OnDisable() {
    // Cleared before the tweens are killed, so a completion callback that runs during the kill
    // sees false and starts no new loop round.
    _Running = false;
    // Waiting routines are stopped before the tweens are killed; otherwise one could still launch
    // a tween afterwards.
    StopAllRoutines();
    KillOwnTweens();
    // Comes last, since a tween still playing would write over the restored values.
    SetPropertiesToInitial();
}

void TweenAnimation::TakeRestPoseFromObject() {
    _initialProperties.position = transform()->position();
    _initialProperties.rotation = transform()->localRotation();
    _initialProperties.scale = transform()->localScale();
    if (engine::Image* image = _image.get()) _initialProperties.color = engine::Color32::From(image->color);
}

void TweenAnimation::Setup() {
    _Running = true;
    const float d = RandomHelper::RandomRange(minDelay, maxDelay);
    engine::StartRoutine(this, DelayStart(d));
}

engine::Routine TweenAnimation::DelayStart(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    StartAll();
}

void TweenAnimation::StartAll() {
    if (!transitions.empty()) StartTransitions();
    if (!fades.empty()) StartFades();
}

void TweenAnimation::StartTransitions() {
    for (size_t i = 0; i < transitions.size(); ++i) {
        const Type type = transitions[i].type;
        // Values outside the three known types get no routine. The routine receives the index, not
        // a reference, because the list may change while it waits.
        if (type != Type::Movement && type != Type::Rotation && type != Type::Scale) continue;
        engine::StartRoutine(this, TransitionRoutine(i, transitions[i].delay));
    }
}

void TweenAnimation::StartFades() {
    for (size_t i = 0; i < fades.size(); ++i) engine::StartRoutine(this, ColorFade(i, fades[i].delay));
}

void TweenAnimation::Keep(const engine::TweenPtr& tween) {
    // Finished tweens are dropped on each addition, so a looping entry does not make the list grow
    // with every round.
    std::erase_if(_tweens, [](const engine::TweenPtr& t) { return !t->IsActive(); });
    _tweens.push_back(tween);
}

// Tests each tween, as finished ones stay in the list until the next Keep.
int TweenAnimation::ActiveTweenCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenAnimation::KillOwnTweens() {
    // Copied first: killing runs callbacks that may touch the list.
    auto tweens = std::move(_tweens);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    _tweens.clear();
    for (auto& t : tweens) t->Kill();
}

engine::Routine TweenAnimation::TransitionRoutine(size_t index, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (index >= transitions.size()) co_return;
    // A copy, so edits made to the entry during the tween do not affect this round. The completion
    // callback reads loop and loopTime from the list itself and does see them.
    const Transition entry = transitions[index];
    engine::Transform* own = transform();
    engine::TweenPtr tween;
    switch (entry.type) {
        case Type::Movement:
            if (entry.transformType == TransformType::Transform) {
                own->SetPosition(entry.start);
                tween = engine::Tweens::Move(own, entry.target, entry.duration);
            } else if (engine::RectTransform* rect = _rectTransform.get()) {
                rect->SetAnchoredPosition({entry.start.x, entry.start.y});
                // The anchored position holds only x and y, so z goes in through the local
                // position, which is read after x and y are placed in order to keep them.
                engine::Vector3 local = rect->localPosition();
                local.z = entry.start.z;
                rect->SetLocalPosition(local);
                tween = engine::Tweens::MoveLocal(rect, entry.target, entry.duration);
            }
            break;
        case Type::Rotation:
            own->SetLocalRotation(engine::Quaternion::Euler(entry.start));
            tween = engine::Tweens::RotateQuaternion(own, engine::Quaternion::Euler(entry.target), entry.duration);
            break;
        case Type::Scale:
            own->SetLocalScale(entry.start);
            tween = engine::Tweens::Scale(own, entry.target, entry.duration);
            break;
    }
    // Reached without a tween when a rectangle movement has no rectangle; the entry then ends and
    // does not loop.
    if (!tween) co_return;
    tween->SetEase(entry.ease);
    engine::WeakRef<TweenAnimation> self(this);
    // The first round waits for delay, later ones for loopTime. With delay 1, duration 2 and
    // loopTime 0.5, the tween plays from second 1 to 3 and again from 3.5 to 5.5.
    tween->OnComplete([self, index] {
        TweenAnimation* me = self.get();
        if (!me || !me->_Running || index >= me->transitions.size() || !me->transitions[index].loop) return;
        if (!me->gameObject()->activeInHierarchy()) return;
        engine::StartRoutine(me, me->TransitionRoutine(index, me->transitions[index].loopTime));
    });
    Keep(tween);
}

engine::Routine TweenAnimation::ColorFade(size_t index, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (index >= fades.size()) co_return;
    const Fade entry = fades[index];
    engine::Image* image = _image.get();
    // Ends the fade for this showing, loops included, since only a completed tween starts another
    // round.
    if (!image) co_return;
    image->color = ToColor(entry.start);
    engine::WeakRef<engine::Image> weak(image);
    // Colour is read and written through a weak reference, so a tween that outlasts the image
    // writes nothing and reads white.
    auto tween = engine::Tweens::Color(
        image, image, [weak] { return weak ? weak->color : engine::Color::white(); },
        [weak](engine::Color c) {
            if (weak) weak->color = c;
        },
        ToColor(entry.target), entry.duration);
    tween->SetEase(entry.ease);
    engine::WeakRef<TweenAnimation> self(this);
    tween->OnComplete([self, index] {
        TweenAnimation* me = self.get();
        if (!me || !me->_Running || index >= me->fades.size() || !me->fades[index].loop) return;
        if (!me->gameObject()->activeInHierarchy()) return;
        engine::StartRoutine(me, me->ColorFade(index, me->fades[index].loopTime));
    });
    Keep(tween);
}

void TweenAnimation::SetPropertiesToInitial() {
    transform()->SetPosition(_initialProperties.position);
    transform()->SetLocalRotation(_initialProperties.rotation);
    transform()->SetLocalScale(_initialProperties.scale);
    if (engine::RectTransform* rect = _rectTransform.get()) {
        rect->SetAnchoredPosition({_initialProperties.position.x, _initialProperties.position.y});
        engine::Vector3 local = rect->localPosition();
        local.z = _initialProperties.position.z;
        rect->SetLocalPosition(local);
    }
    if (engine::Image* image = _image.get()) image->color = ToColor(_initialProperties.color);
}
