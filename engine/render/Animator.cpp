#include "engine/render/Animator.h"

#include <cmath>
#include <string_view>

#include "engine/core/FrameDrawing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
std::vector<Animator::ColorBinder>& Binders() {
    static std::vector<Animator::ColorBinder> binders{[](GameObject* go, const std::function<Color(Color)>& change) {
        auto* r = go->GetComponent<SpriteRenderer>();
        if (!r) return false;
        r->color = change(r->color);
        return true;
    }};
    return binders;
}

Transform* FindPath(Transform* root, std::string_view path) {
    Transform* t = root;
    size_t i = 0;
    while (t && i < path.size()) {
        size_t slash = path.find('/', i);
        // A view of the name: animators look their paths up every frame.
        std::string_view part = path.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
        t = t->Find(part);
        i = slash == std::string::npos ? path.size() : slash + 1;
    }
    return t;
}
}  // namespace

AnimatorController& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
    if (defaultState.empty()) defaultState = name;
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::AddColorBinder(ColorBinder binder) {
    Binders().push_back(std::move(binder));
}

bool Animator::HasState(const std::string& state) const {
    return controller_ && controller_->FindState(state);
}

void Animator::SetEventHandler(const std::string& functionName, EventHandler handler) {
    handlers_[functionName] = std::move(handler);
}

void Animator::Start() {
    if (!state_ && controller_ && !controller_->defaultState.empty()) Play(controller_->defaultState, 0, 0.0f);
}

void Animator::Play(const std::string& name, int /*layer*/, float normalizedTime) {
    const AnimatorController::State* s = controller_ ? controller_->FindState(name) : nullptr;
    if (!s) {
        Log::Warning("Animator on " + (gameObject() ? gameObject()->name() : std::string("?")) + ": no state named " +
                     name);
        return;
    }
    bool same = s == state_;
    state_ = s;
    float length = s->clip ? s->clip->length : 0.0f;
    if (normalizedTime != kKeepTime && std::isfinite(normalizedTime))
        time_ = normalizedTime * length;
    else if (!same)
        time_ = 0;
    freshStart_ = true;
    Sample();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!state_) return info;
    info.name = state_->name;
    info.length = state_->clip ? state_->clip->length : 0.0f;
    info.loop = state_->clip && state_->clip->loop;
    info.normalizedTime = info.length > 0 ? time_ / info.length : 1.0f;
    return info;
}

// Inline: it runs every frame for each held animator, from Update alone.
inline bool Animator::HoldSwitches() {
    for (const HeldSwitch& h : held_) {
        Transform* target = targets_[h.curve].get();
        if (!target) return false;  // looked up again by a full sample
        GameObject* go = target->gameObject();
        if (go->activeSelf() != h.on) go->SetActive(h.on);
    }
    return targets_.size() == state_->clip->curves.size();
}

void Animator::Update() {
    const float seconds = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Without drawing, a clip held at its end where it was last sampled stays there, with no
    // events to call and the same switches: they are only put back where something else
    // changed them.
    if (heldState_ && heldState_ == state_ && heldTime_ == time_ && !freshStart_ && !FrameDrawing::on() &&
        seconds * speed * state_->speed >= 0 && state_->clip && time_ >= state_->clip->length && HoldSwitches())
        return;
    Advance(seconds);
}

void Animator::Advance(float seconds) {
    if (!state_ || !state_->clip) return;
    float from = time_;
    float to = time_ + seconds * speed * state_->speed;
    const AnimationClip& clip = *state_->clip;
    if (!clip.loop) to = std::min(to, std::max(clip.length, from));
    time_ = to;
    bool inclusive = freshStart_;
    freshStart_ = false;
    if (to > from || inclusive) FireEvents(from, to, inclusive);
    Sample();
}

void Animator::FireEvents(float from, float to, bool inclusiveFrom) {
    const AnimationClip& clip = *state_->clip;
    const auto* playing = state_;
    if (clip.events.empty()) return;
    float len = clip.length > 0 ? clip.length : 1.0f;
    // Walk the runs of a looping clip that this step crosses; events of each run in order.
    int firstRun = clip.loop ? static_cast<int>(std::floor(from / len)) : 0;
    int lastRun = clip.loop ? static_cast<int>(std::floor(to / len)) : 0;
    for (int run = firstRun; run <= lastRun; ++run) {
        for (const auto& e : clip.events) {
            float at = e.time + static_cast<float>(run) * len;
            bool after = inclusiveFrom ? at >= from : at > from;
            if (!after || at > to) continue;
            if (clip.loop && e.time >= len && run != lastRun) continue;
            auto it = handlers_.find(e.functionName);
            if (it != handlers_.end() && it->second)
                it->second(e);
            else if (defaultHandler_)
                defaultHandler_(e);
            // A handler that switched state or disabled us ends this pass.
            if (state_ != playing || !enabled()) return;
        }
    }
}

void Animator::OnDisable() {
    // No more samples until enabled again: the pose it stops at is written now (not for an
    // object on its way out).
    if (poseBehind_ && gameObject() && !gameObject()->IsDestroyPending()) {
        FrameDrawing::Scope drawn(true);
        Sample();
    }
}

void Animator::Sample() {
    if (!state_ || !state_->clip || !gameObject()) return;
    // Without drawing only what switches objects on and off is written.
    const bool posed = FrameDrawing::on();
    const AnimationClip& clip = *state_->clip;
    if (targetsOf_ != state_ || targets_.size() != clip.curves.size()) {
        targets_.assign(clip.curves.size(), WeakRef<Transform>{});
        targetsOf_ = state_;
        switchCurves_.clear();
        for (size_t i = 0; i < clip.curves.size(); ++i)
            if (clip.curves[i].property == AnimatedProperty::Active) switchCurves_.push_back(i);
    }
    poseBehind_ = !posed && switchCurves_.size() < clip.curves.size();
    if (!posed && switchCurves_.empty()) return;
    heldState_ = nullptr;
    float t = time_;
    if (clip.loop && clip.length > 0) t = std::fmod(time_, clip.length);
    const size_t count = posed ? clip.curves.size() : switchCurves_.size();
    for (size_t n = 0; n < count; ++n) {
        const size_t i = posed ? n : switchCurves_[n];
        const AnimationCurve& c = clip.curves[i];
        Transform* target = c.path.empty() ? transform() : targets_[i].get();
        if (!target) {
            target = FindPath(transform(), c.path);
            if (!target) continue;
            targets_[i] = target;
        }
        float v = c.Evaluate(t);
        int p = static_cast<int>(c.property);
        // A position or scale that is already there is not written again (a clip held at its
        // end samples the same values every frame): writing it would only mark the hierarchy as
        // moved. Angles are always written: they are kept as a rotation, not as angles.
        if (p <= static_cast<int>(AnimatedProperty::LocalPositionZ)) {
            Vector3 lp = target->localPosition();
            float& slot = p == 0 ? lp.x : p == 1 ? lp.y : lp.z;
            if (slot == v) continue;
            slot = v;
            target->SetLocalPosition(lp);
        } else if (p <= static_cast<int>(AnimatedProperty::LocalScaleZ)) {
            Vector3 s = target->localScale();
            int k = p - static_cast<int>(AnimatedProperty::LocalScaleX);
            float& slot = k == 0 ? s.x : k == 1 ? s.y : s.z;
            if (slot == v) continue;
            slot = v;
            target->SetLocalScale(s);
        } else if (p <= static_cast<int>(AnimatedProperty::LocalEulerZ)) {
            Vector3 e = target->localEulerAngles();
            int k = p - static_cast<int>(AnimatedProperty::LocalEulerX);
            (k == 0 ? e.x : k == 1 ? e.y : e.z) = v;
            target->SetLocalEulerAngles(e);
        } else if (p <= static_cast<int>(AnimatedProperty::ColorA)) {
            int k = p - static_cast<int>(AnimatedProperty::ColorR);
            auto change = [k, v](Color c) {
                (k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a) = v;
                return c;
            };
            for (auto& b : Binders())
                if (b(target->gameObject(), change)) break;
        } else {
            bool active = v > 0.5f;
            // The animated object itself stays active: switching it off would stop this animator.
            if (target != transform() && target->gameObject()->activeSelf() != active)
                target->gameObject()->SetActive(active);
        }
    }
    // Held at its end without drawing: what its switches are, for HoldSwitches.
    if (!posed && !clip.loop && time_ >= clip.length) {
        held_.clear();
        for (const size_t i : switchCurves_) {
            const AnimationCurve& c = clip.curves[i];
            if (!c.path.empty()) held_.push_back({static_cast<uint32_t>(i), c.Evaluate(t) > 0.5f});
        }
        heldState_ = state_;
        heldTime_ = time_;
    }
}

}  // namespace engine
