#include "shell/records/PlayerModelJson.h"

#include "shell/records/JsonRead.h"
#include "shell/records/SongStatModelConverter.h"

using Json = nlohmann::ordered_json;

namespace {

Json OptString(const std::optional<std::string>& s) {
    return s ? Json(*s) : Json(nullptr);
}

Json PermissionsJson(const std::optional<PlatformPermissions>& p) {
    if (!p) return nullptr;
    Json j = Json::object();
    j["iosAtt"] = static_cast<int32_t>(p->iosAtt);
    j["iosNoti"] = static_cast<int32_t>(p->iosNoti);
    j["and13Noti"] = static_cast<int32_t>(p->and13Noti);
    return j;
}

}  // namespace

Json PlayerModelJson::ToJson(const PlayerModel& m) {
    Json j = Json::object();
    j["1"] = OptString(m.uid);
    j["2"] = OptString(m.nickName);
    j["3"] = m.mySongs;
    j["4"] = m.musicVolume;
    j["5"] = m.sfxVolume;
    j["6"] = m.playedTutorial;
    j["7"] = m.isNewUser;
    j["8"] = m.vibration;
    Json stats = Json::array();
    stats.get_ref<Json::array_t&>().reserve(m.songStats.size());
    for (const auto& stat : m.songStats) stats.push_back(SongStatModelConverter::WriteJson(stat));
    j["9"] = std::move(stats);
    j["10"] = m.lastPlayedSong;
    j["11"] = m.lastReviewMp3Song;
    j["12"] = m.sequenceTutorialStep;
    j["13"] = m.isShowedSwipeANoteTutorial;
    j["14"] = m.selectedTutorialSong;
    j["15"] = m.startedCount;
    j["16"] = m.endedCount;
    j["17"] = m.finishedCount;
    j["18"] = m.createdAt;
    Json achievement = Json::object();
    achievement["star"] = m.achievement.star;
    achievement["gold"] = m.achievement.gold;
    achievement["platinum"] = m.achievement.platinum;
    achievement["diamond"] = m.achievement.diamond;
    j["19"] = std::move(achievement);
    j["20"] = PermissionsJson(m.pfPermissions);
    j["21"] = m.opaque21;
    j["22"] = m.opaque22;
    j["23"] = m.requestedNotify;
    j["24"] = m.opaque24;
    j["25"] = m.lastSaveTime;
    j["26"] = m.nonce;
    j["27"] = m.linkedAccounts;
    j["28"] = m.syncAudioMs;
    j["29"] = m.favoriteSongs;
    j["30"] = m.rated;
    j["31"] = m.win;
    j["32"] = m.lastSongIds;
    j["33"] = m.newSongNotifyType;
    j["34"] = m.opaque34;
    j["35"] = m.opaque35;
    j["36"] = m.opaque36;
    return j;
}

std::string PlayerModelJson::ToText(const PlayerModel& model) {
    return ToJson(model).dump();
}

bool PlayerModelJson::FromJson(const Json& j, PlayerModel& m, std::vector<std::string>& problems) {
    using namespace jsonread;
    if (!j.is_object()) {
        problems.push_back("the record is not a JSON object");
        return false;
    }
    ReadOptString(j, "1", m.uid, problems);
    ReadOptString(j, "2", m.nickName, problems);
    ReadIntList(j, "3", m.mySongs, problems, true);
    ReadInt(j, "4", m.musicVolume, problems);
    ReadInt(j, "5", m.sfxVolume, problems);
    ReadBool(j, "6", m.playedTutorial, problems);
    ReadBool(j, "7", m.isNewUser, problems);
    ReadBool(j, "8", m.vibration, problems);
    if (const Json* stats = Member(j, "9")) {
        if (!stats->is_array()) {
            problems.push_back("\"9\" is not a list");
        } else {
            m.songStats.clear();
            m.songStats.reserve(stats->size());
            size_t index = 0;
            for (const Json& e : *stats) {
                std::optional<SongStatModel> stat;
                std::string error;
                if (SongStatModelConverter::ReadJson(e, stat, error))
                    m.songStats.push_back(stat);
                else
                    problems.push_back("song stat " + std::to_string(index) + " skipped: " + error);
                ++index;
            }
        }
    }
    ReadInt(j, "10", m.lastPlayedSong, problems);
    ReadInt(j, "11", m.lastReviewMp3Song, problems);
    ReadInt(j, "12", m.sequenceTutorialStep, problems);
    ReadBool(j, "13", m.isShowedSwipeANoteTutorial, problems);
    ReadInt(j, "14", m.selectedTutorialSong, problems);
    ReadInt(j, "15", m.startedCount, problems);
    ReadInt(j, "16", m.endedCount, problems);
    ReadInt(j, "17", m.finishedCount, problems);
    ReadInt(j, "18", m.createdAt, problems);
    if (const Json* a = Member(j, "19")) {
        if (!a->is_object()) {
            problems.push_back("\"19\" is not an object");
        } else {
            ReadInt(*a, "star", m.achievement.star, problems);
            ReadInt(*a, "gold", m.achievement.gold, problems);
            ReadInt(*a, "platinum", m.achievement.platinum, problems);
            ReadInt(*a, "diamond", m.achievement.diamond, problems);
        }
    }
    if (auto it = j.find("20"); it != j.end()) {
        if (it->is_null()) {
            m.pfPermissions.reset();
        } else if (!it->is_object()) {
            problems.push_back("\"20\" is not an object");
        } else {
            PlatformPermissions p;
            int32_t att = 0, noti = 0, and13 = 0;
            ReadInt(*it, "iosAtt", att, problems);
            ReadInt(*it, "iosNoti", noti, problems);
            ReadInt(*it, "and13Noti", and13, problems);
            p.iosAtt = static_cast<MyPermissionStatus>(att);
            p.iosNoti = static_cast<MyPermissionStatus>(noti);
            p.and13Noti = static_cast<MyPermissionStatus>(and13);
            m.pfPermissions = p;
        }
    }
    ReadInt(j, "21", m.opaque21, problems);
    ReadBool(j, "22", m.opaque22, problems);
    ReadBool(j, "23", m.requestedNotify, problems);
    ReadDouble(j, "24", m.opaque24, problems);
    ReadInt(j, "25", m.lastSaveTime, problems);
    ReadInt(j, "26", m.nonce, problems);
    ReadInt(j, "27", m.linkedAccounts, problems);
    ReadInt(j, "28", m.syncAudioMs, problems);
    ReadIntList(j, "29", m.favoriteSongs, problems, true);
    ReadInt(j, "30", m.rated, problems);
    ReadInt(j, "31", m.win, problems);
    ReadIntList(j, "32", m.lastSongIds, problems, false);
    ReadInt(j, "33", m.newSongNotifyType, problems);
    ReadInt(j, "34", m.opaque34, problems);
    ReadIntList(j, "35", m.opaque35, problems, false);
    ReadIntList(j, "36", m.opaque36, problems, false);
    return true;
}
