/*
 * Schedules the comeback notifications when the player leaves and works out at the next launch
 * which of them had come due. Losing focus replaces the scheduled set and saves its ids with the
 * leaving time. Initialized reads that record back into notifyId, and CheckingForRewards then
 * reports it once as an analytics event.
 */
#include "services/notify/MyNotify.h"

#include <algorithm>

#include "base/settings/GameSettings.h"
#include "base/time/UtcTime.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/storage/StoredSettings.h"
#include "services/analytics/AnalyticFunc.h"
#include "shell/PlayerMe.h"

namespace {
// Runs during static initialisation and registers the hook that puts the static state back when
// the engine resets.
const bool registered = [] {
    engine::Engine::Get().AddResetHook([] { MyNotify::ResetStatics(); });
    return true;
}();

struct Rule {
    int32_t id;
    int64_t delaySeconds;
};
// One, three, seven and ten days in seconds. These must match the default hours in the Retention
// methods, or the launch check would disagree with what was scheduled.
constexpr Rule kRules[] = {{MyNotify::RULE_3_RETENTION_1, 86400},
                           {MyNotify::RULE_4_RETENTION_3, 259200},
                           {MyNotify::RULE_5_RETENTION_7, 604800},
                           {MyNotify::RULE_6_RETENTION_10, 864000}};
}  // namespace

void MyNotify::ResetStatics() {
    _data = OnDiskNotifyData{};
    notifyId.clear();
    _initialized = false;
    _checkedForRewards = false;
}

void MyNotify::Awake() {
    _data.lastLogin = UtcTime::CurrentSeconds();
}

int32_t MyNotify::FindNotifyIdViaDisk(int64_t nowSeconds) {
    const std::string text = engine::StoredSettings::GetString(OnDiskNotifyData::KEY_ON_DISK, "");
    // Deleted as soon as it is read, so one absence is not counted again at a later launch.
    engine::StoredSettings::DeleteKey(OnDiskNotifyData::KEY_ON_DISK);
    OnDiskNotifyData stored = OnDiskNotifyData::FromJson(text);
    // Highest id first, so the latest notification that came due wins. After four days away
    // (345600 s) the seven- and ten-day rules fail and RULE_4_RETENTION_3 is returned, though the
    // one-day rule has passed too.
    std::sort(stored.raisedNotifications.begin(), stored.raisedNotifications.end(), std::greater<>());
    const bool cheat = GameSettings::IsCheatNotify();
    for (int32_t id : stored.raisedNotifications) {
        for (const Rule& rule : kRules) {
            if (rule.id != id) continue;
            const int64_t delay = cheat ? 60 : rule.delaySeconds;
            if (nowSeconds > stored.lastLogin + delay) return id;
        }
    }
    // Gives "notify_0", which matches none of the names that CheckingForRewards reports.
    return 0;
}

void MyNotify::Initialized() {
    engine::Services::Notifications().Initialize();
    notifyId = "notify_" + std::to_string(FindNotifyIdViaDisk(UtcTime::CurrentSeconds()));
    _initialized = true;
}

void MyNotify::CheckingForRewards() {
    // A call before Initialized returns without setting the flag, so a later call can still
    // report.
    if (_checkedForRewards || !_initialized) return;
    _checkedForRewards = true;
    for (const char* name : {"notify_3", "notify_4", "notify_5", "notify_6"}) {
        if (notifyId == name) AnalyticFunc::ANALYTIC(notifyId);
    }
}

void MyNotify::SaveToDisk() {
    engine::StoredSettings::SetString(OnDiskNotifyData::KEY_ON_DISK, _data.ToJson());
}

void MyNotify::Schedule(int32_t id, const std::array<std::string, 2>& text, double defaultHours, int32_t minutes) {
    engine::LocalNotification n;
    n.title = text[0];
    n.body = text[1];
    // Zero minutes means the default: 24 hours give 86400 seconds. Any other value overrides it,
    // so 5 gives 300 seconds.
    n.delaySeconds = minutes == 0 ? defaultHours * 3600.0 : minutes * 60.0;
    n.smallIcon = icon;
    n.largeIcon = logo;
    n.data = "notify_" + std::to_string(id);
    engine::Services::Notifications().Schedule(n);
    // The id is recorded so that the next launch can match it against kRules.
    _data.raisedNotifications.push_back(id);
}

void MyNotify::Retention1(int32_t minutes) {
    Schedule(RULE_3_RETENTION_1, textRetention1, 24, minutes);
}
void MyNotify::Retention3(int32_t minutes) {
    Schedule(RULE_4_RETENTION_3, textRetention3, 72, minutes);
}
void MyNotify::Retention7(int32_t minutes) {
    Schedule(RULE_5_RETENTION_7, textRetention7, 168, minutes);
}
void MyNotify::Retention10(int32_t minutes) {
    Schedule(RULE_6_RETENTION_10, textRetention10, 240, minutes);
}

void MyNotify::OnApplicationFocus(bool focused) {
    if (!_initialized || GameSettings::IsCheatNotify()) return;
    if (focused) {
        engine::Services::Notifications().Initialize();
        return;
    }
    if (!PlayerMe::IsInstanceValid()) return;
    // What an earlier focus loss scheduled goes first, so the player never gets two of each.
    engine::Services::Notifications().CancelAll();
    // Comes before the new time and ids are written, as those must be what is saved.
    ClearData();
    // The time away counts from now, when the player leaves.
    _data.lastLogin = UtcTime::CurrentSeconds();
    Retention1();
    Retention3();
    Retention7();
    Retention10();
    // Saved last, once all four ids are in the record.
    SaveToDisk();
}
