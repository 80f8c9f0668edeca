/*
 * Runs a reusable note view from being taken, through travel and a tap, hold or miss, to being
 * handed back. OnUse stores the callbacks and activates the object, Initialized works out the path
 * and its times and starts the movement, and Update then drives FrameStep, where `_state` picks
 * the work to do. Position and judgement both follow from the clocks in `_lifeTime`, and the
 * Referee decides what they mean. OnUnused ends the cycle and may run in the middle of a step, so
 * code after a tap or a miss can't assume that the view is still in use.
 */
#include "gameplay/notes/NoteViewBase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/core/MyDebug.h"
#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "gameplay/effects/INoteTapEffectManager.h"
#include "gameplay/notes/INoteColorSetter.h"
#include "gameplay/notes/NoteIDView.h"
#include "gameplay/play/AP_SwipeTutorialMsgData.h"
#include "gameplay/play/AP_TutorialMsgData.h"
#include "gameplay/play/ActionPhaseOption.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/Referee.h"
#include "gameplay/play/TouchContact.h"
#include "gameplay/play/TouchLimitation.h"

namespace {

// The point at distance d from a towards b, or b itself once d covers the whole way. A
// negative distance stays at a.
engine::Vector3 Towards(engine::Vector3 a, engine::Vector3 b, float d) {
    return engine::Vector3::MoveTowards(a, b, std::max(0.0f, d));
}

template <typename F, typename... Args>
void Invoke(const F& callback, Args&&... args) {
    // A callback that was left empty is passed over, so callers need no check of their own.
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

void NoteViewBase::OnUse(NoteAction onTap, SwipeAction onSwipe, NoteAction onEndHold, MissingAction onNoteMissing,
                         NoteAction onRecycle, engine::WeakRef<INoteTapEffectManager> effectManager) {
    _onTap = std::move(onTap);
    _onSwipe = std::move(onSwipe);
    _onEndHold = std::move(onEndHold);
    _onMissing = std::move(onNoteMissing);
    _onRecycle = std::move(onRecycle);
    _effectManager = std::move(effectManager);
    Result = TapResult::None;
    // FrameStep does nothing for Preparing, so the view stands still until Initialized reaches
    // StartMoving.
    _state = NoteState::Preparing;
    gameObject()->SetActive(true);
    ActiveMesh();
}

// Frees the view. State, clocks and touch are cleared and the object is switched off before the
// recycle callback runs, so the owner receives a view that has already stopped and can take it for
// another note.
void NoteViewBase::OnUnused() {
    _running = false;
    NeedCallTapAtSwipe = false;
    Lane.reset();
    _state = NoteState::None;
    _lifeTime.Reset();
    Result = TapResult::None;
    InActiveMesh();
    DetachFromFinger();
    gameObject()->SetActive(false);
    // A copy: the manager's removal may clear the view's callbacks.
    NoteAction onRecycle = _onRecycle;
    Invoke(onRecycle, this);
}

void NoteViewBase::SetMeshesEnabled(bool enabled) {
    for (const auto& weak : _meshRenderers)
        if (engine::Renderer* renderer = weak.get()) renderer->SetEnabled(enabled);
}

void NoteViewBase::ActiveMesh() {
    SetMeshesEnabled(true);
}

void NoteViewBase::InActiveMesh() {
    SetMeshesEnabled(false);
}

namespace {
// Every note view alive, in the order they were made.
std::vector<NoteViewBase*>& AllViews() {
    // survives Engine::Reset: it lists live views only, and the reset destroys every view
    static std::vector<NoteViewBase*>* views = new std::vector<NoteViewBase*>();  // views may outlive statics
    return *views;
}
}  // namespace

NoteViewBase::NoteViewBase() {
    AllViews().push_back(this);
}

NoteViewBase::~NoteViewBase() {
    // The constructor has listed this view, and the erase relies on that: the search must not come
    // back with end().
    std::vector<NoteViewBase*>& views = AllViews();
    // Views usually go in the order they came (a scene torn down): look from the front.
    views.erase(std::find(views.begin(), views.end(), this));
}

// Returns a separate list, so a caller may create or destroy views while walking through it. Views
// waiting to be destroyed are left out although they are still listed.
std::vector<NoteViewBase*> NoteViewBase::Shown() {
    std::vector<NoteViewBase*> out;
    for (NoteViewBase* view : AllViews()) {
        const engine::GameObject* go = view->gameObject();
        if (go && go->activeInHierarchy() && !go->IsDestroyPending() && !view->IsDestroyPending()) out.push_back(view);
    }
    return out;
}

void NoteViewBase::ApplyThemeColor() {
    INoteColorSetter* setter = _changeColor.get();
    if (!setter) return;
    // A view without a note is tinted as an ordinary one.
    const bool isMini = _data && _data->Type == NoteType::Mini;
    if (GameStaticObj::IsUseNewColorSystem)
        setter->Apply2(GameStaticObj::NoteTargetGlowColor, GameStaticObj::CurGlowBoost(), isMini);
    else
        setter->Apply(GameStaticObj::NoteTargetColor, isMini);
}

void NoteViewBase::GenerateMesh() {
    ApplyThemeColor();
}

// May return null, so callers must check the result. The log line shows id 0 when the view has no
// note.
INoteTapEffectManager* NoteViewBase::Effects() const {
    INoteTapEffectManager* effects = _effectManager.get();
    if (!effects) MyDebug::ActionPhase("note ", _data ? _data->ID : 0, ": no effect manager, effect skipped");
    return effects;
}

// The sign of the speed is ignored: 3 units at -6 units per second take 0.5 s. A speed that is too
// small or not finite gives 0 instead of a huge or undefined time.
float NoteViewBase::TravelTime(float distance) const {
    const float speed = std::fabs(_movementPerSecond);
    if (speed < MIN_SPEED || !std::isfinite(speed)) return 0.0f;
    return distance / speed;
}

NoteType NoteViewBase::Type() const {
    return _data ? _data->Type : NoteType::None;
}

// Read in world space, whereas the path is walked in the parent's local space.
float NoteViewBase::DepthZ() const {
    return transform()->position().z;
}

void NoteViewBase::Initialized(ConfigNote* data, engine::Vector3 startPoint, engine::Vector3 targetPoint,
                               engine::Vector3 missPoint, engine::Vector3 beginPerfectPoint, float velocity,
                               float timeToPerfect) {
    if (!data) {
        MyDebug::Error("Note view initialised without a note");
        // Handing the view back runs the recycle callback, so the caller must not go on using the
        // view after passing a null note.
        OnUnused();
        return;
    }
    // The note isn't copied, so it must outlive the view's use of it. The base OnUnused leaves the
    // pointer set, which lets the recycle callback still ask for the note's type.
    _data = data;
    _movementPerSecond = velocity;
    _startPoint = startPoint;
    _missPoint = missPoint;
    _beginPerfectPoint = beginPerfectPoint;

    // A held note's tail must still reach the far end, so its path runs on by its length.
    _realTargetPoint = targetPoint;
    // With a target z of -5, a duration of 2 s and a velocity of 10, the path ends at z -25.
    _realTargetPoint.z -= data->Duration * velocity;
    // A note released late starts as far along as it would have travelled.
    _realAppearPoint = Towards(startPoint, _realTargetPoint, data->AppearTimeLate * velocity);
    const engine::Vector3 way = _realTargetPoint - startPoint;
    _pathLength = way.magnitude();
    // A path of no length would divide by zero, so it gets a zero direction; MoveAlongPath tests
    // for the same case.
    _pathDirection = _pathLength == 0.0f ? engine::Vector3{} : way / _pathLength;
    transform()->SetLocalPosition(_realAppearPoint);

    _timeToPerfect = timeToPerfect;
    const float speed = std::fabs(velocity);
    if (speed >= MIN_SPEED && std::isfinite(speed)) {
        // These times count from the start point, not from the point where a late note appears.
        // That fits the moving clock, which starts at the lateness: 30 units at 10 per second end
        // at 3 s, and a note 0.2 s late has 2.8 s left.
        _timeToReachTheTarget = engine::Vector3::Distance(startPoint, _realTargetPoint) / speed;
        _timeToMiss = engine::Vector3::Distance(startPoint, missPoint) / speed;
        _timeToBeginPerfect = engine::Vector3::Distance(startPoint, beginPerfectPoint) / speed;
    } else {
        // A stage speed of 0 leaves the note standing on its start point, which is then on
        // the perfect line. Distances mean nothing without a speed, so the note is judged
        // by time: missed (or, with missing switched off, cleared) shortly after its
        // perfect time instead of never.
        static engine::OnceFlag warned;
        // The flag is shared by all views, so a stage full of standing notes doesn't flood the
        // log.
        if (warned.First()) {
            MyDebug::LogWarning("Note " + std::to_string(data->ID) + " has no speed; notes are missed by time");
        }
        _timeToReachTheTarget = timeToPerfect + STANDING_NOTE_MISS_DELAY;
        _timeToMiss = timeToPerfect + STANDING_NOTE_MISS_DELAY;
        _timeToBeginPerfect = timeToPerfect;
    }

    // The reset has to come first, since it would wipe the lateness. Starting both clocks at the
    // lateness keeps the first step in line with `_realAppearPoint`; from 0, the note would jump
    // back towards its start.
    _lifeTime.Reset();
    _lifeTime.elapsed = data->AppearTimeLate;
    _lifeTime.moving = data->AppearTimeLate;

    // The order matters: CustomInitialized finds the path, times and clocks complete, GenerateMesh
    // tints by the new note's type, and movement starts last.
    CustomInitialized();
    GenerateMesh();
    StartMoving();

    // A reused view may still carry the label of its last note, so the label is either set or
    // cleared each time.
    if (NoteIDView* label = debugNoteIDView.get()) {
        if (IsShowNoteID)
            label->SetID(data->ID);
        else
            label->Clear();
    }
}

void NoteViewBase::StartMoving() {
    _running = true;
    // Update puts itself to sleep while the view is stopped, so setting `_running` alone would not
    // bring it back.
    WakeUpdate();
    _state = NoteState::Moving;
    transform()->SetLocalPosition(_realAppearPoint);
}

// Goes on in the current state from the current clocks, whereas StartMoving forces the Moving
// state and puts the note back on its appear point.
void NoteViewBase::Resume() {
    _running = true;
    WakeUpdate();
}

void NoteViewBase::Update() {
    // A stopped view (free, paused, missed, held still for a tutorial) waits for StartMoving
    // or Resume without being called each frame.
    if (!_running) return SleepUpdate();
    FrameStep(engine::Time::deltaTime());
}

// Works out the position from the total moving time instead of adding to the last position. At 10
// units per second and 0.5 s the note is 5 units from its start; once the distance covers the path
// it rests exactly on `_realTargetPoint`.
void NoteViewBase::MoveAlongPath() {
    _lifeTime.moving += _cachedDeltaTime;
    // Towards(_startPoint, _realTargetPoint, distance) with the path's length and direction
    // kept: the same arithmetic, so the same point to the bit.
    const float distance = std::max(0.0f, _movementPerSecond * _lifeTime.moving);
    transform()->SetLocalPosition(
        _pathLength <= distance || _pathLength == 0.0f ? _realTargetPoint : _startPoint + _pathDirection * distance);
}

void NoteViewBase::FrameStep(float deltaTime) {
    // Kept for MoveAlongPath, which must advance its clock by this same step.
    _cachedDeltaTime = deltaTime;
    _lifeTime.elapsed += deltaTime;
    bool keepRunning = _running;
    switch (_state) {
        case NoteState::Moving:
        // A note waiting for its swipe keeps travelling, and its journey is still judged.
        case NoteState::MovingAndWaitingForSwipe:
            MoveAlongPath();
            // The answer alone doesn't settle whether the view runs on. After an auto tap it is
            // true although SimpleTapNote may have freed the view, which is why the state and the
            // active flag are checked as well at the end.
            keepRunning = CheckMovingJourney();
            break;
        case NoteState::Holding:
            _lifeTime.holding += deltaTime;
            _lifeTime.holdingScoreElapsed += deltaTime;
            // Of the held notes only switches travel on; for the others just the holding clocks
            // advance here.
            if (_data && _data->IsSwitch()) MoveAlongPath();
            keepRunning = CheckHoldingJourney();
            break;
        // Preparing, Calculating, Missing and None end here: `elapsed` has advanced, but nothing
        // moves and `_running` keeps its value.
        default:
            return;
    }
    // A view recycled during the step stays stopped.
    _running = keepRunning && gameObject()->activeSelf() && _state != NoteState::None;
}

// A view that was given no referee makes its own from its session on first use. Setting
// `PlayReferee` beforehand lets several views share one.
Referee& NoteViewBase::Judge() {
    if (!PlayReferee) PlayReferee = std::make_shared<Referee>(Session);
    return *PlayReferee;
}

// Returns false when the note must stop. The order sets the priority: an auto tap comes first,
// then a tutorial may halt the note, and only after that does a miss or the end of the path count.
// A tutorial halt therefore returns before the note can be missed in that step.
bool NoteViewBase::CheckMovingJourney() {
    Referee::Travel travel;
    travel.moving = _lifeTime.moving;
    travel.timeToPerfect = _timeToPerfect;
    travel.timeToMiss = _timeToMiss;
    travel.timeToEnd = _timeToReachTheTarget;
    travel.autoPlay = IsAuto;
    travel.tappable = _state == NoteState::Moving;
    travel.missesOn = !ActionPhaseOption::NO_DIE_IF_MISS;
    const Referee::Journey journey = Referee::JudgeTravel(travel);
    if (journey == Referee::Journey::AutoTap) {
        // There is no touch behind an auto tap, so the note's own position stands in for it.
        OnInputTap(transform()->position());
        return true;
    }

    if (_state != NoteState::MovingAndWaitingForSwipe && Session) {
        if (Session->IsRunning_TapTutorial()) {
            switch (Session->actionPhaseTutorialStep) {
                case ActionPhaseTutorialStep::Step1_Tap_FocusAtNote0:
                    // Compared with >= because a frame seldom lands exactly on the perfect time.
                    if (_lifeTime.moving >= _timeToPerfect) {
                        // The note halts on the perfect line until the player taps it.
                        engine::Messenger::Send(
                            InGameMessageType::AP_TUTORIAL_ACTION,
                            AP_TutorialMsgData(this, "Show-TapNow-Note1", std::vector<ActionPhaseTutorialStep>{}));
                        return false;
                    }
                    break;
                case ActionPhaseTutorialStep::Step3_Tap_TapInSeconds_1:
                    // Unlike in step 1 the note isn't halted, so the message goes out again each
                    // frame for as long as this step lasts.
                    if (_lifeTime.moving >= _timeToBeginPerfect)
                        engine::Messenger::Send(
                            InGameMessageType::AP_TUTORIAL_ACTION,
                            AP_TutorialMsgData(this, "Show-TapNow-Note2", std::vector<ActionPhaseTutorialStep>{}));
                    break;
                case ActionPhaseTutorialStep::Step6_Tap_TapNow_2:
                    if (_lifeTime.moving >= _timeToBeginPerfect)
                        engine::Messenger::Send(
                            InGameMessageType::AP_TUTORIAL_ACTION,
                            AP_TutorialMsgData(this, "Show-TapNow-Note3", std::vector<ActionPhaseTutorialStep>{}));
                    break;
                default:
                    break;
            }
        } else if (Session->IsRunning_SwipeTutorial()) {
            // Notes halt only while at most one perfect of either kind has been scored; with one
            // of each the sum is 2 and the note passes the line.
            if (Session->perfect + Session->perfectPlus <= 1 && _lifeTime.moving >= _timeToPerfect) {
                engine::Messenger::Send(
                    InGameMessageType::AP_SWIPE_TUTORIAL_ACTION,
                    AP_SwipeTutorialMsgData(this, SwipeTutorialAction::ReachedPerfectLine, "Stop at perfect line"));
                return false;
            }
        }
    }

    if (journey == Referee::Journey::Missed) {
        OnMissing(MissingReason::end_missed_note, true);
        return false;
    }
    // The path ran out without a miss, so the view is freed with no missing callback and no fail
    // effect.
    if (journey == Referee::Journey::PathEnded) {
        OnUnused();
        return false;
    }
    return true;
}

void NoteViewBase::OnMissing(MissingReason reason, bool showMissingNotTapAni) {
    // A free view, or one already missed, has nothing more to miss.
    if (_state == NoteState::None || _state == NoteState::Missing) return;

    // The verdict comes before any change to the view: an ignored miss leaves it as it was, and a
    // shielded one hides it without entering Missing or showing a fail effect.
    const Referee::MissVerdict verdict = Judge().JudgeMiss(_data ? _data->ID : 0, reason);
    if (verdict.miss == Referee::Miss::Ignored) return;
    if (verdict.miss == Referee::Miss::Shielded) {
        OnActiveShield(reason, verdict.newShield);
        return;
    }

    // Set before the callback, so that a nested call to OnMissing returns at the guard above.
    _state = NoteState::Missing;
    Invoke(_onMissing, this, reason, showMissingNotTapAni);
    DetachFromFinger();
    InActiveMesh();
    BeforeShowFailEffect(showMissingNotTapAni);
    // Nothing in this method itself frees the view; it stays hidden in Missing until a later call
    // such as RevertFromMissing or OnUnused changes the state.
    ShowFailEffect(reason, showMissingNotTapAni);
}

// Leaves the state alone and doesn't free the view; what happens to it next is up to the shield
// callback.
void NoteViewBase::OnActiveShield(MissingReason reason, bool isNewShield) {
    DetachFromFinger();
    InActiveMesh();
    Invoke(_onShieldActive, this, reason, isNewShield);
}

// Shows the note again but doesn't move it: None is idle in FrameStep until StartMoving sets the
// note going.
void NoteViewBase::RevertFromMissing() {
    _state = NoteState::None;
    ActiveMesh();
}

bool NoteViewBase::OnInputTap(engine::Vector3 worldPosition) {
    // Stored before the judgement, so a refused tap also leaves its position here.
    _touchPosition = worldPosition;
    switch (Judge().JudgeTapTaken(_data ? _data->ID : 0, DepthZ())) {
        case Referee::TutorialTap::Refused:
            return false;
        case Referee::TutorialTap::TakenAndTold: {
            // Carries no view and sets `isTap`, whereas the messages from a travelling note pass
            // the note itself.
            AP_TutorialMsgData msg(nullptr, "Player Tap Note", std::vector<ActionPhaseTutorialStep>{});
            msg.isTap = true;
            engine::Messenger::Send(InGameMessageType::AP_TUTORIAL_ACTION, msg);
            break;
        }
        case Referee::TutorialTap::Taken:
            break;
    }
    // The callback runs while the view still has its position, clocks and touch; the base
    // SimpleTapNote frees the view right after.
    Invoke(_onTap, this);
    SimpleTapNote();
    return true;
}

void NoteViewBase::SimpleTapNote() {
    _state = NoteState::Calculating;
    // The effect takes its place from the transform, so it is started before OnUnused hands the
    // view back.
    if (INoteTapEffectManager* effects = Effects())
        effects->Show_Delay(Type(), transform()->position(), 0, _movementPerSecond, false, 0.0f, false, nullptr);
    OnUnused();
}

// The base only lets go of the touch; state and clocks stay as they are.
void NoteViewBase::OnInputEndHold() {
    DetachFromFinger();
}

void NoteViewBase::ShowFailEffect(MissingReason /*reason*/, bool playAni) {
    if (INoteTapEffectManager* effects = Effects())
        effects->Show_Delay(Type(), transform()->position(), 0, _movementPerSecond, true, 0.0f, playAni, _data);
}

// The base view has no length of its own to add, so its tail is where it stands.
engine::Vector3 NoteViewBase::GetTailPoint() {
    return transform()->position();
}

// Hold and switch variants share the direction of their plain swipe; the diagonals have only the
// plain form. Any other type gives UNKNOWN.
NoteSwipeDirection NoteViewBase::SwipeDirectionOf(NoteType type) {
    switch (type) {
        case NoteType::Top:
        case NoteType::TopHold:
        case NoteType::SwitchSwipeTop:
            return NoteSwipeDirection::TOP;
        case NoteType::Bottom:
        case NoteType::BottomHold:
        case NoteType::SwitchSwipeBottom:
            return NoteSwipeDirection::BOTTOM;
        case NoteType::Left:
        case NoteType::LeftHold:
        case NoteType::SwitchSwipeLeft:
            return NoteSwipeDirection::LEFT;
        case NoteType::Right:
        case NoteType::RightHold:
        case NoteType::SwitchSwipeRight:
            return NoteSwipeDirection::RIGHT;
        case NoteType::LeftTop:
            return NoteSwipeDirection::LEFT_TOP;
        case NoteType::RightTop:
            return NoteSwipeDirection::RIGHT_TOP;
        case NoteType::LeftBottom:
            return NoteSwipeDirection::LEFT_BOTTOM;
        case NoteType::RightBottom:
            return NoteSwipeDirection::RIGHT_BOTTOM;
        default:
            return NoteSwipeDirection::UNKNOWN;
    }
}

NoteSwipeDirection NoteViewBase::GetSwipeDirection() const {
    return SwipeDirectionOf(Type());
}

bool NoteViewBase::CheckSwipeDirection(NoteSwipeDirection direction) const {
    const NoteSwipeDirection wanted = GetSwipeDirection();
    // Without the first test, a note that has no direction would accept a swipe whose direction is
    // UNKNOWN.
    return wanted != NoteSwipeDirection::UNKNOWN && direction == wanted;
}

// Sets world z to 0 and keeps x and y. The clocks don't change, so the next MoveAlongPath puts the
// note back where its moving time says.
void NoteViewBase::SnapPositionToPerfect() {
    engine::Vector3 p = transform()->position();
    p.z = 0.0f;
    transform()->SetPosition(p);
}

// Links both ways: the touch refers to the view, and the view holds the touch weakly, so it
// doesn't keep a finished touch alive.
void NoteViewBase::AttachToFinger(const std::shared_ptr<TouchContact>& contact) {
    if (!contact) return;
    contact->hasNoteView = true;
    contact->noteView = this;
    _attachedMyFinger = contact;
}

void NoteViewBase::DetachFromFinger() {
    // When the touch is already gone, lock() gives null and only the view's own reference is
    // cleared.
    if (std::shared_ptr<TouchContact> contact = _attachedMyFinger.lock()) {
        // The touch may have taken another note since; leave that binding alone.
        if (contact->noteView.get() == this || !contact->noteView) {
            // An empty binding is cleared too, so `hasNoteView` doesn't stay set with no view
            // behind it.
            contact->noteView.reset();
            contact->hasNoteView = false;
        }
    }
    _attachedMyFinger.reset();
}

void NoteViewBase::Haptic() {
    if (IsVibration) TouchLimitation::Haptic();
}
