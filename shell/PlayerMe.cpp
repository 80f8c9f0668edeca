/*
 * Holds the player's records in memory and passes reads and changes on to them. A typical setter
 * gets the record from Changing, edits it and calls Save, which only asks for a later write; the
 * ticks in Update carry that out, and CommitNow does it at once on pause, quit, destruction and
 * before a reload. Changes that should also reach the cloud go through SaveAndPush, which restarts
 * a single timer that ends in the installed callback. The location record and the ad switch are
 * file statics, so they can be read without an instance.
 */
#include "shell/PlayerMe.h"

#include "base/core/MyDebug.h"
#include "base/settings/GameSettings.h"
#include "base/time/UtcTime.h"
#include "common/InGameMessageType.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "engine/core/Engine.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "gameplay/play/rules/AchievementFormula.h"
#include "shell/records/PlayerModelStore.h"

namespace {

// Backs the static accessors, so these values outlast any one PlayerMe; the registrar below puts
// the defaults back on an engine reset.
struct Statics {
    PlayerLocationData locationData;
    bool doNotShowAds = false;
};

Statics statics;
const engine::ResetRegistrar kResetPlayerMeStatics([] { statics = Statics{}; });

Statics& TheStatics() {
    return statics;
}

// The last `count` UTF-8 characters of `text` (the whole text when it is shorter).
std::string LastCharacters(const std::string& text, size_t count) {
    size_t start = text.size();
    size_t taken = 0;
    // Each round takes one whole character, so the cut can't fall inside a multi-byte one.
    // "abcdefg" with count 5 stops at start 2 and gives "cdefg"; a three-byte character moves
    // start by three but taken by one.
    while (start > 0 && taken < count) {
        --start;
        // Step back over continuation bytes to the lead byte of the character.
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        ++taken;
    }
    return text.substr(start);
}

}  // namespace

PlayerMe::PlayerMe() = default;
PlayerMe::~PlayerMe() = default;

PlayerLocationData& PlayerMe::LocationData() {
    return TheStatics().locationData;
}

void PlayerMe::SetLocationData(PlayerLocationData data) {
    TheStatics().locationData = std::move(data);
}

bool PlayerMe::DoNotShowAds() {
    return TheStatics().doNotShowAds;
}

void PlayerMe::Awake() {
    // Only a root object is marked to survive scene loads; a child shares the lifetime of its
    // parent.
    if (engine::GameObject* object = gameObject(); object && !object->transform()->parent())
        engine::SceneManager::DontDestroyOnLoad(object);
}

void PlayerMe::Update() {
    // Unscaled time keeps the write ticks running while the game's time scale is 0.
    const float dt = engine::Time::unscaledDeltaTime();
    if (_model && _model->CommitTick(dt)) PlayerModelStore::CommitChanged(*_model);
    if (_localModel && _localModel->CommitTick(dt)) _localModel->CommitChanged();
    PlayerLocationData& location = LocationData();
    if (location.CommitTick(dt)) location.CommitChanged();
}

void PlayerMe::CommitNow() {
    // The pending mark is cleared only when CommitChanged reports success, so after a failed write
    // the record still counts as unsaved. The player record has a second test, IsChanged(0), and
    // can thus be written even when no save was asked for.
    if (_model && (_model->NeedSave() || _model->IsChanged(0)) && PlayerModelStore::CommitChanged(*_model))
        _model->ClearPending();
    if (_localModel && _localModel->NeedSave() && _localModel->CommitChanged()) _localModel->ClearPending();
    PlayerLocationData& location = LocationData();
    if (location.NeedSave() && location.CommitChanged()) location.ClearPending();
}

void PlayerMe::OnApplicationPause(bool paused) {
    // Writes on the way into the pause, not on the way out, since a mobile system may end a paused
    // app without a quit call.
    if (paused) CommitNow();
}

void PlayerMe::OnApplicationQuit() {
    CommitNow();
}

void PlayerMe::OnDestroy() {
    CommitNow();
}

void PlayerMe::LoadModels() {
    // Must come first: the records are about to be replaced, and Load should find their pending
    // changes already stored.
    CommitNow();
    _model = std::make_unique<PlayerModel>(PlayerModelStore::Load());
    // The device-local record is built with the uid of the player record, so the player record has
    // to be loaded before it.
    _localModel = std::make_unique<PlayerLocalModel>(_model->uid.value_or(""));
    _localModel->Load();
    _cacheModel = std::make_unique<PlayerCacheModel>();
    ApplyCustomSettings();
    _loaded = true;
}

// Takes ownership and frees the old record, so pointers got earlier from Model or FindSongStat are
// no longer valid. It neither writes the old record nor asks for a save of the new one.
void PlayerMe::SetModel(std::unique_ptr<PlayerModel> model) {
    if (!model) {
        MyDebug::LogWarning("PlayerMe: a missing player record was not taken");
        return;
    }
    _model = std::move(model);
}

void PlayerMe::SetLocalModel(std::unique_ptr<PlayerLocalModel> localModel) {
    if (!localModel) {
        MyDebug::LogWarning("PlayerMe: a missing device-local record was not taken");
        return;
    }
    // The run flags and the ad switch keep their values until ApplyCustomSettings runs again.
    _localModel = std::move(localModel);
}

void PlayerMe::ApplyCustomSettings() {
    if (!_localModel) return;
    const bool force = GameSettings::ForceContentTool();
    // Forcing the content tool also switches ads off, whatever the record says.
    TheStatics().doNotShowAds = _localModel->IsNoAds() || force;
    // CONTENT_TOOL ends up true when either the record or the forced setting asks for it, and
    // CHOP_NOTES is then read from the record. With neither, CONTENT_TOOL becomes false and
    // CHOP_NOTES keeps the value it had.
    if (_localModel->IsContentTool()) {
        RunFlag::CONTENT_TOOL = true;
        RunFlag::CHOP_NOTES = _localModel->IsChopNotes();
    } else {
        RunFlag::CONTENT_TOOL = force;
        if (force) RunFlag::CHOP_NOTES = _localModel->IsChopNotes();
    }
    RunFlag::ENABLE_SWITCH_SWIPE = _localModel->EnableSwitchSwipe();
    RunFlag::DISABLE_SONG_CACHE = _localModel->DisableSongCache();
}

// ---- cloud push ----

void PlayerMe::PushDataToServerAfterSeconds(float delay) {
    // Since a new timer replaces the waiting one, a burst of changes ends in one push: with the
    // default delay, changes at 0 s, 1 s and 1.5 s push once, at 3.5 s.
    engine::Timers::Set(this, delay > 0.0f ? delay : PUSH_DELAY, this, &PlayerMe::PushDataToServer,
                        engine::TimerClock::Unscaled);
}

bool PlayerMe::IsPushPending() const {
    // Looks the timer up by the same object and method it was set with; the cast is needed because
    // this method is const.
    return engine::Timers::IsPending(const_cast<PlayerMe*>(this), &PlayerMe::PushDataToServer);
}

void PlayerMe::PushDataToServer() {
    if (_cloudPush) _cloudPush();
}

// ---- player record ----

PlayerModel* PlayerMe::Changing(const char* operation) const {
    if (!_model) MyDebug::LogWarning(std::string("PlayerMe.") + operation + " before the records are loaded");
    return _model.get();
}

void PlayerMe::Save() {
    if (_model) _model->SaveAfterAMoment();
}

void PlayerMe::SaveAndPush() {
    Save();
    PushDataToServerAfterSeconds(PUSH_DELAY);
}

std::string PlayerMe::UID() const {
    return _model ? _model->uid.value_or("") : std::string();
}

void PlayerMe::SetUID(const std::string& uid) {
    PlayerModel* m = Changing("UID");
    if (!m) return;
    m->uid = uid;
    // The uid is held in both records and has to match, as LoadModels also derives the local one
    // from the player record.
    if (_localModel) _localModel->uid = uid;
    Save();
}

std::string PlayerMe::NickName() const {
    // An empty stored nickname counts as none. With the uid "user12345" the fallback is the prefix
    // followed by "12345"; a uid of fewer than five characters is used whole.
    if (_model && _model->nickName && !_model->nickName->empty()) return *_model->nickName;
    const std::string uid = UID();
    if (uid.empty()) return NICKNAME_WITHOUT_UID;
    return NICKNAME_PREFIX + LastCharacters(uid, 5);
}

void PlayerMe::SetNickName(const std::string& nickName) {
    if (PlayerModel* m = Changing("NickName")) {
        m->nickName = nickName;
        Save();
    }
}

bool PlayerMe::Vibrations() const {
    return _model ? _model->vibration : false;
}
void PlayerMe::SetVibrations(bool on) {
    if (PlayerModel* m = Changing("Vibrations")) {
        m->vibration = on;
        Save();
    }
}

int32_t PlayerMe::StartedCount() const {
    return _model ? _model->startedCount : 0;
}
void PlayerMe::SetStartedCount(int32_t count) {
    if (PlayerModel* m = Changing("StartedCount")) {
        m->startedCount = count;
        Save();
    }
}
int32_t PlayerMe::EndedCount() const {
    return _model ? _model->endedCount : 0;
}
void PlayerMe::SetEndedCount(int32_t count) {
    if (PlayerModel* m = Changing("EndedCount")) {
        m->endedCount = count;
        Save();
    }
}
int32_t PlayerMe::FinishedCount() const {
    return _model ? _model->finishedCount : 0;
}
void PlayerMe::SetFinishedCount(int32_t count) {
    if (PlayerModel* m = Changing("FinishedCount")) {
        m->finishedCount = count;
        Save();
    }
}
int32_t PlayerMe::NumOfWinGames() const {
    return _model ? _model->win : 0;
}
void PlayerMe::SetNumOfWinGames(int32_t count) {
    if (PlayerModel* m = Changing("NumOfWinGames")) {
        m->win = count;
        Save();
    }
}
bool PlayerMe::IsShowedSwipeANoteTutorial() const {
    return _model && _model->isShowedSwipeANoteTutorial;
}
void PlayerMe::SetIsShowedSwipeANoteTutorial(bool shown) {
    if (PlayerModel* m = Changing("IsShowedSwipeANoteTutorial")) {
        m->isShowedSwipeANoteTutorial = shown;
        SaveAndPush();
    }
}
bool PlayerMe::IsRequestedNotify() const {
    return _model && _model->requestedNotify;
}
void PlayerMe::SetIsRequestedNotify(bool requested) {
    if (PlayerModel* m = Changing("IsRequestedNotify")) {
        m->requestedNotify = requested;
        Save();
    }
}
std::vector<int32_t> PlayerMe::LastSongIds() const {
    return _model ? _model->lastSongIds : std::vector<int32_t>{};
}
void PlayerMe::SetLastSongIds(std::vector<int32_t> ids) {
    if (PlayerModel* m = Changing("LastSongIds")) {
        m->lastSongIds = std::move(ids);
        SaveAndPush();
    }
}
NewSongNotifyType PlayerMe::GetNewSongNotifyType() const {
    return _model ? static_cast<NewSongNotifyType>(_model->newSongNotifyType) : NewSongNotifyType::None;
}
void PlayerMe::SetNewSongNotifyType(NewSongNotifyType type) {
    if (PlayerModel* m = Changing("NewSongNotifyType")) {
        m->newSongNotifyType = static_cast<int32_t>(type);
        SaveAndPush();
    }
}
int32_t PlayerMe::Retention() const {
    if (!_model) return 0;
    // Dates are compared, not spans of 24 hours: a record created at 23:50 UTC is one day old
    // twenty minutes later.
    return UtcTime::FindDiffDays(_model->createdAt, UtcTime::CurrentSeconds());
}

bool PlayerMe::IsMySong(int32_t songId) const {
    return _model && _model->IsMySong(songId);
}
void PlayerMe::CollectSong(int32_t songId) {
    PlayerModel* m = Changing("CollectSong");
    // When the record reports that nothing was added, neither a write nor a push is asked for.
    if (m && m->CollectSong(songId)) SaveAndPush();
}
bool PlayerMe::IsMyFavoriteSong(int32_t songId) const {
    return _model && _model->IsMyFavoriteSong(songId);
}
void PlayerMe::FavoriteSong(int32_t songId, bool isOn) {
    if (PlayerModel* m = Changing("FavoriteSong")) {
        m->FavoriteSong(songId, isOn);
        SaveAndPush();
    }
}
void PlayerMe::SetLastPlayedSong(int32_t songId) {
    PlayerModel* m = Changing("SetLastPlayedSong");
    if (!m) return;
    // The comparison must come before the assignment below, or every choice would look like a
    // repeat. After some other song, choosing 7, 7, 9, 7 adds one streak play, at the second 7,
    // and only if 7 already has a stat.
    if (m->lastPlayedSong == songId)
        if (SongStatModel* stat = m->FindSongStat(songId)) stat->IncStreakPlayedCount();
    m->lastPlayedSong = songId;
    SaveAndPush();
}
void PlayerMe::SetLastReviewMp3Song(int32_t songId) {
    if (PlayerModel* m = Changing("SetLastReviewMp3Song")) {
        m->lastReviewMp3Song = songId;
        SaveAndPush();
    }
}
SequenceTutorialStep PlayerMe::GetSequenceTutorialStep() const {
    return _model ? static_cast<SequenceTutorialStep>(_model->sequenceTutorialStep)
                  : SequenceTutorialStep::Step1_Show4TutorialSongs;
}
void PlayerMe::SetSequenceTutorialStep(SequenceTutorialStep step) {
    if (PlayerModel* m = Changing("SetSequenceTutorialStep")) {
        m->sequenceTutorialStep = static_cast<int32_t>(step);
        SaveAndPush();
    }
}
int32_t PlayerMe::SelectedTutorialSong() const {
    return _model ? _model->selectedTutorialSong : 0;
}
void PlayerMe::SetSelectedTutorialSong(int32_t songId) {
    if (PlayerModel* m = Changing("SetSelectedTutorialSong")) {
        m->selectedTutorialSong = songId;
        Save();
    }
}
void PlayerMe::Rate(int32_t rating) {
    if (PlayerModel* m = Changing("Rate")) {
        m->rated = rating;
        SaveAndPush();
    }
}
bool PlayerMe::IsRatedOrUserDoNotWantToRate() const {
    // The sign of rated carries the state: 0 or 5 is true here, -2 is true in IsRatedLater, and -1
    // is false in both.
    return _model && _model->rated >= 0;
}
bool PlayerMe::IsRatedLater() const {
    return _model && _model->rated < -1;
}
bool PlayerMe::IsLinkedAccount(int32_t bit) const {
    // bit is a mask, not an index: with linkedAccounts at 5, the masks 1 and 4 answer true and 2
    // answers false.
    return _model && (_model->linkedAccounts & bit) != 0;
}
void PlayerMe::AddLinkedAccount(int32_t bit) {
    if (PlayerModel* m = Changing("AddLinkedAccount")) {
        m->linkedAccounts |= bit;
        SaveAndPush();
    }
}

// ---- song results ----

const SongStatModel* PlayerMe::FindSongStat(int32_t songId) const {
    // The pointer leads into the live record, so use it at once and don't keep it across a reload
    // or SetModel.
    return _model ? _model->FindSongStat(songId) : nullptr;
}

bool PlayerMe::UpsertSongStat(const SongStatModel& stat, bool increasePlayedCount) {
    PlayerModel* m = Changing("UpsertSongStat");
    if (!m) return false;
    if (SongStatModel* stored = m->FindSongStat(stat.songId)) {
        // A stored 900 stays against a new 900 or 850. Only the played count can change on this
        // path, so the achievement is not recomputed, and the answer is false even when the count
        // was saved.
        if (stored->score >= stat.score) {
            if (increasePlayedCount) {
                stored->IncPlayedCount();
                Save();
            }
            return false;
        }
        stored->UpdateBestScore(stat);
        if (increasePlayedCount) stored->IncPlayedCount();
    } else {
        // The caller's stat is const, so the count is raised on a copy: one that arrives with a
        // played count of 0 is stored with 1.
        SongStatModel added = stat;
        if (increasePlayedCount) added.IncPlayedCount();
        m->AddSongStat(added);
    }
    // Computed from the whole record, so it has to follow the change to the stats above.
    m->achievement = AchievementFormula::CalculateAchievement(*m);
    Save();
    return true;
}

int32_t PlayerMe::CountNumOfPlayedSong() const {
    if (!_model) return 0;
    int32_t count = 0;
    // Empty entries are skipped, so the result can be lower than the size of songStats.
    for (const auto& stat : _model->songStats)
        if (stat) ++count;
    return count;
}
int32_t PlayerMe::CountPlayedOfASong(int32_t songId) const {
    const SongStatModel* stat = FindSongStat(songId);
    return stat ? stat->playedCount : 0;
}
int32_t PlayerMe::CountStreakPlayedOfASong(int32_t songId) const {
    const SongStatModel* stat = FindSongStat(songId);
    return stat ? stat->streakPlayedCount : 0;
}
void PlayerMe::IncreaseStreakPlayedOfASong(int32_t songId) {
    if (_model)
        if (SongStatModel* stat = _model->FindSongStat(songId)) stat->IncStreakPlayedCount();
}

void PlayerMe::CheckFreeSongs(const std::vector<std::shared_ptr<CfgSong>>& allSongs) {
    PlayerModel* m = Changing("CheckFreeSongs");
    if (!m) return;
    bool added = false;
    for (const auto& song : allSongs) {
        if (!song || song->IsTutorial) continue;
        // CollectSong stands to the left of || so that it runs for every matching song; with added
        // first, short-circuiting would end the collecting after the first new one.
        if (song->UnlockType == 0 || song->IsEmbedSong) added = m->CollectSong(song->ID) || added;
    }
    if (!added) return;
    Save();
    // Sent once for the whole batch and after the songs are in the record, so a listener that
    // reads it finds them there.
    engine::Messenger::Send(InGameMessageType::GOT_NEW_SONG);
    PushDataToServerAfterSeconds(PUSH_DELAY);
}
