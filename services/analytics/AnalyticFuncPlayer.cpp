// The builders that describe the player and the song: they read the profile service.
#include "base/core/MyDebug.h"
#include "base/time/UtcTime.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "engine/platform/Services.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "services/analytics/AnalyticFunc.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/PlayerMe.h"

namespace {

// Returns the profile only when it is loaded and both its models exist, otherwise null. Callers
// can therefore use Model() and LocalModel() after a single null check.
PlayerMe* LoadedProfile() {
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    return me && me->Loaded() && me->Model() && me->LocalModel() ? me : nullptr;
}

// Empty when no song is playing; the builders still add "start_type" with that empty text.
std::string StartType() {
    const auto& playing = GlobalSharedData::PlayingSong;
    return playing ? playing->StartSongLocation : std::string();
}

// Replaces the first "{0}" only; 3 is the length of that mark. "fn_end_{0}_game" with 2 becomes
// "fn_end_2_game", and a pattern without the mark comes back unchanged.
std::string Format(const char* pattern, int32_t n) {
    std::string text = pattern;
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

}  // namespace

void AnalyticFunc::FN_ANALYTIC(const std::string& key) {
    FN_ANALYTIC(key, {});
}

// Sends an event at most once per player record. The mark is kept in the profile's local model, so
// without a loaded profile the event is neither sent nor marked and a later call can still send
// it.
void AnalyticFunc::FN_ANALYTIC(const std::string& key, const AnalyticParams& eventParams) {
    if (RunFlag::CONTENT_TOOL) return;
    PlayerMe* me = LoadedProfile();
    if (!me) {
        MyDebug::Error2("FN_ANALYTIC " + key + " before the player records are loaded");
        return;
    }
    if (me->LocalModel()->IsTrackedFunnelEvent(key)) return;
    AnalyticsManager* manager = AnalyticsManager::Instance();
    // An empty map is passed as null, the same form the plain ANALYTIC uses. The mark follows only
    // a successful LogEvent, so a refused event stays open for another try.
    if (manager && manager->LogEvent(key, eventParams.empty() ? nullptr : &eventParams))
        me->LocalModel()->AddTrackedFunnelEvent(key);
}

// Shares the set of marks with FN_ANALYTIC, so one name used on both paths would go out only on
// the first of them.
void AnalyticFunc::FN_ANALYTIC_ATTRIBUTION(const std::string& key) {
    PlayerMe* me = LoadedProfile();
    if (!me || me->LocalModel()->IsTrackedFunnelEvent(key)) return;
    auto& attribution = engine::Services::Attribution();
    // Leaves without a mark while the attribution service has not started, so the event can go out
    // on a later call.
    if (!attribution.IsStarted()) return;
    try {
        attribution.LogEvent(key, {});
        // Placed after LogEvent inside the try block: if sending throws, this step is skipped and
        // the event stays unmarked.
        me->LocalModel()->AddTrackedFunnelEvent(key);
    } catch (const std::exception& e) {
        MyDebug::Exception(e);
    }
}

std::string AnalyticFunc::GetFilterType() {
    const auto& playing = GlobalSharedData::PlayingSong;
    if (!playing) return "none";
    return GetFilterType(playing->FilterDifficulty, playing->FilterGenre);
}

// Starts every event that carries the player block. Without a profile the map holds just
// "event_name", and the event is still usable.
void AnalyticFunc::op_base(const std::string& eventName, PlayerMe* me) {
    shareAnalyticsMap.clear();
    shareAnalyticsMap.emplace_back("event_name", eventName);
    if (!me) return;
    const PlayerModel& model = *me->Model();
    shareAnalyticsMap.emplace_back("star_collected_amount", int64_t(model.achievement.star));
    shareAnalyticsMap.emplace_back("gold_collected_amount", int64_t(model.achievement.gold));
    shareAnalyticsMap.emplace_back("platinum_collected_amount", int64_t(model.achievement.platinum));
    shareAnalyticsMap.emplace_back("diamond_collected_amount", int64_t(model.achievement.diamond));
    shareAnalyticsMap.emplace_back("song_unique_played_amount", int64_t(model.songStats.size()));
    shareAnalyticsMap.emplace_back("game_played_amount", int64_t(me->StartedCount()));
    shareAnalyticsMap.emplace_back("song_unique_unlocked_amount", int64_t(model.mySongs.size()));
    shareAnalyticsMap.emplace_back("retention", int64_t(me->Retention()));
    // Not a plain read like the values above: it also moves this event's count on. Build an event
    // once per occurrence, or the count runs ahead.
    shareAnalyticsMap.emplace_back("accumulated_count",
                                   int64_t(me->LocalModel()->GetAndIncreaseAccumulatedCount(eventName)));
}

// Adds the song block after the player block. Without a profile both play counts are sent as 0, so
// the song part keeps the same set of keys either way.
void AnalyticFunc::normal_base(const std::string& eventName, const CfgSong& song, PlayerMe* me) {
    op_base(eventName, me);
    shareAnalyticsMap.emplace_back("song_id", int64_t(song.ID));
    shareAnalyticsMap.emplace_back("song_difficulty", int64_t(static_cast<int32_t>(song.Difficulty)));
    shareAnalyticsMap.emplace_back("song_id_played_count", int64_t(me ? me->CountPlayedOfASong(song.ID) : 0));
    shareAnalyticsMap.emplace_back("song_id_streak_count", int64_t(me ? me->CountStreakPlayedOfASong(song.ID) : 0));
    shareAnalyticsMap.emplace_back("start_type", StartType());
    shareAnalyticsMap.emplace_back("search_filter_type", GetFilterType());
}

void AnalyticFunc::Tutorial_base(const std::string& eventName, const CfgSong& song, PlayerMe* me,
                                 const std::string& tutorialType) {
    op_base(eventName, me);
    // Puts the type directly after "event_name". The position is valid even without a profile,
    // because op_base adds that first entry before it checks for one.
    shareAnalyticsMap.insert(shareAnalyticsMap.begin() + 1, {"tutorial_type", tutorialType});
    shareAnalyticsMap.emplace_back("song_id", int64_t(song.ID));
    shareAnalyticsMap.emplace_back("song_difficulty", int64_t(static_cast<int32_t>(song.Difficulty)));
    shareAnalyticsMap.emplace_back("song_tag", int64_t(static_cast<int32_t>(song.Label)));
    shareAnalyticsMap.emplace_back("song_id_played_count", int64_t(me ? me->CountPlayedOfASong(song.ID) : 0));
    shareAnalyticsMap.emplace_back("song_id_streak_count", int64_t(me ? me->CountStreakPlayedOfASong(song.ID) : 0));
    shareAnalyticsMap.emplace_back("start_type", StartType());
    shareAnalyticsMap.emplace_back("search_filter_type", GetFilterType());
}

void AnalyticFunc::op_loading_end() {
    op_base("op_loading_end", LoadedProfile());
    ANALYTIC("op_loading_end", shareAnalyticsMap);
}

void AnalyticFunc::op_home_appear() {
    // The mark is set before the profile is looked up, so the first call uses up this run's one
    // send, even when no profile is loaded and the event carries only its name.
    if (called_op_home_appear) return;
    called_op_home_appear = true;
    PlayerMe* me = LoadedProfile();
    op_base("op_home_appear", me);
    if (me && PlayerMe::LocationData().HasValidLanguage())
        shareAnalyticsMap.emplace_back("country", PlayerMe::LocationData().CountryCode());
    ANALYTIC("op_home_appear", shareAnalyticsMap);
}

void AnalyticFunc::normal_start_game(const CfgSong& song) {
    normal_base("normal_start_game", song, LoadedProfile());
    ANALYTIC("normal_start_game", shareAnalyticsMap);
}

void AnalyticFunc::normal_start_screen_exit(const CfgSong& song, const std::string& exitBy) {
    normal_base("normal_start_screen_exit", song, LoadedProfile());
    shareAnalyticsMap.emplace_back("exit_by", exitBy);
    ANALYTIC("normal_start_screen_exit", shareAnalyticsMap);
}

// Appends to the map and does not clear it, so the caller must have built its own block first.
void AnalyticFunc::AddEndGameBlock(MissingReason reason, const SongStatModel& stat, const PlaySession& session) {
    shareAnalyticsMap.emplace_back("end_game_reason", ConvertMissingReasonToText(reason));
    // The stage is sent counting from 1: stage 0 is reported as 1. The last note below is sent as
    // stored.
    shareAnalyticsMap.emplace_back("result_last_stage", int64_t(stat.stage + 1));
    shareAnalyticsMap.emplace_back("result_record", int64_t(static_cast<int32_t>(stat.prize)));
    shareAnalyticsMap.emplace_back("result_score", int64_t(stat.score));
    shareAnalyticsMap.emplace_back("result_last_note", int64_t(session.lastNote));
}

// The best-score argument is not reported here; fn_end_n_game sends it as "is_new_best".
void AnalyticFunc::normal_end_game(MissingReason reason, const SongStatModel& stat, const PlaySession& session, bool) {
    // The song comes from the session, and without one there is nothing to describe, so no event
    // is built and the shared map keeps its content.
    if (!session.cfgSong) return;
    normal_base("normal_end_game", *session.cfgSong, LoadedProfile());
    AddEndGameBlock(reason, stat, session);
    // Whole seconds from the session's start to now: started at 1000 and ended at 1090 gives 90.
    // Pauses are not subtracted here.
    shareAnalyticsMap.emplace_back("game_playing_time", int64_t(UtcTime::CurrentSeconds() - session.startedAt));
    shareAnalyticsMap.emplace_back("revive_amount", int64_t(session.reviveAmount));
    shareAnalyticsMap.emplace_back("continue_popup_amount", int64_t(session.continuePopupAmount));
    ANALYTIC("normal_end_game", shareAnalyticsMap);
}

// The number becomes part of the name, so each n is its own once-only event: n = 3 gives
// "fn_start_3_game", marked apart from "fn_start_2_game".
void AnalyticFunc::fn_start_n_game(const CfgSong& song, int32_t n) {
    const std::string name = Format("fn_start_{0}_game", n);
    normal_base(name, song, LoadedProfile());
    FN_ANALYTIC(name, shareAnalyticsMap);
}

void AnalyticFunc::fn_end_n_game(int32_t n, const CfgSong& song, MissingReason reason, const SongStatModel& stat,
                                 const PlaySession& session, bool isBestScore) {
    PlayerMe* me = LoadedProfile();
    const std::string name = Format("fn_end_{0}_game", n);
    // Built by hand instead of through normal_base: this event carries no player block and no
    // search filter, and it leaves the accumulated count alone. The clear is therefore needed
    // here.
    shareAnalyticsMap.clear();
    shareAnalyticsMap.emplace_back("event_name", name);
    shareAnalyticsMap.emplace_back("song_id", int64_t(song.ID));
    shareAnalyticsMap.emplace_back("song_difficulty", int64_t(static_cast<int32_t>(song.Difficulty)));
    shareAnalyticsMap.emplace_back("song_tag", int64_t(static_cast<int32_t>(song.Label)));
    shareAnalyticsMap.emplace_back("song_id_played_count", int64_t(me ? me->CountPlayedOfASong(song.ID) : 0));
    shareAnalyticsMap.emplace_back("song_id_streak_count", int64_t(me ? me->CountStreakPlayedOfASong(song.ID) : 0));
    shareAnalyticsMap.emplace_back("start_type", StartType());
    AddEndGameBlock(reason, stat, session);
    shareAnalyticsMap.emplace_back("is_new_best", isBestScore);
    shareAnalyticsMap.emplace_back("game_playing_time", int64_t(UtcTime::CurrentSeconds() - session.startedAt));
    shareAnalyticsMap.emplace_back("revive_amount", int64_t(session.reviveAmount));
    FN_ANALYTIC(name, shareAnalyticsMap);
}

// Takes the number and the song from the current state and passes them to the overload above. It
// sends nothing without a loaded profile or a playing song.
void AnalyticFunc::fn_end_n_game(MissingReason reason, const SongStatModel& stat, const PlaySession& session,
                                 bool isBestScore) {
    PlayerMe* me = LoadedProfile();
    const auto& playing = GlobalSharedData::PlayingSong;
    if (!me || !playing || !playing->CfgSong) return;
    // The count is used as it stands, so 2 gives "fn_end_2_game". From 4 on nothing is built or
    // sent.
    const int32_t n = me->EndedCount();
    if (n > 3) return;
    fn_end_n_game(n, *playing->CfgSong, reason, stat, session, isBestScore);
}

void AnalyticFunc::fn_song_choose_screen(int32_t songID, int32_t index) {
    // This map has only the two choice values, without "event_name" or the player and song blocks.
    shareAnalyticsMap = {{"song_choose_id", int64_t(songID)}, {"index", int64_t(index)}};
    FN_ANALYTIC("fn_song_choose_screen", shareAnalyticsMap);
}

void AnalyticFunc::fn_af_level_1() {
    FN_ANALYTIC_ATTRIBUTION("af_level_1");
}

void AnalyticFunc::tutorial_start(const CfgSong& song, const std::string& tutorialType) {
    Tutorial_base("tutorial_start", song, LoadedProfile(), tutorialType);
    ANALYTIC("tutorial_start", shareAnalyticsMap);
}

void AnalyticFunc::tutorial_end(const CfgSong& song, const std::string& tutorialType, int32_t lastNote,
                                const std::string& reason) {
    Tutorial_base("tutorial_end", song, LoadedProfile(), tutorialType);
    // The note index is sent counting from 1: lastNote 4 becomes "note_5", and -1 becomes
    // "note_0".
    shareAnalyticsMap.emplace_back("tutorial_result", "note_" + std::to_string(lastNote + 1));
    shareAnalyticsMap.emplace_back("tutorial_end_reason", reason);
    ANALYTIC("tutorial_end", shareAnalyticsMap);
}
