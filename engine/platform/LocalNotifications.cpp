/*
 * Keeps scheduled notifications as one JSON array in the stored settings, without a copy in
 * memory. Schedule() reads the whole list, adds an entry and writes it all back, so entries
 * outlast the object. Permission is simulated with a delayed answer, and only a denial blocks
 * scheduling. Initialize() clears the list, so it has to come before any scheduling that should
 * last.
 */
#include "engine/platform/LocalNotifications.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ServiceClock.h"
#include "engine/storage/StoredSettings.h"

namespace engine {
namespace {

int64_t WallNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void LocalNotifications::Initialize() {
    CancelAll();
}

void LocalNotifications::RequestPermission(std::function<void(NotificationPermission)> done) {
    // A settled answer is repeated without asking again, so changing the grant setting later does
    // not alter it.
    if (permission_ == NotificationPermission::Granted || permission_ == NotificationPermission::Denied) {
        NotificationPermission p = permission_;
        ServiceClock::After(0, alive_, [p, done] {
            if (done) done(p);
        });
        return;
    }
    permission_ = NotificationPermission::Pending;
    NotificationPermission answer = grant ? NotificationPermission::Granted : NotificationPermission::Denied;
    ServiceClock::After(answerDelay, alive_, [this, answer, done] {
        permission_ = answer;
        if (done) done(answer);
    });
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const {
    std::vector<ScheduledNotification> list;
    // Parsing with exceptions off turns unreadable text into a discarded value, which counts as an
    // empty list.
    nlohmann::json j = nlohmann::json::parse(StoredSettings::GetString(StoredKey()), nullptr, false);
    if (j.is_discarded() || !j.is_array()) return list;
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        ScheduledNotification s;
        // An absent field takes the default given here; the names must match those written by
        // Store().
        s.id = e.value("id", 0);
        s.fireTime = e.value("fireTime", int64_t(0));
        s.notification.title = e.value("title", "");
        s.notification.body = e.value("body", "");
        s.notification.delaySeconds = e.value("delay", 0.0);
        s.notification.smallIcon = e.value("smallIcon", "");
        s.notification.largeIcon = e.value("largeIcon", "");
        s.notification.data = e.value("data", "");
        list.push_back(std::move(s));
    }
    return list;
}

void LocalNotifications::Store(const std::vector<ScheduledNotification>& list) const {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& s : list) {
        j.push_back({{"id", s.id},
                     {"fireTime", s.fireTime},
                     {"title", s.notification.title},
                     {"body", s.notification.body},
                     {"delay", s.notification.delaySeconds},
                     {"smallIcon", s.notification.smallIcon},
                     {"largeIcon", s.notification.largeIcon},
                     {"data", s.notification.data}});
    }
    StoredSettings::SetString(StoredKey(), j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

int LocalNotifications::Schedule(const LocalNotification& n) {
    if (permission_ == NotificationPermission::Denied) {
        Log::Warning("Notification not scheduled: permission denied");
        // Zero can stand for failure because real ids start at 1.
        return 0;
    }
    auto list = Scheduled();
    int id = 1;
    // One above the highest stored id: 1 and 2 give 3. After CancelAll() numbering starts again at
    // 1.
    for (const auto& s : list) id = std::max(id, s.id + 1);
    int64_t t = now ? now() : WallNow();
    // The fraction of the delay is cut off for the fire time, so 90.7 seconds from 1000 gives
    // 1090, while the stored delay stays 90.7.
    list.push_back({id, n, t + int64_t(n.delaySeconds)});
    Store(list);
    return id;
}

void LocalNotifications::CancelAll() {
    StoredSettings::DeleteKey(StoredKey());
}

}  // namespace engine
