#pragma once
// Local notifications: a permission request, scheduling with title, body, delay and data,
// and cancelling every pending one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NotificationPermission { NotDetermined = 0, Pending, Granted, Denied };

struct LocalNotification {
    std::string title;
    std::string body;
    double delaySeconds = 0;
    std::string smallIcon;
    std::string largeIcon;
    std::string data;  // handed back when the app is opened from it
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
    int64_t fireTime = 0;  // Unix seconds
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Starts the service; like the real one, this cancels every pending notification.
    virtual void Initialize() = 0;
    virtual void RequestPermission(std::function<void(NotificationPermission)> done) = 0;
    virtual NotificationPermission Permission() const = 0;
    // The new notification's id; 0 when it was refused (no permission).
    virtual int Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace engine
