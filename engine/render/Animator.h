#pragma once
// An animator: named states, each playing one keyframe clip on its object, and animation
// events handed to handlers registered by name. Advances in the per-frame hook while enabled.
//
// While frames are not drawn (FrameDrawing) an animator keeps its time and calls its events
// as always and switches objects on and off (that changes what runs), but writes no
// positions, scales, angles or colours: its next sample with drawing on writes the whole pose
// of that moment, and one that stops being advanced (disabled) writes it first.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

namespace engine {

class GameObject;

// The states of an animator, shareable by many animators.
class AnimatorController {
public:
    struct State {
        std::string name;
        AnimationClipPtr clip;
        float speed = 1.0f;
    };
    static std::shared_ptr<AnimatorController> Create() { return std::make_shared<AnimatorController>(); }
    AnimatorController& AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f);
    const State* FindState(const std::string& name) const;
    // The state entered when the animator starts (the first added, unless set).
    std::string defaultState;
    const std::vector<State>& states() const { return states_; }

private:
    std::vector<State> states_;
};
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // counts loops: 2.5 is half way through the third run
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;

    const AnimatorControllerPtr& controller() const { return controller_; }
    void SetController(AnimatorControllerPtr controller) {
        controller_ = std::move(controller);
        targetsOf_ = nullptr;
        heldState_ = nullptr;
    }
    float speed = 1.0f;
    bool useUnscaledTime = false;

    // Plays `state` from `normalizedTime` (0 the start, 1 the end). Without a time, a state
    // that is already playing goes on where it is and another starts from its beginning.
    // `layer` is accepted for callers that name one; there is one layer.
    void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(const std::string& state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // Advances by `seconds` at once (tests, and animators driven by hand).
    void Advance(float seconds);

    // The handler of events with this function name (one per name; replaces).
    void SetEventHandler(const std::string& functionName, EventHandler handler);
    // Called for events with no named handler.
    void SetDefaultEventHandler(EventHandler handler) { defaultHandler_ = std::move(handler); }

    // How colour curves reach a component: render binds sprite renderers; other modules
    // (interface images and labels) add theirs. A binder returns false when it does not apply.
    using ColorBinder = std::function<bool(GameObject*, const std::function<Color(Color)>&)>;
    static void AddColorBinder(ColorBinder binder);

    // True while a pose is owed: samples skipped with drawing off.
    bool poseBehind() const { return poseBehind_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Sample();
    void FireEvents(float from, float to, bool inclusiveFrom);
    const AnimatorController::State* state_ = nullptr;
    AnimatorControllerPtr controller_;
    float time_ = 0;  // seconds into the state, unwrapped
    bool freshStart_ = false;
    bool poseBehind_ = false;
    std::map<std::string, EventHandler> handlers_;
    EventHandler defaultHandler_;
    // The objects the playing state's curves animate, found by path once per state (a path
    // that finds nothing is looked up again at the next sample).
    std::vector<WeakRef<Transform>> targets_;
    const AnimatorController::State* targetsOf_ = nullptr;
    std::vector<size_t> switchCurves_;  // the playing state's curves of AnimatedProperty::Active
    // Where the last sample without drawing was taken, when the clip is held at its end, and
    // what it set the switches of other objects to (the animated object itself stays on).
    const AnimatorController::State* heldState_ = nullptr;
    float heldTime_ = 0;
    struct HeldSwitch {
        uint32_t curve;
        bool on;
    };
    std::vector<HeldSwitch> held_;
    // Puts a held clip's switches back; false when a full sample is needed.
    bool HoldSwitches();
};

}  // namespace engine
