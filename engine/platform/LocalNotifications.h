#pragma once
// The local notification stand-in: the permission question answers `grant` after
// `answerDelay` (Pending until then); the schedule is kept as JSON in the stored setting
// "engine.local_notifications", so it survives a restart like the system's would.
#include <memory>

#include "engine/platform/NotificationService.h"

namespace engine {

class LocalNotifications : public NotificationService {
public:
    void Initialize() override;
    void RequestPermission(std::function<void(NotificationPermission)> done) override;
    NotificationPermission Permission() const override { return permission_; }
    int Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override;

    bool grant = true;
    float answerDelay = 0.5f;
    // Wall-clock Unix seconds, replaceable for tests.
    std::function<int64_t()> now;
    static const char* StoredKey() { return "engine.local_notifications"; }

private:
    void Store(const std::vector<ScheduledNotification>& list) const;
    std::shared_ptr<void> alive_ = std::make_shared<char>();
    NotificationPermission permission_ = NotificationPermission::NotDetermined;
};

}  // namespace engine
