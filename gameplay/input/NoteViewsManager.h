#pragma once
// Places the three lanes in the world, works out the note velocity of each stage, takes a
// pooled view for each note the spawner releases (by the note's kind), wires the view's
// callbacks to its own six events, registers the view with its lane's input queue, moves a
// missed note back to the perfect line and recolours the notes after a stage change.
//
// Geometry: the perfect line is the plane z = 0; notes come from positive z and travel
// towards negative z. The note pool lies under the note holder without offset, so moving
// the holder moves every view alike.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Sequence.h"
#include "gameplay/input/ThreeLaneInput.h"
#include "gameplay/notes/NoteLanes.h"

class ActionPlaySettings;
class CfgSong;
class ConfigNote;
class INoteTapEffectManager;
class NoteTapInput;
class NoteViewBase;
class PlaySession;
class Referee;
class SimpleObjectPooler;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class NoteViewsManager : public engine::Component {
public:
    // Depth of the missing point and of the begin-perfect point of every lane.
    static constexpr float MISSING_Z = -2.0f;
    static constexpr float BEGIN_PERFECT_Z = 0.7f;
    // The recolouring after a stage change runs on this frame after the message.
    static constexpr int32_t THEME_COLOR_DELAY_FRAMES = 4;
    // A stage speed of 0 % or less (a bad catalogue row) plays at this speed instead.
    static constexpr int32_t FALLBACK_SPEED_PERCENT = 100;

    using NoteAction = std::function<void(NoteViewBase*)>;
    using SwipeAction = std::function<void(NoteViewBase*, NoteSwipeDirection)>;
    using MissingAction = std::function<void(NoteViewBase*, MissingReason, bool showMissingNotTapAni)>;
    using ShieldAction = std::function<void(NoteViewBase*, MissingReason, bool isNewShield)>;

    // Scene values.
    std::shared_ptr<ActionPlaySettings> _settings;
    engine::WeakRef<SimpleObjectPooler> _pooler;
    engine::WeakRef<engine::Transform> _targetZ;
    std::array<engine::WeakRef<engine::Transform>, 3> _perfectPoints;
    engine::WeakRef<NoteTapInput> _input;
    engine::WeakRef<INoteTapEffectManager> _effectManager;
    engine::WeakRef<engine::Transform> _noteHolder;
    // The note-id label each view gets when the play settings show note ids.
    engine::Prefab _noteIDViewTemplate;

    // Events, set by the in-game controller; each may be empty.
    NoteAction OnNoteTap;
    SwipeAction OnNoteSwipe;
    NoteAction OnNoteEndHold;
    MissingAction OnNoteMissing;
    ShieldAction OnNoteMissingButShielded;
    NoteAction OnScoreWhileHolding;

    // World x of each lane's perfect point, filled by CalculateStats (kept in NoteLanes, which
    // the note views read).
    // survives Engine::Reset: a name for NoteLanes::X, which resets itself
    static inline std::array<float, 3>& LaneX = NoteLanes::X;

    NoteViewsManager();
    ~NoteViewsManager() override;

    // `referee` judges the notes of the play; without one the manager makes one over the session.
    void Initialized(std::shared_ptr<CfgSong> cfgSong, std::shared_ptr<PlaySession> session,
                     std::shared_ptr<Referee> referee = nullptr);
    const std::shared_ptr<Referee>& PlayReferee() const { return _referee; }
    void CalculateStats();
    void Run();
    void Pause(bool disableInput, bool playMissingNotTapAni);
    void Resume();
    void GenerateNewNotes(const std::vector<ConfigNote*>& notes);
    // A free pooled view for the note's kind, or null (logged once per kind).
    engine::GameObject* CreateNoteView(const ConfigNote& note);
    // Returns a missed view to the perfect line (with every other view), then runs `callback`.
    void MoveToPerfectLine(NoteViewBase* view, float duration, std::function<void()> callback,
                           float continuePlaybackTime);
    void ResetPosition();
    void ReleaseAllActiveNotes();
    // The nearest active view that is not being held; on equal depth the earlier one.
    NoteViewBase* GetEarliestNote() const;
    // The active view of a note (the referee names notes by id), or null.
    NoteViewBase* ActiveViewOf(int32_t noteId) const;

    // The pool tag of a note's kind; null for a kind without one.
    static const std::string* PoolTagOf(const ConfigNote& note);
    // How many views of each pool tag `notes` can have in use at once. A note's view is taken
    // when the note appears (its perfect time less the time to perfect) and is free again at
    // the latest when it has run to the end of its path: its length past the target point, at
    // the slowest stage speed of the song, and VIEW_LIFE_MARGIN more. Call after Initialized
    // and CalculateStats (it reads the song's speeds and the lane points).
    std::map<std::string, int, std::less<>> ViewsInUseAtOnce(const std::vector<ConfigNote*>& notes) const;
    static constexpr float VIEW_LIFE_MARGIN = 0.5f;

    engine::Vector3 Velocity() const { return _velocity; }
    int32_t CurStage() const { return _curStage; }
    const ActiveNoteList& ActiveNotes() const { return *_activeNotes; }
    const std::shared_ptr<ActiveNoteList>& SharedActiveNotes() const { return _activeNotes; }
    engine::Vector3 StartPoint(int lane) const { return _startPoints[Clamp(lane)]; }
    engine::Vector3 TargetPoint(int lane) const { return _targetPoints[Clamp(lane)]; }
    engine::Vector3 MissingPoint(int lane) const { return _missingPoints[Clamp(lane)]; }
    engine::Vector3 BeginPerfectPoint(int lane) const { return _beginPerfectPoints[Clamp(lane)]; }
    bool CanVibration() const { return _canVibration; }
    bool IsThemeColorPending() const { return _reApplyThemeColor; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static size_t Clamp(int lane) { return lane < 0 ? 0u : (lane > 2 ? 2u : static_cast<size_t>(lane)); }
    void OnChangeStage(int32_t stage);
    void RemoveActiveNote(NoteViewBase* view);
    float SpeedRate() const;
    // The speed rate of a stage (FALLBACK_SPEED_PERCENT for a bad one), without a word.
    float StageRate(int32_t stage) const;

    std::array<engine::Vector3, 3> _startPoints{};
    std::array<engine::Vector3, 3> _targetPoints{};
    std::array<engine::Vector3, 3> _missingPoints{};
    std::array<engine::Vector3, 3> _beginPerfectPoints{};
    engine::Vector3 _velocity{};
    std::shared_ptr<CfgSong> _cfgSong;
    int32_t _curStage = 0;
    std::shared_ptr<ActiveNoteList> _activeNotes;
    // Reused by ReleaseAllActiveNotes, so a release does not allocate.
    ActiveNoteList _releaseScratch;
    std::shared_ptr<PlaySession> _session;
    std::shared_ptr<Referee> _referee;
    bool _canVibration = true;
    bool _reApplyThemeColor = false;
    int32_t _delayFrameBeforeApplyThemeColor = 0;
    engine::SequencePtr _moveSequence;
    std::bitset<32> _loggedMissingKinds;

    // The relays handed to every view, made once.
    NoteAction _relayTap;
    SwipeAction _relaySwipe;
    NoteAction _relayEndHold;
    MissingAction _relayMissing;
    NoteAction _relayRecycle;
    NoteAction _relayScoreWhileHolding;
    ShieldAction _relayShield;
};
