#pragma once
// Turns the frame's touches into note actions: registers each new touch as a contact, finds
// the lane under it, asks the referee about a wrong lane, taps the lane's front note, binds held and
// swiped notes to the touch that took them, recognises swipes while the finger moves and
// when it lifts, and ends holds when it lifts. It also takes the tap that resumes play after
// a missed note was moved back.
//
// Screen positions are pixels with y up; world points lie on the lane plane y = 0, the
// perfect line is z = 0 and notes come from positive z. Distances in "reference pixels" are
// screen pixels scaled by referenceDpi / the screen's dpi, so swipes feel alike on every
// screen.
//
// Contacts are taken from a small pool and given back when their touch is forgotten, so
// touch handling does not allocate during play.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/input/Touch.h"
#include "gameplay/input/InputSwipeDirection.h"
#include "gameplay/input/ThreeLaneInput.h"
#include "gameplay/notes/NoteLanes.h"
#include "gameplay/play/TouchContact.h"

class INBLiteManager;
class LaneInput;
class NoteViewBase;
class PlaySession;
class Referee;
namespace engine {
class Camera;
}

class NoteTapInput : public engine::Component {
public:
    static constexpr float VERY_MIN_SWIPE_DELTA_THRESHOLD = 5.0f;
    static constexpr float SWIPE_THRESHOLD_REF_DPI = 400.0f;
    static constexpr float EDGE_THRESHOLD_PX = 20.0f;
    static constexpr float MIN_SWIPE_DETECTION_THRESHOLD = 10.0f;
    static constexpr float LANE_WIDTH = 1.1f;
    static constexpr float HALF_LANE_WIDTH = 0.55f;
    static constexpr float LANE_HEIGHT = 10.0f;
    static constexpr float HALF_LANE_HEIGHT = 5.0f;
    // Contacts made in advance; more simultaneous touches make more.
    static constexpr size_t CONTACT_POOL_SIZE = 10;

    // The live component.
    // survives Engine::Reset: a weak handle, empty once its object is destroyed
    static inline engine::WeakRef<NoteTapInput> _instance;
    // The next reset keeps the touches (the resuming tap keeps its finger through the
    // run loop's reset at resume).
    static inline bool _skipResetOnce = false;
    // The camera that renders the notes, published when the component starts (kept in
    // NoteLanes, which the note views read).
    // survives Engine::Reset: a name for NoteLanes::RenderCamera, which resets itself
    static inline engine::WeakRef<engine::Camera>& RenderNoteCamera = NoteLanes::RenderCamera;
    // A fresh game after Engine::Reset keeps no touch through its next reset.
    static inline const engine::ResetToInitial kResetStatics{_skipResetOnce};

    // Scene values.
    engine::WeakRef<INBLiteManager> _nbLiteManager;
    engine::WeakRef<engine::Camera> _renderNoteCamera;
    engine::WeakRef<ThreeLaneInput> _threeLaneInput;
    InputSwipeDirection swipeTop{0.0f, 90.0f, NoteSwipeDirection::TOP};
    InputSwipeDirection swipeBottom{180.0f, 90.0f, NoteSwipeDirection::BOTTOM};
    InputSwipeDirection swipeLeft{270.0f, 90.0f, NoteSwipeDirection::LEFT};
    InputSwipeDirection swipeRight{90.0f, 90.0f, NoteSwipeDirection::RIGHT};
    InputSwipeDirection swipeLeftTop{315.0f, 90.0f, NoteSwipeDirection::LEFT_TOP};
    InputSwipeDirection swipeRightTop{45.0f, 90.0f, NoteSwipeDirection::RIGHT_TOP};
    InputSwipeDirection swipeLeftBottom{225.0f, 90.0f, NoteSwipeDirection::LEFT_BOTTOM};
    InputSwipeDirection swipeRightBottom{135.0f, 90.0f, NoteSwipeDirection::RIGHT_BOTTOM};
    // The least release distance, in reference pixels, that counts as a swipe.
    float swipeThreshold = 1.0f;
    int32_t referenceDpi = 300;

    NoteTapInput();
    ~NoteTapInput() override;

    // `referee` judges the taps and swipes (none: one over the session).
    void Initialized(std::shared_ptr<ActiveNoteList> sharedActiveNotes, std::shared_ptr<PlaySession> session,
                     std::shared_ptr<Referee> referee = nullptr);
    // Forgets every touch, or all but `preserveTouchId` (-1: all).
    static void ResetFingers(int32_t preserveTouchId);

    ThreeLaneInput* ThreeLaneInputs() const { return _threeLaneInput.get(); }
    LaneInput* CurTapedLaneInput() const { return _curTapedLaneInput.get(); }
    float VeryMinSwipeDeltaThreshold() const { return _veryMinSwipeDeltaThreshold; }

    // The lane-plane point under a screen point; false when the camera's ray misses the
    // plane (parallel, or the plane lies behind the camera).
    bool ConvertToWorldPoint(engine::Vector2 screenPoint, engine::Vector3& worldPoint) const;
    // The lane of a lane-plane point: 0 left of -0.55, 2 right of 0.55, else 1.
    static int LaneIndexAt(float worldX);
    // The contact of a tracked touch, or null.
    std::shared_ptr<TouchContact> ContactOf(int32_t touchId) const;
    size_t TrackedTouchCount() const { return _firstContact.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PollTouch(const engine::Touch& touch);
    void HandleSample(int32_t touchId, engine::TouchPhase phase, engine::Vector2 position, double time,
                      bool fromHistory);
    void HandleDown(int32_t touchId, engine::Vector2 position, double time, FingerDownSource source);
    void HandleUp(int32_t touchId, engine::Vector2 position);
    void HandleFingerUpdate(TouchContact& contact, engine::Vector2 position);
    void CheckLaneTapInput(const std::shared_ptr<TouchContact>& contact);
    void OnTapNote(const std::shared_ptr<TouchContact>& contact, NoteViewBase* view, engine::Vector3 worldPoint,
                   LaneInput* lane);
    void OnSwipe(const std::shared_ptr<TouchContact>& contact, NoteSwipeDirection direction);
    void ReleaseSwipe(const std::shared_ptr<TouchContact>& contact, NoteViewBase& view, engine::Vector2 position);
    void Cleanup(int32_t touchId);
    void ResetAll(int32_t preserveTouchId);

    InputSwipeDirection* CheckerFor(NoteSwipeDirection direction);
    void SetCheckerCallbacks(bool enabled);
    float ReferenceScale() const;
    bool IsNearScreenEdge(engine::Vector2 position) const;

    // The controller's answers, neutral (and logged once) while there is none.
    INBLiteManager* Controller(int call);
    bool IsWaitingOrTutorial();

    std::shared_ptr<TouchContact> TakeContact();
    // Gives a contact back; a view still bound to it lets go first.
    void GiveBackContact(std::shared_ptr<TouchContact> contact);
    static bool Contains(const std::vector<int32_t>& ids, int32_t id);
    static void Remove(std::vector<int32_t>& ids, int32_t id);

    engine::WeakRef<LaneInput> _curTapedLaneInput;
    std::shared_ptr<PlaySession> _session;
    std::shared_ptr<Referee> _referee;
    float _veryMinSwipeDeltaThreshold = VERY_MIN_SWIPE_DELTA_THRESHOLD;
    // Small sets and map kept as flat vectors: a handful of touches at a time.
    std::vector<int32_t> _registeredDowns;
    std::vector<int32_t> _registeredUps;
    std::vector<std::pair<int32_t, std::shared_ptr<TouchContact>>> _firstContact;
    std::vector<std::shared_ptr<TouchContact>> _freeContacts;
    float _screenWidth = 0.0f;
    float _screenHeight = 0.0f;
    engine::Plane _xzPlane;
    uint32_t _loggedMissingController = 0;
};
