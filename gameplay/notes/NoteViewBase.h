#pragma once
// A note on screen: a pooled view that moves its note along its lane towards the perfect
// line, takes taps and swipes from the touch input, tracks the touch holding it, asks for its
// hit and fail effects and takes the theme's note colour. Whether a tap is taken, when an
// untouched note is missed or leaves the screen and whether a shield absorbs a miss are the
// referee's verdicts; the view acts on them.
//
// Geometry: the perfect line is the plane z = 0; notes come from positive z and travel
// towards negative z. Times are seconds of frame time since the spawner released the note,
// counted from its release lateness.
//
// The note views manager takes a view from the pool, calls OnUse, then Initialized; the view
// then advances itself every frame. Every event goes out through the callbacks given to
// OnUse (any of which may be empty).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/notes/NoteLifeTime.h"

class ConfigNote;
class INoteColorSetter;
class INoteTapEffectManager;
class LaneInput;
class NoteIDView;
class PlaySession;
class Referee;
class TouchContact;
namespace engine {
class Renderer;
}

class NoteViewBase : public engine::Component {
public:
    using NoteAction = std::function<void(NoteViewBase*)>;
    using SwipeAction = std::function<void(NoteViewBase*, NoteSwipeDirection)>;
    // (view, reason, showMissingNotTapAni)
    using MissingAction = std::function<void(NoteViewBase*, MissingReason, bool)>;
    // (view, reason, isNewShield)
    using ShieldAction = std::function<void(NoteViewBase*, MissingReason, bool)>;

    // Begin-perfect depth: the tap tutorial prompts once a note passes it.
    static constexpr float BEGIN_PERFECT_Z = 0.7f;
    // Below this speed (world units per second) a note counts as standing still: times that
    // would divide by the speed are worked out without it.
    static constexpr float MIN_SPEED = 1e-4f;
    // A standing note is missed this long after its perfect time: the time a note at the
    // base speed takes from the perfect line to the missing point.
    static constexpr float STANDING_NOTE_MISS_DELAY = 0.5f;

    NoteViewBase();
    ~NoteViewBase() override;
    // Every note view of the scene that is shown (its object active in the scene, neither it nor
    // its object being destroyed), in the order the views were made. The views keep a list of
    // themselves: a theme change recolours them without looking through every component.
    static std::vector<NoteViewBase*> Shown();

    // Scene values.
    std::vector<engine::WeakRef<engine::Renderer>> _meshRenderers;
    engine::WeakRef<INoteColorSetter> _changeColor;

    // Set by the manager for every spawn.
    bool IsAuto = false;
    bool IsVibration = false;
    bool IsShowNoteID = false;
    // Set by the touch input: the tap of this note is made when its swipe comes.
    bool NeedCallTapAtSwipe = false;
    // The lane queue holding the view (set by the lane when the view is pushed).
    engine::WeakRef<LaneInput> Lane;
    std::shared_ptr<PlaySession> Session;
    // The play's referee, which judges this view's touches, travel and misses (a view given
    // none makes its own over Session, announcing to nobody).
    std::shared_ptr<Referee> PlayReferee;
    // The note-id label the manager attached when the play settings show ids; none otherwise.
    engine::WeakRef<NoteIDView> debugNoteIDView;
    // The judgement of the last touch; None while the view is free.
    TapResult Result = TapResult::None;

    // Takes the view for a note: stores the callbacks, activates it, shows its meshes.
    virtual void OnUse(NoteAction onTap, SwipeAction onSwipe, NoteAction onEndHold, MissingAction onNoteMissing,
                       NoteAction onRecycle, engine::WeakRef<INoteTapEffectManager> effectManager);
    // Recycling: clears the view and gives it back to its pool.
    virtual void OnUnused();
    // Shows and hides the note's meshes (a kind with more parts shows or hides them all).
    virtual void ActiveMesh();
    virtual void InActiveMesh();
    // Applies the theme's note colour (again on the fourth frame after a stage change).
    virtual void ApplyThemeColor();
    // Builds the note's look once it is placed (by default: the theme colour).
    virtual void GenerateMesh();
    // The kind's own set-up, after the view is placed on its path and before its look is built.
    virtual void CustomInitialized() {}
    // Each frame while held: whether to keep advancing.
    virtual bool CheckHoldingJourney() { return true; }
    // A tap on the note at a world point; whether it was taken.
    virtual bool OnInputTap(engine::Vector3 worldPosition);
    // The finger lifted.
    virtual void OnInputEndHold();
    // A swipe; whether it was taken.
    virtual bool OnInputSwipe(NoteSwipeDirection /*direction*/) { return false; }
    // A miss: the kind first hides or stops its own parts, then the fail effect is shown at
    // the note.
    virtual void BeforeShowFailEffect(bool /*playAni*/) {}
    virtual void ShowFailEffect(MissingReason reason, bool playAni);
    // Hooks of the lane-switch notes. After a tap snapped the note to the perfect line (the
    // tap view hides from there on).
    virtual void OnTappedAndSnapped() {}
    // The world point of the note's end; the view's own position for kinds without a tail.
    virtual engine::Vector3 GetTailPoint();
    // How far the note's lanes reach to the left and right of its first lane, in world x
    // (the lane overlay follows the finger within it).
    virtual engine::Vector2 GetMaxSwitchDeltaX() { return {0.0f, 0.0f}; }
    // Whether a swipe may end the note now (a switch swipe only after enough holding).
    virtual bool AllowFastSwipe() { return true; }
    // The screen point a switch swipe is measured from: where the finger was when the swipe
    // became allowed.
    virtual engine::Vector2 GetSwitchSwipeEndLaneStartScreenPos() { return {0.0f, 0.0f}; }

    // Places the view on its path and starts it (after OnUse). `velocity` is the travel speed
    // along the lane; `timeToPerfect` the moving time at which the note reaches z = 0.
    void Initialized(ConfigNote* data, engine::Vector3 startPoint, engine::Vector3 targetPoint,
                     engine::Vector3 missPoint, engine::Vector3 beginPerfectPoint, float velocity, float timeToPerfect);
    void StartMoving();
    void Pause() { _running = false; }
    void Resume();
    // One advance of the view by a frame's delta (the view's per-frame step calls it).
    void FrameStep(float deltaTime);
    bool CanTap() const { return _state == NoteState::Moving; }
    // A miss: absorbed by a shield, or the view hides and shows its fail effect.
    void OnMissing(MissingReason reason, bool showMissingNotTapAni);
    // Back from a miss to a visible, still note (the return to the perfect line).
    void RevertFromMissing();
    void CaptureTouchInfo(engine::Vector3 point) { _touchPosition = point; }
    // The direction the note kind asks for; UNKNOWN for kinds without one.
    NoteSwipeDirection GetSwipeDirection() const;
    bool CheckSwipeDirection(NoteSwipeDirection direction) const;
    static NoteSwipeDirection SwipeDirectionOf(NoteType type);
    // Finishes a taken tap: effect, then recycling.
    void SimpleTapNote();
    // Puts the note on the perfect line, keeping x and y.
    void SnapPositionToPerfect();
    void ApplyHoldingDelta() { _lifeTime.holdingDelta = _lifeTime.moving - _timeToPerfect; }
    void AttachToFinger(const std::shared_ptr<TouchContact>& contact);
    void DetachFromFinger();
    // A short vibration, when the spawn asked for it.
    void Haptic();
    // A miss taken by a shield: the view hides and the controller scores and recycles it.
    void OnActiveShield(MissingReason reason, bool isNewShield);

    // The referee of this view's play.
    Referee& Judge();

    NoteState State() const { return _state; }
    ConfigNote* Data() const { return _data; }
    NoteType Type() const;
    float Speed() const { return _movementPerSecond; }
    engine::Vector3 TouchPosition() const { return _touchPosition; }
    const NoteLifeTime& LifeTime() const { return _lifeTime; }
    bool IsRunning() const { return _running; }
    std::shared_ptr<TouchContact> AttachedFinger() const { return _attachedMyFinger.lock(); }
    // The note's depth: its distance ahead of the perfect line (negative once past it).
    float DepthZ() const;
    float TimeToPerfect() const { return _timeToPerfect; }
    float TimeToMiss() const { return _timeToMiss; }
    float TimeToReachTheTarget() const { return _timeToReachTheTarget; }

    void SetOnShieldActive(ShieldAction action) { _onShieldActive = std::move(action); }
    void SetOnScoreWhileHolding(NoteAction action) { _onScoreWhileHolding = std::move(action); }

protected:
    void Update() override;

    // Travel time over a distance at this view's speed; 0 for a standing note.
    float TravelTime(float distance) const;
    // Whether to keep running, for a moving note (auto play, tutorials, miss, end of path).
    bool CheckMovingJourney();
    void MoveAlongPath();
    void SetMeshesEnabled(bool enabled);
    // The effect manager, or null (no effects) when the scene has none.
    INoteTapEffectManager* Effects() const;

    bool _running = false;
    NoteState _state = NoteState::None;
    NoteLifeTime _lifeTime;
    float _movementPerSecond = 0.0f;
    float _timeToReachTheTarget = 0.0f;
    float _timeToPerfect = 0.0f;
    float _timeToMiss = 0.0f;

    NoteAction _onTap;
    SwipeAction _onSwipe;
    NoteAction _onEndHold;
    MissingAction _onMissing;
    ShieldAction _onShieldActive;
    NoteAction _onRecycle;
    NoteAction _onScoreWhileHolding;

    ConfigNote* _data = nullptr;
    engine::WeakRef<INoteTapEffectManager> _effectManager;
    engine::Vector3 _startPoint{};
    engine::Vector3 _realAppearPoint{};
    engine::Vector3 _realTargetPoint{};
    engine::Vector3 _missPoint{};
    float _timeToBeginPerfect = 0.0f;
    engine::Vector3 _touchPosition{};
    std::weak_ptr<TouchContact> _attachedMyFinger;
    engine::Vector3 _beginPerfectPoint{};
    float _cachedDeltaTime = 0.0f;
    // The path from the start point to the real target: its length and the way along it per
    // unit of distance, worked out once per note for the per-frame move.
    float _pathLength = 0.0f;
    engine::Vector3 _pathDirection{};
};
