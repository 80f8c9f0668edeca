/*
 * Puts chart notes on screen as pooled views and keeps the list of those in play, which it shares
 * with the touch input. Set-up passes song, session and referee through Initialized, which also
 * derives the lane points and speed that GenerateNewNotes hands to new views. A view reports taps,
 * swipes, holds and misses through relays to the handlers set on the manager, and its recycle
 * relay takes it off the list. Stage steps come with the released notes and recompute the speed,
 * while the stage message leads to a delayed recolouring. MoveToPerfectLine slides the whole note
 * holder, not single views.
 */
#include "gameplay/input/NoteViewsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/core/MyDebug.h"
#include "base/core/SystemHelper.h"
#include "base/pools/SimpleObjectPooler.h"
#include "common/InGameMessageType.h"
#include "common/PoolName.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "gameplay/effects/INoteTapEffectManager.h"
#include "gameplay/input/LaneInput.h"
#include "gameplay/input/NoteTapInput.h"
#include "gameplay/notes/NoteIDView.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/ActionPhaseOption.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/Referee.h"
#include "gameplay/play/TouchLimitation.h"

namespace {

// Lists start this large so a dense song fills them without growing during play.
constexpr size_t ACTIVE_NOTES_CAPACITY = 128;
// Vibration needs Android 8 (API 26) or later.
constexpr int MIN_VIBRATION_API_LEVEL = 25;

// Tags as strings made once: the pool looks tags up by string.
struct PoolTags {
    // Indexed by the numeric value of NoteType. The size must stay equal to the upper bound tested
    // in PoolTagOf, or a new kind would either be refused there or read past the end.
    std::string byType[23];
    std::string switchMultiple{"SwitchNote_Multiple"};
    PoolTags() {
        byType[static_cast<int>(NoteType::Tap)] = PoolName::StandardNote;
        byType[static_cast<int>(NoteType::Mini)] = PoolName::MiniNote;
        byType[static_cast<int>(NoteType::Top)] = PoolName::SwipeTop;
        byType[static_cast<int>(NoteType::Bottom)] = PoolName::SwipeBottom;
        byType[static_cast<int>(NoteType::Left)] = PoolName::SwipeLeft;
        byType[static_cast<int>(NoteType::Right)] = PoolName::SwipeRight;
        byType[static_cast<int>(NoteType::Stage)] = PoolName::StageNote;
        byType[static_cast<int>(NoteType::Hold)] = PoolName::StandardNoteHold;
        byType[static_cast<int>(NoteType::StageHold)] = PoolName::StageNoteHold;
        byType[static_cast<int>(NoteType::TopHold)] = PoolName::SwipeTopNoteHold;
        byType[static_cast<int>(NoteType::BottomHold)] = PoolName::SwipeBottomNoteHold;
        byType[static_cast<int>(NoteType::LeftHold)] = PoolName::SwipeLeftNoteHold;
        byType[static_cast<int>(NoteType::RightHold)] = PoolName::SwipeRightNoteHold;
        byType[static_cast<int>(NoteType::Switch)] = PoolName::SwitchNote;
        // These four kinds draw on the same template name as a Switch note that has a sub, which
        // PoolTagOf picks separately.
        for (NoteType t : {NoteType::SwitchSwipeTop, NoteType::SwitchSwipeBottom, NoteType::SwitchSwipeLeft,
                           NoteType::SwitchSwipeRight})
            byType[static_cast<int>(t)] = switchMultiple;
        byType[static_cast<int>(NoteType::LeftTop)] = PoolName::SwitchSwipeLeftTopNote;
        byType[static_cast<int>(NoteType::RightTop)] = PoolName::SwitchSwipeRightTopNote;
        byType[static_cast<int>(NoteType::LeftBottom)] = PoolName::SwitchSwipeLeftBottomNote;
        byType[static_cast<int>(NoteType::RightBottom)] = PoolName::SwitchSwipeRightBottomNote;
    }
};

// Built on the first call and kept until the program ends, so PoolTagOf can hand out pointers into
// it that stay valid.
const PoolTags& Tags() {
    static const PoolTags tags;
    return tags;
}

}  // namespace

// The list is created here, before any set-up, because the touch input receives this very object
// in Initialized. Keep filling and clearing it in place: replacing the pointer would leave the
// input looking at an old list.
NoteViewsManager::NoteViewsManager() : _activeNotes(std::make_shared<ActiveNoteList>()) {
    _activeNotes->reserve(ACTIVE_NOTES_CAPACITY);
    _releaseScratch.reserve(ACTIVE_NOTES_CAPACITY);
    // The relays are made once and look up the manager's handler at the moment of the call, so a
    // handler may be set or exchanged while views are in play, and an empty one is skipped. They
    // capture `this`, so a view must not call them after the manager is gone.
    _relayTap = [this](NoteViewBase* v) {
        if (OnNoteTap) OnNoteTap(v);
    };
    _relaySwipe = [this](NoteViewBase* v, NoteSwipeDirection d) {
        if (OnNoteSwipe) OnNoteSwipe(v, d);
    };
    _relayEndHold = [this](NoteViewBase* v) {
        if (OnNoteEndHold) OnNoteEndHold(v);
    };
    _relayMissing = [this](NoteViewBase* v, MissingReason r, bool ani) {
        if (OnNoteMissing) OnNoteMissing(v, r, ani);
    };
    // Unlike the other relays this one forwards to no outside handler: it is how a recycled view
    // leaves the active list.
    _relayRecycle = [this](NoteViewBase* v) { RemoveActiveNote(v); };
    _relayScoreWhileHolding = [this](NoteViewBase* v) {
        if (OnScoreWhileHolding) OnScoreWhileHolding(v);
    };
    _relayShield = [this](NoteViewBase* v, MissingReason r, bool isNew) {
        if (OnNoteMissingButShielded) OnNoteMissingButShielded(v, r, isNew);
    };
}

NoteViewsManager::~NoteViewsManager() = default;

void NoteViewsManager::Start() {
    // Registered under `this` as owner, the same key OnDestroy uses to remove it. Without that
    // removal the lambda would be called on a destroyed manager.
    engine::Messenger::AddListener(InGameMessageType::ON_CHANGE_STAGE, this, [this](const std::any& payload) {
        OnChangeStage(engine::PayloadOr<int32_t>(payload, 0));
    });
}

void NoteViewsManager::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
    // The tweens write to the note holder through a raw pointer and finish with the caller's
    // callback, so a running move is stopped here.
    if (_moveSequence) _moveSequence->Kill();
}

void NoteViewsManager::Initialized(std::shared_ptr<CfgSong> cfgSong, std::shared_ptr<PlaySession> session,
                                   std::shared_ptr<Referee> referee) {
    _cfgSong = std::move(cfgSong);
    _session = std::move(session);
    // The fallback referee is built from the member, since the `session` parameter has been moved
    // from by now. Input and views then share one referee, so both judge by the same state.
    _referee = referee ? std::move(referee) : std::make_shared<Referee>(_session);
    if (NoteTapInput* input = _input.get()) input->Initialized(_activeNotes, _session, _referee);
    // Needs the song set above, because the speed comes from its stage table. It must also run
    // before GenerateNewNotes or ViewsInUseAtOnce, which read the points it fills.
    CalculateStats();
    _canVibration = SystemHelper::IsAndroid() && SystemHelper::IsRealDevice() &&
                    engine::Haptics::AndroidSdkVersion() > MIN_VIBRATION_API_LEVEL;
    TouchLimitation::CanVibration = _canVibration;
}

// A speed of 150 percent gives 1.5. A missing song, zero or a negative percent gives the fallback
// without a log entry, unlike SpeedRate, so it can be asked about stages the song may not define.
float NoteViewsManager::StageRate(int32_t stage) const {
    const int32_t percent = _cfgSong ? _cfgSong->GetSpeed(stage) : FALLBACK_SPEED_PERCENT;
    return static_cast<float>(percent > 0 ? percent : FALLBACK_SPEED_PERCENT) * 0.01f;
}

// Estimates how many views are out at the same moment by turning each note into a time span and
// counting overlaps. It assumes the slowest stage for the whole song, so the spans err on the long
// side. CalculateStats must have run, as the target points are read here.
std::map<std::string, int, std::less<>> NoteViewsManager::ViewsInUseAtOnce(
    const std::vector<ConfigNote*>& notes) const {
    const float baseSpeed = std::fabs(_settings ? _settings->baseVelocity.z : 4.0f);
    const float timeToPerfect = _settings ? _settings->timeToPerfect : 2.5f;
    // The stage speeds a play can reach (Speed1 to Speed5); the slowest keeps a view longest.
    constexpr int32_t SPEED_STAGES = 5;
    float slowest = StageRate(0);
    for (int32_t stage = 1; stage < SPEED_STAGES; ++stage) slowest = std::min(slowest, StageRate(stage));
    const float speed = baseSpeed * slowest;
    float pastPerfect = NoteViewBase::STANDING_NOTE_MISS_DELAY;  // a standing note is missed by time
    // Keeps a zero, tiny or non-finite speed out of the division below; such notes keep the
    // time-based delay instead.
    if (speed >= NoteViewBase::MIN_SPEED && std::isfinite(speed)) {
        // From the perfect point on to the target point, as the views travel (CalculateStats).
        float path = 0.0f;
        for (size_t lane = 0; lane < 3; ++lane) {
            const engine::Transform* point = _perfectPoints[lane].get();
            const float perfectZ = point ? point->position().z : 0.0f;
            // The longest lane decides for all three. With the perfect point at z 0, the target at
            // -6 and a speed of 3, a view needs 2 more seconds after its perfect time.
            path = std::max(path, perfectZ - _targetPoints[lane].z);
        }
        pastPerfect = path / speed;
    }
    // +1 where a view is taken, -1 where it is free again; at one moment the frees come first.
    // Grouped by the tag's one string (a chart uses a handful of tags): no string is compared
    // or copied per note.
    std::vector<std::pair<const std::string*, std::vector<std::pair<float, int>>>> changes;
    for (const ConfigNote* note : notes) {
        if (!note) continue;
        const std::string* tag = PoolTagOf(*note);
        if (!tag) continue;
        auto group = std::find_if(changes.begin(), changes.end(), [tag](const auto& g) { return g.first == tag; });
        if (group == changes.end()) group = changes.insert(changes.end(), {tag, {}});
        auto& list = group->second;
        list.push_back({note->PerfectTime - timeToPerfect, 1});
        // A hold stays out for its duration too. With perfect time 10, duration 2, 2.5 seconds of
        // approach and 2 past the line, the view is taken at 7.5 and free at 14 plus the margin. A
        // negative duration counts as none.
        list.push_back({note->PerfectTime + std::max(note->Duration, 0.0f) + pastPerfect + VIEW_LIFE_MARGIN, -1});
    }
    std::map<std::string, int, std::less<>> atOnce;
    for (auto& [tag, list] : changes) {
        // Pairs sort by time and then by change, so -1 precedes +1 at equal times and a view freed
        // at 8.0 can serve a note that starts at 8.0. The running sum's peak is the number wanted.
        std::sort(list.begin(), list.end());
        int now = 0, most = 0;
        for (const auto& change : list) most = std::max(most, now += change.second);
        atOnce.emplace(*tag, most);
    }
    return atOnce;
}

// Rate of the current stage. An unplayable percent is logged and replaced, since a rate of zero
// would put the start point on the perfect point and leave the notes without speed.
float NoteViewsManager::SpeedRate() const {
    int32_t percent = _cfgSong ? _cfgSong->GetSpeed(_curStage) : FALLBACK_SPEED_PERCENT;
    if (percent <= 0) {
        MyDebug::Error("Stage speed " + std::to_string(percent) + "% of song " +
                       std::to_string(_cfgSong ? _cfgSong->ID : 0) + ", stage " + std::to_string(_curStage) +
                       " is not playable; using " + std::to_string(FALLBACK_SPEED_PERCENT) + "%");
        percent = FALLBACK_SPEED_PERCENT;
    }
    return static_cast<float>(percent) * 0.01f;
}

// Must run again whenever the stage changes, because start points and velocity both depend on the
// rate. Target, missing and begin-perfect points do not.
void NoteViewsManager::CalculateStats() {
    const engine::Vector3 baseVelocity = _settings ? _settings->baseVelocity : engine::Vector3{0.0f, 0.0f, 4.0f};
    const float timeToPerfect = _settings ? _settings->timeToPerfect : 2.5f;
    const float rate = SpeedRate();
    const engine::Transform* targetZ = _targetZ.get();
    for (size_t i = 0; i < 3; ++i) {
        const engine::Transform* point = _perfectPoints[i].get();
        const engine::Vector3 p =
            point ? point->position() : engine::Vector3{(static_cast<float>(i) - 1.0f) * 1.1f, 0, 0};
        // The start moves away as the speed grows, so the approach time stays the same. With
        // velocity 4 and 2.5 seconds, a rate of 1.0 starts 10 units before the line and a rate of
        // 1.5 starts 15.
        _startPoints[i] = {p.x, p.y, p.z + baseVelocity.z * rate * timeToPerfect};
        _targetPoints[i] = {p.x, p.y, targetZ ? targetZ->position().z : MISSING_Z * 2.0f};
        _missingPoints[i] = {p.x, p.y, MISSING_Z};
        _beginPerfectPoints[i] = {p.x, p.y, BEGIN_PERFECT_Z};
        LaneX[i] = p.x;
    }
    _velocity = baseVelocity * rate;
}

void NoteViewsManager::Run() {
    if (NoteTapInput* input = _input.get()) input->SetEnabled(true);
}

// The flag sets the input's state both ways: passing false enables the input, even if it was off
// before.
void NoteViewsManager::Pause(bool disableInput, bool /*playMissingNotTapAni*/) {
    if (NoteTapInput* input = _input.get()) input->SetEnabled(!disableInput);
    for (const auto& weak : *_activeNotes)
        if (NoteViewBase* view = weak.get()) view->Pause();
}

void NoteViewsManager::Resume() {
    if (NoteTapInput* input = _input.get()) input->SetEnabled(true);
    for (const auto& weak : *_activeNotes)
        if (NoteViewBase* view = weak.get()) view->Resume();
}

// Returns null for kind 0 and for values outside the table, which callers must check. A Switch
// note's template depends on its data as well as its type, so the type alone is not enough to find
// it.
const std::string* NoteViewsManager::PoolTagOf(const ConfigNote& note) {
    const int kind = static_cast<int>(note.Type);
    if (kind <= 0 || kind >= 23) return nullptr;
    if (note.Type == NoteType::Switch && note.HasSub()) return &Tags().switchMultiple;
    return &Tags().byType[kind];
}

engine::GameObject* NoteViewsManager::CreateNoteView(const ConfigNote& note) {
    const std::string* tag = PoolTagOf(note);
    if (!tag) {
        MyDebug::Error("Note implement note type " + std::string(engine::EnumName(note.Type)));
        return nullptr;
    }
    SimpleObjectPooler* pooler = _pooler.get();
    engine::GameObject* go = pooler ? pooler->GetPooledObject(*tag) : nullptr;
    if (!go) {
        // A kind the scene has no template for: its notes are skipped, once said.
        const size_t kind = static_cast<size_t>(note.Type);
        // One bit per kind limits the log to a single entry, as a chart may hold hundreds of notes
        // of the same kind.
        if (!_loggedMissingKinds.test(kind)) {
            _loggedMissingKinds.set(kind);
            MyDebug::Error("No pooled note view for \"" + *tag + "\" (" + std::string(engine::EnumName(note.Type)) +
                           "); its notes are skipped");
        }
    }
    return go;
}

void NoteViewsManager::GenerateNewNotes(const std::vector<ConfigNote*>& notes) {
    for (ConfigNote* note : notes) {
        if (!note) continue;
        // Comes before the checks below, so a note that is then skipped still advances the stage.
        // From stage 0, two notes of stage 2 get the speeds of stage 1 and stage 2 in turn.
        if (_curStage < note->Stage) {
            // One step per released note, whatever the note's stage.
            ++_curStage;
            CalculateStats();
        }
        // Guards the three-element point arrays indexed by lane further down.
        if (note->Lane < 0 || note->Lane > 2) {
            MyDebug::Error("Note " + std::to_string(note->ID) + " on lane " + std::to_string(note->Lane) +
                           " is outside the three lanes; skipped");
            continue;
        }
        if (note->IsSwitch() && note->Switch.size() < 6) {
            MyDebug::Error("Switch note " + std::to_string(note->ID) + " has no lane-switch path; skipped");
            continue;
        }
        engine::GameObject* go = CreateNoteView(*note);
        if (!go) continue;
        NoteViewBase* view = go->GetComponent<NoteViewBase>();
        if (!view) {
            MyDebug::Error("Pooled object " + go->name() + " carries no note view; note " + std::to_string(note->ID) +
                           " skipped");
            continue;
        }
        if (_settings && _settings->showNoteId && !view->debugNoteIDView)
            view->debugNoteIDView = NoteIDView::AttachToNote(view, _noteIDViewTemplate);
        // A weak handle: the list does not keep a view alive, so loops over it test each entry for
        // null.
        _activeNotes->push_back(engine::WeakRef<NoteViewBase>(view));
        view->IsAuto = _settings && _settings->autoPlay;
        view->IsVibration = _settings && _settings->vibration && _canVibration;
        view->IsShowNoteID = _settings && _settings->showNoteId;
        view->Session = _session;
        view->PlayReferee = _referee;
        // Callbacks, session and referee are in place before Initialized starts the view on its
        // note, so anything it reports from then on reaches the manager.
        view->OnUse(_relayTap, _relaySwipe, _relayEndHold, _relayMissing, _relayRecycle, _effectManager);
        view->SetOnScoreWhileHolding(_relayScoreWhileHolding);
        view->SetOnShieldActive(_relayShield);
        const size_t lane = static_cast<size_t>(note->Lane);
        view->Initialized(note, _startPoints[lane], _targetPoints[lane], _missingPoints[lane],
                          _beginPerfectPoints[lane], _velocity.z, _settings ? _settings->timeToPerfect : 2.5f);
        // Comes last, so the lane receives a view that already has its note and path.
        if (ActionPhaseOption::ALLOW_RECEIVE_LANE_INPUT)
            if (NoteTapInput* input = _input.get())
                if (ThreeLaneInput* lanes = input->ThreeLaneInputs())
                    if (LaneInput* laneInput = lanes->Lane(note->Lane)) laneInput->PushActiveNote(view);
    }
}

void NoteViewsManager::RemoveActiveNote(NoteViewBase* view) {
    // By identity: a chart may repeat note ids, and the view's note may already be cleared.
    auto it = std::find_if(_activeNotes->begin(), _activeNotes->end(),
                           [view](const engine::WeakRef<NoteViewBase>& weak) { return weak.get() == view; });
    // Erasing keeps the release order of the rest, and a view that is not listed is ignored.
    if (it != _activeNotes->end()) _activeNotes->erase(it);
}

void NoteViewsManager::MoveToPerfectLine(NoteViewBase* view, float duration, std::function<void()> callback,
                                         float continuePlaybackTime) {
    engine::Transform* holder = _noteHolder.get();
    if (!view || !holder) {
        MyDebug::Error("MoveToPerfectLine without a view or a note holder");
        // The callback still runs when nothing can be moved, so a caller waiting for the end of
        // the move is not left hanging.
        if (callback) callback();
        return;
    }
    view->RevertFromMissing();
    // The view's depth in the holder's space: its local depth while the pool sits under the
    // holder without offset.
    const float a = holder->InverseTransformPoint(view->transform()->position()).z;
    // Leaves the view short of z 0 by the distance it travels in continuePlaybackTime. With a at
    // -2, speed 4 and 0.5 seconds, the holder goes to 4 and the view stands at 2, half a second
    // before the line.
    const float end = -(a - std::fabs(_velocity.z * continuePlaybackTime));
    auto getter = [holder] { return holder->localPosition().z; };
    auto setter = [holder](float z) {
        engine::Vector3 p = holder->localPosition();
        p.z = z;
        holder->SetLocalPosition(p);
    };
    // Two sequences would both write the holder's z, so an earlier one is stopped first, and its
    // callback belongs to that earlier move.
    if (_moveSequence) _moveSequence->Kill();
    _moveSequence = engine::Tweens::NewSequence();
    // The holder first returns to 0 in a third of the duration and then travels to its end, so the
    // whole move takes four thirds: 0.6 gives 0.2 plus 0.6 seconds.
    _moveSequence->Append(engine::Tweens::To<float>(getter, setter, 0.0f, duration / 3.0f)
                              ->SetEase(engine::Ease::OutQuad)
                              ->SetTarget(holder, this));
    _moveSequence->Append(engine::Tweens::To<float>(getter, setter, end, duration)
                              ->SetEase(engine::Ease::OutQuad)
                              ->SetTarget(holder, this));
    _moveSequence->SetTarget(holder, this);
    _moveSequence->OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void NoteViewsManager::ResetPosition() {
    if (engine::Transform* holder = _noteHolder.get()) {
        // The world position is written last and decides, so the holder ends at the world origin
        // even under a parent that has an offset.
        holder->SetLocalPosition(engine::Vector3::zero());
        holder->SetPosition(engine::Vector3::zero());
    }
}

void NoteViewsManager::ReleaseAllActiveNotes() {
    // Recycling removes each view from the active list, so work through a copy.
    _releaseScratch.assign(_activeNotes->begin(), _activeNotes->end());
    for (const auto& weak : _releaseScratch)
        if (NoteViewBase* view = weak.get()) view->OnUnused();
    _releaseScratch.clear();
    // Drops handles whose view was already destroyed, since those had no view left to report its
    // recycling.
    _activeNotes->clear();
    if (NoteTapInput* input = _input.get())
        if (ThreeLaneInput* lanes = input->ThreeLaneInputs()) lanes->ClearLinkedActiveNotes();
}

NoteViewBase* NoteViewsManager::ActiveViewOf(int32_t noteId) const {
    // When a chart repeats an id, the view released first wins. Views whose note data is cleared
    // are passed over.
    for (const auto& weak : *_activeNotes)
        if (NoteViewBase* view = weak.get(); view && view->Data() && view->Data()->ID == noteId) return view;
    return nullptr;
}

// The lowest z is the note furthest along: of views at -1.2, 0.4 and 3 the first is returned.
// Notes being held are left out, a tie goes to the one released earlier, and the result is null
// when none remain.
NoteViewBase* NoteViewsManager::GetEarliestNote() const {
    NoteViewBase* earliest = nullptr;
    float bestZ = std::numeric_limits<float>::max();
    for (const auto& weak : *_activeNotes) {
        NoteViewBase* view = weak.get();
        if (!view || view->State() == NoteState::Holding) continue;
        const float z = view->transform()->position().z;
        if (!earliest || z < bestZ) {
            earliest = view;
            bestZ = z;
        }
    }
    return earliest;
}

void NoteViewsManager::OnChangeStage(int32_t stage) {
    // Stage 0 is the announcement at set-up: nothing to recolour.
    if (stage <= 0) return;
    _reApplyThemeColor = true;
    // A further stage change during the wait restarts the count, so the views are recoloured once,
    // after the latest change.
    _delayFrameBeforeApplyThemeColor = 0;
    WakeUpdate();
}

void NoteViewsManager::Update() {
    // No stage change to recolour for: OnChangeStage wakes it.
    if (!_reApplyThemeColor) return SleepUpdate();
    // The recolouring happens on the update in which the count reaches THEME_COLOR_DELAY_FRAMES.
    // Clearing the flag then lets the next update go back to sleep.
    if (++_delayFrameBeforeApplyThemeColor < THEME_COLOR_DELAY_FRAMES) return;
    _reApplyThemeColor = false;
    for (const auto& weak : *_activeNotes)
        if (NoteViewBase* view = weak.get()) view->ApplyThemeColor();
}
