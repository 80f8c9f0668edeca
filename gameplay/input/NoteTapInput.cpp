/*
 * Turns finger samples into taps, holds and swipes on notes. Update passes each touch to
 * HandleSample: a down becomes a TouchContact and may tap the front note of its lane, moves and
 * the release can be judged as swipes, and Cleanup then forgets the finger. The eight direction
 * checkers report back through OnSwipe, so the callbacks set in OnEnable must be in place for a
 * swipe to reach its note. The id lists and _firstContact track the fingers, while _freeContacts
 * recycles contacts. Waiting for a tap and running a tutorial take their own branches in both the
 * tap and the swipe path.
 */
#include "gameplay/input/NoteTapInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/core/MyDebug.h"
#include "common/InGameMessageType.h"
#include "content/ConfigNote.h"
#include "engine/core/Messenger.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "gameplay/input/LaneInput.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/INBLiteManager.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/Referee.h"

namespace {

// Controller calls, one bit each, for the once-only missing-controller line.
enum ControllerCall : int {
    // The values are bit positions in _loggedMissingController, so they must stay distinct and
    // below 32. A new call also needs a name in ControllerCallName.
    CALL_WAITING = 0,
    CALL_TUTORIAL,
    CALL_PREPARING,
    CALL_VISUAL_TAP,
    CALL_OVERLAY,
};

const char* ControllerCallName(int call) {
    switch (call) {
        case CALL_WAITING:
            return "IsWaitingForATap_ToContinue";
        case CALL_TUTORIAL:
            return "IsRunningTutorial";
        case CALL_PREPARING:
            return "SetPreparingForContinue";
        case CALL_VISUAL_TAP:
            return "VisualTapOnMissingLane";
        case CALL_OVERLAY:
            return "MoveLaneOverlayToFinger";
        default:
            return "?";
    }
}

}  // namespace

NoteTapInput::NoteTapInput() : _xzPlane(engine::Vector3::up(), engine::Vector3::zero()) {
    _registeredDowns.reserve(CONTACT_POOL_SIZE);
    _registeredUps.reserve(CONTACT_POOL_SIZE);
    _firstContact.reserve(CONTACT_POOL_SIZE);
    _freeContacts.reserve(CONTACT_POOL_SIZE);
    for (size_t i = 0; i < CONTACT_POOL_SIZE; ++i) _freeContacts.push_back(std::make_shared<TouchContact>());
}

NoteTapInput::~NoteTapInput() = default;

void NoteTapInput::Awake() {
    _instance = engine::WeakRef<NoteTapInput>(this);
}

void NoteTapInput::Start() {
    RenderNoteCamera = _renderNoteCamera;
    _screenWidth = static_cast<float>(engine::Screen::width());
    _screenHeight = static_cast<float>(engine::Screen::height());
}

void NoteTapInput::OnEnable() {
    SetCheckerCallbacks(true);
}

void NoteTapInput::OnDisable() {
    SetCheckerCallbacks(false);
}

// The callbacks capture this, so they are dropped on disable. Without one, a checker still returns
// true for a matching move, but nothing reaches OnSwipe.
void NoteTapInput::SetCheckerCallbacks(bool enabled) {
    InputSwipeDirection* all[] = {&swipeTop,     &swipeBottom,   &swipeLeft,       &swipeRight,
                                  &swipeLeftTop, &swipeRightTop, &swipeLeftBottom, &swipeRightBottom};
    for (InputSwipeDirection* checker : all) {
        if (enabled)
            checker->onFinger2 = [this](const std::shared_ptr<TouchContact>& contact, NoteSwipeDirection direction) {
                OnSwipe(contact, direction);
            };
        else
            checker->onFinger2 = nullptr;
    }
}

void NoteTapInput::Initialized(std::shared_ptr<ActiveNoteList> sharedActiveNotes, std::shared_ptr<PlaySession> session,
                               std::shared_ptr<Referee> referee) {
    _session = std::move(session);
    // The fallback Referee is built from _session, which therefore has to be stored first.
    _referee = referee ? std::move(referee) : std::make_shared<Referee>(_session);
    if (ThreeLaneInput* lanes = _threeLaneInput.get()) lanes->Initialized(std::move(sharedActiveNotes), _referee);
    const float dpi = engine::Screen::dpi();
    // A screen with twice SWIPE_THRESHOLD_REF_DPI doubles the threshold; a dpi of zero or less
    // leaves it as it was.
    if (dpi > 0.0f) _veryMinSwipeDeltaThreshold = VERY_MIN_SWIPE_DELTA_THRESHOLD * dpi / SWIPE_THRESHOLD_REF_DPI;
}

INBLiteManager* NoteTapInput::Controller(int call) {
    if (INBLiteManager* controller = _nbLiteManager.get()) return controller;
    // CALL_PREPARING is 2, so its bit is 1 << 2 = 4. The first miss sets the bit and logs, and
    // later ones find it set and just return null, which callers must handle.
    const uint32_t bit = 1u << call;
    if (!(_loggedMissingController & bit)) {
        _loggedMissingController |= bit;
        MyDebug::LogWarning(std::string("NoteTapInput: no in-game controller for ") + ControllerCallName(call));
    }
    return nullptr;
}

bool NoteTapInput::IsWaitingOrTutorial() {
    INBLiteManager* waiting = Controller(CALL_WAITING);
    if (waiting && waiting->IsWaitingForATap_ToContinue()) return true;
    INBLiteManager* tutorial = Controller(CALL_TUTORIAL);
    return tutorial && tutorial->IsRunningTutorial();
}

// ---- polling ----

void NoteTapInput::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) PollTouch(touch);
}

// A quick tap can begin and end between two frames, arriving as Ended with a Began in its history.
// Replaying the Began first gives HandleUp a contact to work on. If the current phase is Began as
// well, HandleDown drops the repeat by its id.
void NoteTapInput::PollTouch(const engine::Touch& touch) {
    const int32_t id = touch.fingerId;
    // A finger that went down since the last frame: its down comes first, from the history.
    for (const engine::TouchSample& sample : touch.history)
        if (sample.phase == engine::TouchPhase::Began)
            HandleSample(id, engine::TouchPhase::Began, sample.position, sample.timestamp, true);
    HandleSample(id, touch.phase, touch.position, touch.timestamp, false);
    // Comes last because HandleUp still needs the contact. If the id stayed in _registeredDowns,
    // HandleDown would ignore a later finger with the same fingerId.
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) Cleanup(id);
}

void NoteTapInput::HandleSample(int32_t touchId, engine::TouchPhase phase, engine::Vector2 position, double time,
                                bool fromHistory) {
    switch (phase) {
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            HandleUp(touchId, position);
            break;
        case engine::TouchPhase::Moved:
            // A finger whose down was never seen (it came in from the screen edge) counts as down.
            if (!Contains(_registeredDowns, touchId) && IsNearScreenEdge(position)) {
                HandleDown(touchId, position, time, FingerDownSource::MovedAsBegan);
            } else if (std::shared_ptr<TouchContact> contact = ContactOf(touchId)) {
                HandleFingerUpdate(*contact, position);
            }
            break;
        case engine::TouchPhase::Began:
            HandleDown(touchId, position, time, fromHistory ? FingerDownSource::PullHistory : FingerDownSource::Began);
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
    if (std::shared_ptr<TouchContact> contact = ContactOf(touchId)) contact->ScreenPosition = position;
}

bool NoteTapInput::IsNearScreenEdge(engine::Vector2 p) const {
    // With a stored width of 0 the right-edge test would accept nearly any point, so the live
    // screen size stands in.
    const float w = _screenWidth > 0.0f ? _screenWidth : static_cast<float>(engine::Screen::width());
    const float h = _screenHeight > 0.0f ? _screenHeight : static_cast<float>(engine::Screen::height());
    return p.x < EDGE_THRESHOLD_PX || p.y < EDGE_THRESHOLD_PX || p.x > w - EDGE_THRESHOLD_PX ||
           p.y > h - EDGE_THRESHOLD_PX;
}

void NoteTapInput::HandleDown(int32_t touchId, engine::Vector2 position, double time, FingerDownSource source) {
    if (Contains(_registeredDowns, touchId)) return;
    _registeredDowns.push_back(touchId);
    engine::Vector3 world;
    // A touch whose ray misses the lane plane touches no lane: it is registered (so it is
    // not taken up again) but makes no contact and taps nothing.
    if (!ConvertToWorldPoint(position, world)) return;
    std::shared_ptr<TouchContact> contact = TakeContact();
    *contact = TouchContact(touchId, position, time, source, world);
    // Stored before the tap check: CheckLaneTapInput may ask ResetFingers to keep this finger, and
    // ResetAll changes nothing when ContactOf cannot find it.
    _firstContact.emplace_back(touchId, contact);
    CheckLaneTapInput(contact);
}

// ---- taps ----

int NoteTapInput::LaneIndexAt(float worldX) {
    // Both borders belong to the middle lane: x equal to -HALF_LANE_WIDTH or HALF_LANE_WIDTH gives
    // 1.
    if (worldX < -HALF_LANE_WIDTH) return 0;
    if (worldX > HALF_LANE_WIDTH) return 2;
    return 1;
}

void NoteTapInput::CheckLaneTapInput(const std::shared_ptr<TouchContact>& contact) {
    if (contact->StartWorldPosition.z > HALF_LANE_HEIGHT) return;
    ThreeLaneInput* lanes = _threeLaneInput.get();
    if (!lanes) return;
    LaneInput* lane = lanes->Lane(LaneIndexAt(contact->StartWorldPosition.x));
    if (!lane) return;
    _curTapedLaneInput = engine::WeakRef<LaneInput>(lane);

    // This check comes before the tapped lane's own front note and ends the tap. The found note is
    // missed and the contact is bound to no note, so the finger's later moves and release have
    // nothing to act on.
    if (NoteViewBase* wrong = lanes->FindWrongNoteOnTap(lane)) {
        wrong->OnMissing(MissingReason::end_wrong_lane, false);
        if (INBLiteManager* controller = Controller(CALL_VISUAL_TAP)) controller->VisualTapOnMissingLane(lane->Index());
        return;
    }
    if (!lane->HasNote() || !Referee::InReach(lane->GetPeekActionNote_Z())) return;
    NoteViewBase* front = lane->PeekActiveNote();
    if (!front) return;

    if (IsWaitingOrTutorial()) {
        const ConfigNote* data = front->Data();
        if (data && data->IsShortSwipe()) {
            // Its tap is made when the swipe comes.
            front->AttachToFinger(contact);
            front->NeedCallTapAtSwipe = true;
            return;
        }
        ResetFingers(contact->touchId);
        // Set after ResetFingers, which would otherwise have returned early. It swallows the next
        // ResetFingers call, so the finger that resumes play keeps its contact through it.
        _skipResetOnce = true;
        if (INBLiteManager* controller = Controller(CALL_PREPARING)) controller->SetPreparingForContinue();
        engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);
    }
    OnTapNote(contact, front, contact->StartWorldPosition, lane);
}

// Taps the view and, if it accepts, pops the lane. The pop takes the lane's front without
// comparing it with view, so callers have to pass the front note. An accepted note other than a
// simple tap is bound to the finger for what follows; a refused tap leaves the queue alone.
void NoteTapInput::OnTapNote(const std::shared_ptr<TouchContact>& contact, NoteViewBase* view,
                             engine::Vector3 worldPoint, LaneInput* lane) {
    if (!view) return;
    const ConfigNote* data = view->Data();
    if (!view->CanTap()) {
        MyDebug::Error("Tap on not moving note-" + std::to_string(data ? data->ID : 0) + ", lane-" +
                       std::to_string(data ? data->Lane : 0));
        return;
    }
    // Read before the tap: a simple tap recycles the view, which clears its note and lane.
    const bool simpleTap = data && data->IsSimpleTap();
    if (view->OnInputTap(worldPoint)) {
        if (lane) lane->PopActiveNote();
        if (!simpleTap) {
            view->AttachToFinger(contact);
            return;
        }
    }
    // Reached after an accepted simple tap or a refused tap. The finger lets go of the note, so
    // its later moves and release act on none.
    contact->noteView.reset();
    contact->hasNoteView = false;
}

// ---- swipes ----

InputSwipeDirection* NoteTapInput::CheckerFor(NoteSwipeDirection direction) {
    switch (direction) {
        case NoteSwipeDirection::TOP:
            return &swipeTop;
        case NoteSwipeDirection::BOTTOM:
            return &swipeBottom;
        case NoteSwipeDirection::LEFT:
            return &swipeLeft;
        case NoteSwipeDirection::RIGHT:
            return &swipeRight;
        case NoteSwipeDirection::LEFT_TOP:
            return &swipeLeftTop;
        case NoteSwipeDirection::RIGHT_TOP:
            return &swipeRightTop;
        case NoteSwipeDirection::LEFT_BOTTOM:
            return &swipeLeftBottom;
        case NoteSwipeDirection::RIGHT_BOTTOM:
            return &swipeRightBottom;
        case NoteSwipeDirection::UNKNOWN:
            return nullptr;
    }
    return nullptr;
}

// Converts screen pixels to pixels at referenceDpi: with a dpi of twice referenceDpi, a move of
// 100 counts as 50. An unknown dpi leaves distances unscaled.
float NoteTapInput::ReferenceScale() const {
    const float dpi = engine::Screen::dpi();
    return dpi > 0.0f ? static_cast<float>(referenceDpi) / dpi : 1.0f;
}

// Follows a finger bound to a note. A switch has its lane overlay moved along whether or not a
// swipe results. The swipe itself is judged during the move only if the view allows a fast swipe;
// otherwise it is left to the release in HandleUp.
void NoteTapInput::HandleFingerUpdate(TouchContact& contact, engine::Vector2 position) {
    NoteViewBase* view = contact.noteView.get();
    if (!view || !view->Data()) return;
    const ConfigNote& data = *view->Data();
    if (data.IsSwitch()) {
        engine::Vector3 world;
        if (ConvertToWorldPoint(position, world))
            if (INBLiteManager* controller = Controller(CALL_OVERLAY)) controller->MoveLaneOverlayToFinger(view, world);
    }
    if (!data.IsSwipe() || !view->AllowFastSwipe()) return;

    const bool isSwitch = data.IsSwitch();
    const engine::Vector2 start = isSwitch ? view->GetSwitchSwipeEndLaneStartScreenPos() : contact.StartScreenPos;
    const float threshold = isSwitch ? MIN_SWIPE_DETECTION_THRESHOLD : _veryMinSwipeDeltaThreshold;
    const engine::Vector2 d = (position - start) * ReferenceScale();
    const float big = std::max(std::fabs(d.x), std::fabs(d.y));
    const float small = std::min(std::fabs(d.x), std::fabs(d.y));
    // Past MIN_SWIPE_DETECTION_THRESHOLD any shape is enough. Below it the longer axis must lead
    // the shorter by threshold: a straight move can pass early, while an even diagonal has a lead
    // of 0 and must cover the full distance. For a switch, threshold is that same constant, which
    // a lead below it cannot reach, so just the first test counts.
    const bool enough =
        big > MIN_SWIPE_DETECTION_THRESHOLD || (big < MIN_SWIPE_DETECTION_THRESHOLD && big - small >= threshold);
    if (!enough) return;

    InputSwipeDirection* checker = CheckerFor(view->GetSwipeDirection());
    if (!checker) return;
    // The checker reports through OnSwipe, which needs the shared contact.
    std::shared_ptr<TouchContact> shared = ContactOf(contact.touchId);
    // The mark keeps HandleUp from judging this swipe again on release.
    if (shared && checker->HandleFingerSwipe(shared, start, position)) contact.SetSwiped(true);
}

void NoteTapInput::OnSwipe(const std::shared_ptr<TouchContact>& contact, NoteSwipeDirection direction) {
    if (!contact) return;
    NoteViewBase* view = contact->noteView.get();
    if (!view) return;
    LaneInput* lane = view->Lane.get();
    if (!IsWaitingOrTutorial()) {
        // The wait may have ended between the touch and its swipe. The tap that CheckLaneTapInput
        // held back is made first, so the view gets its tap before its swipe.
        if (view->NeedCallTapAtSwipe) {
            view->NeedCallTapAtSwipe = false;
            OnTapNote(contact, view, contact->StartWorldPosition, lane);
        }
        view->OnInputSwipe(direction);
        return;
    }
    // Resuming or in a tutorial: only a right, well-timed swipe of a short swipe note counts.
    const ConfigNote* data = view->Data();
    // A swipe that does not qualify returns before NeedCallTapAtSwipe is cleared, so a later swipe
    // can still make the tap.
    if (!data ||
        !Referee::TakesWaitingSwipe(data->IsShortSwipe(), view->CheckSwipeDirection(direction), view->DepthZ()))
        return;
    view->NeedCallTapAtSwipe = false;
    OnTapNote(contact, view, contact->StartWorldPosition, lane);
    view->OnInputSwipe(direction);
    if (INBLiteManager* controller = Controller(CALL_PREPARING)) controller->SetPreparingForContinue();
    engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);
}

void NoteTapInput::HandleUp(int32_t touchId, engine::Vector2 position) {
    if (Contains(_registeredUps, touchId)) return;
    _registeredUps.push_back(touchId);
    std::shared_ptr<TouchContact> contact = ContactOf(touchId);
    if (!contact) return;
    NoteViewBase* view = contact->noteView.get();
    if (!contact->Swiped() && view && view->Data() && view->Data()->IsSwipe()) {
        // The length is measured from the touch-down point even for a switch, while ReleaseSwipe
        // may use another start for the angle.
        const float distance = (position - contact->StartScreenPos).magnitude() * ReferenceScale();
        if (distance >= swipeThreshold) {
            contact->SetSwiped(true);
            ReleaseSwipe(contact, *view, position);
        }
    }
    // Fetched again because ReleaseSwipe can lead to OnTapNote through a checker, and a refused
    // tap there clears contact->noteView.
    if (NoteViewBase* bound = contact->noteView.get()) bound->OnInputEndHold();
}

// Needs a view with Data(), which HandleUp has checked. At most one direction is reported; if no
// checker accepts the angle, none is, yet the contact already counts as swiped.
void NoteTapInput::ReleaseSwipe(const std::shared_ptr<TouchContact>& contact, NoteViewBase& view,
                                engine::Vector2 position) {
    const ConfigNote& data = *view.Data();
    engine::Vector2 start = contact->StartScreenPos;
    if (data.IsSwitch() && view.AllowFastSwipe()) start = view.GetSwitchSwipeEndLaneStartScreenPos();
    const engine::Vector2 d = (position - start) * ReferenceScale();
    // The longer axis decides who is asked first: for a note that is not diagonal, d = (30, -50)
    // tries top and bottom before left and right. The order matters where several checkers accept
    // one angle, as with a negative RequiredArc.
    const bool horizontal = std::fabs(d.x) > std::fabs(d.y);

    InputSwipeDirection* candidates[4];
    if (data.IsDiagonalSwipe()) {
        if (horizontal) {
            candidates[0] = &swipeLeftTop, candidates[1] = &swipeLeftBottom;
            candidates[2] = &swipeRightTop, candidates[3] = &swipeRightBottom;
        } else {
            candidates[0] = &swipeRightTop, candidates[1] = &swipeRightBottom;
            candidates[2] = &swipeLeftTop, candidates[3] = &swipeLeftBottom;
        }
    } else if (horizontal) {
        candidates[0] = &swipeLeft, candidates[1] = &swipeRight, candidates[2] = &swipeTop,
        candidates[3] = &swipeBottom;
    } else {
        candidates[0] = &swipeTop, candidates[1] = &swipeBottom, candidates[2] = &swipeLeft,
        candidates[3] = &swipeRight;
    }

    // The note's own direction first, then the others in the table's order; the view
    // judges whatever direction is reported.
    InputSwipeDirection* own = CheckerFor(view.GetSwipeDirection());
    if (own && own->HandleFingerSwipe(contact, start, position)) return;
    for (InputSwipeDirection* checker : candidates) {
        if (checker == own) continue;
        if (checker->HandleFingerSwipe(contact, start, position)) return;
    }
}

// ---- touches and contacts ----

void NoteTapInput::Cleanup(int32_t touchId) {
    Remove(_registeredDowns, touchId);
    Remove(_registeredUps, touchId);
    for (auto it = _firstContact.begin(); it != _firstContact.end(); ++it) {
        if (it->first != touchId) continue;
        std::shared_ptr<TouchContact> contact = std::move(it->second);
        _firstContact.erase(it);
        GiveBackContact(std::move(contact));
        return;
    }
}

// Forgets the fingers of the current instance except preserveTouchId, where -1 keeps none. When a
// resuming tap has armed _skipResetOnce, the call just uses that up.
void NoteTapInput::ResetFingers(int32_t preserveTouchId) {
    NoteTapInput* input = _instance.get();
    if (!input) return;
    if (_skipResetOnce) {
        _skipResetOnce = false;
        return;
    }
    input->ResetAll(preserveTouchId);
}

void NoteTapInput::ResetAll(int32_t preserveTouchId) {
    std::shared_ptr<TouchContact> kept;
    if (preserveTouchId != -1) {
        kept = ContactOf(preserveTouchId);
        // A touch without a contact: nothing changes.
        if (!kept) return;
    }
    _registeredDowns.clear();
    _registeredUps.clear();
    for (auto& [id, contact] : _firstContact)
        if (contact != kept) GiveBackContact(std::move(contact));
    _firstContact.clear();
    if (kept) {
        // Without its id here, another Began or a move near the screen edge would start a second
        // contact for the kept finger.
        _registeredDowns.push_back(preserveTouchId);
        _firstContact.emplace_back(preserveTouchId, std::move(kept));
    }
}

std::shared_ptr<TouchContact> NoteTapInput::ContactOf(int32_t touchId) const {
    for (const auto& [id, contact] : _firstContact)
        if (id == touchId) return contact;
    return nullptr;
}

std::shared_ptr<TouchContact> NoteTapInput::TakeContact() {
    if (_freeContacts.empty()) return std::make_shared<TouchContact>();
    std::shared_ptr<TouchContact> contact = std::move(_freeContacts.back());
    _freeContacts.pop_back();
    return contact;
}

// Blanks the contact in place, so code still holding the shared pointer would see an empty contact
// that may later serve another touch. The note is detached first because blanking drops the link
// to it.
void NoteTapInput::GiveBackContact(std::shared_ptr<TouchContact> contact) {
    if (!contact) return;
    // A forgotten touch holds its note no more, as if the contact had gone.
    if (NoteViewBase* view = contact->noteView.get())
        if (view->AttachedFinger() == contact) view->DetachFromFinger();
    *contact = TouchContact();
    // Contacts that TakeContact allocated beyond the pool are let go once the reserved capacity is
    // full, so the push does not reallocate.
    if (_freeContacts.size() < _freeContacts.capacity()) _freeContacts.push_back(std::move(contact));
}

bool NoteTapInput::Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void NoteTapInput::Remove(std::vector<int32_t>& ids, int32_t id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

// Finds where the finger's ray meets the plane y = 0, on which x picks the lane and z is the
// depth. On false, worldPoint is left unwritten and must not be read.
bool NoteTapInput::ConvertToWorldPoint(engine::Vector2 screenPoint, engine::Vector3& worldPoint) const {
    const engine::Camera* camera = _renderNoteCamera.get();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    float enter = 0.0f;
    if (!_xzPlane.Raycast(ray, enter)) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}
