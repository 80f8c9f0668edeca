/*
 * Loads the player record from the stored settings, falls back to a converted, new or replacement
 * one, and writes it back when it is marked as changed. Load tries the current key, then the
 * legacy one; a stored text with any problem goes through KeepAside first. If no copy could be
 * made, a run-wide flag makes CommitChanged hold back, so the damaged text stays. Load has to run
 * before the first commit, because it finds out whether the stored text may be overwritten. The
 * legacy conversion stores its result through CommitChanged as well.
 */
#include "shell/records/PlayerModelStore.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/core/MyDebug.h"
#include "base/core/RandomHelper.h"
#include "base/core/SystemHelper.h"
#include "base/time/UtcTime.h"
#include "common/GameEnums.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "gameplay/play/rules/AchievementFormula.h"
#include "shell/records/JsonRead.h"
#include "shell/records/PlayerModelJson.h"
#include "shell/records/StoredRecordBackup.h"

using Json = nlohmann::ordered_json;

namespace {

// Keeps the reason short for a badly damaged record: of ten problems the first eight are listed,
// followed by "; and 2 more".
std::string Join(const std::vector<std::string>& problems) {
    std::string text;
    for (size_t i = 0; i < problems.size() && i < 8; ++i) text += (i ? "; " : "") + problems[i];
    if (problems.size() > 8) text += "; and " + std::to_string(problems.size() - 8) + " more";
    return text;
}

// One legacy song stat: an object with named members, its time in Unix seconds.
std::optional<SongStatModel> ReadLegacyStat(const Json& e, jsonread::Problems& problems) {
    using namespace jsonread;
    if (!e.is_object()) return std::nullopt;
    SongStatModel s;
    int32_t prize = 0;
    int64_t lastPlayedAt = 0;
    ReadInt(e, "songId", s.songId, problems);
    ReadInt(e, "prize", prize, problems);
    ReadInt(e, "score", s.score, problems);
    ReadInt(e, "stage", s.stage, problems);
    ReadInt(e, "perfectPlus", s.perfectPlus, problems);
    ReadInt(e, "perfect", s.perfect, problems);
    ReadInt(e, "great", s.great, problems);
    ReadInt(e, "lastPlayedAt", lastPlayedAt, problems);
    ReadInt(e, "playedCount", s.playedCount, problems);
    ReadInt(e, "streakPlayedCount", s.streakPlayedCount, problems);
    // Checked as an integer before the cast to Prize. A value outside the range costs the stat its
    // prize but not its score or counts, and the problem is noted.
    if (prize < static_cast<int32_t>(Prize::Star_0) || prize > static_cast<int32_t>(Prize::Diamond_Perfect)) {
        problems.push_back("a legacy stat of song " + std::to_string(s.songId) + " has an unknown prize");
        prize = 0;
    }
    s.prize = static_cast<Prize>(prize);
    // Legacy times are Unix seconds; the record keeps seconds since 2020, and earlier times
    // become 0.
    s.lastPlayedAt = UtcTime::GetShiftSeconds(lastPlayedAt, 0);
    return s;
}

}  // namespace

namespace {
// Set when a stored record could not be read as it stands and its copy could not be kept
// aside: the stored text is then the only copy, and this run never writes over it.
bool g_storedRecordIsOnlyCopy = false;
// Set by both failing paths of CommitChanged and cleared by a successful one or by Load. A commit
// with nothing to write leaves it as it was.
bool g_lastCommitFailed = false;

// The damaged text this run last dealt with: loaded again (the record is loaded more than once
// at start-up) it is not copied or logged a second time.
struct DamagedText {
    std::string folder;
    int kind = 0;
    size_t size = 0;
    // Size and hash stand in for the text, so no second copy of it stays in memory.
    size_t hash = 0;
    bool copied = false;
    bool operator==(const DamagedText& o) const {
        return folder == o.folder && kind == o.kind && size == o.size && hash == o.hash;
    }
};
std::optional<DamagedText> g_lastDamaged;

// A fresh game after Engine::Reset: a new run of the app over whatever is stored.
const engine::ResetToInitial kResetRunState(g_storedRecordIsOnlyCopy, g_lastCommitFailed, g_lastDamaged);

// Keeps the stored text aside once; false when it is the only copy.
bool KeepAside(const engine::StoredSettings::Row& row, const std::string& reason) {
    DamagedText seen{engine::Storage::WritableFolder().string(), row.kind, row.text.size(),
                     std::hash<std::string>{}(row.text)};
    // The comparison leaves out `copied`, which is not known yet for `seen`. A repeat gets the
    // answer of the first attempt, whether that succeeded or failed, without another attempt.
    if (g_lastDamaged && *g_lastDamaged == seen) return g_lastDamaged->copied;
    seen.copied = !StoredRecordBackup::Keep(PlayerModelStore::KEY, row.text, reason).empty();
    g_lastDamaged = seen;
    return seen.copied;
}
}  // namespace

PlayerModel PlayerModelStore::NewRecord() {
    PlayerModel model;
    model.isNewUser = true;
    model.createdAt = UtcTime::CurrentSeconds();
    model.vibration = !SystemHelper::IsAndroid();
    return model;
}

PlayerModel PlayerModelStore::ReplacementRecord() {
    PlayerModel model = NewRecord();
    // Someone played here before: no first-run tutorial again, the game opens at home.
    model.isNewUser = false;
    model.playedTutorial = true;
    model.sequenceTutorialStep = static_cast<int32_t>(SequenceTutorialStep::Step7_DONE);
    return model;
}

bool PlayerModelStore::IsNewUser() {
    return !engine::StoredSettings::HasKey(KEY);
}

void PlayerModelStore::DeleteAccount() {
    engine::StoredSettings::DeleteKey(KEY);
}

PlayerModel PlayerModelStore::Load() {
    g_storedRecordIsOnlyCopy = false;
    g_lastCommitFailed = false;
    const auto row = engine::StoredSettings::ReadRow(KEY);
    if (!row) {
        if (auto converted = CheckToConvertToFromV1ToV2()) return std::move(*converted);
        return NewRecord();
    }
    std::vector<std::string> problems;
    // Starts from the type's defaults and not from NewRecord, so members absent from the stored
    // text keep those defaults.
    PlayerModel model;
    bool read = false;
    if (row->kind != 2)
        problems.push_back("the stored value is of kind " + std::to_string(row->kind) + ", not a text");
    else if (row->text.empty())
        problems.push_back("the stored text is empty");
    else
        read = PlayerModelJson::FromText(row->text, model, problems) == PlayerModelJson::ReadResult::Read;
    // Applies to a partly readable record too. If one song stat is skipped, the rest loads, but
    // the next commit would write the whole record without that stat; so the original text is set
    // aside first, or commits are blocked.
    if (!problems.empty() && !KeepAside(*row, Join(problems))) g_storedRecordIsOnlyCopy = true;
    if (!read) return ReplacementRecord();
    Validation(model);
    model.isNewUser = false;
    return model;
}

void PlayerModelStore::Validation(PlayerModel& model) {
    if (model.createdAt <= 0) {
        model.createdAt = UtcTime::CurrentSeconds();
        // The totals read from the text are replaced by ones computed from the record. That alone
        // does not mark the record as changed; the missing creation time does.
        model.achievement = AchievementFormula::CalculateAchievement(model);
        model.SaveAfterAMoment();
    } else {
        model.achievement = AchievementFormula::CalculateAchievement(model);
    }
}

bool PlayerModelStore::CommitChanged(PlayerModel& model) {
    if (!model.IsChanged(0)) {
        model.ClearChanged();
        return false;
    }
    if (g_storedRecordIsOnlyCopy) {
        // Said once, at the load: the unreadable text stays where it is.
        model.ClearChanged();
        g_lastCommitFailed = true;
        return false;
    }
    // Both stamps are set before ToText runs, so the stored text carries them. The text is
    // complete when it is handed over, and later changes to the model do not reach it.
    model.lastSaveTime = UtcTime::CurrentSeconds();
    model.nonce = RandomHelper::RandomNonce();
    if (!engine::StoredSettings::SetManyInBackground({{KEY, PlayerModelJson::ToText(model)}})) {
        MyDebug::LogError("The player record could not be stored; it is tried again at the next commit");
        model.SaveAfterAMoment();
        g_lastCommitFailed = true;
        return false;
    }
    model.ClearChanged();
    g_lastCommitFailed = false;
    return true;
}

bool PlayerModelStore::LastCommitFailed() {
    return g_lastCommitFailed;
}

std::optional<PlayerModel> PlayerModelStore::CheckToConvertToFromV1ToV2() {
    using namespace jsonread;
    const std::string text = engine::StoredSettings::GetString(LEGACY_KEY);
    if (text.empty()) return std::nullopt;
    // With exceptions turned off, a text that is not JSON comes back as a discarded value, which
    // the next line tests.
    const Json v1 = Json::parse(text, nullptr, false);
    if (v1.is_discarded() || !v1.is_object()) {
        MyDebug::LogWarning(std::string("The legacy player record '") + LEGACY_KEY + "' is unreadable; it is kept");
        return std::nullopt;
    }
    Problems problems;
    PlayerModel model;
    ReadIntList(v1, "mySongs", model.mySongs, problems, true);
    // Read ahead of the other members because it decides whether there is anything to convert;
    // without owned songs Load goes on to a new record.
    if (model.mySongs.empty()) return std::nullopt;
    ReadOptString(v1, "uid", model.uid, problems);
    ReadOptString(v1, "nickName", model.nickName, problems);
    ReadInt(v1, "musicVolume", model.musicVolume, problems);
    ReadInt(v1, "sfxVolume", model.sfxVolume, problems);
    ReadBool(v1, "playedTutorial", model.playedTutorial, problems);
    ReadBool(v1, "isNewUser", model.isNewUser, problems);
    model.vibration = true;  // absent in the legacy record means on
    ReadBool(v1, "vibration", model.vibration, problems);
    ReadInt(v1, "lastPlayedSong", model.lastPlayedSong, problems);
    ReadInt(v1, "lastReviewMp3Song", model.lastReviewMp3Song, problems);
    ReadInt(v1, "sequenceTutorialStep", model.sequenceTutorialStep, problems);
    ReadBool(v1, "isShowedSwipeANoteTutorial", model.isShowedSwipeANoteTutorial, problems);
    ReadInt(v1, "selectedTutorialSong", model.selectedTutorialSong, problems);
    ReadInt(v1, "startedCount", model.startedCount, problems);
    ReadInt(v1, "endedCount", model.endedCount, problems);
    ReadInt(v1, "finishedCount", model.finishedCount, problems);
    ReadInt(v1, "createdAt", model.createdAt, problems);
    if (const Json* a = Member(v1, "achievement"); a && a->is_object()) {
        ReadInt(*a, "star", model.achievement.star, problems);
        ReadInt(*a, "gold", model.achievement.gold, problems);
        ReadInt(*a, "platinum", model.achievement.platinum, problems);
        ReadInt(*a, "diamond", model.achievement.diamond, problems);
    }
    if (const Json* p = Member(v1, "pfPermissions"); p && p->is_object()) {
        int32_t att = 0, noti = 0, and13 = 0;
        ReadInt(*p, "iosAtt", att, problems);
        ReadInt(*p, "iosNoti", noti, problems);
        ReadInt(*p, "and13Noti", and13, problems);
        model.pfPermissions =
            PlatformPermissions{static_cast<MyPermissionStatus>(att), static_cast<MyPermissionStatus>(noti),
                                static_cast<MyPermissionStatus>(and13)};
    }
    ReadBool(v1, "requestedNotify", model.requestedNotify, problems);
    if (const Json* stats = Member(v1, "songStats"); stats && stats->is_array()) {
        for (const Json& e : *stats) {
            if (e.is_null()) {
                // An empty slot is carried over as such and is not reported as a problem.
                model.songStats.emplace_back();
                continue;
            }
            if (auto stat = ReadLegacyStat(e, problems))
                model.songStats.push_back(stat);
            else
                problems.push_back("a legacy song stat is not an object");
        }
    }
    if (!problems.empty()) StoredRecordBackup::Keep(LEGACY_KEY, text, Join(problems));
    // Marks the record, since CommitChanged writes nothing for an unmarked one and would return
    // false.
    model.SaveAfterAMoment();
    if (!CommitChanged(model)) {
        // Keep the legacy record until its conversion is stored.
        MyDebug::LogError("The converted legacy player record could not be stored; the legacy record is kept");
        // The converted record is still used for this run. While nothing is stored under KEY, the
        // next Load comes back here and converts the legacy text again.
        return model;
    }
    engine::StoredSettings::DeleteKey(LEGACY_KEY);
    return model;
}
